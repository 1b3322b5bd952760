#include "jobstore/IfJobTabler.h"

#include "foundation/logging/IfMainWindowHolder.h"

#include <atomic>

namespace kelp::jobstore {

namespace {

// No job list yet: nothing to redraw, and a quiet line has no pane to go to.
class NoJobTabler final : public IfJobTabler {
public:
    void addJob(int, const QString &) override {}
    void removeListJob(int, const QString &) override {}
    void changeJobStatus(int, const QString &) override {}
    void showQuietInfo(const QString &) override {}
    void showWarning(const QString &text) override
    {
        foundation::IfMainWindowHolder::getInstance().showWarning(text);
    }
};

std::atomic<IfJobTabler *> c_oIfJobTablerInstance{nullptr};

} // namespace

IfJobTabler &IfJobTabler::getInstance()
{
    static NoJobTabler c_oDefault;
    IfJobTabler *installed = c_oIfJobTablerInstance.load(std::memory_order_acquire);
    return installed ? *installed : c_oDefault;
}

IfJobTabler *IfJobTabler::setInstance(IfJobTabler *tabler)
{
    return c_oIfJobTablerInstance.exchange(tabler, std::memory_order_acq_rel);
}

} // namespace kelp::jobstore
