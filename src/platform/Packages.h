#pragma once

#include <QString>

// Folder extensions the platform treats as a single document ("package"): walks that skip package
// contents see such a folder but never enter it. Compared without regard to case.
bool isPackageExtension(const QString &extension);
