// The printer registry: every model the profile database knows (with those this run offers),
// and the printers the operator registered, each under a number from 1 to "MaxPrinter" with its
// registration file "Printer_NN.properties", its capability, set-up and port settings, and its
// folder "Printer/NN". Process-wide singleton (getInstance loads it on the first call), installed
// with Controlers::setModelControler at start. Thread-safe: one recursive lock around the maps;
// registration and removal run on one worker of the printer-management window at a time.
// Methods with a leading underscore keep the names the rest of the program calls them by.
#pragma once

#include "settings/AbModelControler.h"
#include "settings/ModelItem.h"
#include "foundation/logging/LimitLiteral.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class QObject;

namespace kelp::settings {

class AbTextProperty;
class PropPrinter;

class ModelControler : public AbModelControler {
public:
    static constexpr const char *MSG_NO_NAME = "EJ0_ENV070_NO_NAME";
    static constexpr const char *MSG_TOO_LONG = "EJ0_ENV071_TOO_LONG";
    static constexpr const char *MSG_INVALID_CHAR = "EJ1_ENV072_INVALID_CHAR";
    static constexpr const char *MSG_EXIST = "EJ0_ENV074_EXIST";
    static constexpr const char *MSG_PORT_USING = "EJ1_ENV080_PORT_USING";
    static constexpr const char *MSG_PRINTER_USING = "EJ1_ENV081_PRNTER_USING";
    static constexpr const char *MSG_UNKNOWN_MODEL = "EJ1_ENV082_UNKNOWN_MODEL";

    // An empty registry; load() fills it.
    ModelControler();
    ~ModelControler() override;
    ModelControler(const ModelControler &) = delete;
    ModelControler &operator=(const ModelControler &) = delete;

    // The process-wide registry, loaded on the first call (class lock).
    static ModelControler &getInstance();

    // The start-up load: every model of the profile database (hidden unless its key starts with
    // one of the "-p:" model codes, when the command line gave them) with its capability table,
    // the "MaxPrinter" limit, the printer root folder and the registration files. A
    // registration file naming a model that is not known is reported and skipped, its files
    // left as they are and its number kept taken; the other printers still load. A file is
    // read under the name it has on disk, whatever its letter case. false when the load ended
    // early.
    bool load();
    // The same with the model codes given (nullopt: no "-p:" option).
    bool load(const std::optional<QStringList> &targetCodes);

    // Registers an already-built record under its number without any file (tests, and callers
    // that hold their printers elsewhere). false (and nothing changes) when the number is not
    // positive or already taken, the name is empty or already taken, or the model is not one of
    // the supported models.
    bool registerPrinter(std::shared_ptr<const PrinterEnv> env);
    // Forgets a printer without touching its files; false when none is registered there.
    bool unregisterPrinter(int printerNo);
    // Forgets every printer and every model table (tests, and a reload of the registry).
    void clear();

    std::shared_ptr<const foundation::IfPrinterEnv> getPrinter(int printerNo) const override;
    std::shared_ptr<const PrinterEnv> getPrinterEnv(int printerNo) const override;
    QList<int> getPrinterNoIterator() const override;
    // Compared without regard to case.
    int getPrinterNo(const QString &printerName) const override;
    std::shared_ptr<AbPropModel> getModelProperty(int printerNo) const override;
    // Known models only: a code that is not one of the supported models names no class.
    std::shared_ptr<AbPropModel> getModelProperty(const QString &code,
                                                  const QString &subCode) const override;
    // The model table a settings file names with "ModelCode" and "ModelSubCode".
    std::shared_ptr<AbPropModel> getModelProperty(const AbTextProperty &file) const;
    std::shared_ptr<AbPropModel> getModelProperty(const PrinterEnv &env) const;
    std::shared_ptr<AbPropOutPort> getCurrentPortProperty(int printerNo) const override;
    std::shared_ptr<AbPropOutPort> getPortProperty(int printerNo, int portCode) const override;
    // The model name, or "{0} {1}" with the inner model's name when it has one; an inner code
    // no inner model has reads as the first inner model.
    QString getModelName(const QString &code, const QString &subCode,
                         const QString &innerCode) const override;
    int getFirstPrinterNo(const QString &code, const QString &subCode,
                          const QString &innerCode) const override;

    void setCurrentPrinter(int printerNo);
    int getCurrentPrinterNo() const;
    std::shared_ptr<AbPropModel> getCurrentModelProperty() const;
    // Whether another registered printer has the named printer's model, sub and inner code.
    bool isOneOfModel(const QString &printerName) const;
    // The models not hidden / every model, in model-key order.
    QList<ModelItem> getSupportedModels() const;
    QList<ModelItem> getAllModels() const;
    // The capability tables of the registered printers' models, each once; nullopt when a
    // registered printer's model is unknown.
    std::optional<QList<std::shared_ptr<AbPropModel>>> getRegisterModelProperties() const;
    // The printer's registration file; nullptr when it has none.
    std::shared_ptr<PropPrinter> getPrinterProperty(int printerNo) const;
    QList<std::shared_ptr<const PrinterEnv>> getPrinterIterator() const;
    int getPrinterCount() const;
    std::optional<ModelItem> getModelItem(int printerNo) const;
    // The printer's port code; -1 for an unregistered number.
    int getCurrentPortCode(int printerNo) const;
    int getMaxPrinter() const { return i_maxPrn; }

    // The printer-management window of the printer-management start, made once by the maker
    // the printer windows install at start and kept; nullptr when no maker is installed. GUI
    // thread.
    QObject *createPrnManageWindow();
    static void setPrnManageWindowMaker(std::function<QObject *()> maker);
    // Checks of the registration dialog: true when the value may be used, else false with the
    // message text in message. A record never collides with the printer of its own name.
    bool checkPrinterName(const QString &name, QString &message) const;
    bool checkPortRedundance(const PrinterEnv &record, int portCode, QString &message) const;
    bool checkUsb2PortRedundance(const PrinterEnv &record, const QString &deviceName,
                                 QString &message) const;
    bool check1394PortRedundance(const PrinterEnv &record, const QString &devicePortNo,
                                 QString &message) const;

    // Writes the printer's record into its registration file; false on failure.
    bool savePrinterProperty(int printerNo);
    // The property dialog's commit: the edited record replaces the registered one (its number
    // kept) and is written into the registration file; false for an unregistered number.
    bool changePrinter(int printerNo, const PrinterEnv &edited);
    // Registers a printer filled by the registration dialog: the lowest free number, its
    // registration file, capability, set-up and port settings, the profile check and its
    // default conditions; messages go to pane. The number, or -1 (everything undone).
    int addPrinter(const PrinterEnv &record, QObject *pane);
    // Removes a printer: its hot-folder files and conditions, its record, its folder and its
    // registration file. false when something could not be removed.
    bool removePrinter(int printerNo, QObject *pane);
    // The start-up profile check: input profiles, then each registered printer's device
    // profiles (each model's controllers once). Messages go to target.
    bool checkAllModelProfileInstration(QObject *target);

    // The 6-digit model key.
    static QString _getModelKey(const QString &code, const QString &subCode);
    // The lowest number from 1 to MaxPrinter that neither a registered printer nor a
    // registration file left unloaded (an unknown model) uses; -1 when none is free.
    int _getNewPrinterKey() const;
    // The printer's settings folder "Printer/NN/Env".
    static QString _getPrinterEnvDir(int printerNo);
    // The set-up table and the settings object of every port kind the model offers.
    bool _createPrinterProperties(int printerNo, PrinterEnv &record,
                                  const std::shared_ptr<AbPropModel> &table);
    bool _savePrinterProperty(int printerNo);
    bool _removePrinter(int printerNo, QObject *pane);

    // A new set-up table for a registered printer; nullptr for an unregistered number or a
    // model without a set-up class.
    std::unique_ptr<AbPropPrnSetup> createSetupProperty(int printerNo) const;

private:
    void _loadModels(const std::optional<QStringList> &targets);
    void _loadPrinters();
    bool _loadPrinter(int printerNo, const QString &path);
    bool _profileCheck(const PrinterEnv &record, const std::shared_ptr<AbPropModel> &table,
                       QObject *pane);
    bool _addDefaultConditions(const PrinterEnv &record, bool separates, QObject *pane);
    bool _removeConditions(int printerNo, bool separates, QObject *pane);
    bool _discardPrinter(int printerNo);
    std::shared_ptr<AbPropModel> _tableOf(const ModelItem &item) const;
    std::shared_ptr<const PrinterEnv> _firstOfModel(const QString &code, const QString &subCode,
                                                    const QString *innerCode) const;
    std::shared_ptr<const PrinterEnv> _otherWithPort(const PrinterEnv &record, int portCode,
                                                     const char *key,
                                                     const QString &value) const;

    mutable std::recursive_mutex i_oLock;
    int i_nmPrn = -1;
    int i_maxPrn = foundation::LimitLiteral::DFLT_MAX_PRINTER;
    QMap<QString, ModelItem> i_itmAll_m;
    QMap<QString, ModelItem> i_itmSupo_m;
    QMap<int, std::shared_ptr<const PrinterEnv>> i_envPrn_m;
    // Per 6-digit model key; only tables that could be made are kept.
    mutable QMap<QString, std::shared_ptr<AbPropModel>> i_propModel_m;
    QMap<int, std::shared_ptr<PropPrinter>> i_propPrn_m;
    QPointer<QObject> i_winMan;
};

} // namespace kelp::settings
