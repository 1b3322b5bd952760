// Joins the relative paths a module list names ("DirName", "InstName", "Module.N", "SKParam.P",
// "SKParam.W") to the folder they belong to, so that the result always stays inside that folder.
// Both "\" (the list's own separator) and "/" separate levels. Static and stateless.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace kelp::updater {

class UpdatePath {
public:
    // The levels of a relative path, empty and "." levels dropped; nullopt for an absolute path
    // (a leading separator or a drive letter), a ".." level, or a path that names no level.
    static std::optional<QStringList> levels(const QString &relative);
    // base + "/" + the levels of relative; nullopt when levels() refuses relative.
    static std::optional<QString> join(const QString &base, const QString &relative);
    // True for a name that is one level of a path: no separator, not "." or "..", not empty.
    static bool isSingleName(const QString &name);
};

} // namespace kelp::updater
