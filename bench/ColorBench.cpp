// A drag in the colour tab's curve editor on a 16-bit preset with four inks selected: per frame
// the four curves are interpolated again and drawn as the drag overlay above the viewer's cached
// image (curve grid and every ink's curve). Beside it, the same four curves drawn as bare QPainter
// polylines into an image of the viewer's size, the least any redraw costs. The special-colour
// limit editor does the same drag through the editor itself (four special inks of one set, each
// point picked and dragged in the preset, the rubber band on the overlay) on the same curves.
#include "BenchInstallation.h"
#include "BenchRun.h"

#include "color/AbInterpolationAlgorithm.h"
#include "color/ui/ColorCurvePainters.h"
#include "color/ui/ColorWidgets.h"
#include "color/ui/SpecialColorAdjustPanel.h"
#include "color/ui/SpecialInkLimitCurvePanel.h"

#include "printsettings/PropSpecialColorAdjust.h"
#include "printsettings/SpecialColorAdjustControler.h"

#include "jobmodel/IfPrintProfiles.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlPrint.h"

#include "settings/DeviceProfile.h"
#include "settings/ModelItem.h"
#include "settings/SpecialInksetItem.h"
#include "settings/XmlEnv.h"

#include "gui/StrategicCanvas.h"
#include "gui/ui/StrategicViewer.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using kelp::color::AbCurveViewerPainter;
using kelp::color::CurveBaseViewerPainter;
using kelp::color::CurveMotionPainter;
using kelp::color::InterpolationStraight;

constexpr int VIEWER = 262;
constexpr int INKS = 4;

// The points of ink k with the dragged middle point at y.
kelp::color::AbInterpolationAlgorithm::Controls controls(int ink, int y)
{
    kelp::color::AbInterpolationAlgorithm::Controls points;
    points.insert(0, QPoint(0, 0));
    points.insert(64 + ink, QPoint(64 + ink, 64 * 257));
    points.insert(128, QPoint(128, y));
    points.insert(192 - ink, QPoint(192 - ink, 200 * 257));
    points.insert(255, QPoint(255, 65535));
    return points;
}

void BM_CurveDragRedraw(benchmark::State &state)
{
    state.SetLabel("curve editor painters alone: no installation (they read none)");
    kelp::gui::StrategicCanvas canvas;
    canvas.setSize(QSize(VIEWER, VIEWER));
    canvas.setBackground(Qt::white);
    canvas.addPainter(std::make_shared<CurveBaseViewerPainter>(258, QPoint(1, 1)));
    auto motion = std::make_shared<CurveMotionPainter>(nullptr, QPoint(2, 2));
    motion->setOutputDotValue(257);
    canvas.addOverlayPainter(motion);
    QImage screen(VIEWER, VIEWER, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter g(&screen);
        canvas.paint(g, QRect(0, 0, VIEWER, VIEWER));
    }
    const InterpolationStraight straight;
    int frame = 0;
    for (auto _ : state) {
        const int y = (frame++ % 256) * 257;
        for (int ink = 1; ink <= INKS; ++ink)
            motion->redrawCurve(ink, *straight.calcCurve(controls(ink, y), 255, 65535), QPoint(128, y));
        QPainter g(&screen);
        canvas.paintOverlay(g, QRect(0, 0, VIEWER, VIEWER));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CurveDragRedraw);

void BM_BarePolylines(benchmark::State &state)
{
    state.SetLabel("bare QPainter polylines");
    const InterpolationStraight straight;
    QList<QList<QPoint>> lines;
    for (int ink = 1; ink <= INKS; ++ink)
        lines.append(AbCurveViewerPainter::curvePoints(
            *straight.calcCurve(controls(ink, 170 * 257), 255, 65535), QPoint(2, 2), 257));
    QImage screen(VIEWER, VIEWER, QImage::Format_ARGB32_Premultiplied);
    screen.fill(Qt::white);
    for (auto _ : state) {
        QPainter g(&screen);
        for (const QList<QPoint> &line : std::as_const(lines)) {
            QPen pen(Qt::black, 2, Qt::CustomDashLine);
            pen.setDashPattern({5, 5});
            g.setPen(pen);
            g.drawPolyline(line.constData(), int(line.size()));
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BarePolylines);

// The print parameters' profile lookups answer one profile with one set of four special inks.
class FourInkProfiles final : public kelp::jobmodel::IfPrintProfiles {
public:
    std::shared_ptr<const kelp::settings::DeviceProfile> pProfile;
    std::shared_ptr<const kelp::settings::DeviceProfile> getProfileByName(int, const QString &) const override
    {
        return pProfile;
    }
};

void BM_SpecialLimitDragRedraw(benchmark::State &state)
{
    state.SetLabel(std::string(kelp::bench::WIRED_LABEL) +
                   "; limit editor alone, a four-ink profile stands in for the printer's");
    using namespace kelp;
    QTemporaryDir install;
    bench::registerInstallation(install.path());
    QList<settings::InkItem> inks;
    for (int ink = 1; ink <= INKS; ++ink)
        inks << settings::InkItem(8 + ink, QStringLiteral("Ink %1").arg(ink), 0);
    const settings::SpecialInksetItem set(9, QStringLiteral("Four"), inks);
    FourInkProfiles profiles;
    auto profile = settings::DeviceProfile::createEmpty();
    profile->setSpecialInksets({set});
    profiles.pProfile = std::move(profile);
    jobmodel::IfPrintProfiles *previous = jobmodel::IfPrintProfiles::setInstance(&profiles);
    {
        // The installation's environment document, which the preset registry copies.
        settings::XmlEnv env;
        env.setDefaults();
        printsettings::SpecialColorAdjustControler registry(
            settings::ModelItem(QStringLiteral("0105"), QStringLiteral("01"), QStringLiteral("00"),
                                QStringLiteral("Model")));
        const auto preset = registry.newProperty(set, QStringLiteral("Bench"));
        for (int ink = 1; ink <= INKS; ++ink)
            preset->setControls(printsettings::PropSpecialColorAdjust::getLimitCtrlKey(8 + ink),
                                controls(ink, 128 * 257));
        jobmodel::XmlPrint print;
        print.setDefaults();
        print.setDeviceProfileName(QStringLiteral("Special"));
        print.setSpecialColorset(9);
        jobmodel::XmlEdit edit;
        edit.setDefaults();
        color::SpecialInkLimitCurvePanel editor(QStringLiteral("pl___p113"), nullptr);
        editor.forceSetTarget(&edit, &print);
        editor.forceSetTarget(preset);
        editor.forceDisp();
        color::ColorWidgets::selectRows(editor.getInkList(), {0, 1, 2, 3});
        gui::StrategicCanvas &canvas = editor._getViewer()->getCanvas();
        QImage screen(VIEWER, VIEWER, QImage::Format_ARGB32_Premultiplied);
        {
            QPainter g(&screen);
            canvas.paint(g, QRect(0, 0, VIEWER, VIEWER));
        }
        editor.setControlPoint(QPoint(128, 128));
        if (editor.getTargets().size() != INKS || !editor.getMotionPainter()->hasCurves())
            state.SkipWithError("the four inks' points were not picked up");
        int frame = 0;
        for (auto _ : state) {
            editor.movingControlPoint(QPoint(128, frame++ % 256));
            QPainter g(&screen);
            canvas.paintOverlay(g, QRect(0, 0, VIEWER, VIEWER));
            benchmark::ClobberMemory();
        }
        if (editor.getActiveCtrl(8 + INKS) != QPoint(128, (frame - 1) % 256 * 257))
            state.SkipWithError("the drag did not reach the preset");
        editor.releaseControlPoint();
    }
    jobmodel::IfPrintProfiles::setInstance(previous);
}
BENCHMARK(BM_SpecialLimitDragRedraw);

} // namespace

int main(int argc, char **argv)
{
    // The special-colour limit editor is a widget: the off-screen platform, no display used.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return kelp::bench::runBenchmarks(argc, argv);
}
