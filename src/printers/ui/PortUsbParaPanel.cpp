/*
 * Adds the port number to the shared port panel by forwarding its creation and display hooks to
 * the helpers of the base class.
 */
#include "printers/ui/PortUsbParaPanel.h"

#include "foundation/logging/OutPortLiteral.h"

namespace kelp::printers {

PortUsbParaPanel::PortUsbParaPanel(QTabWidget *tabPane)
    : AbPortPanel(KEY, tabPane, foundation::OutPortLiteral::PORT_USB_PARA)
{
    _buildPanel();
}

PortUsbParaPanel::~PortUsbParaPanel() = default;

void PortUsbParaPanel::_createKindComponents()
{
    _createPortNo();
}

void PortUsbParaPanel::_dispKind()
{
    _dispPortNo();
}

} // namespace kelp::printers
