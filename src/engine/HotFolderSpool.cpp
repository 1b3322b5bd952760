#include "engine/HotFolderSpool.h"

#include "engine/JobControler.h"

#include "jobstore/ApDirControler.h"
#include "jobstore/ClDirControler.h"
#include "jobstore/RpDirControler.h"

#include "foundation/MethodLiteral.h"

#include <algorithm>

namespace kelp::engine {

namespace {
// Intakes another source (a second hot folder, the menu) may have under way: their places are
// left out of the room told, as they are not known here.
constexpr int OTHER_INTAKES = jobstore::IfSpoolStarter::HOT_FOLDER_INTAKES;
} // namespace

bool HotFolderSpool::startSpool(int printerNo, const QString &inputPath, int method,
                                const QString &condition, bool copy,
                                jobstore::IntakeTurn::Seat seat)
{
    return JobControler::getInstance().startSpool(printerNo, inputPath, method, condition, copy,
                                                  seat);
}

bool HotFolderSpool::hasRoom(int method)
{
    return JobControler::getInstance().hasJobRoom(method);
}

int HotFolderSpool::queryRoomLeft(int method)
{
    const jobstore::AbDirControler *store = nullptr;
    switch (method) {
    case foundation::MethodLiteral::IDX_COLOR:
        store = &jobstore::ClDirControler::getInstance();
        break;
    case foundation::MethodLiteral::IDX_APP_SEP:
        store = &jobstore::ApDirControler::getInstance();
        break;
    case foundation::MethodLiteral::IDX_RIP_SEP:
        store = &jobstore::RpDirControler::getInstance();
        break;
    default:
        // Printer-command files are listed at once: one at a time.
        return hasRoom(method) ? 1 : 0;
    }
    return store->checkJobCount() ? std::max(1, jobstore::AbDirControler::MAX_JOB_COUNT
                                                    - store->getJobCount() - OTHER_INTAKES)
                                  : 0;
}

void HotFolderSpool::install()
{
    static HotFolderSpool c_oHotFolderSpool;
    jobstore::IfSpoolStarter::setInstance(&c_oHotFolderSpool);
}

} // namespace kelp::engine
