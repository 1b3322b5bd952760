// The layout preview of a large layout: 200 jobs with their page previews in a 1920 x 1080
// view. A zoom step repaints everything: every job painter (exclusive-or image, edge band, cut
// line) and every selection frame into the canvas image. Next to it the same canvas repaints
// 200 bare painters drawing the same images into the same rectangles. A move-frame step with
// all jobs selected moves the 200 move frames and repaints only the overlay layer.
#include "BenchRun.h"

#include "layout/AbJobPainter.h"
#include "layout/IfPreviewPrinter.h"
#include "layout/JobPainter.h"
#include "layout/JobPainterMapper.h"
#include "layout/AbSelectionPainter.h"
#include "layout/ui/AbMotionPainter.h"
#include "layout/ui/JobPainterBuilder.h"

#include "editor/EditJobStructure.h"
#include "editor/EditorControler.h"

#include "jobstore/JobDir.h"

#include "jobmodel/PositionJob.h"
#include "jobmodel/XmlAreaV.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlPrint.h"
#include "jobmodel/XmlRip.h"
#include "jobmodel/XmlSpool.h"

#include "gui/StrategicCanvas.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using kelp::editor::EditJobStructure;
using kelp::foundation::DimDouble;
using kelp::foundation::PtDouble;
using kelp::foundation::RectDouble;
using kelp::jobmodel::XmlEdit;

constexpr QSize VIEW(1920, 1080);
constexpr int c_jobs = 200;
// With 200 jobs this gives 10 rows. The last job, number 199, lands in column 19 of row 9, at
// offset (1900, 990).
constexpr int c_columns = 20;
// Two resolutions a zoom step apart, both showing the whole layout of 20 x 10 jobs.
constexpr double c_dpiOut = 24.0;
constexpr double c_dpiIn = 24.0 * 1.25;

// Gives fixed answers to what the preview asks about its printer. Scene registers it before it
// builds a painter. The 2000.0 of getValidScan equals the width that Scene gives its print area
// and 20 columns at a pitch of 100, so the three have to change together.
class RollPrinter final : public kelp::layout::IfPreviewPrinter {
public:
    bool isRoll() const override { return true; }
    bool isSupport(const QString &) const override { return false; }
    double getModelDouble(const QString &) const override { return 0.0; }
    QString getModelKey() const override { return QStringLiteral("010501"); }
    double getValidScan() const override { return 2000.0; }
    bool isAutoMediaWidth() const override { return false; }
    Media getMedia() const override { return {}; }
};

// A painter that only draws its image into a fixed rectangle.
class BarePainter final : public kelp::gui::AbStrategicViewerPainter {
public:
    // Takes the image by value and moves it in. QImage shares its pixels until one holder writes,
    // so 200 of these painters add no pixel copies.
    explicit BarePainter(QImage image) : i_oImage(std::move(image)) {}
    void paint(const kelp::gui::StrategicCanvas &, QPainter &g) override
    {
        g.drawImage(i_bIn ? i_rctIn : i_rctOut, i_oImage);
    }
    QRectF i_rctOut;
    QRectF i_rctIn;
    // Chooses between the two stored rectangles. zoomStep sets it together with the resolution,
    // before the repaint; if the two disagreed, the image would be drawn at the size of the other
    // zoom step.
    bool i_bIn = false;

private:
    QImage i_oImage;
};

// Holds the jobs, both canvases and the image they paint into. Members are destroyed in reverse
// order, so the documents that the jobs are built from, and the temporary folder with the preview
// files, go after the jobs and painters. Keep oDir, oLayout, oPrint and oArea at the front.
struct Scene {
    QTemporaryDir oDir;
    kelp::jobmodel::XmlLayout oLayout;
    kelp::jobmodel::XmlPrint oPrint;
    kelp::jobmodel::XmlAreaV oArea;
    std::vector<std::unique_ptr<kelp::jobstore::JobDir>> oJobDir_l;
    QList<std::shared_ptr<EditJobStructure>> oJob_l;
    kelp::layout::JobPainterMapper oMapper;
    kelp::gui::StrategicCanvas oCanvas;
    kelp::gui::StrategicCanvas oBare;
    QList<std::shared_ptr<BarePainter>> oBare_l;
    QImage oScreen{VIEW, QImage::Format_RGB32};

    Scene()
    {
        kelp::layout::IfPreviewPrinter::set(std::make_shared<RollPrinter>());
        kelp::editor::EditorControler::getInstance().setMethod(0);
        oPrint.setDefaults();
        oArea.setDefaults();
        oArea.setPrintArea(RectDouble(0.0, 0.0, 2000.0, -1.0));
        oArea.setPlacePolicyScan(0);
        oArea.setPlacePolicyFeed(0);
        oArea.setOrgPosition(PtDouble(0.0, 0.0));
        for (int i = 0; i < c_jobs; ++i) {
            // The number is padded to three digits, so job 7 becomes 20240601_000000_007. The key
            // names the job's folder, its entry in the layout and its painters in the mapper, so
            // it must be unique.
            const QString key = QStringLiteral("20240601_000000_%1").arg(i, 3, 10, QLatin1Char('0'));
            auto job = add(key, i);
            // The row relies on integer division before the multiplication. Job 45 is in column 5
            // of row 2 and gets offset (500, 220).
            job->getPositionJob()->setOffset(PtDouble((i % c_columns) * 100.0, (i / c_columns) * 110.0));
            auto painter = kelp::layout::JobPainterBuilder::buildJobPainter(&oPrint, &oArea, job);
            auto selection = kelp::layout::JobPainterBuilder::buildSelectionPainter(painter);
            // Enabled for each job, so that a full repaint includes the 200 selection frames.
            selection->setEnabled(true);
            oMapper.addPainter(key, painter, selection,
                               kelp::layout::JobPainterBuilder::buildMotionPainter(painter));
            oJob_l.append(job);
        }
        // Both canvases get the same clip, size, resolution and background, so that the two zoom
        // benchmarks differ in their painters alone.
        for (kelp::gui::StrategicCanvas *canvas : {&oCanvas, &oBare}) {
            canvas->setUseClip(true);
            canvas->setSize(VIEW);
            canvas->setDpi(DimDouble(c_dpiOut, c_dpiOut));
            canvas->setBackground(QColor(235, 235, 235));
        }
        // The mapper hands over one painter for all its jobs, while the bare canvas below gets 200
        // separate ones.
        oCanvas.addPainter(oMapper.getPainter());
        for (const QString &key : oMapper.getKeyIterator()) {
            // Relies on the builder having made a JobPainter, and on the job having at least one
            // image; add() gives each job one page and its preview file.
            auto *job = dynamic_cast<kelp::layout::JobPainter *>(oMapper.getJobPainter(key).get());
            auto bare = std::make_shared<BarePainter>(job->getJob()->getJobImages().first());
            oBare_l.append(bare);
            oBare.addPainter(bare);
        }
        // At each resolution one pass places the drawn area; the bare painters take the job
        // painters' image rectangles there.
        for (const bool in : {true, false}) {
            // The zoomed-out pass comes last, so the canvas is left at 24 dpi, the resolution it
            // was set up with.
            const double dpi = in ? c_dpiIn : c_dpiOut;
            oCanvas.setDpi(DimDouble(dpi, dpi));
            repaint(oCanvas);
            // Pairs bare painters with keys by position. This holds because oBare_l was filled by
            // walking the same key iterator and the mapper has not changed since.
            int i = 0;
            for (const QString &key : oMapper.getKeyIterator()) {
                auto *job =
                    dynamic_cast<kelp::layout::JobPainter *>(oMapper.getJobPainter(key).get());
                job->_getRect(oCanvas);
                const QImage &image = job->getJob()->getJobImages().first();
                // Maps the image's pixel rectangle to canvas coordinates. mapRect returns an
                // upright bounding rectangle, which is the form drawImage takes.
                const QRectF rect = job->_createAffine(oCanvas).mapRect(QRectF(image.rect()));
                (in ? oBare_l[i]->i_rctIn : oBare_l[i]->i_rctOut) = rect;
                ++i;
            }
        }
    }

    // Writes the job's preview to disk, fills its three documents and hands them to a JobDir,
    // which oJobDir_l then owns. Neither the documents nor the directory may be used through the
    // local pointers after their move.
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
        // Steps the hue by 37 degrees and wraps at 360: job 9 gets 333, job 10 gets 10. As 37 and
        // 360 share no factor, the 200 jobs all differ in hue.
        preview.fill(QColor::fromHsv((index * 37) % 360, 120, 240));
        {
            // The inner block ends the painter before the image is saved; a QPainter must be
            // finished before its image is used elsewhere.
            QPainter g(&preview);
            g.setPen(QPen(Qt::black, 12));
            g.drawLine(0, 180, 240, 0);
        }
        // The explicit format decides the encoding, whatever suffix the queried file name has.
        preview.save(path + QLatin1Char('/') + spool->queryJpegFileName(1), "PNG");
        auto rip = std::make_unique<kelp::jobmodel::XmlRip>();
        rip->setDefaults();
        rip->setPages(QList<int>{1});
        auto edit = std::make_unique<XmlEdit>();
        edit->setDefaults();
        edit->setScale(DimDouble(80.0, 60.0));
        edit->setEdgeLeft(2.0), edit->setEdgeRight(2.0), edit->setEdgeTop(2.0),
            edit->setEdgeBottom(2.0);
        edit->setPrintCutline(true);
        dir->setSpoolInfo(std::move(spool));
        dir->setRipInfo(std::move(rip));
        dir->setEditParam(std::move(edit));
        oLayout.addJob(key);
        auto job = std::make_shared<EditJobStructure>(&oPrint, oLayout, *dir);
        // Moves the pointer, not the JobDir itself, so the object the job was built from keeps its
        // address, even when the vector grows.
        oJobDir_l.push_back(std::move(dir));
        return job;
    }

    // Opens a painter on oScreen for one pass and closes it on return. An image takes one active
    // painter at a time, so no other may be open on oScreen during the call.
    void repaint(kelp::gui::StrategicCanvas &canvas)
    {
        QPainter g(&oScreen);
        canvas.paint(g, QRect(QPoint(0, 0), VIEW));
    }
};

// Built on the first call and shared by the three benchmarks, so resolution and offsets left by
// one run are what the next one finds. A benchmark that depends on them has to set them itself.
Scene &scene()
{
    static Scene s;
    return s;
}

// Flips between 30 and 24 dpi, starting with 30 in each run, so that consecutive steps change the
// resolution and cannot reuse the picture of the step before.
void zoomStep(benchmark::State &state, kelp::gui::StrategicCanvas &canvas, bool bare)
{
    Scene &s = scene();
    bool in = false;
    for (auto _ : state) {
        in = !in;
        const double dpi = in ? c_dpiIn : c_dpiOut;
        canvas.setDpi(DimDouble(dpi, dpi));
        if (bare) {
            // The same rectangles the job painters draw into at this resolution.
            for (const auto &painter : s.oBare_l)
                painter->i_bIn = in;
        }
        s.repaint(canvas);
    }
    state.counters["repaints_per_s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// 200 job painters with their selection frames, exclusive-or images, edge bands, cut lines.
void BM_LayoutPreviewZoomStep(benchmark::State &state)
{
    state.SetLabel(
        "preview widget alone: a fixed roll printer stands in for the editor's, no installation");
    // scene() is evaluated before zoomStep starts its loop, so building the 200 jobs is not timed.
    zoomStep(state, scene().oCanvas, false);
}
BENCHMARK(BM_LayoutPreviewZoomStep)->Unit(benchmark::kMillisecond);

// 200 bare painters drawing the same images into the same rectangles.
void BM_BarePaintersZoomStep(benchmark::State &state)
{
    state.SetLabel("bare painters on the same canvas");
    zoomStep(state, scene().oBare, true);
}
BENCHMARK(BM_BarePaintersZoomStep)->Unit(benchmark::kMillisecond);

// One drag step with all 200 jobs selected: each move frame follows its job, then one overlay
// pass over the cached image.
void BM_LayoutPreviewMoveFrameStep(benchmark::State &state)
{
    state.SetLabel(
        "preview widget alone: a fixed roll printer stands in for the editor's, no installation");
    Scene &s = scene();
    // A zoom run may have left the canvas at 30 dpi. The full repaint renews the image that the
    // overlay passes are drawn over.
    s.oCanvas.setDpi(DimDouble(c_dpiOut, c_dpiOut));
    s.repaint(s.oCanvas);
    QList<std::shared_ptr<kelp::layout::AbMotionPainter>> motions;
    for (const QString &key : s.oMapper.getKeyIterator()) {
        auto motion = s.oMapper.getMotionPainter(key);
        motion->drawMoveFrame();
        s.oCanvas.addOverlayPainter(motion);
        motions.append(motion);
    }
    double shift = 0.0;
    for (auto _ : state) {
        // Takes just the values 0.0 and 1.0, so the exact comparison holds. A job at 300 moves to
        // 301 in the first step and back to 300 in the second, which keeps the frames in view
        // however long the run is.
        shift = shift == 0.0 ? 1.0 : 0.0;
        for (const auto &job : s.oJob_l) {
            const PtDouble at = job->getPositionJob()->getOffset().value_or(PtDouble());
            job->getPositionJob()->setOffset(PtDouble(at.getX() + (shift ? 1.0 : -1.0), at.getY()));
        }
        QPainter g(&s.oScreen);
        s.oCanvas.paintOverlay(g, QRect(QPoint(0, 0), VIEW));
    }
    // The scene outlives this run and the function can be called again, so the overlay painters
    // are taken off; otherwise the next call would add them a second time.
    for (const auto &motion : motions) {
        s.oCanvas.removeOverlayPainter(motion);
        motion->clearDrawRect();
    }
    state.counters["steps_per_s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LayoutPreviewMoveFrameStep)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Painting needs a GUI application; no display is used.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Has to exist before the first benchmark builds the scene. It also removes the Qt options it
    // knows from argc and argv, so the benchmark runner receives the remaining ones.
    QGuiApplication app(argc, argv);
    return kelp::bench::runBenchmarks(argc, argv);
}
