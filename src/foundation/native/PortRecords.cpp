/*
 * Changes and reads records by position, with bounds checks in place of errors.
 */
#include "foundation/native/PortRecords.h"

namespace kelp::foundation {

void PortRecords::set(const QString &key, const QVariant &value)
{
    if (!i_rcrdPort_l.isEmpty())
        i_rcrdPort_l.last().set(key, value);
}

void PortRecords::removeRecord(int index)
{
    // Later records move down by one, so a loop that removes several should run from the end.
    if (index >= 0 && index < i_rcrdPort_l.size())
        i_rcrdPort_l.removeAt(index);
}

PortRecord PortRecords::getRecord(int index) const
{
    if (index < 0 || index >= i_rcrdPort_l.size())
        return PortRecord();
    return i_rcrdPort_l.at(index);
}

} // namespace kelp::foundation
