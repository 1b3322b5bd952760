// The curve operations the curve editor needs of an open preset, over any preset class that keeps
// curves, control points and interpolation types under its own keys (the colour and separation
// presets, the special-colour presets). The adapter holds the preset it was made for; GUI thread.
#pragma once

#include "color/ColorEditInterfaces.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

namespace kelp::color {

class IfCurvePreset {
public:
    virtual ~IfCurvePreset() = default;
    virtual int getInputMax() const = 0;
    virtual int getOutputMax() const = 0;
    virtual int getInputElements() const = 0;
    virtual int getOutputElements() const = 0;
    virtual std::optional<CurveData> getCurve(const QString &key) const = 0;
    virtual void setCurve(const QString &key, const std::optional<CurveData> &curve) = 0;
    virtual std::optional<CurveControls> getControls(const QString &key) const = 0;
    virtual void setControls(const QString &key, const std::optional<CurveControls> &controls) = 0;
    virtual void setControl(const QString &key, const QPoint &point) = 0;
    virtual std::optional<QPoint> deleteControl(const QString &key, int x) = 0;
    virtual int getInterpolationType(const QString &key) const = 0;
    virtual void setInterpolationType(const QString &key, int type) = 0;
    // A detached copy of the preset (the state Undo returns to); null when it cannot be cloned.
    virtual std::shared_ptr<IfCurvePreset> copy() const = 0;
};

// The adapter of one preset class; the class's header must be included where it is used.
template <class Preset> class CurvePresetOf final : public IfCurvePreset {
public:
    explicit CurvePresetOf(std::shared_ptr<Preset> preset) : i_propAdj(std::move(preset)) {}

    static std::shared_ptr<IfCurvePreset> of(std::shared_ptr<Preset> preset)
    {
        return preset ? std::make_shared<CurvePresetOf<Preset>>(std::move(preset)) : nullptr;
    }

    const std::shared_ptr<Preset> &get() const { return i_propAdj; }

    int getInputMax() const override { return i_propAdj->getInputMax(); }
    int getOutputMax() const override { return i_propAdj->getOutputMax(); }
    int getInputElements() const override { return i_propAdj->getInputElements(); }
    int getOutputElements() const override { return i_propAdj->getOutputElements(); }
    std::optional<CurveData> getCurve(const QString &key) const override
    {
        return i_propAdj->getCurve(key);
    }
    void setCurve(const QString &key, const std::optional<CurveData> &curve) override
    {
        i_propAdj->setCurve(key, curve);
    }
    std::optional<CurveControls> getControls(const QString &key) const override
    {
        return i_propAdj->getControls(key);
    }
    void setControls(const QString &key, const std::optional<CurveControls> &controls) override
    {
        i_propAdj->setControls(key, controls);
    }
    void setControl(const QString &key, const QPoint &point) override
    {
        i_propAdj->setControl(key, point);
    }
    std::optional<QPoint> deleteControl(const QString &key, int x) override
    {
        return i_propAdj->deleteControl(key, x);
    }
    int getInterpolationType(const QString &key) const override
    {
        return i_propAdj->getInterpolationType(key);
    }
    void setInterpolationType(const QString &key, int type) override
    {
        i_propAdj->setInterpolationType(key, type);
    }
    std::shared_ptr<IfCurvePreset> copy() const override
    {
        auto clone = i_propAdj->clone();
        auto *typed = dynamic_cast<Preset *>(clone.get());
        if (!typed)
            return nullptr;
        clone.release();
        return of(std::shared_ptr<Preset>(typed));
    }

private:
    std::shared_ptr<Preset> i_propAdj;
};

} // namespace kelp::color
