/*
 * Keeps one controller per printer and the latest list of connected printers, each under its own
 * lock. Controllers are made on demand and shared with their callers. A refresh replaces the whole
 * port list, and the USB 2.0 path queries search whatever list the last refresh left, so they find
 * nothing before the first one.
 */
#include "settings/PortControlers.h"

#include "settings/PortControler.h"
#include "settings/PortUtil.h"

#include "foundation/lang/InstanceHolder.h"
#include "foundation/logging/OutPortLiteral.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <vector>

namespace kelp::settings {

using foundation::PortRecords;

PortControlers &PortControlers::getInstance()
{
    return foundation::InstanceHolder<PortControlers>::get([] { return new PortControlers; });
}

void PortControlers::disposeInstance()
{
    foundation::InstanceHolder<PortControlers>::dispose();
}

QString PortControlers::queryPrinterKey(int printerNo)
{
    // The width is a minimum: 7 becomes "07" and 123 stays "123". Negative numbers are written
    // plainly, so -1 is "-1".
    return printerNo < 0 ? QString::number(printerNo)
                         : QStringLiteral("%1").arg(printerNo, 2, 10, QLatin1Char('0'));
}

std::shared_ptr<PortControler> PortControlers::getControler(int printerNo)
{
    std::shared_ptr<PortControler> result;
    try {
        std::scoped_lock guard(i_oMapLock);
        // The slot is a reference into the map, so filling it files the controller. Lookup and
        // creation share one lock; otherwise two threads could each make a controller for the same
        // printer.
        std::shared_ptr<PortControler> &slot = i_ctlrPort_m[queryPrinterKey(printerNo)];
        if (!slot)
            slot = std::make_shared<PortControler>(printerNo);
        result = slot;
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
        result.reset();
    }
    return result;
}

bool PortControlers::isExistControler(int printerNo) const
{
    std::scoped_lock guard(i_oMapLock);
    return i_ctlrPort_m.count(queryPrinterKey(printerNo)) != 0;
}

void PortControlers::disposeControler(int printerNo)
{
    std::scoped_lock guard(i_oMapLock);
    // Removes only the registry's share: a caller still holding the controller can go on using it,
    // and the next getControler makes a new one.
    i_ctlrPort_m.erase(queryPrinterKey(printerNo));
}

bool PortControlers::refreshPorts()
{
    bool result = false;
    try {
        // Enumerated outside the lock (the library can be slow); readers see the old list until
        // the new one is complete.
        PortRecords fresh;
        // The enumeration appends, so it starts from an empty list; on failure a partly filled one
        // is dropped here.
        if (PortUtil::enumPrinterPorts(fresh)) {
            std::scoped_lock guard(i_oPortLock);
            i_rcrdsPort = fresh;
            result = true;
        } else {
            std::scoped_lock guard(i_oPortLock);
            // A failed enumeration empties the list, so that paths of printers from an earlier run
            // are no longer handed out.
            i_rcrdsPort.clear();
        }
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
        result = false;
    }
    return result;
}

QString PortControlers::_usb2Path(const QString &printerName, const char *key) const
{
    QString result = QStringLiteral("");
    try {
        std::scoped_lock guard(i_oPortLock);
        const QString nameKey = QString::fromLatin1(PortRecords::KEY_PRINTER_NAME);
        for (int i = 0; i < i_rcrdsPort.size(); ++i) {
            const foundation::PortRecord record = i_rcrdsPort.getRecord(i);
            if (record.getInteger(QString::fromLatin1(PortRecords::KEY_PORT_CODE))
                != foundation::OutPortLiteral::PORT_USB2)
                continue;
            // Both absent counts as equal, like the original's null-safe comparison.
            const bool hasName = record.containsKey(nameKey);
            // A record without a name matches only a null printerName, and a null printerName
            // matches no named record.
            const bool same = hasName ? (!printerName.isNull()
                                         && record.getString(nameKey) == printerName)
                                      : printerName.isNull();
            if (same) {
                const QString path = record.getString(QString::fromLatin1(key));
                // The first matching record decides, even if it has no path; a null path becomes
                // "" so that callers see one form of "none".
                result = path.isNull() ? QStringLiteral("") : path;
                break;
            }
        }
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
        result = QStringLiteral("");
    }
    return result;
}

QString PortControlers::getUsb2StatusPath(const QString &printerName) const
{
    return _usb2Path(printerName, PortRecords::KEY_STAT_PATH);
}

QString PortControlers::getUsb2PlotPath(const QString &printerName) const
{
    return _usb2Path(printerName, PortRecords::KEY_PLOT_PATH);
}

PortRecords PortControlers::getPortRecords() const
{
    std::scoped_lock guard(i_oPortLock);
    // The copy is made under the lock, so the caller can walk it while another thread refreshes
    // the list.
    return i_rcrdsPort;
}

} // namespace kelp::settings
