<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>ActionBar</name>
    <message>
        <source>Put Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n selected</source>
        <translation>
            <numerusform>%n selected</numerusform>
            <numerusform>%n selected</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n hidden by the filter</source>
        <translation>
            <numerusform>%n hidden by the filter</numerusform>
            <numerusform>%n hidden by the filter</numerusform>
        </translation>
    </message>
    <message>
        <source>Moved %1 to the Trash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was moved to the Trash</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n couldn’t be moved</source>
        <translation>
            <numerusform>%n couldn’t be moved</numerusform>
            <numerusform>%n couldn’t be moved</numerusform>
        </translation>
    </message>
    <message>
        <source>Some items couldn’t be moved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Put back %1 from the Trash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was put back</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n couldn’t be put back</source>
        <translation>
            <numerusform>%n couldn’t be put back</numerusform>
            <numerusform>%n couldn’t be put back</numerusform>
        </translation>
    </message>
    <message>
        <source>Some items couldn’t be put back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Put back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AdministratorHelper</name>
    <message>
        <source>The administrator helper “%1” isn’t installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Administrator rights can’t be asked for: pkexec isn’t installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The request for the administrator helper is malformed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancelled in the password prompt.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppHeader</name>
    <message>
        <source>Version %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flatpak (all users)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flatpak</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AppImage</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppMenus</name>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan Everything</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uninstall an App…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;h3&gt;%1&lt;/h3&gt;&lt;p&gt;Version %2&lt;/p&gt;&lt;p&gt;Finds reclaimable space in your home folder and moves what you choose to the Trash.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Categories</name>
    <message>
        <source>Caches &amp; Logs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>App Leftovers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Large Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Developer Junk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System Junk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>App caches, old logs and crash reports that are safe to rebuild.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files left behind by apps you’ve removed. To remove an app, use the Uninstaller.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The biggest files in your home folder, largest first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files that are byte-for-byte the same. Keep one, let the rest go.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Old installers, disk images and archives sitting in Downloads.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Package downloads, old system logs and crash dumps kept outside your home folder.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CategoryCard</name>
    <message>
        <source>Not scanned yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scanning…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moving to the Trash…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing to clean</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n found, none selected</source>
        <translation>
            <numerusform>%n found, none selected</numerusform>
            <numerusform>%n found, none selected</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 selected</source>
        <comment>a size</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Review</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CategoryModel</name>
    <message>
        <source>Your Trash is holding %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CategoryView</name>
    <message>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Suggested</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change which items are selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan Again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan %1 again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n items · %1</source>
        <translation>
            <numerusform>%n items · %1</numerusform>
            <numerusform>%n items · %1</numerusform>
        </translation>
    </message>
    <message>
        <source>No file in your home folder is over the size set in Settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add your project folders in Settings to look for node_modules and build folders.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scanning…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing to clean here</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CleanBar</name>
    <message>
        <source>Revav…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Revav bar</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CleanConfirmation</name>
    <message numerus="yes">
        <source>Move %n items (%1) to the Trash?</source>
        <translation>
            <numerusform>Move %n item (%1) to the Trash?</numerusform>
            <numerusform>Move %n items (%1) to the Trash?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n of them are hidden by the filter.</source>
        <translation>
            <numerusform>%n of them is hidden by the filter.</numerusform>
            <numerusform>%n of them are hidden by the filter.</numerusform>
        </translation>
    </message>
    <message>
        <source>You can put them back from the Trash. They keep using space until you empty it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An app</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%1 are open and use some of these files. Quit first, so nothing is written back or lost; each app can ask to save.</source>
        <translation>
            <numerusform>%1 is open and uses some of these files. Quit first, so nothing is written back or lost; each app can ask to save.</numerusform>
            <numerusform>%1 are open and use some of these files. Quit first, so nothing is written back or lost; each app can ask to save.</numerusform>
        </translation>
    </message>
    <message>
        <source>The system’s files are moved with administrator rights, so your password will be asked once.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unused runtimes are removed by Flatpak and can’t be put back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Old snap revisions are removed by snapd and can’t be put back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit and Move to Trash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move to Trash Without Quitting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move to Trash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CleanResultBar</name>
    <message>
        <source>Open Trash</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CleanerStore</name>
    <message>
        <source>its other copy changed since the scan.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kept, it’s the last copy.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An app didn’t quit, so its files were left alone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 didn’t quit, so its files were left alone.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FolderList</name>
    <message>
        <source>Add Folder…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Folder… %1</source>
        <comment>the accessible name of a list&apos;s Add Folder… button</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Footprint</name>
    <message>
        <source>Application Support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved window state</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Web storage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WebKit data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launch agent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>App data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>State</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Container</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cache</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cookies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launch agent (all users)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launch daemon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Privileged helper</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application Support (all users)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uninstall %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desktop entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Icon</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FootprintModel</name>
    <message>
        <source>Select %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Format</name>
    <message numerus="yes">
        <source>%n years ago</source>
        <translation>
            <numerusform>%n year ago</numerusform>
            <numerusform>%n years ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>in %n years</source>
        <translation>
            <numerusform>in %n year</numerusform>
            <numerusform>in %n years</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n months ago</source>
        <translation>
            <numerusform>%n month ago</numerusform>
            <numerusform>%n months ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>in %n months</source>
        <translation>
            <numerusform>in %n month</numerusform>
            <numerusform>in %n months</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n weeks ago</source>
        <translation>
            <numerusform>%n week ago</numerusform>
            <numerusform>%n weeks ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>in %n weeks</source>
        <translation>
            <numerusform>in %n week</numerusform>
            <numerusform>in %n weeks</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n days ago</source>
        <translation>
            <numerusform>%n day ago</numerusform>
            <numerusform>%n days ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>in %n days</source>
        <translation>
            <numerusform>in %n day</numerusform>
            <numerusform>in %n days</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hours ago</source>
        <translation>
            <numerusform>%n hour ago</numerusform>
            <numerusform>%n hours ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>in %n hours</source>
        <translation>
            <numerusform>in %n hour</numerusform>
            <numerusform>in %n hours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minutes ago</source>
        <translation>
            <numerusform>%n minute ago</numerusform>
            <numerusform>%n minutes ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>in %n minutes</source>
        <translation>
            <numerusform>in %n minute</numerusform>
            <numerusform>in %n minutes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n seconds ago</source>
        <translation>
            <numerusform>%n second ago</numerusform>
            <numerusform>%n seconds ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>in %n seconds</source>
        <translation>
            <numerusform>in %n second</numerusform>
            <numerusform>in %n seconds</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <comment>the last two items of a list</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>the items of a list before its last two</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zero KB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>now</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n bytes</source>
        <translation>
            <numerusform>%n byte</numerusform>
            <numerusform>%n bytes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FullDiskAccessBanner</name>
    <message>
        <source>Allow Full Disk Access to see everything</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>macOS hides some caches and app files. Quelm Revav still works without it, on the folders it’s allowed to read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open System Settings…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ItemList</name>
    <message>
        <source>Copy Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always Keep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KeptList</name>
    <message>
        <source>Always Kept</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forget Selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Items you chose “Always Keep” for. No scan lists them, nor anything inside them; forgotten items are listed again from the next scan.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide Sidebar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide or show the sidebar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Sidebar</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OverviewView</name>
    <message>
        <source>Overview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing is removed until you press Revav, and everything goes to the Trash.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan Everything</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan every category again</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Packages</name>
    <message>
        <source>pacman package</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RPM package</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>APT package</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pacman package %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RPM package %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>APT package %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProcessResult</name>
    <message>
        <source>%1 isn’t installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 ended with status %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProgressSpinner</name>
    <message>
        <source>In progress</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PutBack</name>
    <message>
        <source>it’s no longer in the Trash.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>something else is there now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It couldn’t be put back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was removed by the package manager; it can be installed again with the package manager.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was removed by snapd and can’t be put back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it was moved with administrator rights, so it can’t be put back from here.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Scanners</name>
    <message>
        <source>Installers &amp; disk images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archives</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Added %1</source>
        <comment>a relative date</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 · kept in %2</source>
        <comment>two folders</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 · oldest copy, kept</source>
        <comment>a folder</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>APT downloads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DNF downloads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pacman downloads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>zypper downloads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System caches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System logs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crash dumps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unused runtimes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Old snap revisions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flatpak runtime, your installation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flatpak runtime, system installation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 revision %2</source>
        <comment>a snap&apos;s name and revision</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled snap revision</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another program is installing software. Try again when it has finished.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Xcode DerivedData</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device support files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Xcode archives</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archived %1 · keep it if you need its crash logs</source>
        <comment>a date</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Package caches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Build folders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Old toolchains</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 · opened %2</source>
        <comment>a folder and a relative date</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>App caches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crash reports</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved %1</source>
        <comment>a relative date</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simulators</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simulator caches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go build cache</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cargo registry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playwright browsers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go modules</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cargo git checkouts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JetBrains caches</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%1 · %n copies</source>
        <translation>
            <numerusform>%1 · %n copy</numerusform>
            <numerusform>%1 · %n copies</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Large files are bigger than</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>100 MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>250 MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>500 MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 GB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suggest downloads older than</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3 months</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>6 months</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allowed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full Disk Access: Allowed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open System Settings…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full Disk Access</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lets the scan see caches and app files macOS keeps private. Nothing leaves your Mac either way.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for updates automatically</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check Now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Project folders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Searched for node_modules and build folders in Developer Junk.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Searched for identical files in Duplicates.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reference folders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compared with the duplicate search, never listed: a copy kept here is the one that stays.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Never Scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No scan looks inside these folders.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsWindow</name>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SidebarModel</name>
    <message>
        <source>Overview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Revav</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uninstaller</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Space Map</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SidebarView</name>
    <message>
        <source>Sidebar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Destinations</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SpaceMap</name>
    <message>
        <source>Folders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Documents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archives</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SpaceMapBar</name>
    <message>
        <source>Move to Trash…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Space Map bar</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SpaceMapLegend</name>
    <message>
        <source>Legend</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: ready to clean</source>
        <extracomment>A legend entry: what a category found, e.g. &quot;Caches &amp; Logs: ready to clean&quot;.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SpaceMapModel</name>
    <message>
        <source>&lt;1 %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2, %3 of the folder, %4</source>
        <extracomment>The list row read aloud: name, size, share of the folder, kind.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Share</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2, %3 of the folder, %4, ready to clean in %5</source>
        <extracomment>The list row read aloud: name, size, share of the folder, kind, the category that found it.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2, %3 of the folder, %4, some of it ready to clean in %5</source>
        <extracomment>The list row read aloud: name, size, share of the folder, kind, the category that found something inside it.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1
Ready to clean in %2</source>
        <extracomment>A list row&apos;s tooltip: its path, then the category that found it.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1
Some of it is ready to clean in %2</source>
        <extracomment>A list row&apos;s tooltip: its path, then the category that found something inside it.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SpaceMapView</name>
    <message>
        <source>Space Map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Items in this folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Whole Computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose Folder…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Place</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose what to map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan Again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measure this place again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop measuring and keep what was measured</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 in this folder</source>
        <extracomment>The shown folder&apos;s size.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2 here is ready to clean</source>
        <extracomment>What the scans found in the shown folder, of its size: &quot;3.2 GB of 41 GB here is ready to clean&quot;.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a Folder to Map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go up to %1</source>
        <extracomment>The breadcrumb&apos;s link to a folder above the shown one.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measuring… %1 so far</source>
        <extracomment>While the walk goes on: what it measured so far.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measuring…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopped before the end: the map shows what was measured.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This map is from your last visit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing to map here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This place is empty, or it can’t be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move to Trash…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not measured yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose Scan Again to see where the space of this place goes.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StorageBar</name>
    <message>
        <source>Disk usage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>See where the space goes in the Space Map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opens the Space Map</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StorageCard</name>
    <message>
        <source>Scan Everything</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready to clean</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scanning…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 available of %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SystemClean</name>
    <message>
        <source>%1 couldn’t be removed: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Trash</name>
    <message>
        <source>it changed since the scan. Scan again to review it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A folder on its way is a symbolic link, so it wasn’t moved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its volume has no Trash that could be used.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Trash has no free name for it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It’s on another volume than its Trash, and it’s never copied.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TrashMover</name>
    <message>
        <source>It couldn’t be moved to the Trash.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It’s on another volume than the Trash, so it can’t be moved there with administrator rights.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It can’t be looked at, so it can’t be moved with administrator rights.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TrashOpener</name>
    <message>
        <source>The Trash couldn’t be opened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing on this computer can show the Trash. What was moved is in %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TrashRow</name>
    <message>
        <source>Your Trash is holding %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Trash</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TreemapView</name>
    <message>
        <source>Space map</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n more items, %1</source>
        <extracomment>The tile gathering what is too small to show, with its size.</extracomment>
        <translation>
            <numerusform>%n more item, %1</numerusform>
            <numerusform>%n more items, %1</numerusform>
        </translation>
    </message>
    <message>
        <source>%1
%2</source>
        <extracomment>A tile&apos;s tooltip: its path, then its size.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n more</source>
        <translation>
            <numerusform>%n more</numerusform>
            <numerusform>%n more</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1
%2, ready to clean in %3</source>
        <extracomment>A tile&apos;s tooltip: its path, its size, and the category that found it or what holds it.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some of it is ready to clean in %1</source>
        <extracomment>Added to a tile&apos;s tooltip when some of what it holds was found by a category.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UninstallBar</name>
    <message>
        <source>Uninstall…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uninstall bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flatpak removed %1 (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 itself can be installed again from its source.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UninstallConfirmation</name>
    <message>
        <source>Uninstall %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Move %n items of %1 to the Trash?</source>
        <translation>
            <numerusform>Move %n item of %1 to the Trash?</numerusform>
            <numerusform>Move %n items of %1 to the Trash?</numerusform>
        </translation>
    </message>
    <message>
        <source>Quit and Uninstall</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit and Move to Trash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move to Trash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is open. Save your work in it: Quelm Revav quits it first, and force-quits it if it doesn’t close within a few seconds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Flatpak removes the app, and the %n files it made go to the Trash (%1 in all). You can put the files back from there; the app can be installed again.</source>
        <translation>
            <numerusform>Flatpak removes the app, and the %n file it made goes to the Trash (%1 in all). You can put the files back from there; the app can be installed again.</numerusform>
            <numerusform>Flatpak removes the app, and the %n files it made go to the Trash (%1 in all). You can put the files back from there; the app can be installed again.</numerusform>
        </translation>
    </message>
    <message>
        <source>Flatpak removes the app (%1). It can be installed again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>The package manager removes the app, and the %n files it made go to the Trash (%1 in all). You can put the files back from there; the app can be installed again with the package manager.</source>
        <translation>
            <numerusform>The package manager removes the app, and the %n file it made goes to the Trash (%1 in all). You can put the files back from there; the app can be installed again with the package manager.</numerusform>
            <numerusform>The package manager removes the app, and the %n files it made go to the Trash (%1 in all). You can put the files back from there; the app can be installed again with the package manager.</numerusform>
        </translation>
    </message>
    <message>
        <source>The package manager removes the app (%1). It can be installed again with the package manager.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>The app and %n files it made go to the Trash (%1). You can put them back from there.</source>
        <translation>
            <numerusform>The app and %n file it made go to the Trash (%1). You can put them back from there.</numerusform>
            <numerusform>The app and %n files it made go to the Trash (%1). You can put them back from there.</numerusform>
        </translation>
    </message>
    <message>
        <source>The app goes to the Trash (%1). You can put them back from there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>They go to the Trash (%1). You can put them back from there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Removing %1 also removes other packages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The package manager would remove these packages: %1. Apps and tools of those packages stop working until they are installed again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Uninstaller</name>
    <message>
        <source>%1 couldn’t be removed: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flatpak isn’t installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 couldn’t be removed: it isn’t a package.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is part of the system and can’t be removed here.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UninstallerView</name>
    <message>
        <source>Uninstaller</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Look for installed apps again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter Apps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apps</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n apps</source>
        <translation>
            <numerusform>%n apps</numerusform>
            <numerusform>%n apps</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is partly back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1’s files are back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Everything the uninstall moved to the Trash is back where it was.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some of what the uninstall moved couldn’t be put back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It’s in the Trash with the files it made, %1 in all. You can put it back from there until you empty the Trash.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The package manager removed it, and the files it made are in the Trash, %1 in all. You can put the files back from there until you empty the Trash.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The package manager removed it, %1 in all.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flatpak removed it (%1), and the files it made are in the Trash (%2). You can put the files back from there until you empty the Trash.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flatpak removed it (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is uninstalled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose an app to uninstall</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpdateChecker</name>
    <message>
        <source>The update server didn’t answer in time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The update feed is larger than an update feed can be.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The update server couldn’t be reached: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The update feed isn’t valid.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpdateFooter</name>
    <message>
        <source>Version %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Updater</name>
    <message>
        <source>Software Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You’re up to date!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 is currently the newest version available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A new version of %1 is available!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 is now available — you have %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Release Notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Wording</name>
    <message>
        <source>Macintosh HD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show in Finder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show %1 in Finder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show %1 in Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The app and the files it keeps on this Mac</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The app and the files it keeps on this computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your Mac is tidy in this corner.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your computer is tidy in this corner.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty it in Finder when you’re sure you won’t need those files back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty it in the file manager when you’re sure you won’t need those files back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finder couldn’t move it to the Trash.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file manager couldn’t move it to the Trash.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quelm Revav isn’t allowed to ask Finder. Allow it in System Settings › Privacy &amp; Security › Automation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quelm Revav isn’t allowed to ask the file manager.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 couldn’t be quit, even by force. Restart your Mac and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 couldn’t be quit, even by force. Restart your computer and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Xcode DerivedData, package caches and node_modules, project by project.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Package caches, build caches and node_modules, project by project.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quelm Revav shows the app together with the files it keeps in your Library, so nothing is left behind.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quelm Revav shows the app together with the files it keeps on this computer, so nothing is left behind.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
