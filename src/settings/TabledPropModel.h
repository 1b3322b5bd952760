// The shape every per-model capability table shares: its defaults are the rows of its model's
// data table (Self::MODEL_KEY, see ModelDefaultTable) after those of its base (Base: roll or
// flatbed). Same ownership and threading as AbPropModel.
#pragma once

#include <QtCore/QString>

#include <memory>

namespace kelp::settings {

class AbTextProperty;
class ModelItem;

template <class Self, class Base> class TabledPropModel : public Base {
public:
    std::unique_ptr<AbTextProperty> clone() const override
    {
        return std::unique_ptr<AbTextProperty>(new Self(static_cast<const Self &>(*this)));
    }

protected:
    // The defaults are complete once this base is built, so the table is loaded here.
    explicit TabledPropModel(const ModelItem &item) : Base(item) { this->_init(); }
    TabledPropModel(const TabledPropModel &other) = default;

    void _setDefaults() override
    {
        Base::_setDefaults();
        this->_fillModelDefaults(QString::fromLatin1(Self::MODEL_KEY));
    }
};

} // namespace kelp::settings
