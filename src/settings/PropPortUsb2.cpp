/*
 * Sets the defaults of the USB 2.0 port and finds the device paths of its printer. The table holds
 * the printer's name; the status and plot paths are looked up by that name through PortControlers
 * on first use and then kept in members, which clones copy. An older file is converted in
 * _versionChange before the base class takes its own step.
 */
#include "settings/PropPortUsb2.h"

#include "settings/PortControlers.h"
#include "settings/PropertyLoading.h"

#include "foundation/logging/OutPortLiteral.h"
#include "foundation/logging/SimpleExceptionHandler.h"

namespace kelp::settings {

PropPortUsb2::PropPortUsb2(const QString &folder)
    : AbPropOutPort(foundation::OutPortLiteral::PORT_USB2, QString::fromLatin1(MY_VERSION), true,
                    true)
{
    _bind(folder);
}

std::unique_ptr<AbTextProperty> PropPortUsb2::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropPortUsb2(*this));
}

void PropPortUsb2::_setDefaults()
{
    AbPropOutPort::_setDefaults();
    PropertyLoading::fill(*this, KEY_OUT_BUF_SIZE, 4194304);
    PropertyLoading::fill(*this, KEY_OUT_BUF_MIN, 1048576);
    PropertyLoading::fill(*this, KEY_OUT_BUF_MAX, 4194304);
    PropertyLoading::fill(*this, KEY_SYNC_MODE, false);
    PropertyLoading::fill(*this, KEY_FIXED_LENGTH_TRANSFER, true);
    PropertyLoading::fill(*this, KEY_VQX_BUFFERS, 2);
    PropertyLoading::fill(*this, KEY_VQX_BUFFER_LINES, 16);
    PropertyLoading::fill(*this, KEY_VQX_TRANS_WORKERS, 2);
    PropertyLoading::fill(*this, KEY_THROUGHPUT_LOG, false);
    PropertyLoading::fill(*this, KEY_WRITE_TM_OUT, 3000);
    PropertyLoading::fill(*this, KEY_PRINTER_NAME, QString(""));
    PropertyLoading::fill(*this, KEY_MAX_FILE_OUTPUT, 0);
}

void PropPortUsb2::_versionChange(const QString &storedVersion, const QString &classVersion)
{
    // Only a stored version below 1.01 needs the conversion. Its failure must not stop the load,
    // so it ends in the handler and the base class step is still made.
    try {
        if (_isVersionBelow(storedVersion, 1.01))
            _convertFileOutput();
    } catch (...) {
        foundation::SimpleExceptionHandler::getInstance().handleException(
            std::current_exception());
    }
    AbPropOutPort::_versionChange(storedVersion, classVersion);
}

void PropPortUsb2::setVqxFilePath(const QString &path)
{
    i_sPath = path;
}

int PropPortUsb2::queryWriteTimeout() const
{
    return getInteger(QString::fromLatin1(KEY_WRITE_TM_OUT));
}

QString PropPortUsb2::queryStatusDevicePath()
{
    // A path once found is returned without another enumeration, also in clones made after that.
    // An empty member means not found yet, so a lookup that gave an empty path is repeated on the
    // next call.
    if (!i_sStatPath.isEmpty())
        return i_sStatPath;
    PortControlers &controlers = PortControlers::getInstance();
    // The port list has to be refreshed before the path is asked for. On failure the member stays
    // untouched, so the next call tries again.
    if (!controlers.refreshPorts())
        return QStringLiteral("");
    i_sStatPath = controlers.getUsb2StatusPath(queryPrinterName());
    return i_sStatPath;
}

QString PropPortUsb2::queryPrinterName() const
{
    return getString(QString::fromLatin1(KEY_PRINTER_NAME));
}

QString PropPortUsb2::queryPlotDevicePath()
{
    // Cached apart from the status path: asking for one does not fill the other, and each first
    // lookup refreshes the ports itself.
    if (!i_sPlotPath.isEmpty())
        return i_sPlotPath;
    PortControlers &controlers = PortControlers::getInstance();
    if (!controlers.refreshPorts())
        return QStringLiteral("");
    i_sPlotPath = controlers.getUsb2PlotPath(queryPrinterName());
    return i_sPlotPath;
}

QString PropPortUsb2::queryVqxFilePath() const
{
    return i_sPath;
}

bool PropPortUsb2::queryVqxFileOutput() const
{
    return getInteger(QString::fromLatin1(KEY_MAX_FILE_OUTPUT)) > 0;
}

int PropPortUsb2::getVqxFileIndex()
{
    return _advanceVqxIndex(i_idxVqx);
}

} // namespace kelp::settings
