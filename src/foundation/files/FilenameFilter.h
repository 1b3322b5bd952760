// The name test of a folder listing (java.io.FilenameFilter): FileOperation::getFilteredList
// keeps the names a filter accepts. Implementations are immutable values; any thread.
#pragma once

#include <QtCore/QString>

namespace kelp::foundation {

class FilenameFilter {
public:
    virtual ~FilenameFilter() = default;

    // folder: the listed folder; name: one entry name in it.
    virtual bool accept(const QString &folder, const QString &name) const = 0;
};

} // namespace kelp::foundation
