#include "foundation/logging/FileLogHandler.h"

#include "foundation/logging/LogFormatter.h"
#include "foundation/logging/LogRecord.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <cerrno>
#include <cstring>
#include <set>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelp::foundation {

namespace {

// Like FileHandler: give up after this many unique suffixes.
constexpr int MAX_LOCKS = 100;

// fcntl locks do not exclude the own process, so the lock files held here are remembered.
struct HeldLocks {
    std::mutex oLock;
    std::set<QString> oName_s;
};

HeldLocks &heldLocks()
{
    // Never destroyed: handlers kept by other statics close (and come here) during exit.
    static HeldLocks *const c_pHeld = new HeldLocks;
    return *c_pHeld;
}

std::runtime_error ioError(const QString &what, const QString &path, int error)
{
    return std::runtime_error(
        (what + QStringLiteral(" ") + path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error)))
            .toStdString());
}

bool isRegularFile(const QByteArray &path)
{
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isParentWritable(const QString &path)
{
    const QFileInfo parent(QFileInfo(path).absolutePath());
    return parent.isDir() && parent.isWritable();
}

} // namespace

FileLogHandler::FileLogHandler(const QString &path, qint64 limit, int count, bool append)
    : i_sPattern(path), i_iLimit(limit), i_iCount(count)
{
    if (count < 1 || limit < 0 || path.isEmpty())
        throw std::invalid_argument("log file: empty path, count < 1 or negative limit");
    _openFiles();
    try {
        if (append) {
            _open(i_sFile_l.at(0), true);
        } else {
            std::scoped_lock lock(i_oLock);
            _rotate();
        }
    } catch (...) {
        close();
        throw;
    }
}

FileLogHandler::~FileLogHandler()
{
    close();
}

QString FileLogHandler::_generate(int generation, int unique) const
{
    QString name = i_sPattern;
    if (i_iCount > 1)
        name += QLatin1Char('.') + QString::number(generation);
    if (unique > 0)
        name += QLatin1Char('.') + QString::number(unique);
    return name;
}

void FileLogHandler::_openFiles()
{
    // The lock file is named after generation 0; when another handler or process holds it, the
    // next unique number is tried, which also renames the log files ("name.0.1").
    int unique = 0;
    for (;; ++unique) {
        if (unique > MAX_LOCKS)
            throw std::runtime_error(("Couldn't get lock for " + i_sPattern).toStdString());
        const QString lockPath = _generate(0, unique) + QStringLiteral(".lck");
        if (_tryLock(lockPath))
            break;
    }
    for (int i = 0; i < i_iCount; ++i)
        i_sFile_l.append(_generate(i, unique));
}

bool FileLogHandler::_tryLock(const QString &lockPath)
{
    HeldLocks &held = heldLocks();
    std::scoped_lock heldLock(held.oLock);
    if (held.oName_s.count(lockPath))
        return false;

    const QByteArray nativePath = QFile::encodeName(lockPath);
    int fd = -1;
    bool created = false;
    for (int retries = 0; fd < 0 && retries < 2; ++retries) {
        fd = ::open(nativePath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            created = true;
            break;
        }
        const int error = errno;
        if (error == EEXIST) {
            // A lock file left by a run that ended without closing: reuse it when it is a plain
            // file in a folder we may write to, and let the lock decide.
            if (!isRegularFile(nativePath) || !isParentWritable(lockPath))
                break;
            fd = ::open(nativePath.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
            if (fd < 0 && errno != ENOENT)
                break;
        } else if (error == EACCES && isRegularFile(nativePath) && isParentWritable(lockPath)) {
            continue;
        } else {
            throw ioError(QStringLiteral("Cannot create lock file"), lockPath, error);
        }
    }
    if (fd < 0)
        return false;

    struct flock region {};
    region.l_type = F_WRLCK;
    region.l_whence = SEEK_SET;
    bool available = false;
    if (::fcntl(fd, F_SETLK, &region) == 0)
        available = true;
    else if (errno != EAGAIN && errno != EACCES)
        available = created;  // no locking on this file system: owning a new file must do
    if (!available) {
        ::close(fd);
        return false;
    }
    i_iLockFd = fd;
    i_sLockFile = lockPath;
    held.oName_s.insert(lockPath);
    return true;
}

void FileLogHandler::_open(const QString &path, bool append)
{
    auto file = std::make_unique<QFile>(path);
    const QIODevice::OpenMode mode =
        QIODevice::WriteOnly | (append ? QIODevice::Append : QIODevice::Truncate);
    if (!file->open(mode))
        throw std::runtime_error(
            (QStringLiteral("Cannot open log file ") + path + QStringLiteral(": ") + file->errorString())
                .toStdString());
    i_iWritten = append ? file->size() : 0;
    i_oFile = std::move(file);
    i_bHeadWritten = false;
}

void FileLogHandler::_write(const QString &text)
{
    if (text.isEmpty())
        return;
    const QByteArray bytes = text.toUtf8();
    if (i_oFile->write(bytes) != bytes.size())
        throw std::runtime_error(i_oFile->errorString().toStdString());
    i_iWritten += bytes.size();
}

void FileLogHandler::publish(const LogRecord &record)
{
    if (!isLoggable(record))
        return;
    std::scoped_lock lock(i_oLock);
    if (!i_oFile)
        return;
    const std::shared_ptr<LogFormatter> formatter = getFormatter();
    const std::optional<QString> formatted = _formatRecord(record, formatter);
    if (!formatted)
        return;
    const QString &text = *formatted;
    try {
        if (!i_bHeadWritten) {
            _write(formatter->getHead(this));
            i_bHeadWritten = true;
        }
        _write(text);
    } catch (...) {
        reportError(QString(), std::current_exception(), WRITE_FAILURE);
    }
    if (!i_oFile->flush())
        reportError(i_oFile->errorString(), nullptr, FLUSH_FAILURE);
    // Like FileHandler, the record that reaches the limit is written whole and the files turn
    // afterwards.
    if (i_iLimit > 0 && (i_iWritten >= i_iLimit || i_iWritten < 0))
        _rotate();
}

void FileLogHandler::flush()
{
    std::scoped_lock lock(i_oLock);
    if (i_oFile && !i_oFile->flush())
        reportError(i_oFile->errorString(), nullptr, FLUSH_FAILURE);
}

void FileLogHandler::_closeFile()
{
    if (!i_oFile)
        return;
    try {
        const std::shared_ptr<LogFormatter> formatter = getFormatter();
        if (formatter) {
            if (!i_bHeadWritten) {
                _write(formatter->getHead(this));
                i_bHeadWritten = true;
            }
            _write(formatter->getTail(this));
        }
        i_oFile->flush();
    } catch (...) {
        reportError(QString(), std::current_exception(), CLOSE_FAILURE);
    }
    i_oFile->close();
    i_oFile.reset();
}

void FileLogHandler::_rotate()
{
    _closeFile();
    for (int i = i_iCount - 2; i >= 0; --i) {
        const QString &from = i_sFile_l.at(i);
        const QString &to = i_sFile_l.at(i + 1);
        if (QFileInfo::exists(from)) {
            if (QFileInfo::exists(to))
                QFile::remove(to);
            QFile::rename(from, to);
        }
    }
    // With a count of 1 this truncates the one file, as FileHandler does.
    try {
        _open(i_sFile_l.at(0), false);
    } catch (...) {
        reportError(QString(), std::current_exception(), OPEN_FAILURE);
    }
}

void FileLogHandler::close()
{
    std::scoped_lock lock(i_oLock);
    _closeFile();
    if (i_iLockFd < 0)
        return;
    // The file goes before the name is forgotten, so no other handler of this process can take
    // the name and then lose its new lock file to this removal.
    HeldLocks &held = heldLocks();
    std::scoped_lock heldLock(held.oLock);
    QFile::remove(i_sLockFile);
    ::close(i_iLockFd);
    i_iLockFd = -1;
    held.oName_s.erase(i_sLockFile);
    i_sLockFile.clear();
}

} // namespace kelp::foundation
