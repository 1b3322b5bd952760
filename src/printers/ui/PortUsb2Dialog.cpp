/*
 * Hands the USB 2.0 port and its panel's key to the shared single-port dialog, then opens it from
 * the constructor body, once the base part is built.
 */
#include "printers/ui/PortUsb2Dialog.h"

#include "printers/ui/PortUsb2Panel.h"

#include "foundation/logging/OutPortLiteral.h"

namespace kelp::printers {

PortUsb2Dialog::PortUsb2Dialog(QWidget *owner, std::shared_ptr<settings::PrinterEnv> env)
    : AbSinglePortDialog(owner, foundation::OutPortLiteral::PORT_USB2, PortUsb2Panel::KEY)
{
    _openDialog(std::any(std::move(env)));
}

PortUsb2Dialog::~PortUsb2Dialog() = default;

} // namespace kelp::printers
