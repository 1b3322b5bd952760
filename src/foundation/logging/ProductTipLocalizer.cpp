/*
 * Holds the current product tool-tip table in a mutex-guarded slot that create fills, getInstance
 * reads and disposeInstance empties. Before the first create and after a disposal, getInstance
 * returns nullptr, so callers must test for it.
 */
#include "foundation/logging/ProductTipLocalizer.h"

#include <mutex>

namespace kelp::foundation {

namespace {

struct ProductTipLocalizerSlot {
    std::mutex oLock;
    std::shared_ptr<ProductTipLocalizer> pInstance;
};

ProductTipLocalizerSlot &productTipLocalizerSlot()
{
    static ProductTipLocalizerSlot c_oSlot;
    return c_oSlot;
}

} // namespace

// The constructor is private, so create has to use new; std::make_shared could not call it.
ProductTipLocalizer::ProductTipLocalizer(const QString &tableName) : AbStrLocalizer(tableName) {}

std::shared_ptr<ProductTipLocalizer> ProductTipLocalizer::create(const QString &tableName)
{
    // Read outside the lock: the table loading logs, and a report may come back here.
    std::shared_ptr<ProductTipLocalizer> made(new ProductTipLocalizer(tableName));
    std::scoped_lock lock(productTipLocalizerSlot().oLock);
    // Of two concurrent create calls, the one that gets the lock last supplies the instance; each
    // caller still receives its own table.
    productTipLocalizerSlot().pInstance = made;
    return made;
}

std::shared_ptr<ProductTipLocalizer> ProductTipLocalizer::getInstance()
{
    std::scoped_lock lock(productTipLocalizerSlot().oLock);
    return productTipLocalizerSlot().pInstance;
}

void ProductTipLocalizer::disposeInstance()
{
    std::scoped_lock lock(productTipLocalizerSlot().oLock);
    productTipLocalizerSlot().pInstance.reset();
}

} // namespace kelp::foundation
