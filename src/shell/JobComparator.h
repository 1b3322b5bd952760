// Orders two job rows by one column: texts by UTF-16 code unit (case-sensitive, as Java's
// String.compareTo), integers, sizes and dates by value, images not at all. Used with a stable
// sort, so rows that compare equal keep their order. Stateless apart from the column.
#pragma once

#include "shell/JobInfo.h"

namespace kelp::shell {

class JobComparator {
public:
    JobComparator(const QString &key, JobInfo::ValueType type, bool ascending);

    // Negative, zero or positive as first sorts before, with or after second.
    int compare(const JobInfo &first, const JobInfo &second) const;
    // Strict ordering for std::stable_sort.
    bool operator()(const JobInfo &first, const JobInfo &second) const
    {
        return compare(first, second) < 0;
    }

private:
    int _compareAscending(const JobInfo &first, const JobInfo &second) const;

    QString i_sKey;
    JobInfo::ValueType i_cType;
    bool i_bAscending;
};

} // namespace kelp::shell
