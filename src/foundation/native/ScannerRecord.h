// One record of the scanner list: named values (the scanner library sets "ScannerName") with
// typed reads. A value type, copied freely between threads.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QVariantMap>

namespace kelp::foundation {

class ScannerRecord {
public:
    void set(const QString &key, const QVariant &value) { i_oValue_m.insert(key, value); }
    bool containsKey(const QString &key) const { return i_oValue_m.contains(key); }
    QVariant get(const QString &key) const { return i_oValue_m.value(key); }

    // A missing value reads as the null text, 0, a null date or false.
    QString getString(const QString &key) const
    {
        const QVariant value = get(key);
        return value.isValid() ? value.toString() : QString();
    }
    qint64 getLong(const QString &key) const { return get(key).toLongLong(); }
    int getInteger(const QString &key) const { return get(key).toInt(); }
    float getFloat(const QString &key) const { return get(key).toFloat(); }
    double getDouble(const QString &key) const { return get(key).toDouble(); }
    QDateTime getDate(const QString &key) const { return get(key).toDateTime(); }
    bool getBoolean(const QString &key) const { return get(key).toBool(); }

    bool operator==(const ScannerRecord &) const = default;

private:
    QVariantMap i_oValue_m;
};

} // namespace kelp::foundation
