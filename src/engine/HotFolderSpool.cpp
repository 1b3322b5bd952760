#include "engine/HotFolderSpool.h"

#include "engine/JobControler.h"

namespace kelp::engine {

bool HotFolderSpool::startSpool(int printerNo, const QString &inputPath, int method,
                                const QString &condition, bool copy)
{
    return JobControler::getInstance().startSpool(printerNo, inputPath, method, condition, copy);
}

bool HotFolderSpool::hasRoom(int method)
{
    return JobControler::getInstance().hasJobRoom(method);
}

void HotFolderSpool::install()
{
    static HotFolderSpool c_oHotFolderSpool;
    jobstore::IfSpoolStarter::setInstance(&c_oHotFolderSpool);
}

} // namespace kelp::engine
