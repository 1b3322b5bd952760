// One record of the port enumeration: named values ("PortCode", "PrinterName", "PortNo",
// "StatPath", "PlotPath") with typed reads. A value type, copied freely between threads.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QVariantMap>

namespace kelp::foundation {

class PortRecord {
public:
    void set(const QString &key, const QVariant &value) { i_oValue_m.insert(key, value); }
    bool containsKey(const QString &key) const { return i_oValue_m.contains(key); }
    QVariant get(const QString &key) const { return i_oValue_m.value(key); }

    // A missing value reads as the null text, 0, a null date or false.
    QString getString(const QString &key) const;
    qint64 getLong(const QString &key) const;
    int getInteger(const QString &key) const;
    float getFloat(const QString &key) const;
    double getDouble(const QString &key) const;
    QDateTime getDate(const QString &key) const;
    bool getBoolean(const QString &key) const;

    bool operator==(const PortRecord &) const = default;

private:
    QVariantMap i_oValue_m;
};

} // namespace kelp::foundation
