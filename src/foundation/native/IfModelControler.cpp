/*
 * Keeps the process-wide pointer to the installed printer-model controller and falls back to a
 * built-in one whose getPrinter returns nullptr for any number. The release store pairs with the
 * acquire load, so a reader sees everything written to the controller before it was installed.
 */
#include "foundation/native/IfModelControler.h"

#include "foundation/native/IfPrinterEnv.h"

#include <atomic>

namespace kelp::foundation {

namespace {

class NoPrinterModelControler final : public IfModelControler {
public:
    std::shared_ptr<const IfPrinterEnv> getPrinter(int) const override { return nullptr; }
};

std::atomic<IfModelControler *> c_oIfModelControlerInstance{nullptr};

} // namespace

IfModelControler &IfModelControler::getInstance()
{
    static NoPrinterModelControler c_oDefault;
    IfModelControler *installed = c_oIfModelControlerInstance.load(std::memory_order_acquire);
    return installed ? *installed : c_oDefault;
}

void IfModelControler::setInstance(IfModelControler *controler)
{
    c_oIfModelControlerInstance.store(controler, std::memory_order_release);
}

} // namespace kelp::foundation
