#include "foundation/files/DeleteOnExitHook.h"

#include "foundation/files/DurableFile.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <utility>
#include <vector>

namespace kelp::foundation {

namespace {

struct MarkedPaths {
    std::mutex oLock;
    QStringList lsPath;
    // The file the marks are kept in; empty while they are kept in memory only.
    QString sFile;
    bool bHooked = false;
};

MarkedPaths &marked()
{
    static MarkedPaths c_oMarked;
    return c_oMarked;
}

void runAtExit()
{
    DeleteOnExitHook::runHook();
}

qsizetype depthOf(const QString &path)
{
    return QDir::cleanPath(path).count(QLatin1Char('/'));
}

std::filesystem::path fsPathOf(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

bool isThere(const QString &path)
{
    std::error_code error;
    return std::filesystem::symlink_status(fsPathOf(path), error).type()
        != std::filesystem::file_type::not_found;
}

// The end of the process deletes the marks however it comes: exit() runs the atexit handlers,
// the exit and abort sequences' quick_exit() the at_quick_exit ones. Under the list's lock.
void hookOnce(MarkedPaths &list)
{
    if (list.bHooked)
        return;
    // The list above was created before this registration, so it outlives the hook.
    const bool atExit = std::atexit(runAtExit) == 0;
    const bool atQuickExit = std::at_quick_exit(runAtExit) == 0;
    list.bHooked = atExit && atQuickExit;
}

// Writes the marks into the file they are kept in, or removes it when there are none. Under the
// list's lock. A file that cannot be written keeps what it held; the marks stay in memory.
void store(const MarkedPaths &list)
{
    if (list.sFile.isEmpty())
        return;
    if (list.lsPath.isEmpty()) {
        std::error_code error;
        std::filesystem::remove(fsPathOf(list.sFile), error);
        (void)DurableFile::syncFolder(QFileInfo(list.sFile).absolutePath());
        return;
    }
    (void)DurableFile::write(list.sFile,
                             QJsonDocument(QJsonArray::fromStringList(list.lsPath)).toJson());
}

// Deletes the paths, deepest first; returns those still there.
QStringList deleteAll(const QStringList &paths)
{
    // Java deletes in reverse order of marking, which tries a folder before the file marked
    // inside it and leaves both behind; the deepest paths first removes the whole marked tree.
    std::vector<std::pair<qsizetype, QString>> ordered;
    ordered.reserve(paths.size());
    for (const QString &path : paths)
        ordered.emplace_back(depthOf(path), path);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });
    for (const auto &[depth, path] : ordered) {
        std::error_code error;
        // remove() deletes a file, a link or an empty folder, and nothing below a folder.
        std::filesystem::remove(fsPathOf(path), error);
    }
    QStringList left;
    for (const QString &path : paths)
        if (isThere(path))
            left.append(path);
    return left;
}

// The absolute paths an earlier process's file names; nothing from a damaged file.
QStringList readStored(const QString &file)
{
    QFile stored(file);
    if (!stored.open(QIODevice::ReadOnly))
        return {};
    QStringList paths;
    for (const QJsonValue &value : QJsonDocument::fromJson(stored.readAll()).array()) {
        const QString path = value.toString();
        if (!path.isEmpty() && QDir::isAbsolutePath(path))
            paths.append(path);
    }
    return paths;
}

} // namespace

void DeleteOnExitHook::add(const QString &path)
{
    MarkedPaths &list = marked();
    std::scoped_lock lock(list.oLock);
    hookOnce(list);
    if (list.lsPath.contains(path))
        return;
    list.lsPath.append(path);
    store(list);
}

QStringList DeleteOnExitHook::getPaths()
{
    MarkedPaths &list = marked();
    std::scoped_lock lock(list.oLock);
    return list.lsPath;
}

void DeleteOnExitHook::runHook()
{
    MarkedPaths &list = marked();
    QStringList paths;
    {
        std::scoped_lock lock(list.oLock);
        paths.swap(list.lsPath);
    }
    const QStringList left = deleteAll(paths);
    std::scoped_lock lock(list.oLock);
    // What is still there stays named for the next start, with what was marked meanwhile.
    for (const QString &path : left)
        if (!list.lsPath.contains(path))
            list.lsPath.append(path);
    store(list);
    list.lsPath.clear();
}

void DeleteOnExitHook::keepIn(const QString &file)
{
    const QStringList left = file.isEmpty() ? QStringList() : deleteAll(readStored(file));
    MarkedPaths &list = marked();
    std::scoped_lock lock(list.oLock);
    list.sFile = file;
    if (file.isEmpty())
        return;
    for (const QString &path : left)
        if (!list.lsPath.contains(path))
            list.lsPath.append(path);
    if (!list.lsPath.isEmpty())
        hookOnce(list);
    store(list);
}

} // namespace kelp::foundation
