// The progress bar: a failure inside the style's drawing costs one frame, not the bar; values
// set from a worker arrive on the GUI thread.
#include "../foundation/LoggingTestSupport.h"

#include "gui/ui/SafetyProgressBar.h"
#include "TestSupport.h"

#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QStyleFactory>

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace kelp::gui {
namespace {

// Fails the drawing of the bar as often as it is told to, then draws like the Fusion style.
class FailingStyle final : public QProxyStyle {
public:
    FailingStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    int iFailures = 0;

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (element == CE_ProgressBar && iFailures > 0) {
            --const_cast<FailingStyle *>(this)->iFailures;
            throw std::runtime_error("null reference in the style");
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

class SafetyProgressBarTest : public foundation::logtest::SeamFixture {};

TEST_F(SafetyProgressBarTest, FailedPaintingMissesOneFrameOnly)
{
    FailingStyle style;
    SafetyProgressBar reference(Qt::Horizontal, 0, 100);
    SafetyProgressBar bar(Qt::Horizontal, 0, 100);
    for (SafetyProgressBar *each : {&reference, &bar}) {
        each->setStyle(&style);
        each->resize(120, 20);
        each->setValue(60);
    }
    const QImage drawn = reference.grab().toImage();

    style.iFailures = 1;
    const QImage failed = bar.grab().toImage();
    EXPECT_EQ(style.iFailures, 0);
    EXPECT_NE(failed, drawn);
    // The painter of the failed frame was released: the next frame draws normally.
    EXPECT_EQ(bar.grab().toImage(), drawn);
}

TEST_F(SafetyProgressBarTest, ValuesFromAWorkerArriveInOrder)
{
    SafetyProgressBar bar(Qt::Vertical, 0, 100);
    EXPECT_EQ(bar.orientation(), Qt::Vertical);
    std::thread worker([&bar] {
        bar.setRange(0, 200);
        for (int value = 0; value <= 150; value += 10)
            bar.setValue(value);
    });
    worker.join();
    EXPECT_EQ(bar.maximum(), 100);
    EXPECT_TRUE(test::waitUntil([&] { return bar.value() == 150; }));
    EXPECT_EQ(bar.maximum(), 200);
}

} // namespace
} // namespace kelp::gui
