// RIP and print of a 10-page PDF end to end through the job controller, in one engine pass
// (RIP-and-print) and as a RIP followed by a print (RIP-then-print), each next to the engine
// and print stand-ins' bare calls doing the same work on the same job in the same run. Every
// side reports pages per minute; the ratio of a bare figure to its end-to-end figure is the job
// engine's own cost (requests, channels, statuses, documents):
//     build/bench/bench_ripprint
// And the bare RIP-and-print next to Ghostscript alone rendering the same ten pages to CMYK at
// the same resolution and size (one run, its pages handed over a pipe as the engine takes them
// and thrown away), each iteration a pair doing both, in turns which goes first, after a pair of
// warm-up: x_gs is the median of the pairs' ratios of their times, and the processor time the RIP-and-print spends outside Ghostscript (this process, every thread)
// against Ghostscript's own (its ended children), with this process's share in the kernel
// (rip_own_sys_s) and its page faults (rip_own_faults); gs_reader_cpu_s is what this process
// spends taking Ghostscript alone's pages from the pipe (not counted in gs_cpu_s). gs_to_null_s is
// Ghostscript told to write to /dev/null, which it skips (outside the timing, for comparison only).
// The RIP-and-print also writes each page's halftoned file (about 6 MB a page) to the
// installation's disk and the print's file, which Ghostscript alone does not; with the
// environment's default it keeps no contone files, the KeepingCmyk variant has it keep them (about
// 50 MB a page more):
//     build/bench/bench_ripprint --benchmark_filter='^BM_Bare.*NextToGhostscript'
// And RIP-and-print as the job list's command starts it, through the job engine with the real
// job tabler, next to the bare call and Ghostscript alone, the three in turns (Ghostscript alone
// in the middle, so that each of the other two runs next to it, first and last by turns):
//     build/bench/bench_ripprint --benchmark_filter=FromMenu
// State: a temporary installation on the program's start-up wiring (BenchJobInstallation.h),
// one printer writing to a File port, the job spooled once; the engine runs its real checks,
// the disk monitor included (a monitor that keeps no reserve, so a full shared disk does not
// stop the run), and the print writes the command file into the installation's "Out" folder,
// emptied after each run outside the timing. The RIP renders at the device profile's default
// 360 dpi (the device profile the job names has no record), 100 % scale, no turn, no presets;
// its colours are matched through ICC profiles (colord-data's sRGB and Ghostscript's press
// profile in, a device profile made as the demo's profile package makes it out, the perceptual
// intent), and Ghostscript alone is given the same profiles and intent; the environment is the
// installation's default, whose RIP-and-print keeps no CMYK files (so each page is halftoned row
// by row as Ghostscript hands it over).
#include "BenchRun.h"
#include "BenchGhostscript.h"
#include "DemoIccProfiles.h"
#include "BenchJobInstallation.h"
#include "BenchJobListWindow.h"
#include "BenchSummary.h"

#include "engine/JobControler.h"

#include "shell/AbJobTableModel.h"
#include "shell/IfMainWindowMediator.h"
#include "shell/IfTablerMediator.h"
#include "shell/JobTabler.h"
#include "shell/JobInfo.h"
#include "shell/command/CommandJobContext.h"
#include "shell/command/CommandSupport.h"
#include "shell/command/IfJobStarter.h"

#include "jobstore/AbEditableDirControler.h"

#include "jobstore/ClDirControler.h"
#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"
#include "jobstore/LocationPages.h"

#include "jobmodel/XmlAreaV.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlPrint.h"
#include "jobmodel/XmlRip.h"
#include "jobmodel/XmlSpool.h"

#include "settings/AbPropOutPort.h"
#include "settings/AccessXml.h"
#include "settings/PortControler.h"
#include "settings/PortControlers.h"
#include "settings/PropPortFile.h"
#include "settings/XmlEnv.h"

#include "foundation/native/CommandPrint.h"
#include "foundation/logging/JobStatLiteral.h"
#include "foundation/logging/MethodLiteral.h"
#include "foundation/native/OrbRip.h"
#include "foundation/values/PtDouble.h"
#include "foundation/values/RectDouble.h"

#include "vex/VexRaster.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QFileInfo>
#include <QtCore/QItemSelectionModel>
#include <QtCore/QProcess>
#include <QtCore/QThread>
#include <QtCore/QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int c_ripPrintPages = 10;

// The job's ICC profiles, under the installation's profile folder.
constexpr const char *c_rgbProfile = "sRGB.icm";
constexpr const char *c_cmykProfile = "TalvorCMYK.icm";
constexpr const char *c_deviceProfile = "BenchPress";

// A free profile of this machine (colord-data, Ghostscript's own), copied to target.
bool copySystemProfile(const QString &fileName, const QString &target)
{
    QStringList folders{QStringLiteral("/usr/share/color/icc/colord"),
                        QStringLiteral("/usr/share/color/icc/ghostscript")};
    const QDir gs(QStringLiteral("/usr/share/ghostscript"));
    for (const QString &version : gs.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        folders.append(gs.filePath(version) + QStringLiteral("/iccprofiles"));
    QDir().mkpath(QFileInfo(target).path());
    for (const QString &folder : folders)
        if (QFileInfo::exists(folder + QLatin1Char('/') + fileName))
            return QFile::copy(folder + QLatin1Char('/') + fileName, target);
    return false;
}

// The repository's 20-page fixture, found from this file's path (relative to the build folder
// when the compiler was given a relative one).
QString ripPrintTwentyPages()
{
    const QString source = QString::fromUtf8(__FILE__);
    const QString buildDir = QStringLiteral(KELP_NATIVE_BUILD_DIR "/..");
    const QDir benchDir =
        QFileInfo(QDir::isAbsolutePath(source) ? source : buildDir + QLatin1Char('/') + source)
            .dir();
    return benchDir.absoluteFilePath(QStringLiteral("../tests/fixtures/rip/twenty-pages.pdf"));
}

// The installation, its printer writing to a File port, and one spooled 10-page PDF job laid
// on a wide roll.
class RipPrintInstallation : public kelp::bench::BenchJobInstallation {
public:
    RipPrintInstallation()
        : BenchJobInstallation([](kelp::settings::PrinterEnv &printer, const QString &dir) {
              auto port = std::make_shared<kelp::settings::PropPortFile>();
              port->set(QString::fromLatin1(kelp::settings::PropPortFile::KEY_DIRECTORY),
                        dir + QStringLiteral("/Out"));
              port->set(QString::fromLatin1(kelp::settings::PropPortFile::KEY_AUTO_FILE_NAME),
                        true);
              printer.setPortCode(port->queryPortCode());
              printer.setPortProperty(port);
          })
    {
        QDir().mkpath(out());
        const QString input = path() + QStringLiteral("/In/Ten.pdf");
        QDir().mkpath(QFileInfo(input).path());
        // The first ten pages of the fixture, as a PDF of their own.
        QProcess gs;
        gs.start(QStringLiteral("gs"),
                 {QStringLiteral("-q"), QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"),
                  QStringLiteral("-dNOPAUSE"), QStringLiteral("-sDEVICE=pdfwrite"),
                  QStringLiteral("-dFirstPage=1"),
                  QStringLiteral("-dLastPage=%1").arg(c_ripPrintPages),
                  QStringLiteral("-sOutputFile=") + input, ripPrintTwentyPages()});
        if (!gs.waitForFinished(120000) || gs.exitCode() != 0)
            return;
        kelp::engine::JobControler &controler = kelp::engine::JobControler::getInstance();
        controler.startSpool(PRINTER, input, kelp::foundation::MethodLiteral::IDX_COLOR,
                             QStringLiteral("Bench"), true);
        waitEnded();
        kelp::jobstore::ClDirControler &cl = kelp::jobstore::ClDirControler::getInstance();
        const QStringList keys = cl.getJobKeySet();
        if (keys.size() != 1)
            return;
        i_pJob = cl.getJobDir(keys.first());
        i_pLayout = i_pJob ? cl.getLayoutDir(i_pJob->getLayoutDir()) : nullptr;
        if (!i_pLayout)
            return;
        auto area = kelp::settings::AccessXml::newPropertyAs<kelp::jobmodel::XmlAreaV>(
            QStringLiteral("XmlAreaV"), PRINTER);
        area->setPrintArea(kelp::foundation::RectDouble(0, 0, 1000, 100000));
        area->setOrgPosition(kelp::foundation::PtDouble(0, 0));
        kelp::bench::mustSave(i_pLayout->saveAreaParam(std::move(area)));
        // The colours matched through ICC profiles, as Ghostscript alone is told.
        i_sProfiles = kelp::settings::XmlEnv::getInstance()->queryProfileDir();
        std::array<std::vector<int>, 4> plain;
        for (std::vector<int> &curve : plain)
            for (int v = 0; v < 256; ++v)
                curve.push_back(v);
        if (!copySystemProfile(QStringLiteral("sRGB.icc"), inputProfile(c_rgbProfile))
            || !copySystemProfile(QStringLiteral("default_cmyk.icc"), inputProfile(c_cmykProfile))
            || !kelp::demo::demoWriteDeviceProfile(QString::fromLatin1(c_deviceProfile), plain,
                                                   deviceProfile()))
            return;
        i_pLayout->getPrintParam()->setDeviceProfile(77, QString::fromLatin1(c_deviceProfile));
        kelp::bench::mustSave(i_pLayout->savePrintParam());
        kelp::jobmodel::XmlEdit *edit = i_pJob->getEditParam();
        edit->setColorMaching(true);
        edit->setRgbMatching(true);
        edit->setRgbProfile(1, QString::fromLatin1(c_rgbProfile));
        edit->setCmykMatching(true);
        edit->setCmykProfile(101, QString::fromLatin1(c_cmykProfile));
        edit->setIllustMatching(kelp::jobmodel::XmlEdit::IDX_MCH_ICM);
        edit->setIllustIntent(kelp::jobmodel::XmlEdit::IDX_INTNT_PERCEPTUAL);
        kelp::bench::mustSave(i_pJob->saveEditParam());
        i_bProfiled = true;
    }

    QString inputProfile(const char *name) const
    {
        return i_sProfiles + QStringLiteral("/Input/") + QLatin1String(name);
    }
    QString deviceProfile() const
    {
        return i_sProfiles + QStringLiteral("/Device/") + QLatin1String(c_deviceProfile);
    }

    bool isReady() const
    {
        return i_bProfiled && i_pJob && i_pLayout && i_pJob->getSpoolInfo()
            && i_pJob->getSpoolInfo()->queryPages() == c_ripPrintPages;
    }
    QString out() const { return path() + QStringLiteral("/Out"); }
    // The job's and its layout's handles as a command takes them: a job that ended released
    // the ones it had.
    std::shared_ptr<kelp::jobstore::JobDir> job() const
    {
        return kelp::jobstore::ClDirControler::getInstance().getJobDir(i_pJob->getSubDir());
    }
    std::shared_ptr<kelp::jobstore::LayoutDir> layout() const
    {
        return kelp::jobstore::ClDirControler::getInstance().getLayoutDir(i_pLayout->getSubDir());
    }

    static void waitEnded()
    {
        while (kelp::engine::JobControler::getInstance().getExecutingJobCount() > 0)
            QThread::msleep(2);
    }
    // The command files of the run before go, so each run writes into an empty folder.
    void clearOut() const
    {
        QDir folder(out());
        for (const QString &name : folder.entryList(QDir::Files))
            folder.remove(name);
    }

private:
    std::shared_ptr<kelp::jobstore::JobDir> i_pJob;
    std::shared_ptr<kelp::jobstore::LayoutDir> i_pLayout;
    QString i_sProfiles;  // the environment document's profile folder
    bool i_bProfiled = false;
};

RipPrintInstallation &ripPrintInstallation()
{
    static RipPrintInstallation c_oInstallation;
    return c_oInstallation;
}

// Pages per minute of the timed runs.
void ripPrintCount(benchmark::State &state, std::chrono::steady_clock::duration spent)
{
    const double minutes = std::chrono::duration<double>(spent).count() / 60;
    state.counters["pages/min"] =
        minutes > 0 ? static_cast<double>(state.iterations()) * c_ripPrintPages / minutes : 0;
}

// What a run left that it should not have: empty when it printed once.
QString ripPrintFault(const RipPrintInstallation &root, int result, bool throughEngine)
{
    const QStringList files = QDir(root.out()).entryList(QDir::Files);
    const int status =
        kelp::jobstore::ClDirControler::getInstance().getJobStatus(root.job()->getSubDir());
    if (result == 0 && files.size() == 1
        && (!throughEngine || status == kelp::foundation::JobStatLiteral::IDX_JOB_PRINTED))
        return QString();
    return QStringLiteral("result %1, status %2, files: %3").arg(result).arg(status).arg(files.join(u' '));
}

// One end-to-end run per iteration through the controller; start() starts it.
template <class Start>
void ripPrintThroughEngine(benchmark::State &state, Start start)
{
    RipPrintInstallation &root = ripPrintInstallation();
    if (!root.isReady()) {
        state.SkipWithError("the 10-page job was not spooled");
        return;
    }
    QString fault;
    std::chrono::steady_clock::duration spent{};
    for (auto _ : state) {
        const auto begun = std::chrono::steady_clock::now();
        const bool started = start(root);
        RipPrintInstallation::waitEnded();
        spent += std::chrono::steady_clock::now() - begun;
        state.PauseTiming();
        if (fault.isEmpty())
            fault = ripPrintFault(root, started ? 0 : -1, true);
        root.clearOut();
        state.ResumeTiming();
    }
    if (!fault.isEmpty())
        state.SkipWithError(fault.toStdString().c_str());
    ripPrintCount(state, spent);
}

void BM_RipAndPrintTenPagePdf(benchmark::State &state)
{
    ripPrintThroughEngine(state, [](RipPrintInstallation &root) {
        return kelp::engine::JobControler::getInstance().startColorRIPnPrint(root.job(),
                                                                             root.layout(), 1);
    });
}
BENCHMARK(BM_RipAndPrintTenPagePdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// The same engine and print calls with the same documents, without the job engine: one run.
// keepCmyk: the environment has RIP-and-print keep its CMYK files (else as the installation has
// it: the default keeps none).
template <class Run>
int ripPrintBareOnce(RipPrintInstallation &root, Run run, bool keepCmyk = false)
{
    const std::shared_ptr<kelp::jobstore::JobDir> job = root.job();
    const std::shared_ptr<kelp::jobstore::LayoutDir> layout = root.layout();
    const auto printer = kelp::settings::Controlers::getModelControler()->getPrinterEnv(
        kelp::bench::BenchJobInstallation::PRINTER);
    const std::unique_ptr<kelp::settings::XmlEnv> env = printer->getAppEnvClone();
    if (env && keepCmyk)
        env->setRipPrintCreateCmyk(true);
    const std::shared_ptr<kelp::settings::AbPropOutPort> port =
        kelp::settings::PortControlers::getInstance()
            .getControler(kelp::bench::BenchJobInstallation::PRINTER)
            ->getJobPortProperty();
    kelp::foundation::OrbRip orb(job->getInputFilePath(), job->getThisDir(), job->getWrkDir(),
                                 job->getRipLogger(), kelp::bench::BenchJobInstallation::PRINTER);
    orb.startProgress();
    return env && port ? run(orb, *env, *job, *layout, *port) : -1;
}

template <class Run>
void ripPrintBare(benchmark::State &state, Run run)
{
    RipPrintInstallation &root = ripPrintInstallation();
    if (!root.isReady()) {
        state.SkipWithError("the 10-page job was not spooled");
        return;
    }
    QString fault;
    std::chrono::steady_clock::duration spent{};
    for (auto _ : state) {
        const auto begun = std::chrono::steady_clock::now();
        const int result = ripPrintBareOnce(root, run);
        spent += std::chrono::steady_clock::now() - begun;
        state.PauseTiming();
        if (fault.isEmpty())
            fault = ripPrintFault(root, result, false);
        root.clearOut();
        state.ResumeTiming();
    }
    if (!fault.isEmpty())
        state.SkipWithError(fault.toStdString().c_str());
    ripPrintCount(state, spent);
}

int bareRipAndPrint(kelp::foundation::OrbRip &orb, const kelp::settings::XmlEnv &env,
                    kelp::jobstore::JobDir &job, kelp::jobstore::LayoutDir &layout,
                    kelp::settings::AbPropOutPort &port)
{
    const std::unique_ptr<kelp::jobstore::LocationPages> pages = layout.createLocationPages();
    return pages ? orb.colorRipPrint(env, *job.getSpoolInfo(), *layout.getPrintParam(),
                                     *job.getEditParam(), *pages, port)
                 : -1;
}

void BM_BareRipAndPrintTenPagePdf(benchmark::State &state)
{
    ripPrintBare(state, bareRipAndPrint);
}
BENCHMARK(BM_BareRipAndPrintTenPagePdf)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

void BM_RipThenPrintTenPagePdf(benchmark::State &state)
{
    ripPrintThroughEngine(state, [](RipPrintInstallation &root) {
        return kelp::engine::JobControler::getInstance().startColorPagesRIP_Print(root.layout(),
                                                                                  1);
    });
}
BENCHMARK(BM_RipThenPrintTenPagePdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_BareRipThenPrintTenPagePdf(benchmark::State &state)
{
    ripPrintBare(state, [](kelp::foundation::OrbRip &orb, const kelp::settings::XmlEnv &env,
                           kelp::jobstore::JobDir &job, kelp::jobstore::LayoutDir &layout,
                           kelp::settings::AbPropOutPort &port) {
        if (orb.colorRip(env, *job.getSpoolInfo(), *job.getRipInfo(), *layout.getPrintParam(),
                         *job.getEditParam())
            != 0)
            return -1;
        const std::unique_ptr<kelp::jobstore::LocationPages> pages = layout.createLocationPages();
        kelp::foundation::CommandPrint print(layout.getThisDir(), layout.getWrkDir(),
                                             layout.getPrintLogger(),
                                             kelp::bench::BenchJobInstallation::PRINTER);
        return pages ? print.colorPagesPrint(env, *layout.getPrintParam(), *pages, port) : -1;
    });
}
BENCHMARK(BM_BareRipThenPrintTenPagePdf)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

// Processor time so far of this process (every thread) and of its ended children, in seconds.
struct RipPrintCpu {
    double dOwn = 0;
    double dChildren = 0;
    double dOwnSystem = 0;  // the part of dOwn spent in the kernel
    double dOwnFaults = 0;  // page faults of this process that took no disk read
};

RipPrintCpu ripPrintCpuNow()
{
    rusage own{}, children{};
    ::getrusage(RUSAGE_SELF, &own);
    ::getrusage(RUSAGE_CHILDREN, &children);
    const auto seconds = [](const timeval &time) {
        return double(time.tv_sec) + double(time.tv_usec) / 1e6;
    };
    return {seconds(own.ru_utime) + seconds(own.ru_stime),
            seconds(children.ru_utime) + seconds(children.ru_stime), seconds(own.ru_stime),
            double(own.ru_minflt)};
}

// Ghostscript alone on the job's ten pages, as the engine starts it (CMYK, the resolution the
// engine renders the frame at: the page's size from the spooled preview, 360 dpi, 100 %; the
// job's ICC profiles and intent), in one run. Its pages come out as the engine takes them: written to its standard output, a pipe
// as large as the engine's, read here into one buffer and thrown away. Or, with toNull, written
// to /dev/null, which Ghostscript does not write at all (no write calls: its pages reach no
// one), shown only for comparison.
bool ghostscriptAlone(RipPrintInstallation &root, bool toNull)
{
    const std::shared_ptr<kelp::jobstore::JobDir> job = root.job();
    const auto *spool = job->getSpoolInfo();
    constexpr int DPI = 360;
    const double scanIn = spool->queryPreviewScan() / spool->queryScanResolution();
    const double feedIn = spool->queryPreviewFeed() / spool->queryFeedResolution();
    const double xDpi = int(scanIn * DPI) / scanIn, yDpi = int(feedIn * DPI) / feedIn;
    return kelp::bench::ghostscriptToPipe(
        {QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"), QStringLiteral("-dNOPAUSE"),
         QStringLiteral("-dNOPROMPT"), QStringLiteral("-dQUIET"), QStringLiteral("-sDEVICE=pamcmyk32"),
         QStringLiteral("-r%1x%2").arg(xDpi, 0, 'f', 3).arg(yDpi, 0, 'f', 3),
         QStringLiteral("-dFirstPage=1"), QStringLiteral("-dLastPage=%1").arg(c_ripPrintPages),
         QStringLiteral("-sDefaultRGBProfile=") + root.inputProfile(c_rgbProfile),
         QStringLiteral("-sDefaultCMYKProfile=") + root.inputProfile(c_cmykProfile),
         QStringLiteral("-sOutputICCProfile=") + root.deviceProfile(),
         QStringLiteral("-dRenderIntent=0"), QStringLiteral("-dBlackPtComp=0"),
         QStringLiteral("-f"), job->getInputFilePath()},
        toNull);
}

void ripPrintNextToGhostscript(benchmark::State &state, bool keepCmyk)
{
    RipPrintInstallation &root = ripPrintInstallation();
    if (!root.isReady()) {
        state.SkipWithError("the 10-page job was not spooled");
        return;
    }
    QString fault;
    double gsWall = 0, ripWall = 0, gsCpu = 0, ripGsCpu = 0, ripOwnCpu = 0, ripOwnSystem = 0,
           ripOwnFaults = 0, readerCpu = 0;
    std::vector<double> ratios;
    kelp::bench::LoadSpan load;
    // One pair outside the figures first: the first run of each side pays for what the later
    // ones find ready (the page cache, Ghostscript's fonts, the engine's kept buffers).
    (void)ghostscriptAlone(root, false);
    (void)ripPrintBareOnce(root, bareRipAndPrint, keepCmyk);
    root.clearOut();
    // Which side goes first turns each iteration, so a load that drifts weighs on both alike.
    bool gsFirst = true;
    for (auto _ : state) {
        load.take();
        bool alone = false;
        int result = -1;
        double aloneWall = 0, ripPrintWall = 0;
        RipPrintCpu aloneBefore, aloneAfter, ripBefore, ripAfter;
        const auto runAlone = [&] {
            aloneBefore = ripPrintCpuNow();
            const auto begun = std::chrono::steady_clock::now();
            alone = ghostscriptAlone(root, false);
            aloneWall =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
            aloneAfter = ripPrintCpuNow();
        };
        const auto runRipPrint = [&] {
            ripBefore = ripPrintCpuNow();
            const auto begun = std::chrono::steady_clock::now();
            result = ripPrintBareOnce(root, bareRipAndPrint, keepCmyk);
            ripPrintWall =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
            ripAfter = ripPrintCpuNow();
        };
        kelp::bench::runInTurns(gsFirst, runAlone, runRipPrint);
        state.PauseTiming();
        gsWall += aloneWall;
        ripWall += ripPrintWall;
        if (aloneWall > 0)
            ratios.push_back(ripPrintWall / aloneWall);
        gsCpu += aloneAfter.dChildren - aloneBefore.dChildren;
        readerCpu += aloneAfter.dOwn - aloneBefore.dOwn;
        ripGsCpu += ripAfter.dChildren - ripBefore.dChildren;
        ripOwnCpu += ripAfter.dOwn - ripBefore.dOwn;
        ripOwnSystem += ripAfter.dOwnSystem - ripBefore.dOwnSystem;
        ripOwnFaults += ripAfter.dOwnFaults - ripBefore.dOwnFaults;
        if (fault.isEmpty())
            fault = alone ? ripPrintFault(root, result, false) : QStringLiteral("gs failed");
        root.clearOut();
        state.ResumeTiming();
    }
    load.take();
    // Ghostscript writing to /dev/null, once, outside the pairs.
    const auto nullBegun = std::chrono::steady_clock::now();
    const bool toNull = ghostscriptAlone(root, true);
    const double nullWall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - nullBegun).count();
    if (fault.isEmpty() && !toNull)
        fault = QStringLiteral("gs to /dev/null failed");
    if (!fault.isEmpty())
        state.SkipWithError(fault.toStdString().c_str());
    const double runs = double(state.iterations());
    state.counters["gs_s"] = gsWall / runs;
    state.counters["gs_to_null_s"] = nullWall;
    state.counters["rip_print_s"] = ripWall / runs;
    state.counters["x_gs"] = kelp::bench::spreadOf(ratios).dMedian;
    state.counters["gs_cpu_s"] = gsCpu / runs;
    state.counters["gs_reader_cpu_s"] = readerCpu / runs;
    state.counters["rip_gs_cpu_s"] = ripGsCpu / runs;
    state.counters["rip_own_cpu_s"] = ripOwnCpu / runs;
    state.counters["rip_own_sys_s"] = ripOwnSystem / runs;
    state.counters["rip_own_faults"] = ripOwnFaults / runs;
    state.counters["own_per_gs_cpu"] = ripGsCpu > 0 ? ripOwnCpu / ripGsCpu : 0;
    char more[96];
    std::snprintf(more, sizeof more, "own processor / gs's %.2f",
                  ripGsCpu > 0 ? ripOwnCpu / ripGsCpu : 0);
    kelp::bench::summarize(state,
                           keepCmyk ? "bare RIP and Print keeping CMYK" : "bare RIP and Print",
                           "gs alone", ratios, load, more);
}

using RipPrintMainWindow = kelp::bench::BenchJobListWindow;

// One RIP-and-print as the menu's "RIP and Print" command starts it, from the job list's
// selected row: the row's job and layout read as the command reads them (CommandJobContext), the
// job's old raster removed and the job engine started through the command's starter; then the
// GUI thread goes on with its events (the tabler's row updates) until the job engine has ended
// the job, the print's file in the "Out" folder by then. The command's checks of the job's
// documents are left out: the bench's job names no device profile (the RIP renders as
// ghostscriptAlone does), which the command's profile check refuses.
int ripPrintFromMenu(RipPrintMainWindow &window)
{
    if (!window.selectJob())
        return -1;
    const kelp::shell::CommandSelection selection = kelp::shell::CommandSupport::readSelection();
    if (selection.oJob_l.size() != 1)
        return -1;
    kelp::shell::CommandJobContext c;
    c.readJob(selection.iMethod, selection.oJob_l.first().getSubDir());
    if (!c.pJob || !c.pLayout || !c.pEditDirs)
        return -1;
    c.pEditDirs->removeRipData(c.pJob->getSubDir());
    if (!kelp::shell::IfJobStarter::getInstance().start(
            kelp::shell::IfJobStarter::Start::ColorRIPnPrint, c.pJob, c.pLayout, 1))
        return -1;
    window.waitJobsEnded();
    return window.i_sRefusal.isEmpty() ? 0 : -1;
}

// Three runs in one iteration, the floor in the middle so that each other side runs next to it,
// the order turning back and forth from iteration to iteration.
struct RipPrintSide {
    const char *pName;
    std::function<int()> run;
    double dWall = 0, dOwnCpu = 0, dChildCpu = 0;
    std::vector<double> dWall_l; // each iteration's time
};

// The ratios of one side's time to another's, iteration by iteration: min, median, max.
std::array<double, 3> ripPrintRatios(const RipPrintSide &side, const RipPrintSide &base)
{
    std::vector<double> ratios;
    for (std::size_t n = 0; n < side.dWall_l.size() && n < base.dWall_l.size(); ++n)
        if (base.dWall_l[n] > 0)
            ratios.push_back(side.dWall_l[n] / base.dWall_l[n]);
    if (ratios.empty())
        return {0, 0, 0};
    std::sort(ratios.begin(), ratios.end());
    const std::size_t middle = ratios.size() / 2;
    const double median =
        ratios.size() % 2 ? ratios[middle] : (ratios[middle - 1] + ratios[middle]) / 2;
    return {ratios.front(), median, ratios.back()};
}

void runSidesInTurns(benchmark::State &state, std::vector<RipPrintSide> &sides,
                     RipPrintInstallation &root, QString &fault, kelp::bench::LoadSpan &load)
{
    const auto runSide = [&](RipPrintSide &side, bool counted) {
        const RipPrintCpu before = ripPrintCpuNow();
        const auto begun = std::chrono::steady_clock::now();
        const int result = side.run();
        const auto ended = std::chrono::steady_clock::now();
        const RipPrintCpu after = ripPrintCpuNow();
        if (counted) {
            side.dWall_l.push_back(std::chrono::duration<double>(ended - begun).count());
            side.dWall += side.dWall_l.back();
            side.dOwnCpu += after.dOwn - before.dOwn;
            side.dChildCpu += after.dChildren - before.dChildren;
        }
        if (fault.isEmpty() && result != 0)
            fault = QStringLiteral("%1 failed").arg(QString::fromLatin1(side.pName));
        const std::string name = side.pName;
        if (fault.isEmpty() && name != "gs")
            fault = ripPrintFault(root, 0, name == "menu");
        root.clearOut();
    };
    // One turn outside the figures first: each side's first run pays for what the later ones
    // find ready (the page cache, Ghostscript's fonts, the engine's kept buffers, the window's
    // rows).
    for (RipPrintSide &side : sides)
        runSide(side, false);
    bool forward = true;
    for (auto _ : state) {
        load.take();
        for (std::size_t n = 0; n < sides.size(); ++n) {
            RipPrintSide &side = sides[forward ? n : sides.size() - 1 - n];
            runSide(side, true);
        }
        forward = !forward;
    }
}

// RIP-and-print as the job list's command starts it, through the job engine, next to the bare
// colorRipPrint call and Ghostscript alone on the same pages (ghostscriptAlone), the three in
// turns: menu_s, bare_s and gs_s are the mean times, x_gs and bare_x_gs the medians of each
// iteration's ratio to Ghostscript alone (with their _min and _max), menu_own_cpu_s and
// bare_own_cpu_s this process's processor time (every thread) beside the processor time of the
// Ghostscript each started (menu_gs_cpu_s).
// The argument is the print document's halftone the job's layout is given for the run (the
// installation's own afterwards): 2 the 8 x 8 dither (the default), 1 error diffusion, 4 the AM
// screen.
void BM_RipAndPrintFromMenuNextToGhostscriptAlone(benchmark::State &state)
{
    RipPrintInstallation &root = ripPrintInstallation();
    if (!root.isReady()) {
        state.SkipWithError("the 10-page job was not spooled");
        return;
    }
    const std::shared_ptr<kelp::jobstore::LayoutDir> layout = root.layout();
    kelp::jobmodel::XmlPrint *printParam = layout ? layout->getPrintParam() : nullptr;
    if (!printParam) {
        state.SkipWithError("the job's layout has no print document");
        return;
    }
    const std::optional<int> halftone = printParam->getHalftone();
    printParam->setHalftone(int(state.range(0)));
    if (!layout->savePrintParam()) {
        state.SkipWithError("the layout's print document could not be saved");
        return;
    }
    struct Restore {
        std::shared_ptr<kelp::jobstore::LayoutDir> pLayout;
        std::optional<int> iHalftone;
        ~Restore()
        {
            pLayout->getPrintParam()->setHalftone(iHalftone);
            (void)pLayout->savePrintParam();
        }
    } restore{layout, halftone};
    RipPrintMainWindow window;
    std::vector<RipPrintSide> sides{
        {"menu", [&window] { return ripPrintFromMenu(window); }},
        {"gs", [&root] { return ghostscriptAlone(root, false) ? 0 : -1; }},
        {"bare", [&root] { return ripPrintBareOnce(root, bareRipAndPrint); }},
    };
    QString fault;
    kelp::bench::LoadSpan load;
    runSidesInTurns(state, sides, root, fault, load);
    load.take();
    if (!fault.isEmpty())
        state.SkipWithError((fault + QLatin1Char(' ') + window.i_sRefusal).toStdString().c_str());
    const double runs = double(state.iterations());
    const RipPrintSide &menu = sides[0], &gs = sides[1], &bare = sides[2];
    state.counters["menu_s"] = menu.dWall / runs;
    state.counters["gs_s"] = gs.dWall / runs;
    state.counters["bare_s"] = bare.dWall / runs;
    const std::array<double, 3> menuRatio = ripPrintRatios(menu, gs);
    const std::array<double, 3> bareRatio = ripPrintRatios(bare, gs);
    state.counters["x_gs_min"] = menuRatio[0];
    state.counters["x_gs"] = menuRatio[1];
    state.counters["x_gs_max"] = menuRatio[2];
    state.counters["bare_x_gs_min"] = bareRatio[0];
    state.counters["bare_x_gs"] = bareRatio[1];
    state.counters["bare_x_gs_max"] = bareRatio[2];
    state.counters["menu_own_cpu_s"] = menu.dOwnCpu / runs;
    state.counters["bare_own_cpu_s"] = bare.dOwnCpu / runs;
    state.counters["menu_gs_cpu_s"] = menu.dChildCpu / runs;
    state.counters["gs_cpu_s"] = gs.dChildCpu / runs;
    const std::string screen = state.range(0) == 1 ? "error diffusion"
        : state.range(0) == 4                      ? "AM screen"
                                                   : "8 x 8 dither";
    const auto ratios = [](const RipPrintSide &side, const RipPrintSide &base) {
        std::vector<double> each;
        for (std::size_t n = 0; n < side.dWall_l.size() && n < base.dWall_l.size(); ++n)
            each.push_back(base.dWall_l[n] > 0 ? side.dWall_l[n] / base.dWall_l[n] : 0);
        return each;
    };
    const auto cpu = [runs](const RipPrintSide &side) {
        char text[64];
        std::snprintf(text, sizeof text, "own processor %.2f s per 10 pages", side.dOwnCpu / runs);
        return std::string(text);
    };
    kelp::bench::summarize(state, "RIP and Print from the menu, " + screen, "gs alone",
                           ratios(menu, gs), load, cpu(menu));
    kelp::bench::summarize(state, "bare RIP and Print, " + screen, "gs alone", ratios(bare, gs),
                           load, cpu(bare));
}
// One turn's ratio ranges from about 0.6 to 2 times, idle as beside a busy loop on every core
// (the RIP's durable writes wait on a shared disk, Ghostscript alone writes nothing): the median
// takes 30 turns, after a turn of warm-up.
BENCHMARK(BM_RipAndPrintFromMenuNextToGhostscriptAlone)
    ->ArgName("halftone")
    ->Arg(2)
    ->Arg(1)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(30);

void BM_BareRipAndPrintNextToGhostscriptAlone(benchmark::State &state)
{
    ripPrintNextToGhostscript(state, false);
}
BENCHMARK(BM_BareRipAndPrintNextToGhostscriptAlone)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

// The same with the environment keeping RIP-and-print's CMYK files: each page's contone file
// (about 50 MB) is written besides its halftone.
void BM_BareRipAndPrintKeepingCmykNextToGhostscriptAlone(benchmark::State &state)
{
    ripPrintNextToGhostscript(state, true);
}
BENCHMARK(BM_BareRipAndPrintKeepingCmykNextToGhostscriptAlone)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

// The check a raster header records of its planes (so a file renamed into place whose data did
// not all reach the disk is refused before it prints), on ten halftoned pages of the size the
// RIP-and-print above writes (four 1-bit planes of 4,800 x 2,500 dots, 6 MB a page): what the
// RIP adds per page (the check of the planes in memory, part of the header it writes) and what
// the print adds per page (the planes read once more, from the page cache, and checked before
// anything is sent). Each iteration times both over the ten pages:
//     build/bench/bench_ripprint --benchmark_filter=RasterCheck
void BM_RasterCheckOfTenPages(benchmark::State &state)
{
    QTemporaryDir dir;
    kelp::vex::VexRaster raster;
    raster.iWidth = 4800;
    raster.iHeight = 2500;
    raster.iBits = 1;
    raster.dScanDpi = raster.dFeedDpi = 360;
    raster.inks = QByteArray("\x01\x02\x03\x04", 4);
    raster.allocate();
    quint32 seed = 86;
    QStringList pages;
    for (int page = 1; page <= c_ripPrintPages; ++page) {
        for (qsizetype i = 0; i < raster.data.size(); ++i) {
            seed = seed * 1664525u + 1013904223u;
            raster.data[i] = char(seed >> 24);
        }
        pages.append(dir.filePath(QStringLiteral("Rip_%1.bin").arg(page)));
        kelp::vex::vexWriteRaster(pages.last(), raster);
    }
    double writeSide = 0;
    double printSide = 0;
    bool allMatch = true;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        quint32 checks = 0;
        for (int page = 0; page < c_ripPrintPages; ++page)
            checks ^= kelp::vex::vexRasterCheck(raster.data);
        benchmark::DoNotOptimize(checks);
        const auto written = std::chrono::steady_clock::now();
        for (const QString &path : std::as_const(pages)) {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            const std::optional<kelp::vex::VexRaster> head = kelp::vex::vexReadRasterHeader(file);
            QByteArray buffer(4 << 20, Qt::Uninitialized);
            quint32 crc = 0;
            for (qint64 left = head->planeBytes() * head->planes(); left > 0;) {
                const qint64 got = file.read(buffer.data(), std::min<qint64>(left, buffer.size()));
                if (got <= 0)
                    break;
                crc = kelp::vex::vexCrc32c(crc, reinterpret_cast<const uchar *>(buffer.constData()),
                                          got);
                left -= got;
            }
            allMatch = allMatch && kelp::vex::vexRasterCheckOf(crc) == head->iCheck;
        }
        const auto read = std::chrono::steady_clock::now();
        writeSide += std::chrono::duration<double, std::milli>(written - start).count();
        printSide += std::chrono::duration<double, std::milli>(read - written).count();
    }
    const double perPage = double(state.iterations()) * c_ripPrintPages;
    state.counters["rip_check_ms_per_page"] = writeSide / perPage;
    state.counters["print_check_ms_per_page"] = printSide / perPage;
    state.counters["page_mb"] = double(raster.data.size()) / 1e6;
    if (!allMatch)
        state.SkipWithError("a page did not match its check");
}
BENCHMARK(BM_RasterCheckOfTenPages)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace
