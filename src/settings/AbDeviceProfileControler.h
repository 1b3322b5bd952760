// Base of the device-profile controllers of one printer model (colour and separation), which the
// class-by-name factory hands out as IfDeviceProfileControler: the printer it serves, the
// printer's environment copy every database query passes, the model's default profile and the
// halftone groups of its profiles. Built by the leaf constructor on the
// creating thread and read-only afterwards; any thread may read.
#pragma once

#include "foundation/IfDeviceProfileControler.h"
#include "foundation/values/INTEGER.h"

#include "settings/AbProfileControler.h"
#include "settings/PrinterEnv.h"

#include <map>
#include <memory>
#include <optional>

namespace kelp::settings {

class DeviceProfile;
class HalftoneGroup;
class XmlEnv;

class AbDeviceProfileControler : public AbProfileControler,
                                 public foundation::IfDeviceProfileControler {
public:
    ~AbDeviceProfileControler() override;

    bool isProfileInstalled(const QString &name) const override;
    bool isProfileInstalled(std::optional<int> code) const override;
    QString getProfileName(std::optional<int> code) const override;
    // The profile table's own answers, for callers holding the factory's interface.
    bool isProfileExist(const QString &name) const override
    {
        return AbProfileControler::isProfileExist(name);
    }
    using AbProfileControler::isProfileExist;
    std::optional<int> getProfileCode(const QString &name) const override
    {
        return AbProfileControler::getProfileCode(name);
    }

    // The profile of the name (any letter case) or code; nullptr when unknown.
    virtual std::shared_ptr<const DeviceProfile> getProfileInfo(const QString &name) const;
    virtual std::shared_ptr<const DeviceProfile> getProfileInfo(std::optional<int> code) const;
    // nullptr for a group no profile uses (only the colour controller reads groups).
    virtual std::shared_ptr<const HalftoneGroup> getHalftoneGroup(std::optional<int> code) const;
    // The model's default profile code as the database reported it; none when it was never
    // asked (no installed profile).
    virtual std::optional<int> getDefaultProfileCode() const;

    const PrinterEnv &getPrinterEnv() const { return i_envPrn; }
    // The printer's environment copy (model code, sub code and inner code).
    std::shared_ptr<const XmlEnv> getAppEnv() const { return i_envApp; }

protected:
    explicit AbDeviceProfileControler(const PrinterEnv &printer);

    bool _isProfileExist(int code) const override;
    void _buildProfileKeyMap() override;
    std::shared_ptr<Bean> _createProfile(int code) override;
    bool _isOwnProfile(const Bean &profile) const override;
    void _adoptCachedProfile(Bean &profile) override;

    virtual std::shared_ptr<const DeviceProfile> _getProfileInfo(std::optional<int> code) const;
    // One group per "HalfToneGroupCode" of the profiles.
    virtual void _buildHalftoneGroupMap();
    virtual void _addHalftoneGroup(std::optional<int> code);

    // "{0}{1}{2}.xml" after the kind's prefix: model code, sub code and inner code.
    QString _cacheName(const char *prefix) const;

    mutable std::mutex i_oHalfLock;
    std::map<int, std::shared_ptr<HalftoneGroup>> i_infHalf_m;
    PrinterEnv i_envPrn;
    foundation::INTEGER i_cdDfltProf;
    std::shared_ptr<const XmlEnv> i_envApp;
};

} // namespace kelp::settings
