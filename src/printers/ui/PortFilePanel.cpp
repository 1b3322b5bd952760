#include "printers/ui/PortFilePanel.h"

#include "foundation/OutPortLiteral.h"

namespace kelp::printers {

PortFilePanel::PortFilePanel(QTabWidget *tabPane)
    : AbPortPanel(KEY, tabPane, foundation::OutPortLiteral::PORT_FILE)
{
    _buildPanel();
}

PortFilePanel::~PortFilePanel() = default;

} // namespace kelp::printers
