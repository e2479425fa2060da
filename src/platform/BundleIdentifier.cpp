#include "BundleIdentifier.h"

#include <QRegularExpression>

bool hasBundleIdentifierShape(const QString &identifier)
{
    if (identifier.split(u'.', Qt::SkipEmptyParts).size() < 3)
        return false;
    // Anchored at the very end (\z), so a name ending in a line feed is not an identifier.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9-]+(\\.[A-Za-z0-9_-]+)+")));
    return pattern.match(identifier).hasMatch();
}
