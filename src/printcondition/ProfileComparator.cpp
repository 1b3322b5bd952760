/*
 * Compares two rows by the value under one column key, choosing the comparison by the column's
 * class. The direction is settled once, by swapping the operands before the switch, so the
 * branches below know only the forward order.
 */
#include "printcondition/ProfileComparator.h"

#include "printcondition/ProfileInfo.h"

namespace kelp::printcondition {

namespace {
template <class T> int profileOrderOf(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}
} // namespace

int ProfileComparator::compare(const ProfileInfo &a, const ProfileInfo &b) const
{
    // With values 3 and 5 the forward result is -1; backward the call compares 5 with 3 and gives
    // 1. Equal values give 0 both ways.
    const ProfileInfo &first = i_bForward ? a : b;
    const ProfileInfo &second = i_bForward ? b : a;
    switch (i_eClass) {
    case QMetaType::QString:
        return QString::compare(first.getString(i_sKey), second.getString(i_sKey),
                                Qt::CaseSensitive);
    case QMetaType::Int:
    case QMetaType::LongLong:
        return profileOrderOf(first.getLong(i_sKey), second.getLong(i_sKey));
    case QMetaType::QDateTime:
        return profileOrderOf(first.getDate(i_sKey), second.getDate(i_sKey));
    case QMetaType::Bool: {
        // A missing key and an invalid value both count as absent. Two absent values are equal,
        // and backward the swap puts absent rows last.
        const bool hasA = first.containsKey(i_sKey) && first.get(i_sKey).isValid();
        const bool hasB = second.containsKey(i_sKey) && second.get(i_sKey).isValid();
        if (!hasA || !hasB)
            return hasA == hasB ? 0 : (hasA ? 1 : -1);
        return profileOrderOf(int(first.getBoolean(i_sKey)), int(second.getBoolean(i_sKey)));
    }
    default:
        // Rows of a column class not handled above all count as equal, so such a column imposes no
        // order.
        return 0;
    }
}

} // namespace kelp::printcondition
