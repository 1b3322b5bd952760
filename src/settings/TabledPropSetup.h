// The shape every per-model set-up table shares: its defaults are the rows of its model's data
// table (Self::MODEL_KEY, see ModelDefaultTable). Same ownership and threading as
// AbPropPrnSetup.
#pragma once

#include "settings/AbPropPrnSetup.h"

#include <memory>

namespace kelp::settings {

template <class Self> class TabledPropSetup : public AbPropPrnSetup {
public:
    std::unique_ptr<AbTextProperty> clone() const override
    {
        return std::unique_ptr<AbTextProperty>(new Self(static_cast<const Self &>(*this)));
    }

protected:
    TabledPropSetup(const QString &folder, const PrinterEnv &env) : AbPropPrnSetup(folder, env)
    {
        _init();
    }
    TabledPropSetup(const TabledPropSetup &other) = default;

    void _setDefaults() override
    {
        AbPropPrnSetup::_setDefaults();
        _setModelDefaults(QString::fromLatin1(Self::MODEL_KEY));
    }
};

} // namespace kelp::settings
