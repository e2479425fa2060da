<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>ActionBar</name>
    <message>
        <source>Put Back</source>
        <translation>Restaurer</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message numerus="yes">
        <source>%n selected</source>
        <translation>
            <numerusform>%n sélectionné</numerusform>
            <numerusform>%n sélectionnés</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing selected</source>
        <translation>Aucune sélection</translation>
    </message>
    <message numerus="yes">
        <source>%n hidden by the filter</source>
        <translation>
            <numerusform>%n masqué par le filtre</numerusform>
            <numerusform>%n masqués par le filtre</numerusform>
        </translation>
    </message>
    <message>
        <source>Moved %1 to the Trash</source>
        <translation>%1 mis à la corbeille</translation>
    </message>
    <message>
        <source>Nothing was moved to the Trash</source>
        <translation>Rien n’a été mis à la corbeille</translation>
    </message>
    <message numerus="yes">
        <source>%n couldn’t be moved</source>
        <translation>
            <numerusform>%n n’a pas pu être déplacé</numerusform>
            <numerusform>%n n’ont pas pu être déplacés</numerusform>
        </translation>
    </message>
    <message>
        <source>Some items couldn’t be moved</source>
        <translation>Certains éléments n’ont pas pu être déplacés</translation>
    </message>
    <message>
        <source>Moved</source>
        <translation>Déplacé</translation>
    </message>
    <message>
        <source>Put back %1 from the Trash</source>
        <translation>%1 restauré depuis la corbeille</translation>
    </message>
    <message>
        <source>Nothing was put back</source>
        <translation>Rien n’a été restauré</translation>
    </message>
    <message numerus="yes">
        <source>%n couldn’t be put back</source>
        <translation>
            <numerusform>%n n’a pas pu être restauré</numerusform>
            <numerusform>%n n’ont pas pu être restaurés</numerusform>
        </translation>
    </message>
    <message>
        <source>Some items couldn’t be put back</source>
        <translation>Certains éléments n’ont pas pu être restaurés</translation>
    </message>
    <message>
        <source>Put back</source>
        <translation>Restauré</translation>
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
        <translation>L’assistant d’administration «&#x202f;%1&#x202f;» n’est pas installé.</translation>
    </message>
    <message>
        <source>Administrator rights can’t be asked for: pkexec isn’t installed.</source>
        <translation>Impossible de demander les droits d’administrateur&#xa0;: pkexec n’est pas installé.</translation>
    </message>
    <message>
        <source>The request for the administrator helper is malformed.</source>
        <translation>La requête destinée à l’assistant d’administration est mal formée.</translation>
    </message>
    <message>
        <source>Cancelled in the password prompt.</source>
        <translation>Annulé lors de la demande de mot de passe.</translation>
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
        <translation>Flatpak (tous les utilisateurs)</translation>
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
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>Scan Everything</source>
        <translation>Tout analyser</translation>
    </message>
    <message>
        <source>Uninstall an App…</source>
        <translation>Désinstaller une application…</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Paramètres…</translation>
    </message>
    <message>
        <source>Close Window</source>
        <translation>Fermer la fenêtre</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Affichage</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Aid&amp;e</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>À propos de %1</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation>Rechercher des mises à jour…</translation>
    </message>
    <message>
        <source>&lt;h3&gt;%1&lt;/h3&gt;&lt;p&gt;Version %2&lt;/p&gt;&lt;p&gt;Finds reclaimable space in your home folder and moves what you choose to the Trash.&lt;/p&gt;</source>
        <translation>&lt;h3&gt;%1&lt;/h3&gt;&lt;p&gt;Version %2&lt;/p&gt;&lt;p&gt;Trouve l’espace récupérable dans votre dossier personnel et met à la corbeille ce que vous choisissez.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>Categories</name>
    <message>
        <source>Caches &amp; Logs</source>
        <translation>Caches et journaux</translation>
    </message>
    <message>
        <source>App Leftovers</source>
        <translation>Résidus d’applications</translation>
    </message>
    <message>
        <source>Large Files</source>
        <translation>Gros fichiers</translation>
    </message>
    <message>
        <source>Developer Junk</source>
        <translation>Déchets de développement</translation>
    </message>
    <message>
        <source>Duplicates</source>
        <translation>Doublons</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>Téléchargements</translation>
    </message>
    <message>
        <source>System Junk</source>
        <translation>Déchets système</translation>
    </message>
    <message>
        <source>App caches, old logs and crash reports that are safe to rebuild.</source>
        <translation>Caches d’applications, anciens journaux et rapports de plantage, qui peuvent être recréés sans risque.</translation>
    </message>
    <message>
        <source>Files left behind by apps you’ve removed. To remove an app, use the Uninstaller.</source>
        <translation>Fichiers laissés par des applications que vous avez désinstallées. Pour désinstaller une application, utilisez le Désinstalleur.</translation>
    </message>
    <message>
        <source>The biggest files in your home folder, largest first.</source>
        <translation>Les plus gros fichiers de votre dossier personnel, du plus gros au plus petit.</translation>
    </message>
    <message>
        <source>Files that are byte-for-byte the same. Keep one, let the rest go.</source>
        <translation>Fichiers identiques octet par octet. Gardez-en un, débarrassez-vous des autres.</translation>
    </message>
    <message>
        <source>Old installers, disk images and archives sitting in Downloads.</source>
        <translation>Anciens programmes d’installation, images disque et archives qui traînent dans Téléchargements.</translation>
    </message>
    <message>
        <source>Package downloads, old system logs and crash dumps kept outside your home folder.</source>
        <translation>Paquets téléchargés, anciens journaux système et vidages mémoire conservés hors de votre dossier personnel.</translation>
    </message>
</context>
<context>
    <name>CategoryCard</name>
    <message>
        <source>Not scanned yet</source>
        <translation>Pas encore analysé</translation>
    </message>
    <message>
        <source>Scanning…</source>
        <translation>Analyse en cours…</translation>
    </message>
    <message>
        <source>Moving to the Trash…</source>
        <translation>Mise à la corbeille…</translation>
    </message>
    <message>
        <source>Nothing to clean</source>
        <translation>Rien à nettoyer</translation>
    </message>
    <message numerus="yes">
        <source>%n found, none selected</source>
        <translation>
            <numerusform>%n trouvé, aucun sélectionné</numerusform>
            <numerusform>%n trouvés, aucun sélectionné</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 selected</source>
        <comment>a size</comment>
        <translation>%1 sélectionnés</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Analyser</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>Examiner</translation>
    </message>
</context>
<context>
    <name>CategoryModel</name>
    <message>
        <source>Your Trash is holding %1</source>
        <translation>Votre corbeille contient %1</translation>
    </message>
    <message>
        <source>Select %1</source>
        <translation>Sélectionner %1</translation>
    </message>
</context>
<context>
    <name>CategoryView</name>
    <message>
        <source>Select All</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>Select None</source>
        <translation>Tout désélectionner</translation>
    </message>
    <message>
        <source>Select Suggested</source>
        <translation>Sélectionner les suggestions</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Sélection</translation>
    </message>
    <message>
        <source>Change which items are selected</source>
        <translation>Modifier la sélection</translation>
    </message>
    <message>
        <source>Scan Again</source>
        <translation>Analyser à nouveau</translation>
    </message>
    <message>
        <source>Scan %1 again</source>
        <translation>Analyser à nouveau %1</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtrer</translation>
    </message>
    <message numerus="yes">
        <source>%n items · %1</source>
        <translation>
            <numerusform>%n élément · %1</numerusform>
            <numerusform>%n éléments · %1</numerusform>
        </translation>
    </message>
    <message>
        <source>No file in your home folder is over the size set in Settings.</source>
        <translation>Aucun fichier de votre dossier personnel ne dépasse la taille définie dans les paramètres.</translation>
    </message>
    <message>
        <source>Add your project folders in Settings to look for node_modules and build folders.</source>
        <translation>Ajoutez vos dossiers de projets dans les paramètres pour y chercher node_modules et les dossiers de compilation.</translation>
    </message>
    <message>
        <source>Scanning…</source>
        <translation>Analyse en cours…</translation>
    </message>
    <message>
        <source>Nothing to clean here</source>
        <translation>Rien à nettoyer ici</translation>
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
        <translation>Barre Revav</translation>
    </message>
</context>
<context>
    <name>CleanConfirmation</name>
    <message numerus="yes">
        <source>Move %n items (%1) to the Trash?</source>
        <translation>
            <numerusform>Mettre %n élément (%1) à la corbeille&#x202f;?</numerusform>
            <numerusform>Mettre %n éléments (%1) à la corbeille&#x202f;?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n of them are hidden by the filter.</source>
        <translation>
            <numerusform>%n d’entre eux est masqué par le filtre.</numerusform>
            <numerusform>%n d’entre eux sont masqués par le filtre.</numerusform>
        </translation>
    </message>
    <message>
        <source>You can put them back from the Trash. They keep using space until you empty it.</source>
        <translation>Vous pourrez les restaurer depuis la corbeille. Ils continuent d’occuper de l’espace jusqu’à ce que vous la vidiez.</translation>
    </message>
    <message>
        <source>An app</source>
        <translation>Une application</translation>
    </message>
    <message numerus="yes">
        <source>%1 are open and use some of these files. Quit first, so nothing is written back or lost; each app can ask to save.</source>
        <translation>
            <numerusform>%1 est en cours d’exécution et utilise certains de ces fichiers. Quittez d’abord l’application pour que rien ne soit réécrit ni perdu&#x202f;; elle pourra proposer d’enregistrer.</numerusform>
            <numerusform>%1 sont en cours d’exécution et utilisent certains de ces fichiers. Quittez d’abord ces applications pour que rien ne soit réécrit ni perdu&#x202f;; chacune pourra proposer d’enregistrer.</numerusform>
        </translation>
    </message>
    <message>
        <source>The system’s files are moved with administrator rights, so your password will be asked once.</source>
        <translation>Les fichiers système sont déplacés avec les droits d’administrateur&#xa0;: votre mot de passe ne sera demandé qu’une fois.</translation>
    </message>
    <message>
        <source>Unused runtimes are removed by Flatpak and can’t be put back.</source>
        <translation>Les environnements d’exécution inutilisés sont supprimés par Flatpak et ne peuvent pas être restaurés.</translation>
    </message>
    <message>
        <source>Old snap revisions are removed by snapd and can’t be put back.</source>
        <translation>Les anciennes révisions de snaps sont supprimées par snapd et ne peuvent pas être restaurées.</translation>
    </message>
    <message>
        <source>Quit and Move to Trash</source>
        <translation>Quitter et mettre à la corbeille</translation>
    </message>
    <message>
        <source>Move to Trash Without Quitting</source>
        <translation>Mettre à la corbeille sans quitter</translation>
    </message>
    <message>
        <source>Move to Trash</source>
        <translation>Mettre à la corbeille</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>CleanResultBar</name>
    <message>
        <source>Open Trash</source>
        <translation>Ouvrir la corbeille</translation>
    </message>
</context>
<context>
    <name>CleanerStore</name>
    <message>
        <source>its other copy changed since the scan.</source>
        <translation>son autre copie a changé depuis l’analyse.</translation>
    </message>
    <message>
        <source>kept, it’s the last copy.</source>
        <translation>gardé, c’est la dernière copie.</translation>
    </message>
    <message>
        <source>An app didn’t quit, so its files were left alone.</source>
        <translation>Une application ne s’est pas fermée&#xa0;: ses fichiers n’ont pas été touchés.</translation>
    </message>
    <message>
        <source>%1 didn’t quit, so its files were left alone.</source>
        <translation>%1 ne s’est pas fermé&#xa0;: ses fichiers n’ont pas été touchés.</translation>
    </message>
</context>
<context>
    <name>FolderList</name>
    <message>
        <source>Add Folder…</source>
        <translation>Ajouter un dossier…</translation>
    </message>
    <message>
        <source>Add Folder… %1</source>
        <comment>the accessible name of a list&apos;s Add Folder… button</comment>
        <translation>Ajouter un dossier… %1</translation>
    </message>
    <message>
        <source>Add Folder</source>
        <translation>Ajouter un dossier</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>Retirer %1</translation>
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
        <translation>Préférences</translation>
    </message>
    <message>
        <source>Saved window state</source>
        <translation>État des fenêtres enregistré</translation>
    </message>
    <message>
        <source>Web storage</source>
        <translation>Stockage web</translation>
    </message>
    <message>
        <source>WebKit data</source>
        <translation>Données WebKit</translation>
    </message>
    <message>
        <source>Launch agent</source>
        <translation>Agent de lancement</translation>
    </message>
    <message>
        <source>App data</source>
        <translation>Données de l’application</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Données</translation>
    </message>
    <message>
        <source>State</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Container</source>
        <translation>Conteneur</translation>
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
        <translation>Journaux</translation>
    </message>
    <message>
        <source>Launch agent (all users)</source>
        <translation>Agent de lancement (tous les utilisateurs)</translation>
    </message>
    <message>
        <source>Launch daemon</source>
        <translation>Daemon de lancement</translation>
    </message>
    <message>
        <source>Privileged helper</source>
        <translation>Assistant privilégié</translation>
    </message>
    <message>
        <source>Application Support (all users)</source>
        <translation>Application Support (tous les utilisateurs)</translation>
    </message>
    <message>
        <source>Uninstall %1</source>
        <translation>Désinstaller %1</translation>
    </message>
    <message>
        <source>Desktop entry</source>
        <translation>Lanceur</translation>
    </message>
    <message>
        <source>Icon</source>
        <translation>Icône</translation>
    </message>
</context>
<context>
    <name>FootprintModel</name>
    <message>
        <source>Select %1</source>
        <translation>Sélectionner %1</translation>
    </message>
</context>
<context>
    <name>Format</name>
    <message numerus="yes">
        <source>%n years ago</source>
        <translation>
            <numerusform>il y a %n an</numerusform>
            <numerusform>il y a %n ans</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>in %n years</source>
        <translation>
            <numerusform>dans %n an</numerusform>
            <numerusform>dans %n ans</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n months ago</source>
        <translation>
            <numerusform>il y a %n mois</numerusform>
            <numerusform>il y a %n mois</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>in %n months</source>
        <translation>
            <numerusform>dans %n mois</numerusform>
            <numerusform>dans %n mois</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n weeks ago</source>
        <translation>
            <numerusform>il y a %n semaine</numerusform>
            <numerusform>il y a %n semaines</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>in %n weeks</source>
        <translation>
            <numerusform>dans %n semaine</numerusform>
            <numerusform>dans %n semaines</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n days ago</source>
        <translation>
            <numerusform>il y a %n jour</numerusform>
            <numerusform>il y a %n jours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>in %n days</source>
        <translation>
            <numerusform>dans %n jour</numerusform>
            <numerusform>dans %n jours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hours ago</source>
        <translation>
            <numerusform>il y a %n heure</numerusform>
            <numerusform>il y a %n heures</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>in %n hours</source>
        <translation>
            <numerusform>dans %n heure</numerusform>
            <numerusform>dans %n heures</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minutes ago</source>
        <translation>
            <numerusform>il y a %n minute</numerusform>
            <numerusform>il y a %n minutes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>in %n minutes</source>
        <translation>
            <numerusform>dans %n minute</numerusform>
            <numerusform>dans %n minutes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n seconds ago</source>
        <translation>
            <numerusform>il y a %n seconde</numerusform>
            <numerusform>il y a %n secondes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>in %n seconds</source>
        <translation>
            <numerusform>dans %n seconde</numerusform>
            <numerusform>dans %n secondes</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <comment>the last two items of a list</comment>
        <translation>%1 et %2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>the items of a list before its last two</comment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Zero KB</source>
        <translation>Zéro KB</translation>
    </message>
    <message>
        <source>now</source>
        <translation>à l’instant</translation>
    </message>
    <message numerus="yes">
        <source>%n bytes</source>
        <translation>
            <numerusform>%n octet</numerusform>
            <numerusform>%n octets</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FullDiskAccessBanner</name>
    <message>
        <source>Allow Full Disk Access to see everything</source>
        <translation>Autorisez l’accès complet au disque pour tout voir</translation>
    </message>
    <message>
        <source>macOS hides some caches and app files. Quelm Revav still works without it, on the folders it’s allowed to read.</source>
        <translation>macOS masque certains caches et fichiers d’applications. Quelm Revav fonctionne aussi sans cet accès, dans les dossiers qu’il a le droit de lire.</translation>
    </message>
    <message>
        <source>Open System Settings…</source>
        <translation>Ouvrir les Réglages Système…</translation>
    </message>
</context>
<context>
    <name>ItemList</name>
    <message>
        <source>Copy Path</source>
        <translation>Copier le chemin</translation>
    </message>
    <message>
        <source>Always Keep</source>
        <translation>Toujours garder</translation>
    </message>
    <message>
        <source>Clear %1</source>
        <translation>Effacer %1</translation>
    </message>
</context>
<context>
    <name>KeptList</name>
    <message>
        <source>Always Kept</source>
        <translation>Toujours gardés</translation>
    </message>
    <message>
        <source>Forget Selected</source>
        <translation>Oublier la sélection</translation>
    </message>
    <message>
        <source>Items you chose “Always Keep” for. No scan lists them, nor anything inside them; forgotten items are listed again from the next scan.</source>
        <translation>Éléments pour lesquels vous avez choisi «&#x202f;Toujours garder&#x202f;». Aucune analyse ne les liste, ni rien de ce qu’ils contiennent&#x202f;; les éléments oubliés sont à nouveau listés dès la prochaine analyse.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Toolbar</source>
        <translation>Barre d’outils</translation>
    </message>
    <message>
        <source>Hide Sidebar</source>
        <translation>Masquer la barre latérale</translation>
    </message>
    <message>
        <source>Hide or show the sidebar</source>
        <translation>Masquer ou afficher la barre latérale</translation>
    </message>
    <message>
        <source>Show Sidebar</source>
        <translation>Afficher la barre latérale</translation>
    </message>
</context>
<context>
    <name>OverviewView</name>
    <message>
        <source>Overview</source>
        <translation>Vue d’ensemble</translation>
    </message>
    <message>
        <source>Nothing is removed until you press Revav, and everything goes to the Trash.</source>
        <translation>Rien n’est supprimé tant que vous n’appuyez pas sur «&#x202f;Revav&#x202f;», et tout va à la corbeille.</translation>
    </message>
    <message>
        <source>Scan Everything</source>
        <translation>Tout analyser</translation>
    </message>
    <message>
        <source>Scan every category again</source>
        <translation>Analyser à nouveau toutes les catégories</translation>
    </message>
</context>
<context>
    <name>Packages</name>
    <message>
        <source>pacman package</source>
        <translation>Paquet pacman</translation>
    </message>
    <message>
        <source>RPM package</source>
        <translation>Paquet RPM</translation>
    </message>
    <message>
        <source>APT package</source>
        <translation>Paquet APT</translation>
    </message>
    <message>
        <source>pacman package %1</source>
        <translation>Paquet pacman %1</translation>
    </message>
    <message>
        <source>RPM package %1</source>
        <translation>Paquet RPM %1</translation>
    </message>
    <message>
        <source>APT package %1</source>
        <translation>Paquet APT %1</translation>
    </message>
</context>
<context>
    <name>ProcessResult</name>
    <message>
        <source>%1 isn’t installed.</source>
        <translation>%1 n’est pas installé.</translation>
    </message>
    <message>
        <source>%1 ended with status %2.</source>
        <translation>%1 s’est terminé avec le code %2.</translation>
    </message>
</context>
<context>
    <name>ProgressSpinner</name>
    <message>
        <source>In progress</source>
        <translation>En cours</translation>
    </message>
</context>
<context>
    <name>PutBack</name>
    <message>
        <source>it’s no longer in the Trash.</source>
        <translation>il n’est plus dans la corbeille.</translation>
    </message>
    <message>
        <source>something else is there now.</source>
        <translation>autre chose s’y trouve maintenant.</translation>
    </message>
    <message>
        <source>It couldn’t be put back.</source>
        <translation>Il n’a pas pu être restauré.</translation>
    </message>
    <message>
        <source>%1 was removed by the package manager; it can be installed again with the package manager.</source>
        <translation>%1 a été supprimé par le gestionnaire de paquets&#x202f;; il peut être réinstallé avec le gestionnaire de paquets.</translation>
    </message>
    <message>
        <source>%1 was removed by snapd and can’t be put back.</source>
        <translation>%1 a été supprimé par snapd et ne peut pas être restauré.</translation>
    </message>
    <message>
        <source>it was moved with administrator rights, so it can’t be put back from here.</source>
        <translation>il a été déplacé avec les droits d’administrateur et ne peut donc pas être restauré d’ici.</translation>
    </message>
</context>
<context>
    <name>Scanners</name>
    <message>
        <source>Installers &amp; disk images</source>
        <translation>Programmes d’installation et images disque</translation>
    </message>
    <message>
        <source>Archives</source>
        <translation>Archives</translation>
    </message>
    <message>
        <source>Added %1</source>
        <comment>a relative date</comment>
        <translation>Ajouté %1</translation>
    </message>
    <message>
        <source>%1 · kept in %2</source>
        <comment>two folders</comment>
        <translation>%1 · gardé dans %2</translation>
    </message>
    <message>
        <source>%1 · oldest copy, kept</source>
        <comment>a folder</comment>
        <translation>%1 · copie la plus ancienne, gardée</translation>
    </message>
    <message>
        <source>APT downloads</source>
        <translation>Téléchargements APT</translation>
    </message>
    <message>
        <source>DNF downloads</source>
        <translation>Téléchargements DNF</translation>
    </message>
    <message>
        <source>pacman downloads</source>
        <translation>Téléchargements pacman</translation>
    </message>
    <message>
        <source>zypper downloads</source>
        <translation>Téléchargements zypper</translation>
    </message>
    <message>
        <source>System caches</source>
        <translation>Caches système</translation>
    </message>
    <message>
        <source>System logs</source>
        <translation>Journaux système</translation>
    </message>
    <message>
        <source>Crash dumps</source>
        <translation>Vidages mémoire</translation>
    </message>
    <message>
        <source>Unused runtimes</source>
        <translation>Environnements d’exécution inutilisés</translation>
    </message>
    <message>
        <source>Old snap revisions</source>
        <translation>Anciennes révisions de snaps</translation>
    </message>
    <message>
        <source>Flatpak runtime, your installation</source>
        <translation>Environnement d’exécution Flatpak, votre installation</translation>
    </message>
    <message>
        <source>Flatpak runtime, system installation</source>
        <translation>Environnement d’exécution Flatpak, installation système</translation>
    </message>
    <message>
        <source>%1 revision %2</source>
        <comment>a snap&apos;s name and revision</comment>
        <translation>%1 révision %2</translation>
    </message>
    <message>
        <source>Disabled snap revision</source>
        <translation>Révision de snap désactivée</translation>
    </message>
    <message>
        <source>Another program is installing software. Try again when it has finished.</source>
        <translation>Un autre programme installe des logiciels. Réessayez quand il aura terminé.</translation>
    </message>
    <message>
        <source>Xcode DerivedData</source>
        <translation>Xcode DerivedData</translation>
    </message>
    <message>
        <source>Device support files</source>
        <translation>Fichiers de prise en charge d’appareils</translation>
    </message>
    <message>
        <source>Xcode archives</source>
        <translation>Archives Xcode</translation>
    </message>
    <message>
        <source>Archived %1 · keep it if you need its crash logs</source>
        <comment>a date</comment>
        <translation>Archivé le %1 · gardez-le si vous avez besoin de ses journaux de plantage</translation>
    </message>
    <message>
        <source>Package caches</source>
        <translation>Caches de paquets</translation>
    </message>
    <message>
        <source>Build folders</source>
        <translation>Dossiers de compilation</translation>
    </message>
    <message>
        <source>Old toolchains</source>
        <translation>Anciennes chaînes de compilation</translation>
    </message>
    <message>
        <source>%1 · opened %2</source>
        <comment>a folder and a relative date</comment>
        <translation>%1 · ouvert %2</translation>
    </message>
    <message>
        <source>App caches</source>
        <translation>Caches d’applications</translation>
    </message>
    <message>
        <source>Logs</source>
        <translation>Journaux</translation>
    </message>
    <message>
        <source>Crash reports</source>
        <translation>Rapports de plantage</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <comment>a relative date</comment>
        <translation>Enregistré %1</translation>
    </message>
    <message>
        <source>Simulators</source>
        <translation>Simulateurs</translation>
    </message>
    <message>
        <source>Simulator caches</source>
        <translation>Caches des simulateurs</translation>
    </message>
    <message>
        <source>Go build cache</source>
        <translation>Cache de compilation Go</translation>
    </message>
    <message>
        <source>Cargo registry</source>
        <translation>Registre Cargo</translation>
    </message>
    <message>
        <source>Playwright browsers</source>
        <translation>Navigateurs Playwright</translation>
    </message>
    <message>
        <source>Go modules</source>
        <translation>Modules Go</translation>
    </message>
    <message>
        <source>Cargo git checkouts</source>
        <translation>Extractions Git de Cargo</translation>
    </message>
    <message>
        <source>JetBrains caches</source>
        <translation>Caches JetBrains</translation>
    </message>
    <message numerus="yes">
        <source>%1 · %n copies</source>
        <translation>
            <numerusform>%1 · %n copie</numerusform>
            <numerusform>%1 · %n copies</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Dossiers</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Conservation</translation>
    </message>
    <message>
        <source>Large files are bigger than</source>
        <translation>Les gros fichiers dépassent</translation>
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
        <translation>Suggérer les téléchargements de plus de</translation>
    </message>
    <message>
        <source>1 week</source>
        <translation>1 semaine</translation>
    </message>
    <message>
        <source>1 month</source>
        <translation>1 mois</translation>
    </message>
    <message>
        <source>3 months</source>
        <translation>3 mois</translation>
    </message>
    <message>
        <source>6 months</source>
        <translation>6 mois</translation>
    </message>
    <message>
        <source>Allowed</source>
        <translation>Autorisé</translation>
    </message>
    <message>
        <source>Full Disk Access: Allowed</source>
        <translation>Accès complet au disque&#xa0;: autorisé</translation>
    </message>
    <message>
        <source>Open System Settings…</source>
        <translation>Ouvrir les Réglages Système…</translation>
    </message>
    <message>
        <source>Full Disk Access</source>
        <translation>Accès complet au disque</translation>
    </message>
    <message>
        <source>Lets the scan see caches and app files macOS keeps private. Nothing leaves your Mac either way.</source>
        <translation>Permet à l’analyse de voir les caches et fichiers d’applications que macOS garde privés. Dans tous les cas, rien ne quitte votre Mac.</translation>
    </message>
    <message>
        <source>Check for updates automatically</source>
        <translation>Rechercher automatiquement les mises à jour</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Check Now</source>
        <translation>Vérifier maintenant</translation>
    </message>
    <message>
        <source>Project folders</source>
        <translation>Dossiers de projets</translation>
    </message>
    <message>
        <source>Searched for node_modules and build folders in Developer Junk.</source>
        <translation>La catégorie «&#x202f;Déchets de développement&#x202f;» y cherche node_modules et les dossiers de compilation.</translation>
    </message>
    <message>
        <source>Duplicate search</source>
        <translation>Recherche de doublons</translation>
    </message>
    <message>
        <source>Searched for identical files in Duplicates.</source>
        <translation>La catégorie «&#x202f;Doublons&#x202f;» y cherche les fichiers identiques.</translation>
    </message>
    <message>
        <source>Reference folders</source>
        <translation>Dossiers de référence</translation>
    </message>
    <message>
        <source>Compared with the duplicate search, never listed: a copy kept here is the one that stays.</source>
        <translation>Pris en compte par la recherche de doublons, mais jamais listés&#xa0;: la copie qui s’y trouve est celle qui est gardée.</translation>
    </message>
    <message>
        <source>Never Scan</source>
        <translation>Ne jamais analyser</translation>
    </message>
    <message>
        <source>No scan looks inside these folders.</source>
        <translation>Aucune analyse n’explore ces dossiers.</translation>
    </message>
</context>
<context>
    <name>SettingsWindow</name>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
</context>
<context>
    <name>SidebarModel</name>
    <message>
        <source>Overview</source>
        <translation>Vue d’ensemble</translation>
    </message>
    <message>
        <source>Revav</source>
        <translation>Revav</translation>
    </message>
    <message>
        <source>Apps</source>
        <translation>Applications</translation>
    </message>
    <message>
        <source>Uninstaller</source>
        <translation>Désinstalleur</translation>
    </message>
    <message>
        <source>Space Map</source>
        <translation>Carte du disque</translation>
    </message>
</context>
<context>
    <name>SidebarView</name>
    <message>
        <source>Sidebar</source>
        <translation>Barre latérale</translation>
    </message>
    <message>
        <source>Destinations</source>
        <translation>Destinations</translation>
    </message>
</context>
<context>
    <name>SpaceMap</name>
    <message>
        <source>Folders</source>
        <translation>Dossiers</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Documents</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Vidéo</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Archives</source>
        <translation>Archives</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Autre</translation>
    </message>
</context>
<context>
    <name>SpaceMapBar</name>
    <message>
        <source>Move to Trash…</source>
        <translation>Mettre à la corbeille…</translation>
    </message>
    <message>
        <source>Space Map bar</source>
        <translation>Barre de la carte du disque</translation>
    </message>
</context>
<context>
    <name>SpaceMapLegend</name>
    <message>
        <source>Legend</source>
        <translation>Légende</translation>
    </message>
    <message>
        <source>%1: ready to clean</source>
        <extracomment>A legend entry: what a category found, e.g. &quot;Caches &amp; Logs: ready to clean&quot;.</extracomment>
        <translation>%1&#xa0;: à nettoyer</translation>
    </message>
</context>
<context>
    <name>SpaceMapModel</name>
    <message>
        <source>&lt;1 %</source>
        <translation>&lt;&#xa0;1&#xa0;%</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1&#xa0;%</translation>
    </message>
    <message>
        <source>%1, %2, %3 of the folder, %4</source>
        <extracomment>The list row read aloud: name, size, share of the folder, kind.</extracomment>
        <translation>%1, %2, %3 du dossier, %4</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Part</translation>
    </message>
    <message>
        <source>%1, %2, %3 of the folder, %4, ready to clean in %5</source>
        <extracomment>The list row read aloud: name, size, share of the folder, kind, the category that found it.</extracomment>
        <translation>%1, %2, %3 du dossier, %4, à nettoyer dans %5</translation>
    </message>
    <message>
        <source>%1, %2, %3 of the folder, %4, some of it ready to clean in %5</source>
        <extracomment>The list row read aloud: name, size, share of the folder, kind, the category that found something inside it.</extracomment>
        <translation>%1, %2, %3 du dossier, %4, une partie à nettoyer dans %5</translation>
    </message>
    <message>
        <source>%1
Ready to clean in %2</source>
        <extracomment>A list row&apos;s tooltip: its path, then the category that found it.</extracomment>
        <translation>%1
À nettoyer dans %2</translation>
    </message>
    <message>
        <source>%1
Some of it is ready to clean in %2</source>
        <extracomment>A list row&apos;s tooltip: its path, then the category that found something inside it.</extracomment>
        <translation>%1
Une partie est à nettoyer dans %2</translation>
    </message>
</context>
<context>
    <name>SpaceMapView</name>
    <message>
        <source>Space Map</source>
        <translation>Carte du disque</translation>
    </message>
    <message>
        <source>Items in this folder</source>
        <translation>Éléments de ce dossier</translation>
    </message>
    <message>
        <source>Home Folder</source>
        <translation>Dossier personnel</translation>
    </message>
    <message>
        <source>Whole Computer</source>
        <translation>Tout l’ordinateur</translation>
    </message>
    <message>
        <source>Choose Folder…</source>
        <translation>Choisir un dossier…</translation>
    </message>
    <message>
        <source>Place</source>
        <translation>Emplacement</translation>
    </message>
    <message>
        <source>Choose what to map</source>
        <translation>Choisir l’emplacement à cartographier</translation>
    </message>
    <message>
        <source>Scan Again</source>
        <translation>Analyser à nouveau</translation>
    </message>
    <message>
        <source>Measure this place again</source>
        <translation>Mesurer à nouveau cet emplacement</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Stop measuring and keep what was measured</source>
        <translation>Arrêter la mesure et garder ce qui a été mesuré</translation>
    </message>
    <message>
        <source>%1 in this folder</source>
        <extracomment>The shown folder&apos;s size.</extracomment>
        <translation>%1 dans ce dossier</translation>
    </message>
    <message>
        <source>%1 of %2 here is ready to clean</source>
        <extracomment>What the scans found in the shown folder, of its size: &quot;3.2 GB of 41 GB here is ready to clean&quot;.</extracomment>
        <translation>%1 sur %2 à nettoyer ici</translation>
    </message>
    <message>
        <source>Choose a Folder to Map</source>
        <translation>Choisir un dossier à cartographier</translation>
    </message>
    <message>
        <source>Go up to %1</source>
        <extracomment>The breadcrumb&apos;s link to a folder above the shown one.</extracomment>
        <translation>Remonter à %1</translation>
    </message>
    <message>
        <source>Measuring… %1 so far</source>
        <extracomment>While the walk goes on: what it measured so far.</extracomment>
        <translation>Mesure en cours… déjà %1</translation>
    </message>
    <message>
        <source>Measuring…</source>
        <translation>Mesure en cours…</translation>
    </message>
    <message>
        <source>Stopped before the end: the map shows what was measured.</source>
        <translation>Mesure interrompue&#xa0;: la carte montre ce qui a été mesuré.</translation>
    </message>
    <message>
        <source>This map is from your last visit.</source>
        <translation>Cette carte date de votre dernière visite.</translation>
    </message>
    <message>
        <source>Nothing to map here</source>
        <translation>Rien à cartographier ici</translation>
    </message>
    <message>
        <source>This place is empty, or it can’t be read.</source>
        <translation>Cet emplacement est vide ou illisible.</translation>
    </message>
    <message>
        <source>Move to Trash…</source>
        <translation>Mettre à la corbeille…</translation>
    </message>
    <message>
        <source>Not measured yet</source>
        <translation>Pas encore mesuré</translation>
    </message>
    <message>
        <source>Choose Scan Again to see where the space of this place goes.</source>
        <translation>Choisissez «&#x202f;Analyser à nouveau&#x202f;» pour voir ce qui occupe cet emplacement.</translation>
    </message>
</context>
<context>
    <name>StorageBar</name>
    <message>
        <source>Disk usage</source>
        <translation>Utilisation du disque</translation>
    </message>
    <message>
        <source>See where the space goes in the Space Map</source>
        <translation>Voir ce qui occupe l’espace dans la carte du disque</translation>
    </message>
    <message>
        <source>Opens the Space Map</source>
        <translation>Ouvre la carte du disque</translation>
    </message>
</context>
<context>
    <name>StorageCard</name>
    <message>
        <source>Scan Everything</source>
        <translation>Tout analyser</translation>
    </message>
    <message>
        <source>Used</source>
        <translation>Utilisé</translation>
    </message>
    <message>
        <source>Ready to clean</source>
        <translation>À nettoyer</translation>
    </message>
    <message>
        <source>Available</source>
        <translation>Disponible</translation>
    </message>
    <message>
        <source>Scanning…</source>
        <translation>Analyse en cours…</translation>
    </message>
    <message>
        <source>%1 available of %2</source>
        <translation>%1 disponibles sur %2</translation>
    </message>
</context>
<context>
    <name>SystemClean</name>
    <message>
        <source>%1 couldn’t be removed: %2</source>
        <translation>%1 n’a pas pu être supprimé&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>Trash</name>
    <message>
        <source>it changed since the scan. Scan again to review it.</source>
        <translation>il a changé depuis l’analyse. Analysez à nouveau pour le vérifier.</translation>
    </message>
    <message>
        <source>A folder on its way is a symbolic link, so it wasn’t moved.</source>
        <translation>Un des dossiers de son chemin est un lien symbolique&#xa0;: il n’a donc pas été déplacé.</translation>
    </message>
    <message>
        <source>Its volume has no Trash that could be used.</source>
        <translation>Son volume n’a pas de corbeille utilisable.</translation>
    </message>
    <message>
        <source>The Trash has no free name for it.</source>
        <translation>La corbeille n’a pas de nom libre pour lui.</translation>
    </message>
    <message>
        <source>It’s on another volume than its Trash, and it’s never copied.</source>
        <translation>Il est sur un autre volume que sa corbeille, et il n’est jamais copié.</translation>
    </message>
</context>
<context>
    <name>TrashMover</name>
    <message>
        <source>It couldn’t be moved to the Trash.</source>
        <translation>Il n’a pas pu être mis à la corbeille.</translation>
    </message>
    <message>
        <source>It’s on another volume than the Trash, so it can’t be moved there with administrator rights.</source>
        <translation>Il est sur un autre volume que la corbeille et ne peut donc pas y être déplacé avec les droits d’administrateur.</translation>
    </message>
    <message>
        <source>It can’t be looked at, so it can’t be moved with administrator rights.</source>
        <translation>Il ne peut pas être examiné et ne peut donc pas être déplacé avec les droits d’administrateur.</translation>
    </message>
</context>
<context>
    <name>TrashOpener</name>
    <message>
        <source>The Trash couldn’t be opened</source>
        <translation>La corbeille n’a pas pu être ouverte</translation>
    </message>
    <message>
        <source>Nothing on this computer can show the Trash. What was moved is in %1.</source>
        <translation>Aucune application de cet ordinateur ne peut afficher la corbeille. Ce qui a été déplacé se trouve dans %1.</translation>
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
        <translation>Votre corbeille contient %1</translation>
    </message>
    <message>
        <source>Open Trash</source>
        <translation>Ouvrir la corbeille</translation>
    </message>
</context>
<context>
    <name>TreemapView</name>
    <message>
        <source>Space map</source>
        <translation>Carte du disque</translation>
    </message>
    <message numerus="yes">
        <source>%n more items, %1</source>
        <extracomment>The tile gathering what is too small to show, with its size.</extracomment>
        <translation>
            <numerusform>%n autre élément, %1</numerusform>
            <numerusform>%n autres éléments, %1</numerusform>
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
            <numerusform>%n autre</numerusform>
            <numerusform>%n autres</numerusform>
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
%2, à nettoyer dans %3</translation>
    </message>
    <message>
        <source>Some of it is ready to clean in %1</source>
        <extracomment>Added to a tile&apos;s tooltip when some of what it holds was found by a category.</extracomment>
        <translation>Une partie est à nettoyer dans %1</translation>
    </message>
</context>
<context>
    <name>UninstallBar</name>
    <message>
        <source>Uninstall…</source>
        <translation>Désinstaller…</translation>
    </message>
    <message>
        <source>Uninstall bar</source>
        <translation>Barre de désinstallation</translation>
    </message>
    <message>
        <source>Flatpak removed %1 (%2).</source>
        <translation>Flatpak a supprimé %1 (%2).</translation>
    </message>
    <message>
        <source>%1 itself can be installed again from its source.</source>
        <translation>%1 lui-même peut être réinstallé depuis sa source.</translation>
    </message>
</context>
<context>
    <name>UninstallConfirmation</name>
    <message>
        <source>Uninstall %1?</source>
        <translation>Désinstaller %1&#x202f;?</translation>
    </message>
    <message numerus="yes">
        <source>Move %n items of %1 to the Trash?</source>
        <translation>
            <numerusform>Mettre %n élément de %1 à la corbeille&#x202f;?</numerusform>
            <numerusform>Mettre %n éléments de %1 à la corbeille&#x202f;?</numerusform>
        </translation>
    </message>
    <message>
        <source>Quit and Uninstall</source>
        <translation>Quitter et désinstaller</translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation>Désinstaller</translation>
    </message>
    <message>
        <source>Quit and Move to Trash</source>
        <translation>Quitter et mettre à la corbeille</translation>
    </message>
    <message>
        <source>Move to Trash</source>
        <translation>Mettre à la corbeille</translation>
    </message>
    <message>
        <source>%1 is open. Save your work in it: Quelm Revav quits it first, and force-quits it if it doesn’t close within a few seconds.</source>
        <translation>%1 est ouvert. Enregistrez-y votre travail&#xa0;: Quelm Revav va d’abord quitter l’application, puis forcer sa fermeture si elle ne se ferme pas en quelques secondes.</translation>
    </message>
    <message numerus="yes">
        <source>Flatpak removes the app, and the %n files it made go to the Trash (%1 in all). You can put the files back from there; the app can be installed again.</source>
        <translation>
            <numerusform>Flatpak supprime l’application, et %n fichier qu’elle a créé va à la corbeille (%1 en tout). Vous pourrez le restaurer depuis la corbeille&#x202f;; l’application pourra être réinstallée.</numerusform>
            <numerusform>Flatpak supprime l’application, et les %n fichiers qu’elle a créés vont à la corbeille (%1 en tout). Vous pourrez les restaurer depuis la corbeille&#x202f;; l’application pourra être réinstallée.</numerusform>
        </translation>
    </message>
    <message>
        <source>Flatpak removes the app (%1). It can be installed again.</source>
        <translation>Flatpak supprime l’application (%1). Elle pourra être réinstallée.</translation>
    </message>
    <message numerus="yes">
        <source>The package manager removes the app, and the %n files it made go to the Trash (%1 in all). You can put the files back from there; the app can be installed again with the package manager.</source>
        <translation>
            <numerusform>Le gestionnaire de paquets supprime l’application, et %n fichier qu’elle a créé va à la corbeille (%1 en tout). Vous pourrez le restaurer depuis la corbeille&#x202f;; l’application pourra être réinstallée avec le gestionnaire de paquets.</numerusform>
            <numerusform>Le gestionnaire de paquets supprime l’application, et les %n fichiers qu’elle a créés vont à la corbeille (%1 en tout). Vous pourrez les restaurer depuis la corbeille&#x202f;; l’application pourra être réinstallée avec le gestionnaire de paquets.</numerusform>
        </translation>
    </message>
    <message>
        <source>The package manager removes the app (%1). It can be installed again with the package manager.</source>
        <translation>Le gestionnaire de paquets supprime l’application (%1). Elle pourra être réinstallée avec le gestionnaire de paquets.</translation>
    </message>
    <message numerus="yes">
        <source>The app and %n files it made go to the Trash (%1). You can put them back from there.</source>
        <translation>
            <numerusform>L’application et %n fichier qu’elle a créé vont à la corbeille (%1). Vous pourrez les restaurer depuis la corbeille.</numerusform>
            <numerusform>L’application et les %n fichiers qu’elle a créés vont à la corbeille (%1). Vous pourrez les restaurer depuis la corbeille.</numerusform>
        </translation>
    </message>
    <message>
        <source>The app goes to the Trash (%1). You can put them back from there.</source>
        <translation>L’application va à la corbeille (%1). Vous pourrez la restaurer depuis la corbeille.</translation>
    </message>
    <message>
        <source>They go to the Trash (%1). You can put them back from there.</source>
        <translation>Ils vont à la corbeille (%1). Vous pourrez les restaurer depuis la corbeille.</translation>
    </message>
    <message>
        <source>Removing %1 also removes other packages</source>
        <translation>La suppression de %1 supprime aussi d’autres paquets</translation>
    </message>
    <message>
        <source>The package manager would remove these packages: %1. Apps and tools of those packages stop working until they are installed again.</source>
        <translation>Le gestionnaire de paquets supprimerait ces paquets&#xa0;: %1. Les applications et outils de ces paquets ne fonctionneront plus tant qu’ils ne seront pas réinstallés.</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Tout supprimer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>Uninstaller</name>
    <message>
        <source>%1 couldn’t be removed: %2</source>
        <translation>%1 n’a pas pu être supprimé&#xa0;: %2</translation>
    </message>
    <message>
        <source>Flatpak isn’t installed.</source>
        <translation>Flatpak n’est pas installé.</translation>
    </message>
    <message>
        <source>%1 couldn’t be removed: it isn’t a package.</source>
        <translation>%1 n’a pas pu être supprimé&#xa0;: ce n’est pas un paquet.</translation>
    </message>
    <message>
        <source>%1 is part of the system and can’t be removed here.</source>
        <translation>%1 fait partie du système et ne peut pas être supprimé ici.</translation>
    </message>
</context>
<context>
    <name>UninstallerView</name>
    <message>
        <source>Uninstaller</source>
        <translation>Désinstalleur</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Recharger</translation>
    </message>
    <message>
        <source>Look for installed apps again</source>
        <translation>Rechercher à nouveau les applications installées</translation>
    </message>
    <message>
        <source>Filter Apps</source>
        <translation>Filtrer les applications</translation>
    </message>
    <message>
        <source>Apps</source>
        <translation>Applications</translation>
    </message>
    <message numerus="yes">
        <source>%n apps</source>
        <translation>
            <numerusform>%n application</numerusform>
            <numerusform>%n applications</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is back</source>
        <translation>%1 est restauré</translation>
    </message>
    <message>
        <source>%1 is partly back</source>
        <translation>%1 est partiellement restauré</translation>
    </message>
    <message>
        <source>%1’s files are back</source>
        <translation>Les fichiers de %1 sont restaurés</translation>
    </message>
    <message>
        <source>Everything the uninstall moved to the Trash is back where it was.</source>
        <translation>Tout ce que la désinstallation avait mis à la corbeille est revenu à sa place.</translation>
    </message>
    <message>
        <source>Some of what the uninstall moved couldn’t be put back.</source>
        <translation>Une partie de ce que la désinstallation avait déplacé n’a pas pu être restaurée.</translation>
    </message>
    <message>
        <source>It’s in the Trash with the files it made, %1 in all. You can put it back from there until you empty the Trash.</source>
        <translation>L’application est dans la corbeille avec les fichiers qu’elle a créés, %1 en tout. Vous pourrez la restaurer depuis la corbeille jusqu’à ce que vous la vidiez.</translation>
    </message>
    <message>
        <source>The package manager removed it, and the files it made are in the Trash, %1 in all. You can put the files back from there until you empty the Trash.</source>
        <translation>Le gestionnaire de paquets l’a supprimée, et les fichiers qu’elle a créés sont dans la corbeille, %1 en tout. Vous pourrez les restaurer depuis la corbeille jusqu’à ce que vous la vidiez.</translation>
    </message>
    <message>
        <source>The package manager removed it, %1 in all.</source>
        <translation>Le gestionnaire de paquets l’a supprimée, %1 en tout.</translation>
    </message>
    <message>
        <source>Flatpak removed it (%1), and the files it made are in the Trash (%2). You can put the files back from there until you empty the Trash.</source>
        <translation>Flatpak l’a supprimée (%1), et les fichiers qu’elle a créés sont dans la corbeille (%2). Vous pourrez les restaurer depuis la corbeille jusqu’à ce que vous la vidiez.</translation>
    </message>
    <message>
        <source>Flatpak removed it (%1).</source>
        <translation>Flatpak l’a supprimée (%1).</translation>
    </message>
    <message>
        <source>%1 is uninstalled</source>
        <translation>%1 est désinstallé</translation>
    </message>
    <message>
        <source>Choose an app to uninstall</source>
        <translation>Choisissez une application à désinstaller</translation>
    </message>
</context>
<context>
    <name>UpdateChecker</name>
    <message>
        <source>The update server didn’t answer in time.</source>
        <translation>Le serveur de mises à jour n’a pas répondu à temps.</translation>
    </message>
    <message>
        <source>The update feed is larger than an update feed can be.</source>
        <translation>Le flux de mises à jour dépasse la taille maximale autorisée.</translation>
    </message>
    <message>
        <source>The update server couldn’t be reached: %1</source>
        <translation>Le serveur de mises à jour est injoignable&#xa0;: %1</translation>
    </message>
    <message>
        <source>The update feed isn’t valid.</source>
        <translation>Le flux de mises à jour n’est pas valide.</translation>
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
        <translation>Rechercher des mises à jour</translation>
    </message>
</context>
<context>
    <name>Updater</name>
    <message>
        <source>Software Update</source>
        <translation>Mise à jour du logiciel</translation>
    </message>
    <message>
        <source>You’re up to date!</source>
        <translation>Vous êtes à jour&#x202f;!</translation>
    </message>
    <message>
        <source>%1 %2 is currently the newest version available.</source>
        <translation>%1 %2 est actuellement la version la plus récente.</translation>
    </message>
    <message>
        <source>A new version of %1 is available!</source>
        <translation>Une nouvelle version de %1 est disponible&#x202f;!</translation>
    </message>
    <message>
        <source>%1 %2 is now available — you have %3.</source>
        <translation>%1 %2 est maintenant disponible — vous avez la version %3.</translation>
    </message>
    <message>
        <source>Download…</source>
        <translation>Télécharger…</translation>
    </message>
    <message>
        <source>Release Notes</source>
        <translation>Notes de version</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Plus tard</translation>
    </message>
    <message>
        <source>Update Error</source>
        <translation>Erreur de mise à jour</translation>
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
        <translation>Ordinateur</translation>
    </message>
    <message>
        <source>Show in Finder</source>
        <translation>Afficher dans le Finder</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>Afficher dans le dossier</translation>
    </message>
    <message>
        <source>Show %1 in Finder</source>
        <translation>Afficher %1 dans le Finder</translation>
    </message>
    <message>
        <source>Show %1 in Folder</source>
        <translation>Afficher %1 dans le dossier</translation>
    </message>
    <message>
        <source>The app and the files it keeps on this Mac</source>
        <translation>L’application et les fichiers qu’elle garde sur ce Mac</translation>
    </message>
    <message>
        <source>The app and the files it keeps on this computer</source>
        <translation>L’application et les fichiers qu’elle garde sur cet ordinateur</translation>
    </message>
    <message>
        <source>Your Mac is tidy in this corner.</source>
        <translation>Votre Mac est bien rangé de ce côté.</translation>
    </message>
    <message>
        <source>Your computer is tidy in this corner.</source>
        <translation>Votre ordinateur est bien rangé de ce côté.</translation>
    </message>
    <message>
        <source>Empty it in Finder when you’re sure you won’t need those files back.</source>
        <translation>Videz-la dans le Finder quand vous êtes sûr de ne plus avoir besoin de ces fichiers.</translation>
    </message>
    <message>
        <source>Empty it in the file manager when you’re sure you won’t need those files back.</source>
        <translation>Videz-la dans le gestionnaire de fichiers quand vous êtes sûr de ne plus avoir besoin de ces fichiers.</translation>
    </message>
    <message>
        <source>Finder couldn’t move it to the Trash.</source>
        <translation>Le Finder n’a pas pu le mettre à la corbeille.</translation>
    </message>
    <message>
        <source>The file manager couldn’t move it to the Trash.</source>
        <translation>Le gestionnaire de fichiers n’a pas pu le mettre à la corbeille.</translation>
    </message>
    <message>
        <source>Quelm Revav isn’t allowed to ask Finder. Allow it in System Settings › Privacy &amp; Security › Automation.</source>
        <translation>Quelm Revav n’a pas le droit de solliciter le Finder. Autorisez-le dans Réglages Système › Confidentialité et sécurité › Automatisation.</translation>
    </message>
    <message>
        <source>Quelm Revav isn’t allowed to ask the file manager.</source>
        <translation>Quelm Revav n’a pas le droit de solliciter le gestionnaire de fichiers.</translation>
    </message>
    <message>
        <source>%1 couldn’t be quit, even by force. Restart your Mac and try again.</source>
        <translation>%1 n’a pas pu être fermé, même de force. Redémarrez votre Mac et réessayez.</translation>
    </message>
    <message>
        <source>%1 couldn’t be quit, even by force. Restart your computer and try again.</source>
        <translation>%1 n’a pas pu être fermé, même de force. Redémarrez votre ordinateur et réessayez.</translation>
    </message>
    <message>
        <source>Xcode DerivedData, package caches and node_modules, project by project.</source>
        <translation>Xcode DerivedData, caches de paquets et node_modules, projet par projet.</translation>
    </message>
    <message>
        <source>Package caches, build caches and node_modules, project by project.</source>
        <translation>Caches de paquets, caches de compilation et node_modules, projet par projet.</translation>
    </message>
    <message>
        <source>Quelm Revav shows the app together with the files it keeps in your Library, so nothing is left behind.</source>
        <translation>Quelm Revav affiche l’application avec les fichiers qu’elle garde dans votre dossier Bibliothèque, pour que rien ne soit oublié.</translation>
    </message>
    <message>
        <source>Quelm Revav shows the app together with the files it keeps on this computer, so nothing is left behind.</source>
        <translation>Quelm Revav affiche l’application avec les fichiers qu’elle garde sur cet ordinateur, pour que rien ne soit oublié.</translation>
    </message>
</context>
</TS>
