/*
 * Holds values as QVariants in a std::set, where one comparison function decides both the order
 * and what counts as a duplicate. Each adder fixes the metatype of what it stores; the default
 * comparison separates values by that metatype first and compares contents only within one type.
 * An order passed to the constructor replaces this comparison entirely.
 */
#include "foundation/lang/TypecastTreeSet.h"

#include <cmath>

namespace kelp::foundation {

namespace {

// Double.compare/Float.compare: -0.0 before 0.0 and NaN after everything, equal to itself, so
// the set keeps a strict weak order where IEEE comparison would not.
int compareJavaFloating(double a, double b)
{
    if (a < b)
        return -1;
    if (a > b)
        return 1;
    // NaN makes both tests above false, so it is sorted out here: NaN against 1.0 gives 1 - 0 = 1,
    // two NaNs give 0.
    const bool nanA = std::isnan(a);
    const bool nanB = std::isnan(b);
    if (nanA || nanB)
        return int(nanA) - int(nanB);
    // Only numerically equal values get here, so the sign bits differ just for zeros: a = -0.0 and
    // b = 0.0 give 0 - 1 = -1.
    return int(std::signbit(b)) - int(std::signbit(a));
}

template <typename T> int compareValues(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

TypecastTreeSet::TypecastTreeSet() : TypecastTreeSet(&TypecastTreeSet::naturalLess) {}

TypecastTreeSet::TypecastTreeSet(TypecastValueOrder order)
    : std::set<QVariant, TypecastValueOrder>(std::move(order))
{
}

bool TypecastTreeSet::addString(const QString &value)
{
    return insert(QVariant::fromValue(value)).second;
}

bool TypecastTreeSet::addLong(std::int64_t value)
{
    return insert(QVariant::fromValue(qint64(value))).second;
}

bool TypecastTreeSet::addInteger(int value)
{
    return insert(QVariant::fromValue(value)).second;
}

bool TypecastTreeSet::addFloat(float value)
{
    return insert(QVariant::fromValue(value)).second;
}

bool TypecastTreeSet::addDouble(double value)
{
    return insert(QVariant::fromValue(value)).second;
}

bool TypecastTreeSet::addDate(const QDateTime &value)
{
    return insert(QVariant::fromValue(value)).second;
}

bool TypecastTreeSet::addBoolean(bool value)
{
    return insert(QVariant::fromValue(value)).second;
}

bool TypecastTreeSet::naturalLess(const QVariant &a, const QVariant &b)
{
    const int typeA = a.metaType().id();
    const int typeB = b.metaType().id();
    // The int 5 and the long 5 are thus two elements; the type id, not the number, decides which
    // comes first.
    if (typeA != typeB)
        return typeA < typeB;
    int order = 0;
    switch (typeA) {
    case QMetaType::QString:
        order = compareValues(a.toString(), b.toString());
        break;
    case QMetaType::LongLong:
        order = compareValues(a.toLongLong(), b.toLongLong());
        break;
    case QMetaType::Int:
        order = compareValues(a.toInt(), b.toInt());
        break;
    case QMetaType::Float:
        // Widening float to double is exact, so the order of the floats is unchanged.
        order = compareJavaFloating(a.toFloat(), b.toFloat());
        break;
    case QMetaType::Double:
        order = compareJavaFloating(a.toDouble(), b.toDouble());
        break;
    case QMetaType::QDateTime:
        order = compareValues(a.toDateTime(), b.toDateTime());
        break;
    case QMetaType::Bool:
        order = compareValues(a.toBool(), b.toBool());
        break;
    default:
        // Only the typed adders fill the set, so no other type arrives here.
        break;
    }
    // An order of 0 is false in both directions, which the set takes as equal, so the adder
    // answers false.
    return order < 0;
}

} // namespace kelp::foundation
