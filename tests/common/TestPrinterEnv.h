// A printer record for tests below the settings subsystem: the name and model codes the
// foundation reads, as plain values.
#pragma once

#include "foundation/native/IfPrinterEnv.h"

namespace kelp::test {

class TestPrinterEnv final : public foundation::IfPrinterEnv {
public:
    TestPrinterEnv(const QString &printerName, const QString &code, const QString &subCode,
                   const QString &innerCode = QString(), const QString &model = QString())
        : i_sPrinterName(printerName), i_sCode(code), i_sSubCode(subCode), i_sInnerCode(innerCode),
          i_sModel(model)
    {
    }

    QString getPrinterName() const override { return i_sPrinterName; }
    QString getCode() const override { return i_sCode; }
    QString getSubCode() const override { return i_sSubCode; }
    QString getInnerCode() const override { return i_sInnerCode; }
    QString getModel() const override { return i_sModel; }

private:
    QString i_sPrinterName;
    QString i_sCode;
    QString i_sSubCode;
    QString i_sInnerCode;
    QString i_sModel;
};

} // namespace kelp::test
