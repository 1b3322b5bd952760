/*
 * Walks the fixture's temporary tree recursively and collects files alone, so empty folders leave
 * no trace.
 */
#include "UpdaterTestSupport.h"

#include <QtCore/QDirIterator>

namespace kelp::updater::updtest {

QStringList UpdaterFixture::allFiles() const
{
    QStringList files;
    QDirIterator it(i_oTmp.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(i_oTmp.path()).relativeFilePath(it.next()));
    // QDirIterator promises no order; sorting makes results comparable.
    files.sort();
    return files;
}

} // namespace kelp::updater::updtest
