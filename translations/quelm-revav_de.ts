<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>ActionBar</name>
    <message>
        <source>Put Back</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message numerus="yes">
        <source>%n selected</source>
        <translation>
            <numerusform>%n ausgewählt</numerusform>
            <numerusform>%n ausgewählt</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing selected</source>
        <translation>Nichts ausgewählt</translation>
    </message>
    <message numerus="yes">
        <source>%n hidden by the filter</source>
        <translation>
            <numerusform>%n vom Filter ausgeblendet</numerusform>
            <numerusform>%n vom Filter ausgeblendet</numerusform>
        </translation>
    </message>
    <message>
        <source>Moved %1 to the Trash</source>
        <translation>%1 in den Papierkorb verschoben</translation>
    </message>
    <message>
        <source>Nothing was moved to the Trash</source>
        <translation>Es wurde nichts in den Papierkorb verschoben</translation>
    </message>
    <message numerus="yes">
        <source>%n couldn’t be moved</source>
        <translation>
            <numerusform>%n konnte nicht verschoben werden</numerusform>
            <numerusform>%n konnten nicht verschoben werden</numerusform>
        </translation>
    </message>
    <message>
        <source>Some items couldn’t be moved</source>
        <translation>Einige Objekte konnten nicht verschoben werden</translation>
    </message>
    <message>
        <source>Moved</source>
        <translation>Verschoben</translation>
    </message>
    <message>
        <source>Put back %1 from the Trash</source>
        <translation>%1 aus dem Papierkorb wiederhergestellt</translation>
    </message>
    <message>
        <source>Nothing was put back</source>
        <translation>Es wurde nichts wiederhergestellt</translation>
    </message>
    <message numerus="yes">
        <source>%n couldn’t be put back</source>
        <translation>
            <numerusform>%n konnte nicht wiederhergestellt werden</numerusform>
            <numerusform>%n konnten nicht wiederhergestellt werden</numerusform>
        </translation>
    </message>
    <message>
        <source>Some items couldn’t be put back</source>
        <translation>Einige Objekte konnten nicht wiederhergestellt werden</translation>
    </message>
    <message>
        <source>Put back</source>
        <translation>Wiederhergestellt</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>AdministratorHelper</name>
    <message>
        <source>The administrator helper “%1” isn’t installed.</source>
        <translation>Das Administrator-Hilfsprogramm „%1“ ist nicht installiert.</translation>
    </message>
    <message>
        <source>Administrator rights can’t be asked for: pkexec isn’t installed.</source>
        <translation>Administratorrechte können nicht angefordert werden: pkexec ist nicht installiert.</translation>
    </message>
    <message>
        <source>The request for the administrator helper is malformed.</source>
        <translation>Die Anfrage an das Administrator-Hilfsprogramm ist fehlerhaft.</translation>
    </message>
    <message>
        <source>Cancelled in the password prompt.</source>
        <translation>In der Passwortabfrage abgebrochen.</translation>
    </message>
</context>
<context>
    <name>AppHeader</name>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Flatpak (all users)</source>
        <translation>Flatpak (alle Benutzer)</translation>
    </message>
    <message>
        <source>Flatpak</source>
        <translation>Flatpak</translation>
    </message>
    <message>
        <source>AppImage</source>
        <translation>AppImage</translation>
    </message>
</context>
<context>
    <name>AppMenus</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Scan Everything</source>
        <translation>Alles durchsuchen</translation>
    </message>
    <message>
        <source>Uninstall an App…</source>
        <translation>App deinstallieren…</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Einstellungen…</translation>
    </message>
    <message>
        <source>Close Window</source>
        <translation>Fenster schließen</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation>Nach Aktualisierungen suchen…</translation>
    </message>
    <message>
        <source>&lt;h3&gt;%1&lt;/h3&gt;&lt;p&gt;Version %2&lt;/p&gt;&lt;p&gt;Finds reclaimable space in your home folder and moves what you choose to the Trash.&lt;/p&gt;</source>
        <translation>&lt;h3&gt;%1&lt;/h3&gt;&lt;p&gt;Version %2&lt;/p&gt;&lt;p&gt;Findet Speicherplatz, der sich in Ihrem persönlichen Ordner freigeben lässt, und verschiebt Ihre Auswahl in den Papierkorb.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>Categories</name>
    <message>
        <source>Caches &amp; Logs</source>
        <translation>Caches &amp; Protokolle</translation>
    </message>
    <message>
        <source>App Leftovers</source>
        <translation>App-Überreste</translation>
    </message>
    <message>
        <source>Large Files</source>
        <translation>Große Dateien</translation>
    </message>
    <message>
        <source>Developer Junk</source>
        <translation>Entwickler-Müll</translation>
    </message>
    <message>
        <source>Duplicates</source>
        <translation>Duplikate</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>Downloads</translation>
    </message>
    <message>
        <source>System Junk</source>
        <translation>System-Müll</translation>
    </message>
    <message>
        <source>App caches, old logs and crash reports that are safe to rebuild.</source>
        <translation>App-Caches, alte Protokolle und Absturzberichte, die gefahrlos neu erstellt werden können.</translation>
    </message>
    <message>
        <source>Files left behind by apps you’ve removed. To remove an app, use the Uninstaller.</source>
        <translation>Dateien von Apps, die Sie entfernt haben. Apps selbst entfernen Sie unter „Deinstallation“.</translation>
    </message>
    <message>
        <source>The biggest files in your home folder, largest first.</source>
        <translation>Die größten Dateien in Ihrem persönlichen Ordner, die größte zuerst.</translation>
    </message>
    <message>
        <source>Files that are byte-for-byte the same. Keep one, let the rest go.</source>
        <translation>Dateien, die Byte für Byte identisch sind. Behalten Sie eine und trennen Sie sich vom Rest.</translation>
    </message>
    <message>
        <source>Old installers, disk images and archives sitting in Downloads.</source>
        <translation>Alte Installationsprogramme, Datenträgerabbilder und Archive im Ordner „Downloads“.</translation>
    </message>
    <message>
        <source>Package downloads, old system logs and crash dumps kept outside your home folder.</source>
        <translation>Heruntergeladene Pakete, alte Systemprotokolle und Speicherabzüge außerhalb Ihres persönlichen Ordners.</translation>
    </message>
</context>
<context>
    <name>CategoryCard</name>
    <message>
        <source>Not scanned yet</source>
        <translation>Noch nicht durchsucht</translation>
    </message>
    <message>
        <source>Scanning…</source>
        <translation>Wird durchsucht…</translation>
    </message>
    <message>
        <source>Moving to the Trash…</source>
        <translation>Wird in den Papierkorb verschoben…</translation>
    </message>
    <message>
        <source>Nothing to clean</source>
        <translation>Nichts zu bereinigen</translation>
    </message>
    <message numerus="yes">
        <source>%n found, none selected</source>
        <translation>
            <numerusform>%n gefunden, nichts ausgewählt</numerusform>
            <numerusform>%n gefunden, nichts ausgewählt</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 selected</source>
        <comment>a size</comment>
        <translation>%1 ausgewählt</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>Prüfen</translation>
    </message>
</context>
<context>
    <name>CategoryModel</name>
    <message>
        <source>Your Trash is holding %1</source>
        <translation>Ihr Papierkorb enthält %1</translation>
    </message>
    <message>
        <source>Select %1</source>
        <translation>%1 auswählen</translation>
    </message>
</context>
<context>
    <name>CategoryView</name>
    <message>
        <source>Select All</source>
        <translation>Alles auswählen</translation>
    </message>
    <message>
        <source>Select None</source>
        <translation>Nichts auswählen</translation>
    </message>
    <message>
        <source>Select Suggested</source>
        <translation>Vorschläge auswählen</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Auswahl</translation>
    </message>
    <message>
        <source>Change which items are selected</source>
        <translation>Ändern, welche Objekte ausgewählt sind</translation>
    </message>
    <message>
        <source>Scan Again</source>
        <translation>Erneut durchsuchen</translation>
    </message>
    <message>
        <source>Scan %1 again</source>
        <translation>%1 erneut durchsuchen</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtern</translation>
    </message>
    <message numerus="yes">
        <source>%n items · %1</source>
        <translation>
            <numerusform>%n Objekt · %1</numerusform>
            <numerusform>%n Objekte · %1</numerusform>
        </translation>
    </message>
    <message>
        <source>No file in your home folder is over the size set in Settings.</source>
        <translation>Keine Datei in Ihrem persönlichen Ordner ist größer als in den Einstellungen festgelegt.</translation>
    </message>
    <message>
        <source>Add your project folders in Settings to look for node_modules and build folders.</source>
        <translation>Fügen Sie in den Einstellungen Ihre Projektordner hinzu, um nach node_modules und Build-Ordnern zu suchen.</translation>
    </message>
    <message>
        <source>Scanning…</source>
        <translation>Wird durchsucht…</translation>
    </message>
    <message>
        <source>Nothing to clean here</source>
        <translation>Hier gibt es nichts zu bereinigen</translation>
    </message>
</context>
<context>
    <name>CleanBar</name>
    <message>
        <source>Revav…</source>
        <translation>Revav…</translation>
    </message>
    <message>
        <source>Revav bar</source>
        <translation>Revav-Leiste</translation>
    </message>
</context>
<context>
    <name>CleanConfirmation</name>
    <message numerus="yes">
        <source>Move %n items (%1) to the Trash?</source>
        <translation>
            <numerusform>%n Objekt (%1) in den Papierkorb verschieben?</numerusform>
            <numerusform>%n Objekte (%1) in den Papierkorb verschieben?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n of them are hidden by the filter.</source>
        <translation>
            <numerusform>%n davon ist vom Filter ausgeblendet.</numerusform>
            <numerusform>%n davon sind vom Filter ausgeblendet.</numerusform>
        </translation>
    </message>
    <message>
        <source>You can put them back from the Trash. They keep using space until you empty it.</source>
        <translation>Sie können sie aus dem Papierkorb wiederherstellen. Bis Sie ihn leeren, belegen sie weiterhin Speicherplatz.</translation>
    </message>
    <message>
        <source>An app</source>
        <translation>Eine App</translation>
    </message>
    <message numerus="yes">
        <source>%1 are open and use some of these files. Quit first, so nothing is written back or lost; each app can ask to save.</source>
        <translation>
            <numerusform>%1 ist geöffnet und verwendet einige dieser Dateien. Beenden Sie die App zuerst, damit nichts zurückgeschrieben wird oder verloren geht. Beim Beenden kann sie nachfragen, ob gespeichert werden soll.</numerusform>
            <numerusform>%1 sind geöffnet und verwenden einige dieser Dateien. Beenden Sie die Apps zuerst, damit nichts zurückgeschrieben wird oder verloren geht. Beim Beenden kann jede App nachfragen, ob gespeichert werden soll.</numerusform>
        </translation>
    </message>
    <message>
        <source>The system’s files are moved with administrator rights, so your password will be asked once.</source>
        <translation>Die Systemdateien werden mit Administratorrechten verschoben, daher wird einmalig nach Ihrem Passwort gefragt.</translation>
    </message>
    <message>
        <source>Unused runtimes are removed by Flatpak and can’t be put back.</source>
        <translation>Unbenutzte Laufzeitumgebungen werden von Flatpak entfernt und können nicht wiederhergestellt werden.</translation>
    </message>
    <message>
        <source>Old snap revisions are removed by snapd and can’t be put back.</source>
        <translation>Alte Snap-Revisionen werden von snapd entfernt und können nicht wiederhergestellt werden.</translation>
    </message>
    <message>
        <source>Quit and Move to Trash</source>
        <translation>Beenden und in den Papierkorb verschieben</translation>
    </message>
    <message>
        <source>Move to Trash Without Quitting</source>
        <translation>Ohne Beenden in den Papierkorb verschieben</translation>
    </message>
    <message>
        <source>Move to Trash</source>
        <translation>In den Papierkorb verschieben</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>CleanResultBar</name>
    <message>
        <source>Open Trash</source>
        <translation>Papierkorb öffnen</translation>
    </message>
</context>
<context>
    <name>CleanerStore</name>
    <message>
        <source>its other copy changed since the scan.</source>
        <translation>die andere Kopie hat sich seit dem Durchsuchen geändert.</translation>
    </message>
    <message>
        <source>kept, it’s the last copy.</source>
        <translation>behalten, es ist die letzte Kopie.</translation>
    </message>
    <message>
        <source>An app didn’t quit, so its files were left alone.</source>
        <translation>Eine App wurde nicht beendet, daher blieben ihre Dateien unangetastet.</translation>
    </message>
    <message>
        <source>%1 didn’t quit, so its files were left alone.</source>
        <translation>%1 wurde nicht beendet, daher blieben die zugehörigen Dateien unangetastet.</translation>
    </message>
</context>
<context>
    <name>FolderList</name>
    <message>
        <source>Add Folder…</source>
        <translation>Ordner hinzufügen…</translation>
    </message>
    <message>
        <source>Add Folder… %1</source>
        <comment>the accessible name of a list&apos;s Add Folder… button</comment>
        <translation>Ordner hinzufügen… %1</translation>
    </message>
    <message>
        <source>Add Folder</source>
        <translation>Ordner hinzufügen</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>%1 entfernen</translation>
    </message>
</context>
<context>
    <name>Footprint</name>
    <message>
        <source>Application Support</source>
        <translation>Application Support</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Saved window state</source>
        <translation>Gespeicherter Fensterzustand</translation>
    </message>
    <message>
        <source>Web storage</source>
        <translation>Webspeicher</translation>
    </message>
    <message>
        <source>WebKit data</source>
        <translation>WebKit-Daten</translation>
    </message>
    <message>
        <source>Launch agent</source>
        <translation>Launch Agent</translation>
    </message>
    <message>
        <source>App data</source>
        <translation>App-Daten</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Daten</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Zustand</translation>
    </message>
    <message>
        <source>Container</source>
        <translation>Container</translation>
    </message>
    <message>
        <source>Cache</source>
        <translation>Cache</translation>
    </message>
    <message>
        <source>Cookies</source>
        <translation>Cookies</translation>
    </message>
    <message>
        <source>Logs</source>
        <translation>Protokolle</translation>
    </message>
    <message>
        <source>Launch agent (all users)</source>
        <translation>Launch Agent (alle Benutzer)</translation>
    </message>
    <message>
        <source>Launch daemon</source>
        <translation>Launch Daemon</translation>
    </message>
    <message>
        <source>Privileged helper</source>
        <translation>Privilegiertes Hilfsprogramm</translation>
    </message>
    <message>
        <source>Application Support (all users)</source>
        <translation>Application Support (alle Benutzer)</translation>
    </message>
    <message>
        <source>Uninstall %1</source>
        <translation>%1 deinstallieren</translation>
    </message>
    <message>
        <source>Desktop entry</source>
        <translation>Starter</translation>
    </message>
    <message>
        <source>Icon</source>
        <translation>Symbol</translation>
    </message>
</context>
<context>
    <name>FootprintModel</name>
    <message>
        <source>Select %1</source>
        <translation>%1 auswählen</translation>
    </message>
</context>
<context>
    <name>Format</name>
    <message numerus="yes">
        <source>%n years ago</source>
        <translation>
            <numerusform>vor %n Jahr</numerusform>
            <numerusform>vor %n Jahren</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>in %n years</source>
        <translation>
            <numerusform>in %n Jahr</numerusform>
            <numerusform>in %n Jahren</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n months ago</source>
        <translation>
            <numerusform>vor %n Monat</numerusform>
            <numerusform>vor %n Monaten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>in %n months</source>
        <translation>
            <numerusform>in %n Monat</numerusform>
            <numerusform>in %n Monaten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n weeks ago</source>
        <translation>
            <numerusform>vor %n Woche</numerusform>
            <numerusform>vor %n Wochen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>in %n weeks</source>
        <translation>
            <numerusform>in %n Woche</numerusform>
            <numerusform>in %n Wochen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n days ago</source>
        <translation>
            <numerusform>vor %n Tag</numerusform>
            <numerusform>vor %n Tagen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>in %n days</source>
        <translation>
            <numerusform>in %n Tag</numerusform>
            <numerusform>in %n Tagen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hours ago</source>
        <translation>
            <numerusform>vor %n Stunde</numerusform>
            <numerusform>vor %n Stunden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>in %n hours</source>
        <translation>
            <numerusform>in %n Stunde</numerusform>
            <numerusform>in %n Stunden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minutes ago</source>
        <translation>
            <numerusform>vor %n Minute</numerusform>
            <numerusform>vor %n Minuten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>in %n minutes</source>
        <translation>
            <numerusform>in %n Minute</numerusform>
            <numerusform>in %n Minuten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n seconds ago</source>
        <translation>
            <numerusform>vor %n Sekunde</numerusform>
            <numerusform>vor %n Sekunden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>in %n seconds</source>
        <translation>
            <numerusform>in %n Sekunde</numerusform>
            <numerusform>in %n Sekunden</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <comment>the last two items of a list</comment>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>the items of a list before its last two</comment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Zero KB</source>
        <translation>0 KB</translation>
    </message>
    <message>
        <source>now</source>
        <translation>jetzt</translation>
    </message>
    <message numerus="yes">
        <source>%n bytes</source>
        <translation>
            <numerusform>%n Byte</numerusform>
            <numerusform>%n Byte</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FullDiskAccessBanner</name>
    <message>
        <source>Allow Full Disk Access to see everything</source>
        <translation>Festplattenvollzugriff erlauben, um alles zu sehen</translation>
    </message>
    <message>
        <source>macOS hides some caches and app files. Quelm Revav still works without it, on the folders it’s allowed to read.</source>
        <translation>macOS verbirgt einige Caches und App-Dateien. Auch ohne diesen Zugriff funktioniert Quelm Revav – in den Ordnern, die es lesen darf.</translation>
    </message>
    <message>
        <source>Open System Settings…</source>
        <translation>Systemeinstellungen öffnen…</translation>
    </message>
</context>
<context>
    <name>ItemList</name>
    <message>
        <source>Copy Path</source>
        <translation>Pfad kopieren</translation>
    </message>
    <message>
        <source>Always Keep</source>
        <translation>Immer behalten</translation>
    </message>
    <message>
        <source>Clear %1</source>
        <translation>%1 leeren</translation>
    </message>
</context>
<context>
    <name>KeptList</name>
    <message>
        <source>Always Kept</source>
        <translation>Immer behalten</translation>
    </message>
    <message>
        <source>Forget Selected</source>
        <translation>Auswahl vergessen</translation>
    </message>
    <message>
        <source>Items you chose “Always Keep” for. No scan lists them, nor anything inside them; forgotten items are listed again from the next scan.</source>
        <translation>Objekte, für die Sie „Immer behalten“ gewählt haben. Weder sie noch ihr Inhalt werden beim Durchsuchen aufgeführt; vergessene Objekte erscheinen ab dem nächsten Durchsuchen wieder.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Toolbar</source>
        <translation>Werkzeugleiste</translation>
    </message>
    <message>
        <source>Hide Sidebar</source>
        <translation>Seitenleiste verbergen</translation>
    </message>
    <message>
        <source>Hide or show the sidebar</source>
        <translation>Seitenleiste verbergen oder anzeigen</translation>
    </message>
    <message>
        <source>Show Sidebar</source>
        <translation>Seitenleiste anzeigen</translation>
    </message>
</context>
<context>
    <name>OverviewView</name>
    <message>
        <source>Overview</source>
        <translation>Übersicht</translation>
    </message>
    <message>
        <source>Nothing is removed until you press Revav, and everything goes to the Trash.</source>
        <translation>Erst wenn Sie auf „Revav“ klicken, wird etwas entfernt – und alles landet im Papierkorb.</translation>
    </message>
    <message>
        <source>Scan Everything</source>
        <translation>Alles durchsuchen</translation>
    </message>
    <message>
        <source>Scan every category again</source>
        <translation>Alle Kategorien erneut durchsuchen</translation>
    </message>
</context>
<context>
    <name>Packages</name>
    <message>
        <source>pacman package</source>
        <translation>pacman-Paket</translation>
    </message>
    <message>
        <source>RPM package</source>
        <translation>RPM-Paket</translation>
    </message>
    <message>
        <source>APT package</source>
        <translation>APT-Paket</translation>
    </message>
    <message>
        <source>pacman package %1</source>
        <translation>pacman-Paket %1</translation>
    </message>
    <message>
        <source>RPM package %1</source>
        <translation>RPM-Paket %1</translation>
    </message>
    <message>
        <source>APT package %1</source>
        <translation>APT-Paket %1</translation>
    </message>
</context>
<context>
    <name>ProcessResult</name>
    <message>
        <source>%1 isn’t installed.</source>
        <translation>%1 ist nicht installiert.</translation>
    </message>
    <message>
        <source>%1 ended with status %2.</source>
        <translation>%1 wurde mit Status %2 beendet.</translation>
    </message>
</context>
<context>
    <name>ProgressSpinner</name>
    <message>
        <source>In progress</source>
        <translation>In Bearbeitung</translation>
    </message>
</context>
<context>
    <name>PutBack</name>
    <message>
        <source>it’s no longer in the Trash.</source>
        <translation>es ist nicht mehr im Papierkorb.</translation>
    </message>
    <message>
        <source>something else is there now.</source>
        <translation>dort befindet sich jetzt etwas anderes.</translation>
    </message>
    <message>
        <source>It couldn’t be put back.</source>
        <translation>Es konnte nicht wiederhergestellt werden.</translation>
    </message>
    <message>
        <source>%1 was removed by the package manager; it can be installed again with the package manager.</source>
        <translation>%1 wurde von der Paketverwaltung entfernt und kann darüber erneut installiert werden.</translation>
    </message>
    <message>
        <source>%1 was removed by snapd and can’t be put back.</source>
        <translation>%1 wurde von snapd entfernt und kann nicht wiederhergestellt werden.</translation>
    </message>
    <message>
        <source>it was moved with administrator rights, so it can’t be put back from here.</source>
        <translation>es wurde mit Administratorrechten verschoben und kann daher nicht von hier aus wiederhergestellt werden.</translation>
    </message>
</context>
<context>
    <name>Scanners</name>
    <message>
        <source>Installers &amp; disk images</source>
        <translation>Installationsprogramme &amp; Abbilder</translation>
    </message>
    <message>
        <source>Archives</source>
        <translation>Archive</translation>
    </message>
    <message>
        <source>Added %1</source>
        <comment>a relative date</comment>
        <translation>Hinzugefügt %1</translation>
    </message>
    <message>
        <source>%1 · kept in %2</source>
        <comment>two folders</comment>
        <translation>%1 · behalten in %2</translation>
    </message>
    <message>
        <source>%1 · oldest copy, kept</source>
        <comment>a folder</comment>
        <translation>%1 · älteste Kopie, wird behalten</translation>
    </message>
    <message>
        <source>APT downloads</source>
        <translation>APT-Downloads</translation>
    </message>
    <message>
        <source>DNF downloads</source>
        <translation>DNF-Downloads</translation>
    </message>
    <message>
        <source>pacman downloads</source>
        <translation>pacman-Downloads</translation>
    </message>
    <message>
        <source>zypper downloads</source>
        <translation>zypper-Downloads</translation>
    </message>
    <message>
        <source>System caches</source>
        <translation>System-Caches</translation>
    </message>
    <message>
        <source>System logs</source>
        <translation>Systemprotokolle</translation>
    </message>
    <message>
        <source>Crash dumps</source>
        <translation>Speicherabzüge</translation>
    </message>
    <message>
        <source>Unused runtimes</source>
        <translation>Unbenutzte Laufzeitumgebungen</translation>
    </message>
    <message>
        <source>Old snap revisions</source>
        <translation>Alte Snap-Revisionen</translation>
    </message>
    <message>
        <source>Flatpak runtime, your installation</source>
        <translation>Flatpak-Laufzeitumgebung, Benutzerinstallation</translation>
    </message>
    <message>
        <source>Flatpak runtime, system installation</source>
        <translation>Flatpak-Laufzeitumgebung, Systeminstallation</translation>
    </message>
    <message>
        <source>%1 revision %2</source>
        <comment>a snap&apos;s name and revision</comment>
        <translation>%1 Revision %2</translation>
    </message>
    <message>
        <source>Disabled snap revision</source>
        <translation>Deaktivierte Snap-Revision</translation>
    </message>
    <message>
        <source>Another program is installing software. Try again when it has finished.</source>
        <translation>Ein anderes Programm installiert gerade Software. Versuchen Sie es erneut, wenn es fertig ist.</translation>
    </message>
    <message>
        <source>Xcode DerivedData</source>
        <translation>Xcode DerivedData</translation>
    </message>
    <message>
        <source>Device support files</source>
        <translation>Gerätesupport-Dateien</translation>
    </message>
    <message>
        <source>Xcode archives</source>
        <translation>Xcode-Archive</translation>
    </message>
    <message>
        <source>Archived %1 · keep it if you need its crash logs</source>
        <comment>a date</comment>
        <translation>Archiviert am %1 · behalten, wenn Sie die Absturzprotokolle brauchen</translation>
    </message>
    <message>
        <source>Package caches</source>
        <translation>Paket-Caches</translation>
    </message>
    <message>
        <source>Build folders</source>
        <translation>Build-Ordner</translation>
    </message>
    <message>
        <source>Old toolchains</source>
        <translation>Alte Toolchains</translation>
    </message>
    <message>
        <source>%1 · opened %2</source>
        <comment>a folder and a relative date</comment>
        <translation>%1 · geöffnet %2</translation>
    </message>
    <message>
        <source>App caches</source>
        <translation>App-Caches</translation>
    </message>
    <message>
        <source>Logs</source>
        <translation>Protokolle</translation>
    </message>
    <message>
        <source>Crash reports</source>
        <translation>Absturzberichte</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <comment>a relative date</comment>
        <translation>Gespeichert %1</translation>
    </message>
    <message>
        <source>Simulators</source>
        <translation>Simulatoren</translation>
    </message>
    <message>
        <source>Simulator caches</source>
        <translation>Simulator-Caches</translation>
    </message>
    <message>
        <source>Go build cache</source>
        <translation>Go-Build-Cache</translation>
    </message>
    <message>
        <source>Cargo registry</source>
        <translation>Cargo-Registry</translation>
    </message>
    <message>
        <source>Playwright browsers</source>
        <translation>Playwright-Browser</translation>
    </message>
    <message>
        <source>Go modules</source>
        <translation>Go-Module</translation>
    </message>
    <message>
        <source>Cargo git checkouts</source>
        <translation>Cargo-Git-Checkouts</translation>
    </message>
    <message>
        <source>JetBrains caches</source>
        <translation>JetBrains-Caches</translation>
    </message>
    <message numerus="yes">
        <source>%1 · %n copies</source>
        <translation>
            <numerusform>%1 · %n Kopie</numerusform>
            <numerusform>%1 · %n Kopien</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Behalten</translation>
    </message>
    <message>
        <source>Large files are bigger than</source>
        <translation>Große Dateien sind größer als</translation>
    </message>
    <message>
        <source>100 MB</source>
        <translation>100 MB</translation>
    </message>
    <message>
        <source>250 MB</source>
        <translation>250 MB</translation>
    </message>
    <message>
        <source>500 MB</source>
        <translation>500 MB</translation>
    </message>
    <message>
        <source>1 GB</source>
        <translation>1 GB</translation>
    </message>
    <message>
        <source>Suggest downloads older than</source>
        <translation>Downloads vorschlagen, die älter sind als</translation>
    </message>
    <message>
        <source>1 week</source>
        <translation>1 Woche</translation>
    </message>
    <message>
        <source>1 month</source>
        <translation>1 Monat</translation>
    </message>
    <message>
        <source>3 months</source>
        <translation>3 Monate</translation>
    </message>
    <message>
        <source>6 months</source>
        <translation>6 Monate</translation>
    </message>
    <message>
        <source>Allowed</source>
        <translation>Erlaubt</translation>
    </message>
    <message>
        <source>Full Disk Access: Allowed</source>
        <translation>Festplattenvollzugriff: erlaubt</translation>
    </message>
    <message>
        <source>Open System Settings…</source>
        <translation>Systemeinstellungen öffnen…</translation>
    </message>
    <message>
        <source>Full Disk Access</source>
        <translation>Festplattenvollzugriff</translation>
    </message>
    <message>
        <source>Lets the scan see caches and app files macOS keeps private. Nothing leaves your Mac either way.</source>
        <translation>Damit werden auch Caches und App-Dateien durchsucht, die macOS sonst verbirgt. So oder so verlässt nichts Ihren Mac.</translation>
    </message>
    <message>
        <source>Check for updates automatically</source>
        <translation>Automatisch nach Aktualisierungen suchen</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Check Now</source>
        <translation>Jetzt prüfen</translation>
    </message>
    <message>
        <source>Project folders</source>
        <translation>Projektordner</translation>
    </message>
    <message>
        <source>Searched for node_modules and build folders in Developer Junk.</source>
        <translation>Werden für „Entwickler-Müll“ nach node_modules und Build-Ordnern durchsucht.</translation>
    </message>
    <message>
        <source>Duplicate search</source>
        <translation>Duplikatsuche</translation>
    </message>
    <message>
        <source>Searched for identical files in Duplicates.</source>
        <translation>Werden für „Duplikate“ nach identischen Dateien durchsucht.</translation>
    </message>
    <message>
        <source>Reference folders</source>
        <translation>Referenzordner</translation>
    </message>
    <message>
        <source>Compared with the duplicate search, never listed: a copy kept here is the one that stays.</source>
        <translation>Werden bei der Duplikatsuche zum Vergleich herangezogen, aber nie aufgelistet: Die Kopie hier ist immer die, die bleibt.</translation>
    </message>
    <message>
        <source>Never Scan</source>
        <translation>Nie durchsuchen</translation>
    </message>
    <message>
        <source>No scan looks inside these folders.</source>
        <translation>Diese Ordner werden nie durchsucht.</translation>
    </message>
</context>
<context>
    <name>SettingsWindow</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
</context>
<context>
    <name>SidebarModel</name>
    <message>
        <source>Overview</source>
        <translation>Übersicht</translation>
    </message>
    <message>
        <source>Revav</source>
        <translation>Revav</translation>
    </message>
    <message>
        <source>Apps</source>
        <translation>Apps</translation>
    </message>
    <message>
        <source>Uninstaller</source>
        <translation>Deinstallation</translation>
    </message>
    <message>
        <source>Space Map</source>
        <translation>Belegungskarte</translation>
    </message>
</context>
<context>
    <name>SidebarView</name>
    <message>
        <source>Sidebar</source>
        <translation>Seitenleiste</translation>
    </message>
    <message>
        <source>Destinations</source>
        <translation>Ziele</translation>
    </message>
</context>
<context>
    <name>SpaceMap</name>
    <message>
        <source>Folders</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Dokumente</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Archives</source>
        <translation>Archive</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Sonstiges</translation>
    </message>
</context>
<context>
    <name>SpaceMapBar</name>
    <message>
        <source>Move to Trash…</source>
        <translation>In den Papierkorb verschieben…</translation>
    </message>
    <message>
        <source>Space Map bar</source>
        <translation>Belegungskarten-Leiste</translation>
    </message>
</context>
<context>
    <name>SpaceMapLegend</name>
    <message>
        <source>Legend</source>
        <translation>Legende</translation>
    </message>
    <message>
        <source>%1: ready to clean</source>
        <extracomment>A legend entry: what a category found, e.g. &quot;Caches &amp; Logs: ready to clean&quot;.</extracomment>
        <translation>%1: bereit zum Bereinigen</translation>
    </message>
</context>
<context>
    <name>SpaceMapModel</name>
    <message>
        <source>&lt;1 %</source>
        <translation>&lt;1 %</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>%1, %2, %3 of the folder, %4</source>
        <extracomment>The list row read aloud: name, size, share of the folder, kind.</extracomment>
        <translation>%1, %2, %3 des Ordners, %4</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Anteil</translation>
    </message>
    <message>
        <source>%1, %2, %3 of the folder, %4, ready to clean in %5</source>
        <extracomment>The list row read aloud: name, size, share of the folder, kind, the category that found it.</extracomment>
        <translation>%1, %2, %3 des Ordners, %4, bereit zum Bereinigen in %5</translation>
    </message>
    <message>
        <source>%1, %2, %3 of the folder, %4, some of it ready to clean in %5</source>
        <extracomment>The list row read aloud: name, size, share of the folder, kind, the category that found something inside it.</extracomment>
        <translation>%1, %2, %3 des Ordners, %4, einiges davon bereit zum Bereinigen in %5</translation>
    </message>
    <message>
        <source>%1
Ready to clean in %2</source>
        <extracomment>A list row&apos;s tooltip: its path, then the category that found it.</extracomment>
        <translation>%1
Bereit zum Bereinigen in %2</translation>
    </message>
    <message>
        <source>%1
Some of it is ready to clean in %2</source>
        <extracomment>A list row&apos;s tooltip: its path, then the category that found something inside it.</extracomment>
        <translation>%1
Einiges davon ist bereit zum Bereinigen in %2</translation>
    </message>
</context>
<context>
    <name>SpaceMapView</name>
    <message>
        <source>Space Map</source>
        <translation>Belegungskarte</translation>
    </message>
    <message>
        <source>Items in this folder</source>
        <translation>Objekte in diesem Ordner</translation>
    </message>
    <message>
        <source>Home Folder</source>
        <translation>Persönlicher Ordner</translation>
    </message>
    <message>
        <source>Whole Computer</source>
        <translation>Gesamter Rechner</translation>
    </message>
    <message>
        <source>Choose Folder…</source>
        <translation>Ordner wählen…</translation>
    </message>
    <message>
        <source>Place</source>
        <translation>Ort</translation>
    </message>
    <message>
        <source>Choose what to map</source>
        <translation>Wählen, was abgebildet wird</translation>
    </message>
    <message>
        <source>Scan Again</source>
        <translation>Erneut durchsuchen</translation>
    </message>
    <message>
        <source>Measure this place again</source>
        <translation>Diesen Ort erneut vermessen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Stop measuring and keep what was measured</source>
        <translation>Vermessen anhalten und das bisher Gemessene behalten</translation>
    </message>
    <message>
        <source>%1 in this folder</source>
        <extracomment>The shown folder&apos;s size.</extracomment>
        <translation>%1 in diesem Ordner</translation>
    </message>
    <message>
        <source>%1 of %2 here is ready to clean</source>
        <extracomment>What the scans found in the shown folder, of its size: &quot;3.2 GB of 41 GB here is ready to clean&quot;.</extracomment>
        <translation>%1 von %2 hier sind bereit zum Bereinigen</translation>
    </message>
    <message>
        <source>Choose a Folder to Map</source>
        <translation>Ordner zum Abbilden wählen</translation>
    </message>
    <message>
        <source>Go up to %1</source>
        <extracomment>The breadcrumb&apos;s link to a folder above the shown one.</extracomment>
        <translation>Hinauf zu %1</translation>
    </message>
    <message>
        <source>Measuring… %1 so far</source>
        <extracomment>While the walk goes on: what it measured so far.</extracomment>
        <translation>Wird vermessen… bisher %1</translation>
    </message>
    <message>
        <source>Measuring…</source>
        <translation>Wird vermessen…</translation>
    </message>
    <message>
        <source>Stopped before the end: the map shows what was measured.</source>
        <translation>Vor dem Ende angehalten: Die Karte zeigt, was vermessen wurde.</translation>
    </message>
    <message>
        <source>This map is from your last visit.</source>
        <translation>Diese Karte stammt von Ihrem letzten Besuch.</translation>
    </message>
    <message>
        <source>Nothing to map here</source>
        <translation>Hier gibt es nichts abzubilden</translation>
    </message>
    <message>
        <source>This place is empty, or it can’t be read.</source>
        <translation>Dieser Ort ist leer oder kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Move to Trash…</source>
        <translation>In den Papierkorb verschieben…</translation>
    </message>
    <message>
        <source>Not measured yet</source>
        <translation>Noch nicht vermessen</translation>
    </message>
    <message>
        <source>Choose Scan Again to see where the space of this place goes.</source>
        <translation>Wählen Sie „Erneut durchsuchen“, um zu sehen, was hier wie viel Platz belegt.</translation>
    </message>
</context>
<context>
    <name>StorageBar</name>
    <message>
        <source>Disk usage</source>
        <translation>Datenträgerbelegung</translation>
    </message>
    <message>
        <source>See where the space goes in the Space Map</source>
        <translation>In der Belegungskarte sehen, was wie viel Platz belegt</translation>
    </message>
    <message>
        <source>Opens the Space Map</source>
        <translation>Öffnet die Belegungskarte</translation>
    </message>
</context>
<context>
    <name>StorageCard</name>
    <message>
        <source>Scan Everything</source>
        <translation>Alles durchsuchen</translation>
    </message>
    <message>
        <source>Used</source>
        <translation>Belegt</translation>
    </message>
    <message>
        <source>Ready to clean</source>
        <translation>Bereit zum Bereinigen</translation>
    </message>
    <message>
        <source>Available</source>
        <translation>Verfügbar</translation>
    </message>
    <message>
        <source>Scanning…</source>
        <translation>Wird durchsucht…</translation>
    </message>
    <message>
        <source>%1 available of %2</source>
        <translation>%1 von %2 verfügbar</translation>
    </message>
</context>
<context>
    <name>SystemClean</name>
    <message>
        <source>%1 couldn’t be removed: %2</source>
        <translation>%1 konnte nicht entfernt werden: %2</translation>
    </message>
</context>
<context>
    <name>Trash</name>
    <message>
        <source>it changed since the scan. Scan again to review it.</source>
        <translation>es hat sich seit dem Durchsuchen geändert. Durchsuchen Sie erneut, um es zu prüfen.</translation>
    </message>
    <message>
        <source>A folder on its way is a symbolic link, so it wasn’t moved.</source>
        <translation>Ein Ordner in seinem Pfad ist eine symbolische Verknüpfung, daher wurde es nicht verschoben.</translation>
    </message>
    <message>
        <source>Its volume has no Trash that could be used.</source>
        <translation>Sein Datenträger hat keinen verwendbaren Papierkorb.</translation>
    </message>
    <message>
        <source>The Trash has no free name for it.</source>
        <translation>Im Papierkorb gibt es keinen freien Namen dafür.</translation>
    </message>
    <message>
        <source>It’s on another volume than its Trash, and it’s never copied.</source>
        <translation>Es liegt auf einem anderen Datenträger als sein Papierkorb und wird grundsätzlich nicht kopiert.</translation>
    </message>
</context>
<context>
    <name>TrashMover</name>
    <message>
        <source>It couldn’t be moved to the Trash.</source>
        <translation>Es konnte nicht in den Papierkorb verschoben werden.</translation>
    </message>
    <message>
        <source>It’s on another volume than the Trash, so it can’t be moved there with administrator rights.</source>
        <translation>Es liegt auf einem anderen Datenträger als der Papierkorb und kann daher nicht mit Administratorrechten dorthin verschoben werden.</translation>
    </message>
    <message>
        <source>It can’t be looked at, so it can’t be moved with administrator rights.</source>
        <translation>Es kann nicht geprüft werden und daher nicht mit Administratorrechten verschoben werden.</translation>
    </message>
</context>
<context>
    <name>TrashOpener</name>
    <message>
        <source>The Trash couldn’t be opened</source>
        <translation>Der Papierkorb konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Nothing on this computer can show the Trash. What was moved is in %1.</source>
        <translation>Kein Programm auf diesem Rechner kann den Papierkorb anzeigen. Was verschoben wurde, liegt in %1.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TrashRow</name>
    <message>
        <source>Your Trash is holding %1</source>
        <translation>Ihr Papierkorb enthält %1</translation>
    </message>
    <message>
        <source>Open Trash</source>
        <translation>Papierkorb öffnen</translation>
    </message>
</context>
<context>
    <name>TreemapView</name>
    <message>
        <source>Space map</source>
        <translation>Belegungskarte</translation>
    </message>
    <message numerus="yes">
        <source>%n more items, %1</source>
        <extracomment>The tile gathering what is too small to show, with its size.</extracomment>
        <translation>
            <numerusform>%n weiteres Objekt, %1</numerusform>
            <numerusform>%n weitere Objekte, %1</numerusform>
        </translation>
    </message>
    <message>
        <source>%1
%2</source>
        <extracomment>A tile&apos;s tooltip: its path, then its size.</extracomment>
        <translation>%1
%2</translation>
    </message>
    <message numerus="yes">
        <source>%n more</source>
        <translation>
            <numerusform>%n weiteres</numerusform>
            <numerusform>%n weitere</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>%1
%2, ready to clean in %3</source>
        <extracomment>A tile&apos;s tooltip: its path, its size, and the category that found it or what holds it.</extracomment>
        <translation>%1
%2, bereit zum Bereinigen in %3</translation>
    </message>
    <message>
        <source>Some of it is ready to clean in %1</source>
        <extracomment>Added to a tile&apos;s tooltip when some of what it holds was found by a category.</extracomment>
        <translation>Einiges davon ist bereit zum Bereinigen in %1</translation>
    </message>
</context>
<context>
    <name>UninstallBar</name>
    <message>
        <source>Uninstall…</source>
        <translation>Deinstallieren…</translation>
    </message>
    <message>
        <source>Uninstall bar</source>
        <translation>Deinstallationsleiste</translation>
    </message>
    <message>
        <source>Flatpak removed %1 (%2).</source>
        <translation>Flatpak hat %1 entfernt (%2).</translation>
    </message>
    <message>
        <source>%1 itself can be installed again from its source.</source>
        <translation>%1 selbst lässt sich aus der ursprünglichen Quelle erneut installieren.</translation>
    </message>
</context>
<context>
    <name>UninstallConfirmation</name>
    <message>
        <source>Uninstall %1?</source>
        <translation>%1 deinstallieren?</translation>
    </message>
    <message numerus="yes">
        <source>Move %n items of %1 to the Trash?</source>
        <translation>
            <numerusform>%n Objekt von %1 in den Papierkorb verschieben?</numerusform>
            <numerusform>%n Objekte von %1 in den Papierkorb verschieben?</numerusform>
        </translation>
    </message>
    <message>
        <source>Quit and Uninstall</source>
        <translation>Beenden und deinstallieren</translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation>Deinstallieren</translation>
    </message>
    <message>
        <source>Quit and Move to Trash</source>
        <translation>Beenden und in den Papierkorb verschieben</translation>
    </message>
    <message>
        <source>Move to Trash</source>
        <translation>In den Papierkorb verschieben</translation>
    </message>
    <message>
        <source>%1 is open. Save your work in it: Quelm Revav quits it first, and force-quits it if it doesn’t close within a few seconds.</source>
        <translation>%1 ist geöffnet. Speichern Sie Ihre Arbeit darin: Quelm Revav beendet die App zuerst und erzwingt das Beenden, falls sie sich nicht innerhalb weniger Sekunden schließt.</translation>
    </message>
    <message numerus="yes">
        <source>Flatpak removes the app, and the %n files it made go to the Trash (%1 in all). You can put the files back from there; the app can be installed again.</source>
        <translation>
            <numerusform>Flatpak entfernt die App, und die %n Datei, die sie angelegt hat, kommt in den Papierkorb (insgesamt %1). Sie können die Datei von dort wiederherstellen; die App kann erneut installiert werden.</numerusform>
            <numerusform>Flatpak entfernt die App, und die %n Dateien, die sie angelegt hat, kommen in den Papierkorb (insgesamt %1). Sie können die Dateien von dort wiederherstellen; die App kann erneut installiert werden.</numerusform>
        </translation>
    </message>
    <message>
        <source>Flatpak removes the app (%1). It can be installed again.</source>
        <translation>Flatpak entfernt die App (%1). Sie kann erneut installiert werden.</translation>
    </message>
    <message numerus="yes">
        <source>The package manager removes the app, and the %n files it made go to the Trash (%1 in all). You can put the files back from there; the app can be installed again with the package manager.</source>
        <translation>
            <numerusform>Die Paketverwaltung entfernt die App, und die %n Datei, die sie angelegt hat, kommt in den Papierkorb (insgesamt %1). Sie können die Datei von dort wiederherstellen; die App kann mit der Paketverwaltung erneut installiert werden.</numerusform>
            <numerusform>Die Paketverwaltung entfernt die App, und die %n Dateien, die sie angelegt hat, kommen in den Papierkorb (insgesamt %1). Sie können die Dateien von dort wiederherstellen; die App kann mit der Paketverwaltung erneut installiert werden.</numerusform>
        </translation>
    </message>
    <message>
        <source>The package manager removes the app (%1). It can be installed again with the package manager.</source>
        <translation>Die Paketverwaltung entfernt die App (%1). Sie kann mit der Paketverwaltung erneut installiert werden.</translation>
    </message>
    <message numerus="yes">
        <source>The app and %n files it made go to the Trash (%1). You can put them back from there.</source>
        <translation>
            <numerusform>Die App und %n Datei, die sie angelegt hat, kommen in den Papierkorb (%1). Sie können sie von dort wiederherstellen.</numerusform>
            <numerusform>Die App und %n Dateien, die sie angelegt hat, kommen in den Papierkorb (%1). Sie können sie von dort wiederherstellen.</numerusform>
        </translation>
    </message>
    <message>
        <source>The app goes to the Trash (%1). You can put them back from there.</source>
        <translation>Die App kommt in den Papierkorb (%1). Sie können sie von dort wiederherstellen.</translation>
    </message>
    <message>
        <source>They go to the Trash (%1). You can put them back from there.</source>
        <translation>Sie kommen in den Papierkorb (%1). Sie können sie von dort wiederherstellen.</translation>
    </message>
    <message>
        <source>Removing %1 also removes other packages</source>
        <translation>Mit %1 werden auch andere Pakete entfernt</translation>
    </message>
    <message>
        <source>The package manager would remove these packages: %1. Apps and tools of those packages stop working until they are installed again.</source>
        <translation>Die Paketverwaltung würde diese Pakete entfernen: %1. Apps und Werkzeuge aus diesen Paketen funktionieren nicht mehr, bis sie erneut installiert werden.</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Alle entfernen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>Uninstaller</name>
    <message>
        <source>%1 couldn’t be removed: %2</source>
        <translation>%1 konnte nicht entfernt werden: %2</translation>
    </message>
    <message>
        <source>Flatpak isn’t installed.</source>
        <translation>Flatpak ist nicht installiert.</translation>
    </message>
    <message>
        <source>%1 couldn’t be removed: it isn’t a package.</source>
        <translation>%1 konnte nicht entfernt werden: Es ist kein Paket.</translation>
    </message>
    <message>
        <source>%1 is part of the system and can’t be removed here.</source>
        <translation>%1 gehört zum System und kann hier nicht entfernt werden.</translation>
    </message>
</context>
<context>
    <name>UninstallerView</name>
    <message>
        <source>Uninstaller</source>
        <translation>Deinstallation</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Neu laden</translation>
    </message>
    <message>
        <source>Look for installed apps again</source>
        <translation>Erneut nach installierten Apps suchen</translation>
    </message>
    <message>
        <source>Filter Apps</source>
        <translation>Apps filtern</translation>
    </message>
    <message>
        <source>Apps</source>
        <translation>Apps</translation>
    </message>
    <message numerus="yes">
        <source>%n apps</source>
        <translation>
            <numerusform>%n App</numerusform>
            <numerusform>%n Apps</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is back</source>
        <translation>%1 ist wieder da</translation>
    </message>
    <message>
        <source>%1 is partly back</source>
        <translation>%1 ist teilweise wieder da</translation>
    </message>
    <message>
        <source>%1’s files are back</source>
        <translation>Die Dateien von %1 sind wieder da</translation>
    </message>
    <message>
        <source>Everything the uninstall moved to the Trash is back where it was.</source>
        <translation>Alles, was die Deinstallation in den Papierkorb verschoben hat, ist wieder an seinem Platz.</translation>
    </message>
    <message>
        <source>Some of what the uninstall moved couldn’t be put back.</source>
        <translation>Einiges, was die Deinstallation verschoben hat, konnte nicht wiederhergestellt werden.</translation>
    </message>
    <message>
        <source>It’s in the Trash with the files it made, %1 in all. You can put it back from there until you empty the Trash.</source>
        <translation>Die App liegt mit den Dateien, die sie angelegt hat, im Papierkorb, insgesamt %1. Sie können sie von dort wiederherstellen, bis Sie den Papierkorb leeren.</translation>
    </message>
    <message>
        <source>The package manager removed it, and the files it made are in the Trash, %1 in all. You can put the files back from there until you empty the Trash.</source>
        <translation>Die Paketverwaltung hat die App entfernt, und die Dateien, die sie angelegt hat, liegen im Papierkorb, insgesamt %1. Sie können die Dateien von dort wiederherstellen, bis Sie den Papierkorb leeren.</translation>
    </message>
    <message>
        <source>The package manager removed it, %1 in all.</source>
        <translation>Die Paketverwaltung hat die App entfernt, insgesamt %1.</translation>
    </message>
    <message>
        <source>Flatpak removed it (%1), and the files it made are in the Trash (%2). You can put the files back from there until you empty the Trash.</source>
        <translation>Flatpak hat die App entfernt (%1), und die Dateien, die sie angelegt hat, liegen im Papierkorb (%2). Sie können die Dateien von dort wiederherstellen, bis Sie den Papierkorb leeren.</translation>
    </message>
    <message>
        <source>Flatpak removed it (%1).</source>
        <translation>Flatpak hat die App entfernt (%1).</translation>
    </message>
    <message>
        <source>%1 is uninstalled</source>
        <translation>%1 ist deinstalliert</translation>
    </message>
    <message>
        <source>Choose an app to uninstall</source>
        <translation>Wählen Sie eine App zum Deinstallieren aus</translation>
    </message>
</context>
<context>
    <name>UpdateChecker</name>
    <message>
        <source>The update server didn’t answer in time.</source>
        <translation>Der Aktualisierungsserver hat nicht rechtzeitig geantwortet.</translation>
    </message>
    <message>
        <source>The update feed is larger than an update feed can be.</source>
        <translation>Der Aktualisierungs-Feed ist größer, als ein Aktualisierungs-Feed sein kann.</translation>
    </message>
    <message>
        <source>The update server couldn’t be reached: %1</source>
        <translation>Der Aktualisierungsserver ist nicht erreichbar: %1</translation>
    </message>
    <message>
        <source>The update feed isn’t valid.</source>
        <translation>Der Aktualisierungs-Feed ist ungültig.</translation>
    </message>
</context>
<context>
    <name>UpdateFooter</name>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Nach Aktualisierungen suchen</translation>
    </message>
</context>
<context>
    <name>Updater</name>
    <message>
        <source>Software Update</source>
        <translation>Softwareaktualisierung</translation>
    </message>
    <message>
        <source>You’re up to date!</source>
        <translation>Sie sind auf dem neuesten Stand!</translation>
    </message>
    <message>
        <source>%1 %2 is currently the newest version available.</source>
        <translation>%1 %2 ist derzeit die neueste verfügbare Version.</translation>
    </message>
    <message>
        <source>A new version of %1 is available!</source>
        <translation>Eine neue Version von %1 ist verfügbar!</translation>
    </message>
    <message>
        <source>%1 %2 is now available — you have %3.</source>
        <translation>%1 %2 ist jetzt verfügbar – Sie haben %3.</translation>
    </message>
    <message>
        <source>Download…</source>
        <translation>Herunterladen…</translation>
    </message>
    <message>
        <source>Release Notes</source>
        <translation>Versionshinweise</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Später</translation>
    </message>
    <message>
        <source>Update Error</source>
        <translation>Aktualisierungsfehler</translation>
    </message>
</context>
<context>
    <name>Wording</name>
    <message>
        <source>Macintosh HD</source>
        <translation>Macintosh HD</translation>
    </message>
    <message>
        <source>Computer</source>
        <translation>Rechner</translation>
    </message>
    <message>
        <source>Show in Finder</source>
        <translation>Im Finder zeigen</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>Im Ordner anzeigen</translation>
    </message>
    <message>
        <source>Show %1 in Finder</source>
        <translation>%1 im Finder zeigen</translation>
    </message>
    <message>
        <source>Show %1 in Folder</source>
        <translation>%1 im Ordner anzeigen</translation>
    </message>
    <message>
        <source>The app and the files it keeps on this Mac</source>
        <translation>Die App und die Dateien, die sie auf diesem Mac ablegt</translation>
    </message>
    <message>
        <source>The app and the files it keeps on this computer</source>
        <translation>Die App und die Dateien, die sie auf diesem Rechner ablegt</translation>
    </message>
    <message>
        <source>Your Mac is tidy in this corner.</source>
        <translation>In diesem Bereich ist Ihr Mac aufgeräumt.</translation>
    </message>
    <message>
        <source>Your computer is tidy in this corner.</source>
        <translation>In diesem Bereich ist Ihr Rechner aufgeräumt.</translation>
    </message>
    <message>
        <source>Empty it in Finder when you’re sure you won’t need those files back.</source>
        <translation>Leeren Sie ihn im Finder, wenn Sie sicher sind, dass Sie diese Dateien nicht mehr brauchen.</translation>
    </message>
    <message>
        <source>Empty it in the file manager when you’re sure you won’t need those files back.</source>
        <translation>Leeren Sie ihn in der Dateiverwaltung, wenn Sie sicher sind, dass Sie diese Dateien nicht mehr brauchen.</translation>
    </message>
    <message>
        <source>Finder couldn’t move it to the Trash.</source>
        <translation>Der Finder konnte es nicht in den Papierkorb verschieben.</translation>
    </message>
    <message>
        <source>The file manager couldn’t move it to the Trash.</source>
        <translation>Die Dateiverwaltung konnte es nicht in den Papierkorb verschieben.</translation>
    </message>
    <message>
        <source>Quelm Revav isn’t allowed to ask Finder. Allow it in System Settings › Privacy &amp; Security › Automation.</source>
        <translation>Quelm Revav darf den Finder nicht beauftragen. Erlauben Sie es unter Systemeinstellungen › Datenschutz &amp; Sicherheit › Automation.</translation>
    </message>
    <message>
        <source>Quelm Revav isn’t allowed to ask the file manager.</source>
        <translation>Quelm Revav darf die Dateiverwaltung nicht beauftragen.</translation>
    </message>
    <message>
        <source>%1 couldn’t be quit, even by force. Restart your Mac and try again.</source>
        <translation>%1 konnte nicht beendet werden, auch nicht erzwungen. Starten Sie Ihren Mac neu und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>%1 couldn’t be quit, even by force. Restart your computer and try again.</source>
        <translation>%1 konnte nicht beendet werden, auch nicht erzwungen. Starten Sie Ihren Rechner neu und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Xcode DerivedData, package caches and node_modules, project by project.</source>
        <translation>Xcode DerivedData, Paket-Caches und node_modules, Projekt für Projekt.</translation>
    </message>
    <message>
        <source>Package caches, build caches and node_modules, project by project.</source>
        <translation>Paket-Caches, Build-Caches und node_modules, Projekt für Projekt.</translation>
    </message>
    <message>
        <source>Quelm Revav shows the app together with the files it keeps in your Library, so nothing is left behind.</source>
        <translation>Quelm Revav zeigt die App zusammen mit den Dateien, die sie in Ihrer Library ablegt, damit nichts zurückbleibt.</translation>
    </message>
    <message>
        <source>Quelm Revav shows the app together with the files it keeps on this computer, so nothing is left behind.</source>
        <translation>Quelm Revav zeigt die App zusammen mit den Dateien, die sie auf diesem Rechner ablegt, damit nichts zurückbleibt.</translation>
    </message>
</context>
</TS>
