/*
 * Compares two table rows by the cell under one key, with the column's type choosing how the cells
 * are read and ranked. The forward result is worked out first and its sign is then turned for a
 * backward sort.
 */
#include "color/ReplaceComparator.h"

#include "color/ReplaceInfo.h"

namespace kelp::color {

namespace {
namespace replacecompare {

template <class T> int order(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace replacecompare
} // namespace

int ReplaceComparator::compare(const ReplaceInfo &a, const ReplaceInfo &b) const
{
    const int result = _compareForward(a, b);
    // The forward result is just -1, 0 or 1, so negating it cannot overflow, and rows that tie do
    // so in both directions.
    return i_bForward ? result : -result;
}

int ReplaceComparator::_compareForward(const ReplaceInfo &a, const ReplaceInfo &b) const
{
    using replacecompare::order;
    switch (i_oType.id()) {
    case QMetaType::Bool: {
        // none, false, true
        auto rank = [this](const ReplaceInfo &row) {
            const std::optional<bool> value = row.getBoolean(i_sKey);
            return value ? (*value ? 2 : 1) : 0;
        };
        return order(rank(a), rank(b));
    }
    case QMetaType::QString: {
        const QString x = a.getString(i_sKey);
        const QString y = b.getString(i_sKey);
        // A null text sorts before an empty one, and two null texts tie.
        if (x.isNull() || y.isNull())
            return order(!x.isNull(), !y.isNull());
        return order(QString::compare(x, y, Qt::CaseSensitive), 0);
    }
    case QMetaType::Int:
        return order(a.getInteger(i_sKey).value_or(-1), b.getInteger(i_sKey).value_or(-1));
    case QMetaType::QDateTime:
        return order(a.getDate(i_sKey), b.getDate(i_sKey));
    default:
        return 0;
    }
}

} // namespace kelp::color
