/*
 * Holds the process-wide image source in an atomic pointer, with a fallback that finds nothing.
 */
#include "gui/IfImageResource.h"

#include <atomic>

namespace kelp::gui {

namespace {

class NoImages final : public IfImageResource {
public:
    std::optional<QImage> loadImage(const QString &) const override { return std::nullopt; }
};

std::atomic<const IfImageResource *> c_pIfImageResource{nullptr};

} // namespace

const IfImageResource &IfImageResource::getInstance()
{
    static const NoImages c_oNone;
    const IfImageResource *installed = c_pIfImageResource.load();
    return installed ? *installed : c_oNone;
}

const IfImageResource *IfImageResource::setInstance(const IfImageResource *instance)
{
    // Swapping in one atomic step gives the caller exactly the object it replaced, even when two
    // threads install at once.
    return c_pIfImageResource.exchange(instance);
}

} // namespace kelp::gui
