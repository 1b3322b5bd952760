// Orders two profile rows by one column: text by UTF-16 code units (upper case before lower
// case, as Java's String.compareTo), integers and dates naturally, booleans absent first and
// false before true; the direction flag reverses every order. Stateless value; GUI thread.
#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QString>

namespace kelp::printcondition {

class ProfileInfo;

class ProfileComparator {
public:
    ProfileComparator(const QString &key, QMetaType::Type columnClass, bool forward)
        : i_sKey(key), i_eClass(columnClass), i_bForward(forward)
    {
    }
    // Negative, 0 or positive as Java's Comparator.compare.
    int compare(const ProfileInfo &a, const ProfileInfo &b) const;
    bool operator()(const ProfileInfo &a, const ProfileInfo &b) const { return compare(a, b) < 0; }

private:
    QString i_sKey;
    QMetaType::Type i_eClass;
    bool i_bForward;
};

} // namespace kelp::printcondition
