/*
 * Keeps the current product text table in a slot guarded by a mutex. A new table replaces the old
 * one, and callers share ownership, so a table they still hold survives replacement and disposal.
 */
#include "foundation/logging/ProductLocalizer.h"

#include <mutex>

namespace kelp::foundation {

namespace {

struct ProductLocalizerSlot {
    std::mutex oLock;
    std::shared_ptr<ProductLocalizer> pInstance;
};

// A function-local static is built on first use, so the slot is ready even for calls made during
// static initialisation.
ProductLocalizerSlot &productLocalizerSlot()
{
    static ProductLocalizerSlot c_oSlot;
    return c_oSlot;
}

} // namespace

ProductLocalizer::ProductLocalizer(const QString &tableName) : AbStrLocalizer(tableName) {}

std::shared_ptr<ProductLocalizer> ProductLocalizer::create(const QString &tableName)
{
    // Read outside the lock: the table loading logs, and a report may come back here.
    std::shared_ptr<ProductLocalizer> made(new ProductLocalizer(tableName));
    std::scoped_lock lock(productLocalizerSlot().oLock);
    productLocalizerSlot().pInstance = made;
    return made;
}

std::shared_ptr<ProductLocalizer> ProductLocalizer::getInstance()
{
    std::scoped_lock lock(productLocalizerSlot().oLock);
    // The shared pointer is copied before the lock is released, so a concurrent disposeInstance
    // cannot free the table under the caller.
    return productLocalizerSlot().pInstance;
}

void ProductLocalizer::disposeInstance()
{
    std::scoped_lock lock(productLocalizerSlot().oLock);
    productLocalizerSlot().pInstance.reset();
}

} // namespace kelp::foundation
