/*
 * Enumerates the connected printers and checks their ports for conditions that would stop
 * printing. The single steps show their own message and answer false; the public checks turn that
 * into an exception, catch it themselves, pass it to the handler and answer false. Callers
 * therefore only look at the result.
 */
#include "settings/PortUtil.h"

#include "settings/PropDebug.h"
#include "settings/PropVersion.h"

#include "foundation/lang/ExceptionUtil.h"
#include "foundation/lang/JavaNumber.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/logging/OutPortLiteral.h"
#include "foundation/native/PortManage.h"
#include "foundation/native/PortRecords.h"
#include "foundation/logging/SimpleExceptionHandler.h"

namespace kelp::settings {

using foundation::ExceptionUtil;
using foundation::MsgIssue;
using foundation::MsgLocalizer;
using foundation::OutPortLiteral;
using foundation::PortManage;

namespace {


// Both arguments are message keys, looked up separately and joined into one error text: what is
// wrong, then what to do.
void showError(const char *problem, const char *advice)
{
    MsgIssue::error(MsgIssue::concat(MsgLocalizer::getString(QString::fromLatin1(problem)),
                                     MsgLocalizer::getString(QString::fromLatin1(advice))));
}

} // namespace

bool PortUtil::enumPrinterPorts(foundation::PortRecords &records)
{
    bool result = false;
    try {
        PortManage &manage = PortManage::getInstance();
        if (manage.enumPorts(OutPortLiteral::PORT_1394, records) != 0)
            ExceptionUtil::abnormalReturn(QStringLiteral("IEEE 1394 enumeration failed"));
        // If this second step fails, the IEEE 1394 records appended before it stay in the list, so
        // a caller should use the records only when the result is true.
        if (manage.enumPorts(OutPortLiteral::PORT_USB2, records) != 0)
            ExceptionUtil::abnormalReturn(QStringLiteral("USB 2.0 enumeration failed"));
        result = true;
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

bool PortUtil::checkPortProblem(int portCode)
{
    bool result = false;
    try {
        if (portCode == OutPortLiteral::PORT_1394) {
            // The count is taken first because the version check depends on it; if counting
            // throws, the catch below makes the whole check fail.
            if (!_check1394DriverVersion(_get1394PortCount()))
                ExceptionUtil::abnormalReturn(QStringLiteral("IEEE 1394 driver version"));
            if (!_check1394BusRepetition())
                ExceptionUtil::abnormalReturn(QStringLiteral("IEEE 1394 bus repetition"));
        } else if (portCode == OutPortLiteral::PORT_USB2) {
            if (!_checkUsb2PrinterNameRepetition())
                ExceptionUtil::abnormalReturn(QStringLiteral("USB 2.0 name repetition"));
        }
        // Reached when every step passed, and also for a port code that matches neither branch.
        result = true;
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

bool PortUtil::checkAllPortProblem()
{
    return checkPortProblem(OutPortLiteral::PORT_1394)
        && checkPortProblem(OutPortLiteral::PORT_USB2);
}

int PortUtil::_get1394PortCount()
{
    foundation::PortRecords records;
    if (PortManage::getInstance().enumPorts(OutPortLiteral::PORT_1394, records) != 0)
        ExceptionUtil::abnormalReturn(QStringLiteral("IEEE 1394 enumeration failed"));
    return records.size();
}

bool PortUtil::_check1394DriverVersion(int count)
{
    // With no IEEE 1394 printer the driver does not matter.
    if (count <= 0)
        return true;
    const QString recorded =
        PropVersion::getInstance().getString(QString::fromLatin1(OutPortLiteral::DVR_1394));
    // A missing or unreadable version reads as 0.0 and so fails here. "1.10.5" reads as 1.1 and is
    // refused; "2.00.1234" reads as 2.0 and passes, since the minimum itself is allowed.
    if (_getDriverVersion(recorded) < MIN_1394_MULTI_DRIVER_VERSION) {
        MsgIssue::error(MsgLocalizer::getFormatString(
            QStringLiteral("AJ1_PRN006_1394_MULTI_DVR_VUP"), QVariantList{QStringLiteral("2.00")}));
        return false;
    }
    return true;
}

bool PortUtil::_check1394BusRepetition()
{
    // With this debug setting on, the port manager is not asked at all and no message appears.
    if (PropDebug::getInstance().getBoolean(QStringLiteral("Ignore1394BusRepetition")))
        return true;
    if (PortManage::getInstance().check1394BusRepetition() != 0) {
        showError("EJ0_PRN003_1394IF_2CONNENT", "AJ0_PRN004_1394IF_1CONNECT");
        return false;
    }
    return true;
}

bool PortUtil::_checkUsb2PrinterNameRepetition()
{
    // Any nonzero answer counts as a repeated name.
    if (PortManage::getInstance().checkUsb2PrinterNameRepetition() != 0) {
        showError("EJ0_PRN007_USB2_SAME_NAME", "AJ0_PRN008_USB2_UNIQUE_NAME");
        return false;
    }
    return true;
}

double PortUtil::_getDriverVersion(const QString &text)
{
    if (text.isNull())
        return 0.0;
    QString number = text;
    const int first = text.indexOf(QLatin1Char('.'));
    if (first >= 0) {
        // Text with fewer than two points is parsed whole. In "2.00.1234" the second point is at
        // index 4, so the first four characters, "2.00", remain; the full text would not parse as
        // a number.
        const int second = text.indexOf(QLatin1Char('.'), first + 1);
        if (second >= 0)
            number = text.left(second);
    }
    return foundation::JavaNumber::parseDouble(number).value_or(0.0);
}

} // namespace kelp::settings
