// Print-area presets of model 0402 sub code 03: placed from the centre of the
// table, the origin fixed at the centre across.
// Owned like its base.
#pragma once

#include "printsettings/AbPropArea.h"

namespace kelp::printsettings {

class PropArea040203 final : public AbPropArea {
public:
    static constexpr const char *MY_VERSION = "1.00";

    // Loads the preset's file when it exists, else takes the model's defaults (not written).
    PropArea040203(AbAdjustControler *controler, const QString &name, bool removable,
                   const settings::ModelItem &model)
        : AbPropArea(controler, name, model, MY_VERSION, Placement::Centred)
    {
        _open(removable);
    }

    std::unique_ptr<settings::AbTextProperty> clone() const override
    {
        return std::unique_ptr<settings::AbTextProperty>(new PropArea040203(*this));
    }

private:
    PropArea040203(const PropArea040203 &other) = default;
};

} // namespace kelp::printsettings
