// Print-area presets of model 0402 sub code 01: placed from the centre of the
// table, the origin fixed at the centre across; areas of 1.00 files are replaced by that.
// Owned like its base.
#pragma once

#include "printsettings/AbPropArea.h"

namespace kelp::printsettings {

class PropArea040201 final : public AbPropArea {
public:
    static constexpr const char *MY_VERSION = "1.01";

    // Loads the preset's file when it exists, else takes the model's defaults (not written).
    PropArea040201(AbAdjustControler *controler, const QString &name, bool removable,
                   const settings::ModelItem &model)
        : AbPropArea(controler, name, model, MY_VERSION, Placement::Centred)
    {
        _open(removable);
    }

    std::unique_ptr<settings::AbTextProperty> clone() const override
    {
        return std::unique_ptr<settings::AbTextProperty>(new PropArea040201(*this));
    }

protected:
    // Files before 1.01 take the centred placement in place of whatever they held.
    void _versionChange(const QString &storedVersion, const QString &classVersion) override
    {
        if (_isVersionBelow(storedVersion, 1.01))
            _putCentred();
        AbPropArea::_versionChange(storedVersion, classVersion);
    }

private:
    PropArea040201(const PropArea040201 &other) = default;
};

} // namespace kelp::printsettings
