#pragma once

#include <QLocale>

// The window's texts in the user's language: Qt's own translations (its dialogs' buttons) and the
// program's, both for the languages of `locale`. English needs neither.
namespace Translations {

void install(const QLocale &locale = QLocale::system());
// Where the program's translations are: the build tree's when running from it, else the installed ones.
QString folder();

} // namespace Translations
