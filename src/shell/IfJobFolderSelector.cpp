/*
 * Keeps the installed chooser in an atomic pointer and falls back to a built-in one that returns
 * the folder it was given, so callers always get a usable reference.
 */
#include "shell/IfJobFolderSelector.h"

#include <atomic>

namespace kelp::shell {

namespace {

class CancelledJobFolderSelector final : public IfJobFolderSelector {
public:
    QString getFolder(const QString &current) override { return current; }
};

std::atomic<IfJobFolderSelector *> c_oJobFolderSelectorInstalled{nullptr};

} // namespace

IfJobFolderSelector &IfJobFolderSelector::getInstance()
{
    static CancelledJobFolderSelector c_oDefault;
    // Acquire pairs with the release in setInstance, so a chooser built on another thread is seen
    // fully constructed.
    IfJobFolderSelector *installed = c_oJobFolderSelectorInstalled.load(std::memory_order_acquire);
    return installed ? *installed : c_oDefault;
}

void IfJobFolderSelector::setInstance(IfJobFolderSelector *selector)
{
    c_oJobFolderSelectorInstalled.store(selector, std::memory_order_release);
}

} // namespace kelp::shell
