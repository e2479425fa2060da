#pragma once

#include "platform/Location.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A freedesktop.org desktop entry (`*.desktop`): the keys of its [Desktop Entry] group this program
// uses. Localised keys (Name[fr]=) are ignored; the plain key is the one every entry has.
struct DesktopEntry
{
    QString id; // the file name without ".desktop"
    Location file;
    QString name;
    QString icon;           // Icon=: an absolute path or a name in the icon themes
    QString startupWMClass; // StartupWMClass=: the window class, which many apps also name their folders by
    QByteArray program;     // Exec='s program (after any `env VAR=value`), unquoted, as bytes
    QString type;           // Type=: "Application" for a program; empty when the entry names none
    bool noDisplay = false; // NoDisplay=true: installed, but launchers don't show it
    bool hidden = false;    // Hidden=true: as if it were not there at all
    QStringList onlyShowIn; // OnlyShowIn=: the desktops that alone show it
    QStringList notShowIn;  // NotShowIn=: the desktops that don't

    // Whether the current desktop's launchers show the entry: an application that is neither
    // NoDisplay nor Hidden, and that OnlyShowIn and NotShowIn allow for XDG_CURRENT_DESKTOP.
    bool shownOnThisDesktop() const;

    // Nothing when the file can't be read, is larger than 1 MiB or has no [Desktop Entry] group.
    static std::optional<DesktopEntry> read(const Location &file);
    static std::optional<DesktopEntry> parse(const QByteArray &text);
    // The arguments of an Exec= value after unescaping and unquoting.
    static QList<QByteArray> execArguments(const QByteArray &value);
};

// The installed desktop entries: `applications/*.desktop` in XDG_DATA_HOME, then in each XDG_DATA_DIRS
// folder; an ID found earlier hides the same ID later, as the desktop's launchers do.
QList<DesktopEntry> installedDesktopEntries();
