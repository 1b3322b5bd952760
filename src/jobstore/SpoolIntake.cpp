// The intake of input files: the job made by the store of its print method, and for the hot
// folders the job store's own intake that counts the room, takes the batch's turns and hands
// each made job to the engine's spool start.
#include "jobstore/SpoolIntake.h"

#include "jobstore/AbEditableDirControler.h"
#include "jobstore/HotFolderIntake.h"
#include "jobstore/IfConditionControlers.h"
#include "jobstore/IfJobTabler.h"
#include "jobstore/IfSpoolStarter.h"
#include "jobstore/IntakeTurn.h"
#include "jobstore/VqDirControler.h"

#include "jobmodel/PropCondition.h"

#include "foundation/logging/AppStat.h"
#include "foundation/lang/ExceptionUtil.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/values/STRING.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <algorithm>
#include <atomic>
#include <memory>

namespace kelp::jobstore {

using foundation::ExceptionUtil;

namespace {

void makeJobIn(int printerNo, const QString &inputPath, int method, const QString &conditionName,
               bool forceCopy, foundation::STRING &key, IntakeTurn::Seat seat)
{
    AbDirControler *store = AbDirControler::forMethod(method);
    auto *editable = dynamic_cast<AbEditableDirControler *>(store);
    auto *commands = dynamic_cast<VqDirControler *>(store);
    if (!editable && !commands)
        ExceptionUtil::abnormalReturn(QStringLiteral("No method %1").arg(method));
    const std::shared_ptr<jobmodel::PropCondition> condition =
        IfConditionControlers::getInstance().getProperty(printerNo, method, conditionName);
    const bool made =
        editable ? editable->createJob(printerNo, inputPath, key, condition.get(), forceCopy, seat)
                 : commands->createJob(printerNo, inputPath, key, forceCopy, seat);
    if (!made)
        ExceptionUtil::abnormalReturn(QStringLiteral("Job not created"));
}

// Intakes another source (a second hot folder, the menu) may have under way: their places are
// left out of the room told, as they are not known here.
constexpr int OTHER_INTAKES = HotFolderIntake::HOT_FOLDER_INTAKES;

class StoreIntake final : public HotFolderIntake {
public:
    bool takeFile(int printerNo, const QString &inputPath, int method, const QString &condition,
                  bool copy, IntakeTurn::Seat seat) override
    {
        bool result = false;
        try {
            if (foundation::AppStat::getInstance().isFinalizing())
                ExceptionUtil::normalReturn();
            IfSpoolStarter *engine = IfSpoolStarter::getInstance();
            if (!engine)
                ExceptionUtil::abnormalReturn(QStringLiteral("No spool start"));
            const AbDirControler *store = AbDirControler::forMethod(method);
            if (!store)
                ExceptionUtil::abnormalReturn(QStringLiteral("No method %1").arg(method));
            if (!store->checkJobCount()) {
                IfJobTabler::getInstance().showWarning(foundation::MsgLocalizer::getString(
                    QString::fromLatin1(AbDirControler::MSG_MAX_OVER)));
                ExceptionUtil::abnormalReturn(QStringLiteral("Job count over"));
            }
            foundation::STRING key;
            makeJobIn(printerNo, inputPath, method, condition, copy, key, seat);
            // The files of one look are listed and queued in their order.
            const IntakeTurn::Taking listing(seat, IntakeTurn::Step::LISTING);
            result = engine->startSpool(printerNo, method, key.getString(), inputPath);
        } catch (...) {
            result = foundation::SimpleExceptionHandler::getInstance().handleException(
                std::current_exception());
        }
        return result;
    }

    bool hasRoom(int method) override
    {
        const AbDirControler *store = AbDirControler::forMethod(method);
        // A method without a job list has no room to wait for: its intake refuses the file.
        return !store || store->checkJobCount();
    }

    int queryRoomLeft(int method) override
    {
        // Printer-command files are listed at once: one at a time.
        const AbDirControler *store = AbEditableDirControler::forEditableMethod(method);
        if (!store)
            return hasRoom(method) ? 1 : 0;
        return store->checkJobCount() ? std::max(1, AbDirControler::MAX_JOB_COUNT -
                                                        store->getJobCount() - OTHER_INTAKES)
                                      : 0;
    }
};

std::atomic<HotFolderIntake *> c_oHotFolderIntakeInstalled{nullptr};

} // namespace

void SpoolIntake::makeJob(int printerNo, const QString &inputPath, int method,
                          const QString &conditionName, bool forceCopy, foundation::STRING &key)
{
    makeJobIn(printerNo, inputPath, method, conditionName, forceCopy, key, IntakeTurn::Seat());
}

HotFolderIntake *HotFolderIntake::getInstance()
{
    static StoreIntake c_oStoreIntake;
    if (HotFolderIntake *installed = c_oHotFolderIntakeInstalled.load(std::memory_order_acquire))
        return installed;
    return IfSpoolStarter::getInstance() ? &c_oStoreIntake : nullptr;
}

HotFolderIntake *HotFolderIntake::setInstance(HotFolderIntake *instance)
{
    return c_oHotFolderIntakeInstalled.exchange(instance, std::memory_order_acq_rel);
}

} // namespace kelp::jobstore
