// The scanner tab: the fitted image size and its zoom steps, the click that measures, the
// enabled controls, and the scanner work over the scanner stand-in (list, scan, rendering,
// measurement, the warning of each failing step) with a picture of a scanned sample.
#include "ColorTestSupport.h"

#include "color/ui/ScannerMeasurement.h"
#include "color/ui/ScannerPreviewPanel.h"

#include "foundation/lang/IfMemoryReclaimer.h"
#include "foundation/logging/IfMessagePresenter.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/native/ScannerImage.h"

#include "gui/ui/StoppableComboBox.h"
#include "gui/ui/ViewerSpnPanel.h"

#include <QtTest/QSignalSpy>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <atomic>

namespace kelp::color {
namespace {

using namespace colortest;

// Stands in for the scanner work when a test looks at the panel alone. It records each request and
// never answers, so whatever the panel waits for stays pending.
class RecordingMediator final : public IfScannerPreviewMediator {
public:
    QList<int> iScan_l;
    int iImage = 0;
    // Points in sample coordinates rather than pixels: the panel has converted the click before it
    // reports it here.
    QList<foundation::PtDouble> ptMeasure_l;
    void reportScanStart(int index) override { iScan_l.append(index); }
    void reportGetScannerImage() override { ++iImage; }
    void reportLabPixelPoint(const foundation::PtDouble &point) override { ptMeasure_l.append(point); }
};

// Records messages and questions instead of opening a dialog. Tests compare whole lists, so a
// surplus or repeated message fails them as surely as a missing one.
class WarningPresenter final : public foundation::IfMessagePresenter {
public:
    QStringList sText_l;
    void showMessage(QObject *, const QString &text, const QString &, int) override
    {
        sText_l.append(text);
    }
    int showQuestion(QObject *, const QString &text, const QString &, int) override
    {
        sQuestion_l.append(text);
        // A fixed answer returned at once, so a step that asks a question can go on without an
        // operator.
        return 0;
    }
    QStringList sQuestion_l;
};

// Counts the reclaims the central exception handler forces after each failure it handles.
class CountingReclaimer final : public foundation::IfMemoryReclaimer {
public:
    // Atomic so that a reclaim forced on another thread than the test's can be counted and read
    // without a data race.
    std::atomic<int> iForced{0};
    void forceGc() override { ++iForced; }
};

// One fitting case: the sample's size in millimetres, the viewport in pixels and the largest image
// with the sample's proportions that fits. No value is expected when the sample has no usable
// size.
struct SizeCase {
    const char *name;
    foundation::DimDouble mm;
    QSize viewport;
    std::optional<QSize> expected;
};

TEST(ScannerPreviewGeometry, TheSampleIsFittedIntoTheViewport)
{
    // The tighter side decides the scale. For 297 x 210 in 600 x 400, filling the width would need
    // 424 rows, so the height rules and 297 * 400 / 210 = 565.7 rounds to 566. For 400 x 100 the
    // width rules, giving 600 x 150.
    const SizeCase cases[] = {
        {"landscape fitted by height", {297, 210}, {600, 400}, QSize(566, 400)},
        {"landscape fitted by width", {400, 100}, {600, 400}, QSize(600, 150)},
        {"portrait fitted by height", {210, 297}, {600, 400}, QSize(283, 400)},
        {"portrait fitted by width", {100, 400}, {60, 400}, QSize(60, 240)},
        {"no size", {0, 210}, {600, 400}, std::nullopt},
    };
    for (const SizeCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ScannerPreviewPanel::queryMinImageSize(c.mm, c.viewport), c.expected);
    }
    // A sample size not yet known gives the same empty result as a zero width, so callers have one
    // case to handle.
    EXPECT_EQ(ScannerPreviewPanel::queryMinImageSize(std::nullopt, QSize(600, 400)), std::nullopt);
}

class ScannerPreviewTest : public ColorFixture {
protected:
    ScannerPreviewTest()
        : i_oScanners("KELP_SCANNERS", QString()), i_oFail("KELP_VEX_FAIL", QString()),
          i_oFailFile("KELP_VEX_FAIL_FILE", QString())
    {
        // The presenter is a fully built member by now. The instance it displaces is kept, and the
        // destructor puts it back in its body, before the members are destroyed, so the global
        // pointer never refers to a dead presenter.
        i_pPrevious = foundation::IfMessagePresenter::setInstance(&i_oPresenter);
    }
    ~ScannerPreviewTest() override { foundation::IfMessagePresenter::setInstance(i_pPrevious); }

    // A panel whose viewport is 600 x 400 pixels.
    std::unique_ptr<ScannerPreviewPanel> panel(IfScannerPreviewMediator *mediator)
    {
        auto made = std::make_unique<ScannerPreviewPanel>(&i_oTabs, QStringLiteral("pl___r401"), mediator);
        // The pixel sizes expected below, such as 566 x 400, rest on this viewport. It is set
        // before any test gives the panel a sample size to fit.
        made->getPreview()->getViewport()->resize(600, 400);
        return made;
    }
    static QPushButton *button(ScannerPreviewPanel &panel, const char *key)
    {
        return panel.getComponentMapper().getComponentAs<QPushButton>(QLatin1String(key));
    }
    // Reads the enabled states in a fixed order: scanner list, start, zoom out, zoom in. The
    // expected lists in the tests follow it, and mid(0, 2) picks the first two where the zoom
    // buttons are not under test.
    static QList<bool> enabled(ScannerPreviewPanel &panel)
    {
        return {panel.getComponentMapper()
                    .getComponentAs<QWidget>(QLatin1String(ScannerPreviewPanel::CMB_SCANNER))
                    ->isEnabled(),
                button(panel, ScannerPreviewPanel::BTN_START)->isEnabled(),
                button(panel, ScannerPreviewPanel::BTN_ZOOM_OUT)->isEnabled(),
                button(panel, ScannerPreviewPanel::BTN_ZOOM_IN)->isEnabled()};
    }
    // Waits until the measurement has no step running or queued, or the program stood still.
    static void settle(ScannerMeasurement &scanner, QSignalSpy &spy, int steps)
    {
        // The count runs from the creation of the spy, so steps is the total so far, not the
        // number of new steps. It must include follow-up steps: a scan that leads to a rendering
        // adds two, and waiting for one less could find the rendering still running.
        test::waitUntil([&] { return spy.count() >= steps; });
        EXPECT_GE(spy.count(), steps);
        EXPECT_FALSE(scanner.isBusy());
    }
    // Looks the expected text up under its message key, so comparisons do not depend on the
    // wording or the language.
    static QString text(const char *key)
    {
        return foundation::MsgLocalizer::getFormatString(QLatin1String(key), {});
    }

    kelp::test::ScopedEnv i_oScanners;
    // Names the operation that is to fail, as "VexScnCtrl7." and the operation's name. With
    // ":throw" appended it throws instead of reporting a failure.
    kelp::test::ScopedEnv i_oFail;
    kelp::test::ScopedEnv i_oFailFile;
    WarningPresenter i_oPresenter;
    foundation::IfMessagePresenter *i_pPrevious = nullptr;
    QTabWidget i_oTabs;
};

TEST_F(ScannerPreviewTest, ZoomStepsAskForNewRenderingsAndClicksMeasureFromTheFarCorner)
{
    RecordingMediator mediator;
    auto preview = panel(&mediator);
    EXPECT_EQ(enabled(*preview), QList<bool>({false, false, false, false}));
    // With no sample size there is nothing to fit, and the edge is 0 rather than a guess.
    EXPECT_EQ(preview->forceGetLongerEdge(), 0);
    preview->forceSetScannerName(QStringList{QStringLiteral("A"), QStringLiteral("B")});
    // Scanner names are enough to choose and start. Zooming waits for an image.
    EXPECT_EQ(enabled(*preview), QList<bool>({true, true, false, false}));

    preview->forceSetManuscriptSize(foundation::DimDouble(297, 210));
    EXPECT_EQ(preview->getMinImageSize(), QSize(566, 400));
    EXPECT_EQ(preview->forceGetLongerEdge(), 566);
    preview->zoomIn();
    // One step in enlarges the fitted edge by about a tenth: 566 * 1.1 = 622.6, rounded to 623.
    // The step out returns exactly to 566, with no rounding drift.
    EXPECT_EQ(preview->forceGetLongerEdge(), 623);
    preview->zoomOut();
    EXPECT_EQ(preview->forceGetLongerEdge(), 566);
    EXPECT_EQ(mediator.iImage, 2); // each step asks the scanner, nothing is scaled here

    foundation::ScannerImage image;
    image.notifyImegeSize(48, 48, 566, 400);
    preview->forceSetScannerImage(image);
    EXPECT_TRUE(image.getScannerImage().isNull()); // handed over
    EXPECT_EQ(preview->getPainter().getScannerImage().size(), QSize(566, 400));
    // At the fitted size zoom out stays off, since the image is already at its minimum, while zoom
    // in becomes available.
    EXPECT_EQ(enabled(*preview), QList<bool>({true, true, false, true}));

    // Both axes run backwards from the far corner, so pixel (0, 0) is the sample point (297, 210)
    // and pixel (566, 400) is (0, 0). The far edge itself still counts as inside; one pixel
    // further, at 567, does not.
    preview->changeSelected(QPoint(0, 0), ScannerPreviewPanel::BUTTON1_MASK);
    preview->changeSelected(QPoint(566, 400), ScannerPreviewPanel::BUTTON1_MASK);
    preview->changeSelected(QPoint(10, 10), 0);                                  // right button
    preview->changeSelected(QPoint(567, 10), ScannerPreviewPanel::BUTTON1_MASK); // beside it
    ASSERT_EQ(mediator.ptMeasure_l.size(), 2);
    EXPECT_EQ(mediator.ptMeasure_l.at(0), foundation::PtDouble(297, 210));
    EXPECT_NEAR(mediator.ptMeasure_l.at(1).getX(), 0.0, 1e-9);
    EXPECT_NEAR(mediator.ptMeasure_l.at(1).getY(), 0.0, 1e-9);

    // Start hands over the chosen row and holds the controls until the result.
    button(*preview, ScannerPreviewPanel::BTN_START)->click();
    EXPECT_EQ(mediator.iScan_l, QList<int>({0}));
    // The recording mediator never delivers a result, so the controls remain held.
    EXPECT_EQ(enabled(*preview), QList<bool>({false, false, false, false}));
}

TEST_F(ScannerPreviewTest, ScanShowsTheSampleAndAMeasurementArrivesAsCmyk)
{
    ScannerMeasurement scanner;
    auto preview = panel(&scanner);
    // The measurement reports its results to this panel, so the two are joined before the first
    // step is started. The measurement is declared first and therefore outlives the panel that
    // calls it.
    scanner.setPanel(preview.get());
    QList<foundation::Lab> measured;
    QList<foundation::Cmyk> received;
    scanner.setSelectionSource([] { return ScannerMeasurement::SelectedColour{0x10203040u}; });
    scanner.setLabConverter([&measured](const foundation::Lab &lab) {
        measured.append(lab); // read back on the GUI thread after the step
        return std::optional<foundation::Cmyk>(foundation::Cmyk(1, 2, 3, 4));
    });
    scanner.setCmykReceiver([&received](const foundation::Cmyk &cmyk) { received.append(cmyk); });
    QSignalSpy steps(&scanner, &ScannerMeasurement::stepFinished);

    scanner.forceScannerTabShown();
    settle(scanner, steps, 1);
    EXPECT_EQ(preview->getScannerNames().size(), 2);
    scanner.forceScannerTabShown(); // the list is not read again
    // Checked without waiting: a second reading would have made the measurement busy at once.
    EXPECT_FALSE(scanner.isBusy());

    scanner.reportScanStart(1);
    settle(scanner, steps, 3); // the scan, then its rendering
    EXPECT_EQ(preview->getPainter().getScannerImage().size(), QSize(566, 400));
    EXPECT_TRUE(i_oPresenter.sText_l.isEmpty());

    scanner.reportLabPixelPoint(foundation::PtDouble(1, 1));
    settle(scanner, steps, 4);
    ASSERT_EQ(measured.size(), 1);
    EXPECT_NEAR(measured.first().getL(), 100.0, 0.01); // the sample's white margin
    EXPECT_EQ(received, QList<foundation::Cmyk>({foundation::Cmyk(1, 2, 3, 4)}));

    // Without a chosen colour nothing is measured.
    scanner.setSelectionSource([] { return std::optional<ScannerMeasurement::SelectedColour>(); });
    scanner.reportLabPixelPoint(foundation::PtDouble(1, 1));
    // The request is dropped before any step is queued, so the step count stays at 4 and the zoom
    // below brings it to 5.
    EXPECT_FALSE(scanner.isBusy());

    preview->zoomIn();
    settle(scanner, steps, 5);
    EXPECT_EQ(preview->getPainter().getScannerImage().width(), 623);

    // The tab's own title comes with the replacement group that hosts it.
    i_oTabs.resize(760, 560);
    // Comes after the size checks, because showing the window lays it out and may change the 600 x
    // 400 viewport they rest on.
    i_oTabs.show();
    QApplication::processEvents();
    EXPECT_TRUE(preview->grab().save(QDir::tempPath() + QStringLiteral("/kelp-color-scanner.png")));
}

TEST_F(ScannerPreviewTest, NoScannerDisablesEverything)
{
    i_oScanners.set(QStringLiteral(""));
    ScannerMeasurement scanner;
    auto preview = panel(&scanner);
    scanner.setPanel(preview.get());
    QSignalSpy steps(&scanner, &ScannerMeasurement::stepFinished);
    scanner.forceScannerTabShown();
    settle(scanner, steps, 1);
    // An empty list is a finished step with one message, not a failed reading, which has a warning
    // of its own.
    EXPECT_EQ(i_oPresenter.sText_l, QStringList({text("EJ0_EDT402_SCANNER_NONE")}));
    EXPECT_EQ(enabled(*preview), QList<bool>({false, false, false, false}));
}

TEST_F(ScannerPreviewTest, EachFailingStepShowsItsWarningAndChangesNothingElse)
{
    const struct {
        const char *name;
        const char *operation;
        const char *warning;
    } cases[] = {
        {"list", "getScannerInfo", "EN0_EDT401_SCANNER_INFO_ERROR"},
        {"scan", "startScan", "EN0_EDT403_SCANNER_ERROR"},
        {"size", "getManuscriptSize", "EN0_EDT404_SCANNER_SIZE_ERROR"},
        {"image", "getScannerImage", "EN0_EDT405_SCANNER_IMAGE_ERROR"},
        {"measurement", "getScannerPointMeasure", "EN0_EDT406_SCANNER_POINT_MEASURE_ERROR"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        i_oPresenter.sText_l.clear();
        ScannerMeasurement scanner;
        auto preview = panel(&scanner);
        scanner.setPanel(preview.get());
        int received = 0;
        // A default colour is still a chosen colour, so the measurement goes ahead. Only an empty
        // optional means that nothing is selected.
        scanner.setSelectionSource([] { return ScannerMeasurement::SelectedColour{}; });
        scanner.setLabConverter([](const foundation::Lab &) { return foundation::Cmyk(); });
        scanner.setCmykReceiver([&received](const foundation::Cmyk &) { ++received; });
        QSignalSpy steps(&scanner, &ScannerMeasurement::stepFinished);
        const bool failList = QLatin1String(c.operation) == QLatin1String("getScannerInfo");
        const bool failMeasure = QLatin1String(c.operation) == QLatin1String("getScannerPointMeasure");
        // The measurement case is armed later, after the scan and its rendering have succeeded,
        // because it needs an image on show.
        if (!failMeasure)
            i_oFail.set(QStringLiteral("VexScnCtrl7.") + QLatin1String(c.operation));
        scanner.forceScannerTabShown();
        settle(scanner, steps, 1);
        if (failList) {
            EXPECT_TRUE(preview->getScannerNames().isEmpty());
            EXPECT_EQ(enabled(*preview), QList<bool>({false, false, false, false}));
        } else {
            scanner.reportScanStart(0);
            // The sample size is read within the scan step, so a failure of either ends after 2
            // steps in total. A failing image has its own rendering step and ends after 3.
            const bool noSample = QLatin1String(c.operation) == QLatin1String("startScan") ||
                                  QLatin1String(c.operation) == QLatin1String("getManuscriptSize");
            settle(scanner, steps, noSample ? 2 : 3);
            if (failMeasure) {
                i_oFail.set(QStringLiteral("VexScnCtrl7.getScannerPointMeasure"));
                scanner.reportLabPixelPoint(foundation::PtDouble(10, 10));
                settle(scanner, steps, 4);
                EXPECT_EQ(received, 0);
                // A failed measurement leaves the rendered sample in place, so the operator can
                // click again.
                EXPECT_FALSE(preview->getPainter().getScannerImage().isNull());
            } else {
                EXPECT_TRUE(preview->getPainter().getScannerImage().isNull());
            }
            EXPECT_EQ(enabled(*preview).mid(0, 2), QList<bool>({true, true}));
        }
        EXPECT_EQ(i_oPresenter.sText_l, QStringList({text(c.warning)}));
        // The variable outlives the loop pass. Left set after the image case, it would make the
        // rendering fail in the measurement case too.
        i_oFail.set(QString());
    }
}

} // namespace
} // namespace kelp::color

namespace kelp::color {
namespace {

// A scanner step that throws, as a faulty driver would, reaches the central handler and gives
// the tab its controls back without a warning of its own.
TEST_F(ScannerPreviewTest, AThrowingStepIsHandledAndGivesTheControlsBack)
{
    const struct {
        const char *name;
        const char *operation;
        int steps; // steps after the scanner list: the scan, and its rendering when it starts
    } cases[] = {
        {"scan", "startScan", 1},
        {"rendering", "getScannerImage", 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        i_oPresenter.sText_l.clear();
        CountingReclaimer reclaimer;
        foundation::IfMemoryReclaimer::setInstance(&reclaimer);
        ScannerMeasurement scanner;
        auto preview = panel(&scanner);
        scanner.setPanel(preview.get());
        QSignalSpy steps(&scanner, &ScannerMeasurement::stepFinished);
        scanner.forceScannerTabShown();
        settle(scanner, steps, 1);
        // Armed only after the scanner list has been read, so the list step counts as 1 and the
        // throw falls in the scan or its rendering.
        i_oFail.set(QStringLiteral("VexScnCtrl7.") + QLatin1String(c.operation) +
                    QStringLiteral(":throw"));
        preview->getComponentMapper()
            .getComponentAs<gui::StoppableComboBox>(QLatin1String(ScannerPreviewPanel::CMB_SCANNER))
            ->setCurrentIndex(1);
        button(*preview, ScannerPreviewPanel::BTN_START)->click();
        // The click holds the controls before it returns, without waiting for the step to end.
        EXPECT_EQ(enabled(*preview), QList<bool>({false, false, false, false}));
        settle(scanner, steps, 1 + c.steps);
        EXPECT_EQ(enabled(*preview).mid(0, 2), QList<bool>({true, true}));
        EXPECT_EQ(preview->getComponentMapper()
                      .getComponentAs<gui::StoppableComboBox>(
                          QLatin1String(ScannerPreviewPanel::CMB_SCANNER))
                      ->currentIndex(),
                  1);
        EXPECT_TRUE(preview->getPainter().getScannerImage().isNull());
        EXPECT_GE(reclaimer.iForced.load(), 1);
        EXPECT_TRUE(i_oPresenter.sText_l.isEmpty()) << test::str(i_oPresenter.sText_l.join(u'|'));
        i_oFail.set(QString());
        // The reclaimer lives for one loop pass, so it is withdrawn before it goes out of scope.
        foundation::IfMemoryReclaimer::setInstance(nullptr);
    }
}

// While a step runs, a scan or a measurement is refused with a line for the operator, and zoom
// steps are rendered once the running step is over.
TEST_F(ScannerPreviewTest, WhileAStepRunsClicksAreAnsweredAndZoomStepsWait)
{
    ScannerMeasurement scanner;
    auto preview = panel(&scanner);
    scanner.setPanel(preview.get());
    int received = 0;
    scanner.setSelectionSource([] { return ScannerMeasurement::SelectedColour{0x10203040u}; });
    scanner.setLabConverter([](const foundation::Lab &) { return foundation::Cmyk(1, 2, 3, 4); });
    scanner.setCmykReceiver([&received](const foundation::Cmyk &) { ++received; });
    QSignalSpy steps(&scanner, &ScannerMeasurement::stepFinished);
    scanner.forceScannerTabShown();
    settle(scanner, steps, 1);
    scanner.reportScanStart(0);
    settle(scanner, steps, 3);
    ASSERT_EQ(preview->getPainter().getScannerImage().width(), 566);

    // A rendering runs; the operator clicks the sample, starts a scan and zooms in twice.
    preview->zoomIn();
    // The calls below only exercise the refusal while a step is running, so the test stops here if
    // it is already over.
    ASSERT_TRUE(scanner.isBusy());
    scanner.reportLabPixelPoint(foundation::PtDouble(1, 1));
    scanner.reportScanStart(0);
    preview->zoomIn();
    preview->zoomIn();
    const QString busy = text("IJ0_EDT407_SCANNER_BUSY");
    EXPECT_FALSE(busy.isEmpty());
    // One line for the refused measurement and one for the refused scan. The zoom steps add none,
    // as they are kept for later.
    EXPECT_EQ(i_oPresenter.sText_l, QStringList({busy, busy}));
    settle(scanner, steps, 5); // the rendering, then one more at the last magnification
    EXPECT_EQ(preview->getPainter().getScannerImage().width(), preview->forceGetLongerEdge());
    EXPECT_GT(preview->forceGetLongerEdge(), 623);
    EXPECT_EQ(received, 0);
    // List, scan, rendering, first zoom and one joint rendering for the last two zooms make 5. A
    // sixth step would mean that a refused click was carried out later or that each zoom was
    // rendered separately.
    EXPECT_EQ(steps.count(), 5);
}

// A measurement that asks the operator while the tab closes (the editor goes): the close waits
// for the step and serves its question meanwhile, so neither hangs.
TEST_F(ScannerPreviewTest, AStepsQuestionIsServedWhileTheMeasurementCloses)
{
    // Declared outside the block so that it can be read after the measurement is gone, and atomic
    // because the converter sets it on the worker.
    std::atomic<bool> asked{false};
    {
        ScannerMeasurement scanner;
        auto preview = panel(&scanner);
        scanner.setPanel(preview.get());
        scanner.setSelectionSource([] { return ScannerMeasurement::SelectedColour{0x10203040u}; });
        scanner.setLabConverter([&asked](const foundation::Lab &) {
            foundation::MsgIssue::warningYesNo(QStringLiteral("Measure again?"));
            // Set only once the question has been answered, so a true value shows that the step
            // got past it.
            asked = true;
            return std::optional<foundation::Cmyk>(foundation::Cmyk(1, 2, 3, 4));
        });
        QSignalSpy steps(&scanner, &ScannerMeasurement::stepFinished);
        scanner.forceScannerTabShown();
        settle(scanner, steps, 1);
        scanner.reportScanStart(0);
        settle(scanner, steps, 3);
        scanner.reportLabPixelPoint(foundation::PtDouble(1, 1));
        ASSERT_TRUE(scanner.isBusy());
        // Gone at once, with the step on its worker: the panel first, then the measurement.
    }
    EXPECT_TRUE(asked);
    EXPECT_EQ(i_oPresenter.sQuestion_l, QStringList{QStringLiteral("Measure again?")});
}

} // namespace
} // namespace kelp::color
