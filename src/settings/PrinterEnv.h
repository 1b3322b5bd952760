// One registered printer: its name and model codes (what the foundation reads through
// IfPrinterEnv) plus its number, the inner model name, the selected output port, its model's capability table, its set-up table
// and one settings object per output-port kind it offers. The registry builds it and then
// publishes it read-only (shared_ptr<const>), so any thread may read a published instance; the
// printer dialogs edit their own clone and hand it back through the registry.
#pragma once

#include "foundation/native/IfPrinterEnv.h"

#include "settings/ModelItem.h"

#include <QtCore/QString>

#include <memory>

namespace kelp::settings {

class AbPropModel;
class AbPropOutPort;
class AbPropPrnSetup;
class XmlEnv;

class PrinterEnv : public foundation::IfPrinterEnv {
public:
    PrinterEnv();
    PrinterEnv(int printerNo, const QString &printerName, const ModelItem &item);
    PrinterEnv(const PrinterEnv &other) = default;
    PrinterEnv &operator=(const PrinterEnv &other) = default;
    ~PrinterEnv() override = default;

    QString getPrinterName() const override { return i_sPrinterName; }
    QString getCode() const override { return i_sCode; }
    QString getSubCode() const override { return i_sSubCode; }
    QString getInnerCode() const override { return i_sInnerCode; }
    QString getModel() const override { return i_sModel; }

    // The registered printer number (1 to the maximum printer count; 0 before registration).
    int getPrinterNo() const { return i_nmPrn; }
    QString getInnerModel() const { return i_sInnerModel; }
    // Code, sub code, inner code and names as one model record.
    ModelItem getModelItem() const;
    // A copy of the process-wide environment document addressing this printer's model and
    // output port (XmlEnv::changeModel); nullptr while no environment document exists.
    std::unique_ptr<XmlEnv> getAppEnvClone() const;
    // The capability table of this printer's model: the one the registry stored in the record,
    // else the installed model controller's; nullptr when there is none.
    std::shared_ptr<AbPropModel> getPropModel() const;

    int getPortCode() const { return i_cdPort; }
    std::shared_ptr<AbPropPrnSetup> getPropSetup() const { return i_propSetup; }
    std::shared_ptr<AbPropOutPort> getProp1394() const { return i_prop1394; }
    std::shared_ptr<AbPropOutPort> getProp1284() const { return i_prop1284; }
    std::shared_ptr<AbPropOutPort> getPropUsbPara() const { return i_propUsbPara; }
    std::shared_ptr<AbPropOutPort> getPropFile() const { return i_propFile; }
    std::shared_ptr<AbPropOutPort> getPropUsb2() const { return i_propUsb2; }
    std::shared_ptr<AbPropOutPort> getPropNull() const { return i_propNull; }
    std::shared_ptr<AbPropOutPort> getPropPsvr() const { return i_propPsvr; }
    // The settings object of a port kind by its code; nullptr for USB 1.1, an unknown code or a
    // kind this printer does not offer.
    std::shared_ptr<AbPropOutPort> getPortProperty(int portCode) const;
    // The settings object of the selected port.
    std::shared_ptr<AbPropOutPort> getCurrentPortProperty() const;

    void setPrinterNo(int printerNo) { i_nmPrn = printerNo; }
    void setPrinterName(const QString &name);
    // Model code, sub code, inner code, model name and inner model name in one step.
    void setModelItem(const ModelItem &item);
    void setPortCode(int portCode) { i_cdPort = portCode; }
    void setPropModel(std::shared_ptr<AbPropModel> table) { i_propModel = std::move(table); }
    void setPropSetup(std::shared_ptr<AbPropPrnSetup> setup) { i_propSetup = std::move(setup); }
    void setProp1394(std::shared_ptr<AbPropOutPort> port) { i_prop1394 = std::move(port); }
    void setProp1284(std::shared_ptr<AbPropOutPort> port) { i_prop1284 = std::move(port); }
    void setPropUsbPara(std::shared_ptr<AbPropOutPort> port) { i_propUsbPara = std::move(port); }
    void setPropFile(std::shared_ptr<AbPropOutPort> port) { i_propFile = std::move(port); }
    void setPropUsb2(std::shared_ptr<AbPropOutPort> port) { i_propUsb2 = std::move(port); }
    void setPropNull(std::shared_ptr<AbPropOutPort> port) { i_propNull = std::move(port); }
    void setPropPsvr(std::shared_ptr<AbPropOutPort> port) { i_propPsvr = std::move(port); }
    // Stores a settings object under its own port kind (its queryPortCode); false for a kind
    // the record has no place for.
    bool setPortProperty(std::shared_ptr<AbPropOutPort> port);

    // Puts a new in-memory settings object (the kind's defaults, tied to no folder) of each of
    // the seven port kinds into the record.
    void createDefaultPortProperties();
    // A deep copy: the model table stays shared, the set-up and port settings are cloned.
    std::unique_ptr<PrinterEnv> clone() const;
    // Copies every field into target; the settings objects are shared, not cloned.
    void copy(PrinterEnv &target) const;
    // Every field equal, the settings objects compared by their contents.
    bool equals(const PrinterEnv &other) const;

private:
    std::shared_ptr<AbPropOutPort> *_portSlot(int portCode);

    QString i_sPrinterName;
    QString i_sCode;
    QString i_sSubCode;
    QString i_sInnerCode;
    QString i_sModel;

    int i_nmPrn = 0;
    QString i_sInnerModel;
    std::shared_ptr<AbPropModel> i_propModel;
    int i_cdPort = 0;
    std::shared_ptr<AbPropOutPort> i_prop1394;
    std::shared_ptr<AbPropOutPort> i_prop1284;
    std::shared_ptr<AbPropOutPort> i_propUsbPara;
    std::shared_ptr<AbPropOutPort> i_propFile;
    std::shared_ptr<AbPropOutPort> i_propUsb2;
    std::shared_ptr<AbPropOutPort> i_propNull;
    std::shared_ptr<AbPropOutPort> i_propPsvr;
    std::shared_ptr<AbPropPrnSetup> i_propSetup;
};

} // namespace kelp::settings
