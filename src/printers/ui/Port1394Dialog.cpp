/*
 * Ties the common single-port dialog to PORT_1394 and the Port1394Panel key, then opens it with
 * the printer environment it is given.
 */
#include "printers/ui/Port1394Dialog.h"

#include "printers/ui/Port1394Panel.h"

#include "foundation/logging/OutPortLiteral.h"

namespace kelp::printers {

Port1394Dialog::Port1394Dialog(QWidget *owner, std::shared_ptr<settings::PrinterEnv> env)
    : AbSinglePortDialog(owner, foundation::OutPortLiteral::PORT_1394, Port1394Panel::KEY)
{
    _openDialog(std::any(std::move(env)));
}

Port1394Dialog::~Port1394Dialog() = default;

} // namespace kelp::printers
