/*
 * Answers with the installed tool-tip setting, or with a built-in one that shows tool tips while
 * none is installed.
 */
#include "foundation/IfToolTipSetting.h"

#include <atomic>

namespace kelp::foundation {

namespace {

class DefaultToolTipSetting final : public IfToolTipSetting {
public:
    bool isShowToolTip() const override { return true; }
};

std::atomic<IfToolTipSetting *> c_oInstance{nullptr};

} // namespace

IfToolTipSetting &IfToolTipSetting::getInstance()
{
    static DefaultToolTipSetting c_oDefault;
    IfToolTipSetting *installed = c_oInstance.load(std::memory_order_acquire);
    return installed ? *installed : c_oDefault;
}

// Returns the setting installed before, so a caller can put it back; nullptr brings the default
// back.
IfToolTipSetting *IfToolTipSetting::setInstance(IfToolTipSetting *instance)
{
    return c_oInstance.exchange(instance, std::memory_order_acq_rel);
}

} // namespace kelp::foundation
