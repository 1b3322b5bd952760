// One registered printer as the settings store sees it: its name and model codes (what the
// foundation reads through IfPrinterEnv) plus its number, the inner model name, a copy of the
// environment document switched to its model, and its model's capability table. Made by the printer
// registry at registration; immutable afterwards, so any thread may read a shared instance.
#pragma once

#include "foundation/IfPrinterEnv.h"

#include "settings/ModelItem.h"

#include <QtCore/QString>

#include <memory>

namespace kelp::settings {

class AbPropModel;
class XmlEnv;

class PrinterEnv : public foundation::IfPrinterEnv {
public:
    PrinterEnv(int printerNo, const QString &printerName, const ModelItem &item);
    PrinterEnv(const PrinterEnv &other) = default;
    PrinterEnv &operator=(const PrinterEnv &other) = default;
    ~PrinterEnv() override = default;

    QString getPrinterName() const override { return i_sPrinterName; }
    QString getCode() const override { return i_sCode; }
    QString getSubCode() const override { return i_sSubCode; }
    QString getInnerCode() const override { return i_sInnerCode; }
    QString getModel() const override { return i_sModel; }

    // The registered printer number (1 to the maximum printer count).
    int getPrinterNo() const { return i_nmPrn; }
    QString getInnerModel() const { return i_sInnerModel; }
    // Code, sub code, inner code and names as one model record.
    ModelItem getModelItem() const;
    // A copy of the process-wide environment document addressing this printer's model
    // (XmlEnv::changeModel); nullptr while no environment document exists.
    std::unique_ptr<XmlEnv> getAppEnvClone() const;
    // The capability table of this printer's model, from the installed model controller;
    // nullptr when no controller is installed or the model has no table.
    std::shared_ptr<AbPropModel> getPropModel() const;

private:
    QString i_sPrinterName;
    QString i_sCode;
    QString i_sSubCode;
    QString i_sInnerCode;
    QString i_sModel;
    int i_nmPrn = 0;
    QString i_sInnerModel;
};

} // namespace kelp::settings
