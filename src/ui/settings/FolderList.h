#pragma once

#include "platform/Location.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class FolderListModel;
class QAbstractButton;
class QAbstractItemModel;
class QVBoxLayout;
class QPushButton;
class QTreeView;
class StyledLabel;

// One editable folder list of Settings, bound to a folder-list preference: it always shows the
// parsed stored list, and every edit writes the whole list back joined, so blank lines kept in the
// stored text vanish with the first edit. Follows changes made elsewhere (the command line) while
// it is open.
class FolderList : public QWidget
{
    Q_OBJECT
public:
    // Asks the user for folders, starting in `start`; nothing when the user cancels. Tests stand in
    // for the dialog.
    using Chooser = std::function<std::optional<QList<Location>>(QWidget *parent, const Location &start)>;

    FolderList(const QString &title, const QString &footer, QString preferenceKey, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    QString preferenceKey() const { return m_key; }
    // What the list shows: the stored list, parsed.
    QList<Location> folders() const;

    // Appends the folders not listed yet, in the given order, and stores the list.
    void addFolders(const QList<Location> &folders);
    // Drops every entry equal to `folder` and stores the list.
    void removeFolder(const Location &folder);

    void setChooser(Chooser chooser) { m_chooser = std::move(chooser); }
    // The folder dialog: folders only, several at once.
    static std::optional<QList<Location>> chooseFolders(QWidget *parent, const Location &start);

    QTreeView *list() const { return m_list; }
    QPushButton *addButton() const { return m_add; }
    QAbstractButton *removeButton(int row) const;
    StyledLabel *footerLabel() const { return m_footer; }

    // The look Settings' lists share: the title above a card, whose layout is returned for the list
    // and its buttons; and a list of icons and paths without header or frame.
    static QVBoxLayout *addTitledCard(QVBoxLayout *layout, const QString &title);
    static void configureList(QTreeView *list, const QString &title, QAbstractItemModel *model);

    static constexpr int rowHeight = 28;
    static constexpr int iconSize = 18;
    static constexpr int visibleRowLimit = 8;

private:
    void reload();
    void store(const QList<Location> &folders);
    void rebuildRemoveButtons();
    void chooseAndAdd();

    QString m_title;
    QString m_key;
    Chooser m_chooser;
    FolderListModel *m_model;
    QTreeView *m_list;
    QPushButton *m_add;
    StyledLabel *m_footer;
};
