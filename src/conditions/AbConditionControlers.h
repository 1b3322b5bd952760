// What the four condition registries share: one controller per printer, keyed
// "{0,number,##00}" by the printer number ("01"), made on the first request and kept until
// disposed. Any thread: the map has its own lock, and making a controller is serialised per
// registry so one method folder is never loaded twice at once. Lock order: i_oCreateLock, then
// i_oLock; a controller being made may ask the operator while i_oCreateLock is held.
#pragma once

#include "conditions/AbEditableConditionControler.h"

#include "foundation/lang/JavaMessageFormat.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QString>
#include <QtCore/QVariantList>

#include <map>
#include <memory>
#include <mutex>
#include <type_traits>
#include <vector>

namespace kelp::conditions {

template <class Controler> class AbConditionControlers {
public:
    virtual ~AbConditionControlers() = default;
    AbConditionControlers(const AbConditionControlers &) = delete;
    AbConditionControlers &operator=(const AbConditionControlers &) = delete;

    // The printer's controller, made and kept on the first request; nullptr when it cannot be
    // made (reported to the central handler; nothing is kept, so the next request tries again).
    std::shared_ptr<Controler> getControler(int printerNo)
    {
        const QString key = _getPrinterKey(printerNo);
        std::shared_ptr<Controler> result;
        try {
            std::scoped_lock create(i_oCreateLock);
            result = _find(key);
            if (!result) {
                result = std::make_shared<Controler>(printerNo);
                std::scoped_lock guard(i_oLock);
                i_ctlrCond_m[key] = result;
            }
        } catch (...) {
            result.reset();
            foundation::SimpleExceptionHandler::handleCurrent();
        }
        return result;
    }
    bool isExistControler(int printerNo) const { return _find(_getPrinterKey(printerNo)) != nullptr; }
    void disposeControler(int printerNo)
    {
        std::scoped_lock guard(i_oLock);
        i_ctlrCond_m.erase(_getPrinterKey(printerNo));
    }
    // Every controller made so far, in key order.
    std::vector<std::shared_ptr<Controler>> getControlers() const
    {
        std::scoped_lock guard(i_oLock);
        std::vector<std::shared_ptr<Controler>> all;
        for (const auto &entry : i_ctlrCond_m)
            all.push_back(entry.second);
        return all;
    }

    // Enables or disables every open condition window of the registry (the printer-command
    // conditions have none).
    void enableConditionWindow(bool on)
        requires std::is_base_of_v<AbEditableConditionControler, Controler>
    {
        for (const std::shared_ptr<Controler> &controler : getControlers())
            controler->enableConditionWindow(on);
    }

    static QString _getPrinterKey(int printerNo)
    {
        return foundation::JavaMessageFormat::format(QStringLiteral("{0,number,##00}"),
                                                     QVariantList{printerNo});
    }

protected:
    AbConditionControlers() = default;

    // Forgets every controller (disposeInstance, tests).
    void _clear()
    {
        std::scoped_lock create(i_oCreateLock);
        std::scoped_lock guard(i_oLock);
        i_ctlrCond_m.clear();
    }

private:
    std::shared_ptr<Controler> _find(const QString &key) const
    {
        std::scoped_lock guard(i_oLock);
        const auto found = i_ctlrCond_m.find(key);
        return found == i_ctlrCond_m.end() ? nullptr : found->second;
    }

    std::mutex i_oCreateLock;
    mutable std::mutex i_oLock;
    std::map<QString, std::shared_ptr<Controler>> i_ctlrCond_m;
};

} // namespace kelp::conditions
