#include "settings/ClProfileControlers.h"

#include "settings/AbModelControler.h"
#include "settings/Controlers.h"
#include "settings/DeviceProfile.h"
#include "settings/ClProfileControler.h"
#include "settings/PrinterEnv.h"
#include "settings/SpecialInksetItem.h"

#include "foundation/ClassRegistry.h"
#include "foundation/ExceptionUtil.h"
#include "foundation/SimpleExceptionHandler.h"

#include <vector>

namespace kelp::settings {

ClProfileControlers &ClProfileControlers::getInstance()
{
    static ClProfileControlers c_oInstance;
    return c_oInstance;
}

void ClProfileControlers::resetForTest()
{
    ClProfileControlers &registry = getInstance();
    std::scoped_lock guard(registry.i_oLock);
    registry.i_ctlrProf_m.clear();
    registry.i_itmSpclInkset_m.clear();
}

bool ClProfileControlers::registerClass()
{
    return foundation::ClassRegistry::getInstance().registerProfileControlers(
        QStringLiteral("ClProfileControlers"),
        [](int printerNo) -> foundation::AbDeviceProfileControler * {
            return getInstance().getControler(printerNo).get();
        });
}

std::shared_ptr<const PrinterEnv> ClProfileControlers::_getPrinter(int printerNo)
{
    AbModelControler *models = Controlers::getModelControler();
    if (!models)
        return nullptr;
    return models->getPrinterEnv(printerNo);
}

QString ClProfileControlers::_getModelKey(const PrinterEnv &printer)
{
    return printer.getCode() + printer.getSubCode() + printer.getInnerCode();
}

bool ClProfileControlers::isExistControler(int printerNo) const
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

std::shared_ptr<const DeviceProfile> ClProfileControlers::getProfileInfo(const QString &name) const
{
    std::vector<std::shared_ptr<ClProfileControler>> controlers;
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

std::shared_ptr<ClProfileControler> ClProfileControlers::getControler(int printerNo)
{
    return _getControler(printerNo);
}

std::shared_ptr<ClProfileControler> ClProfileControlers::_getControler(int printerNo)
{
    std::shared_ptr<ClProfileControler> result;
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
        result = std::make_shared<ClProfileControler>(*printer);
        std::scoped_lock guard(i_oLock);
        i_ctlrProf_m[key] = result;
        // The first set seen for a code stays.
        for (const auto &profile : result->getProfileIterator()) {
            const auto *device = dynamic_cast<const DeviceProfile *>(profile.get());
            if (!device)
                continue;
            for (const SpecialInksetItem &set : device->getSpecialInksets()) {
                if (set.getCode() && !i_itmSpclInkset_m.count(*set.getCode()))
                    i_itmSpclInkset_m.emplace(*set.getCode(),
                                              std::make_shared<SpecialInksetItem>(set));
            }
        }
    } catch (...) {
        result.reset();
        foundation::SimpleExceptionHandler::getInstance().handleException(
            std::current_exception());
    }
    return result;
}

void ClProfileControlers::disposeControler(int printerNo)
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

std::optional<SpecialInksetItem>
ClProfileControlers::getSpecialInksetItem(const QString &inkcodes) const
{
    if (inkcodes.isEmpty())
        return std::nullopt;
    std::scoped_lock guard(i_oLock);
    for (const auto &entry : i_itmSpclInkset_m) {
        if (entry.second->getInkcodesString() == inkcodes)
            return *entry.second;
    }
    return std::nullopt;
}

std::shared_ptr<const DeviceProfile> ClProfileControlers::getProfileInfo(std::optional<int> code) const
{
    std::vector<std::shared_ptr<ClProfileControler>> controlers;
    {
        std::scoped_lock guard(i_oLock);
        for (const auto &entry : i_ctlrProf_m)
            controlers.push_back(entry.second);
    }
    for (const auto &controler : controlers) {
        if (controler->isProfileInstalled(code))
            return controler->getProfileInfo(code);
    }
    return nullptr;
}

} // namespace kelp::settings
