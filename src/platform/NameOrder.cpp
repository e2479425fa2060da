#include "NameOrder.h"

#include <QString>

namespace {

// Case-folded, decomposed text; without accents for the first comparison, with them for the second.
QString comparisonKey(QStringView name, bool keepMarks)
{
    const QString decomposed = name.toString().normalized(QString::NormalizationForm_KD);
    QString key;
    key.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (!keepMarks && (c.category() == QChar::Mark_NonSpacing || c.category() == QChar::Mark_Enclosing))
            continue;
        key.append(c.toCaseFolded());
    }
    return key;
}

// Compares two keys with every run of decimal digits taken as one number.
int compareKeys(const QString &a, const QString &b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (a.at(i).isDigit() && b.at(j).isDigit()) {
            // Leading zeros carry no value; a longer run of significant digits is the larger number.
            while (i < a.size() && a.at(i).isDigit() && a.at(i).digitValue() == 0)
                ++i;
            while (j < b.size() && b.at(j).isDigit() && b.at(j).digitValue() == 0)
                ++j;
            qsizetype endA = i;
            qsizetype endB = j;
            while (endA < a.size() && a.at(endA).isDigit())
                ++endA;
            while (endB < b.size() && b.at(endB).isDigit())
                ++endB;
            if (endA - i != endB - j)
                return endA - i < endB - j ? -1 : 1;
            for (; i < endA; ++i, ++j) {
                const int x = a.at(i).digitValue();
                const int y = b.at(j).digitValue();
                if (x != y)
                    return x < y ? -1 : 1;
            }
            continue;
        }
        if (a.at(i) != b.at(j))
            return a.at(i).unicode() < b.at(j).unicode() ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

} // namespace

int compareNamesStandard(QStringView a, QStringView b)
{
    if (const int primary = compareKeys(comparisonKey(a, false), comparisonKey(b, false)))
        return primary;
    return compareKeys(comparisonKey(a, true), comparisonKey(b, true));
}
