// What the special-colour limit group calls on its preset list and its limit curve editor, in
// this order of declaration. GUI thread.
#pragma once

#include <memory>

namespace kelp::jobmodel {
class XmlEdit;
class XmlPrint;
} // namespace kelp::jobmodel

namespace kelp::printsettings {
class PropSpecialColorAdjust;
}

namespace kelp::color {

using SpecialPresetPtr = std::shared_ptr<printsettings::PropSpecialColorAdjust>;

class IfSpecialColorAdjustContent {
public:
    virtual ~IfSpecialColorAdjustContent() = default;
    virtual void forceSetTarget(jobmodel::XmlEdit *edit, jobmodel::XmlPrint *print) = 0;
    // The open preset; null for the standard entry.
    virtual void forceSetTarget(const SpecialPresetPtr &preset) = 0;
    // Writes what this content shows into a new preset.
    virtual void forceReflectProperty(const SpecialPresetPtr &newPreset) = 0;
    // The open preset was saved.
    virtual void forcePropertyUpdate() = 0;
    virtual void forceDisp() = 0;
};

} // namespace kelp::color
