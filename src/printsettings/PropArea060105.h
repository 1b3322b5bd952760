// Print-area presets of model 0601 sub code 05: placed from the corner of the
// table.
// Owned like its base.
#pragma once

#include "printsettings/AbPropArea.h"

namespace kelp::printsettings {

class PropArea060105 final : public AbPropArea {
public:
    static constexpr const char *MY_VERSION = "1.00";

    // Loads the preset's file when it exists, else takes the model's defaults (not written).
    PropArea060105(AbAdjustControler *controler, const QString &name, bool removable,
                   const settings::ModelItem &model)
        : AbPropArea(controler, name, model, MY_VERSION, Placement::Corner)
    {
        _open(removable);
    }

    std::unique_ptr<settings::AbTextProperty> clone() const override
    {
        return std::unique_ptr<settings::AbTextProperty>(new PropArea060105(*this));
    }

private:
    PropArea060105(const PropArea060105 &other) = default;
};

} // namespace kelp::printsettings
