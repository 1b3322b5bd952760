/*
 * Turns each start request into a filed, queued job. A start<Kind> operation wraps one builder
 * call in a lambda and hands it to _start; a spool start goes through _startMade; both end in
 * _startBuilt, which makes the key, builds, files the structure in the map and queues its requests
 * under the start lock. An entry leaves the map when its structure reports its end, is cancelled
 * or fails to queue, and each removal pulses the waiting jobs. Failures travel as exceptions up to
 * the public operations, where the central handler turns them into the bool answer.
 */
#include "engine/JobControler.h"

#include "engine/AbProgressContent.h"
#include "engine/IfJobBuilder.h"
#include "engine/IfMainMediator.h"
#include "engine/JobWaitPulse.h"

#include "jobstore/AbEditableDirControler.h"
#include "jobstore/IfJobTabler.h"
#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"
#include "jobstore/SpoolIntake.h"

#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlLayout.h"

#include "settings/XmlEnv.h"

#include "foundation/logging/AppStat.h"
#include "foundation/ClassUtil.h"
#include "foundation/files/DurableFile.h"
#include "foundation/lang/ExceptionUtil.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/values/STRING.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>

#include <algorithm>
#include <vector>

namespace kelp::engine {

namespace {

// Call it only inside a catch block, since std::current_exception is null elsewhere. The handler's
// answer becomes the result of the start: true for a normal return, false for a failure.
bool handleControlerFault()
{
    return foundation::SimpleExceptionHandler::getInstance().handleException(
        std::current_exception());
}

} // namespace

JobControler &JobControler::getInstance()
{
    // A function-local static is made once, under the compiler's own lock.
    static JobControler c_ctrlThis;
    return c_ctrlThis;
}

JobControler::JobControler() = default;

JobControler::~JobControler()
{
    // Done before the members are destroyed, so that a job count asked for later does not reach a
    // dead map.
    foundation::IfExecutingJobs::setInstance(nullptr);
}

JobControler::Clock JobControler::setClock(Clock clock)
{
    std::scoped_lock guard(i_oClockLock);
    return std::exchange(i_oClock, std::move(clock));
}

std::int64_t JobControler::_now() const
{
    std::scoped_lock guard(i_oClockLock);
    // The clock runs with its lock held, so a clock function must not call setClock itself: the
    // mutex is not recursive.
    return i_oClock ? i_oClock() : QDateTime::currentMSecsSinceEpoch();
}

// With a last key of 1000, a clock at 1000 or at 400 gives 1001, and a clock at 5000 gives 5000.
// As the last key begins at 0, no key is below 1.
JobKey JobControler::_createJobStructKey()
{
    // One past the last key when the clock has not moved on (or went back): keys stay unique
    // and rise in the order of the starts, which is each printer's print order.
    JobKey key = std::max<JobKey>(_now(), i_oLastKey + 1);
    {
        std::scoped_lock guard(i_oMapLock);
        while (i_strcExec_m.count(key))
            ++key;
    }
    // Has no lock of its own; the start lock held by the caller guards it.
    i_oLastKey = key;
    return key;
}

IfJobBuilder &JobControler::_getBuilder()
{
    // The class utility knows only the foundation's base type, so a missing builder and one of
    // another type both give null here and fail the start.
    auto *builder = dynamic_cast<IfJobBuilder *>(foundation::ClassUtil::getJobBuilderInstance());
    if (!builder)
        foundation::ExceptionUtil::abnormalReturn(QStringLiteral("No job builder"));
    return *builder;
}

bool JobControler::_start(const Build &build)
{
    bool result = false;
    try {
        // The normal return is thrown too and lands in the catch below, where the handler answers
        // true: the caller sees no failure although nothing was started.
        if (foundation::AppStat::getInstance().isFinalizing())
            foundation::ExceptionUtil::normalReturn();
        IfJobBuilder &builder = _getBuilder();
        // Stack unwinding frees this lock before the catch block runs, so the handler never works
        // with the start lock held.
        std::scoped_lock start(i_oStartLock);
        _startBuilt(build, builder);
        result = true;
    } catch (...) {
        result = handleControlerFault();
    }
    return result;
}

void JobControler::_startBuilt(const Build &build, IfJobBuilder &builder)
{
    const JobKey key = _createJobStructKey();
    // A build that fails has used up its key. The gap does no harm, as keys need only be unique
    // and rising.
    const std::shared_ptr<AbJobStructure> structure = build(builder, key);
    if (!structure)
        foundation::ExceptionUtil::abnormalReturn(QStringLiteral("No job structure"));
    {
        std::scoped_lock guard(i_oMapLock);
        // Filed before anything is queued: a job that ended sooner would find no entry to remove
        // in update, and the entry made afterwards would stay.
        i_strcExec_m[key] = structure;
    }
    try {
        structure->requestMethods();
    } catch (...) {
        // A job that could not queue all its steps does not stay in the map for ever.
        {
            std::scoped_lock guard(i_oMapLock);
            const auto found = i_strcExec_m.find(key);
            // The entry may be gone already, since update and the cancel operations take the map's
            // lock but not the start lock.
            if (found != i_strcExec_m.end() && found->second == structure)
                i_strcExec_m.erase(found);
        }
        // Steps queued before the failure are withdrawn, outside the map's lock because a
        // structure's monitor comes before it in the lock order.
        structure->cancelMethods();
        JobWaitPulse::pulse();
        throw;
    }
}

// The lambda may capture by reference, here and in the other starts, because _start runs it before
// returning and does not keep it.
bool JobControler::startWhiteGenerateRipOnly(const Job &job, const Layout &layout)
{
    return _start([&](IfJobBuilder &b, JobKey k) { return b.buildWhiteGenerateRipOnly(job, layout, k); });
}

bool JobControler::startWhiteGenerateRIPnPrint(const Job &job, const Layout &layout, int cycleCount)
{
    return _start([&](IfJobBuilder &b, JobKey k) {
        return b.buildWhiteGenerateRIPnPrint(job, layout, cycleCount, k);
    });
}

bool JobControler::startWhiteGenerateRIP_Print(const Layout &layout, int cycleCount)
{
    return _start([&](IfJobBuilder &b, JobKey k) {
        return b.buildWhiteGenerateRIP_Print(layout, cycleCount, k);
    });
}

bool JobControler::startTileRipOnly(const Job &job, const Layout &layout)
{
    return _start([&](IfJobBuilder &b, JobKey k) { return b.buildTileRipOnly(job, layout, k); });
}

bool JobControler::startTileRIPnPrint(const Job &job, const Layout &layout, int cycleCount)
{
    const settings::XmlEnv *env = settings::XmlEnv::getInstance();
    // A missing environment or an unset value counts as false, so CMYK kept with the binary
    // setting unset still gives the plain chain.
    const bool optimize = env && env->getRipPrintCreateCmyk().value_or(false)
        && env->getRipPrintCreateBinary().value_or(false);
    return _start([&](IfJobBuilder &b, JobKey k) {
        return optimize ? b.buildTileRIPnPrintOptimize(job, layout, cycleCount, k)
                        : b.buildTileRIPnPrint(job, layout, cycleCount, k);
    });
}

// Follows the layout to its first job folder and that job's edit parameters. A missing link
// anywhere answers false, which selects the ordinary tile chain.
bool JobControler::_isTileFreeLocation(const Layout &layout) const
{
    // The tiled job is the one job of the tiled layout.
    if (!layout)
        return false;
    const jobmodel::XmlLayout *placed = layout->getLayoutParam();
    jobstore::AbEditableDirControler *store =
        jobstore::AbEditableDirControler::forEditableMethod(layout->getMethod());
    if (!placed || !store)
        return false;
    // The shared pointer must live until the query below is done, as the edit parameters are
    // reached through a plain pointer into the job.
    const std::shared_ptr<jobstore::JobDir> tiled = store->getJobDir(placed->getFirstJobDir());
    const jobmodel::XmlEdit *edit = tiled ? tiled->getEditParam() : nullptr;
    return edit && edit->queryTileFreeLocation();
}

bool JobControler::startTileRIP_Print(const Layout &layout, int cycleCount)
{
    bool freeLocation = false;
    try {
        // Asked before _start, so reading the job store does not hold up other starts. It
        // therefore needs its own catch; a failure here uses no key.
        freeLocation = _isTileFreeLocation(layout);
    } catch (...) {
        return handleControlerFault();
    }
    return _start([&](IfJobBuilder &b, JobKey k) {
        return freeLocation ? b.buildTileAnywhereRIP_Print(layout, cycleCount, k)
                            : b.buildTileRIP_Print(layout, cycleCount, k);
    });
}

bool JobControler::startTilePrintOnly(const Layout &layout, int cycleCount)
{
    bool freeLocation = false;
    try {
        // Asked afresh for this start; which chain made the RIP data earlier is not consulted.
        freeLocation = _isTileFreeLocation(layout);
    } catch (...) {
        return handleControlerFault();
    }
    return _start([&](IfJobBuilder &b, JobKey k) {
        return freeLocation ? b.buildTileAnywherePrintOnly(layout, cycleCount, k)
                            : b.buildTilePrintOnly(layout, cycleCount, k);
    });
}

bool JobControler::startSpecialLayerPrintOnly(const Layout &layout, int cycleCount)
{
    return _start([&](IfJobBuilder &b, JobKey k) {
        return b.buildSpeciaLayerPrintOnly(layout, cycleCount, k);
    });
}

bool JobControler::startSpecialGenerateRipOnly(const Job &job, const Layout &layout)
{
    return _start([&](IfJobBuilder &b, JobKey k) { return b.buildSpecialGenerateRipOnly(job, layout, k); });
}

bool JobControler::startSpecialGenerateRIPnPrint(const Job &job, const Layout &layout,
                                                 int cycleCount)
{
    return _start([&](IfJobBuilder &b, JobKey k) {
        return b.buildSpecialGenerateRIPnPrint(job, layout, cycleCount, k);
    });
}

bool JobControler::startSpecialGenerateRIP_Print(const Layout &layout, int cycleCount)
{
    return _start([&](IfJobBuilder &b, JobKey k) {
        return b.buildSpecialGenerateRIP_Print(layout, cycleCount, k);
    });
}

bool JobControler::startRipRipOnly(const Job &job, const Layout &layout)
{
    return _start([&](IfJobBuilder &b, JobKey k) { return b.buildRipRipOnly(job, layout, k); });
}

// The argument lists follow the kind: RipOnly takes job and layout, RIPnPrint adds the cycle
// count, while RIP_Print and PrintOnly take the layout and the cycle count without a job.
bool JobControler::startRipPagesRIP_Print(const Layout &layout, int cycleCount)
{
    return _start([&](IfJobBuilder &b, JobKey k) { return b.buildRipPagesRIP_Print(layout, cycleCount, k); });
}

bool JobControler::startRipPagesPrintOnly(const Layout &layout, int cycleCount)
{
    return _start([&](IfJobBuilder &b, JobKey k) { return b.buildRipPagesPrintOnly(layout, cycleCount, k); });
}

bool JobControler::startPanelRipOnly(const Job &job, const Layout &layout)
{
    return _start([&](IfJobBuilder &b, JobKey k) { return b.buildPanelRipOnly(job, layout, k); });
}

bool JobControler::startPanelRIP_Print(const Layout &layout, int cycleCount)
{
    return _start([&](IfJobBuilder &b, JobKey k) { return b.buildPanelRIP_Print(layout, cycleCount, k); });
}

bool JobControler::startPanelPrintOnly(const Layout &layout, int cycleCount)
{
    return _start([&](IfJobBuilder &b, JobKey k) { return b.buildPanelPrintOnly(layout, cycleCount, k); });
}

bool JobControler::startPageLayerPrintOnly(const Layout &layout, int cycleCount)
{
    return _start([&](IfJobBuilder &b, JobKey k) { return b.buildPageLayerPrintOnly(layout, cycleCount, k); });
}

// Unlike the other print kinds it has no layout; the builder works from the job alone.
bool JobControler::startVqxPrint(const Job &job, int cycleCount)
{
    return _start([&](IfJobBuilder &b, JobKey k) { return b.buildVqxPrint(job, cycleCount, k); });
}

bool JobControler::startJobLayerRIP_Print(const Layout &layout, int cycleCount)
{
    return _start([&](IfJobBuilder &b, JobKey k) { return b.buildJobLayerRIP_Print(layout, cycleCount, k); });
}

bool JobControler::startJobLayerPrintOnly(const Layout &layout, int cycleCount)
{
    return _start([&](IfJobBuilder &b, JobKey k) { return b.buildJobLayerPrintOnly(layout, cycleCount, k); });
}

bool JobControler::startColorRipOnly(const Job &job, const Layout &layout)
{
    return _start([&](IfJobBuilder &b, JobKey k) { return b.buildColorRipOnly(job, layout, k); });
}

// One chain whatever files the environment keeps; only the tiled counterpart switches to an
// optimised one.
bool JobControler::startColorRIPnPrint(const Job &job, const Layout &layout, int cycleCount)
{
    return _start([&](IfJobBuilder &b, JobKey k) {
        return b.buildColorRIPnPrint(job, layout, cycleCount, k);
    });
}

bool JobControler::startColorPagesRIP_Print(const Layout &layout, int cycleCount)
{
    return _start([&](IfJobBuilder &b, JobKey k) { return b.buildColorPagesRIP_Print(layout, cycleCount, k); });
}

bool JobControler::startColorPagesPrintOnly(const Layout &layout, int cycleCount)
{
    return _start([&](IfJobBuilder &b, JobKey k) { return b.buildColorPagesPrintOnly(layout, cycleCount, k); });
}

bool JobControler::startAppRipOnly(const Job &job, const Layout &layout)
{
    return _start([&](IfJobBuilder &b, JobKey k) { return b.buildAppRipOnly(job, layout, k); });
}

bool JobControler::startAppPagesRIP_Print(const Layout &layout, int cycleCount)
{
    return _start([&](IfJobBuilder &b, JobKey k) { return b.buildAppPagesRIP_Print(layout, cycleCount, k); });
}

bool JobControler::startAppPagesPrintOnly(const Layout &layout, int cycleCount)
{
    return _start([&](IfJobBuilder &b, JobKey k) { return b.buildAppPagesPrintOnly(layout, cycleCount, k); });
}

bool JobControler::startAnywhereRIP_Print(const Layout &layout, int cycleCount)
{
    return _start([&](IfJobBuilder &b, JobKey k) { return b.buildAnywhereRIP_Print(layout, cycleCount, k); });
}

// The caller picks this kind itself. Nothing here looks into the layout, as the tiled starts do,
// and a null one goes on to the builder as it is.
bool JobControler::startAnywherePrintOnly(const Layout &layout, int cycleCount)
{
    return _start([&](IfJobBuilder &b, JobKey k) { return b.buildAnywherePrintOnly(layout, cycleCount, k); });
}

bool JobControler::startSpool(int printerNo, const QString &inputPath, int method,
                              const QString &conditionName, bool forceCopy)
{
    bool result = false;
    try {
        if (foundation::AppStat::getInstance().isFinalizing())
            foundation::ExceptionUtil::normalReturn();
        jobstore::AbDirControler *store = jobstore::AbDirControler::forMethod(method);
        if (!store)
            foundation::ExceptionUtil::abnormalReturn(QStringLiteral("No method %1").arg(method));
        // Checked before makeJob, so a full job list is refused without a new job having been
        // made. The warning tells the user; the abnormal return ends the start.
        if (!store->checkJobCount()) {
            IfMainMediator::getInstance().showWarning(foundation::MsgLocalizer::getString(
                QString::fromLatin1(jobstore::AbDirControler::MSG_MAX_OVER)));
            foundation::ExceptionUtil::abnormalReturn(QStringLiteral("Job count over"));
        }
        // Filled by makeJob with the key of the new job, by which _startMade finds it again in the
        // store.
        foundation::STRING name;
        jobstore::SpoolIntake::makeJob(printerNo, inputPath, method, conditionName, forceCopy,
                                       name);
        _startMade(printerNo, method, name.getString(), inputPath);
        result = true;
    } catch (...) {
        result = handleControlerFault();
    }
    return result;
}

// The job exists already, so the job count is not checked here as it is in startSpool.
bool JobControler::startMadeSpool(int printerNo, int method, const QString &key,
                                  const QString &inputPath)
{
    bool result = false;
    try {
        _startMade(printerNo, method, key, inputPath);
        result = true;
    } catch (...) {
        result = handleControlerFault();
    }
    return result;
}

void JobControler::_startMade(int printerNo, int method, const QString &key,
                              const QString &inputPath)
{
    jobstore::AbDirControler *store = jobstore::AbDirControler::forMethod(method);
    if (!store)
        foundation::ExceptionUtil::abnormalReturn(QStringLiteral("No method %1").arg(method));
    // The type of the store decides: only an editable store's jobs get a spool structure, the
    // others take the short way at the end.
    if (auto *editable = dynamic_cast<jobstore::AbEditableDirControler *>(store)) {
        // Job and builder are fetched before the start lock is taken, so other starts do not wait
        // for the store.
        const std::shared_ptr<jobstore::JobDir> job = editable->getJobDir(key);
        IfJobBuilder &builder = _getBuilder();
        std::scoped_lock start(i_oStartLock);
        _startBuilt(
            [&](IfJobBuilder &b, JobKey k) {
                // What the spool's steps write into the new job folder as they are made (the
                // spot document of the preview inspection) is synced together, before any step
                // is queued.
                foundation::DurableFile::SyncBatch durable;
                std::shared_ptr<AbJobStructure> spool = b.buildSpool(printerNo, job, k);
                QString unsynced;
                // A failed sync throws out of the build, before _startBuilt files the structure:
                // no map entry has to be undone and no step has been queued.
                if (!durable.commit(&unsynced))
                    foundation::ExceptionUtil::abnormalReturn(unsynced);
                return spool;
            },
            builder);
        return;
    }
    // A printer-command file needs no spool run: it is listed and reported at once.
    jobstore::IfJobTabler::getInstance().addJob(method, key);
    // The input path serves only this message, and just its last part is shown: /in/a.prn appears
    // as a.prn.
    IfMainMediator::getInstance().showQuietInfo(foundation::MsgLocalizer::getFormatString(
        QString::fromLatin1(MSG_SPOOL_FINISH), QFileInfo(inputPath).fileName()));
}

void JobControler::update(AbJobStructure &structure, AbJobStructure *const &)
{
    {
        std::scoped_lock guard(i_oMapLock);
        const auto found = i_strcExec_m.find(structure.getKey());
        // Comparing the pointer as well as the key makes sure a structure removes only its own
        // entry. After a cancel the entry is gone, and a late report of the end changes nothing.
        if (found != i_strcExec_m.end() && found->second.get() == &structure)
            i_strcExec_m.erase(found);
    }
    // A later print job of the same printer may be waiting for this one to leave.
    JobWaitPulse::pulse();
}

void JobControler::cancelJob(JobKey key)
{
    std::shared_ptr<AbJobStructure> structure;
    {
        std::scoped_lock guard(i_oMapLock);
        const auto found = i_strcExec_m.find(key);
        if (found == i_strcExec_m.end())
            return;
        // Taken over before the erase, so the structure stays alive for cancelMethods. Of two
        // cancels of the same key, only the one that finds the entry goes on.
        structure = std::move(found->second);
        i_strcExec_m.erase(found);
    }
    // The entry has left the map, so waiting jobs can move up now, even if cancelMethods takes
    // long or throws.
    JobWaitPulse::pulse();
    try {
        structure->cancelMethods();
    } catch (...) {
        handleControlerFault();
    }
}

void JobControler::cancelAllJobs()
{
    std::vector<std::shared_ptr<AbJobStructure>> snapshot;
    {
        std::scoped_lock guard(i_oMapLock);
        // Copied in rising key order. A job filed after this point is not in the copy and keeps
        // running.
        for (const auto &entry : i_strcExec_m)
            snapshot.push_back(entry.second);
    }
    // Keys 10, 20 and 30 are cancelled as 30, 20, 10. Oldest first, each pulse could let the next
    // print job move up just before its own cancel.
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        {
            std::scoped_lock guard(i_oMapLock);
            const auto found = i_strcExec_m.find((*it)->getKey());
            // Gone meanwhile (it ended, or another cancel took it): nothing left to cancel.
            if (found == i_strcExec_m.end() || found->second != *it)
                continue;
            i_strcExec_m.erase(found);
        }
        JobWaitPulse::pulse();
        try {
            (*it)->cancelMethods();
        } catch (...) {
            // Handled for each job, so one failing cancel does not keep the older ones running.
            handleControlerFault();
        }
    }
}

// Walks the map from the oldest key. With print job 10, RIP-only job 20 and print job 30 on one
// printer, 30 gets false while 10 is there, and true once 10 has left, since 20 does not print.
bool JobControler::isFirstPrintJob(JobKey key, int printerNo) const
{
    std::scoped_lock guard(i_oMapLock);
    for (const auto &[held, structure] : i_strcExec_m) {
        // These structure calls run under the map's lock, so they may take no more than the
        // structure's request-list lock.
        if (printerNo > 0 && structure->getPrinterNo() != printerNo)
            continue;
        // Tested before the print check, so a job does not block itself. Keys rise, so nothing
        // older can follow; a key no longer in the map is judged by its place in the order.
        if (key <= held)
            return true;
        if (structure->isPrintJobStructure())
            return false;
    }
    return true;
}

bool JobControler::isFirstPrintJob(JobKey key) const
{
    return isFirstPrintJob(key, 0);
}

std::shared_ptr<AbJobStructure> JobControler::getExecutingStructure(JobKey key) const
{
    std::shared_ptr<AbJobStructure> structure;
    try {
        {
            std::scoped_lock guard(i_oMapLock);
            const auto found = i_strcExec_m.find(key);
            if (found != i_strcExec_m.end())
                structure = found->second;
        }
        // Thrown with the map's lock already released and caught just below: the miss is reported,
        // and the caller still gets null rather than an exception.
        if (!structure)
            foundation::ExceptionUtil::abnormalReturn(QStringLiteral("No job %1").arg(key));
    } catch (...) {
        handleControlerFault();
    }
    return structure;
}

int JobControler::getExecutingJobCount() const
{
    std::scoped_lock guard(i_oMapLock);
    // Counts jobs without a print step too, and one that is filed but still queueing its requests.
    return static_cast<int>(i_strcExec_m.size());
}

std::optional<int> JobControler::queryProgress() const
{
    std::vector<std::shared_ptr<AbJobStructure>> executing;
    {
        std::scoped_lock guard(i_oMapLock);
        // The copied shared pointers keep the structures alive if they end or are cancelled while
        // their rows are read.
        for (const auto &[key, structure] : i_strcExec_m)
            executing.push_back(structure);
    }
    if (executing.empty())
        return std::nullopt;
    // The rows are read after the map's lock is released: a structure's monitor comes first.
    std::int64_t sum = 0;
    int bars = 0;
    for (const std::shared_ptr<AbJobStructure> &structure : executing) {
        for (const std::shared_ptr<AbProgressContent> &row : structure->queryProgressRows()) {
            // A row without a colour counts as having no bar and must not pull the mean down.
            if (!row || !row->getLook().oColor)
                continue;
            sum += std::clamp(row->getCurrentPercent(), 0, 100);
            ++bars;
        }
    }
    // Integer division rounds down: bars at 100, 100 and 99 give 299 / 3 = 99, so 100 needs every
    // bar full. Jobs without a single bar give 0, not the empty answer.
    return bars > 0 ? int(sum / bars) : 0;
}

} // namespace kelp::engine
