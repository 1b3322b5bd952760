// Dragging 200 selected jobs in the real roll layout preview (1920 x 1080 view): one drag step
// from the mouse-move event to the repainted viewer (offsets moved, 200 move frames placed, one
// overlay pass on screen). Next to it, in the same run, the bare overlay repaint of the same
// viewer with the same 200 frames, which is the least a step can cost.
#include "BenchRun.h"

#include "layout/AbJobPainter.h"
#include "layout/IfPreviewPrinter.h"
#include "layout/JobPainterMapper.h"
#include "layout/ui/AbPreviewPanel.h"
#include "layout/ui/AbVrLayPrevPanel.h"
#include "layout/ui/LayPrevEditing.h"

#include "editor/EditJobStructure.h"
#include "editor/EditorControler.h"
#include "editor/IfLayoutMediator.h"
#include "editor/ImageEditJobMapper.h"

#include "jobstore/JobDir.h"

#include "jobmodel/PositionJob.h"
#include "jobmodel/XmlAreaV.h"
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
#include <vector>

namespace {

using kelp::editor::EditJobStructure;
using kelp::foundation::DimDouble;
using kelp::foundation::PtDouble;
using kelp::foundation::RectDouble;

constexpr int c_editJobs = 200;

// Fixed printer answers for the panel, registered by EditScene before the panel exists. The valid
// scan of 2000.0 matches the print area width set there.
class EditRollPrinter final : public kelp::layout::IfPreviewPrinter {
public:
    bool isRoll() const override { return true; }
    bool isSupport(const QString &) const override { return false; }
    double getModelDouble(const QString &) const override { return 0.0; }
    QString getModelKey() const override { return QStringLiteral("010501"); }
    double getValidScan() const override { return 2000.0; }
    bool isAutoMediaWidth() const override { return false; }
    Media getMedia() const override { return {}; }
};

// Drops the panel's reports, so a timed drag step contains no reaction from an editor.
class QuietMediator final : public kelp::editor::IfLayoutMediator {
public:
    void reportChangePrevSelected() override {}
    void reportChangePrevScale() override {}
    void reportChangePrevMove() override {}
    void reportEndPrevMotion() override {}
    void reportShowAdvice(const QString &) override {}
};

// Holds the panel with 200 selected jobs and a drag in progress: the constructor presses the left
// button and no release follows. Both benchmarks rely on that state. oPreview is given pointers to
// the mediator, the documents and the selection, so it is declared after them and destroyed before
// them.
struct EditScene {
    QTemporaryDir oDir;
    kelp::jobmodel::XmlLayout oLayout;
    kelp::jobmodel::XmlPrint oPrint;
    kelp::jobmodel::XmlAreaV oArea;
    std::vector<std::unique_ptr<kelp::jobstore::JobDir>> oJobDir_l;
    QList<std::shared_ptr<EditJobStructure>> oJob_l;
    kelp::editor::ImageEditJobMapper oSelection;
    QuietMediator oMediator;
    std::unique_ptr<kelp::layout::AbVrLayPrevPanel> oPreview;
    // The press position in viewer coordinates. Later moves are given relative to it, so sending
    // it again brings the drag back to its start.
    QPoint oGrab;

    EditScene()
    {
        kelp::layout::IfPreviewPrinter::set(std::make_shared<EditRollPrinter>());
        kelp::editor::EditorControler::getInstance().setMethod(0);
        oPrint.setDefaults();
        oArea.setDefaults();
        oArea.setPrintArea(RectDouble(0.0, 0.0, 2000.0, -1.0));
        oArea.setPlacePolicyScan(0);
        oArea.setPlacePolicyFeed(0);
        oArea.setOrgPosition(PtDouble(0.0, 0.0));
        for (int i = 0; i < c_editJobs; ++i) {
            const QString key = QStringLiteral("20240601_000000_%1").arg(i, 3, 10, QLatin1Char('0'));
            auto job = add(key, i);
            // Twenty jobs to a row: job 45 has column 5 and row 2, hence offset (500, 220).
            job->getPositionJob()->setOffset(PtDouble((i % 20) * 100.0, (i / 20) * 110.0));
            oJob_l.append(job);
        }
        // The jobs are entered first and then selected by their folder name, the same key that
        // finds their painters in the panel's mapper.
        oSelection.addImageEditJobState(oJob_l);
        for (const auto &job : oJob_l)
            oSelection.setSelected(job->getSubDir(), true);
        oPreview = std::make_unique<kelp::layout::AbVrLayPrevPanel>(&oMediator,
                                                                   QStringLiteral("pl_____lp"));
        oPreview->resize(1920, 1080);
        oPreview->show();
        // Lets the events from showing and resizing run before the jobs are set. The second call,
        // after forceDisp, does the same before the grab point is worked out from the painted
        // layout.
        settle();
        oPreview->forceSetTarget(&oPrint, &oArea, oJob_l, &oSelection);
        oPreview->forceDisp();
        settle();
        // Grab the first job (already selected): the drag moves all 200.
        kelp::gui::StrategicViewer *viewer = viewerOf();
        const QRectF first = oPreview->getJobPainterMapper()
                                 .getJobPainter(oJob_l.first()->getSubDir())
                                 ->getJobRect(true, viewer->getCanvas());
        // The job's rectangle is relative to the draw area, so the area's corner is added to get a
        // viewer position. With a centre of (50, 40) and a draw area starting at (10, 20), the
        // grab point would be (60, 60).
        oGrab = first.center().toPoint() + viewer->getCanvas().getDrawArea().topLeft();
        send(QEvent::MouseButtonPress, oGrab);
        // One step places the 200 move frames.
        send(QEvent::MouseMove, oGrab + QPoint(-1, 0));
        // Returns to the press position, so that the scene starts out with no net drag.
        send(QEvent::MouseMove, oGrab);
    }

    kelp::gui::StrategicViewer *viewerOf() const
    {
        return oPreview->getPreviewPanel()->_getViewer();
    }

    // Delivers a left-button event and returns when the viewer has handled it, since sendEvent is
    // synchronous; this is what lets the timed loop cover a whole step. By Qt's convention a move
    // names no causing button but lists left as held, a press has left in both places, and a
    // release names left and lists none as held.
    void send(QEvent::Type type, QPoint at)
    {
        kelp::gui::StrategicViewer *viewer = viewerOf();
        QMouseEvent event(type, QPointF(at), viewer->mapToGlobal(QPointF(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(viewer, &event);
    }

    // Handling one batch of events can post further ones, hence several passes rather than one.
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }

    // Builds one job from a preview file and three documents. Their ownership goes to the JobDir,
    // and the JobDir's to oJobDir_l, which keeps it alive as long as the scene.
    std::shared_ptr<EditJobStructure> add(const QString &key, int index)
    {
        const QString path = oDir.path() + QLatin1Char('/') + key;
        QDir().mkpath(path);
        auto dir = std::make_unique<kelp::jobstore::JobDir>(0, path);
        auto spool = std::make_unique<kelp::jobmodel::XmlSpool>();
        spool->setDefaults();
        spool->setPages(1);
        spool->setPreviewFileBaseName(QStringLiteral("Preview"));
        spool->setPreviewSize(QSize(240, 180));
        QImage preview(240, 180, QImage::Format_RGB32);
        // The hue advances by 37 degrees per job and wraps at 360, so neighbouring jobs are easy
        // to tell apart.
        preview.fill(QColor::fromHsv((index * 37) % 360, 120, 240));
        preview.save(path + QLatin1Char('/') + spool->queryJpegFileName(1), "PNG");
        auto rip = std::make_unique<kelp::jobmodel::XmlRip>();
        rip->setDefaults();
        rip->setPages(QList<int>{1});
        auto edit = std::make_unique<kelp::jobmodel::XmlEdit>();
        edit->setDefaults();
        edit->setScale(DimDouble(80.0, 60.0));
        dir->setSpoolInfo(std::move(spool));
        dir->setRipInfo(std::move(rip));
        dir->setEditParam(std::move(edit));
        oLayout.addJob(key);
        auto job = std::make_shared<EditJobStructure>(&oPrint, oLayout, *dir);
        oJobDir_l.push_back(std::move(dir));
        return job;
    }
};

// The scene holds widgets: it goes before the application object does.
std::unique_ptr<EditScene> &editSceneSlot()
{
    static std::unique_ptr<EditScene> slot;
    return slot;
}

// Creates the scene on first use. As it shows a widget, the first call must come after main has
// made the QApplication. After a reset of the slot, another call would build a new scene.
EditScene &editScene()
{
    std::unique_ptr<EditScene> &slot = editSceneSlot();
    if (!slot)
        slot = std::make_unique<EditScene>();
    return *slot;
}

// One mouse-move event of a drag of 200 selected jobs, to the repainted viewer.
void BM_LayoutPreviewDragStep(benchmark::State &state)
{
    state.SetLabel(
        "preview widget alone: a fixed roll printer and a quiet editor stand in, no installation");
    EditScene &s = editScene();
    // The step must really drag all 200 jobs.
    const auto scanOf = [&s] {
        // Reads the last job, not the grabbed first one, so a change proves that the drag carries
        // the other selected jobs along.
        return s.oJob_l.last()->getPositionJob()->getOffset().value_or(PtDouble()).getX();
    };
    // An earlier run with an odd number of steps ends one pixel to the left, so the pointer goes
    // back to the grab point before the first reading.
    s.send(QEvent::MouseMove, s.oGrab);
    const double before = scanOf();
    // One pixel to the left has to raise the scan offset: from 1900, say, to something above it.
    // The check below tests for that direction, not just for a change.
    s.send(QEvent::MouseMove, s.oGrab + QPoint(-1, 0));
    const double after = scanOf();
    s.send(QEvent::MouseMove, s.oGrab);
    // On a mismatch the run is marked as failed and the timed loop does not execute, so no figure
    // is reported for a drag that moved nothing.
    if (s.oPreview->getEditing().getSelectedJobs().size() != c_editJobs || !(after > before))
        state.SkipWithError(QStringLiteral("the drag does not move the selected jobs (%1 selected, armed %2, %3 -> %4, grab %5,%6)")
                                .arg(s.oPreview->getEditing().getSelectedJobs().size())
                                .arg(s.oPreview->getEditing().isDragArmed())
                                .arg(before).arg(after).arg(s.oGrab.x()).arg(s.oGrab.y())
                                .toStdString().c_str());
    bool out = false;
    for (auto _ : state) {
        out = !out;
        // Alternates between one pixel left and the grab point. The pointer was just put back
        // there, so even the first event is a real move, and the jobs stay within one pixel of
        // their start.
        s.send(QEvent::MouseMove, s.oGrab + QPoint(out ? -1 : 0, 0));
    }
    state.counters["steps_per_s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LayoutPreviewDragStep)->Unit(benchmark::kMillisecond);

// The same viewer's overlay repaint with the same 200 move frames, and nothing else.
void BM_ViewerBareOverlayRepaint(benchmark::State &state)
{
    state.SetLabel("bare overlay repaint of the same viewer");
    EditScene &s = editScene();
    kelp::gui::StrategicViewer *viewer = s.viewerOf();
    // The frames on the overlay are those of the drag that the scene keeps open; this loop sends
    // no mouse events.
    for (auto _ : state)
        viewer->repaintOverlay();
    state.counters["repaints_per_s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ViewerBareOverlayRepaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Widgets on the off-screen platform: no display is used.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The result is kept so that the scene, with its widgets, can be destroyed while the
    // application object still exists. If no benchmark built the scene, the reset does nothing.
    const int result = kelp::bench::runBenchmarks(argc, argv);
    editSceneSlot().reset();
    return result;
}
