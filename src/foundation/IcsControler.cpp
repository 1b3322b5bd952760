/*
 * Enters the file server in the firewall's list of authorised programs in the registry, with the
 * connection-sharing service stopped meanwhile. checkExceptions looks for the entry first, and
 * only when it is missing stops the service, writes the value and starts the service again.
 * Progress and failures are shown through the message component that ScmAccess holds.
 */
#include "foundation/IcsControler.h"

#include "foundation/lang/ExceptionUtil.h"
#include "foundation/native/IfServiceControl.h"
#include "foundation/lang/JavaMessageFormat.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/PcMaclanControler.h"
#include "foundation/native/RegistryAccess.h"
#include "foundation/native/RegistryLiteral.h"
#include "foundation/native/ScmAccess.h"
#include "foundation/logging/SimpleExceptionHandler.h"

namespace kelp::foundation {

namespace {

QObject *messageParent()
{
    return ScmAccess::getInstance().getMessageComponent();
}

void quietInfo(const char *key, const QString &argument)
{
    MsgIssue::quietInfo(messageParent(),
                        MsgLocalizer::getFormatString(QLatin1String(key), {argument}));
}

void warning(const char *key, const QString &argument)
{
    MsgIssue::warning(messageParent(),
                      MsgLocalizer::getFormatString(QLatin1String(key), {argument}));
}

} // namespace

IcsControler &IcsControler::getInstance()
{
    static IcsControler c_oIcsControlerInstance;
    return c_oIcsControlerInstance;
}

void IcsControler::setMessageComponent(QObject *component)
{
    // Stored in ScmAccess alone; messageParent reads it back from there for each message.
    ScmAccess::getInstance().setMessageComponent(component);
}

bool IcsControler::checkExceptions()
{
    bool written = false;
    // Set only after a successful stop, so a service that this call did not stop is not started
    // below.
    bool stopped = false;
    // Declared outside the try block because the restart messages need it too.
    QString displayName;
    using Service = IfServiceControl::Service;
    IfServiceControl &services = IfServiceControl::getInstance();
    try {
        RegistryAccess *registry = RegistryAccess::getInstance();
        // The lines below use registry without another test, so they count on abnormalReturn
        // leaving the try block.
        if (!registry)
            ExceptionUtil::abnormalReturn();
        const QString key = QLatin1String(RegistryLiteral::RKEY_ICS_STANDARD_APP_LIST);
        const QString program = PcMaclanControler::getInstance().getAtServerPath();
        // Without the product's folder the entry would authorise a bare file name.
        if (PcMaclanControler::getInstance().getRootDirectory().isEmpty())
            ExceptionUtil::abnormalReturn();
        // The entry is looked up by the program path as its name, and its value is not compared.
        // When found, the service is left alone.
        if (registry->isExistEntry(RegistryAccess::HKEY_LOCAL_MACHINE, key, program))
            ExceptionUtil::normalReturn();
        displayName = services.getServiceDisplayName(Service::ICS);
        quietInfo("IJ1_SVC000_STOP_SERVICE", displayName);
        if (!services.stopService(Service::ICS)) {
            warning("EJ1_SVC001_STOP_SERVICE", displayName);
            ExceptionUtil::abnormalReturn();
        }
        stopped = true;
        const QString description = QLatin1String(APP_DESCRIPTION);
        // With the path C:\x\srv.exe the value reads "C:\x\srv.exe:LocalSubNet:Enabled:ATSERVER".
        const QString value = JavaMessageFormat::format(QLatin1String(FMT_APP_EXCEPTION),
                                                        {program, description});
        written = registry->setSzEntry(RegistryAccess::HKEY_LOCAL_MACHINE, key, program, value)
            == RegistryAccess::NATIVE_SUCCESS;
        if (written)
            quietInfo("IJ1_ICS000_REGISTER_EXCEPTION", description);
        else
            warning("EJ1_ICS001_REGISTER_EXCEPTION", description);
    } catch (...) {
        // Exceptions end here, so the restart below is reached even when the registry change
        // failed after the stop.
        SimpleExceptionHandler::handleCurrent();
    }
    // The firewall's service runs again whatever the change gave.
    if (stopped) {
        quietInfo("IJ1_SVC002_START_SERVICE", displayName);
        if (!services.startService(Service::ICS))
            warning("EJ1_SVC003_START_SERVICE", displayName);
    }
    // False covers both an entry that was already there and a failure.
    return written;
}

} // namespace kelp::foundation
