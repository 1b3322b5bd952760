// Dragging a division line of a 30 x 30 tile grid on the tile preview (1920 x 1080 panel) over a
// full-size page preview: one drag step on the column indicator, from the mouse-move event to
// the repainted viewer and indicator (the column width changed, the division lines, indicator
// and work frame redrawn as overlay figures). Next to it, in the same run, the bare overlay
// repaint of the same viewer, and the 58 division lines drawn with a bare QPainter into an image
// of the viewer's size: the least a step can cost.
#include "BenchRun.h"

#include "layout/IfTileMediator.h"
#include "layout/ui/TileJobPrevPanel.h"
#include "layout/ui/TilePreviewPanel.h"

#include "editor/EditJobStructure.h"
#include "editor/EditorControler.h"

#include "jobstore/JobDir.h"

#include "jobmodel/PositionJob.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlPrint.h"
#include "jobmodel/XmlRip.h"
#include "jobmodel/XmlSpool.h"

#include "gui/ui/StrategicViewer.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using kelp::editor::EditJobStructure;
using kelp::foundation::DimDouble;
using kelp::foundation::RectDouble;
using Area = kelp::layout::TileJobPrevPanel::Area;

// Tiles along each axis, so the grid has 30 x 30 = 900 tiles and 29 inner lines per direction.
// With the page size below, a column is 1500 / 30 = 50 wide and a row 1000 / 30 = about 33.3 high.
constexpr int c_tileGrid = 30;
constexpr double c_pageWidth = 1500.0;
constexpr double c_pageHeight = 1000.0;

// Takes the notifications the preview panel sends to its mediator and drops them, so a drag step
// costs only the panel's own work.
class QuietTilePane final : public kelp::layout::IfTileMediator {
public:
    void reportPressPrintOrderClear() override {}
    void reportPressInit() override {}
    void reportPressDivideAppllied() override {}
    void reportCrctSelection() override {}
    void reportCrctScanPosition() override {}
    void reportCrctFeedPosition() override {}
    void reportChangeWorkSize() override {}
    void reportChangeWorkOffset() override {}
    void reportChangeTileRotate() override {}
    void reportChangeTilePrevWorkSize() override {}
    void reportChangeTilePrevWorkOffset() override {}
    void reportChangeTilePrevScanDivIndex(int) override {}
    void reportChangeTilePrevPrintTileNo() override {}
    void reportChangeTilePrevFeedDivIndex(int) override {}
    void reportChangeTilePrevDivInterval() override {}
    void reportChangeTileMove() override {}
    void reportChangeScanDivInterval() override {}
    void reportChangeScanDivIndex(int) override {}
    void reportChangePrintParting() override {}
    void reportChangePrintOrder() override {}
    void reportChangePrintNumber() override {}
    void reportChangePrintCutline() override {}
    void reportChangeOverlapLength() override {}
    void reportChangeOverlap() override {}
    void reportChangeFeedDivInterval() override {}
    void reportChangeFeedDivIndex(int) override {}
    void reportChangeEdge() override {}
    void reportChangeCorner() override {}
    void reportCancelTile() override {}
};

// Members are destroyed in reverse order: the panel goes before the pane it points to, the job
// before the folder, layout and print settings it was built from, and the temporary directory
// last. Keep that order when adding members.
struct TileScene {
    QTemporaryDir oDir;
    kelp::jobmodel::XmlLayout oLayout;
    kelp::jobmodel::XmlPrint oPrint;
    std::unique_ptr<kelp::jobstore::JobDir> oJobDir;
    std::shared_ptr<EditJobStructure> oJob;
    QuietTilePane oPane;
    std::unique_ptr<kelp::layout::TilePreviewPanel> oPreview;
    // The held point in the column indicator's own coordinates; each drag step is an offset from
    // it.
    QPoint oGrab;

    TileScene()
    {
        kelp::editor::EditorControler::getInstance().setMethod(0);
        oPrint.setDefaults();
        // Needs the print defaults set just before, as the job is built on oPrint.
        oJob = makeTiledJob(QStringLiteral("20240601_000000_030"));
        oPreview = std::make_unique<kelp::layout::TilePreviewPanel>(&oPane,
                                                                    QStringLiteral("pl_____tp"));
        oPreview->resize(1920, 1080);
        oPreview->show();
        settle();
        oPreview->forceSetTarget(oJob);
        oPreview->forceDisp();
        settle();
        // Grab the first column's line on the column indicator.
        const kelp::gui::StrategicCanvas &strip = indicator()->getCanvas();
        // The first column ends at 50 in page units. The cast cuts the converted value to a whole
        // dot and one more is taken off, so 64.7 would give 63. The conversion belongs to the
        // indicator's canvas, hence the settling beforehand.
        const int line = static_cast<int>(strip.convDoubleXToDot(c_pageWidth / c_tileGrid)) - 1;
        oGrab = QPoint(line, 5);
        // The button goes down once and no release is ever sent, so the drag stays active for the
        // life of the scene and the benchmarks need to send only moves. The two moves after it go
        // one dot out and back.
        send(QEvent::MouseButtonPress, oGrab);
        send(QEvent::MouseMove, oGrab + QPoint(-1, 0));
        send(QEvent::MouseMove, oGrab);
    }

    kelp::gui::StrategicViewer *viewer() const
    {
        return oPreview->getPreview()->getArea(Area::Viewer);
    }
    kelp::gui::StrategicViewer *indicator() const
    {
        return oPreview->getPreview()->getArea(Area::IndicatorH);
    }

    void send(QEvent::Type type, QPoint at)
    {
        // Qt's convention for mouse events: a move names no button as its cause but lists the left
        // one as held, while a release names the left button and lists none as held.
        QMouseEvent event(type, QPointF(at), indicator()->mapToGlobal(QPointF(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        // Delivered synchronously, so the handler has run when this returns and the event can live
        // on the stack.
        QApplication::sendEvent(indicator(), &event);
    }

    static void settle()
    {
        // Several rounds, because handling one batch of events can post another; the fixed count
        // keeps the wait bounded.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }

    double firstColumn() const
    {
        const auto positions = oJob->getEditParam()->getTileScanPositions();
        // A missing list, an empty one or an unset first entry reads as 0.0, so two such readings
        // compare equal and the drag check fails instead of passing by accident.
        return positions && !positions->isEmpty() ? positions->at(0).value_or(0.0) : 0.0;
    }

    // A one-page job of the page size with a full-resolution picture, cut into 30 x 30 tiles.
    std::shared_ptr<EditJobStructure> makeTiledJob(const QString &key)
    {
        const QString path = oDir.path() + QLatin1Char('/') + key;
        QDir().mkpath(path);
        oJobDir = std::make_unique<kelp::jobstore::JobDir>(0, path);
        auto spool = std::make_unique<kelp::jobmodel::XmlSpool>();
        spool->setDefaults();
        spool->setPages(1);
        spool->setPreviewFileBaseName(QStringLiteral("Preview"));
        spool->setPreviewSize(QSize(3000, 2000));
        QImage preview(3000, 2000, QImage::Format_RGB32);
        {
            QPainter g(&preview);
            // 20 bands of 150 dots cover the full 3000, so no uninitialised pixel remains; hues
            // run from 0 to 19 x 18 = 342, below the limit of 359. The enclosing block ends the
            // painter before the image is saved.
            for (int band = 0; band < 20; ++band)
                g.fillRect(band * 150, 0, 150, 2000, QColor::fromHsv(band * 18, 110, 235));
        }
        // The format argument decides the encoding, whatever suffix the name has. The name is
        // asked here because the spool is moved away further down.
        preview.save(path + QLatin1Char('/') + spool->queryJpegFileName(1), "PNG");
        auto rip = std::make_unique<kelp::jobmodel::XmlRip>();
        rip->setDefaults();
        rip->setPages(QList<int>{1});
        auto edit = std::make_unique<kelp::jobmodel::XmlEdit>();
        edit->setDefaults();
        edit->setScale(DimDouble(c_pageWidth, c_pageHeight));
        // Both lists have the full MAX_TILE_DIV length with unset entries; only the first 30 are
        // filled, so the grid must not exceed that maximum.
        QList<std::optional<double>> scan(kelp::jobmodel::XmlEdit::MAX_TILE_DIV);
        QList<std::optional<double>> feed(kelp::jobmodel::XmlEdit::MAX_TILE_DIV);
        QList<QPoint> tiles;
        for (int i = 0; i < c_tileGrid; ++i) {
            // Each entry is the size of one division, not a running offset: every column gets
            // 50.0, which is what firstColumn() reads before a drag.
            scan[i] = c_pageWidth / c_tileGrid;
            feed[i] = c_pageHeight / c_tileGrid;
        }
        // Tiles are named (column, row) from 1, row by row: (1,1), (2,1) up to (30,30).
        for (int row = 1; row <= c_tileGrid; ++row)
            for (int column = 1; column <= c_tileGrid; ++column)
                tiles.append(QPoint(column, row));
        edit->setTiling(true);
        edit->setTileWorkSize(RectDouble(0.0, 0.0, c_pageWidth, c_pageHeight));
        edit->setTileScanDivision(c_tileGrid);
        edit->setTileFeedDivision(c_tileGrid);
        edit->setTileScanPositions(scan);
        edit->setTileFeedPositions(feed);
        edit->setTilePrintTile(tiles);
        oJobDir->setSpoolInfo(std::move(spool));
        oJobDir->setRipInfo(std::move(rip));
        oJobDir->setEditParam(std::move(edit));
        oLayout.addJob(key);
        return std::make_shared<EditJobStructure>(&oPrint, oLayout, *oJobDir);
    }
};

// The scene goes before the application object does.
std::unique_ptr<TileScene> &tileSceneSlot()
{
    static std::unique_ptr<TileScene> slot;
    return slot;
}

TileScene &tileScene()
{
    // Built on first use, which must come after the QApplication exists because the scene creates
    // widgets. All benchmarks share it, including the position the last drag left.
    if (!tileSceneSlot())
        tileSceneSlot() = std::make_unique<TileScene>();
    return *tileSceneSlot();
}

// One mouse-move event of a division-line drag, to the repainted viewer and indicator.
void BM_TileDivisionDragStep(benchmark::State &state)
{
    state.SetLabel(
        "tile preview alone: a quiet tile pane stands in for the editor, no installation");
    TileScene &s = tileScene();
    // The step must really move the line.
    s.send(QEvent::MouseMove, s.oGrab);
    const double before = s.firstColumn();
    s.send(QEvent::MouseMove, s.oGrab + QPoint(-1, 0));
    const double after = s.firstColumn();
    s.send(QEvent::MouseMove, s.oGrab);
    // Moving one dot to the left must widen the first column; no change or a narrower one counts
    // as failure, and the timed loop then runs no iterations.
    if (!(after > before))
        state.SkipWithError("the drag does not move the division line");
    bool out = false;
    for (auto _ : state) {
        // Alternates between -1 and 0, starting with -1, so every iteration is a real change of
        // position. An odd count ends one dot out, which the move to the grab point at the top
        // undoes on the next run.
        out = !out;
        s.send(QEvent::MouseMove, s.oGrab + QPoint(out ? -1 : 0, 0));
    }
    state.counters["steps_per_s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TileDivisionDragStep)->Unit(benchmark::kMillisecond);

// The same viewer's overlay repaint with the same figures, and nothing else.
void BM_TileViewerBareOverlayRepaint(benchmark::State &state)
{
    state.SetLabel("bare overlay repaint of the same viewer");
    TileScene &s = tileScene();
    kelp::gui::StrategicViewer *viewer = s.viewer();
    for (auto _ : state)
        viewer->repaintOverlay();
    state.counters["repaints_per_s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TileViewerBareOverlayRepaint)->Unit(benchmark::kMillisecond);

// The 29 column and 29 row lines drawn with a bare QPainter over a copy of a picture of the
// viewer's size.
void BM_TileBareQPainterLines(benchmark::State &state)
{
    state.SetLabel("bare QPainter lines");
    TileScene &s = tileScene();
    const QSize size = s.viewer()->size();
    QImage background(size, QImage::Format_RGB32);
    background.fill(QColor(200, 220, 240));
    QImage target(size, QImage::Format_RGB32);
    for (auto _ : state) {
        // A fresh deep copy each time, so the figure includes copying a full background as well as
        // the lines.
        target = background.copy();
        QPainter g(&target);
        g.setPen(QColor(128, 0, 128));
        for (int i = 1; i < c_tileGrid; ++i) {
            const int x = size.width() * i / c_tileGrid;
            const int y = size.height() * i / c_tileGrid;
            g.drawLine(x, 0, x, size.height() - 1);
            g.drawLine(0, y, size.width() - 1, y);
        }
        // Painting must be finished before the pixels are read and before the next iteration
        // replaces the image.
        g.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_TileBareQPainterLines)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Widgets on the off-screen platform: no display is used.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform plugin while this object is constructed, so the variable has to be set
    // before it.
    QApplication app(argc, argv);
    const int result = kelp::bench::runBenchmarks(argc, argv);
    // Widgets must not outlive the QApplication; left to static destruction, the scene would go
    // only after main has returned and app is gone.
    tileSceneSlot().reset();
    return result;
}
