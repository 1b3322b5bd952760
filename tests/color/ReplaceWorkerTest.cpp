// The replacement group on a job folder written here (preview pages with spot, vector, gradation
// and RGB pixels and the job's spot list): colour reading on workers, picking on the preview,
// the highlighted preview, and the job preview's zoom.
#include "ReplaceTestSupport.h"

#include "color/ColorUtil.h"
#include "color/ReplaceTableModel.h"
#include "color/ReplaceTabler.h"
#include "color/ui/ReplaceTablePanel.h"
#include "color/ui/ColorWidgets.h"
#include "color/ui/ReplacePreviewPanel.h"
#include "color/ui/ScannerMeasurement.h"
#include "color/ui/ScannerPreviewPanel.h"

#include "editor/EditJobStructure.h"

#include "jobstore/BmfIo.h"
#include "jobstore/JobDir.h"

#include "jobmodel/PropSpotInput.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlRip.h"
#include "jobmodel/XmlSpool.h"

#include "settings/AccessXml.h"
#include "settings/BeanRegistry.h"

#include "gui/ui/StoppableCheckBox.h"
#include "gui/ui/StoppableTabbedPane.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>

namespace kelp::color {
namespace {

using namespace replacetest;
using Record = std::array<uchar, 6>;

// Preview pixel records: byte 0 raster (0x80), CMYK (0x40), RGB (0x20), gray (0x10) and the spot
// index's high bits; byte 1 its low bits; K C M Y (or gray in K, or R G B in bytes 3 to 5).
Record cmykRecord(bool raster, int spot, int k, int c, int m, int y)
{
    return {uchar((raster ? 0x80 : 0) | 0x40 | ((spot >> 8) & 0x0F)), uchar(spot & 0xFF), uchar(k),
            uchar(c), uchar(m), uchar(y)};
}
Record rgbRecord(int r, int g, int b)
{
    return {uchar(0x80 | 0x20), 0, 0, uchar(r), uchar(g), uchar(b)};
}

constexpr std::int32_t kVectorCyan = ColorUtil::toKcmy(0, 255, 0, 0);
constexpr std::int32_t kSpotRed = ColorUtil::toKcmy(0, 0, 255, 255);

// The first row of every page: a spot pixel, a vector colour (page 1 cyan, page n the value
// with Y = n), a raster cyan gradation tone, an RGB pixel; the second row raster CMYK that is no
// gradation tone.
Record pixelOf(int page, int x, int y)
{
    if (y == 1)
        return cmykRecord(true, 0, 0, 40, 40, 40);
    switch (x) {
    case 0:
        return cmykRecord(false, 1, 0, 0, 255, 255);
    case 1:
        return page == 1 ? cmykRecord(false, 0, 0, 255, 0, 0) : cmykRecord(false, 0, 0, 255, 0, page);
    case 2:
        return cmykRecord(true, 0, 2, 255, 3, 2);
    default:
        return rgbRecord(255, 0, 0);
    }
}

// The documents a job folder holds, as the program registers them.
const settings::BeanRegistry &jobDocuments()
{
    static const settings::BeanRegistry c_oRegistry = [] {
        settings::BeanRegistry registry;
        registry.add(jobmodel::XmlSpool::xmlSpoolClass());
        registry.add(jobmodel::XmlRip::xmlRipClass());
        registry.add(jobmodel::XmlEdit::xmlEditClass());
        return registry;
    }();
    return c_oRegistry;
}

class ReplaceWorkerTest : public ReplaceFixture {
protected:
    ReplaceWorkerTest()
        : i_pPrevRegistry(settings::AccessXml::setRegistry(&jobDocuments())),
          i_pnlRep(new ReplacePanel(&i_oTabs, QStringLiteral("pl___r000"), nullptr))
    {
        i_oPrint.setDeviceProfileName(kV2Profile);
    }
    ~ReplaceWorkerTest() override { settings::AccessXml::setRegistry(i_pPrevRegistry); }

    // A job folder of that many pages of width x height preview pixels; without page files
    // when pageFiles is false.
    std::shared_ptr<editor::EditJobStructure> writeJob(const QString &key, int pages, int width,
                                                       int height, bool pageFiles = true)
    {
        const QString path = i_oDir.path() + QStringLiteral("/Jobs/") + key;
        QDir().mkpath(path);
        auto dir = std::make_unique<jobstore::JobDir>(0, path);
        dir->setSpoolInfo(std::make_unique<jobmodel::XmlSpool>());
        jobmodel::XmlSpool *spool = dir->getSpoolInfo();
        spool->setDefaults();
        spool->setSpooled(1);
        spool->setPages(pages);
        spool->setPreviewSize(QSize(width, height));
        spool->setPreviewFileBaseName(QStringLiteral("prev"));
        EXPECT_TRUE(dir->saveSpoolInfo());
        jobmodel::PropSpotInput *spots = dir->createSpotInfo();
        if (!spots) {
            ADD_FAILURE() << "no spots";
            return nullptr;
        }
        spots->setSpot(1, QStringLiteral("Brand Red"));
        EXPECT_TRUE(dir->saveSpotInfo());
        for (int page = 1; page <= pages && pageFiles; ++page) {
            QByteArray bytes;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const Record r = pixelOf(page, x, y);
                    bytes.append(reinterpret_cast<const char *>(r.data()), 6);
                }
            QFile file(path + QLatin1Char('/') + jobstore::BmfIo::getPpxFileName(page));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
            QImage preview(width, height, QImage::Format_RGB32);
            preview.fill(Qt::white);
            EXPECT_TRUE(preview.save(path + QLatin1Char('/') + spool->queryJpegFileName(page)));
        }
        auto rip = std::make_unique<jobmodel::XmlRip>();
        rip->setDefaults();
        auto edit = std::make_unique<jobmodel::XmlEdit>();
        edit->setDefaults();
        dir->setRipInfo(std::move(rip));
        dir->setEditParam(std::move(edit));
        i_oLayout.addJob(key);
        auto job = std::make_shared<editor::EditJobStructure>(&i_oPrint, i_oLayout, *dir);
        i_oJobDir_l.push_back(std::move(dir));
        return job;
    }

    ReplaceGroup *group() const { return i_pnlRep->getGroup(); }
    // Lets queued results arrive until no reader is left (bounded).
    bool waitIdle()
    {
        QElapsedTimer clock;
        clock.start();
        while ((group()->isReading() || i_nProgress != 0) && clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return !group()->isReading() && i_nProgress == 0;
    }
    void open(const std::shared_ptr<editor::EditJobStructure> &job)
    {
        i_pnlRep->forceSetTarget(&i_oEdit, &i_oPrint);
        i_pnlRep->forceSetEditJob(job);
        i_pnlRep->forceDisp();
    }
    std::pair<OptInt, OptInt> selection(AbMultiColorReplacePanel *tab) const
    {
        return {tab->getSelectedSpot(), tab->getSelectedKcmy()};
    }

    const settings::BeanRegistry *i_pPrevRegistry;
    QTabWidget i_oTabs;
    ReplacePanel *i_pnlRep;
    jobmodel::XmlLayout i_oLayout;
    std::vector<std::unique_ptr<jobstore::JobDir>> i_oJobDir_l;
};

TEST_F(ReplaceWorkerTest, OpeningReadsThePageColoursOnAWorker)
{
    open(writeJob(QStringLiteral("20240101_000000_001"), 1, 4, 2));
    // The call returned with the reader still running and the editor disabled.
    EXPECT_TRUE(group()->isReading());
    EXPECT_FALSE(i_bEditorEnabled);
    ASSERT_TRUE(waitIdle());
    EXPECT_TRUE(i_bEditorEnabled);
    EXPECT_TRUE(group()->hasPreviewRaster());
    const ReplaceColors &colors = group()->getColors();
    EXPECT_EQ(colors.spotNames, (std::map<int, QString>{{1, QStringLiteral("Brand Red")}}));
    EXPECT_EQ(colors.spotColors, (std::map<int, std::int32_t>{{1, kSpotRed}}));
    EXPECT_EQ(colors.vectorColors, std::set<std::int32_t>{kVectorCyan});
    EXPECT_EQ(colors.gradationKeys, std::set<int>{ColorUtil::GRADATION_C});
    EXPECT_TRUE(i_sWarning_l.isEmpty());
    // The gradation table lists every tone of the page.
    EXPECT_EQ(group()->getGradationPanel()->getTabler()->getJobTable()->rowCount(), 1);
}

// Opening a job that names a preset reads both on workers; the page's colours, read first
// (the preset is large), wait for the preset, so that each table is listed once, with the
// preset's entries.
TEST_F(ReplaceWorkerTest, AJobAndItsPresetAreListedOnce)
{
    const auto saved = savedPreset(QStringLiteral("Large"));
    {
        auto preset = i_ctlrRep->getProperty(kV2Profile, std::nullopt, QStringLiteral("Large"));
        ASSERT_TRUE(preset);
        PropColorReplace::ValueMap<PropColorReplace::Inks> entries;
        for (int value = 1; value <= 5000; ++value)
            entries.insert(value << 8, {1, 2, 3, 4});
        entries.insert(kVectorCyan, {10, 20, 30, 40});
        preset->setColorValueToInks(entries);
        ASSERT_TRUE(preset->saveProperty());
        i_ctlrRep->disposeProperty(preset.get());
    }
    i_oEdit.setColorReplaceFile(QStringLiteral("Large"));
    std::map<ReplaceTabler *, int> listings;
    for (AbMultiColorReplacePanel *tab :
         {static_cast<AbMultiColorReplacePanel *>(group()->getMultiPanel()),
          static_cast<AbMultiColorReplacePanel *>(group()->getGradationPanel())}) {
        ReplaceTabler *tabler = tab->getTabler();
        QObject::connect(tabler, &ReplaceTabler::listingFinished, tabler,
                         [&listings, tabler](bool) { ++listings[tabler]; });
    }
    open(writeJob(QStringLiteral("20240101_000000_009"), 1, 4, 2));
    ASSERT_TRUE(test::waitUntil(
        [this] {
            return !group()->isReading() && !i_pnlRep->getListPanel()->isOpening() &&
                   !group()->getMultiPanel()->getTabler()->isListing() &&
                   !group()->getGradationPanel()->getTabler()->isListing();
        },
        10000));
    ASSERT_TRUE(group()->getProperty());
    EXPECT_EQ(listings[group()->getMultiPanel()->getTabler()], 1);
    EXPECT_EQ(listings[group()->getGradationPanel()->getTabler()], 1);
    const ReplaceTableModel *jobTable = group()->getMultiPanel()->getTabler()->getJobTable();
    ASSERT_EQ(jobTable->rowCount(), 2);  // the spot colour and the vector cyan
    EXPECT_TRUE(i_sWarning_l.isEmpty()) << test::str(i_sWarning_l.join(u'\n'));
}

TEST_F(ReplaceWorkerTest, PickingSelectsTheSameColourInBothTabs)
{
    open(writeJob(QStringLiteral("20240101_000000_002"), 1, 4, 2));
    ASSERT_TRUE(waitIdle());
    AbMultiColorReplacePanel *multi = group()->getMultiPanel();
    AbMultiColorReplacePanel *gradation = group()->getGradationPanel();
    struct Case {
        const char *name;
        QPoint point;
        OptInt spot;
        OptInt kcmy;
    };
    for (const Case &c : {Case{"SpotPixel", {0, 0}, 1, kSpotRed},
                          Case{"VectorPixel", {1, 0}, std::nullopt, kVectorCyan},
                          Case{"GradationTone", {2, 0}, std::nullopt, ColorUtil::GRADATION_C}}) {
        SCOPED_TRACE(c.name);
        group()->reportReplacePixelPoint(c.point);
        EXPECT_EQ(selection(multi), std::make_pair(c.spot, c.kcmy));
        EXPECT_EQ(selection(gradation), std::make_pair(c.spot, c.kcmy));
        for (AbMultiColorReplacePanel *tab : {multi, gradation})
            EXPECT_EQ(std::make_pair(tab->getTablePanel()->getSelectedSpot(),
                                     tab->getTablePanel()->getSelectedKcmy()),
                      std::make_pair(c.spot, c.kcmy));
        EXPECT_TRUE(group()->isSetting());
        // A scanner measurement takes the picked colour's KCMY as its reference, a spot
        // colour's too.
        const auto measured = group()->getScannerMeasurement()->querySelection();
        ASSERT_TRUE(measured.has_value());
        EXPECT_EQ(measured->kcmy, std::optional<std::uint32_t>(std::uint32_t(*c.kcmy)));
    }
    // While a picked colour is set up, the mouse does not change what is shown.
    group()->reportPixelPoint(QPoint(3, 0));
    EXPECT_FALSE(multi->getInfoPanel()->isRgbShown());

    // An RGB pixel is not replaceable: the selection is cleared and its information shown.
    group()->reportReplacePixelPoint(QPoint(3, 0));
    EXPECT_EQ(selection(multi), std::make_pair(OptInt(), OptInt()));
    EXPECT_EQ(selection(gradation), std::make_pair(OptInt(), OptInt()));
    EXPECT_FALSE(group()->isSetting());
    MultiColorInfoPanel *info = multi->getInfoPanel();
    EXPECT_TRUE(info->isRgbShown());
    // The colour mode reads as a mode, not as the input profile the same text labels elsewhere.
    EXPECT_EQ(info->getValue(QStringLiteral("lb_____cm")), QStringLiteral("RGB"));
    EXPECT_EQ(info->getValue(QStringLiteral("lb_____ir")), QStringLiteral("255"));
    EXPECT_EQ(info->getSwatch(), QColor(255, 0, 0));

    // A raster tone that is no gradation tone, and a point outside the raster's size.
    group()->reportPixelPoint(QPoint(0, 1));
    EXPECT_TRUE(info->isCmykShown());
    EXPECT_EQ(info->getValue(QStringLiteral("lb_____cm")), QStringLiteral("CMYK"));
    EXPECT_EQ(info->getValue(QStringLiteral("lb_____ic")),
              QStringLiteral("16 ") + foundation::LiteralLocalizer::getString(QStringLiteral("u111")));
    group()->reportReplacePixelPoint(QPoint(40, 40));
    EXPECT_FALSE(info->isCmykShown());
    EXPECT_FALSE(info->isRgbShown());
}

TEST_F(ReplaceWorkerTest, TheScannerTabListsTheScannersWhenShown)
{
    open(writeJob(QStringLiteral("20240101_000000_009"), 1, 4, 2));
    ASSERT_TRUE(waitIdle());
    gui::StoppableTabbedPane *tabs = group()->getPreviewTabs();
    auto *scanner = tabs->findChild<ScannerPreviewPanel *>(QStringLiteral("pl___r401"));
    ASSERT_NE(scanner, nullptr);
    EXPECT_TRUE(scanner->getScannerNames().isEmpty());
    tabs->setCurrentWidget(scanner);
    QElapsedTimer clock;
    clock.start();
    while (scanner->getScannerNames().isEmpty() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(scanner->getScannerNames().size(), 2);
    group()->forceReplaceDataClear();
}

TEST_F(ReplaceWorkerTest, QuickPageChangesReadOneAfterTheOther)
{
    open(writeJob(QStringLiteral("20240101_000000_003"), 3, 4, 2));
    ASSERT_TRUE(waitIdle());
    i_pnlRep->forceSetSelectedPage(2);
    i_pnlRep->forceSetSelectedPage(3);
    // The second reader waits for the first; neither blocks the caller.
    EXPECT_EQ(group()->getPendingReadings(), 1);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(group()->getColors().vectorColors,
              std::set<std::int32_t>{ColorUtil::toKcmy(0, 255, 0, 3)});
    EXPECT_TRUE(i_bEditorEnabled);
    // Picking reads the page now shown.
    group()->reportReplacePixelPoint(QPoint(1, 0));
    EXPECT_EQ(group()->getMultiPanel()->getSelectedKcmy(), ColorUtil::toKcmy(0, 255, 0, 3));
}

TEST_F(ReplaceWorkerTest, AFailedReadingLeavesTheEditorUsable)
{
    open(writeJob(QStringLiteral("20240101_000000_004"), 1, 4, 2, false));
    ASSERT_TRUE(waitIdle());
    EXPECT_TRUE(i_bEditorEnabled);
    EXPECT_EQ(i_nProgress, 0);
    EXPECT_FALSE(group()->hasPreviewRaster());
    EXPECT_EQ(i_sWarning_l, QStringList{message("EJ0_EDT401_REPLACE_READ")});
    // Clicks without a raster select nothing and do not fail.
    group()->reportReplacePixelPoint(QPoint(1, 0));
    EXPECT_FALSE(group()->getMultiPanel()->getSelectedKcmy());
}

// A reading whose document is damaged asks the operator from its worker; the tab closing then
// (the editor goes) waits for the worker and serves its question, so neither hangs.
TEST_F(ReplaceWorkerTest, AReadingsQuestionIsServedWhileTheTabCloses)
{
    const auto job = writeJob(QStringLiteral("20240101_000000_005"), 1, 4, 2);
    const QString spool = job->getJobDir() + QStringLiteral("/SpoolInfo.xml");
    ASSERT_TRUE(QFile::remove(spool + QStringLiteral(".bak")));
    {
        QFile damaged(spool);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write("<?xml version=\"1.0\"?><java><object class=");
    }
    open(job);
    ASSERT_TRUE(group()->isReading());
    delete i_pnlRep;
    i_pnlRep = nullptr;
    ASSERT_EQ(i_oPresenter.sQuestion_l.size(), 1);
    EXPECT_TRUE(i_oPresenter.sQuestion_l.front().contains(spool))
        << i_oPresenter.sQuestion_l.front().toStdString();
}

TEST_F(ReplaceWorkerTest, ReversalAlternatesTheHighlightedPreview)
{
    savedPreset(QStringLiteral("Show"));
    i_oEdit.setColorReplaceFile(QStringLiteral("Show"));
    open(writeJob(QStringLiteral("20240101_000000_005"), 1, 4, 2));
    ASSERT_TRUE(waitIdle());
    ReplacePreviewPanel *preview = group()->getPreviewPanel();
    group()->reportReplacePixelPoint(QPoint(1, 0));
    preview->getReversalBox()->click();
    ASSERT_TRUE(waitIdle());
    ASSERT_TRUE(preview->getPainter().hasReplaceJobImage());
    // The picked cyan is painted in its complement (M + Y shows red); the rest stays.
    const QImage &highlighted = *preview->getPainter().getReplaceJobImage();
    EXPECT_EQ(QColor(highlighted.pixel(1, 0)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(highlighted.pixel(0, 0)), QColor(255, 255, 255));
    EXPECT_TRUE(preview->isFlickering());
    EXPECT_TRUE(preview->getUpdateButton()->isEnabled());
    // Each turn of the one-second timer swaps the picture.
    const bool first = preview->getPainter().isDrawReplaceJob();
    preview->flickerOnce();
    EXPECT_NE(preview->getPainter().isDrawReplaceJob(), first);
    preview->flickerOnce();
    EXPECT_EQ(preview->getPainter().isDrawReplaceJob(), first);
    // Clearing the box stops the alternation and shows the plain preview.
    preview->getReversalBox()->click();
    EXPECT_FALSE(preview->isFlickering());
    EXPECT_FALSE(preview->getPainter().hasReplaceJobImage());
}

TEST_F(ReplaceWorkerTest, PreviewZoomSteps)
{
    ReplacePreviewPanel *preview = group()->getPreviewPanel();
    preview->setViewportSizeForTest(QSize(500, 500));
    group()->forceSetEditJob(writeJob(QStringLiteral("20240101_000000_006"), 1, 2000, 1000, false));
    const double max = std::pow(1.1, 10);
    struct Step {
        const char *name;
        bool in;
        double expected;
    };
    EXPECT_DOUBLE_EQ(preview->getMagnification(), 0.25);
    for (const Step &s : {Step{"FitToOne", true, 1.0}, Step{"OneStep", true, 1.1},
                          Step{"TwoSteps", true, 1.21}, Step{"BackOneStep", false, 1.1},
                          Step{"BackToOne", false, 1.0}, Step{"BackToFit", false, 0.25}}) {
        SCOPED_TRACE(s.name);
        s.in ? preview->zoomIn() : preview->zoomOut();
        EXPECT_NEAR(preview->getMagnification(), s.expected, 1e-12);
    }
    EXPECT_FALSE(preview->getZoomOutButton()->isEnabled());
    for (int i = 0; i < 10; ++i)
        preview->zoomIn();
    EXPECT_NEAR(preview->getMagnification(), std::pow(1.1, 9), 1e-12);
    preview->zoomIn();
    EXPECT_EQ(preview->getMagnification(), max);
    EXPECT_FALSE(preview->getZoomInButton()->isEnabled());
    // Viewer points map to preview pixels; outside the page there is none.
    EXPECT_EQ(preview->toImagePoint(QPoint(int(100 * max), int(50 * max))), QPoint(100, 50));
    EXPECT_FALSE(preview->toImagePoint(QPoint(int(2000 * max) + 5, 0)));
}

} // namespace
} // namespace kelp::color

namespace kelp::color {
namespace {

TEST_F(ReplaceWorkerTest, Pictures)
{
    const auto made = savedPreset(QStringLiteral("Poster"));
    i_oEdit.setColorReplaceFile(QStringLiteral("Poster"));
    open(writeJob(QStringLiteral("20240101_000000_007"), 1, 240, 160));
    ASSERT_TRUE(waitIdle());
    const auto preset = i_pnlRep->getListPanel()->getOpenProperty();
    ASSERT_TRUE(preset);
    for (AbMultiColorReplacePanel *tab : {static_cast<AbMultiColorReplacePanel *>(group()->getMultiPanel()),
                                          static_cast<AbMultiColorReplacePanel *>(group()->getGradationPanel())})
        tab->forceSetTarget(kInks);
    // New ink columns list the tables again; entries are set once the editor is back.
    ASSERT_TRUE(waitIdle());
    preset->setColorNameToInk(QStringLiteral("Brand Red"), {0, 255, 255, 0});
    preset->setColorValueToInk(kVectorCyan, {255, 0, 0, 26});
    preset->setGradationValueToInk(ColorUtil::GRADATION_C, {255, 0, 0, 0, 128, 0, 0, 0});
    group()->getMultiPanel()->reportReplaceDataUpdate(1, kSpotRed);
    group()->getMultiPanel()->reportReplaceDataUpdate(std::nullopt, kVectorCyan);
    group()->getGradationPanel()->reportReplaceDataUpdate(std::nullopt, ColorUtil::GRADATION_C);
    ASSERT_TRUE(waitIdle());
    ColorWidgets::titleTabs(&i_oTabs);
    group()->reportReplacePixelPoint(QPoint(1, 0));
    saveShot(i_oTabs, QStringLiteral("replace-multi"), QSize(1280, 800));
    group()->getReplaceTabs()->setCurrentWidget(group()->getGradationPanel());
    group()->reportReplacePixelPoint(QPoint(2, 0));
    saveShot(i_oTabs, QStringLiteral("replace-gradation"), QSize(1280, 800));
    group()->getMonoPanel()->forceSetTarget(kInks);
    group()->getMonoPanel()->forceSetInkName(kInks);
    group()->getMonoPanel()->getModeBox()->click();
    group()->getReplaceTabs()->setCurrentWidget(group()->getMonoPanel());
    saveShot(i_oTabs, QStringLiteral("replace-mono"), QSize(1280, 800));
    EXPECT_TRUE(i_sWarning_l.isEmpty());
}

} // namespace
} // namespace kelp::color
