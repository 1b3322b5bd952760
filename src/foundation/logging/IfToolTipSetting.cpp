/*
 * Answers whether tool tips are shown, from the installed setting or, while the pointer is null,
 * from a default that says yes.
 */
#include "foundation/logging/IfToolTipSetting.h"

#include <atomic>

namespace kelp::foundation {

namespace {

class DefaultToolTipSetting final : public IfToolTipSetting {
public:
    bool isShowToolTip() const override { return true; }
};

std::atomic<IfToolTipSetting *> c_oIfToolTipSettingInstance{nullptr};

} // namespace

IfToolTipSetting &IfToolTipSetting::getInstance()
{
    // Built on the first call, even when another object is installed; the language makes this
    // initialisation thread-safe.
    static DefaultToolTipSetting c_oDefault;
    IfToolTipSetting *installed = c_oIfToolTipSettingInstance.load(std::memory_order_acquire);
    return installed ? *installed : c_oDefault;
}

IfToolTipSetting *IfToolTipSetting::setInstance(IfToolTipSetting *instance)
{
    return c_oIfToolTipSettingInstance.exchange(instance, std::memory_order_acq_rel);
}

} // namespace kelp::foundation
