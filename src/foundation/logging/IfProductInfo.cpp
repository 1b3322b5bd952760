/*
 * Answers the product name from the installed object, or from a built-in default while the pointer
 * is null.
 */
#include "foundation/logging/IfProductInfo.h"

#include <atomic>

namespace kelp::foundation {

namespace {

class DefaultProductInfo final : public IfProductInfo {
public:
    QString getProductName() const override { return QStringLiteral("LumoraStellar"); }
};

std::atomic<IfProductInfo *> c_oIfProductInfoInstance{nullptr};

} // namespace

IfProductInfo &IfProductInfo::getInstance()
{
    static DefaultProductInfo c_oDefault;
    // Pairs with the release store in setInstance(), so a thread that sees the pointer also sees
    // the object's construction.
    IfProductInfo *installed = c_oIfProductInfoInstance.load(std::memory_order_acquire);
    return installed ? *installed : c_oDefault;
}

void IfProductInfo::setInstance(IfProductInfo *instance)
{
    c_oIfProductInfoInstance.store(instance, std::memory_order_release);
}

} // namespace kelp::foundation
