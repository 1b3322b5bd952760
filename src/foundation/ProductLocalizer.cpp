#include "foundation/ProductLocalizer.h"

#include <mutex>

namespace kelp::foundation {

namespace {

struct Slot {
    std::mutex oLock;
    std::shared_ptr<ProductLocalizer> pInstance;
};

Slot &slot()
{
    static Slot c_oSlot;
    return c_oSlot;
}

} // namespace

ProductLocalizer::ProductLocalizer(const QString &tableName) : AbStrLocalizer(tableName) {}

std::shared_ptr<ProductLocalizer> ProductLocalizer::create(const QString &tableName)
{
    // Read outside the lock: the table loading logs, and a report may come back here.
    std::shared_ptr<ProductLocalizer> made(new ProductLocalizer(tableName));
    std::scoped_lock lock(slot().oLock);
    slot().pInstance = made;
    return made;
}

std::shared_ptr<ProductLocalizer> ProductLocalizer::getInstance()
{
    std::scoped_lock lock(slot().oLock);
    return slot().pInstance;
}

void ProductLocalizer::disposeInstance()
{
    std::scoped_lock lock(slot().oLock);
    slot().pInstance.reset();
}

} // namespace kelp::foundation
