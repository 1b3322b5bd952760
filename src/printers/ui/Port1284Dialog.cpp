/*
 * Ties the common single-port dialog to PORT_1284 and the Port1284Panel key, then opens it with
 * the printer environment it is given.
 */
#include "printers/ui/Port1284Dialog.h"

#include "printers/ui/Port1284Panel.h"

#include "foundation/logging/OutPortLiteral.h"

namespace kelp::printers {

Port1284Dialog::Port1284Dialog(QWidget *owner, std::shared_ptr<settings::PrinterEnv> env)
    : AbSinglePortDialog(owner, foundation::OutPortLiteral::PORT_1284, Port1284Panel::KEY)
{
    _openDialog(std::any(std::move(env)));
}

Port1284Dialog::~Port1284Dialog() = default;

} // namespace kelp::printers
