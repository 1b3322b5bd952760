// One row of the device-profile table: the text shown under each column key, and the device
// profile it was made from. A copyable value; GUI thread.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <memory>

namespace kelp::settings {
class DeviceProfile;
}

namespace kelp::printcondition {

class ProfileInfo {
public:
    ProfileInfo() = default;
    explicit ProfileInfo(std::shared_ptr<const settings::DeviceProfile> profile);

    // The profile's "DeviceProfileName".
    QString getName() const;
    std::shared_ptr<const settings::DeviceProfile> getProfileProperty() const { return i_propProf; }

    void put(const QString &key, const QVariant &value) { i_oValue_m.insert(key, value); }
    QVariant get(const QString &key) const { return i_oValue_m.value(key); }
    bool containsKey(const QString &key) const { return i_oValue_m.contains(key); }
    QString getString(const QString &key) const { return i_oValue_m.value(key).toString(); }
    qint64 getLong(const QString &key) const { return i_oValue_m.value(key).toLongLong(); }
    int getInteger(const QString &key) const { return i_oValue_m.value(key).toInt(); }
    float getFloat(const QString &key) const { return i_oValue_m.value(key).toFloat(); }
    double getDouble(const QString &key) const { return i_oValue_m.value(key).toDouble(); }
    QDateTime getDate(const QString &key) const { return i_oValue_m.value(key).toDateTime(); }
    bool getBoolean(const QString &key) const { return i_oValue_m.value(key).toBool(); }

private:
    std::shared_ptr<const settings::DeviceProfile> i_propProf;
    QMap<QString, QVariant> i_oValue_m;
};

} // namespace kelp::printcondition
