// The viewer panels and their factories: fitting a millimetre size, naming the inner parts,
// fixed-size canvases and the stoppable resize and view-change listeners.
#include "GuiCoreTestSupport.h"

#include "gui/ui/ResizeForwarder.h"
#include "gui/ui/ScaleViewerPanel.h"
#include "gui/ui/ScaleViewerPanelFactory.h"
#include "gui/ui/ScaleViewerSpnPanel.h"
#include "gui/ui/ScaleViewerSpnPanelFactory.h"
#include "gui/ui/StrategicViewer.h"
#include "gui/ui/StrategicViewerFactory.h"
#include "gui/ui/ViewerPanel.h"
#include "gui/ui/ViewerPanelFactory.h"
#include "gui/ui/ViewerSpnPanel.h"
#include "gui/ui/ViewerSpnPanelFactory.h"

#include "foundation/values/DimDouble.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace kelp::gui {
namespace {

using coretest::RecordingObserver;
using foundation::DimDouble;

// Commands are compared exactly, whichever component sent them; an observer that heard nothing
// gives 0.
int countCommand(const RecordingObserver &observer, const char *command)
{
    int count = 0;
    for (const auto &heard : observer.oHeard_l)
        if (heard.oEvent.sCommand == QLatin1String(command))
            ++count;
    return count;
}

// The panel's own height of 900 plays no part. The budgets are 611 - 11 = 600 dots across and 366
// down, and the smaller resulting resolution wins for both axes, so the page keeps its
// proportions. The viewer is one pixel larger than the dots needed, hence 366 + 1 = 367 and 120 +
// 1 = 121.
TEST(ViewerPanel, FitsTheSizeIntoAHeightDerivedFromTheWidth)
{
    struct Case {
        const char *name;
        int panelWidth;
        DimDouble mm;
        QSize viewer;
    } cases[] = {
        // Height budget floor(611 / 1.62 - 11) = 366 is the tighter one.
        {"square page limited by the height", 611, DimDouble(1000, 1000), QSize(367, 367)},
        // Width budget 600: 15.24 dpi; 200 mm high needs 120 dots, within 366.
        {"wide page limited by the width", 611, DimDouble(1000, 200), QSize(601, 121)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ViewerPanel panel;
        panel.resize(c.panelWidth, 900);
        ASSERT_TRUE(panel.setViewerSize(c.mm));
        EXPECT_EQ(panel.getViewer()->size(), c.viewer);
        EXPECT_EQ(panel.getViewer()->sizeHint(), c.viewer);
        EXPECT_EQ(panel.getDpi().getWidth(), panel.getDpi().getHeight());
        EXPECT_EQ(panel.getViewer()->getDpi(), panel.getDpi());
    }
    ViewerPanel panel;
    panel.resize(611, 900);
    ASSERT_TRUE(panel.setViewerSize(DimDouble(1000, 1000)));
    // The height budget fixes the resolution: 366 dots for 1000 mm is about 9.296 dpi.
    EXPECT_NEAR(panel.getDpi().getWidth(), 366.0 / 1000 * 25.4, 1e-9);
}

// A refused size must leave no trace. A valid size is set first so that there is a viewer size and
// a resolution to compare with, and each bad value is checked against that same state.
TEST(ViewerPanel, RefusesSizesThatAreNotPositiveAndFinite)
{
    ViewerPanel panel;
    panel.resize(611, 900);
    ASSERT_TRUE(panel.setViewerSize(DimDouble(100, 100)));
    const QSize before = panel.getViewer()->size();
    const DimDouble dpi = panel.getDpi();
    for (const DimDouble &mm :
         {DimDouble(0, 100), DimDouble(100, -1), DimDouble(std::nan(""), 10),
          DimDouble(std::numeric_limits<double>::infinity(), 10)}) {
        SCOPED_TRACE(mm.getWidth());
        EXPECT_FALSE(panel.setViewerSize(mm));
        EXPECT_EQ(panel.getViewer()->size(), before);
        EXPECT_EQ(panel.getDpi(), dpi);
    }
}

// One call to setBackPanelSize() has to size the viewer, both rulers, both indicators and the back
// panel consistently and give all five canvases the same resolution. Otherwise a ruler's marks
// would not match the page.
TEST(ScaleViewerPanel, SizesViewerRulersAndBackPanelAndNamesTheIndicators)
{
    ScaleViewerPanel panel;
    panel.setName(QStringLiteral("pv"));
    EXPECT_EQ(panel.getName(), QStringLiteral("pv"));
    EXPECT_EQ(panel.getViewer()->objectName(), QStringLiteral("pv"));
    EXPECT_EQ(panel.getIndicatorV()->objectName(), QStringLiteral("pvIV"));
    EXPECT_EQ(panel.getIndicatorH()->objectName(), QStringLiteral("pvIH"));

    panel.resize(661, 461); // budgets 600 x 400
    ASSERT_TRUE(panel.setBackPanelSize(DimDouble(1000, 500)));
    // 600 / 1000 mm gives 15.24 dpi, which needs 300 dots of the 400 available.
    EXPECT_DOUBLE_EQ(panel.getDpi().getWidth(), 15.24);
    const QSize view(601, 301);
    EXPECT_EQ(panel.getViewer()->size(), view);
    // The extra 60 pixels are two strips of 25 and the inset of 5 at either end: 5 + 25 + 25 + 601
    // + 5 = 661 across, and 361 down.
    EXPECT_EQ(panel.getPanel()->size(), view + QSize(60, 60));
    EXPECT_EQ(panel.getScaleV()->size(), QSize(25, 301));
    EXPECT_EQ(panel.getIndicatorV()->size(), QSize(25, 301));
    EXPECT_EQ(panel.getScaleH()->size(), QSize(601, 25));
    EXPECT_EQ(panel.getIndicatorH()->size(), QSize(601, 25));
    for (StrategicViewer *part : {panel.getViewer(), panel.getScaleV(), panel.getScaleH(),
                                  panel.getIndicatorV(), panel.getIndicatorH()})
        EXPECT_EQ(part->getDpi(), panel.getDpi());
    // Laid out: the viewer below the horizontal strips and right of the vertical ones.
    EXPECT_EQ(panel.getViewer()->pos(), QPoint(55, 55));
    EXPECT_EQ(panel.getScaleH()->pos(), QPoint(55, 30));
    EXPECT_EQ(panel.getScaleV()->pos(), QPoint(30, 55));
    EXPECT_EQ(panel.getInsetSize(), 5);
}

// The frame needs two things at once: being asked for through setFocusImage() and the focus being
// inside the panel. The test takes away first the one and then the other.
TEST(ScaleViewerPanel, FocusFrameShowsWhileTheViewerInsideHasTheKeys)
{
    ScaleViewerPanel panel;
    panel.resize(661, 461);
    ASSERT_TRUE(panel.setBackPanelSize(DimDouble(1000, 500)));
    panel.getViewer()->setFocusPolicy(Qt::StrongFocus);
    panel.show();
    // Qt grants keyboard focus only within the active window, so the panel is activated before the
    // viewer asks for focus.
    QApplication::setActiveWindow(&panel);
    panel.getViewer()->setFocus();
    QApplication::processEvents();
    // Without real focus the blue frame could never appear, so the test stops here instead of
    // failing further down for the wrong reason.
    ASSERT_TRUE(panel.getViewer()->hasFocus());
    const QColor blue = ScaleViewerPanel::colorFocus();
    // Renders the back panel anew on each call and reads its corner pixel, which is part of the
    // frame.
    const auto frame = [&panel] { return panel.getPanel()->grab().toImage().pixelColor(0, 0); };

    panel.setFocusImage(true);
    EXPECT_EQ(frame(), blue);
    panel.setFocusImage(false);
    EXPECT_NE(frame(), blue);
    // Focus outside the panel: no frame even when asked for.
    panel.getViewer()->clearFocus();
    panel.setFocusImage(true);
    EXPECT_NE(frame(), blue);
}

// Minimum and maximum size are both set to the requested size, so Qt itself clamps the later
// resize to 500 x 50 back to 300 x 20.
TEST(StrategicViewerFactory, FixedSizeCanvasCannotGrowOrShrink)
{
    StrategicViewer *made = StrategicViewerFactory::getInstance()->create(
        QStringLiteral("cvs"), 300, 20);
    // The factory gives the canvas no parent here, so the test has to delete it.
    std::unique_ptr<StrategicViewer> viewer(made);
    EXPECT_EQ(viewer->objectName(), QStringLiteral("cvs"));
    EXPECT_EQ(viewer->minimumSize(), QSize(300, 20));
    EXPECT_EQ(viewer->maximumSize(), QSize(300, 20));
    EXPECT_EQ(viewer->sizeHint(), QSize(300, 20));
    viewer->resize(500, 50);
    EXPECT_EQ(viewer->size(), QSize(300, 20));
}

TEST(ViewerPanelFactory, PanelsForwardTheirResizeToTheObserver)
{
    // Declared before the panels and therefore destroyed after them, so the observer outlives
    // everything that reports to it.
    RecordingObserver observer;
    std::unique_ptr<ViewerPanel> plain(
        ViewerPanelFactory::getInstance()->create(QStringLiteral("vp"), &observer));
    std::unique_ptr<ScaleViewerPanel> scaled(
        ScaleViewerPanelFactory::getInstance()->create(QStringLiteral("svp"), &observer));
    EXPECT_EQ(plain->getName(), QStringLiteral("vp"));
    EXPECT_EQ(scaled->getIndicatorH()->objectName(), QStringLiteral("svpIH"));

    // Resized while still hidden: Qt holds back the resize event of a hidden widget until it is
    // shown. The other panel is resized after showing, so both orders are covered.
    plain->resize(300, 200);
    QApplication::sendPostedEvents();
    plain->show();
    scaled->show();
    scaled->resize(400, 400);
    QApplication::processEvents();
    // Only a lower bound, because showing and laying out can bring further resize events. The loop
    // below checks that each panel is among the senders.
    ASSERT_GE(countCommand(observer, ResizeForwarder::CMD_RESIZED), 2);
    bool heardPlain = false;
    bool heardScaled = false;
    for (const auto &heard : observer.oHeard_l) {
        heardPlain |= heard.sSource == QStringLiteral("vp");
        heardScaled |= heard.sSource == QStringLiteral("svp");
    }
    EXPECT_TRUE(heardPlain);
    EXPECT_TRUE(heardScaled);
}

// The two scrolled panels share their listener protocol.
template <class Panel> class ScrolledViewerPanel : public ::testing::Test {};
using ScrolledPanels = ::testing::Types<ViewerSpnPanel, ScaleViewerSpnPanel>;
// Each typed test below is run once for either panel class.
TYPED_TEST_SUITE(ScrolledViewerPanel, ScrolledPanels);

// Declared without a body, so a panel type lacking its own specialisation fails to link instead of
// being built in a wrong way.
template <class Panel> Panel *makeScrolled(IfComponentObserver *observer);
template <> ViewerSpnPanel *makeScrolled<ViewerSpnPanel>(IfComponentObserver *observer)
{
    return ViewerSpnPanelFactory::getInstance()->create(QStringLiteral("sp"), observer);
}
template <> ScaleViewerSpnPanel *makeScrolled<ScaleViewerSpnPanel>(IfComponentObserver *observer)
{
    return ScaleViewerSpnPanelFactory::getInstance()->create(QStringLiteral("sp"), observer);
}

// Stopping must silence scrolling as well as resizing, and starting must bring both back.
TYPED_TEST(ScrolledViewerPanel, ListenersAreSilentWhileStopped)
{
    RecordingObserver observer;
    std::unique_ptr<TypeParam> panel(makeScrolled<TypeParam>(&observer));
    EXPECT_EQ(panel->objectName(), QStringLiteral("sp"));
    EXPECT_EQ(panel->getViewport()->objectName(), QStringLiteral("spVP"));
    panel->resize(200, 200);
    panel->show();
    panel->getViewer()->setPreferredSize(QSize(1000, 1000));
    QApplication::processEvents();
    // With nothing to scroll, setValue(100) would change nothing and the silence checked below
    // would prove nothing.
    ASSERT_GT(panel->getHorizontalScrollBar()->maximum(), 0);

    panel->stopListener();
    // Cleared only after stopping, so reports from the set-up do not count.
    observer.oHeard_l.clear();
    panel->getHorizontalScrollBar()->setValue(100);
    panel->resize(220, 220);
    // Handles pending events while still stopped, so that a late report would show up in the check
    // below.
    QApplication::processEvents();
    EXPECT_TRUE(observer.oHeard_l.empty());

    panel->startListener();
    // Has to differ from the 100 set while stopped, because a scroll bar signals only real changes
    // of its value.
    panel->getHorizontalScrollBar()->setValue(200);
    QApplication::processEvents();
    EXPECT_GE(countCommand(observer, ResizeForwarder::CMD_VIEW_CHANGED), 1);
    panel->resize(240, 240);
    QApplication::processEvents();
    EXPECT_GE(countCommand(observer, ResizeForwarder::CMD_RESIZED), 1);
}

// A view smaller than the viewport grows to fill it. The scroll steps follow the visible size: a
// tenth of it, in whole pixels, for a single step and all of it for a page.
TYPED_TEST(ScrolledViewerPanel, ViewFillsALargerViewportAndScrollsByTenths)
{
    std::unique_ptr<TypeParam> panel(makeScrolled<TypeParam>(nullptr));
    panel->resize(300, 300);
    panel->show();
    QApplication::processEvents();
    const QSize visible = panel->getViewport()->size();
    EXPECT_EQ(panel->getViewer()->size(), visible) << "25 x 25 stretched to the viewport";
    EXPECT_EQ(panel->getHorizontalScrollBar()->singleStep(), visible.width() / 10);
    EXPECT_EQ(panel->getVerticalScrollBar()->pageStep(), visible.height());
}

// The rulers must take their length from the view and move with its scroll bars; the resolution
// set on the panel reaches them too.
TEST(ScaleViewerSpnPanel, RulersFollowTheViewsLengthAndScrollPosition)
{
    std::unique_ptr<ScaleViewerSpnPanel> panel(
        ScaleViewerSpnPanelFactory::getInstance()->create(QStringLiteral("ssp"), nullptr));
    panel->setDpi(DimDouble(72, 72));
    EXPECT_EQ(panel->getScaleH()->getDpi(), DimDouble(72, 72));
    panel->resize(300, 300);
    panel->show();
    panel->getViewer()->setPreferredSize(QSize(1000, 800));
    QApplication::processEvents();
    // Each ruler runs on under the scroll bar across its header's end.
    EXPECT_EQ(panel->getScaleH()->size(), QSize(1000 + panel->getVerticalScrollBar()->width(), 25));
    // The extra length lets a ruler scroll as far as the view does, although its header is longer
    // than the viewport by the scroll bar's thickness.
    EXPECT_EQ(panel->getScaleV()->size(), QSize(25, 800 + panel->getHorizontalScrollBar()->height()));

    panel->getHorizontalScrollBar()->setValue(150);
    QApplication::processEvents();
    // The same ruler and view position, 150, is mapped into panel coordinates on both sides; equal
    // x values mean that the marks stand exactly over the page.
    const QPoint inViewport = panel->getViewer()->mapTo(panel.get(), QPoint(150, 0));
    const QPoint inHeader = panel->getScaleH()->mapTo(panel.get(), QPoint(150, 0));
    EXPECT_EQ(inViewport.x(), inHeader.x()) << "ruler scrolled with the view";
}

// A preview sizes and scrolls its view while its window is still being built, and grows the view
// later: the rulers line up with the view on both axes once shown, at either end of the scroll.
TEST(ScaleViewerSpnPanel, RulersLineUpWithAViewSizedAndScrolledBeforeShowing)
{
    std::unique_ptr<ScaleViewerSpnPanel> panel(
        ScaleViewerSpnPanelFactory::getInstance()->create(QStringLiteral("ssp"), nullptr));
    panel->setDpi(DimDouble(72, 72));
    panel->resize(300, 300);
    panel->getViewer()->setPreferredSize(QSize(400, 350));
    QApplication::processEvents();
    panel->getViewer()->setPreferredSize(QSize(900, 700));
    // Scrolled while hidden, when the range may not yet reflect the final layout; the loop below
    // therefore scrolls to the maximum again once the panel is shown.
    panel->getHorizontalScrollBar()->setValue(panel->getHorizontalScrollBar()->maximum());
    panel->getVerticalScrollBar()->setValue(panel->getVerticalScrollBar()->maximum());
    panel->show();
    QApplication::processEvents();
    // The end comes first, directly after showing, because there a ruler shorter than needed would
    // stop early and drift from the view. The start then shows that the way back lines up as well.
    for (const bool atEnd : {true, false}) {
        SCOPED_TRACE(atEnd ? "scrolled to the end" : "scrolled to the start");
        if (atEnd) {
            panel->getHorizontalScrollBar()->setValue(panel->getHorizontalScrollBar()->maximum());
            panel->getVerticalScrollBar()->setValue(panel->getVerticalScrollBar()->maximum());
        } else {
            panel->getHorizontalScrollBar()->setValue(0);
            panel->getVerticalScrollBar()->setValue(0);
        }
        QApplication::processEvents();
        const QPoint view = panel->getViewer()->mapTo(panel.get(), QPoint(0, 0));
        // The horizontal ruler has to agree with the view in x only and the vertical one in y
        // only; the other coordinate differs by the layout.
        EXPECT_EQ(panel->getScaleH()->mapTo(panel.get(), QPoint(0, 0)).x(), view.x());
        EXPECT_EQ(panel->getScaleV()->mapTo(panel.get(), QPoint(0, 0)).y(), view.y());
    }
}

} // namespace
} // namespace kelp::gui
