#include "settings/ModelControler.h"

#include "settings/AbPropModel.h"
#include "settings/AbPropPrnSetup.h"
#include "settings/ModelItem.h"
#include "settings/PrinterEnv.h"
#include "settings/PropClassTable.h"

namespace kelp::settings {

ModelControler::ModelControler() = default;

ModelControler::~ModelControler() = default;

ModelControler &ModelControler::getInstance()
{
    static ModelControler c_ctlrModel;
    return c_ctlrModel;
}

bool ModelControler::registerPrinter(std::shared_ptr<const PrinterEnv> env)
{
    if (!env || env->getPrinterNo() <= 0 || env->getPrinterName().isEmpty() ||
        !PropClassTable::isKnownModel(env->getCode() + env->getSubCode()))
        return false;
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    if (i_envPrn_m.contains(env->getPrinterNo()) || getPrinterNo(env->getPrinterName()) != -1)
        return false;
    i_envPrn_m.insert(env->getPrinterNo(), std::move(env));
    return true;
}

bool ModelControler::unregisterPrinter(int printerNo)
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    return i_envPrn_m.remove(printerNo) > 0;
}

void ModelControler::clear()
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    i_envPrn_m.clear();
    i_propModel_m.clear();
}

std::shared_ptr<const foundation::IfPrinterEnv> ModelControler::getPrinter(int printerNo) const
{
    return getPrinterEnv(printerNo);
}

std::shared_ptr<const PrinterEnv> ModelControler::getPrinterEnv(int printerNo) const
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    return i_envPrn_m.value(printerNo);
}

QList<int> ModelControler::getPrinterNoIterator() const
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    return i_envPrn_m.keys();
}

int ModelControler::getPrinterNo(const QString &printerName) const
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    for (auto it = i_envPrn_m.cbegin(); it != i_envPrn_m.cend(); ++it) {
        if (it.value()->getPrinterName() == printerName)
            return it.key();
    }
    return -1;
}

std::shared_ptr<AbPropModel> ModelControler::getModelProperty(int printerNo) const
{
    const std::shared_ptr<const PrinterEnv> env = getPrinterEnv(printerNo);
    if (!env)
        return nullptr;
    return _tableOf(env->getModelItem());
}

std::shared_ptr<AbPropModel> ModelControler::getModelProperty(const QString &code,
                                                              const QString &subCode) const
{
    // The codes may come from stored documents: only a supported model names a class.
    if (!PropClassTable::isKnownModel(code + subCode))
        return nullptr;
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    if (const auto env = _firstOfModel(code, subCode, nullptr))
        return _tableOf(env->getModelItem());
    return _tableOf(ModelItem(code, subCode, QString(), code + subCode));
}

std::shared_ptr<AbPropOutPort> ModelControler::getCurrentPortProperty(int) const
{
    return nullptr;
}

std::shared_ptr<AbPropOutPort> ModelControler::getPortProperty(int, int) const
{
    return nullptr;
}

QString ModelControler::getModelName(const QString &code, const QString &subCode,
                                     const QString &innerCode) const
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    const auto env = _firstOfModel(code, subCode, &innerCode);
    return env ? env->getModel() : QString();
}

int ModelControler::getFirstPrinterNo(const QString &code, const QString &subCode,
                                      const QString &innerCode) const
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    const auto env = _firstOfModel(code, subCode, &innerCode);
    return env ? env->getPrinterNo() : -1;
}

std::unique_ptr<AbPropPrnSetup> ModelControler::createSetupProperty(int printerNo) const
{
    const std::shared_ptr<const PrinterEnv> env = getPrinterEnv(printerNo);
    if (!env)
        return nullptr;
    return _createSetupProperty(printerNo, *env);
}

std::shared_ptr<AbPropModel> ModelControler::_tableOf(const ModelItem &item) const
{
    const QString key = item.getModelKey();
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    if (const auto found = i_propModel_m.value(key))
        return found;
    std::shared_ptr<AbPropModel> table = _getModelProperty(item, key);
    if (table)
        i_propModel_m.insert(key, table);
    return table;
}

std::shared_ptr<const PrinterEnv> ModelControler::_firstOfModel(const QString &code,
                                                                const QString &subCode,
                                                                const QString *innerCode) const
{
    for (const auto &env : i_envPrn_m) {
        if (env->getCode() == code && env->getSubCode() == subCode &&
            (innerCode == nullptr || env->getInnerCode() == *innerCode))
            return env;
    }
    return nullptr;
}

} // namespace kelp::settings
