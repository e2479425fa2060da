#pragma once

#include <QPointer>

class QMessageBox;
class QWidget;

// What the "Open Trash" buttons do: open the desktop's Trash view off the main thread (starting a
// file manager can take a moment) and, when nothing on the computer can show it, say so in an
// alert on the button's window instead of doing nothing.
namespace TrashOpener {

void open(QWidget *from);
// The alert while it is open, else null.
QMessageBox *alert();

} // namespace TrashOpener
