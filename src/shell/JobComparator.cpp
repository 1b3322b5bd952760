#include "shell/JobComparator.h"

#include <optional>

namespace kelp::shell {

namespace {

// An absent value sorts before every present one, so rows whose value is missing (a job still
// being taken in) gather at one end instead of breaking the order.
template <class T>
int jobComparatorOrder(const std::optional<T> &first, const std::optional<T> &second)
{
    if (!first || !second)
        return int(first.has_value()) - int(second.has_value());
    if (*first < *second)
        return -1;
    return *second < *first ? 1 : 0;
}

} // namespace

JobComparator::JobComparator(const QString &key, JobInfo::ValueType type, bool ascending)
    : i_sKey(key), i_cType(type), i_bAscending(ascending)
{
}

int JobComparator::compare(const JobInfo &first, const JobInfo &second) const
{
    return i_bAscending ? _compareAscending(first, second) : _compareAscending(second, first);
}

int JobComparator::_compareAscending(const JobInfo &first, const JobInfo &second) const
{
    switch (i_cType) {
    case JobInfo::ValueType::Text:
        // QString compares UTF-16 code units, as the stored texts were compared before.
        return first.getString(i_sKey).compare(second.getString(i_sKey), Qt::CaseSensitive);
    case JobInfo::ValueType::Integer:
        return jobComparatorOrder(first.getInteger(i_sKey), second.getInteger(i_sKey));
    case JobInfo::ValueType::Long:
        return jobComparatorOrder(first.getLong(i_sKey), second.getLong(i_sKey));
    case JobInfo::ValueType::Date:
        return jobComparatorOrder(first.getDate(i_sKey), second.getDate(i_sKey));
    case JobInfo::ValueType::Image:
        break;
    }
    return 0;
}

} // namespace kelp::shell
