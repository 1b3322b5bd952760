/*
 * Holds the defaults of the print-server port and gives typed access to them. Connection values
 * are looked up in the property table at each call and not kept in members, so what setHostName or
 * setPortNo stores is what the next query reads. The dump path and its index are members outside
 * the table.
 */
#include "settings/PropPortPsvr.h"

#include "settings/PropertyLoading.h"

#include "foundation/logging/OutPortLiteral.h"

namespace kelp::settings {

PropPortPsvr::PropPortPsvr(const QString &folder)
    : AbPropOutPort(foundation::OutPortLiteral::PORT_PSVR, QString::fromLatin1(MY_VERSION), true,
                    true)
{
    // Called in this body because virtual calls reach this class only from here on; a _setDefaults
    // call made from the base constructor would stop at AbPropOutPort and miss the keys below.
    _bind(folder);
}

std::unique_ptr<AbTextProperty> PropPortPsvr::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropPortPsvr(*this));
}

void PropPortPsvr::_setDefaults()
{
    AbPropOutPort::_setDefaults();
    // The size starts at the upper end of its range: 4194304 is 4 * 1024 * 1024, and the minimum
    // 1048576 is a quarter of it.
    PropertyLoading::fill(*this, KEY_OUT_BUF_SIZE, 4194304);
    PropertyLoading::fill(*this, KEY_OUT_BUF_MIN, 1048576);
    PropertyLoading::fill(*this, KEY_OUT_BUF_MAX, 4194304);
    PropertyLoading::fill(*this, KEY_SYNC_MODE, false);
    PropertyLoading::fill(*this, KEY_FIXED_LENGTH_TRANSFER, true);
    PropertyLoading::fill(*this, KEY_VQX_BUFFERS, 2);
    PropertyLoading::fill(*this, KEY_VQX_BUFFER_LINES, 16);
    PropertyLoading::fill(*this, KEY_VQX_TRANS_WORKERS, 2);
    PropertyLoading::fill(*this, KEY_THROUGHPUT_LOG, false);
    PropertyLoading::fill(*this, KEY_PRINTER_NAME, QString(""));
    PropertyLoading::fill(*this, KEY_MAX_FILE_OUTPUT, 0);
    PropertyLoading::fill(*this, KEY_PORT_NO, 19960);
    PropertyLoading::fill(*this, KEY_HOST_NAME, QString(""));
    PropertyLoading::fill(*this, KEY_CONNECT_TM_OUT, 3000);
    PropertyLoading::fill(*this, KEY_SO_BUF_SIZE, 524288);
}

// Changes the table in memory; the file keeps its old number until the settings are saved.
void PropPortPsvr::setPortNo(int portNo)
{
    set(QString::fromLatin1(KEY_PORT_NO), portNo);
}

void PropPortPsvr::setVqxFilePath(const QString &path)
{
    i_sPath = path;
}

void PropPortPsvr::setHostName(const QString &hostName)
{
    set(QString::fromLatin1(KEY_HOST_NAME), hostName);
}

int PropPortPsvr::querySoBufSize() const
{
    return getInteger(QString::fromLatin1(KEY_SO_BUF_SIZE));
}

QString PropPortPsvr::queryPrinterName() const
{
    return getString(QString::fromLatin1(KEY_PRINTER_NAME));
}

int PropPortPsvr::queryPortNo() const
{
    return getInteger(QString::fromLatin1(KEY_PORT_NO));
}

QString PropPortPsvr::queryVqxFilePath() const
{
    return i_sPath;
}

bool PropPortPsvr::queryVqxFileOutput() const
{
    // The default 0 and negative numbers leave the dump off.
    return getInteger(QString::fromLatin1(KEY_MAX_FILE_OUTPUT)) > 0;
}

QString PropPortPsvr::queryHostName() const
{
    return getString(QString::fromLatin1(KEY_HOST_NAME));
}

int PropPortPsvr::queryConnectTimeout() const
{
    return getInteger(QString::fromLatin1(KEY_CONNECT_TM_OUT));
}

int PropPortPsvr::getVqxFileIndex()
{
    // The counter belongs to this object; a clone starts from the value it had when copied.
    return _advanceVqxIndex(i_idxVqx);
}

} // namespace kelp::settings
