/*
 * Sets the defaults of the command-file port and works out where a job's command file goes. The
 * folder comes from the property table, while the file name is a plain member that clones copy and
 * the table does not hold. queryVqxFilePath brings the two together and asks queryVqxFileDir only
 * for a name that is not a full path.
 */
#include "settings/PropPortFile.h"

#include "settings/IfVqxHotFolder.h"
#include "settings/PropertyLoading.h"

#include "foundation/logging/OutPortLiteral.h"

#include <QtCore/QDir>

namespace kelp::settings {

PropPortFile::PropPortFile(const QString &folder)
    : AbPropOutPort(foundation::OutPortLiteral::PORT_FILE, QString::fromLatin1(MY_VERSION), false,
                    false)
{
    _bind(folder);
}

std::unique_ptr<AbTextProperty> PropPortFile::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropPortFile(*this));
}

void PropPortFile::_setDefaults()
{
    AbPropOutPort::_setDefaults();
    PropertyLoading::fill(*this, KEY_OUT_BUF_SIZE, 1048576);
    PropertyLoading::fill(*this, KEY_OUT_BUF_MIN, 4096);
    PropertyLoading::fill(*this, KEY_OUT_BUF_MAX, 1048576);
    PropertyLoading::fill(*this, KEY_SYNC_MODE, true);
    PropertyLoading::fill(*this, KEY_FIXED_LENGTH_TRANSFER, true);
    PropertyLoading::fill(*this, KEY_VQX_BUFFERS, 2);
    PropertyLoading::fill(*this, KEY_VQX_BUFFER_LINES, 16);
    PropertyLoading::fill(*this, KEY_VQX_TRANS_WORKERS, 2);
    PropertyLoading::fill(*this, KEY_THROUGHPUT_LOG, false);
    PropertyLoading::fill(*this, KEY_HOT_OUT, false);
    PropertyLoading::fill(*this, KEY_DIRECTORY, QString(""));
    PropertyLoading::fill(*this, KEY_AUTO_FILE_NAME, false);
    // The name is not a table entry, so the defaults have to restore it here; a name set before
    // this call is replaced.
    i_sFile = QString::fromLatin1(DEFAULT_FILE);
}

void PropPortFile::setVqxFileName(const QString &name)
{
    i_sFile = name;
}

QString PropPortFile::queryVqxFileDir() const
{
    if (getBoolean(QString::fromLatin1(KEY_HOT_OUT))) {
        if (const auto hotDir =
                IfVqxHotFolder::getInstance().queryHotDir(IfVqxHotFolder::VQX_HOT_FOLDER_NO))
            return *hotDir;
    }
    return getString(QString::fromLatin1(KEY_DIRECTORY));
}

QString PropPortFile::queryVqxFilePath() const
{
    // With the directory D:/out and the name a.vqx, Windows gives D:/out\a.vqx; the name
    // D:/jobs/a.vqx comes back as it is.
    if (QDir::isAbsolutePath(i_sFile))
        return i_sFile;
    return queryVqxFileDir() + QDir::separator() + i_sFile;
}

bool PropPortFile::isAutoFileName() const
{
    return getBoolean(QString::fromLatin1(KEY_AUTO_FILE_NAME));
}

} // namespace kelp::settings
