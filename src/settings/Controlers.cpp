/*
 * Holds one pointer in an atomic, so threads may read it while another stores it; the object
 * pointed to is not owned.
 */
#include "settings/Controlers.h"

#include "settings/AbModelControler.h"

#include <atomic>

namespace kelp::settings {

namespace {
std::atomic<AbModelControler *> c_ctlrModel{nullptr};
}

AbModelControler *Controlers::getModelControler()
{
    return c_ctlrModel.load();
}

void Controlers::setModelControler(AbModelControler *controler)
{
    c_ctlrModel.store(controler);
    foundation::IfModelControler::setInstance(controler);
}

} // namespace kelp::settings
