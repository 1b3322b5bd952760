// Spooling 50 one-page PostScript files end to end through the job controller (intake, pre-RIP,
// analysis, preview inspection, documents saved) next to the RIP engine stand-in's bare pre-RIP
// of the same 50 files. Both report files per second; their ratio is the engine's own cost:
//     build/bench/bench_spool --benchmark_filter='Spool|BarePreRip'
// And the spool of a 40-page A4 PDF whose pages each hold one photograph (a JPEG of about
// 630 KB, 25 MB in all), end to end as above, next to Ghostscript alone rendering the same pages
// at 72 dpi to CMYK on this machine (its pages read from a pipe and thrown away), in pairs whose
// order turns each time; the summary line gives the median of the pairs' ratios, and the
// counter stored_mb what the job folder holds once spooled (the input's copy included):
//     build/bench/bench_spool --benchmark_filter=LargePdf
// And the operator's way with such a PDF (BM_HotFolderPdf): the file copied into a watched hot
// folder of the installation, the real observer handing it on after its grace, the intake making
// the job (its documents and their syncs), the spool (Ghostscript's pages read from its pipe,
// each page's files written), its inspection, and the job's row in the job list as the main
// window's job tabler keeps it, until the row's job is spooled. The clock runs from the copy's
// close to that moment, less the observer's grace (a wait the operator set, not work). Its
// floor, in pairs whose order turns each time, is Ghostscript rendering the same pages at the
// preview resolution (72 dpi) to CMYK on this machine, writing each page to a file of its own in
// a folder beside the job folders, as the spool writes its pages (the files removed untimed).
// Two PDFs: the 40 pages of pictures above, and 40 pages of vector art (text and shapes, the
// test fixture's 20 pages twice over, rewritten by Ghostscript):
//     build/bench/bench_spool --benchmark_filter=HotFolderPdf
#include "BenchGhostscript.h"
#include "BenchJobInstallation.h"
#include "BenchJobListWindow.h"
#include "BenchRun.h"
#include "BenchSummary.h"

#include "engine/JobControler.h"

#include "engine/OrbJobChanneler.h"

#include "jobstore/ClDirControler.h"
#include "jobstore/HotFolderObserver.h"
#include "jobstore/HotFolderIntake.h"
#include "jobstore/JobDir.h"
#include "jobstore/OrbHotControler.h"

#include "jobmodel/XmlSpool.h"

#include "foundation/logging/MethodLiteral.h"
#include "foundation/native/OrbRip.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtGui/QImage>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int c_spoolFiles = 50;
constexpr const char *c_onePagePs =
    "%!PS-Adobe-3.0\n%%Pages: 1\n%%EndComments\n"
    "0 0 1 0 setcmykcolor 100 100 200 200 rectfill showpage\n";

// A temporary installation with one registered printer, a saved condition and 50 inputs.
class SpoolInstallation : public kelp::bench::BenchJobInstallation {
public:
    SpoolInstallation()
    {
        for (int n = 0; n < c_spoolFiles; ++n) {
            const QString path = this->path() + QStringLiteral("/In/Page%1.ps").arg(n);
            QDir().mkpath(QFileInfo(path).path());
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(c_onePagePs);
            i_sInput_l.append(path);
        }
    }

    const QStringList &inputs() const { return i_sInput_l; }

    // The 40-page PDF, made on first use (outside every measurement); empty when it could not be
    // written.
    QString largePdf();
    qint64 largePdfPictureBytes() const { return i_zPictures; }
    // The 40 pages of vector art, made on first use; empty when Ghostscript could not make it.
    QString vectorPdf();

private:
    QStringList i_sInput_l;
    QString i_sLargePdf;
    QString i_sVectorPdf;
    qint64 i_zPictures = 0;
};

constexpr int c_largePdfPages = 40;
constexpr int c_pictureWidth = 2000;
constexpr int c_pictureHeight = 1400;

// A photograph-like picture: broad soft shapes and fine grain, different on every page.
QByteArray photographJpeg(int page)
{
    QImage image(c_pictureWidth, c_pictureHeight, QImage::Format_RGB32);
    quint32 seed = 0x9E3779B9u * quint32(page + 1);
    const double phase = page * 0.7;
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int grain = int(seed >> 27) - 16;
            const double u = x / 180.0, v = y / 140.0;
            const int r = int(128 + 90 * std::sin(u + phase) * std::cos(v * 0.8)) + grain;
            const int g = int(120 + 80 * std::sin(u * 0.6 + v + phase)) + grain;
            const int b = int(110 + 70 * std::cos(u * 1.3 - v * 0.5 + phase)) + grain;
            line[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
        }
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 80);
    return jpeg;
}

// One A4 page a picture, drawn 500 x 350 points near the top, and a cyan band below it.
QString SpoolInstallation::largePdf()
{
    if (!i_sLargePdf.isEmpty())
        return i_sLargePdf;
    const QString path = this->path() + QStringLiteral("/In/Large.pdf");
    QByteArray pdf("%PDF-1.4\n");
    std::vector<qint64> offsets;
    const auto object = [&](const QByteArray &body) {
        offsets.push_back(pdf.size());
        pdf += QByteArray::number(qint64(offsets.size())) + " 0 obj\n" + body + "\nendobj\n";
    };
    // Objects: 1 catalogue, 2 page tree, then page, contents and picture of each page.
    QByteArray kids;
    for (int n = 0; n < c_largePdfPages; ++n)
        kids += QByteArray::number(3 + 3 * n) + " 0 R ";
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Count " + QByteArray::number(c_largePdfPages) + " /Kids [" + kids
           + "] >>");
    const QByteArray contents = "q 500 0 0 350 47.5 440 cm /Im0 Do Q 1 0 0 0 k 47.5 120 500 200 re f";
    qint64 pictures = 0;
    for (int n = 0; n < c_largePdfPages; ++n) {
        object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents "
               + QByteArray::number(4 + 3 * n) + " 0 R /Resources << /XObject << /Im0 "
               + QByteArray::number(5 + 3 * n) + " 0 R >> >> >>");
        object("<< /Length " + QByteArray::number(contents.size()) + " >>\nstream\n" + contents
               + "\nendstream");
        const QByteArray jpeg = photographJpeg(n);
        pictures += jpeg.size();
        object("<< /Type /XObject /Subtype /Image /Width " + QByteArray::number(c_pictureWidth)
               + " /Height " + QByteArray::number(c_pictureHeight)
               + " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /DCTDecode /Length "
               + QByteArray::number(jpeg.size()) + " >>\nstream\n" + jpeg + "\nendstream");
    }
    const qint64 xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(qint64(offsets.size()) + 1) + "\n0000000000 65535 f \n";
    for (qint64 at : offsets)
        pdf += QByteArray::number(at).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(qint64(offsets.size()) + 1)
        + " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.flush())
        return QString();
    i_zPictures = pictures;
    i_sLargePdf = path;
    return path;
}

QString SpoolInstallation::vectorPdf()
{
    if (!i_sVectorPdf.isEmpty())
        return i_sVectorPdf;
    const QString path = this->path() + QStringLiteral("/In/Vector.pdf");
    const QString twenty = QString::fromUtf8(KELP_BENCH_SOURCE_DIR)
        + QStringLiteral("/tests/fixtures/rip/twenty-pages.pdf");
    QDir().mkpath(QFileInfo(path).path());
    QProcess gs;
    gs.start(QStringLiteral("gs"),
             {QStringLiteral("-q"), QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"),
              QStringLiteral("-dNOPAUSE"), QStringLiteral("-sDEVICE=pdfwrite"),
              QStringLiteral("-sOutputFile=") + path, twenty, twenty});
    if (!gs.waitForFinished(300000) || gs.exitStatus() != QProcess::NormalExit
        || gs.exitCode() != 0 || QFileInfo(path).size() <= 0)
        return QString();
    i_sVectorPdf = path;
    return path;
}

SpoolInstallation &installation()
{
    static SpoolInstallation c_oInstallation;
    return c_oInstallation;
}

void BM_SpoolFiftyOnePageFiles(benchmark::State &state)
{
    state.SetLabel(kelp::bench::WIRED_LABEL);
    SpoolInstallation &root = installation();
    kelp::jobstore::ClDirControler &cl = kelp::jobstore::ClDirControler::getInstance();
    kelp::engine::JobControler &controler = kelp::engine::JobControler::getInstance();
    int spooled = 0;
    for (auto _ : state) {
        for (const QString &input : root.inputs())
            controler.startSpool(1, input, kelp::foundation::MethodLiteral::IDX_COLOR,
                                 QStringLiteral("Bench"), true);
        while (controler.getExecutingJobCount() > 0)
            QThread::msleep(2);
        state.PauseTiming();
        spooled = 0;
        // The jobs go again, so the method's job limit is never reached.
        for (const QString &key : cl.getJobKeySet()) {
            spooled += cl.getJobStatus(key) == 20 ? 1 : 0;
            cl.removeJob(key);
        }
        state.ResumeTiming();
    }
    if (spooled != c_spoolFiles)
        state.SkipWithError("not every file was spooled");
    state.counters["files/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * c_spoolFiles, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SpoolFiftyOnePageFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Never asks the disk monitor: both sides do the same engine work.
class SpoolBenchOrbRip final : public kelp::foundation::OrbRip {
public:
    using OrbRip::OrbRip;

protected:
    bool _checkWorkSpace() override { return true; }
};

void BM_BarePreRipFiftyOnePageFiles(benchmark::State &state)
{
    state.SetLabel("RIP stand-in's pre-RIP alone: no job, no disk check");
    SpoolInstallation &root = installation();
    const struct : kelp::vex::IfVexEnv {
    } env;
    int done = 0;
    for (auto _ : state) {
        done = 0;
        for (const QString &input : root.inputs()) {
            QTemporaryDir job;
            QDir(job.path()).mkpath(QStringLiteral("wrk"));
            kelp::jobmodel::XmlSpool spool;
            spool.setDefaults();
            SpoolBenchOrbRip orb(input, job.path(), job.path() + QStringLiteral("/wrk"), nullptr,
                                 0);
            orb.startProgress();
            done += orb.preRip(env, spool) == 0 ? 1 : 0;
        }
    }
    if (done != c_spoolFiles)
        state.SkipWithError("pre-RIP failed");
    state.counters["files/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * c_spoolFiles, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BarePreRipFiftyOnePageFiles)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// What a folder holds, its sub-folders included.
qint64 folderBytes(const QString &folder)
{
    qint64 bytes = 0;
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext())
        bytes += files.nextFileInfo().size();
    return bytes;
}

void BM_SpoolLargePdfNextToGhostscript(benchmark::State &state)
{
    SpoolInstallation &root = installation();
    const QString pdf = root.largePdf();
    if (pdf.isEmpty()) {
        state.SkipWithError("the 40-page PDF could not be written");
        return;
    }
    state.SetLabel(std::string(kelp::bench::WIRED_LABEL) + "; pictures "
                   + QString::number(root.largePdfPictureBytes() / 1e6, 'f', 1).toStdString()
                   + " MB");
    kelp::jobstore::ClDirControler &cl = kelp::jobstore::ClDirControler::getInstance();
    kelp::engine::JobControler &controler = kelp::engine::JobControler::getInstance();
    const QStringList gsArgs{QStringLiteral("-dSAFER"),   QStringLiteral("-dBATCH"),
                             QStringLiteral("-dNOPAUSE"), QStringLiteral("-dNOPROMPT"),
                             QStringLiteral("-dQUIET"),   QStringLiteral("-sDEVICE=pamcmyk32"),
                             QStringLiteral("-r72x72"),   QStringLiteral("-f"),
                             pdf};
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::duration spent) {
        return std::chrono::duration<double>(spent).count();
    };
    std::vector<double> ratios;
    kelp::bench::LoadSpan load;
    QString fault;
    double spoolWall = 0, gsWall = 0, stored = 0;
    bool gsFirst = false;
    for (auto _ : state) {
        load.take();
        double spoolTime = 0, gsTime = 0;
        bool gsDone = false;
        const auto runGs = [&] {
            const Clock::time_point begun = Clock::now();
            gsDone = kelp::bench::ghostscriptToPipe(gsArgs);
            gsTime = seconds(Clock::now() - begun);
        };
        const auto runSpool = [&] {
            const Clock::time_point begun = Clock::now();
            controler.startSpool(1, pdf, kelp::foundation::MethodLiteral::IDX_COLOR,
                                 QStringLiteral("Bench"), true);
            while (controler.getExecutingJobCount() > 0)
                QThread::msleep(2);
            spoolTime = seconds(Clock::now() - begun);
        };
        kelp::bench::runInTurns(gsFirst, runGs, runSpool);
        state.PauseTiming();
        load.take();
        const QStringList keys = cl.getJobKeySet();
        if (!gsDone && fault.isEmpty())
            fault = QStringLiteral("gs failed");
        for (const QString &key : keys) {
            const std::shared_ptr<kelp::jobstore::JobDir> job = cl.getJobDir(key);
            const auto *spool = job ? job->getSpoolInfo() : nullptr;
            if ((cl.getJobStatus(key) != 20 || !spool || spool->queryPages() != c_largePdfPages)
                && fault.isEmpty())
                fault = QStringLiteral("the PDF was not spooled whole");
            if (job)
                stored = double(folderBytes(job->getThisDir()));
            cl.removeJob(key);
        }
        if (keys.size() != 1 && fault.isEmpty())
            fault = QStringLiteral("the spool left no job or more than one");
        ratios.push_back(gsTime > 0 ? spoolTime / gsTime : 0);
        spoolWall += spoolTime;
        gsWall += gsTime;
        state.ResumeTiming();
    }
    if (!fault.isEmpty()) {
        state.SkipWithError(fault.toStdString().c_str());
        return;
    }
    const double runs = double(state.iterations());
    state.counters["spool_s"] = spoolWall / runs;
    state.counters["gs_s"] = gsWall / runs;
    state.counters["stored_mb"] = stored / 1e6;
    kelp::bench::summarize(state, "spool of a 40-page PDF", "gs at 72 dpi", ratios, load,
                           QStringLiteral("spool %1 s, gs %2 s a pair on average; %3 MB stored")
                               .arg(spoolWall / runs, 0, 'f', 2)
                               .arg(gsWall / runs, 0, 'f', 2)
                               .arg(stored / 1e6, 0, 'f', 0)
                               .toStdString());
}
// Ten pairs a run, each pair one spool and one Ghostscript run.
BENCHMARK(BM_SpoolLargePdfNextToGhostscript)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

using HotClock = std::chrono::steady_clock;
constexpr int c_hotFolder = 1;

// The job store's intake with a clock at its door: when the observer handed the file on and
// when its job was made and its spool queued.
class DoorTimedSpoolStart final : public kelp::jobstore::HotFolderIntake {
public:
    DoorTimedSpoolStart() : i_pReal(getInstance()), i_pPrev(setInstance(this)) {}
    ~DoorTimedSpoolStart() override { setInstance(i_pPrev); }

    bool takeFile(int printerNo, const QString &inputPath, int method, const QString &condition,
                  bool copy, kelp::jobstore::IntakeTurn::Seat seat) override
    {
        oStart = HotClock::now();
        const bool started =
            i_pReal && i_pReal->takeFile(printerNo, inputPath, method, condition, copy, seat);
        oCreated = HotClock::now();
        return started;
    }
    bool hasRoom(int method) override { return i_pReal && i_pReal->hasRoom(method); }
    int queryRoomLeft(int method) override { return i_pReal ? i_pReal->queryRoomLeft(method) : 0; }

    std::atomic<HotClock::time_point> oStart{}, oCreated{};

private:
    kelp::jobstore::HotFolderIntake *i_pReal;
    kelp::jobstore::HotFolderIntake *i_pPrev;
};

// This thread's events run (the job list's rows among them) for about ms milliseconds.
void runEventsFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The file copied whole into folder under its own name, closed; false when it could not be.
bool copyInto(const QString &file, const QString &folder)
{
    QFile from(file);
    QFile to(QDir(folder).filePath(QFileInfo(file).fileName()));
    if (!from.open(QIODevice::ReadOnly) || !to.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = from.readAll();
    return to.write(bytes) == bytes.size() && to.flush();
}

// state.range(0): 0 the picture PDF, 1 the vector PDF.
void BM_HotFolderPdfNextToGhostscriptWritingPages(benchmark::State &state)
{
    SpoolInstallation &root = installation();
    const bool pictures = state.range(0) == 0;
    const QString pdf = pictures ? root.largePdf() : root.vectorPdf();
    if (pdf.isEmpty()) {
        state.SkipWithError("the 40-page PDF could not be made");
        return;
    }
    kelp::jobstore::ClDirControler &cl = kelp::jobstore::ClDirControler::getInstance();
    kelp::engine::JobControler &controler = kelp::engine::JobControler::getInstance();
    const QString folder = kelp::bench::benchHotFolder(c_hotFolder, state);
    if (folder.isEmpty())
        return;
    // Ghostscript's pages go beside the job folders, on the same disk.
    const QString pages = cl.getOrgDir_() + QStringLiteral("../BenchFloorPages");
    const QStringList gsArgs{QStringLiteral("-dSAFER"),
                             QStringLiteral("-dBATCH"),
                             QStringLiteral("-dNOPAUSE"),
                             QStringLiteral("-dNOPROMPT"),
                             QStringLiteral("-dQUIET"),
                             QStringLiteral("-sDEVICE=pamcmyk32"),
                             QStringLiteral("-r72x72"),
                             QStringLiteral("-sOutputFile=") + pages + QStringLiteral("/p%03d.pam"),
                             QStringLiteral("-f"),
                             pdf};
    // The job list as the main window keeps it: the time the job's row came.
    kelp::bench::BenchJobListWindow window;
    kelp::shell::AbJobTableModel *list =
        window.getTabler()->getListModel(kelp::foundation::MethodLiteral::IDX_COLOR);
    if (!list) {
        state.SkipWithError("the job list has no colour list");
        return;
    }
    QString listedKey;
    HotClock::time_point listedAt;
    QObject::connect(list, &QAbstractItemModel::rowsInserted, list,
                     [&listedKey, &listedAt, list](const QModelIndex &, int first, int) {
                         if (const auto job = list->getJob(first)) {
                             listedKey = job->getSubDir();
                             listedAt = HotClock::now();
                         }
                     });
    DoorTimedSpoolStart door;
    state.SetLabel(std::string(kelp::bench::WIRED_LABEL)
                   + (pictures ? "; 40 pages of pictures" : "; 40 pages of vector art")
                   + ", less the observer's grace");
    const double grace = kelp::jobstore::HotFolderObserver::GRACE_MSEC / 1000.0;
    const auto seconds = [](HotClock::duration spent) {
        return std::chrono::duration<double>(spent).count();
    };
    std::vector<double> ratios, pathTimes, gsTimes;
    // Where the path's time went: close to the hand-on less the grace, the job's making, the
    // making to the row, the row to spooled.
    std::vector<double> toStart, making, toRow, toSpooled;
    kelp::bench::LoadSpan load;
    QString fault;
    bool gsFirst = false;
    for (auto _ : state) {
        load.take();
        double pathTime = 0, gsTime = 0;
        const auto runGs = [&] {
            QDir().mkpath(pages);
            QProcess gs;
            gs.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            const HotClock::time_point begun = HotClock::now();
            gs.start(QStringLiteral("gs"), gsArgs);
            const bool done = gs.waitForFinished(-1) && gs.exitStatus() == QProcess::NormalExit
                && gs.exitCode() == 0;
            gsTime = seconds(HotClock::now() - begun);
            if (QDir(pages).entryList(QDir::Files).size() != c_largePdfPages || !done)
                fault = QStringLiteral("gs did not write every page");
            QDir(pages).removeRecursively();
        };
        const auto runPath = [&] {
            listedKey.clear();
            if (!copyInto(pdf, folder)) {
                fault = QStringLiteral("the PDF could not be copied into the hot folder");
                return;
            }
            const HotClock::time_point closed = HotClock::now();
            const HotClock::time_point deadline = closed + std::chrono::minutes(5);
            // Spooled once its row is listed and its job reads spooled with the engine idle.
            while (HotClock::now() < deadline
                   && (listedKey.isEmpty() || cl.getJobStatus(listedKey) != 20
                       || controler.getExecutingJobCount() > 0))
                runEventsFor(2);
            const HotClock::time_point spooled = HotClock::now();
            pathTime = seconds(spooled - closed) - grace;
            toStart.push_back(seconds(door.oStart.load() - closed) - grace);
            making.push_back(seconds(door.oCreated.load() - door.oStart.load()));
            toRow.push_back(seconds(listedAt - door.oCreated.load()));
            toSpooled.push_back(seconds(spooled - listedAt));
        };
        kelp::bench::runInTurns(gsFirst, runGs, runPath);
        state.PauseTiming();
        load.take();
        // The engine's channels end their steps before the job goes.
        kelp::engine::OrbJobChanneler &channels = kelp::engine::OrbJobChanneler::getInstance();
        while (!channels.isIdle())
            QThread::msleep(2);
        const QStringList keys = cl.getJobKeySet();
        for (const QString &key : keys) {
            const std::shared_ptr<kelp::jobstore::JobDir> job = cl.getJobDir(key);
            const auto *spool = job ? job->getSpoolInfo() : nullptr;
            if ((cl.getJobStatus(key) != 20 || !spool || spool->queryPages() != c_largePdfPages)
                && fault.isEmpty())
                fault = QStringLiteral("the PDF was not spooled whole");
            cl.removeJob(key);
        }
        if (keys.size() != 1 && fault.isEmpty())
            fault = QStringLiteral("the drop left no job or more than one");
        // The removed job's row goes before the next drop.
        runEventsFor(20);
        if (!fault.isEmpty())
            break;
        ratios.push_back(gsTime > 0 ? pathTime / gsTime : 0);
        pathTimes.push_back(pathTime);
        gsTimes.push_back(gsTime);
        state.ResumeTiming();
    }
    if (!fault.isEmpty()) {
        state.SkipWithError(fault.toStdString().c_str());
        return;
    }
    const double path = kelp::bench::spreadOf(pathTimes).dMedian;
    const double gs = kelp::bench::spreadOf(gsTimes).dMedian;
    state.counters["path_s"] = path;
    state.counters["gs_s"] = gs;
    state.counters["x_gs"] = kelp::bench::spreadOf(ratios).dMedian;
    const auto ms = [](const std::vector<double> &values) {
        return kelp::bench::spreadOf(values).dMedian * 1000;
    };
    kelp::bench::summarize(state,
                           std::string("hot folder to spooled, 40-page ")
                               + (pictures ? "picture" : "vector") + " PDF",
                           "gs at 72 dpi writing its pages", ratios, load,
                           QStringLiteral("path %1 s beyond the grace, gs %2 s (medians); "
                                          "to the hand-on %3 ms, making %4 ms, to the row "
                                          "%5 ms, to spooled %6 ms")
                               .arg(path, 0, 'f', 2)
                               .arg(gs, 0, 'f', 2)
                               .arg(ms(toStart), 0, 'f', 0)
                               .arg(ms(making), 0, 'f', 0)
                               .arg(ms(toRow), 0, 'f', 0)
                               .arg(ms(toSpooled), 0, 'f', 0)
                               .toStdString());
}
// Twelve pairs a PDF, each pair one drop and one Ghostscript run.
BENCHMARK(BM_HotFolderPdfNextToGhostscriptWritingPages)
    ->ArgName("vector")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(12);

} // namespace
