// The halftones of one halftone group of a device profile, read from the profile database for
// one printer's model. Built by the colour profile controller; read-only afterwards, so any
// thread may read it.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace kelp::settings {

class XmlEnv;

class HalftoneGroup {
public:
    // Reads the group. A failed query shows "EJ0_PRF000_NATIVE" and runs the abort sequence;
    // the group then has no halftones.
    HalftoneGroup(std::optional<int> groupCode, std::shared_ptr<const XmlEnv> env);

    QList<QString> getHalftoneNames() const { return i_sHalf_a; }
    // The name of the first halftone with that code; empty for a code not in the group.
    QString getHalftoneName(int code) const;
    QList<int> getHalftoneCodes() const { return i_cdHalf_a; }
    // The code at that position; -1 for a position outside the group.
    int getHalftoneCode(int index) const;
    std::optional<int> getGroupCode() const { return i_cdGroup; }

private:
    std::optional<int> i_cdGroup;
    std::shared_ptr<const XmlEnv> i_envApp;
    QList<int> i_cdHalf_a;
    QList<QString> i_sHalf_a;
};

} // namespace kelp::settings
