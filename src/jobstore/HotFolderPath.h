// Where a hot folder may be: a single folder name below the environment's hot root. Folder
// names come from condition names, and "HotDir" comes from a settings file that anyone can
// edit, so both are checked before a folder is made, renamed or has anything deleted in it.
// Stateless; any thread.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace kelp::jobstore {

class HotFolderPath {
public:
    // Whether the name can be a hot folder's own name: one path component, not "." or "..",
    // no separators, NUL or control characters.
    static bool isFolderName(const QString &name);
    // The canonical form of an existing folder directly below the canonical hot root; none for
    // anything else (outside, nested deeper, the root itself, missing, or no environment).
    static std::optional<QString> checkedHotDir(const QString &hotDir);
    // Whether a "HotDir" value names one folder directly below the hot root: by its text, and,
    // when the folder exists, by its canonical path too (a link leading elsewhere fails).
    static bool isDirectHotDir(const QString &hotDir);
    // The hot root with its separator, followed by the name.
    static QString hotDirOf(const QString &name);
};

} // namespace kelp::jobstore
