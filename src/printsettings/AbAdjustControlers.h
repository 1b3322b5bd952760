// What the registries of adjustment preset controllers share: one controller per printer model,
// keyed "{0}{1}" by model code and sub code, made on the first request of a printer of that
// model and kept until disposed, so printers of one model share one controller and its folder.
// Any thread: the map has its own lock, and making a controller is serialised per registry
// (the job backup and restore threads ask too), so one model's folder is never listed or
// migrated twice at once. Lock order: i_oCreateLock, then i_oLock. Making a controller may ask
// the operator (folder access, the overwrite question of a moved old preset) while
// i_oCreateLock is held; the GUI thread takes only that lock, never one the question needs.
#pragma once

#include "settings/AbModelControler.h"
#include "settings/Controlers.h"
#include "settings/ModelItem.h"
#include "settings/PrinterEnv.h"

#include "foundation/lang/ExceptionUtil.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QString>

#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace kelp::printsettings {

template <class Controler> class AbAdjustControlers {
public:
    virtual ~AbAdjustControlers() = default;
    AbAdjustControlers(const AbAdjustControlers &) = delete;
    AbAdjustControlers &operator=(const AbAdjustControlers &) = delete;

    // The controller of the printer's model, made and kept on the first request; nullptr when
    // the printer is unknown or the controller cannot be made (reported to the central handler;
    // nothing is kept, so the next request tries again).
    std::shared_ptr<Controler> getControler(int printerNo)
    {
        std::shared_ptr<Controler> result;
        try {
            const std::optional<settings::ModelItem> model = _getModelItem(printerNo);
            if (!model)
                foundation::ExceptionUtil::abnormalReturn(
                    QStringLiteral("no printer %1").arg(printerNo));
            const QString key = getModelKey(*model);
            std::scoped_lock create(i_oCreateLock);
            result = _find(key);
            if (!result) {
                _prepare(printerNo);
                result = std::make_shared<Controler>(*model);
                std::scoped_lock guard(i_oLock);
                i_ctlrAdj_m[key] = result;
            }
        } catch (...) {
            result.reset();
            foundation::SimpleExceptionHandler::getInstance().handleException(
                std::current_exception());
        }
        return result;
    }
    // The kept controller of the model; when there is none, a new one that is not kept.
    std::shared_ptr<Controler> getControler(const settings::ModelItem &model)
    {
        std::shared_ptr<Controler> result = _find(getModelKey(model));
        if (result)
            return result;
        try {
            result = std::make_shared<Controler>(model);
        } catch (...) {
            result.reset();
            foundation::SimpleExceptionHandler::getInstance().handleException(
                std::current_exception());
        }
        return result;
    }
    bool isExistControler(int printerNo) const
    {
        const std::optional<settings::ModelItem> model = _getModelItem(printerNo);
        return model && _find(getModelKey(*model)) != nullptr;
    }
    void disposeControler(int printerNo)
    {
        const std::optional<settings::ModelItem> model = _getModelItem(printerNo);
        if (!model)
            return;
        std::scoped_lock guard(i_oLock);
        i_ctlrAdj_m.erase(getModelKey(*model));
    }

    // "{0}{1}": model code and sub code.
    static QString getModelKey(const settings::ModelItem &model)
    {
        return model.getCode() + model.getSubCode();
    }

protected:
    AbAdjustControlers() = default;

    // Runs before a controller is made for the printer (under i_oCreateLock).
    virtual void _prepare(int printerNo) { (void)printerNo; }
    // Forgets every controller (disposeInstance, tests).
    void _clear()
    {
        std::scoped_lock create(i_oCreateLock);
        std::scoped_lock guard(i_oLock);
        i_ctlrAdj_m.clear();
    }

    static std::optional<settings::ModelItem> _getModelItem(int printerNo)
    {
        settings::AbModelControler *models = settings::Controlers::getModelControler();
        const auto printer = models ? models->getPrinterEnv(printerNo) : nullptr;
        if (!printer)
            return std::nullopt;
        return printer->getModelItem();
    }

private:
    std::shared_ptr<Controler> _find(const QString &key) const
    {
        std::scoped_lock guard(i_oLock);
        const auto found = i_ctlrAdj_m.find(key);
        return found == i_ctlrAdj_m.end() ? nullptr : found->second;
    }

    std::mutex i_oCreateLock;
    mutable std::mutex i_oLock;
    std::map<QString, std::shared_ptr<Controler>> i_ctlrAdj_m;
};

} // namespace kelp::printsettings
