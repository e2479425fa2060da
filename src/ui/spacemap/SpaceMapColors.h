#pragma once

#include "fs/SpaceTree.h"

#include <QColor>
#include <QList>
#include <QPalette>
#include <QString>

// The colours of the map's tiles: one per kind of file, a folder colour, and the text drawn on them.
// The kind colours are the system tints, softened toward the content background so names read on
// them: lighter in a light palette, deeper in a dark one.
namespace SpaceMapColors {

QColor kind(SpaceTree::Kind kind, const QPalette &palette);
// `a` moved toward `b` by `amountOfB` (0 to 1), opaque.
QColor mix(const QColor &a, const QColor &b, qreal amountOfB);
// A folder shown without what it holds, and the frame of one that shows it.
QColor folder(const QPalette &palette);
// The rest tile: what is too small to see.
QColor rest(const QPalette &palette);
// Black or white, whichever reads better on `background`.
QColor textOn(const QColor &background);
QString title(SpaceTree::Kind kind);
// The kinds of files, in the legend's order (folders are not among them).
const QList<SpaceTree::Kind> &fileKinds();

} // namespace SpaceMapColors
