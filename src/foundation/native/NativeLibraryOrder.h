// The fixed order in which the start-up initialises the native libraries and the shut-down
// releases them: the registry, process, message, file and security libraries first (every later
// library uses them) and last. Each wrapper class registers its initialize and cleaning steps by
// its class name; names nobody registered are skipped. Used on the start-up / shut-down thread.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <map>
#include <mutex>

namespace kelp::foundation {

class NativeLibraryOrder {
public:
    using Step = std::function<void()>;
    using Condition = std::function<bool()>;

    static constexpr const char *PORT_MANAGE = "PortManage";
    static constexpr const char *NATIVE_SOCKET = "NativeSocket";

    // portManageOn: the edition flag (the application state's package is 1);
    // printerServerPortOn: the debug setting "EnablePrinterServerPort". Empty conditions read
    // those two.
    explicit NativeLibraryOrder(Condition portManageOn = {}, Condition printerServerPortOn = {});

    // The process-wide order, with the system-service wrappers of the foundation (registry,
    // message, win.ini and socket) already registered. Created on first use.
    static NativeLibraryOrder &getInstance();

    // Registers (or replaces) the steps of a wrapper class of the fixed list; false, and
    // nothing registered, for a name that is not on it. NativeSocket's steps include its start
    // (after initialize) and stop (before cleaning).
    bool registerWrapper(const QString &className, Step initialize, Step cleaning);

    // Runs the registered initialize steps in the start-up order.
    void initializeAll();
    // Runs the registered cleaning steps in the shut-down order.
    void cleaningAll();

    // The class names in the start-up and shut-down orders, with the conditional ones left out
    // when their condition is off.
    QStringList queryInitializeOrder() const;
    QStringList queryCleaningOrder() const;

private:
    struct Steps {
        Step oInitialize;
        Step oCleaning;
    };

    QStringList _applyConditions(const QStringList &names) const;
    void _run(const QStringList &names, Step Steps::*step);

    Condition i_oPortManageOn;
    Condition i_oPrinterServerPortOn;
    mutable std::mutex i_oLock;
    std::map<QString, Steps> i_oSteps_m;
};

} // namespace kelp::foundation
