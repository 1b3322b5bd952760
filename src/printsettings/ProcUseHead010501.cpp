/*
 * Keeps the head-unit selection as a bit mask and lists the permitted masks once, at construction.
 * A change is tried on a copy and taken over only if the result is listed, so a refused change
 * leaves the selection as it was.
 */
#include "ProcUseHead010501.h"

#include <QtCore/QStringList>

namespace kelp::printsettings {

ProcUseHead010501::ProcUseHead010501(int headunitCount) : AbProcessUseHeadunit(headunitCount)
{
    // Four units give 4 + 3 + 2 + 1 = 10 masks. Zero is not among them, so the last unit cannot be
    // switched off.
    for (int width = 1; width <= i_nHeadunit; ++width) {
        for (int start = 0; start + width <= i_nHeadunit; ++start) {
            int mask = 0;
            for (int unit = start; unit < start + width; ++unit)
                mask += _bitOf(unit);
            i_validValues.append(mask);
        }
    }
}

void ProcUseHead010501::updateUseHeadunit(int index, bool on)
{
    if (index < 0 || index >= i_nHeadunit)
        return;
    // Setting a unit to the state it already has changes nothing; adding or taking its bit again
    // would move the selection to another unit.
    if (((i_nValue & _bitOf(index)) != 0) == on)
        return;
    const int candidate = on ? i_nValue + _bitOf(index) : i_nValue - _bitOf(index);
    // From 7, taking index 1 gives 5, a gap, and is ignored; taking index 0 gives 6 and is
    // accepted.
    if (i_validValues.contains(candidate))
        i_nValue = candidate;
}

QString ProcUseHead010501::getUseHeadunitToString() const
{
    QStringList numbers;
    for (int unit = 0; unit < i_nHeadunit; ++unit) {
        // Units are numbered from 1 in the text: mask 6 gives "2,3".
        if (i_nValue & _bitOf(unit))
            numbers.append(QString::number(unit + 1));
    }
    return numbers.join(QLatin1Char(','));
}

QList<bool> ProcUseHead010501::getHeadunitState() const
{
    QList<bool> state;
    state.reserve(i_nHeadunit);
    for (int unit = 0; unit < i_nHeadunit; ++unit)
        state.append((i_nValue & _bitOf(unit)) != 0);
    return state;
}

int ProcUseHead010501::getDefaultValue()
{
    // Selects all units, 16 - 1 = 15 for four, and also replaces the current selection.
    i_nValue = _bitOf(i_nHeadunit) - 1;
    return i_nValue;
}

} // namespace kelp::printsettings
