/*
 * Hands the USB-to-parallel port and its panel's key to the shared single-port dialog, then opens
 * it from the constructor body, once the base part is built.
 */
#include "printers/ui/PortUsbParaDialog.h"

#include "printers/ui/PortUsbParaPanel.h"

#include "foundation/logging/OutPortLiteral.h"

namespace kelp::printers {

PortUsbParaDialog::PortUsbParaDialog(QWidget *owner, std::shared_ptr<settings::PrinterEnv> env)
    : AbSinglePortDialog(owner, foundation::OutPortLiteral::PORT_USB_PARA, PortUsbParaPanel::KEY)
{
    _openDialog(std::any(std::move(env)));
}

PortUsbParaDialog::~PortUsbParaDialog() = default;

} // namespace kelp::printers
