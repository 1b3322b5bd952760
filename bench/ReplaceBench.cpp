// Opening the colour replacement table on a 1200 x 1200 preview page that holds 20,000 colour
// values, with a replacement preset of 5,000 entries for 5,000 of them:
// - BM_OpenReplaceTable: the page's colours read on a worker (BmfIo), the job and preset tables
//   listed on the table's worker (ReplaceTabler) and the rows applied to the row tables on the
//   main (GUI) thread; the panels around the table are not part of it.
// - BM_OpenReplaceTab: the whole replacement tab as the editor opens it on a job that names the
//   preset: the tab's widgets built and shown (one event, kept apart as gui_build_ms), then in
//   the next event targeted at the job (the editor's, with its preview images read when the
//   editor opened the job, made before the measure) and displayed: the preset read from its
//   file and parsed on a worker, the page's colour raster (8.6 MB) read and walked on the
//   group's worker, both tables (multi-colour and gradation) listed on workers and applied,
//   the job's preview shown, until the editor is usable again (open_ms, from the start of the
//   build). The preset is given back after each
//   open, outside the measure, so every open reads its file.
// - BM_BuildReplaceTabWithData: the same widgets built and shown and their tables listed from
//   the preset and the page's colours already in memory (read by one open beforehand): no
//   file is read; the job's preview shown from the same editor's job. The floor of
//   BM_OpenReplaceTab.
// - BM_ReadTabData: what the open reads besides the widgets, each alone: the preset read and
//   parsed (0), the page's colours read and walked (1).
// - BM_ClickReplaceRow: on that tab, open once, a click on a row of the multi-colour table (the
//   setup, information and gradation panels show the chosen colour's entry); with the argument 1
//   the click is followed by "Setup" storing new ink amounts for the colour, as the operator
//   changes an entry. Each click takes a row of another colour of the preset; each click and
//   Setup is an event of the GUI thread.
// - BM_SetupNewColour: on that tab, "Delete" of an entry of the preset, then "Setup" adding it
//   back: both change which colours the preset holds (the entries after it move one place).
// - BM_UpdateReplacePreset: on that tab, after a Setup (outside the measure), Update: the
//   preset's 5,000 entries stored whole, until the store has ended (store_ms).
// The tab's cases time every event of the GUI thread (its outermost delivery): gui_event_ms is
// the longest by the clock, with its receiver and type in the label, gui_event_cpu_ms the
// longest by the thread's processor time (the machine's load lengthens the clock only), and
// repaints counts the window's repaints per iteration. The
// table's case keeps a 1 ms timer running; its "stall_ms" is the longest gap between ticks.
// Beside them, the least the table costs (BM_BareReadAndWalk): the
// page file read whole, every pixel walked into the set of colour values, and the same cell
// texts built for the 5,000 listed colours.
#include "BenchJobInstallation.h"
#include "BenchRun.h"
#include "../tests/color/ReplaceTestSupport.h"

#include "color/ui/ReplaceGroup.h"
#include "color/ui/ReplaceModePanels.h"
#include "color/ui/ReplacePanel.h"
#include "color/ui/ReplacePreviewPanel.h"
#include "color/ui/ReplaceSetupPanels.h"
#include "color/ui/ReplaceTablePanel.h"
#include "gui/ui/NumberSpinner.h"
#include "gui/ui/StoppableTabbedPane.h"
#include "editor/EditJobStructure.h"
#include "jobmodel/PropSpotInput.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlRip.h"
#include "settings/AccessXml.h"
#include "settings/BeanRegistry.h"

#include "color/ReplaceTableModel.h"
#include "color/ReplaceTabler.h"

#include "jobstore/BmfIo.h"
#include "jobstore/JobDir.h"

#include "jobmodel/XmlSpool.h"
#include "printsettings/ColorReplaceControler.h"
#include "printsettings/PropColorReplace.h"
#include "settings/DeviceProfile.h"
#include "settings/InkItem.h"

#include "foundation/logging/MethodLiteral.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEvent>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include <sys/resource.h>

namespace {

using kelp::color::ReplaceTabler;
using kelp::jobstore::BmfIo;
using kelp::printsettings::PropColorReplace;

constexpr int SIDE = 1200;
constexpr int COLORS = 20000;
constexpr int ENTRIES = 5000;

// Colour n: C and M from n, Y 7, K 0; a vector CMYK record.
std::int32_t colorOf(int n)
{
    return (std::int32_t(n & 0xFF) << 16) | (std::int32_t((n >> 8) & 0xFF) << 8) | 7;
}

struct ReplaceJob {
    ReplaceJob()
    {
        const QString path = i_oInstall.env().getOrgDir_(kelp::foundation::MethodLiteral::IDX_COLOR) +
                             QStringLiteral("20240102_030405_006");
        QDir().mkpath(path + QStringLiteral("/wrk"));
        i_pJob = std::make_unique<kelp::jobstore::JobDir>(kelp::foundation::MethodLiteral::IDX_COLOR,
                                                          path);
        kelp::jobmodel::XmlSpool *spool = i_pJob->createSpoolInfo();
        spool->setDefaults();
        spool->setSpooled(1);
        spool->setPages(1);
        BmfIo writer(*i_pJob);
        writer.openOutputChannel(1, SIDE, SIDE);
        QByteArray row(SIDE * 6, '\0');
        for (int y = 0; y < SIDE; ++y) {
            for (int x = 0; x < SIDE; ++x) {
                // Runs of 72 dots per colour: every colour appears on the page.
                const std::int32_t kcmy = colorOf(((y * SIDE + x) / 72) % COLORS);
                uchar *r = reinterpret_cast<uchar *>(row.data()) + x * 6;
                r[0] = 0x40;
                r[1] = 0;
                r[2] = uchar(kcmy >> 24);
                r[3] = uchar(kcmy >> 16);
                r[4] = uchar(kcmy >> 8);
                r[5] = uchar(kcmy);
            }
            writer.notifyPreviewData(1, 0, y, SIDE, row);
        }
        writer.closeOutputChannel(1);
        i_sPage = path + QLatin1Char('/') + BmfIo::getPpxFileName(1);

        i_pControler = std::make_unique<kelp::printsettings::ColorReplaceControler>(
            kelp::settings::ModelItem(QStringLiteral("0105"), QStringLiteral("01"),
                                      QStringLiteral("01"), QStringLiteral("Bench")));
        std::unique_ptr<kelp::settings::DeviceProfile> profile =
            kelp::settings::DeviceProfile::createEmpty();
        QList<kelp::settings::InkItem> inks;
        for (int code = 1; code <= 4; ++code)
            inks.append(kelp::settings::InkItem(code, QStringLiteral("ink"), 0));
        profile->setProfileInks(inks);
        i_pPreset = std::make_shared<PropColorReplace>(i_pControler.get(), QStringLiteral("Bench"),
                                                       *profile, std::nullopt);
        PropColorReplace::ValueMap<PropColorReplace::Inks> entries;
        for (int n = 0; n < ENTRIES; ++n)
            entries.insert(colorOf(n * (COLORS / ENTRIES)), {n & 0xFF, 255, 0, 128});
        i_pPreset->setColorValueToInks(entries);
    }

    kelp::bench::BenchJobInstallation i_oInstall;
    std::unique_ptr<kelp::jobstore::JobDir> i_pJob;
    QString i_sPage;
    std::unique_ptr<kelp::printsettings::ColorReplaceControler> i_pControler;
    std::shared_ptr<PropColorReplace> i_pPreset;
};

ReplaceJob &job()
{
    static ReplaceJob c_oJob;
    return c_oJob;
}

void BM_OpenReplaceTable(benchmark::State &state)
{
    ReplaceJob &bench = job();
    qint64 stallMs = 0;
    qint64 rows = 0;
    double readMs = 0;
    double listMs = 0;
    double handMs = 0;
    double applyMs = 0;
    for (auto _ : state) {
        ReplaceTabler tabler(nullptr, ReplaceTabler::TARGET_NORMAL);
        tabler.setEditorHooks({[](bool) {}, [](const QString &) {}});
        tabler.forceSetInks({1, 2, 3, 4});
        // As the tab opens on a new job: the preset waits for the page's colours.
        tabler.forceNotifyJobChanged();
        tabler.forceSetProperty(bench.i_pPreset);

        QEventLoop loop;
        QElapsedTimer gap;
        gap.start();
        QTimer ticker;
        ticker.setInterval(1);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            stallMs = std::max(stallMs, gap.restart());
        });
        ticker.start();
        QObject::connect(&tabler, &ReplaceTabler::listingFinished, &loop, [&] {
            if (!tabler.isListing())
                loop.quit();
        });
        // The group's reader on its worker; its result comes back as a queued call.
        // The GUI thread's two pieces of work: taking the page's colours, applying the rows.
        QElapsedTimer apply;
        QObject::connect(tabler.getJobTable(), &QAbstractItemModel::modelAboutToBeReset,
                         [&apply] { apply.start(); });
        QObject::connect(tabler.getPropertyTable(), &QAbstractItemModel::modelReset,
                         [&apply, &applyMs] { applyMs += double(apply.nsecsElapsed()) / 1e6; });
        QElapsedTimer phase;
        phase.start();
        std::thread reader([&bench, &tabler, &readMs, &handMs, &phase] {
            auto io = std::make_shared<BmfIo>(*bench.i_pJob);
            auto names = std::make_shared<ReplaceTabler::SpotNames>();
            auto spots = std::make_shared<ReplaceTabler::SpotColors>();
            auto vectors = std::make_shared<ReplaceTabler::Colors>();
            std::set<int> raster;
            io->openInputChannel(1);
            io->getReplaceInfo(1, *names, *spots, *vectors, raster);
            readMs += double(phase.nsecsElapsed()) / 1e6;
            QMetaObject::invokeMethod(
                &tabler, [&tabler, &handMs, names, spots, vectors] {
                    QElapsedTimer hand;
                    hand.start();
                    tabler.forceSetReplaceInfo(*names, *spots, *vectors);
                    handMs += double(hand.nsecsElapsed()) / 1e6;
                },
                Qt::QueuedConnection);
        });
        loop.exec();
        reader.join();
        listMs += double(phase.nsecsElapsed()) / 1e6;
        ticker.stop();
        rows = tabler.getJobTable()->getRowCount() + tabler.getPropertyTable()->getRowCount();
    }
    state.counters["stall_ms"] = double(stallMs);
    // Per open: the reader's share, and the reader's plus the listing's.
    state.counters["read_ms"] = benchmark::Counter(readMs, benchmark::Counter::kAvgIterations);
    state.counters["open_ms"] = benchmark::Counter(listMs, benchmark::Counter::kAvgIterations);
    state.counters["gui_hand_ms"] = benchmark::Counter(handMs, benchmark::Counter::kAvgIterations);
    state.counters["gui_apply_ms"] = benchmark::Counter(applyMs, benchmark::Counter::kAvgIterations);
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_OpenReplaceTable)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareReadAndWalk(benchmark::State &state)
{
    ReplaceJob &bench = job();
    const PropColorReplace::ValueMap<PropColorReplace::Inks> entries =
        bench.i_pPreset->getColorValueToInks();
    qint64 rows = 0;
    for (auto _ : state) {
        QFile file(bench.i_sPage);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        const auto *records = reinterpret_cast<const uchar *>(bytes.constData());
        std::set<std::int32_t> colors;
        for (qsizetype off = 0; off + 6 <= bytes.size(); off += 6) {
            if ((records[off] & 0x80) == 0 && (records[off] & 0x50) != 0)
                colors.insert(std::int32_t((quint32(records[off + 2]) << 24) |
                                           (quint32(records[off + 3]) << 16) |
                                           (quint32(records[off + 4]) << 8) | records[off + 5]));
        }
        QList<QStringList> texts;
        const auto per = [](int v) { return QString::number((v * 100 + 127) / 255); };
        for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
            if (colors.count(it.key()) == 0)
                continue;
            const quint32 v = quint32(it.key());
            QString input = QStringLiteral("C:") + per((v >> 16) & 0xFF) + QStringLiteral(" M:") +
                            per((v >> 8) & 0xFF) + QStringLiteral(" Y:") + per(v & 0xFF) +
                            QStringLiteral(" K:") + per(v >> 24);
            QString output;
            const char *names[] = {"C:", "M:", "Y:", "K:"};
            for (int i = 0; i < 4; ++i)
                output += (i ? QStringLiteral(" ") : QString()) + QLatin1String(names[i]) +
                          per(it.value().value(i));
            texts.append({QString(), input, output});
        }
        rows = texts.size();
        benchmark::DoNotOptimize(texts);
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_BareReadAndWalk)->Unit(benchmark::kMillisecond)->UseRealTime();


// The replacement tab's installation (sample profile database, printer 1 of model 0105/01, the
// colour replace registry) with a job folder holding the page of ReplaceJob and a white preview,
// and the saved preset "Bench" of the V2 profile with the same 5,000 entries, which the job's
// edit document names.
class TabBench final : public kelp::color::replacetest::ReplaceFixture {
public:
    TabBench() : i_pPrevRegistry(kelp::settings::AccessXml::setRegistry(&documents()))
    {
        using namespace kelp;
        const QString key = QStringLiteral("20240102_030405_007");
        const QString path = i_oDir.path() + QStringLiteral("/Jobs/") + key;
        QDir().mkpath(path);
        i_pDir = std::make_unique<jobstore::JobDir>(0, path);
        i_pDir->setSpoolInfo(std::make_unique<jobmodel::XmlSpool>());
        jobmodel::XmlSpool *spool = i_pDir->getSpoolInfo();
        spool->setDefaults();
        spool->setSpooled(1);
        spool->setPages(1);
        spool->setPreviewSize(QSize(SIDE, SIDE));
        spool->setPreviewFileBaseName(QStringLiteral("prev"));
        i_pDir->createSpotInfo();
        if (!i_pDir->saveSpoolInfo() || !i_pDir->saveSpotInfo())
            qFatal("The benchmark's job documents could not be written.");
        // The same page file as the table's benchmark reads.
        i_sPage = path + QLatin1Char('/') + BmfIo::getPpxFileName(1);
        QFile::copy(job().i_sPage, i_sPage);
        QImage preview(SIDE, SIDE, QImage::Format_RGB32);
        preview.fill(Qt::white);
        preview.save(path + QLatin1Char('/') + spool->queryJpegFileName(1));
        auto rip = std::make_unique<jobmodel::XmlRip>();
        rip->setDefaults();
        auto edit = std::make_unique<jobmodel::XmlEdit>();
        edit->setDefaults();
        i_pDir->setRipInfo(std::move(rip));
        i_pDir->setEditParam(std::move(edit));
        i_oLayout.addJob(key);

        // The preset, saved with the entries, then given back so each open reads its file.
        savedPreset(QStringLiteral("Bench"));
        std::shared_ptr<PropColorReplace> preset =
            i_ctlrRep->getProperty(kelp::color::replacetest::kV2Profile, std::nullopt,
                                   QStringLiteral("Bench"));
        preset->setColorValueToInks(job().i_pPreset->getColorValueToInks());
        preset->saveProperty();
        i_ctlrRep->disposeProperty(preset.get());
        i_oEdit.setColorReplaceFile(QStringLiteral("Bench"));
        // As the editor's documents: those of printer 1.
        i_oPrint.setPrinter(1);
        i_oEdit.setPrinter(1);
    }
    ~TabBench() override { kelp::settings::AccessXml::setRegistry(i_pPrevRegistry); }
    void TestBody() override {}

    std::shared_ptr<kelp::editor::EditJobStructure> editJob()
    {
        return std::make_shared<kelp::editor::EditJobStructure>(&i_oPrint, i_oLayout, *i_pDir);
    }
    int progress() const { return i_nProgress; }
    bool editorEnabled() const { return i_bEditorEnabled; }
    kelp::jobmodel::XmlEdit *edit() { return &i_oEdit; }
    kelp::jobmodel::XmlPrint *print() { return &i_oPrint; }
    QString warnings() const { return i_sWarning_l.join(u'\n'); }
    kelp::printsettings::ColorReplaceControler *controler() { return i_ctlrRep.get(); }
    kelp::jobstore::JobDir *jobDir() { return i_pDir.get(); }

private:
    static const kelp::settings::BeanRegistry &documents()
    {
        static const kelp::settings::BeanRegistry c_oRegistry = [] {
            kelp::settings::BeanRegistry registry;
            registry.add(kelp::jobmodel::XmlSpool::xmlSpoolClass());
            registry.add(kelp::jobmodel::XmlRip::xmlRipClass());
            registry.add(kelp::jobmodel::XmlEdit::xmlEditClass());
            return registry;
        }();
        return c_oRegistry;
    }

    const kelp::settings::BeanRegistry *i_pPrevRegistry;
    std::unique_ptr<kelp::jobstore::JobDir> i_pDir;
    kelp::jobmodel::XmlLayout i_oLayout;
    QString i_sPage;
};

TabBench *g_pTab = nullptr;

TabBench &tab()
{
    // The table's page first: its installation is made before the tab's.
    job();
    if (!g_pTab)
        g_pTab = new TabBench;
    return *g_pTab;
}

// The GUI thread's events, each timed from its delivery to its return (outermost events only):
// the longest one by the clock and by the thread's processor time (which the machine's load
// does not lengthen), with the receiver's class and the event type of the longest by the clock
// and of the heaviest event delivered inside it. An event marked as the building of the widgets
// is kept apart.
struct GuiEvents {
    double nWallMs = 0;
    double nCpuMs = 0;
    QString sLongest;
    double nBuildWallMs = 0;
    // Repaints of the window (outermost update requests), the building's included.
    double nRepaints = 0;
    bool bBuilding = false;
    bool bOn = false;
    // What of the tab's background work is under way, told at the start of each outermost
    // event (empty when nobody asks).
    std::function<QString()> oBusy;

    void reset()
    {
        nWallMs = nCpuMs = nBuildWallMs = nRepaints = 0;
        sLongest.clear();
        bBuilding = false;
    }
};

GuiEvents g_oEvents;

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The GUI thread's context switches so far: those it asked for by waiting (a lock, a read) and
// those the scheduler imposed.
std::pair<long, long> threadSwitches()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return {usage.ru_nvcsw, usage.ru_nivcsw};
}

class BenchApplication final : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (!g_oEvents.bOn || QThread::currentThread() != thread())
            return QApplication::notify(receiver, event);
        QElapsedTimer wall;
        wall.start();
        const bool outermost = i_nDepth++ == 0;
        const double cpu = threadCpuMs();
        const std::pair<long, long> switchesBefore =
            outermost ? threadSwitches() : std::pair<long, long>();
        const QString busy = outermost && g_oEvents.oBusy ? g_oEvents.oBusy() : QString();
        if (outermost) {
            i_nInnerMs = 0;
            i_sInner.clear();
        }
        const bool done = QApplication::notify(receiver, event);
        --i_nDepth;
        const double wallMs = double(wall.nsecsElapsed()) / 1e6;
        const auto what = [receiver, event] {
            return QString::fromLatin1(receiver->metaObject()->className()) + QLatin1Char('/') +
                   QString::number(int(event->type()));
        };
        if (!outermost) {
            // The heaviest event delivered inside the outermost one by processor time.
            const double cpuMs = threadCpuMs() - cpu;
            if (cpuMs > i_nInnerMs) {
                i_nInnerMs = cpuMs;
                i_sInner = what();
            }
            return done;
        }
        if (event->type() == QEvent::UpdateRequest)
            ++g_oEvents.nRepaints;
        if (g_oEvents.bBuilding) {
            g_oEvents.nBuildWallMs = std::max(g_oEvents.nBuildWallMs, wallMs);
            g_oEvents.bBuilding = false;
        } else {
            if (wallMs > g_oEvents.nWallMs) {
                const std::pair<long, long> switches = threadSwitches();
                g_oEvents.nWallMs = wallMs;
                g_oEvents.sLongest = what() +
                                     QStringLiteral(" %1 ms cpu, %2 waits, %3 preemptions")
                                         .arg(threadCpuMs() - cpu, 0, 'f', 1)
                                         .arg(switches.first - switchesBefore.first)
                                         .arg(switches.second - switchesBefore.second) +
                                     (busy.isEmpty() ? QString() : QStringLiteral(", ") + busy);
                if (!i_sInner.isEmpty())
                    g_oEvents.sLongest += QStringLiteral(" (inside: %1 %2 ms cpu)")
                                              .arg(i_sInner)
                                              .arg(i_nInnerMs, 0, 'f', 1);
            }
            g_oEvents.nCpuMs = std::max(g_oEvents.nCpuMs, threadCpuMs() - cpu);
        }
        return done;
    }

private:
    int i_nDepth = 0;
    double i_nInnerMs = 0;
    QString i_sInner;
};

void putEventCounters(benchmark::State &state)
{
    state.counters["gui_event_ms"] = g_oEvents.nWallMs;
    state.counters["gui_event_cpu_ms"] = g_oEvents.nCpuMs;
    state.counters["repaints"] =
        benchmark::Counter(g_oEvents.nRepaints, benchmark::Counter::kAvgIterations);
    if (!g_oEvents.sLongest.isEmpty())
        state.SetLabel(("longest: " + g_oEvents.sLongest).toStdString());
}

// Runs the loop until done() holds, looking every millisecond.
void waitFor(const std::function<bool()> &done)
{
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start();
    loop.exec();
}

// Posts work as an event of the GUI thread (as the operator's click comes), adding its time in
// ms to total.
void postTimed(double &total, std::function<void()> work)
{
    QTimer::singleShot(0, [&total, work = std::move(work)] {
        QElapsedTimer clock;
        clock.start();
        work();
        total += double(clock.nsecsElapsed()) / 1e6;
    });
}

// The tab as the editor holds it, a page of the colour frame's tabbed pane, in a shown window;
// built in one event of the GUI thread.
struct ShownTab {
    std::unique_ptr<kelp::gui::StoppableTabbedPane> pWindow;
    kelp::color::ReplacePanel *pPanel = nullptr;

    void build()
    {
        pWindow = std::make_unique<kelp::gui::StoppableTabbedPane>();
        pWindow->resize(1280, 800);
        pWindow->show();
        pPanel = new kelp::color::ReplacePanel(pWindow.get(), QStringLiteral("pl___r000"), nullptr);
        pWindow->addTab(pPanel, QStringLiteral("Replace"));
        pWindow->setCurrentWidget(pPanel);
    }
    kelp::color::ReplaceGroup *group() const { return pPanel->getGroup(); }
    // No reader, open, store or listing on its way, and the editor given back.
    bool settled(const TabBench &bench) const
    {
        kelp::color::ReplaceGroup *grp = group();
        kelp::color::ReplaceListPanel *list = pPanel->getListPanel();
        return !grp->isReading() && !list->isOpening() && !list->isStoring() &&
               !grp->getMultiPanel()->getTabler()->isListing() &&
               !grp->getGradationPanel()->getTabler()->isListing() && bench.progress() == 0 &&
               bench.editorEnabled();
    }
    int rows() const
    {
        kelp::color::ReplaceTabler *tabler = group()->getMultiPanel()->getTabler();
        return tabler->getJobTable()->getRowCount() + tabler->getPropertyTable()->getRowCount();
    }
};

// Builds the tab (one event, kept apart), then runs step in the next event and waits until the
// tab has settled; the whole by the clock in ms.
double buildAndSettle(ShownTab &tab, TabBench &bench, const std::function<void()> &step)
{
    QElapsedTimer clock;
    bool stepped = false;
    QTimer::singleShot(0, [&] {
        clock.start();
        g_oEvents.bBuilding = true;
        tab.build();
        QTimer::singleShot(0, [&] {
            step();
            stepped = true;
        });
    });
    waitFor([&] { return stepped && tab.settled(bench); });
    return double(clock.nsecsElapsed()) / 1e6;
}

// As the editor opens the tab: targeted at the job, given the job, displayed. The job (with its
// preview images) is the editor's, read when it opened the job for every tab: made beforehand.
std::function<void()> openStep(ShownTab &tab, TabBench &bench)
{
    return [&tab, &bench, job = bench.editJob()] {
        tab.pPanel->forceSetTarget(bench.edit(), bench.print());
        tab.pPanel->forceSetEditJob(job);
        tab.pPanel->forceDisp();
    };
}

void BM_OpenReplaceTab(benchmark::State &state)
{
    TabBench &bench = tab();
    double openMs = 0;
    double buildMs = 0;
    qint64 rows = 0;
    g_oEvents.reset();
    g_oEvents.bOn = true;
    for (auto _ : state) {
        ShownTab shown;
        openMs += buildAndSettle(shown, bench, openStep(shown, bench));
        buildMs += g_oEvents.nBuildWallMs;
        state.PauseTiming();
        rows = shown.rows();
        if (!shown.pPanel->getListPanel()->getOpenProperty() || rows == 0) {
            state.SkipWithError(
                ("the tab listed nothing: " + bench.warnings()).toStdString().c_str());
            state.ResumeTiming();
            break;
        }
        // Closed as the editor closes it: the preset given back to the registry.
        shown.pPanel->forcePropertyDispose();
        shown.pWindow.reset();
        state.ResumeTiming();
    }
    g_oEvents.bOn = false;
    state.counters["open_ms"] = benchmark::Counter(openMs, benchmark::Counter::kAvgIterations);
    state.counters["gui_build_ms"] =
        benchmark::Counter(buildMs, benchmark::Counter::kAvgIterations);
    state.counters["rows"] = double(rows);
    putEventCounters(state);
}
BENCHMARK(BM_OpenReplaceTab)->Unit(benchmark::kMillisecond)->UseRealTime();

// The data of the tab as an open has read it: the preset opened and parsed, the page's
// colours. Taken once, by opening the tab.
struct ReadData {
    std::shared_ptr<PropColorReplace> pPreset;
    kelp::color::ReplaceColors oColors;
};

const ReadData &readData()
{
    static const ReadData c_oData = [] {
        TabBench &bench = tab();
        ShownTab shown;
        buildAndSettle(shown, bench, openStep(shown, bench));
        ReadData data{shown.pPanel->getListPanel()->getOpenProperty(), shown.group()->getColors()};
        if (!data.pPreset)
            qFatal("The benchmark's preset could not be opened.");
        // Given back to the registry; this copy keeps it in memory, parsed.
        shown.pPanel->forcePropertyDispose();
        return data;
    }();
    return c_oData;
}

// The least an open can cost: the same widgets built and shown, their tables listed from the
// preset and the page's colours already in memory (no file read), the job's preview shown from
// the editor's job as the open shows it.
std::function<void()> withDataStep(ShownTab &shown, TabBench &bench, const ReadData &data,
                                   const std::shared_ptr<kelp::editor::EditJobStructure> &job)
{
    return [&shown, &bench, &data, job] {
        kelp::color::ReplaceGroup *group = shown.group();
        shown.pPanel->forceSetTarget(bench.edit(), bench.print());
        // The job's preview shown as the open shows it; the page is not read.
        group->getPreviewPanel()->forceSetEditJob(job);
        // As on a new job: the preset is listed with the page's colours, once.
        group->getMultiPanel()->forceNotifyJobChanged();
        group->getGradationPanel()->forceNotifyJobChanged();
        shown.pPanel->reportPropertySelectionChanged(true, data.pPreset);
        group->getMultiPanel()->forceSetReplaceInfo(data.oColors.spotNames, data.oColors.spotColors,
                                                    data.oColors.vectorColors);
        group->getGradationPanel()->forceSetReplaceInfo(data.oColors.spotNames, {},
                                                        data.oColors.gradationKeys);
    };
}

// The floor of an open (withDataStep).
void BM_BuildReplaceTabWithData(benchmark::State &state)
{
    TabBench &bench = tab();
    const ReadData &data = readData();
    double openMs = 0;
    qint64 rows = 0;
    g_oEvents.reset();
    g_oEvents.bOn = true;
    for (auto _ : state) {
        ShownTab shown;
        const std::shared_ptr<kelp::editor::EditJobStructure> job = bench.editJob();
        openMs += buildAndSettle(shown, bench, withDataStep(shown, bench, data, job));
        state.PauseTiming();
        rows = shown.rows();
        shown.pWindow.reset();
        state.ResumeTiming();
    }
    g_oEvents.bOn = false;
    state.counters["open_ms"] = benchmark::Counter(openMs, benchmark::Counter::kAvgIterations);
    state.counters["rows"] = double(rows);
    putEventCounters(state);
}
BENCHMARK(BM_BuildReplaceTabWithData)->Unit(benchmark::kMillisecond)->UseRealTime();

// The open (BM_OpenReplaceTab) and its floor (BM_BuildReplaceTabWithData) in turns, both in every
// iteration, which goes first changing each time: the longest GUI-thread event of each side over
// the run by the clock (open_event_ms, floor_event_ms) and by the thread's processor time
// (open_event_cpu_ms, floor_event_cpu_ms), and x_floor the median of the iterations' own ratios
// (the open's longest over the floor's in the same pair; x_floor_min and x_floor_max beside it).
// The building's event is left out of both, as in the benchmarks above; the label names each
// side's longest event.
void BM_OpenReplaceTabNextToFloor(benchmark::State &state)
{
    TabBench &bench = tab();
    const ReadData &data = readData();
    struct Side {
        double dWallMs = 0, dCpuMs = 0;
        QString sLongest;
        std::vector<double> dWallMs_l;
    } open, floor;
    const auto run = [&bench, &data](Side &side, bool opening) {
        g_oEvents.reset();
        ShownTab shown;
        g_oEvents.oBusy = [&shown] {
            if (!shown.pPanel)
                return QString();
            kelp::color::ReplaceGroup *group = shown.group();
            const bool reading = group->isReading();
            const bool listing = group->getMultiPanel()->getTabler()->isListing() ||
                                 group->getGradationPanel()->getTabler()->isListing();
            QStringList busy;
            if (shown.pPanel->getListPanel()->isOpening())
                busy << QStringLiteral("opening the preset");
            if (reading)
                busy << QStringLiteral("reading the page");
            if (listing)
                busy << QStringLiteral("listing");
            return QStringLiteral("begun while %1")
                .arg(busy.isEmpty() ? QStringLiteral("no worker ran")
                                    : busy.join(QStringLiteral(", ")));
        };
        g_oEvents.bOn = true;
        if (opening)
            buildAndSettle(shown, bench, openStep(shown, bench));
        else
            buildAndSettle(shown, bench, withDataStep(shown, bench, data, bench.editJob()));
        g_oEvents.bOn = false;
        g_oEvents.oBusy = nullptr;
        side.dWallMs_l.push_back(g_oEvents.nWallMs);
        if (g_oEvents.nWallMs > side.dWallMs) {
            side.dWallMs = g_oEvents.nWallMs;
            side.sLongest = g_oEvents.sLongest;
        }
        side.dCpuMs = std::max(side.dCpuMs, g_oEvents.nCpuMs);
        if (opening)
            shown.pPanel->forcePropertyDispose();
        shown.pWindow.reset();
    };
    bool openFirst = true;
    for (auto _ : state) {
        kelp::bench::runInTurns(
            openFirst, [&] { run(open, true); }, [&] { run(floor, false); });
    }
    std::vector<double> ratios;
    for (std::size_t n = 0; n < open.dWallMs_l.size(); ++n)
        if (floor.dWallMs_l[n] > 0)
            ratios.push_back(open.dWallMs_l[n] / floor.dWallMs_l[n]);
    std::sort(ratios.begin(), ratios.end());
    state.counters["open_event_ms"] = open.dWallMs;
    state.counters["floor_event_ms"] = floor.dWallMs;
    state.counters["open_event_cpu_ms"] = open.dCpuMs;
    state.counters["floor_event_cpu_ms"] = floor.dCpuMs;
    // The ratio is the pairs' median: one side's worst event of the run over the other's would
    // compare two different moments of the machine's load.
    const std::size_t middle = ratios.size() / 2;
    state.counters["x_floor"] = ratios.empty() ? 0
                                : ratios.size() % 2
                                    ? ratios[middle]
                                    : (ratios[middle - 1] + ratios[middle]) / 2;
    state.counters["x_floor_min"] = ratios.empty() ? 0 : ratios.front();
    state.counters["x_floor_max"] = ratios.empty() ? 0 : ratios.back();
    state.SetLabel(("open's longest: " + open.sLongest + "; floor's longest: " + floor.sLongest)
                       .toStdString());
}
BENCHMARK(BM_OpenReplaceTabNextToFloor)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(8);

// What an open reads besides the widgets, each alone on this thread: the preset read from its
// file through the registry and its entries parsed (as the open's worker does), and the page's
// colour raster read and walked (as the group's worker does).
void BM_ReadTabData(benchmark::State &state)
{
    TabBench &bench = tab();
    const bool preset = state.range(0) == 0;
    for (auto _ : state) {
        if (preset) {
            std::shared_ptr<PropColorReplace> read =
                bench.controler()->getProperty(kelp::color::replacetest::kV2Profile,
                                               std::nullopt, QStringLiteral("Bench"));
            benchmark::DoNotOptimize(read->getColorValueToInks().size());
            benchmark::DoNotOptimize(read->getColorValueToLabs().size());
            benchmark::DoNotOptimize(read->getColorNameToInks().size());
            benchmark::DoNotOptimize(read->getColorNameToLabs().size());
            benchmark::DoNotOptimize(read->getGradationValueToInks().size());
            benchmark::DoNotOptimize(read->getGradationNameToInks().size());
            bench.controler()->disposeProperty(read.get());
        } else {
            BmfIo io(*bench.jobDir());
            ReplaceTabler::SpotNames names;
            ReplaceTabler::SpotColors spots;
            ReplaceTabler::Colors vectors;
            std::set<int> gradations;
            io.openInputChannel(1);
            io.getReplaceInfo(1, names, spots, vectors, gradations);
            benchmark::DoNotOptimize(vectors.size());
        }
    }
    state.SetLabel(preset ? "preset read and parsed" : "page colours read and walked");
}
BENCHMARK(BM_ReadTabData)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The tab opened once; the open preset given back when the benchmark ends.
struct OpenTab : ShownTab {
    explicit OpenTab(TabBench &bench)
    {
        buildAndSettle(*this, bench, openStep(*this, bench));
    }
    ~OpenTab() { pPanel->forcePropertyDispose(); }
};

void BM_ClickReplaceRow(benchmark::State &state)
{
    using namespace kelp::color;
    TabBench &bench = tab();
    const bool setup = state.range(0) != 0;
    OpenTab shown(bench);
    MultiColorReplacePanel *multi = shown.group()->getMultiPanel();
    QTableView *table = multi->getTablePanel()->getTable();
    const int rows = table->model() ? table->model()->rowCount() : 0;
    MultiColorSetupPanel *setupPanel = multi->getMultiSetupPanel();
    if (rows < 2 || !shown.pPanel->getListPanel()->getOpenProperty()) {
        state.SkipWithError(("the tab listed nothing: " + bench.warnings()).toStdString().c_str());
        return;
    }
    double clickMs = 0;
    double setupMs = 0;
    int row = 0;
    int amount = 0;
    g_oEvents.reset();
    g_oEvents.bOn = true;
    for (auto _ : state) {
        // Each click and Setup as the operator's event: delivered by the event loop.
        row = (row + 97) % rows;
        postTimed(clickMs, [&] { table->selectRow(row); });
        if (setup) {
            amount = (amount + 1) % 100;
            postTimed(setupMs, [&] {
                if (kelp::gui::NumberSpinner *spinner = setupPanel->getInkSpinner(0))
                    spinner->setValue(amount);
                setupPanel->getSetupButton()->click();
            });
        }
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    g_oEvents.bOn = false;
    state.counters["gui_click_ms"] = benchmark::Counter(clickMs, benchmark::Counter::kAvgIterations);
    if (setup)
        state.counters["gui_setup_ms"] =
            benchmark::Counter(setupMs, benchmark::Counter::kAvgIterations);
    state.counters["rows"] = double(rows);
    state.counters["entries"] =
        double(shown.pPanel->getListPanel()->getOpenProperty()->getEntryCount());
    putEventCounters(state);
}
BENCHMARK(BM_ClickReplaceRow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// On the open tab (its preset full: 5,000 entries), a colour of the preset chosen (as a click on
// the preview chooses it), "Delete" taking its entry out, then "Setup" adding it back with new
// ink amounts: both change the set of the preset's colours, not an entry in place. Each is an
// event of the GUI thread, and each waits until the preset and the tab show the change.
void BM_SetupNewColour(benchmark::State &state)
{
    using namespace kelp::color;
    TabBench &bench = tab();
    OpenTab shown(bench);
    MultiColorReplacePanel *multi = shown.group()->getMultiPanel();
    MultiColorSetupPanel *setupPanel = multi->getMultiSetupPanel();
    ReplaceListPanel *list = shown.pPanel->getListPanel();
    const ReplacePresetPtr preset = list->getOpenProperty();
    if (!preset) {
        state.SkipWithError(("the tab listed nothing: " + bench.warnings()).toStdString().c_str());
        return;
    }
    int n = 0;
    double addMs = 0;
    double deleteMs = 0;
    g_oEvents.reset();
    g_oEvents.bOn = true;
    for (auto _ : state) {
        // Spread over the table: entry n of the preset is colour 4n.
        n = (n + 97) % ENTRIES;
        const std::int32_t kcmy = colorOf(n * (COLORS / ENTRIES));
        postTimed(deleteMs, [&] {
            shown.group()->reportSelecteReplaceInfoChanged(std::nullopt, kcmy, QString());
            setupPanel->getDeleteButton()->click();
        });
        waitFor([&] {
            return !preset->getColorValueToInk(kcmy).has_value() && shown.settled(bench);
        });
        postTimed(addMs, [&] {
            // The table chose the next row after the delete: the colour is chosen again.
            shown.group()->reportSelecteReplaceInfoChanged(std::nullopt, kcmy, QString());
            if (kelp::gui::NumberSpinner *spinner = setupPanel->getInkSpinner(0))
                spinner->setValue(n % 100);
            setupPanel->getSetupButton()->click();
        });
        waitFor([&] {
            return preset->getColorValueToInk(kcmy).has_value() && shown.settled(bench);
        });
    }
    g_oEvents.bOn = false;
    state.counters["gui_setup_ms"] = benchmark::Counter(addMs, benchmark::Counter::kAvgIterations);
    state.counters["gui_delete_ms"] =
        benchmark::Counter(deleteMs, benchmark::Counter::kAvgIterations);
    state.counters["entries"] = double(preset->getEntryCount());
    putEventCounters(state);
}
BENCHMARK(BM_SetupNewColour)->Unit(benchmark::kMillisecond)->UseRealTime();

// Update on the open tab after a Setup: the preset's 5,000 entries stored whole (backup,
// synced write, read-back), until the store has ended.
void BM_UpdateReplacePreset(benchmark::State &state)
{
    using namespace kelp::color;
    TabBench &bench = tab();
    OpenTab shown(bench);
    MultiColorReplacePanel *multi = shown.group()->getMultiPanel();
    QTableView *table = multi->getTablePanel()->getTable();
    MultiColorSetupPanel *setupPanel = multi->getMultiSetupPanel();
    ReplaceListPanel *list = shown.pPanel->getListPanel();
    if (!table->model() || table->model()->rowCount() < 1 || !list->getOpenProperty()) {
        state.SkipWithError(("the tab listed nothing: " + bench.warnings()).toStdString().c_str());
        return;
    }
    table->selectRow(0);
    int amount = 0;
    double storeMs = 0;
    g_oEvents.reset();
    g_oEvents.bOn = true;
    for (auto _ : state) {
        state.PauseTiming();
        amount = (amount + 1) % 100;
        if (kelp::gui::NumberSpinner *spinner = setupPanel->getInkSpinner(0))
            spinner->setValue(amount);
        setupPanel->getSetupButton()->click();
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        QTimer::singleShot(0, [&] { shown.group()->getUpdateButton()->click(); });
        QCoreApplication::sendPostedEvents();
        waitFor([&] { return !list->isStoring(); });
        storeMs += double(clock.nsecsElapsed()) / 1e6;
    }
    g_oEvents.bOn = false;
    state.counters["store_ms"] = benchmark::Counter(storeMs, benchmark::Counter::kAvgIterations);
    state.counters["entries"] = double(list->getOpenProperty()->getEntryCount());
    putEventCounters(state);
}
BENCHMARK(BM_UpdateReplacePreset)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// The tab's widgets need a widget application (off screen unless told otherwise).
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchApplication app(argc, argv);
    const int code = kelp::bench::runBenchmarks(argc, argv);
    delete g_pTab;
    return code;
}
