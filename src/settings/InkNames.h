// The name of each ink as the printer model's ink sets give it, the one naming every window
// uses for an ink: the device profile's inks, the inks of its special ink set and the rows of
// an ink set's colour table name their codes ("White" for the placeholder 131 of a white set,
// "Clear" for the 136 of a clear one). A code no set names (a special ink the printer reports
// loaded, 9 to 128) has the Literal name of its code. A value, any thread.
#pragma once

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>

#include <optional>

namespace kelp::settings {

class DbRecords;
class DeviceProfile;
class InkItem;

class InkNames {
public:
    InkNames() = default;

    // The names a device profile gives: its own inks, then those of its special ink set
    // `specialColorset` (none or 0: no special set). No profile names nothing.
    static InkNames ofProfile(const DeviceProfile *profile, std::optional<int> specialColorset);
    // The inks of an ink set's colour table ("InkColorCode", "InkColorName").
    static InkNames ofColorTable(const DbRecords &table);

    // A code keeps the first name it is given; an empty name names nothing.
    void add(int code, const QString &name);
    void add(const QList<InkItem> &inks);

    // The ink set's name of the code, else the Literal name of the code.
    QString nameOf(int code) const;
    bool names(int code) const { return i_sName_m.contains(code); }
    const QMap<int, QString> &getNames() const { return i_sName_m; }

private:
    QMap<int, QString> i_sName_m;
};

} // namespace kelp::settings
