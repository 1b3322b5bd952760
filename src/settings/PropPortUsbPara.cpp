/*
 * Sets the defaults of the USB-to-parallel port and builds its port name from the number in the
 * table. It adds no state of its own to the base class, so clone has nothing more to copy.
 */
#include "settings/PropPortUsbPara.h"

#include "settings/PropertyLoading.h"

#include "foundation/logging/OutPortLiteral.h"

namespace kelp::settings {

PropPortUsbPara::PropPortUsbPara(const QString &folder)
    : AbPropOutPort(foundation::OutPortLiteral::PORT_USB_PARA, QString::fromLatin1(MY_VERSION),
                    false, true)
{
    _bind(folder);
}

std::unique_ptr<AbTextProperty> PropPortUsbPara::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropPortUsbPara(*this));
}

void PropPortUsbPara::_setDefaults()
{
    AbPropOutPort::_setDefaults();
    // Size, minimum and maximum are the same 4096, which leaves no other size within the range; a
    // larger buffer needs the maximum raised too.
    PropertyLoading::fill(*this, KEY_OUT_BUF_SIZE, 4096);
    PropertyLoading::fill(*this, KEY_OUT_BUF_MIN, 4096);
    PropertyLoading::fill(*this, KEY_OUT_BUF_MAX, 4096);
    PropertyLoading::fill(*this, KEY_SYNC_MODE, true);
    PropertyLoading::fill(*this, KEY_FIXED_LENGTH_TRANSFER, false);
    PropertyLoading::fill(*this, KEY_VQX_BUFFERS, 2);
    PropertyLoading::fill(*this, KEY_VQX_BUFFER_LINES, 16);
    PropertyLoading::fill(*this, KEY_VQX_TRANS_WORKERS, 2);
    PropertyLoading::fill(*this, KEY_THROUGHPUT_LOG, false);
    PropertyLoading::fill(*this, KEY_PORT_NO, 1);
    PropertyLoading::fill(*this, KEY_PORT_NO_MIN, 1);
    PropertyLoading::fill(*this, KEY_PORT_NO_MAX, 999);
}

QString PropPortUsbPara::queryPortName() const
{
    // The number is appended without padding: 12 gives USB12. The limits 1 and 999 are separate
    // entries and are not applied here.
    return QStringLiteral("USB%1").arg(getInteger(QString::fromLatin1(KEY_PORT_NO)));
}

} // namespace kelp::settings
