#pragma once

#include <QWidget>

class FolderListModel;
class QPushButton;
class QTreeView;
class StyledLabel;

// The items the user always keeps, as Settings lists them: several can be chosen and forgotten at
// once, after which the next scans list them again. Follows keeps made elsewhere (a screen's context
// menu, the command line) while it is open.
class KeptList : public QWidget
{
    Q_OBJECT
public:
    explicit KeptList(QWidget *parent = nullptr);

    QTreeView *list() const { return m_list; }
    QPushButton *forgetButton() const { return m_forget; }
    StyledLabel *footerLabel() const { return m_footer; }

private:
    void reload();
    void forgetChosen();
    void refreshButton();

    FolderListModel *m_model;
    QTreeView *m_list;
    QPushButton *m_forget;
    StyledLabel *m_footer;
};
