/*
 * Holds the process-wide pointer to the installed condition controllers and hands out a built-in
 * object, which answers null to both queries, while none are installed.
 */
#include "jobstore/IfConditionControlers.h"

#include <atomic>

namespace kelp::jobstore {

namespace {

class NoConditions final : public IfConditionControlers {
public:
    std::shared_ptr<jobmodel::PropCondition> getDefaultCondition(int, int) override
    {
        return nullptr;
    }
    std::shared_ptr<jobmodel::PropCondition> getProperty(int, int, const QString &) override
    {
        return nullptr;
    }
};

std::atomic<IfConditionControlers *> c_oIfConditionControlersInstance{nullptr};

} // namespace

IfConditionControlers &IfConditionControlers::getInstance()
{
    // Made on the first call and kept for the rest of the program, so the reference handed back is
    // valid with nothing installed.
    static NoConditions c_oDefault;
    IfConditionControlers *installed = c_oIfConditionControlersInstance.load(std::memory_order_acquire);
    return installed ? *installed : c_oDefault;
}

IfConditionControlers *IfConditionControlers::setInstance(IfConditionControlers *controlers)
{
    return c_oIfConditionControlersInstance.exchange(controlers, std::memory_order_acq_rel);
}

} // namespace kelp::jobstore
