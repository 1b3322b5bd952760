/*
 * Copies a printer record's fields into a table row under the column keys, so the row can be kept
 * apart from the record.
 */
#include "printers/PrinterInfo.h"

#include "foundation/logging/OutPortLiteral.h"
#include "settings/PrinterEnv.h"

namespace kelp::printers {

PrinterInfo PrinterInfo::fromEnv(const settings::PrinterEnv &env)
{
    PrinterInfo row;
    row.set(QString::fromLatin1(NUMBER), env.getPrinterNo());
    row.set(QString::fromLatin1(NAME), env.getPrinterName());
    row.set(QString::fromLatin1(MODEL), env.getModel());
    row.set(QString::fromLatin1(COLOR), env.getInnerModel());
    // The row holds the port's name, not its code.
    row.set(QString::fromLatin1(PORT), foundation::OutPortLiteral::getOutPortName(env.getPortCode()));
    return row;
}

} // namespace kelp::printers
