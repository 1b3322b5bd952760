/*
 * Stores the five texts as given, without checking code lengths; an omitted inner code or model
 * stays empty.
 */
#include "foundation/PrinterEnv.h"

namespace kelp::foundation {

PrinterEnv::PrinterEnv(const QString &printerName, const QString &code, const QString &subCode,
                       const QString &innerCode, const QString &model)
    : i_sPrinterName(printerName),
      i_sCode(code),
      i_sSubCode(subCode),
      i_sInnerCode(innerCode),
      i_sModel(model)
{
}

} // namespace kelp::foundation
