/*
 * Hands out the installed hot-folder object, or a built-in one that knows no folder while the
 * pointer is null, so callers need no null check.
 */
#include "settings/IfVqxHotFolder.h"

#include <atomic>

namespace kelp::settings {

namespace {

class NoHotFolder final : public IfVqxHotFolder {
public:
    std::optional<QString> queryHotDir(int) const override { return std::nullopt; }
};

std::atomic<IfVqxHotFolder *> c_oIfVqxHotFolderInstance{nullptr};

} // namespace

IfVqxHotFolder &IfVqxHotFolder::getInstance()
{
    if (IfVqxHotFolder *instance = c_oIfVqxHotFolderInstance.load(std::memory_order_acquire))
        return *instance;
    static NoHotFolder c_oDefault;
    return c_oDefault;
}

void IfVqxHotFolder::setInstance(IfVqxHotFolder *instance)
{
    // Pairs with the acquire load, so a reader sees the object fully constructed.
    c_oIfVqxHotFolderInstance.store(instance, std::memory_order_release);
}

} // namespace kelp::settings
