/*
 * Keeps each value in a QVariant whose metatype records the type it was stored as. The typed puts
 * and getters are thin wrappers around _put and _get, and _get compares that metatype with the one
 * requested. A put and its getter must therefore name the same C++ type, or the value is never
 * found.
 */
#include "foundation/lang/TypecastTreeMap.h"

namespace kelp::foundation {

TypecastTreeMap::TypecastTreeMap() : TypecastTreeMap(std::less<QString>()) {}

TypecastTreeMap::TypecastTreeMap(TypecastKeyOrder order)
    : std::map<QString, QVariant, TypecastKeyOrder>(std::move(order))
{
}

void TypecastTreeMap::putString(const QString &key, const QString &value)
{
    _put(key, QVariant::fromValue(value));
}

void TypecastTreeMap::putLong(const QString &key, std::int64_t value)
{
    // The cast fixes the stored type to qint64, which getLong asks for; where std::int64_t is a
    // different built-in type, an uncast value would carry another metatype and be missed.
    _put(key, QVariant::fromValue(qint64(value)));
}

void TypecastTreeMap::putInteger(const QString &key, int value)
{
    _put(key, QVariant::fromValue(value));
}

void TypecastTreeMap::putFloat(const QString &key, float value)
{
    _put(key, QVariant::fromValue(value));
}

void TypecastTreeMap::putDouble(const QString &key, double value)
{
    _put(key, QVariant::fromValue(value));
}

void TypecastTreeMap::putDate(const QString &key, const QDateTime &value)
{
    _put(key, QVariant::fromValue(value));
}

void TypecastTreeMap::putBoolean(const QString &key, bool value)
{
    _put(key, QVariant::fromValue(value));
}

std::optional<QString> TypecastTreeMap::getString(const QString &key) const
{
    return _get<QString>(key);
}

std::optional<std::int64_t> TypecastTreeMap::getLong(const QString &key) const
{
    return _get<qint64>(key);
}

std::optional<int> TypecastTreeMap::getInteger(const QString &key) const
{
    return _get<int>(key);
}

std::optional<float> TypecastTreeMap::getFloat(const QString &key) const
{
    return _get<float>(key);
}

std::optional<double> TypecastTreeMap::getDouble(const QString &key) const
{
    return _get<double>(key);
}

std::optional<QDateTime> TypecastTreeMap::getDate(const QString &key) const
{
    return _get<QDateTime>(key);
}

std::optional<bool> TypecastTreeMap::getBoolean(const QString &key) const
{
    return _get<bool>(key);
}

void TypecastTreeMap::_put(const QString &key, QVariant value)
{
    // Replaces the old value together with its type: after putInteger and then putString on one
    // key, getInteger answers nullopt.
    insert_or_assign(key, std::move(value));
}

template <typename T> std::optional<T> TypecastTreeMap::_get(const QString &key) const
{
    const auto it = find(key);
    // Exact type only, like Java's cast of the stored object: no conversion between types.
    if (it == end() || it->second.metaType() != QMetaType::fromType<T>())
        return std::nullopt;
    // The metatype already matches here, so value() hands back the stored object without
    // converting it.
    return it->second.value<T>();
}

} // namespace kelp::foundation
