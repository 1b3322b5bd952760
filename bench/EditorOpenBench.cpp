// The job editor opened on one 40-page job, from the open command to the window's first display
// (laid out and painted once), against its floor: reading the same job's documents (its folder's
// and its layout folder's) and decoding its 40 preview pictures, in the same process. Two jobs,
// spooled once through the job engine: a picture job (a 40-page TIFF) and a vector job (a 40-page
// PDF). Each open is closed (outside the timing) before the next, so every open reads the job's
// documents anew, as the operator's next open does.
//     build/bench/bench_editoropen
// BM_LaterOpen: the editor's later opens in one process, path and floor in turns (the order
// turning from pair to pair), 12 pairs a job. BM_FirstOpen: the first open of a process, each
// measured in a fresh process of its own (this program started again), next to the floor as the
// first work of a fresh process of its own, 60 pairs a job, in turns (one fresh process's time
// moves more than a later open's, so its median needs more pairs to hold from run to run). Each
// fresh process is the program started again on an installation an editor was open on before:
// it has the window settings, profile caches and editor tab rooms such an installation keeps
// (written by that editor's close), and before it measures it has done what the program's start
// does before an operator can open an editor (startLikeTheProgram).
// BM_FirstOpenNeverOpened_Vector: the same for the vector job on an installation whose editor was
// never opened (none of what an editor keeps there). Each row prints its summary line
// (BenchSummary.h).
// State: a temporary installation on the program's start-up wiring (BenchJobInstallation.h), the
// printer with a roll of media set up; the jobs at the condition's defaults (colour method).
#include "BenchJobInstallation.h"
#include "BenchRun.h"
#include "BenchSummary.h"

#include "editor/EditorControler.h"
#include "editor/IfJobEditorWindow.h"

#include "engine/JobControler.h"

#include "jobstore/ClDirControler.h"
#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"

#include "jobmodel/XmlAreaV.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlPrint.h"
#include "jobmodel/XmlRip.h"
#include "jobmodel/XmlSpool.h"

#include "settings/AbPropPrnSetup.h"
#include "settings/AccessXml.h"
#include "settings/Controlers.h"
#include "settings/ModelControler.h"
#include "settings/PrinterEnv.h"
#include "settings/PropClassTable.h"
#include "settings/SettingsSeams.h"
#include "settings/XmlEnv.h"

#include "gui/ResourceLoader.h"
#include "gui/ui/ButtonFactory.h"
#include "gui/ui/LabelFactory.h"

#include "shell/VexKelp.h"
#include "shell/ui/AbMainWindow.h"

#include "foundation/logging/AppStat.h"
#include "foundation/logging/IfGuidancePane.h"
#include "foundation/logging/IfMessagePresenter.h"
#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/MethodLiteral.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/logging/ThreadOwner.h"
#include "foundation/values/RectDouble.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QThread>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>

#include <malloc.h>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr int c_iPages = 40;
constexpr int c_iColor = kelp::foundation::MethodLiteral::IDX_COLOR;
constexpr int c_iLaterPairs = 12;
constexpr int c_iFirstPairs = 60;
constexpr double c_dMediaWidth = 1600.0;

// The two jobs: what the file is and how it is made from the repository's 20-page PDF.
struct OpenJob {
    const char *pName;
    const char *pFile;
};
constexpr OpenJob c_oPicture{"picture job (40-page TIFF)", "Forty.tif"};
constexpr OpenJob c_oVector{"vector job (40-page PDF)", "Forty.pdf"};

QString twentyPages()
{
    return QString::fromUtf8(KELP_BENCH_SOURCE_DIR) +
           QStringLiteral("/tests/fixtures/rip/twenty-pages.pdf");
}

// Ghostscript run on the fixture twice over: its 20 pages become 40.
bool makeInput(const QString &device, const QStringList &options, const QString &output)
{
    QProcess gs;
    gs.start(
        QStringLiteral("gs"),
        QStringList{QStringLiteral("-q"), QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"),
                    QStringLiteral("-dNOPAUSE"), QStringLiteral("-sDEVICE=") + device} +
            options +
            QStringList{QStringLiteral("-sOutputFile=") + output, twentyPages(), twentyPages()});
    return gs.waitForFinished(300000) && gs.exitStatus() == QProcess::NormalExit &&
           gs.exitCode() == 0 && QFileInfo(output).size() > 0;
}

void setUpMedia(kelp::settings::PrinterEnv &printer, const QString &)
{
    kelp::bench::setUpRollMedia(printer, c_dMediaWidth);
}

// The files of a folder tree copied into another; keepExisting leaves a file the other has.
void copyTree(const QString &from, const QString &to, bool keepExisting = false)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + source.mid(from.size());
        if (it.fileInfo().isDir())
            QDir().mkpath(target);
        else if (keepExisting && QFileInfo::exists(target))
            continue;
        else if (!QFile::copy(source, target))
            qFatal("cannot copy %s", qPrintable(source));
    }
}

// The installation. Made with jobRoot empty, it spools the two jobs; given the job folder of an
// installation that did, it takes a copy of that one's jobs instead (a fresh process's), and of
// the window settings, profile caches and editor tab rooms the used installation (its folder)
// keeps once an editor has been open on it: a fresh process is the program started again, not a
// new installation, whose first editor open also writes those files once.
class OpenInstallation : public kelp::bench::BenchJobInstallation {
public:
    explicit OpenInstallation(const QString &jobRoot = QString(), const QString &used = QString())
        : BenchJobInstallation(setUpMedia)
    {
        // The pictures the program shows, its logo among them, as a demo installation has them.
        copyTree(QString::fromUtf8(KELP_BENCH_SOURCE_DIR) + QStringLiteral("/install/Image"),
                 path() + QStringLiteral("/Image"));
        // The program's settings answer as in the program: its pictures from the installation's
        // picture folder, its product name from the version settings.
        kelp::settings::SettingsSeams::install();
        kelp::foundation::IfMessagePresenter::setInstance(&i_oPresenter);
        kelp::editor::EditorControler::getInstance().setMethod(c_iColor);
        kelp::editor::EditorControler::getInstance().setPrinterNo(PRINTER);
        if (!jobRoot.isEmpty()) {
            copyTree(jobRoot, jobFolder());
            for (const char *folder : {"/Env", "/Profile/Cache"})
                if (!used.isEmpty() && QFileInfo::exists(used + QLatin1String(folder)))
                    copyTree(used + QLatin1String(folder), path() + QLatin1String(folder), true);
            kelp::jobstore::ClDirControler::getInstance().listupDirs();
            return;
        }
        const QString in = path() + QStringLiteral("/In/");
        QDir().mkpath(in);
        // The picture's pages at 36 dpi: 297 x 420 pixels, a preview at the picture's size.
        if (!makeInput(QStringLiteral("tiff24nc"),
                       {QStringLiteral("-r36"), QStringLiteral("-sCompression=lzw")},
                       in + QLatin1String(c_oPicture.pFile)) ||
            !makeInput(QStringLiteral("pdfwrite"), {}, in + QLatin1String(c_oVector.pFile)))
            return;
        kelp::engine::JobControler &controler = kelp::engine::JobControler::getInstance();
        for (const OpenJob *job : {&c_oPicture, &c_oVector}) {
            if (!controler.startSpool(PRINTER, in + QLatin1String(job->pFile), c_iColor,
                                      QStringLiteral("Bench"), true))
                return;
            while (controler.getExecutingJobCount() > 0)
                QThread::msleep(5);
        }
        kelp::jobstore::ClDirControler &cl = kelp::jobstore::ClDirControler::getInstance();
        for (const QString &key : cl.getJobKeySet()) {
            std::shared_ptr<kelp::jobstore::JobDir> job = cl.getJobDir(key);
            std::shared_ptr<kelp::jobstore::LayoutDir> layout =
                job ? cl.getLayoutDir(job->getLayoutDir()) : nullptr;
            if (!layout)
                return;
            auto area = kelp::settings::AccessXml::newPropertyAs<kelp::jobmodel::XmlAreaV>(
                QStringLiteral("XmlAreaV"), PRINTER);
            area->setPrintArea(kelp::foundation::RectDouble(0, 0, c_dMediaWidth, -1));
            area->setOrgPosition(kelp::foundation::PtDouble(0, 0));
            kelp::bench::mustSave(layout->saveAreaParam(std::move(area)));
        }
        // Nothing held: each open reads the documents from disk.
        cl.disposeDirs();
        cl.listupDirs();
    }

    ~OpenInstallation() { kelp::settings::SettingsSeams::uninstall(); }

    // The close's question, were it asked, is answered "yes": it closes without saving.
    kelp::bench::BenchPresenter i_oPresenter{kelp::foundation::MsgIssue::YES_OPTION};

    QString jobFolder() { return QDir::cleanPath(env().getJobRootDirectory_()); }

    // The job spooled from the file: its key, empty when there is none with 40 pages.
    QString jobOf(const OpenJob &job) const
    {
        kelp::jobstore::ClDirControler &cl = kelp::jobstore::ClDirControler::getInstance();
        for (const QString &key : cl.getJobKeySet()) {
            std::shared_ptr<kelp::jobstore::JobDir> dir = cl.getJobDir(key);
            kelp::jobmodel::XmlSpool *spool = dir ? dir->getSpoolInfo() : nullptr;
            if (spool && QFileInfo(dir->getFileName()).fileName() == QLatin1String(job.pFile) &&
                spool->queryPages() == c_iPages)
                return key;
        }
        return QString();
    }
};

OpenInstallation &installation()
{
    static OpenInstallation c_oInstallation;
    return c_oInstallation;
}

// Both sides start from the heap an editor's close leaves: its memory reclaim hands what is free
// back to the system, so the pictures of the next open (or floor) take fresh pages, whichever ran
// before.
void settleHeap()
{
    malloc_trim(0);
}

// Notes the watched window's paint, after it was handled.
class PaintSeen final : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !bSeen) {
            auto *widget = static_cast<QWidget *>(watched);
            widget->removeEventFilter(this);
            QCoreApplication::sendEvent(widget, event);
            bSeen = true;
            return true;
        }
        return false;
    }
    bool bSeen = false;
};

// The open as the job list's Edit command makes it, to the first display; the window is closed
// after the timing. Milliseconds, or a negative value when no editor opened.
double timeOpen(const QString &jobKey)
{
    kelp::editor::EditorControler &controler = kelp::editor::EditorControler::getInstance();
    kelp::jobstore::ClDirControler &cl = kelp::jobstore::ClDirControler::getInstance();
    const QString layoutName = cl.getJobDir(jobKey)->getLayoutDir();
    cl.disposeJobDir(jobKey);
    cl.disposeLayoutDir(layoutName);
    settleHeap();
    QElapsedTimer timer;
    timer.start();
    controler.setMethod(c_iColor);
    controler.setPrinterNo(kelp::bench::BenchJobInstallation::PRINTER);
    controler.createJobEditor(layoutName);
    auto *window = dynamic_cast<QWidget *>(controler.getJobEditor());
    if (!window)
        return -1;
    // The first display: the shown window's events handled until it has painted once.
    PaintSeen painted;
    window->installEventFilter(&painted);
    while (!painted.bSeen && timer.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    window->removeEventFilter(&painted);
    const double ms = timer.nsecsElapsed() / 1e6;
    window->close();
    for (int i = 0; i < 3 && controler.isJobEditorAlive(); ++i)
        QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return controler.isJobEditorAlive() ? -1 : ms;
}

// The floor: the job's documents and its layout's read from their files, the 40 preview
// pictures decoded. Milliseconds, or a negative value when something was missing.
double timeFloor(const QString &jobKey)
{
    const QString jobPath = kelp::settings::XmlEnv::getInstance()->getOrgDir_(c_iColor) + jobKey;
    settleHeap();
    QElapsedTimer timer;
    timer.start();
    kelp::jobstore::JobDir job(c_iColor, jobPath);
    kelp::jobmodel::XmlSpool *spool = job.getSpoolInfo();
    const bool documents = spool && job.getEditParam() && job.getRipInfo();
    if (!documents)
        return -1;
    kelp::jobstore::LayoutDir layout(
        c_iColor,
        kelp::settings::XmlEnv::getInstance()->getLayoutDir_(c_iColor) + job.getLayoutDir());
    if (!layout.getPrintParam() || !layout.getAreaParam() || !layout.getLayoutParam())
        return -1;
    std::vector<QImage> previews;
    for (int page = 1; page <= c_iPages; ++page) {
        previews.emplace_back(jobPath + QLatin1Char('/') + spool->queryJpegFileName(page));
        if (previews.back().isNull())
            return -1;
    }
    return timer.nsecsElapsed() / 1e6;
}

// The start-up window's guidance lines, kept nowhere: the start's messages are made and handed
// to a pane as the program's are, and nobody reads them.
class QuietGuidance final : public QObject, public kelp::foundation::IfGuidancePane {
public:
    void addMessage(const QString &, const QColor &) override {}
    std::recursive_mutex &getPaneLock() override { return i_oLock; }

private:
    std::recursive_mutex i_oLock;
};

// What the program's start has done before an operator can open the editor, on the same
// installation: the installed profiles checked (the RGB and CMYK input-profile tables and each
// printer's profile table made), the start-up window's guidance written (the message and
// localised-text tables read), fonts and styles loaded and the main window shown with a table,
// its emergency button (the tool-tip table read) and the vendor's logo from the installation's
// picture folder (a PNG, which loads the picture readers Qt has). False when the profile check
// failed: the program would not have started.
bool startLikeTheProgram()
{
    QuietGuidance guidance;
    auto *models = dynamic_cast<kelp::settings::ModelControler *>(
        kelp::settings::Controlers::getModelControler());
    if (!models || !models->checkAllModelProfileInstration(&guidance))
        return false;
    kelp::foundation::MsgIssue::quietInfo(
        &guidance, kelp::foundation::MsgLocalizer::getFormatString(
                       QStringLiteral("IJ1_APP023_OPEN_WINDOW"),
                       {kelp::foundation::LiteralLocalizer::getString(QStringLiteral("w009"))}));
    QMainWindow window;
    auto *table = new QTableWidget(20, 6, &window);
    window.setCentralWidget(table);
    auto *strip = new QWidget(&window);
    auto *stripLayout = new QHBoxLayout(strip);
    stripLayout->addWidget(kelp::gui::ButtonFactory::getInstance()->create(
        QString::fromLatin1(kelp::shell::AbMainWindow::BTN_EMGN), nullptr));
    QIcon logo;
    if (const std::optional<QImage> image = kelp::gui::ResourceLoader::getInstance().getLogoImage(
            kelp::foundation::AppStat::getInstance().getVendor()))
        logo = QIcon(QPixmap::fromImage(*image));
    stripLayout->addWidget(kelp::gui::LabelFactory::getInstance()->create(
        QString::fromLatin1(kelp::shell::AbMainWindow::LBL_LOGO), logo));
    window.setMenuWidget(strip);
    window.resize(900, 600);
    window.show();
    window.grab();
    window.close();
    QCoreApplication::processEvents();
    return true;
}

// Pairs of the path and its floor in turns (the order turning from pair to pair), then the
// row's counters and summary line; false when a side failed.
bool runPairs(benchmark::State &state, int pairs, const std::function<double()> &path,
              const std::function<double()> &floor, const std::string &name,
              const std::string &floorName)
{
    kelp::bench::LoadSpan load;
    std::vector<double> ratios, paths, floors;
    for (auto _ : state) {
        for (int pair = 0; pair < pairs; ++pair) {
            load.take();
            const bool floorFirst = pair % 2;
            const double floorBefore = floorFirst ? floor() : 0;
            const double ms = path();
            const double floorMs = floorFirst ? floorBefore : floor();
            if (ms < 0 || floorMs <= 0)
                return false;
            paths.push_back(ms);
            floors.push_back(floorMs);
            ratios.push_back(ms / floorMs);
        }
    }
    load.take();
    state.counters["open_ms"] = kelp::bench::spreadOf(paths).dMedian;
    state.counters["floor_ms"] = kelp::bench::spreadOf(floors).dMedian;
    state.SetLabel(kelp::bench::WIRED_LABEL);
    kelp::bench::summarize(state, name, floorName, ratios, load);
    return true;
}

void laterOpens(benchmark::State &state, const OpenJob &job)
{
    OpenInstallation &root = installation();
    const QString key = root.jobOf(job);
    if (key.isEmpty()) {
        state.SkipWithError("the 40-page job was not spooled");
        return;
    }
    // The first open of the process is the other row's.
    if (timeOpen(key) < 0) {
        state.SkipWithError("the editor did not open");
        return;
    }
    if (!runPairs(
            state, c_iLaterPairs, [&key] { return timeOpen(key); },
            [&key] { return timeFloor(key); }, std::string("later open, ") + job.pName,
            "the job's documents read and previews decoded"))
        state.SkipWithError("an open or its floor failed");
}

void BM_LaterOpen_Picture(benchmark::State &state)
{
    laterOpens(state, c_oPicture);
}
BENCHMARK(BM_LaterOpen_Picture)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LaterOpen_Vector(benchmark::State &state)
{
    laterOpens(state, c_oVector);
}
BENCHMARK(BM_LaterOpen_Vector)->Unit(benchmark::kMillisecond)->Iterations(1);

// One measurement in a fresh process: "open" or "floor" of the job, on a copy of this
// installation's jobs, with what its editor's open and close kept (window settings, profile
// caches, tab rooms) unless neverOpened: then the installation is one whose editor was never
// opened. Milliseconds, negative on failure.
double freshProcess(const char *what, const OpenJob &job, bool neverOpened = false)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--fresh-child"), QString::fromLatin1(what),
                 QString::fromLatin1(job.pFile), installation().jobFolder(),
                 neverOpened ? QStringLiteral("-") : installation().path()});
    if (!child.waitForFinished(300000) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0)
        return -1;
    bool ok = false;
    const double ms = child.readAllStandardOutput().trimmed().toDouble(&ok);
    return ok ? ms : -1;
}

void firstOpens(benchmark::State &state, const OpenJob &job, bool neverOpened = false)
{
    const QString key = installation().jobOf(job);
    if (key.isEmpty()) {
        state.SkipWithError("the 40-page job was not spooled");
        return;
    }
    // An editor open once on the installation the fresh processes copy (what it keeps is left
    // out of their copies when the editor was never opened).
    if (timeOpen(key) < 0) {
        state.SkipWithError("the editor did not open");
        return;
    }
    if (!runPairs(
            state, c_iFirstPairs,
            [&job, neverOpened] { return freshProcess("open", job, neverOpened); },
            [&job, neverOpened] { return freshProcess("floor", job, neverOpened); },
            std::string(neverOpened ? "first open, editor never opened, " : "first open, ")
                + job.pName,
            "the same read and decode first in a process"))
        state.SkipWithError("a fresh process failed");
}

void BM_FirstOpen_Picture(benchmark::State &state)
{
    firstOpens(state, c_oPicture);
}
BENCHMARK(BM_FirstOpen_Picture)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FirstOpen_Vector(benchmark::State &state)
{
    firstOpens(state, c_oVector);
}
BENCHMARK(BM_FirstOpen_Vector)->Unit(benchmark::kMillisecond)->Iterations(1);

// The vector job's first open on an installation whose editor was never opened: no window
// settings, profile caches or tab rooms of an earlier editor (the open makes them).
void BM_FirstOpenNeverOpened_Vector(benchmark::State &state)
{
    firstOpens(state, c_oVector, true);
}
BENCHMARK(BM_FirstOpenNeverOpened_Vector)->Unit(benchmark::kMillisecond)->Iterations(1);

// A fresh process's one measurement: prints the milliseconds; exit status 1 on failure.
int freshChild(const char *what, const char *file, const char *jobRoot, const char *used)
{
    static OpenInstallation root(QString::fromLocal8Bit(jobRoot),
                                 std::strcmp(used, "-") == 0 ? QString()
                                                             : QString::fromLocal8Bit(used));
    const OpenJob &job = std::strcmp(file, c_oPicture.pFile) == 0 ? c_oPicture : c_oVector;
    const QString key = root.jobOf(job);
    if (key.isEmpty())
        return 1;
    // jobOf read the documents: the measurement reads them anew.
    kelp::jobstore::ClDirControler::getInstance().disposeDirs();
    kelp::jobstore::ClDirControler::getInstance().listupDirs();
    if (!startLikeTheProgram())
        return 1;
    const double ms = std::strcmp(what, "open") == 0 ? timeOpen(key) : timeFloor(key);
    if (ms < 0)
        return 1;
    std::printf("%.3f\n", ms);
    std::fflush(stdout);
    return 0;
}

} // namespace

// The editor is a window: a widget application, off screen unless a platform is chosen.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The vendor the program's start takes when its command line names none.
    kelp::foundation::AppStat::getInstance().setVendor(
        QString::fromLatin1(kelp::shell::VexKelp::VENDOR_DEFAULT));
    if (argc == 6 && std::strcmp(argv[1], "--fresh-child") == 0) {
        // As a benchmark run does: the owned background threads end before the installation.
        struct JoinThreads {
            ~JoinThreads() { kelp::foundation::ThreadOwner::getInstance().stopAll(); }
        } joinThreads;
        return freshChild(argv[2], argv[3], argv[4], argv[5]);
    }
    return kelp::bench::runBenchmarks(argc, argv);
}
