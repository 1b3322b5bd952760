// Puts one module file into the installation: copied as it is, or expanded from the SZDD form
// (a file that is not compressed passes through unchanged, as the LZ expansion functions do).
// The target is written under a temporary name in its own folder and renamed into place only
// when complete, so an interrupted update never leaves a half-written module. A read-only
// target is made writable first; the result gets the source's permissions, plus writing for its
// owner. Static and stateless.
#pragma once

#include <QtCore/QString>

namespace kelp::updater {

class ModuleFileCopy {
public:
    enum class Result { Done, SourceMissing, Failed };

    static Result copy(const QString &source, const QString &target);
    static Result expand(const QString &source, const QString &target);
};

} // namespace kelp::updater
