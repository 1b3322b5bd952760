// Orders two rows of a replacement table by one column's cells, by the column's value type:
// booleans (none, false, true), texts (none first, then by UTF-16 code units like Java's
// String.compareTo), integers (none counts as -1) and dates; other types compare equal.
// Backward inverts the result. A value; GUI thread.
#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QString>

namespace kelp::color {

class ReplaceInfo;

class ReplaceComparator {
public:
    ReplaceComparator(const QString &key, QMetaType type, bool forward)
        : i_sKey(key), i_oType(type), i_bForward(forward)
    {
    }

    // Negative, zero or positive as a sorts before, with or after b.
    int compare(const ReplaceInfo &a, const ReplaceInfo &b) const;
    bool operator()(const ReplaceInfo &a, const ReplaceInfo &b) const { return compare(a, b) < 0; }

private:
    int _compareForward(const ReplaceInfo &a, const ReplaceInfo &b) const;

    QString i_sKey;
    QMetaType i_oType;
    bool i_bForward;
};

} // namespace kelp::color
