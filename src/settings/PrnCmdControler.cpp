/*
 * Runs one command at a time against a printer's current port. The public commands only pack their
 * values into a lambda; _send takes the lock, finds the port, directs the library's messages to
 * the caller's target, runs the lambda and turns its result code into true or false. The port is
 * looked up anew for each command, so a changed selection applies to the next one.
 */
#include "settings/PrnCmdControler.h"

#include "settings/AbModelControler.h"
#include "settings/AbPropOutPort.h"
#include "settings/Controlers.h"
#include "settings/PortControler.h"
#include "settings/PortControlers.h"
#include "settings/PrinterEnv.h"
#include "settings/XmlEnv.h"

#include "foundation/logging/LogLevel.h"
#include "foundation/logging/Logger.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/native/PrnCmdIo.h"
#include "foundation/logging/PrnCmdLogger.h"

#include <QtCore/QPointer>

namespace kelp::settings {

PrnCmdControler::PrnCmdControler(int printerNo)
    : i_nmPrn(printerNo),
      i_procIo(std::make_unique<foundation::PrnCmdIo>(printerNo)),
      i_ctlrPort(PortControlers::getInstance().getControler(printerNo))
{
}

PrnCmdControler::~PrnCmdControler() = default;

// The callable gets the library object and the port and returns a native result code. The text in
// what serves only the log: result 3 from a power-off command to printer 2 is logged as "ABNORMAL
// RETURN (power-off of printer 2 failed: 3)".
template <class Send>
bool PrnCmdControler::_send(QObject *target, const char *what, Send send)
{
    std::scoped_lock guard(i_oLock);
    const std::shared_ptr<AbPropOutPort> port =
        i_ctlrPort ? i_ctlrPort->getCurrentPortProperty() : nullptr;
    if (!port) {
        // The name stays empty when there is no model controller or the printer is not registered;
        // the message is shown all the same.
        QString name;
        if (const AbModelControler *models = Controlers::getModelControler()) {
            if (const auto printer = models->getPrinterEnv(i_nmPrn))
                name = printer->getPrinterName();
        }
        // No lock is held while the operator reads the message.
        foundation::RecursiveLock::Released released(i_oLock);
        foundation::MsgIssue::error(
            target,
            foundation::MsgLocalizer::getFormatString(QString::fromLatin1(MSG_NO_PORT),
                                                      QVariantList{name}),
            foundation::PrnCmdLogger::getLogger());
        return false;
    }
    // A QPointer turns null if its object is destroyed while the command runs, so the restore
    // after a failure cannot hand back a dangling target.
    const QPointer<QObject> previous = i_procIo->getMessageComponent();
    i_procIo->setMessageComponent(target);
    const int result = send(*i_procIo, port.get());
    if (result == foundation::PrnCmdIo::NATIVE_SUCCESS) {
        // Success clears the target instead of restoring the previous one.
        i_procIo->setMessageComponent(nullptr);
        return true;
    }
    // A failed command leaves the library as it found it: later native messages of this
    // printer go where they went before, not to a window that may since have closed.
    i_procIo->setMessageComponent(previous);
    foundation::PrnCmdLogger::getLogger()->log(
        foundation::LogLevel::WARNING, QStringLiteral("ABNORMAL RETURN (%1 of printer %2 failed: %3)")
            .arg(QString::fromLatin1(what)).arg(i_nmPrn).arg(result));
    return false;
}

QObject *PrnCmdControler::getMessageTargetForTest()
{
    std::scoped_lock guard(i_oLock);
    return i_procIo ? i_procIo->getMessageComponent() : nullptr;
}

bool PrnCmdControler::setPowerOff(QObject *target)
{
    const XmlEnv *env = XmlEnv::getInstance();
    // The value 5 is used both when there is no environment document and when the document holds
    // no timer value.
    const int minutes = env ? env->getPrinterPowerOffTimer().value_or(5) : 5;
    return _send(target, "power-off", [minutes](foundation::PrnCmdIo &io, const AbPropOutPort *port) {
        return io.setPowerOff(port, minutes);
    });
}

bool PrnCmdControler::setHeaterTemp(int pre, int print, QObject *target)
{
    return _send(target, "heater temperature",
                 [pre, print](foundation::PrnCmdIo &io, const AbPropOutPort *port) {
                     return io.setHeaterTemp(port, pre, print);
                 });
}

bool PrnCmdControler::setHeaterTempVqx3(int pre, int print, int after, QObject *target)
{
    return _send(target, "heater temperature",
                 [pre, print, after](foundation::PrnCmdIo &io, const AbPropOutPort *port) {
                     return io.setHeaterTempVqx3(port, pre, print, after);
                 });
}

} // namespace kelp::settings
