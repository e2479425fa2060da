#pragma once

#include <QStringView>

// The order the file manager lists names in: letters compared without regard to case (and accents
// only when nothing else tells two names apart), runs of digits compared by their numeric value, so
// "Foo 9" comes before "Foo 10". The same in every locale, the C locale included. Returns <0, 0 or >0;
// names that differ only in case compare equal, so a stable sort keeps their order.
int compareNamesStandard(QStringView a, QStringView b);

inline bool namesStandardLess(QStringView a, QStringView b)
{
    return compareNamesStandard(a, b) < 0;
}
