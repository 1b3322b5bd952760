#include "engine/HotFolderSpool.h"

#include "engine/JobControler.h"

namespace kelp::engine {

bool HotFolderSpool::startSpool(int printerNo, const QString &inputPath, int method,
                                const QString &condition, bool copy)
{
    return JobControler::getInstance().startSpool(printerNo, inputPath, method, condition, copy);
}

void HotFolderSpool::install()
{
    static HotFolderSpool c_oHotFolderSpool;
    jobstore::IfSpoolStarter::setInstance(&c_oHotFolderSpool);
}

} // namespace kelp::engine
