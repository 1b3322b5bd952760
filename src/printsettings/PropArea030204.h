// Print-area presets of model 0302 sub code 04: placed from the corner of the
// table.
// Owned like its base.
#pragma once

#include "printsettings/AbPropArea.h"

namespace kelp::printsettings {

class PropArea030204 final : public AbPropArea {
public:
    static constexpr const char *MY_VERSION = "1.00";

    // Loads the preset's file when it exists, else takes the model's defaults (not written).
    PropArea030204(AbAdjustControler *controler, const QString &name, bool removable,
                   const settings::ModelItem &model)
        : AbPropArea(controler, name, model, MY_VERSION, Placement::Corner)
    {
        _open(removable);
    }

    std::unique_ptr<settings::AbTextProperty> clone() const override
    {
        return std::unique_ptr<settings::AbTextProperty>(new PropArea030204(*this));
    }

private:
    PropArea030204(const PropArea030204 &other) = default;
};

} // namespace kelp::printsettings
