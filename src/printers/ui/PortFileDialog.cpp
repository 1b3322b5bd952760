/*
 * Hands the file port and its panel's key to the shared single-port dialog, then opens it from the
 * constructor body, once the base part is built.
 */
#include "printers/ui/PortFileDialog.h"

#include "printers/ui/PortFilePanel.h"

#include "foundation/logging/OutPortLiteral.h"

namespace kelp::printers {

PortFileDialog::PortFileDialog(QWidget *owner, std::shared_ptr<settings::PrinterEnv> env)
    : AbSinglePortDialog(owner, foundation::OutPortLiteral::PORT_FILE, PortFilePanel::KEY)
{
    _openDialog(std::any(std::move(env)));
}

PortFileDialog::~PortFileDialog() = default;

} // namespace kelp::printers
