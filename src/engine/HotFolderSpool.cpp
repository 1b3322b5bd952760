/*
 * Forwards a hot folder job's spool start to the job controller and returns its answer unchanged.
 */
#include "engine/HotFolderSpool.h"

#include "engine/JobControler.h"

namespace kelp::engine {

bool HotFolderSpool::startSpool(int printerNo, int method, const QString &key,
                                const QString &inputPath)
{
    return JobControler::getInstance().startMadeSpool(printerNo, method, key, inputPath);
}

void HotFolderSpool::install()
{
    // Static, so the registered pointer stays valid after install() returns.
    static HotFolderSpool c_oHotFolderSpool;
    jobstore::IfSpoolStarter::setInstance(&c_oHotFolderSpool);
}

} // namespace kelp::engine
