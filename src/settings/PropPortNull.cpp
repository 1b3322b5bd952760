/*
 * Keeps the null port's rate and dump switch as table entries, and the dump path and its running
 * index as members outside the table. An older file is converted in _versionChange before the base
 * class takes its own step. clone copies path and index with the object, so a job can set its own
 * path without changing the original's.
 */
#include "settings/PropPortNull.h"

#include "settings/PropertyLoading.h"

#include "foundation/logging/OutPortLiteral.h"
#include "foundation/logging/SimpleExceptionHandler.h"

namespace kelp::settings {

PropPortNull::PropPortNull(const QString &folder)
    : AbPropOutPort(foundation::OutPortLiteral::PORT_NULL, QString::fromLatin1(MY_VERSION), false,
                    true)
{
    _bind(folder);
}

std::unique_ptr<AbTextProperty> PropPortNull::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropPortNull(*this));
}

void PropPortNull::_setDefaults()
{
    AbPropOutPort::_setDefaults();
    PropertyLoading::fill(*this, KEY_OUT_BUF_SIZE, 4194304);
    PropertyLoading::fill(*this, KEY_SYNC_MODE, false);
    PropertyLoading::fill(*this, KEY_FIXED_LENGTH_TRANSFER, true);
    PropertyLoading::fill(*this, KEY_MBPS, 0);
    PropertyLoading::fill(*this, KEY_MAX_FILE_OUTPUT, 0);
    PropertyLoading::fill(*this, KEY_VQX_BUFFERS, 2);
    PropertyLoading::fill(*this, KEY_VQX_BUFFER_LINES, 16);
    PropertyLoading::fill(*this, KEY_VQX_TRANS_WORKERS, 2);
    PropertyLoading::fill(*this, KEY_THROUGHPUT_LOG, false);
}

void PropPortNull::_versionChange(const QString &storedVersion, const QString &classVersion)
{
    // A file stored as 1.00 is converted, one stored as 1.01 is not. An exception from the
    // conversion is caught and handed to the handler, so the base class step below still runs.
    try {
        if (_isVersionBelow(storedVersion, 1.01))
            _convertFileOutput();
    } catch (...) {
        foundation::SimpleExceptionHandler::getInstance().handleException(
            std::current_exception());
    }
    AbPropOutPort::_versionChange(storedVersion, classVersion);
}

int PropPortNull::querySimulatedMbps() const
{
    return getInteger(QString::fromLatin1(KEY_MBPS));
}

bool PropPortNull::queryVqxFileOutput() const
{
    // The default 0 means no dump; 1 is the smallest value that turns it on.
    return getInteger(QString::fromLatin1(KEY_MAX_FILE_OUTPUT)) > 0;
}

void PropPortNull::setVqxFilePath(const QString &path)
{
    i_sPath = path;
}

QString PropPortNull::queryVqxFilePath() const
{
    return i_sPath;
}

int PropPortNull::getVqxFileIndex()
{
    return _advanceVqxIndex(i_idxVqx);
}

} // namespace kelp::settings
