/*
 * Holds the IEEE 1394 port's settings, forms the device paths from the stored port number and
 * looks after the driver's write time-out in the registry. The defaults mark the time-out as
 * pending, and the first successful save after that checks and, if needed, corrects it. The path
 * and index for the command dump are plain members, kept apart from the keyed settings.
 */
#include "settings/PropPort1394.h"

#include "settings/PropertyLoading.h"

#include "foundation/logging/OutPortLiteral.h"
#include "foundation/native/RegistryAccess.h"
#include "foundation/native/RegistryLiteral.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <cmath>

namespace kelp::settings {

using foundation::OutPortLiteral;
using foundation::RegistryAccess;

PropPort1394::PropPort1394(const QString &folder)
    : AbPropOutPort(OutPortLiteral::PORT_1394, QString::fromLatin1(MY_VERSION), true, true)
{
    _bind(folder);
}

std::unique_ptr<AbTextProperty> PropPort1394::clone() const
{
    // The private copy constructor rules out std::make_unique. A pending time-out check, the dump
    // path and the dump index are all copied along.
    return std::unique_ptr<AbTextProperty>(new PropPort1394(*this));
}

void PropPort1394::_setDefaults()
{
    AbPropOutPort::_setDefaults();
    PropertyLoading::fill(*this, KEY_OUT_BUF_SIZE, 4194304);
    PropertyLoading::fill(*this, KEY_OUT_BUF_MIN, 1048576);
    PropertyLoading::fill(*this, KEY_OUT_BUF_MAX, 4194304);
    PropertyLoading::fill(*this, KEY_SYNC_MODE, false);
    PropertyLoading::fill(*this, KEY_FIXED_LENGTH_TRANSFER, true);
    // An empty port number means no device has been set; both path queries then answer "".
    PropertyLoading::fill(*this, KEY_DEVICE_PORT_NO, QString(""));
    PropertyLoading::fill(*this, KEY_MAX_FILE_OUTPUT, 0);
    PropertyLoading::fill(*this, KEY_VQX_BUFFERS, 2);
    PropertyLoading::fill(*this, KEY_VQX_BUFFER_LINES, 16);
    PropertyLoading::fill(*this, KEY_VQX_TRANS_WORKERS, 2);
    PropertyLoading::fill(*this, KEY_THROUGHPUT_LOG, false);
    i_bTmoutPending = true;
}

void PropPort1394::_versionChange(const QString &storedVersion, const QString &classVersion)
{
    try {
        // A file of version 1.05 is converted, one of 1.06 is not. An exception in the conversion
        // goes to the handler and stops here, so the base class's version step below still runs.
        if (_isVersionBelow(storedVersion, 1.06))
            _convertFileOutput();
    } catch (...) {
        foundation::SimpleExceptionHandler::getInstance().handleException(
            std::current_exception());
    }
    AbPropOutPort::_versionChange(storedVersion, classVersion);
}

// The base save must come first, since its result decides whether the driver is touched. After a
// failure the flag stays set for the next save.
bool PropPort1394::_saveProperty(const QString &path)
{
    const bool saved = AbPropOutPort::_saveProperty(path);
    // The driver is set up only for settings that really exist on disk.
    if (saved && i_bTmoutPending) {
        i_bTmoutPending = false;
        // Comparing doubles with != is exact here: 50 s is stored as 500, and 500 / 10.0 gives
        // exactly 50.0. Without a registry the getter answers 0.0 and the setter does nothing.
        if (getWriteDataTmout() != DEFAULT_WRITE_DATA_TMOUT)
            setWriteDataTmout(DEFAULT_WRITE_DATA_TMOUT);
    }
    return saved;
}

QString PropPort1394::queryStatusDevicePath() const
{
    const QString portNo = getString(QString::fromLatin1(KEY_DEVICE_PORT_NO));
    return portNo.isEmpty() ? QStringLiteral("") : OutPortLiteral::get1394StatusPath(portNo);
}

QString PropPort1394::queryPlotDevicePath() const
{
    const QString portNo = getString(QString::fromLatin1(KEY_DEVICE_PORT_NO));
    return portNo.isEmpty() ? QStringLiteral("") : OutPortLiteral::get1394PlotPath(portNo);
}

double PropPort1394::getWriteDataTmout() const
{
    RegistryAccess *registry = RegistryAccess::getInstance();
    if (!registry)
        return 0.0;
    // Dividing by 10.0 and not by 10 keeps the tenths: a stored 505 reads as 50.5 s.
    return registry->getDwordEntry(RegistryAccess::HKEY_LOCAL_MACHINE,
                                   QString::fromLatin1(foundation::RegistryLiteral::RKEY_PRNFWP),
                                   QString::fromLatin1(RENT_WRITE_DATA_TIME_OUT))
        / 10.0;
}

// The conversion to qint32 cuts off anything finer than a tenth: 12.34 s is stored as 123.
void PropPort1394::setWriteDataTmout(double seconds)
{
    if (RegistryAccess *registry = RegistryAccess::getInstance())
        registry->setDwordEntry(RegistryAccess::HKEY_LOCAL_MACHINE,
                                QString::fromLatin1(foundation::RegistryLiteral::RKEY_PRNFWP),
                                QString::fromLatin1(RENT_WRITE_DATA_TIME_OUT),
                                qint32(seconds * 10.0));
}

bool PropPort1394::queryVqxFileOutput() const
{
    // The default of 0 keeps the dump off; a positive number switches it on.
    return getInteger(QString::fromLatin1(KEY_MAX_FILE_OUTPUT)) > 0;
}

void PropPort1394::setVqxFilePath(const QString &path)
{
    i_sPath = path;
}

QString PropPort1394::queryVqxFilePath() const
{
    return i_sPath;
}

int PropPort1394::getVqxFileIndex()
{
    // Works on this object's own counter, which starts at 0 and is not stored under a settings
    // key.
    return _advanceVqxIndex(i_idxVqx);
}

} // namespace kelp::settings
