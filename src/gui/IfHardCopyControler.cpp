/*
 * Holds the process-wide controller in an atomic pointer and falls back to a built-in one that
 * discards the image.
 */
#include "gui/IfHardCopyControler.h"

#include <atomic>

namespace kelp::gui {

namespace {

class DroppingHardCopyControler final : public IfHardCopyControler {
public:
    void spoolHardCopy(const QImage &, const QString &) override {}
};

std::atomic<IfHardCopyControler *> c_oInstance{nullptr};

} // namespace

IfHardCopyControler &IfHardCopyControler::getInstance()
{
    static DroppingHardCopyControler c_oDefault;
    IfHardCopyControler *installed = c_oInstance.load(std::memory_order_acquire);
    return installed ? *installed : c_oDefault;
}

IfHardCopyControler *IfHardCopyControler::setInstance(IfHardCopyControler *instance)
{
    // The release half pairs with the acquire load in getInstance, so a reader of the pointer also
    // sees the finished controller.
    return c_oInstance.exchange(instance, std::memory_order_acq_rel);
}

} // namespace kelp::gui
