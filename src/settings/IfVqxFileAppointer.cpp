/*
 * Hands out the installed command-file chooser, or a built-in one that answers nullopt while none
 * is installed, so callers get a usable object either way.
 */
#include "settings/IfVqxFileAppointer.h"

#include <atomic>

namespace kelp::settings {

namespace {

class NoChooser final : public IfVqxFileAppointer {
public:
    std::optional<QString> show(int) override { return std::nullopt; }
};

std::atomic<IfVqxFileAppointer *> c_oIfVqxFileAppointerInstance{nullptr};

} // namespace

IfVqxFileAppointer &IfVqxFileAppointer::getInstance()
{
    if (IfVqxFileAppointer *instance = c_oIfVqxFileAppointerInstance.load(std::memory_order_acquire))
        return *instance;
    static NoChooser c_oDefault;
    return c_oDefault;
}

void IfVqxFileAppointer::setInstance(IfVqxFileAppointer *instance)
{
    // Pairs with the acquire load in getInstance(), which then sees the chooser fully constructed.
    c_oIfVqxFileAppointerInstance.store(instance, std::memory_order_release);
}

} // namespace kelp::settings
