// Repainting a full-screen viewer canvas (2000 x 1500 pixels) with 200 painters: a full pass
// (every painter into the off-screen image, then the image onto the screen), a pass that copies
// the cached image again with the overlay layer, and the overlay layer drawn alone.
#include "BenchRun.h"

#include "gui/AbStrategicViewerPainter.h"
#include "gui/FlMmPainterScaleH.h"
#include "gui/StrategicCanvas.h"

#include "foundation/values/DimDouble.h"
#include "foundation/values/RectDouble.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using kelp::foundation::DimDouble;
using kelp::foundation::RectDouble;
using kelp::gui::AbStrategicViewerPainter;
using kelp::gui::StrategicCanvas;

constexpr QSize SCREEN(2000, 1500);

// A job frame as the layout preview draws it: a filled, outlined rectangle and its name.
class JobPainter final : public AbStrategicViewerPainter {
public:
    JobPainter(RectDouble mm, int index) : i_rctMm(mm), i_sName(QString::number(index)) {}
    void paint(const StrategicCanvas &viewer, QPainter &g) override
    {
        const RectDouble dot = viewer.convRectToDot(i_rctMm);
        const QRectF rect(dot.getX(), dot.getY(), dot.getWidth(), dot.getHeight());
        g.fillRect(rect, QColor(200, 220, 255));
        g.setPen(Qt::darkBlue);
        g.drawRect(rect);
        g.drawText(rect, Qt::AlignCenter, i_sName);
    }

private:
    RectDouble i_rctMm;
    QString i_sName;
};

// A rubber-band frame, drawn by the overlay layer.
class FramePainter final : public AbStrategicViewerPainter {
public:
    void paint(const StrategicCanvas &viewer, QPainter &g) override
    {
        const RectDouble dot = viewer.convRectToDot(RectDouble(100, 100, 400, 300));
        g.setPen(QPen(Qt::black, 1, Qt::DashLine));
        g.drawRect(QRectF(dot.getX(), dot.getY(), dot.getWidth(), dot.getHeight()));
    }
};

struct Scene {
    StrategicCanvas canvas;
    QImage screen{SCREEN, QImage::Format_ARGB32_Premultiplied};

    Scene()
    {
        canvas.setSize(SCREEN);
        canvas.setDpi(DimDouble(72.0, 72.0)); // about 705 x 529 mm on screen
        canvas.setBorderColor(QColor(Qt::gray));
        auto ruler = std::make_shared<kelp::gui::FlMmPainterScaleH>();
        ruler->setDrawArea(QPoint(0, 0), DimDouble(SCREEN.width(), 25));
        canvas.addPainter(ruler);
        for (int i = 0; i < 199; ++i) {
            const double x = (i % 20) * 34.0;
            const double y = (i / 20) * 50.0;
            canvas.addPainter(std::make_shared<JobPainter>(RectDouble(x, y, 30, 45), i));
        }
        canvas.addOverlayPainter(std::make_shared<FramePainter>());
    }
};

void BM_FullRepaint(benchmark::State &state)
{
    state.SetLabel("viewer canvas alone with synthetic painters: no installation");
    Scene scene;
    QPainter g(&scene.screen);
    for (auto _ : state) {
        scene.canvas.invalidate();
        scene.canvas.paint(g, QRect());
    }
    state.counters["repaints_per_s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

void BM_CachedRepaint(benchmark::State &state)
{
    state.SetLabel("viewer canvas alone with synthetic painters: no installation");
    Scene scene;
    QPainter g(&scene.screen);
    scene.canvas.paint(g, QRect());
    for (auto _ : state)
        scene.canvas.paintOverlay(g, QRect());
    state.counters["repaints_per_s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CachedRepaint)->Unit(benchmark::kMillisecond);

// The overlay painters alone, onto the screen image without copying the cached image.
void BM_OverlayAlone(benchmark::State &state)
{
    state.SetLabel("viewer canvas alone with synthetic painters: no installation");
    Scene scene;
    QPainter g(&scene.screen);
    scene.canvas.paint(g, QRect());
    const auto overlays = scene.canvas.getOverlayPainters();
    for (auto _ : state)
        for (const auto &painter : overlays)
            painter->paint(scene.canvas, g);
    state.counters["redraws_per_s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OverlayAlone)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // Fonts and painting need a GUI application; no display is used.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return kelp::bench::runBenchmarks(argc, argv);
}
