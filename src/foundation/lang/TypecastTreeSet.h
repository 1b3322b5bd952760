// A sorted set of values of a few fixed types, with typed adders. A plain value; the owner
// decides the thread.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <cstdint>
#include <functional>
#include <set>

namespace kelp::foundation {

using TypecastValueOrder = std::function<bool(const QVariant &, const QVariant &)>;

class TypecastTreeSet : public std::set<QVariant, TypecastValueOrder> {
public:
    // Values of one type in their natural (Java compareTo) order; values of different types,
    // which Java refuses to compare, are kept apart and ordered by type.
    TypecastTreeSet();
    explicit TypecastTreeSet(TypecastValueOrder order);

    // Each answers false when an equal value is already in the set.
    bool addString(const QString &value);
    bool addLong(std::int64_t value);
    bool addInteger(int value);
    bool addFloat(float value);
    bool addDouble(double value);
    bool addDate(const QDateTime &value);
    bool addBoolean(bool value);

private:
    static bool naturalLess(const QVariant &a, const QVariant &b);
};

} // namespace kelp::foundation
