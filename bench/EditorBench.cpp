// The job editor's layout engine, which reruns on every edit: sizes of a 30-job layout with 10
// copies each, its nest and sequential arrangement, and a 10 x 10 tile division with its
// placement in free location. Each is measured next to the same computation on plain
// rectangles (no documents, no locks), whose results are checked equal before measuring.
// These run the editor's classes alone (no wiring): the computation is the program's own.
// Then the layout tab as the program shows it (image edit pane, roll colour, printer 1 of model
// 010501 with a roll of media set up, on a demo-like installation with the program's start-up
// wiring, so the pane has its layout preview and selects its first job; each job folder holds
// its stored documents, preview and thumbnail): opening it on 30 jobs to its first display
// (each job's documents copied from its folder's handle, its preview and thumbnail read from
// disk) next to copying the same documents and reading the same pictures alone, the same open
// as the first of its process, and one scale edit typed into the scale spinner, to the end of
// the redisplay (with the slowest edit), next to a plain redisplay of the same pane.
#include "editor/ArrangementNest.h"
#include "editor/ArrangementSequential.h"
#include "editor/EditJobStructure.h"
#include "editor/EditorControler.h"
#include "editor/JobSizeCalc.h"
#include "editor/TileDelegator.h"
#include "editor/TilePlaceParam.h"

#include "editor/IfImageEditRoot.h"
#include "editor/ui/BasicScalePanel.h"
#include "editor/ui/ImageEditPanelVariants.h"

#include "editor/ui/IfLayoutPreviewPanel.h"

#include "gui/ui/NumberSpinnerEx.h"

#include "settings/AbPropModel.h"
#include "settings/AbPropPrnSetup.h"
#include "settings/ModelItem.h"
#include "settings/PrinterEnv.h"
#include "settings/XmlEnv.h"
#include "settings/PropClassTable.h"

#include "jobstore/JobDir.h"

#include "jobmodel/PositionJob.h"
#include "jobmodel/PositionTile.h"
#include "jobmodel/XmlAreaV.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlPrint.h"
#include "jobmodel/XmlRip.h"
#include "jobmodel/XmlSpool.h"

#include "BenchJobInstallation.h"
#include "BenchRun.h"

#include <QtCore/QDir>
#include <QtCore/QLocale>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using kelp::editor::EditJobStructure;
using kelp::editor::JobSizeCalc;
using kelp::foundation::DimDouble;
using kelp::foundation::PtDouble;
using kelp::foundation::RectDouble;
using kelp::jobmodel::XmlEdit;

constexpr int c_jobs = 30;
constexpr int c_copies = 10;
constexpr int c_copiesAcross = 5;
constexpr int c_tiles = 10;
constexpr double c_areaWidth = 1600.0;
const DimDouble c_margin(10.0, 5.0);
// The layout engine's rows need no installation: they are the program's computation on its own.
constexpr const char *c_engineLabel = "editor classes alone: no wiring, no window";
constexpr const char *c_bareLabel = "plain numbers";

// One job as plain numbers.
struct BareJob {
    double dScanMm, dFeedMm, dTrim, dEdge;
    int iCopies, iAcross;
    double dGapScan, dGapFeed;
    PtDouble oOffset;
};

DimDouble bareJobSize(const BareJob &j)
{
    return DimDouble(j.dScanMm - 2 * j.dTrim + 2 * j.dEdge + 0.4,
                     j.dFeedMm - 2 * j.dTrim + 2 * j.dEdge + 0.4);
}

DimDouble bareOutputSize(const BareJob &j)
{
    const DimDouble js = bareJobSize(j);
    const int rows = j.iCopies / j.iAcross + (j.iCopies % j.iAcross ? 1 : 0);
    return DimDouble((j.iAcross - 1) * j.dGapScan + j.iAcross * js.getWidth(),
                     (rows - 1) * j.dGapFeed + rows * js.getHeight());
}

// Row nesting of plain sizes from (0, 0), start policies, room on the area.
void bareNest(std::vector<BareJob> &jobs)
{
    double x = 0.0, rowH = 0.0, y = 0.0;
    bool first = true;
    for (BareJob &j : jobs) {
        const DimDouble s = bareJobSize(j);
        if (first) {
            x = s.getWidth(), rowH = s.getHeight(), first = false;
        } else if (s.getWidth() + x + c_margin.getWidth() < c_areaWidth) {
            x = s.getWidth() + x + c_margin.getWidth();
            rowH = std::max(rowH, s.getHeight());
        } else {
            y += rowH + c_margin.getHeight();
            x = s.getWidth(), rowH = s.getHeight();
        }
        j.oOffset = PtDouble(x - s.getWidth(), y);
    }
}

void bareSequential(std::vector<BareJob> &jobs)
{
    double y = 0.0;
    for (BareJob &j : jobs) {
        j.oOffset = PtDouble(0.0, y);
        y = bareJobSize(j).getHeight() + y + c_margin.getHeight();
    }
}

// The layout under edit: 30 jobs of different sizes, 10 copies each, on a roll area.
struct Layout {
    QTemporaryDir oDir;
    kelp::jobmodel::XmlLayout oLayout;
    kelp::jobmodel::XmlPrint oPrint;
    kelp::jobmodel::XmlAreaV oArea;
    std::vector<std::unique_ptr<kelp::jobstore::JobDir>> oJobDir_l;
    QList<std::shared_ptr<EditJobStructure>> oJob_l;
    std::vector<BareJob> oBare_l;

    Layout()
    {
        kelp::editor::EditorControler::getInstance().setMethod(0);
        oPrint.setDefaults();
        oArea.setDefaults();
        oArea.setPrintArea(RectDouble(0.0, 0.0, c_areaWidth, -1.0));
        oArea.setPlacePolicyScan(0);
        oArea.setPlacePolicyFeed(0);
        oArea.setOrgPosition(PtDouble(0.0, 0.0));
        for (int i = 0; i < c_jobs; ++i) {
            const BareJob bare{100.0 + 37.0 * (i % 7),
                               80.0 + 23.0 * (i % 5),
                               2.0,
                               1.0,
                               c_copies,
                               c_copiesAcross,
                               4.0,
                               6.0,
                               PtDouble()};
            oBare_l.push_back(bare);
            oJob_l.append(add(QStringLiteral("20240601_000000_%1").arg(i, 3, 10, QLatin1Char('0')),
                              [&bare](XmlEdit &e) {
                                  e.setScale(DimDouble(bare.dScanMm, bare.dFeedMm));
                                  e.setTrimLeft(bare.dTrim), e.setTrimRight(bare.dTrim);
                                  e.setTrimTop(bare.dTrim), e.setTrimBottom(bare.dTrim);
                                  e.setEdgeLeft(bare.dEdge), e.setEdgeRight(bare.dEdge);
                                  e.setEdgeTop(bare.dEdge), e.setEdgeBottom(bare.dEdge);
                                  e.setPrintCutline(true);
                                  e.setDuplicateCount(bare.iCopies);
                                  e.setDuplicateScanCount(bare.iAcross);
                                  e.setDuplicateMarginScan(bare.dGapScan);
                                  e.setDuplicateMarginFeed(bare.dGapFeed);
                              }));
        }
    }

    template <typename Configure>
    std::shared_ptr<EditJobStructure> add(const QString &key, Configure configure)
    {
        const QString path = oDir.path() + QLatin1Char('/') + key;
        QDir().mkpath(path);
        auto dir = std::make_unique<kelp::jobstore::JobDir>(0, path);
        auto spool = std::make_unique<kelp::jobmodel::XmlSpool>();
        spool->setDefaults();
        spool->setPages(1);
        auto rip = std::make_unique<kelp::jobmodel::XmlRip>();
        rip->setDefaults();
        rip->setPages(QList<int>{1});
        auto edit = std::make_unique<XmlEdit>();
        edit->setDefaults();
        configure(*edit);
        dir->setSpoolInfo(std::move(spool));
        dir->setRipInfo(std::move(rip));
        dir->setEditParam(std::move(edit));
        oLayout.addJob(key);
        auto job = std::make_shared<EditJobStructure>(&oPrint, oLayout, *dir);
        oJobDir_l.push_back(std::move(dir));
        return job;
    }
};

Layout &layout()
{
    static Layout l;
    return l;
}

bool near(double a, double b)
{
    return std::abs(a - b) < 1e-6;
}

void BM_Sizes_Engine(benchmark::State &state)
{
    state.SetLabel(c_engineLabel);
    Layout &l = layout();
    for (int i = 0; i < c_jobs; ++i) {
        const DimDouble a = JobSizeCalc::getJobOutputSize(&l.oPrint, l.oJob_l.at(i).get());
        const DimDouble b = bareOutputSize(l.oBare_l.at(i));
        if (!near(a.getWidth(), b.getWidth()) || !near(a.getHeight(), b.getHeight())) {
            state.SkipWithError("engine and plain sizes differ");
            return;
        }
    }
    for (auto _ : state) {
        for (const auto &job : l.oJob_l) {
            benchmark::DoNotOptimize(JobSizeCalc::getJobSize(job.get()));
            benchmark::DoNotOptimize(JobSizeCalc::getJobOutputSize(&l.oPrint, job.get()));
        }
    }
}
BENCHMARK(BM_Sizes_Engine);

void BM_Sizes_Bare(benchmark::State &state)
{
    state.SetLabel(c_bareLabel);
    Layout &l = layout();
    for (auto _ : state) {
        for (const BareJob &job : l.oBare_l) {
            benchmark::DoNotOptimize(bareJobSize(job));
            benchmark::DoNotOptimize(bareOutputSize(job));
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Sizes_Bare);

template <typename Strategy, void (*Bare)(std::vector<BareJob> &)> bool samePlacement(Layout &l)
{
    Strategy().rearrangement(l.oArea, c_margin, l.oJob_l);
    Bare(l.oBare_l);
    for (int i = 0; i < c_jobs; ++i) {
        const PtDouble a = l.oJob_l.at(i)->getPositionJob()->getOffset().value_or(PtDouble());
        const PtDouble &b = l.oBare_l.at(i).oOffset;
        if (!near(a.getX(), b.getX()) || !near(a.getY(), b.getY()))
            return false;
    }
    return true;
}

void BM_Nest_Engine(benchmark::State &state)
{
    state.SetLabel(c_engineLabel);
    Layout &l = layout();
    if (!samePlacement<kelp::editor::ArrangementNest, bareNest>(l)) {
        state.SkipWithError("engine and plain nesting differ");
        return;
    }
    for (auto _ : state)
        kelp::editor::ArrangementNest().rearrangement(l.oArea, c_margin, l.oJob_l);
}
BENCHMARK(BM_Nest_Engine);

void BM_Nest_Bare(benchmark::State &state)
{
    state.SetLabel(c_bareLabel);
    Layout &l = layout();
    for (auto _ : state) {
        bareNest(l.oBare_l);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Nest_Bare);

void BM_Sequential_Engine(benchmark::State &state)
{
    state.SetLabel(c_engineLabel);
    Layout &l = layout();
    if (!samePlacement<kelp::editor::ArrangementSequential, bareSequential>(l)) {
        state.SkipWithError("engine and plain sequences differ");
        return;
    }
    for (auto _ : state)
        kelp::editor::ArrangementSequential().rearrangement(l.oArea, c_margin, l.oJob_l);
}
BENCHMARK(BM_Sequential_Engine);

void BM_Sequential_Bare(benchmark::State &state)
{
    state.SetLabel(c_bareLabel);
    Layout &l = layout();
    for (auto _ : state) {
        bareSequential(l.oBare_l);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Sequential_Bare);

// A 10 x 10 division of a 2000 x 1500 mm job: equal division, fitting, print order, rotation
// table and free-location nesting of the 100 tiles.
std::shared_ptr<EditJobStructure> tiledJob()
{
    static std::shared_ptr<EditJobStructure> job =
        layout().add(QStringLiteral("20240602_000000_000"), [](XmlEdit &e) {
            e.setScale(DimDouble(2000.0, 1500.0));
            e.setTiling(true);
            e.setTileFreeLocation(true);
            e.setTileWorkSize(RectDouble(0.0, 0.0, 2000.0, 1500.0));
            e.setTileScanInterval(200.0), e.setTileFeedInterval(150.0);
            e.setTilePrintOrder(XmlEdit::IDX_TILE_PRINT_RB_LT);
        });
    return job;
}

struct BareTiles {
    std::vector<double> oCol_l, oRow_l;
    std::vector<std::pair<int, int>> oOrder_l;
    std::vector<std::vector<int>> oRotate_ll;
    std::vector<PtDouble> oOffset_l;
};

std::vector<double> bareDivide(double work, double interval)
{
    std::vector<double> sizes;
    for (double pos = 0.0; pos < work && sizes.size() < 30;) {
        const double size = work - pos > interval ? interval : work - pos;
        sizes.push_back(size);
        pos += size;
    }
    return sizes;
}

void bareTiles(BareTiles &t)
{
    t.oCol_l = bareDivide(2000.0, 200.0);
    t.oRow_l = bareDivide(1500.0, 150.0);
    t.oOrder_l.clear();
    for (int r = 1; r <= int(t.oRow_l.size()); ++r)
        for (int c = 1; c <= int(t.oCol_l.size()); ++c)
            t.oOrder_l.emplace_back(c, r);
    t.oRotate_ll.assign(t.oCol_l.size(), std::vector<int>(t.oRow_l.size(), 0));
    t.oOffset_l.clear();
    double x = 0.0, rowH = 0.0, y = 0.0;
    bool first = true;
    for (const auto &[c, r] : t.oOrder_l) {
        const double w = t.oCol_l[c - 1], h = t.oRow_l[r - 1];
        if (first) {
            x = w, rowH = h, first = false;
        } else if (w + x + c_margin.getWidth() < c_areaWidth) {
            x = w + x + c_margin.getWidth();
            rowH = std::max(rowH, h);
        } else {
            y += rowH + c_margin.getHeight();
            x = w, rowH = h;
        }
        t.oOffset_l.emplace_back(x - w, y);
    }
}

void engineTiles(kelp::editor::TileDelegator &delegator)
{
    delegator.initDivIntvl();
    delegator.crctScanPosition();
    delegator.crctFeedPosition();
    delegator.crctSelection();
    delegator.createTileRotates();
    delegator.createPositionTile();
}

void BM_Tiles_Engine(benchmark::State &state)
{
    state.SetLabel(c_engineLabel);
    Layout &l = layout();
    kelp::editor::TilePlaceParam place;
    place.setMargin(c_margin);
    kelp::editor::TileDelegator delegator;
    delegator.setTarget(&l.oPrint, &l.oArea, tiledJob(), place);
    engineTiles(delegator);
    BareTiles bare;
    bareTiles(bare);
    const auto entry = tiledJob()->getPositionJob();
    if (entry->queryTileCounts() != int(bare.oOffset_l.size())) {
        state.SkipWithError("engine and plain tile counts differ");
        return;
    }
    for (int i = 0; i < entry->queryTileCounts(); ++i) {
        const PtDouble a = entry->getPosition(i)->getOffset().value_or(PtDouble());
        if (!near(a.getX(), bare.oOffset_l[i].getX()) ||
            !near(a.getY(), bare.oOffset_l[i].getY())) {
            state.SkipWithError("engine and plain tile placement differ");
            return;
        }
    }
    for (auto _ : state)
        engineTiles(delegator);
}
BENCHMARK(BM_Tiles_Engine);

void BM_Tiles_Bare(benchmark::State &state)
{
    state.SetLabel(c_bareLabel);
    BareTiles bare;
    for (auto _ : state) {
        bareTiles(bare);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Tiles_Bare);

} // namespace

namespace {

// 30 one-page jobs: documents held by their folders' handles, preview and thumbnail on disk.
struct StoredLayout {
    QTemporaryDir oDir;
    kelp::jobmodel::XmlLayout oLayout;
    kelp::jobmodel::XmlPrint oPrint;
    kelp::jobmodel::XmlAreaV oArea;
    std::vector<std::unique_ptr<kelp::jobstore::JobDir>> oJobDir_l;
    std::shared_ptr<const kelp::settings::AbPropModel> oModel;

    StoredLayout()
    {
        // The editor's printer is printer 1 of the installation, as the job-edit command sets
        // it before the editor opens; the layout preview is made for its model.
        kelp::editor::EditorControler::getInstance().setMethod(0);
        kelp::editor::EditorControler::getInstance().setPrinterNo(
            kelp::bench::BenchJobInstallation::PRINTER);
        oPrint.setDefaults();
        oArea.setDefaults();
        oArea.setPrintArea(RectDouble(0.0, 0.0, c_areaWidth, -1.0));
        oModel = kelp::settings::PropClassTable::createPropModel(
            QStringLiteral("rip.properties.PropModel010501"),
            kelp::settings::ModelItem(QStringLiteral("0105"), QStringLiteral("01"),
                                      QStringLiteral("01"), QStringLiteral("Model 010501")));
        QImage preview(1200, 900, QImage::Format_RGB32);
        preview.fill(QColor(70, 130, 180));
        const QImage thumbnail = preview.scaled(160, 120);
        for (int i = 0; i < c_jobs; ++i) {
            const QString key = QStringLiteral("20240602_000000_%1").arg(i, 3, 10, QLatin1Char('0'));
            const QString path = oDir.path() + QLatin1Char('/') + key;
            QDir().mkpath(path);
            auto dir = std::make_unique<kelp::jobstore::JobDir>(0, path);
            auto spool = std::make_unique<kelp::jobmodel::XmlSpool>();
            spool->setDefaults();
            spool->setPages(1);
            spool->setScanDpi(72.0);
            spool->setFeedDpi(72.0);
            spool->setPaperSize(QSize(600 + 10 * i, 450 + 5 * i));
            spool->setPreviewSize(QSize(600 + 10 * i, 450 + 5 * i));
            preview.save(path + QLatin1Char('/') + spool->queryJpegFileName(1), "JPEG");
            thumbnail.save(path + QLatin1Char('/') + spool->queryThumbnailFileName(1), "JPEG");
            auto rip = std::make_unique<kelp::jobmodel::XmlRip>();
            rip->setDefaults();
            rip->setPages(QList<int>{1});
            auto edit = std::make_unique<XmlEdit>();
            edit->setDefaults();
            edit->setScaleRatio(DimDouble(100.0, 100.0));
            edit->setScaling(true);
            edit->setScale(spool->queryPaperSizeMm());
            // Stored in the folder as a spooled job's are: the editor reads the spool
            // information's file when it asks for the job's input file name.
            dir->setSpoolInfo(std::move(spool));
            dir->setRipInfo(std::move(rip));
            dir->setEditParam(std::move(edit));
            if (!dir->saveSpoolInfo() || !dir->saveRipInfo() || !dir->saveEditParam())
                qFatal("cannot store the documents of %s", qPrintable(key));
            oLayout.addJob(key);
            oJobDir_l.push_back(std::move(dir));
        }
    }

    // What opening reads: every job's documents, preview and thumbnail.
    QList<std::shared_ptr<EditJobStructure>> load() const
    {
        QList<std::shared_ptr<EditJobStructure>> jobs;
        for (const auto &dir : oJobDir_l)
            jobs << std::make_shared<EditJobStructure>(&oPrint, oLayout, *dir);
        return jobs;
    }
};

void setUpMedia(kelp::settings::PrinterEnv &printer, const QString &)
{
    kelp::bench::setUpRollMedia(printer, c_areaWidth);
}

StoredLayout &storedLayout()
{
    static kelp::bench::BenchJobInstallation c_oInstallation(setUpMedia);
    static StoredLayout l;
    return l;
}

// Every pane row's label: the installation, and whether the pane got its layout preview.
void paneLabel(benchmark::State &state, const kelp::editor::VrClImageEditPanel &pane)
{
    if (!pane.getLayoutPreview())
        state.SkipWithError("the pane has no layout preview");
    state.SetLabel(std::string(kelp::bench::WIRED_LABEL) + "; pane with its layout preview");
}

class QuietRoot final : public kelp::editor::IfImageEditRoot {
public:
    void showAdvice(const QString &) override {}
    void reportEditJobChanged() override {}
    void reportJobOrderChanged() override {}
    void reportClearGroup() override {}
    void reportEditModeChanged() override {}
};

std::unique_ptr<kelp::editor::VrClImageEditPanel>
openPane(StoredLayout &l, QuietRoot &root, const QList<std::shared_ptr<EditJobStructure>> &jobs)
{
    auto pane = std::make_unique<kelp::editor::VrClImageEditPanel>(&root, 0, l.oModel);
    pane->resize(1100, 760);
    pane->forceSetTarget(&l.oPrint, &l.oArea, jobs);
    pane->loadProperty();
    pane->forceDisp();
    pane->show();
    // The first display: laid out and painted once.
    pane->grab();
    return pane;
}

// Each iteration opens the pane on all jobs, read from their folders, to its first display.
void timeOpens(benchmark::State &state, StoredLayout &l, QuietRoot &root)
{
    for (auto _ : state) {
        auto pane = openPane(l, root, l.load());
        benchmark::DoNotOptimize(pane.get());
        state.PauseTiming();
        paneLabel(state, *pane);
        pane.reset();
        state.ResumeTiming();
    }
}

void BM_ImagePane_Open(benchmark::State &state)
{
    StoredLayout &l = storedLayout();
    QuietRoot root;
    // The program has its fonts and styles loaded before an editor opens: so does this.
    openPane(l, root, l.load()).reset();
    timeOpens(state, l, root);
}
BENCHMARK(BM_ImagePane_Open)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same open once, as the first of the process: the pictures' memory is new to it, so
// every page of it is touched for the first time, which the repeated open above does not pay.
// Only the first row of its process: run it alone (--benchmark_filter=FirstOpen).
void BM_ImagePane_FirstOpen(benchmark::State &state)
{
    StoredLayout &l = storedLayout();
    QuietRoot root;
    // Fonts and styles loaded, with one job.
    {
        auto jobs = l.load();
        jobs.erase(jobs.begin() + 1, jobs.end());
        openPane(l, root, jobs).reset();
    }
    timeOpens(state, l, root);
}
BENCHMARK(BM_ImagePane_FirstOpen)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ImagePane_BareLoad(benchmark::State &state)
{
    StoredLayout &l = storedLayout();
    for (auto _ : state) {
        for (const auto &dir : l.oJobDir_l) {
            const QString path = dir->getThisDir();
            auto *spool = dir->getSpoolInfo();
            auto spoolCopy = spool->clone();
            auto ripCopy = dir->getRipInfo()->clone();
            auto editCopy = dir->getEditParam()->clone();
            QImage preview(path + QLatin1Char('/') + spool->queryJpegFileName(1));
            QImage thumbnail(path + QLatin1Char('/') + spool->queryThumbnailFileName(1));
            benchmark::DoNotOptimize(spoolCopy.get());
            benchmark::DoNotOptimize(ripCopy.get());
            benchmark::DoNotOptimize(editCopy.get());
            benchmark::DoNotOptimize(preview.bits());
            benchmark::DoNotOptimize(thumbnail.bits());
        }
    }
    state.SetLabel("the same documents copied and pictures read, no widgets");
}
BENCHMARK(BM_ImagePane_BareLoad)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ImagePane_ScaleEdit(benchmark::State &state)
{
    StoredLayout &l = storedLayout();
    QuietRoot root;
    auto pane = openPane(l, root, l.load());
    paneLabel(state, *pane);
    auto *ratio = pane->findChild<kelp::gui::NumberSpinnerEx *>(
        QString::fromLatin1(kelp::editor::BasicScalePanel::SPI_SCAN_RATIO));
    if (!ratio) {
        state.SkipWithError("no scale spinner");
        return;
    }
    if (!ratio->isEnabled() || pane->forceGetEditingJobs().isEmpty()) {
        state.SkipWithError("no job selected: the scale spinner is disabled");
        return;
    }
    bool half = false;
    double longest = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        half = !half;
        ratio->getTextField()->setText(QLocale().toString(half ? 50.0 : 60.0, 'f', 2));
        ratio->commitEdit();
        QApplication::processEvents();
        longest = std::max(
            longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                         .count());
    }
    // The slowest edit: what the operator waits at worst, one event after another.
    state.counters["longest_ms"] = longest;
}
BENCHMARK(BM_ImagePane_ScaleEdit)->Unit(benchmark::kMicrosecond);

void BM_ImagePane_ForceDisp(benchmark::State &state)
{
    StoredLayout &l = storedLayout();
    QuietRoot root;
    auto pane = openPane(l, root, l.load());
    paneLabel(state, *pane);
    for (auto _ : state) {
        pane->forceDisp();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ImagePane_ForceDisp)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return kelp::bench::runBenchmarks(argc, argv);
}
