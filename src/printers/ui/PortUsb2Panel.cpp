/*
 * Adds the write time-out to the shared port panel by forwarding its creation and display hooks to
 * the helpers of the base class.
 */
#include "printers/ui/PortUsb2Panel.h"

#include "foundation/logging/OutPortLiteral.h"

namespace kelp::printers {

PortUsb2Panel::PortUsb2Panel(QTabWidget *tabPane)
    : AbPortPanel(KEY, tabPane, foundation::OutPortLiteral::PORT_USB2)
{
    _buildPanel();
}

PortUsb2Panel::~PortUsb2Panel() = default;

void PortUsb2Panel::_createKindComponents()
{
    _createWriteTimeout();
}

void PortUsb2Panel::_dispKind()
{
    _dispWriteTimeout();
}

} // namespace kelp::printers
