// Member definitions of AbDeviceProfileControlers, for the sources of the two registries.
#pragma once

#include "settings/AbDeviceProfileControlers.h"

#include "settings/AbModelControler.h"
#include "settings/Controlers.h"
#include "settings/DeviceProfile.h"
#include "settings/PrinterEnv.h"

#include "foundation/lang/ExceptionUtil.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <vector>

namespace kelp::settings {

template <class Controler>
std::shared_ptr<const PrinterEnv> AbDeviceProfileControlers<Controler>::_getPrinter(int printerNo)
{
    // A registry that is not yet installed gives the same nullptr as an unknown number, so callers
    // need one test for both.
    AbModelControler *models = Controlers::getModelControler();
    if (!models)
        return nullptr;
    return models->getPrinterEnv(printerNo);
}

template <class Controler>
QString AbDeviceProfileControlers<Controler>::_getModelKey(const PrinterEnv &printer)
{
    // The parts are joined without a separator: "1234", "01" and "00" give "12340100". Printers
    // with equal parts share one map entry, whatever their numbers.
    return printer.getCode() + printer.getSubCode() + printer.getInnerCode();
}

template <class Controler>
bool AbDeviceProfileControlers<Controler>::isExistControler(int printerNo) const
{
    bool result = false;
    try {
        const auto printer = _getPrinter(printerNo);
        // The code below dereferences printer, so it relies on abnormalReturn leaving by an
        // exception; the catch then turns that into false.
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

template <class Controler>
std::shared_ptr<const DeviceProfile>
AbDeviceProfileControlers<Controler>::getProfileInfo(const QString &name) const
{
    // The pointers are copied under the lock and asked after it is released. A controller disposed
    // meanwhile stays alive through its copy, and a slow lookup does not hold up the registry.
    std::vector<std::shared_ptr<Controler>> controlers;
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

template <class Controler>
std::shared_ptr<Controler> AbDeviceProfileControlers<Controler>::getControler(int printerNo)
{
    return _getControler(printerNo);
}

template <class Controler>
std::shared_ptr<Controler> AbDeviceProfileControlers<Controler>::_getControler(int printerNo)
{
    std::shared_ptr<Controler> result;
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
        result = std::make_shared<Controler>(*printer);
        // The lock is taken again for filing, and _controlerBuilt runs inside it. The mutex is not
        // recursive, so an override of that hook must not call back into methods that lock
        // i_oLock, such as isExistControler or _clear.
        std::scoped_lock guard(i_oLock);
        i_ctlrProf_m[key] = result;
        _controlerBuilt(*result);
    } catch (...) {
        // The caller sees a failure as nullptr. When the constructor threw, nothing was filed, so
        // the next request for the model tries to build again.
        result.reset();
        foundation::SimpleExceptionHandler::getInstance().handleException(
            std::current_exception());
    }
    return result;
}

template <class Controler>
void AbDeviceProfileControlers<Controler>::disposeControler(int printerNo)
{
    try {
        // The key comes from the printer's record, so this must run while the printer is still
        // registered; otherwise it returns quietly and the entry stays.
        const auto printer = _getPrinter(printerNo);
        if (!printer)
            return;
        std::scoped_lock guard(i_oLock);
        // Erasing drops the controller for the whole model, including its other printers. Callers
        // that still hold the pointer keep a working object, and the next request builds a new
        // one.
        i_ctlrProf_m.erase(_getModelKey(*printer));
    } catch (...) {
        foundation::SimpleExceptionHandler::getInstance().handleException(
            std::current_exception());
    }
}

template <class Controler> void AbDeviceProfileControlers<Controler>::_clear()
{
    // Takes the lock itself, so a subclass must not hold i_oLock when it calls this.
    std::scoped_lock guard(i_oLock);
    i_ctlrProf_m.clear();
}

} // namespace kelp::settings
