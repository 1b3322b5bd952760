#include "settings/SpProfileControlers.h"

#include "settings/AbModelControler.h"
#include "settings/Controlers.h"
#include "settings/DeviceProfile.h"
#include "settings/SpProfileControler.h"
#include "settings/PrinterEnv.h"


#include "foundation/ClassRegistry.h"
#include "foundation/ExceptionUtil.h"
#include "foundation/SimpleExceptionHandler.h"

#include <vector>

namespace kelp::settings {

SpProfileControlers &SpProfileControlers::getInstance()
{
    static SpProfileControlers c_oInstance;
    return c_oInstance;
}

void SpProfileControlers::resetForTest()
{
    SpProfileControlers &registry = getInstance();
    std::scoped_lock guard(registry.i_oLock);
    registry.i_ctlrProf_m.clear();

}

bool SpProfileControlers::registerClass()
{
    return foundation::ClassRegistry::getInstance().registerProfileControlers(
        QStringLiteral("SpProfileControlers"),
        [](int printerNo) -> foundation::AbDeviceProfileControler * {
            return getInstance().getControler(printerNo).get();
        });
}

std::shared_ptr<const PrinterEnv> SpProfileControlers::_getPrinter(int printerNo)
{
    AbModelControler *models = Controlers::getModelControler();
    if (!models)
        return nullptr;
    return models->getPrinterEnv(printerNo);
}

QString SpProfileControlers::_getModelKey(const PrinterEnv &printer)
{
    return printer.getCode() + printer.getSubCode() + printer.getInnerCode();
}

bool SpProfileControlers::isExistControler(int printerNo) const
{
    bool result = false;
    try {
        const auto printer = _getPrinter(printerNo);
        if (!printer)
            foundation::ExceptionUtil::abnormalReturn(
                QStringLiteral("no printer %1").arg(printerNo));
        std::scoped_lock guard(i_oLock);
        result = i_ctlrProf_m.count(_getModelKey(*printer)) != 0;
    } catch (...) {
        result = false;
        foundation::SimpleExceptionHandler::getInstance().handleException(
            std::current_exception());
    }
    return result;
}

std::shared_ptr<const DeviceProfile> SpProfileControlers::getProfileInfo(const QString &name) const
{
    std::vector<std::shared_ptr<SpProfileControler>> controlers;
    {
        std::scoped_lock guard(i_oLock);
        for (const auto &entry : i_ctlrProf_m)
            controlers.push_back(entry.second);
    }
    for (const auto &controler : controlers) {
        if (controler->getProfileCode(name))
            return controler->getProfileInfo(name);
    }
    return nullptr;
}

std::shared_ptr<SpProfileControler> SpProfileControlers::getControler(int printerNo)
{
    return _getControler(printerNo);
}

std::shared_ptr<SpProfileControler> SpProfileControlers::_getControler(int printerNo)
{
    std::shared_ptr<SpProfileControler> result;
    try {
        const auto printer = _getPrinter(printerNo);
        if (!printer)
            foundation::ExceptionUtil::abnormalReturn(
                QStringLiteral("no printer %1").arg(printerNo));
        const QString key = _getModelKey(*printer);
        {
            std::scoped_lock guard(i_oLock);
            const auto found = i_ctlrProf_m.find(key);
            if (found != i_ctlrProf_m.end())
                return found->second;
        }
        // Built without the registry's lock: building reads the database and may ask the
        // operator, and other models stay reachable meanwhile.
        result = std::make_shared<SpProfileControler>(*printer);
        std::scoped_lock guard(i_oLock);
        i_ctlrProf_m[key] = result;
    } catch (...) {
        result.reset();
        foundation::SimpleExceptionHandler::getInstance().handleException(
            std::current_exception());
    }
    return result;
}

void SpProfileControlers::disposeControler(int printerNo)
{
    try {
        const auto printer = _getPrinter(printerNo);
        if (!printer)
            return;
        std::scoped_lock guard(i_oLock);
        i_ctlrProf_m.erase(_getModelKey(*printer));
    } catch (...) {
        foundation::SimpleExceptionHandler::getInstance().handleException(
            std::current_exception());
    }
}

} // namespace kelp::settings
