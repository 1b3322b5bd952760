#include "foundation/DeleteOnExitHook.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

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

} // namespace

void DeleteOnExitHook::add(const QString &path)
{
    MarkedPaths &list = marked();
    std::scoped_lock lock(list.oLock);
    if (!list.lsPath.contains(path))
        list.lsPath.append(path);
    if (!list.bHooked) {
        // The list above was created before this registration, so it outlives the hook.
        list.bHooked = std::atexit(runAtExit) == 0;
    }
}

QStringList DeleteOnExitHook::getPaths()
{
    MarkedPaths &list = marked();
    std::scoped_lock lock(list.oLock);
    return list.lsPath;
}

void DeleteOnExitHook::runHook()
{
    QStringList paths;
    {
        MarkedPaths &list = marked();
        std::scoped_lock lock(list.oLock);
        paths.swap(list.lsPath);
    }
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
        std::filesystem::remove(std::filesystem::path(QFile::encodeName(path).toStdString()),
                                error);
    }
}

} // namespace kelp::foundation
