// The one entry through which work is started, watched and cancelled: every start of work ends
// in a start<Kind> operation, in startSpool or (a job a hot folder's intake made) in
// startMadeSpool. For each, the job builder makes the job's structure; the controller keeps it
// under a key of its own among the running jobs and has it queue its requests, and forgets it when
// the structure reports its end (the controller observes every structure).
// It also answers how many jobs execute (the foundation's IfExecutingJobs) and whether a job is
// its printer's first print job. Process-wide singleton, never disposed; any thread.
// Lock order: the start lock, then a structure's monitor, then the executing map's lock; under
// the map's lock only a structure's request-list lock is taken.
#pragma once

#include "engine/AbJobStructure.h"
#include "engine/JobKey.h"

#include "foundation/logging/IfExecutingJobs.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace kelp::jobstore {
class JobDir;
class LayoutDir;
} // namespace kelp::jobstore

namespace kelp::engine {

class IfJobBuilder;

class JobControler final : public AbJobStructure::Observable::Observer,
                           public foundation::IfExecutingJobs {
public:
    using Job = std::shared_ptr<jobstore::JobDir>;
    using Layout = std::shared_ptr<jobstore::LayoutDir>;
    // Milliseconds since the epoch; the test seam of the key clock.
    using Clock = std::function<std::int64_t()>;

    static constexpr const char *MSG_SPOOL_FINISH = "IJ1_JOB001_SPL_FINISH";

    // Made on first use (the program's wiring makes it and installs it as the foundation's
    // IfExecutingJobs).
    static JobControler &getInstance();

    // Starts of the job kinds. Each answers true when the job was started or the application
    // is finishing (nothing is started then), false when the builder made no structure or the
    // start failed otherwise (reported to the central handler).
    bool startWhiteGenerateRipOnly(const Job &job, const Layout &layout);
    bool startWhiteGenerateRIPnPrint(const Job &job, const Layout &layout, int cycleCount);
    bool startWhiteGenerateRIP_Print(const Layout &layout, int cycleCount);
    bool startTileRipOnly(const Job &job, const Layout &layout);
    // The optimised chain when the environment keeps both the CMYK and the binary files.
    bool startTileRIPnPrint(const Job &job, const Layout &layout, int cycleCount);
    // The free-placement chain when the tiled job's edit parameters place tiles freely.
    bool startTileRIP_Print(const Layout &layout, int cycleCount);
    bool startTilePrintOnly(const Layout &layout, int cycleCount);
    bool startSpecialLayerPrintOnly(const Layout &layout, int cycleCount);
    bool startSpecialGenerateRipOnly(const Job &job, const Layout &layout);
    bool startSpecialGenerateRIPnPrint(const Job &job, const Layout &layout, int cycleCount);
    bool startSpecialGenerateRIP_Print(const Layout &layout, int cycleCount);
    bool startRipRipOnly(const Job &job, const Layout &layout);
    bool startRipPagesRIP_Print(const Layout &layout, int cycleCount);
    bool startRipPagesPrintOnly(const Layout &layout, int cycleCount);
    bool startPanelRipOnly(const Job &job, const Layout &layout);
    bool startPanelRIP_Print(const Layout &layout, int cycleCount);
    bool startPanelPrintOnly(const Layout &layout, int cycleCount);
    bool startPageLayerPrintOnly(const Layout &layout, int cycleCount);
    bool startVqxPrint(const Job &job, int cycleCount);
    bool startJobLayerRIP_Print(const Layout &layout, int cycleCount);
    bool startJobLayerPrintOnly(const Layout &layout, int cycleCount);
    bool startColorRipOnly(const Job &job, const Layout &layout);
    bool startColorRIPnPrint(const Job &job, const Layout &layout, int cycleCount);
    bool startColorPagesRIP_Print(const Layout &layout, int cycleCount);
    bool startColorPagesPrintOnly(const Layout &layout, int cycleCount);
    bool startAppRipOnly(const Job &job, const Layout &layout);
    bool startAppPagesRIP_Print(const Layout &layout, int cycleCount);
    bool startAppPagesPrintOnly(const Layout &layout, int cycleCount);
    bool startAnywhereRIP_Print(const Layout &layout, int cycleCount);
    bool startAnywherePrintOnly(const Layout &layout, int cycleCount);

    // Intake of one file for the printer and job kind (0 colour, 1 application separation,
    // 2 RIP separation, 3 printer-command file) with the named saved condition: the job store
    // makes the job (jobstore::SpoolIntake), then its spool starts as startMadeSpool's. A
    // printer-command file is listed at once and gets no executing job.
    bool startSpool(int printerNo, const QString &inputPath, int method,
                    const QString &conditionName, bool forceCopy);
    // The spool start of a job the job store has just made of the file at inputPath (a hot
    // folder's file): its spool is built and queued, or a printer-command job is listed and
    // reported. false when that fails (reported to the central handler).
    bool startMadeSpool(int printerNo, int method, const QString &key, const QString &inputPath);

    // A structure ended: its entry leaves the map.
    void update(AbJobStructure &structure, AbJobStructure *const &argument) override;
    // Cancels the job of that key; a key not in the map is ignored.
    void cancelJob(JobKey key);
    // Cancels every executing job, the newest first.
    void cancelAllJobs();
    // No job of the printer (printerNo 0 or less: of any printer) started before key still has
    // a print step.
    bool isFirstPrintJob(JobKey key, int printerNo) const;
    bool isFirstPrintJob(JobKey key) const;
    // The executing structure of the key; null (reported as an abnormal return) when none.
    std::shared_ptr<AbJobStructure> getExecutingStructure(JobKey key) const;
    int getExecutingJobCount() const override;
    // How far the executing jobs have come, 0 to 100: the mean of the bars of their progress
    // rows (a row not started yet counts 0, so 100 only when every step has ended); none when no
    // job executes.
    std::optional<int> queryProgress() const;

    // Replaces the key clock (nullptr: the system clock); answers the previous one.
    Clock setClock(Clock clock);

private:
    JobControler();
    ~JobControler() override;

    using Build = std::function<std::shared_ptr<AbJobStructure>(IfJobBuilder &, JobKey)>;

    // The spool start of a made job; failures are thrown.
    void _startMade(int printerNo, int method, const QString &key, const QString &inputPath);
    // The shared start: key, build, file and queue, all under the start lock.
    bool _start(const Build &build);
    // Key creation, filing and queueing of a built structure; the caller holds the start lock.
    void _startBuilt(const Build &build, IfJobBuilder &builder);
    // A new key: the clock's time, or one ms after the last key when the clock has not passed
    // it. The caller holds the start lock.
    JobKey _createJobStructKey();
    static IfJobBuilder &_getBuilder();
    bool _isTileFreeLocation(const Layout &layout) const;
    std::int64_t _now() const;

    // Held from key creation until the structure has queued its requests, so jobs queue in the
    // order of their keys.
    std::mutex i_oStartLock;
    JobKey i_oLastKey = 0;
    mutable std::mutex i_oClockLock;
    Clock i_oClock;
    mutable std::mutex i_oMapLock;
    std::map<JobKey, std::shared_ptr<AbJobStructure>> i_strcExec_m;
};

} // namespace kelp::engine
