#include "foundation/logging/IfMainWindowHolder.h"

#include <atomic>

namespace kelp::foundation {

namespace {

// Before the shell shows its window there is nowhere to put a guidance line.
class NoMainWindow final : public IfMainWindowHolder {
public:
    bool exists() const override { return false; }
    void showWarning(const QString &) override {}
    void showAdvice(const QString &) override {}
};

std::atomic<IfMainWindowHolder *> c_oIfMainWindowHolderInstance{nullptr};

} // namespace

IfMainWindowHolder &IfMainWindowHolder::getInstance()
{
    static NoMainWindow c_oDefault;
    IfMainWindowHolder *installed = c_oIfMainWindowHolderInstance.load(std::memory_order_acquire);
    return installed ? *installed : c_oDefault;
}

void IfMainWindowHolder::setInstance(IfMainWindowHolder *holder)
{
    c_oIfMainWindowHolderInstance.store(holder, std::memory_order_release);
}

} // namespace kelp::foundation
