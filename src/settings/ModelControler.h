// The least printer registry: printers are registered through a plain call (the printer
// management's registration files come later), each model's capability table is made once
// by class name and shared by its printers. Process-wide singleton, installed with
// Controlers::setModelControler; thread-safe (one lock around the maps).
#pragma once

#include "settings/AbModelControler.h"

#include <QtCore/QMap>
#include <QtCore/QString>

#include <memory>
#include <mutex>

namespace kelp::settings {

class ModelControler : public AbModelControler {
public:
    ModelControler();
    ~ModelControler() override;
    ModelControler(const ModelControler &) = delete;
    ModelControler &operator=(const ModelControler &) = delete;

    static ModelControler &getInstance();

    // Registers a printer under env's number. false (and nothing changes) when the number is
    // not positive or already taken, the name is empty or already taken, or the model is not
    // one of the supported models.
    bool registerPrinter(std::shared_ptr<const PrinterEnv> env);
    // false when no printer is registered under the number.
    bool unregisterPrinter(int printerNo);
    // Forgets every printer and every model table (tests, and a reload of the registry).
    void clear();

    std::shared_ptr<const foundation::IfPrinterEnv> getPrinter(int printerNo) const override;
    std::shared_ptr<const PrinterEnv> getPrinterEnv(int printerNo) const override;
    QList<int> getPrinterNoIterator() const override;
    int getPrinterNo(const QString &printerName) const override;
    std::shared_ptr<AbPropModel> getModelProperty(int printerNo) const override;
    // Known models only: a code that is not one of the supported models names no class.
    std::shared_ptr<AbPropModel> getModelProperty(const QString &code,
                                                  const QString &subCode) const override;
    // Output ports belong to the printer management's registration; none is known here.
    std::shared_ptr<AbPropOutPort> getCurrentPortProperty(int printerNo) const override;
    std::shared_ptr<AbPropOutPort> getPortProperty(int printerNo, int portCode) const override;
    QString getModelName(const QString &code, const QString &subCode,
                         const QString &innerCode) const override;
    int getFirstPrinterNo(const QString &code, const QString &subCode,
                          const QString &innerCode) const override;

    // A new set-up table for a registered printer; nullptr for an unregistered number or a
    // model without a set-up class.
    std::unique_ptr<AbPropPrnSetup> createSetupProperty(int printerNo) const;

private:
    std::shared_ptr<AbPropModel> _tableOf(const ModelItem &item) const;
    std::shared_ptr<const PrinterEnv> _firstOfModel(const QString &code, const QString &subCode,
                                                    const QString *innerCode) const;

    mutable std::recursive_mutex i_oLock;
    QMap<int, std::shared_ptr<const PrinterEnv>> i_envPrn_m;
    // Per 6-digit model key; only tables that could be made are kept.
    mutable QMap<QString, std::shared_ptr<AbPropModel>> i_propModel_m;
};

} // namespace kelp::settings
