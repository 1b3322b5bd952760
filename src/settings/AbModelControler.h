// The printer registry as the settings store, profile controllers and port settings ask it:
// registered printers, their model capability tables and their output-port settings.
// Printer management derives its ModelControler from this and installs it with
// Controlers::setModelControler at start, before any printer-bound object is made. Thread-safe.
#pragma once

#include "foundation/native/IfModelControler.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

namespace kelp::foundation {
class IfPrinterEnv;
}

namespace kelp::settings {

class AbPropModel;
class AbPropOutPort;
class AbPropPrnSetup;
class ModelItem;
class PrinterEnv;

class AbModelControler : public foundation::IfModelControler {
public:
    ~AbModelControler() override = default;

    // The numbers of the registered printers in the registry's order.
    virtual QList<int> getPrinterNoIterator() const = 0;
    // The number of the registered printer of that name, -1 when none is.
    virtual int getPrinterNo(const QString &printerName) const = 0;
    // The capability table of the printer's model; nullptr for an unregistered number.
    virtual std::shared_ptr<AbPropModel> getModelProperty(int printerNo) const = 0;
    // The capability table of a model (4-digit code, 2-digit sub code), shared by its printers;
    // nullptr when the model is unknown.
    virtual std::shared_ptr<AbPropModel> getModelProperty(const QString &code,
                                                          const QString &subCode) const = 0;
    // The printer's current output-port settings, nullptr when it has none.
    virtual std::shared_ptr<AbPropOutPort> getCurrentPortProperty(int printerNo) const = 0;
    // The printer's settings of one port kind, nullptr when it has none of that kind.
    virtual std::shared_ptr<AbPropOutPort> getPortProperty(int printerNo, int portCode) const = 0;
    // The registered printer's settings-level record; nullptr for an unregistered number.
    virtual std::shared_ptr<const PrinterEnv> getPrinterEnv(int printerNo) const = 0;
    // The display name of a model; a null text for a model nobody registered.
    virtual QString getModelName(const QString &code, const QString &subCode,
                                 const QString &innerCode) const = 0;
    // The number of the first registered printer of that model, -1 when there is none.
    virtual int getFirstPrinterNo(const QString &code, const QString &subCode,
                                  const QString &innerCode) const = 0;

protected:
    // A new capability table of the model, made by the class name "rip.properties.PropModel"
    // + modelKey through the compiled table of model classes. nullptr when no such class
    // exists; that failure goes to the central handler.
    static std::shared_ptr<AbPropModel> _getModelProperty(const ModelItem &item,
                                                          const QString &modelKey);
    // A new set-up table of the printer, made by the class name "rip.properties.PropSetup"
    // + model code + sub code with the printer's Env folder (from the environment document)
    // and env. nullptr when there is no such class or the construction failed; the failure goes
    // to the central handler.
    static std::unique_ptr<AbPropPrnSetup> _createSetupProperty(int printerNo,
                                                                const PrinterEnv &env);
};

} // namespace kelp::settings
