/*
 * Holds the parallel port's settings and keeps the driver's DMA channel in the registry in step
 * with them. Running the defaults only sets a flag; the next successful save acts on it and
 * compares the registry value with the wanted channel. The query methods read the current settings
 * at each call.
 */
#include "settings/PropPort1284.h"

#include "settings/PropertyLoading.h"

#include "foundation/logging/OutPortLiteral.h"
#include "foundation/native/RegistryAccess.h"
#include "foundation/native/RegistryLiteral.h"

namespace kelp::settings {

using foundation::RegistryAccess;
using foundation::RegistryLiteral;

PropPort1284::PropPort1284(const QString &folder)
    : AbPropOutPort(foundation::OutPortLiteral::PORT_1284, QString::fromLatin1(MY_VERSION), false,
                    true)
{
    _bind(folder);
}

std::unique_ptr<AbTextProperty> PropPort1284::clone() const
{
    // The copy constructor is private, so std::make_unique could not call it. The copy takes over
    // i_bDmaPending too: a clone made before the first save does its own DMA check when it is
    // saved.
    return std::unique_ptr<AbTextProperty>(new PropPort1284(*this));
}

void PropPort1284::_setDefaults()
{
    AbPropOutPort::_setDefaults();
    // The buffer starts at its upper limit, 1048576 bytes (1 MiB); the lower limit is 4096.
    PropertyLoading::fill(*this, KEY_OUT_BUF_SIZE, 1048576);
    PropertyLoading::fill(*this, KEY_OUT_BUF_MIN, 4096);
    PropertyLoading::fill(*this, KEY_OUT_BUF_MAX, 1048576);
    PropertyLoading::fill(*this, KEY_SYNC_MODE, true);
    PropertyLoading::fill(*this, KEY_FIXED_LENGTH_TRANSFER, false);
    PropertyLoading::fill(*this, KEY_VQX_BUFFERS, 2);
    PropertyLoading::fill(*this, KEY_VQX_BUFFER_LINES, 16);
    PropertyLoading::fill(*this, KEY_VQX_TRANS_WORKERS, 2);
    PropertyLoading::fill(*this, KEY_THROUGHPUT_LOG, false);
    PropertyLoading::fill(*this, KEY_WRITE_TM_OUT, 180000);
    PropertyLoading::fill(*this, KEY_PORT_NO, 1);
    PropertyLoading::fill(*this, KEY_PORT_NO_MIN, 1);
    PropertyLoading::fill(*this, KEY_PORT_NO_MAX, 3);
    PropertyLoading::fill(*this, KEY_USE_ECP, true);
    PropertyLoading::fill(*this, KEY_USE_DMA, true);
    i_bDmaPending = true;
}

// A failed save leaves the flag set, so a later save tries again. The flag is cleared before the
// registry is touched, so the check runs once for each run of the defaults, whatever the registry
// call achieves.
bool PropPort1284::_saveProperty(const QString &path)
{
    const bool saved = AbPropOutPort::_saveProperty(path);
    // The driver is set up only for settings that really exist on disk.
    if (saved && i_bDmaPending) {
        i_bDmaPending = false;
        // Without a registry the channel reads as 0, which differs from 3, but setDmaChannel then
        // does nothing.
        if (getDmaChannel(1) != DEFAULT_DMA_CHANNEL)
            setDmaChannel(1, DEFAULT_DMA_CHANNEL);
    }
    return saved;
}

QString PropPort1284::_dmaKey(int portNo)
{
    // Each port has its own subkey: port 1 gives the driver's key followed by "\LPT1".
    return QStringLiteral("%1\\LPT%2").arg(QString::fromLatin1(RegistryLiteral::RKEY_PAR1284))
        .arg(portNo);
}

void PropPort1284::setDmaChannel(int portNo, int channel)
{
    if (RegistryAccess *registry = RegistryAccess::getInstance())
        registry->setDwordEntry(RegistryAccess::HKEY_LOCAL_MACHINE, _dmaKey(portNo),
                                QStringLiteral("DMA"), channel);
}

int PropPort1284::getDmaChannel(int portNo) const
{
    RegistryAccess *registry = RegistryAccess::getInstance();
    return registry ? registry->getDwordEntry(RegistryAccess::HKEY_LOCAL_MACHINE, _dmaKey(portNo),
                                              QStringLiteral("DMA"))
                    : 0;
}

int PropPort1284::queryWriteTimeout() const
{
    return getInteger(QString::fromLatin1(KEY_WRITE_TM_OUT));
}

bool PropPort1284::queryUseECP() const
{
    return getBoolean(QString::fromLatin1(KEY_USE_ECP));
}

bool PropPort1284::queryUseDMA() const
{
    return getBoolean(QString::fromLatin1(KEY_USE_DMA));
}

QString PropPort1284::queryPortName() const
{
    // A PortNo of 2 gives "LPT2".
    return QStringLiteral("LPT%1").arg(getInteger(QString::fromLatin1(KEY_PORT_NO)));
}

} // namespace kelp::settings
