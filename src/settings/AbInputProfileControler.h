// Base of the input-profile controllers (RGB and CMYK): the installed input profiles of the
// whole system in "Profile/Input", read with the process-wide environment document. Built by
// the leaf's getInstance() and read-only afterwards; any thread may read.
#pragma once

#include "settings/AbProfileControler.h"

#include "foundation/native/ProfileDbAccess.h"

#include <memory>
#include <optional>

namespace kelp::settings {

class InputProfile;

class AbInputProfileControler : public AbProfileControler {
public:
    ~AbInputProfileControler() override;

    QString getProfileName(std::optional<int> code) const override;
    // The profile of the name (any letter case) or code; nullptr when unknown.
    virtual std::shared_ptr<const InputProfile> getProfileInfo(const QString &name) const;
    virtual std::shared_ptr<const InputProfile> getProfileInfo(std::optional<int> code) const;
    // The default input profile of the printer's model.
    virtual int getDefaultProfileCode(int printerNo) = 0;

protected:
    AbInputProfileControler();

    bool _isProfileExist(int code) const override;
    void _buildProfileKeyMap() override;
    const char *_getCodeColumn() const override;
    std::shared_ptr<Bean> _createProfile(int code) override;
    bool _isOwnProfile(const Bean &profile) const override;

    virtual std::shared_ptr<const InputProfile> _getProfileInfo(std::optional<int> code) const;
    // The model's default profile name when it is installed, else the database's default (a
    // failed query shows "EJ0_PRF000_NATIVE" and runs the abort sequence; -1 then).
    int _getDefaultProfileCode(const QString &modelDefaultName,
                               int (foundation::ProfileDbAccess::*query)(
                                   const foundation::ProfileDbAccess::Env &,
                                   foundation::INTEGER &));
};

} // namespace kelp::settings
