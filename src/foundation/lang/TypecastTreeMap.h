// A sorted map of text keys to values of a few fixed types, with typed accessors. A plain value;
// the owner decides the thread.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

namespace kelp::foundation {

using TypecastKeyOrder = std::function<bool(const QString &, const QString &)>;

class TypecastTreeMap : public std::map<QString, QVariant, TypecastKeyOrder> {
public:
    // Keys in UTF-16 code-unit order, Java's natural order of strings.
    TypecastTreeMap();
    explicit TypecastTreeMap(TypecastKeyOrder order);

    void putString(const QString &key, const QString &value);
    void putLong(const QString &key, std::int64_t value);
    void putInteger(const QString &key, int value);
    void putFloat(const QString &key, float value);
    void putDouble(const QString &key, double value);
    void putDate(const QString &key, const QDateTime &value);
    void putBoolean(const QString &key, bool value);

    // Each getter answers nullopt when the key is missing or its value was stored with another
    // put (an int is not a long): the caller asked for something the map does not hold.
    std::optional<QString> getString(const QString &key) const;
    std::optional<std::int64_t> getLong(const QString &key) const;
    std::optional<int> getInteger(const QString &key) const;
    std::optional<float> getFloat(const QString &key) const;
    std::optional<double> getDouble(const QString &key) const;
    std::optional<QDateTime> getDate(const QString &key) const;
    std::optional<bool> getBoolean(const QString &key) const;

private:
    void _put(const QString &key, QVariant value);
    template <typename T> std::optional<T> _get(const QString &key) const;
};

} // namespace kelp::foundation
