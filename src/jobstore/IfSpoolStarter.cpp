/*
 * Stores the installed spool starter in one atomic pointer; the exchange hands back the former
 * one, and callers must expect null while none is set.
 */
#include "jobstore/IfSpoolStarter.h"

#include <atomic>

namespace kelp::jobstore {

namespace {
std::atomic<IfSpoolStarter *> c_oIfSpoolStarterInstalled{nullptr};
} // namespace

IfSpoolStarter *IfSpoolStarter::getInstance()
{
    return c_oIfSpoolStarterInstalled.load(std::memory_order_acquire);
}

IfSpoolStarter *IfSpoolStarter::setInstance(IfSpoolStarter *instance)
{
    return c_oIfSpoolStarterInstalled.exchange(instance, std::memory_order_acq_rel);
}

} // namespace kelp::jobstore
