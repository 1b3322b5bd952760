// Log output into rotating files, named, locked and rotated like java.util.logging.FileHandler:
// count 1 writes the path itself, a larger count writes path.0 (current), path.1, ... shifted
// when the size limit is reached; "<current file>.lck" is held while open. Every record is
// flushed. Any thread; publish, rotation and close are serialised on the output.
#pragma once

#include "foundation/logging/LogHandler.h"

#include <QtCore/QStringList>

#include <memory>
#include <mutex>

class QFile;

namespace kelp::foundation {

class FileLogHandler : public LogHandler {
public:
    // limit in bytes, 0 for no limit. Throws std::invalid_argument for count < 1, a negative
    // limit or an empty path, std::runtime_error when no lock file can be taken or the current
    // file cannot be opened.
    FileLogHandler(const QString &path, qint64 limit, int count, bool append);
    ~FileLogHandler() override;

    void publish(const LogRecord &record) override;
    void flush() override;
    // Closes the file and removes the lock file; later records are dropped.
    void close() override;

private:
    void _openFiles();
    bool _tryLock(const QString &lockPath);
    void _open(const QString &path, bool append);
    void _write(const QString &text);
    void _closeFile();
    void _rotate();
    QString _generate(int generation, int unique) const;

    std::mutex i_oLock;
    QString i_sPattern;
    qint64 i_iLimit = 0;
    int i_iCount = 1;
    QStringList i_sFile_l;
    QString i_sLockFile;
    int i_iLockFd = -1;
    std::unique_ptr<QFile> i_oFile;
    qint64 i_iWritten = 0;
    bool i_bHeadWritten = false;
};

} // namespace kelp::foundation
