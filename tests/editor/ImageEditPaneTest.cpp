// The image edit pane: its arithmetic (scale limits, counts across the media, selection order,
// state, stacking order), the six panes per printer kind and method with the sub-panels their
// models allow, the job, page and plate lists, the popup actions and the information panels.
#include "LayoutSubPanelTestSupport.h"

#include "../settings/ModelTestSupport.h"

#include "editor/ArrangementNest.h"
#include "editor/ArrangementSequential.h"
#include "editor/IfImageEditRoot.h"
#include "editor/ImageEditJobMapper.h"
#include "editor/ImageEditPrnStatListener.h"
#include "editor/ImageEditRules.h"
#include "editor/ui/AbEdgePanel.h"
#include "editor/ui/BasicRotatePanel.h"
#include "editor/ui/ImgBorderPanel.h"
#include "editor/ui/ImgEdgePanel.h"
#include "editor/ui/IfLayoutPreviewPanel.h"
#include "editor/ui/ImageEditActions.h"
#include "editor/ui/ImageEditInfoPanels.h"
#include "editor/ui/ImageEditListPanels.h"
#include "editor/ui/ImageEditPanelVariants.h"
#include "editor/ui/PanelOffsetPanel.h"
#include "editor/ui/PanelSealCopyPanel.h"
#include "editor/ui/PanelSizePanel.h"
#include "editor/ui/PanelTypePanel.h"
#include "editor/ui/PosAdjLedPanel.h"
#include "editor/ui/PosAdjRegisterMarkPanel.h"
#include "editor/ui/PosAdjSuperposePanel.h"

#include "gui/ActionMapper.h"
#include "gui/ImageListModel.h"
#include "gui/ObservableAction.h"
#include "gui/ui/AbLengthTextField.h"
#include "gui/ui/AbLengthTextFieldPanel.h"
#include "gui/ui/ImageListPane.h"

#include "settings/PrnStatEvent.h"

#include "jobmodel/PositionJob.h"
#include "jobmodel/XmlRip.h"
#include "jobmodel/XmlSpool.h"

#include "foundation/logging/LiteralLocalizer.h"

#include <QtGui/QKeyEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

namespace kelp::editor::editortest {
namespace {

using foundation::DimDouble;
using foundation::PtDouble;

// Arithmetic -------------------------------------------------------------------------------

TEST(ImageEditRulesTest, ScaleLimitsFollowTheSourceAndTheFixedRatio)
{
    struct Case {
        const char *name;
        DimDouble source;
        bool fixed;
        // The first four are the lower limits and the four after them the upper ones, each as
        // ratio (r, percent) and size (m, millimetres), scan before feed.
        double rScan, rFeed, mScan, mFeed, bigRScan, bigRFeed, bigMScan, bigMFeed;
    };
    // The limits come from a size range of 0.353 to 50000 mm. A 200 mm feed gives 0.353 / 200 =
    // 0.1765 % and 50000 / 200 = 25000 %. With a fixed ratio both axes take the narrower range:
    // 0.353 % from the 100 mm side makes the smallest feed 0.706 mm, and 25000 % makes the largest
    // scan 25000 mm. For 5000 mm the ratio would be 0.00706 %, so the floor of 0.01 % applies and
    // the smallest size becomes 0.5 mm.
    const Case cases[] = {
        {"100 x 200", DimDouble(100, 200), false, 0.353, 0.1765, 0.353, 0.353, 50000, 25000, 50000,
         50000},
        {"100 x 200 fixed", DimDouble(100, 200), true, 0.353, 0.353, 0.353, 0.706, 25000, 25000,
         25000, 50000},
        {"5,000 wide", DimDouble(5000, 200), false, 0.01, 0.1765, 0.5, 0.353, 1000, 25000, 50000,
         50000},
        {"5,000 wide fixed", DimDouble(5000, 200), true, 0.1765, 0.1765, 8.825, 0.353, 1000, 1000,
         50000, 2000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ImageEditRules::ScaleLimits l = ImageEditRules::scaleLimits(c.source, c.fixed);
        EXPECT_NEAR(l.dRatioMinScan, c.rScan, 1e-9);
        EXPECT_NEAR(l.dRatioMinFeed, c.rFeed, 1e-9);
        EXPECT_NEAR(l.dSizeMinScan, c.mScan, 1e-9);
        EXPECT_NEAR(l.dSizeMinFeed, c.mFeed, 1e-9);
        EXPECT_NEAR(l.dRatioMaxScan, c.bigRScan, 1e-9);
        EXPECT_NEAR(l.dRatioMaxFeed, c.bigRFeed, 1e-9);
        EXPECT_NEAR(l.dSizeMaxScan, c.bigMScan, 1e-9);
        EXPECT_NEAR(l.dSizeMaxFeed, c.bigMFeed, 1e-9);
    }
    // The larger of 0.353 mm and 0.01 % of the source wins: for 100 mm that share is 0.01 mm and
    // 0.353 stays, for 5000 mm it is 0.5 mm.
    EXPECT_NEAR(ImageEditRules::trimMinJobSize(100.0), 0.353, 1e-12);
    EXPECT_NEAR(ImageEditRules::trimMinJobSize(5000.0), 0.5, 1e-12);
}

// The list index is the entry and the value its stacking number; the two arguments after the list
// are the dragged entry and the one it is dropped on.
TEST(ImageEditRulesTest, DroppingAnEntryMovesTheStackingOrder)
{
    // The third onto the first: it takes the first's place, the two above move up one.
    EXPECT_EQ(ImageEditRules::dropZOrder({0, 1, 2}, 2, 0), QList<int>({1, 2, 0}));
    // The other direction: the first entry takes number 2 from the third, and the two it passes
    // move down by one, 1 to 0 and 2 to 1.
    EXPECT_EQ(ImageEditRules::dropZOrder({0, 1, 2}, 0, 2), QList<int>({2, 0, 1}));
    EXPECT_EQ(ImageEditRules::dropZOrder({0, 1, 2}, 1, 1), QList<int>({0, 1, 2}));
    // A negative index, as a drag that began on no entry would give, leaves the order as it was,
    // like a drop onto itself.
    EXPECT_EQ(ImageEditRules::dropZOrder({0, 1, 2}, -1, 1), QList<int>({0, 1, 2}));
}

class ImageEditRulesJobTest : public SubPanelFixture {};

// With the fixed ratio off the two axes keep separate limits, which is what makes a swap of the
// axes visible in the numbers.
TEST_F(ImageEditRulesJobTest, JobLimitsUseTheTrimmedAndTurnedSource)
{
    auto job = pageJob(QStringLiteral("a"), 100, 200,
                       [](XmlEdit &edit) { edit.setScaleFixedRatio(false); });
    EXPECT_EQ(ImageEditRules::trimmedSource(*job), DimDouble(100, 200));
    EXPECT_NEAR(ImageEditRules::scaleLimits(*job).dRatioMinFeed, 0.1765, 1e-9);
    job->getEditParam()->setRotate(90);
    // The limits are computed anew from the edit parameters. Turned by 90 degrees, the 200 mm side
    // lies along the scan, giving 0.353 / 200 = 0.1765 %, and the 100 mm side along the feed,
    // giving 50000 / 100 = 50000 %.
    const ImageEditRules::ScaleLimits turned = ImageEditRules::scaleLimits(*job);
    EXPECT_NEAR(turned.dRatioMinScan, 0.1765, 1e-9);
    EXPECT_NEAR(turned.dRatioMaxFeed, 50000, 1e-9);
}

TEST_F(ImageEditRulesJobTest, CopiesAcrossTheMediaStopAtTheAvailableWidth)
{
    // With start policy and an origin of -1, the width left for copies is the area's 1600 mm less
    // the job's own offset.
    setArea(1600, 2000, 0, 0, PtDouble(-1, -1));
    auto job = makeJob(QStringLiteral("a"), 300, 100, [](XmlEdit &edit) {
        edit.setDuplicateCount(5);
        edit.setDuplicateMarginScan(10.0);
    });
    job->getPositionJob()->setOffset(PtDouble(0, 0));
    ImageEditRules::setCopyScanCount(i_oArea, *job);
    // Five copies need 5 x 300 + 4 x 10 = 1540 mm and fit into 1600. At offset 100 only 1500 mm
    // are left, so the count drops to four, which need 1230 mm.
    EXPECT_EQ(job->getEditParam()->getDuplicateScanCount(), 5);
    job->getPositionJob()->setOffset(PtDouble(100, 0));
    ImageEditRules::setCopyScanCount(i_oArea, *job);
    EXPECT_EQ(job->getEditParam()->getDuplicateScanCount(), 4);

    // One page, or pages without nesting: one a row.
    auto pages = makeJob(QStringLiteral("b"), 300, 100, {}, 3);
    ImageEditRules::setPageScanCount(&i_oPrint, i_oArea, *pages);
    EXPECT_EQ(pages->getEditParam()->getPageScanCount(), 1);
    pages->getEditParam()->setPageNest(true);
    pages->getEditParam()->setPageMarginScan(10.0);
    pages->getPositionJob()->setOffset(PtDouble(0, 0));
    // Nested, the three pages need 3 x 300 + 2 x 10 = 920 mm and fit side by side in the 1600 mm.
    // Before nesting was switched on the same call gave 1.
    ImageEditRules::setPageScanCount(&i_oPrint, i_oArea, *pages);
    EXPECT_EQ(pages->getEditParam()->getPageScanCount(), 3);

    struct Width {
        int policy;
        PtDouble origin;
        double x, available;
    };
    // Policy 0 leaves what lies beyond the offset and the origin: 1600 - 100 - 50 = 1450. Policy 2
    // runs the other way and leaves the offset plus the origin: 700 + 50 = 750. An origin of -1 is
    // not counted, so the first case gives 1500 and not 1501. Under policy 1 an origin of -1 gives
    // the full 1600 even at offset 300, and an origin of 100 gives 800.
    for (const Width &w : {Width{0, PtDouble(-1, -1), 100, 1500}, Width{0, PtDouble(50, 0), 100, 1450},
                           Width{2, PtDouble(-1, -1), 700, 700}, Width{2, PtDouble(50, 0), 700, 750},
                           Width{1, PtDouble(-1, -1), 300, 1600},
                           Width{1, PtDouble(100, 0), 300, 800}}) {
        setArea(1600, 2000, w.policy, 0, w.origin);
        EXPECT_DOUBLE_EQ(ImageEditRules::availableScanWidth(i_oArea, w.x), w.available)
            << w.policy << " " << w.origin.getX();
    }
    // A count of zero stays zero, but a wanted count of three never falls below one, even when a
    // single item of 200 is wider than the 100 available.
    EXPECT_EQ(ImageEditRules::fitAcross(0, 10, 0, 100), 0);
    EXPECT_EQ(ImageEditRules::fitAcross(3, 200, 0, 100), 1);
}

TEST_F(ImageEditRulesJobTest, SelectionOrderAndState)
{
    auto a = makeJob(QStringLiteral("a"), 100, 100);
    auto b = makeJob(QStringLiteral("b"), 100, 100);
    ImageEditJobMapper selection;
    selection.addImageEditJobState({a, b});
    // b is selected before a, against the order of the job list, so the result can show that
    // selection numbers decide the order.
    selection.setSelected(QStringLiteral("b"), true);
    selection.setSelected(QStringLiteral("a"), true);
    const auto ordered = ImageEditRules::selectedInOrder({a, b}, selection);
    // An assertion and not an expectation, because the lines below index into the list and must
    // not run on a shorter one.
    ASSERT_EQ(ordered.size(), 2);
    EXPECT_EQ(ordered[0], b);
    EXPECT_EQ(ordered[1], a);

    ImageEditState state;
    ImageEditRules::setColourState(state, {a, b}, selection, &i_oArea, true);
    EXPECT_EQ(state.i_iJobState, ImageEditState::JOB_MULTIPLE);
    EXPECT_EQ(state.i_iSelectState, ImageEditState::SELECT_MULTIPLE);
    // The same jobs and selection give another select state in separation editing. The state
    // object is reused on purpose, so the earlier SELECT_MULTIPLE has to be overwritten.
    ImageEditRules::setSeparationState(state, {a, b}, selection, &i_oArea, true);
    EXPECT_EQ(state.i_iSelectState, ImageEditState::SELECT_NONE);

    // Copies win over paneling; in page editing nesting wins over copies.
    a->getEditParam()->setDuplicateCount(3);
    // Copies and paneling are now both set on one job, so the mode shows which is asked first.
    // Setting the copies back to 1 below lets the paneling through.
    a->getEditParam()->setPanelType(1);
    ImageEditState one;
    ImageEditRules::setColourState(one, {a}, selection, &i_oArea, true);
    EXPECT_EQ(one.i_iEditMode, ImageEditState::EDIT_DUPLICATE);
    a->getEditParam()->setDuplicateCount(1);
    ImageEditRules::setColourState(one, {a}, selection, &i_oArea, true);
    EXPECT_EQ(one.i_iEditMode, ImageEditState::EDIT_PANEL);
    ImageEditState pages;
    // Set by hand before the call: the call reads page editing from the state and leaves it in
    // place, as the last check on this state shows. Paneling, two copies and nesting are all set
    // on the job, and nesting wins.
    pages.i_iJobState = ImageEditState::JOB_PAGES;
    a->getEditParam()->setDuplicateCount(2);
    a->getEditParam()->setPageNest(true);
    ImageEditRules::setColourState(pages, {a}, selection, &i_oArea, true);
    EXPECT_EQ(pages.i_iEditMode, ImageEditState::EDIT_PAGE_NEST);
    EXPECT_EQ(pages.i_iJobState, ImageEditState::JOB_PAGES);

    // Scan centring follows the roll area document.
    i_oArea.setScanCentering(true);
    ImageEditRules::setColourState(one, {a}, selection, &i_oArea, true);
    EXPECT_TRUE(one.i_bScanCentering);
    // With false as the last argument the centring in the area document is ignored. The state
    // still holds true from the call before, so the flag must be written and not just left alone.
    ImageEditRules::setColourState(one, {a}, selection, &i_oArea, false);
    EXPECT_FALSE(one.i_bScanCentering);
}

// Panes ------------------------------------------------------------------------------------

class PreviewDouble final : public QWidget,
                            public IfLayoutPreviewPanel,
                            public IfMediaStatusChanged {
public:
    QWidget *asWidget() override { return this; }
    void forceSetTarget(jobmodel::XmlPrint *, jobmodel::AbXmlArea *, const JobList &jobs,
                        ImageEditJobMapper *) override
    {
        // The number of jobs last handed over, whereas the target counter adds up the calls.
        iJobs = int(jobs.size());
        ++iTargets;
    }
    void forceSetScaleScanLimit(double min, double max) override { oScan = {min, max}; }
    void forceSetScaleFeedLimit(double min, double max) override { oFeed = {min, max}; }
    void forceSetPopupMenu(QMenu *menu) override { pMenu = menu; }
    void forceDisp() override { ++iDisps; }
    // Lets the preview take part in media reports as well, so a test can count the reports that
    // arrive through the listener.
    void mediaStatusChanged() override { ++iMedia; }

    int iJobs = 0, iTargets = 0, iDisps = 0, iMedia = 0;
    std::pair<double, double> oScan, oFeed;
    QMenu *pMenu = nullptr;
};

// Hands each pane a recording preview and remembers the last one made. Building a second pane
// moves pLast, so checks on the first pane's preview have to come before that.
class PreviewFactoryDouble final : public IfLayoutPreviewFactory {
public:
    IfLayoutPreviewPanel *create(IfLayoutMediator *, const QString &key) override
    {
        pLast = new PreviewDouble;
        pLast->setObjectName(key);
        return pLast;
    }
    PreviewDouble *pLast = nullptr;
};

class RootDouble final : public IfImageEditRoot {
public:
    void showAdvice(const QString &text) override { calls << QStringLiteral("Advice ") + text; }
    void reportEditJobChanged() override { calls << QStringLiteral("EditJob"); }
    void reportJobOrderChanged() override { calls << QStringLiteral("Order"); }
    void reportClearGroup() override
    {
        calls << QStringLiteral("ClearGroup");
        // The hook runs inside the report, as an editor would take jobs away before returning. A
        // test uses it to change the pane's targets in the middle of the call.
        if (clearGroup)
            clearGroup();
    }
    void reportEditModeChanged() override { calls << QStringLiteral("EditMode"); }
    QStringList calls;
    std::function<void()> clearGroup;
};

// Installs the recording preview factory before a test body builds its pane and restores the
// former one afterwards, also when the test has put another factory in place meanwhile.
class ImageEditPaneTest : public SubPanelFixture {
protected:
    ImageEditPaneTest() { i_pPrevFactory = IfLayoutPreviewFactory::setInstance(&i_oFactory); }
    ~ImageEditPaneTest() override { IfLayoutPreviewFactory::setInstance(i_pPrevFactory); }

    static std::shared_ptr<const settings::AbPropModel> model(const char *key)
    {
        return settings::PropClassTable::createPropModel(
            QStringLiteral("rip.properties.PropModel") + QLatin1String(key),
            settings::modeltest::itemOf(QLatin1String(key)));
    }
    // Object names of the edit groups in the order the pane keeps them, so a comparison checks the
    // sequence as well as the presence of the groups.
    static QStringList groupKeys(const AbImageEditPanel &pane)
    {
        QStringList keys;
        for (const QWidget *group : pane.getEditGroups())
            keys << group->objectName();
        return keys;
    }

    PreviewFactoryDouble i_oFactory;
    IfLayoutPreviewFactory *i_pPrevFactory = nullptr;
    RootDouble i_oRoot;
};

// Builds a pane for each row and checks two things: the sequence of groups against the table, and
// the presence of single sub-panels against the model's own capability flags.
TEST_F(ImageEditPaneTest, EachPaneShowsTheGroupsItsModelAllows)
{
    struct Case {
        const char *kind;
        const char *model;
        // 0 or 1 goes to the constructor of the colour panes. The separation panes and the FlAp
        // pane take no mode, and their rows carry 2, which is then used in the trace text and in
        // the check for mode 1.
        int mode;
        QStringList groups;
        const char *right;
    };
    const Case cases[] = {
        // Paneling and tiling, no composition: no position adjustment even in composite editing.
        {"VrCl", "010501", 0, {"pl____bas", "pl____img", "pl____plc", "pl___e300", "pl___e400"}, "pl_____mi"},
        {"VrCl", "010501", 1, {"pl____bas", "pl____img", "pl____plc", "pl___e300", "pl___e400"}, "pl_____mi"},
        // Register mark, composition and paneling, no LED pointer.
        {"FlCl", "060101", 0, {"pl____bas", "pl____img", "pl___e500", "pl____plc", "pl___e300"}, "pl_____ai"},
        {"FlCl", "060101", 1, {"pl____bas", "pl____img", "pl___e500", "pl___e300"}, "pl_____ai"},
        // Automatic discharge and LED pointer, no tiling, paneling or register mark: the
        // composition group outside composite editing only.
        {"FlCl", "030204", 0, {"pl____bas", "pl____img", "pl___o115", "pl___e500", "pl____plc"}, "pl_____ai"},
        {"FlCl", "030204", 1, {"pl____bas", "pl____img", "pl___e500"}, "pl_____ai"},
        {"VrRp", "010401", 2, {"pl____bas", "pl____img", "pl____plc"}, "pl_____mi"},
        {"FlAp", "060101", 2, {"pl____bas", "pl___e500", "pl____img", "pl____plc"}, "pl_____ai"},
        {"FlRp", "030204", 2, {"pl____bas", "pl___e500", "pl____img", "pl____plc"}, "pl_____ai"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.model + " mode " + std::to_string(c.mode));
        const auto m = model(c.model);
        // Stops here when the model key yields no model, since the checks below read capabilities
        // through the pointer.
        ASSERT_NE(m, nullptr);
        std::unique_ptr<AbImageEditPanel> pane;
        const QString kind = QLatin1String(c.kind);
        if (kind == QLatin1String("VrCl"))
            pane = std::make_unique<VrClImageEditPanel>(&i_oRoot, c.mode, m);
        else if (kind == QLatin1String("FlCl"))
            pane = std::make_unique<FlClImageEditPanel>(&i_oRoot, c.mode, m);
        else if (kind == QLatin1String("VrRp"))
            pane = std::make_unique<VrRpImageEditPanel>(&i_oRoot, m);
        else if (kind == QLatin1String("FlRp"))
            pane = std::make_unique<FlRpImageEditPanel>(&i_oRoot, m);
        else
            pane = std::make_unique<FlApImageEditPanel>(&i_oRoot, m);
        // Joined into one string, so a failure prints both sequences in full.
        EXPECT_EQ(groupKeys(*pane).join(u' ').toStdString(), c.groups.join(u' ').toStdString());
        ASSERT_NE(pane->getRightInfoPanel(), nullptr);
        EXPECT_EQ(pane->getRightInfoPanel()->objectName(), QLatin1String(c.right));
        // A capability the model lacks makes no sub-panel at all.
        const bool tiling = m->getBoolean(QStringLiteral("F_Tiling")) && kind.endsWith(u"Cl");
        EXPECT_EQ(pane->findChild<TileExecPanel *>() != nullptr, tiling);
        EXPECT_EQ(pane->findChild<QWidget *>(QStringLiteral("pl___e060")) != nullptr,
                  !kind.endsWith(u"Cl"));
        const auto key = [&](const char *k) { return m->getBoolean(QLatin1String(k)); };
        const bool colour = kind.endsWith(u"Cl"), flat = kind.startsWith(u"Fl");
        const bool paneling = colour && key("F_Paneling");
        EXPECT_EQ(pane->findChild<PanelTypePanel *>() != nullptr, paneling);
        EXPECT_EQ(pane->findChild<PanelOffsetPanel *>() != nullptr, paneling);
        EXPECT_EQ(pane->findChild<PanelSizePanel *>() != nullptr, paneling);
        // Seal copy depends on paneling and on the roll; flatbed panes with paneling have the
        // other three paneling panels but not this one.
        EXPECT_EQ(pane->findChild<PanelSealCopyPanel *>() != nullptr, paneling && !flat);
        // The superpose panel needs three things at once: a colour pane, a model with composition,
        // and mode 1. The LED and register mark panels below depend on the flatbed and the model
        // flag, whatever the mode.
        EXPECT_EQ(pane->findChild<PosAdjSuperposePanel *>() != nullptr,
                  colour && key("F_Composition") && c.mode == 1);
        EXPECT_EQ(pane->findChild<PosAdjLedPanel *>() != nullptr,
                  flat && key("A_PositionAdjustmentLED"));
        EXPECT_EQ(pane->findChild<PosAdjRegisterMarkPanel *>() != nullptr,
                  flat && key("A_PositionAdjustmentRegisterMark"));
        EXPECT_EQ(pane->getLayoutPreview(), i_oFactory.pLast);
        // The preview must hold the same menu object as the pane, because the pane's menu is the
        // one whose marks and actions are kept up to date.
        EXPECT_EQ(i_oFactory.pLast->pMenu, pane->getMenus()->getLayPrevPopup());
    }
}

TEST_F(ImageEditPaneTest, WithoutAPreviewFactoryThePaneWorksWithoutPreview)
{
    // Has to come before the pane is constructed, as that is when the preview is requested. The
    // fixture's destructor puts the earlier factory back.
    IfLayoutPreviewFactory::setInstance(nullptr);
    VrClImageEditPanel pane(&i_oRoot, 0, model("010501"));
    EXPECT_EQ(pane.getLayoutPreview(), nullptr);
    auto job = pageJob(QStringLiteral("a"), 100, 200);
    pane.forceSetTarget(&i_oPrint, &i_oArea, {job});
    pane.forceDisp();
    // These reports normally end in the preview, so they must cope with a null one. The turn must
    // still reach the job, which is selected because it is the first target.
    pane.reportChangeScale();
    pane.reportChangeActionRotate(90);
    EXPECT_EQ(job->getEditParam()->getRotate(), 90);
}

TEST_F(ImageEditPaneTest, FirstTargetSelectsTheFirstJobAndHandsOverItsLimits)
{
    VrClImageEditPanel pane(&i_oRoot, 0, model("010501"));
    auto a = pageJob(QStringLiteral("a"), 100, 200);
    auto b = pageJob(QStringLiteral("b"), 100, 100);
    pane.forceSetTarget(&i_oPrint, &i_oArea, {a});
    pane.forceDisp();
    // Nothing was selected by the test: the first target with jobs selects its first job by
    // itself.
    EXPECT_EQ(pane.forceGetEditingJobs(), QList<std::shared_ptr<EditJobStructure>>({a}));
    PreviewDouble *preview = i_oFactory.pLast;
    EXPECT_NEAR(preview->oScan.first, 0.353, 1e-9);
    // The preview receives sizes and not ratios: 50000 mm is the feed limit of a 100 x 200 source,
    // where the ratio limit would read 25000 %.
    EXPECT_NEAR(preview->oFeed.second, 50000, 1e-9);
    EXPECT_EQ(preview->iJobs, 1);
    EXPECT_GT(preview->iDisps, 0);
    EXPECT_EQ(pane.getState().i_iJobState, ImageEditState::JOB_SINGLE);
    EXPECT_EQ(pane.getState().i_iSelectState, ImageEditState::SELECT_SINGLE);

    // Later targets keep the selection; new jobs come unselected.
    pane.forceSetTarget(&i_oPrint, &i_oArea, {a, b});
    pane.forceDisp();
    EXPECT_EQ(pane.forceGetEditingJobs(), QList<std::shared_ptr<EditJobStructure>>({a}));
    EXPECT_FALSE(pane.getSelection().getSelected(QStringLiteral("b")));
    // Changed directly in the selection model. The list of editing jobs follows at once, but the
    // fields need the forceDisp below before they show it.
    pane.getSelection().setSelected(QStringLiteral("b"), true);
    EXPECT_EQ(pane.forceGetEditingJobs(), QList<std::shared_ptr<EditJobStructure>>({a, b}));

    // Two selected: the size fields go empty and disabled, the tile start stays off.
    pane.forceDisp();
    for (const char *key : {SizeInfoPanel::TXT_IN_SCAN, SizeInfoPanel::TXT_OUT_FEED}) {
        auto *field = widget<gui::AbLengthTextFieldPanel>(pane, key);
        EXPECT_FALSE(field->isPanelEnabled()) << key;
        EXPECT_TRUE(field->getTextField()->text().isEmpty()) << key;
    }
    EXPECT_FALSE(widget<QPushButton>(pane, TileExecPanel::BTN_EXEC)->isEnabled());
    // The edge extension edits one job only; the cut line both.
    ASSERT_NE(pane.getEdgePanel(), nullptr);
    auto *edgeTop = widget<gui::AbLengthSpinnerExPanel>(*pane.getEdgePanel(), AbEdgePanel::SPI_TOP);
    EXPECT_FALSE(edgeTop->getSpinner()->isEnabled());
    ASSERT_NE(pane.getBorderPanel(), nullptr);
    EXPECT_TRUE(widget<QWidget>(*pane.getBorderPanel(), ImgBorderPanel::CHK_CUTLINE)->isEnabled());

    // The align policy picks the arrangement.
    for (const auto &[policy, sequential] : {std::pair{1, true}, {0, false}, {7, false}}) {
        // Edited as a copy and handed back, so the other alignment settings keep their values.
        PlaceAlignParam param = pane.getAlignParam();
        param.setAlignPolicy(policy);
        pane.setAlignParam(param);
        // The arrangement is made anew on request and owned by the caller; its concrete type is
        // the sign of which one was picked.
        const std::unique_ptr<IfJobArrangement> arrangement = pane.getJobArrangement();
        EXPECT_EQ(dynamic_cast<ArrangementSequential *>(arrangement.get()) != nullptr, sequential)
            << policy;
        EXPECT_EQ(dynamic_cast<ArrangementNest *>(arrangement.get()) != nullptr, !sequential)
            << policy;
    }
}

TEST_F(ImageEditPaneTest, RotateActionTurnsEverySelectedJob)
{
    VrClImageEditPanel pane(&i_oRoot, 0, model("010501"));
    auto a = pageJob(QStringLiteral("a"), 100, 200);
    auto b = pageJob(QStringLiteral("b"), 100, 100);
    pane.forceSetTarget(&i_oPrint, &i_oArea, {a, b});
    // The first target has already selected a, so adding b makes two selected jobs.
    pane.getSelection().setSelected(QStringLiteral("b"), true);
    pane.forceDisp();
    // Triggered through the action mapper, the way a menu entry would, and not by calling the
    // pane's report method.
    pane.getActions()->getActionMapper()->getAction(QString::fromLatin1(ImageEditActions::ACT_ROTATE_90))->trigger();
    EXPECT_EQ(a->getEditParam()->getRotate(), 90);
    EXPECT_EQ(b->getEditParam()->getRotate(), 90);
    pane.getActions()->getActionMapper()->getAction(QString::fromLatin1(ImageEditActions::ACT_MIRROR_ON))->trigger();
    // The mirror setting is optional; an unset one counts as not mirrored and would fail here.
    EXPECT_TRUE(a->getEditParam()->getMirror().value_or(false));
    EXPECT_TRUE(b->getEditParam()->getMirror().value_or(false));
    // The popup holds the two submenus with their entries, always enabled.
    QMenu *popup = pane.getMenus()->getLayPrevPopup();
    // Checked before first() is used, which must not be called on an empty list.
    ASSERT_EQ(popup->actions().size(), 2);
    ASSERT_NE(popup->actions().first()->menu(), nullptr);
    EXPECT_EQ(popup->actions().first()->menu()->actions().size(), 4);
    for (QAction *entry : popup->actions().first()->menu()->actions())
        EXPECT_TRUE(entry->isEnabled());
}

TEST_F(ImageEditPaneTest, PopupMarksTheSelectedJobsRotationAndMirror)
{
    VrClImageEditPanel pane(&i_oRoot, 0, model("010501"));
    auto a = pageJob(QStringLiteral("a"), 100, 200);
    auto b = pageJob(QStringLiteral("b"), 100, 100);
    pane.forceSetTarget(&i_oPrint, &i_oArea, {a, b});
    pane.forceDisp();
    QMenu *popup = pane.getMenus()->getLayPrevPopup();
    QMenu *rotate = popup->actions().first()->menu();
    QMenu *mirror = popup->actions().last()->menu();
    ASSERT_NE(rotate, nullptr);
    ASSERT_NE(mirror, nullptr);
    // The marked entry of each submenu as the popup opens: its index, -1 for none.
    const auto marked = [&](QMenu *menu) {
        // Emitted by hand, since the marks are brought up to date when the popup is about to open
        // and opening a real one would wait for the user.
        emit popup->aboutToShow();
        const QList<QAction *> entries = menu->actions();
        for (int i = 0; i < entries.size(); ++i)
            if (entries[i]->isCheckable() && entries[i]->isChecked())
                return i;
        return -1;
    };
    struct Case {
        int rotateA, rotateB;
        bool mirrorA, mirrorB;
        bool both;
        int rotation, mirrored;
    };
    // The index follows the angle in steps of 90, so 270 gives 3 and 90 gives 1; in the mirror
    // menu 1 is on and 0 is off. In the first case b differs but is not selected, so only a
    // counts. In the last, 180 against 90 leaves no rotation marked, while both are mirrored and 1
    // stays marked.
    for (const Case &c : {Case{270, 0, true, false, false, 3, 1}, Case{90, 90, false, false, true, 1, 0},
                          Case{180, 90, true, true, true, -1, 1}}) {
        a->getEditParam()->setRotate(c.rotateA);
        b->getEditParam()->setRotate(c.rotateB);
        a->getEditParam()->setMirror(c.mirrorA);
        b->getEditParam()->setMirror(c.mirrorB);
        // Written in both directions, because the pane and its selection are shared by the cases
        // and b would otherwise stay selected.
        pane.getSelection().setSelected(QStringLiteral("b"), c.both);
        SCOPED_TRACE(testing::Message() << c.rotateA << "/" << c.rotateB << " both " << c.both);
        EXPECT_EQ(marked(rotate), c.rotation);
        EXPECT_EQ(marked(mirror), c.mirrored);
    }
}

TEST_F(ImageEditPaneTest, ClearGroupClearsTheSelectionOnlyWhenJobsLeft)
{
    VrClImageEditPanel pane(&i_oRoot, 0, model("010501"));
    auto a = pageJob(QStringLiteral("a"), 100, 200);
    auto b = pageJob(QStringLiteral("b"), 100, 100);
    pane.forceSetTarget(&i_oPrint, &i_oArea, {a, b});
    // No hook is set yet, so the root records the request but takes no job away, and the selection
    // keeps its one job.
    pane.reportActionClearGroup();
    EXPECT_EQ(pane.getSelection().getSelectedCount(), 1);
    // The selected job a leaves while the request is still running. On return the pane sees that
    // the jobs have changed and clears the selection, and b is not selected in its place.
    i_oRoot.clearGroup = [&] { pane.forceSetTarget(&i_oPrint, &i_oArea, {b}); };
    pane.reportClearGroup();
    EXPECT_EQ(pane.getSelection().getSelectedCount(), 0);
    EXPECT_EQ(i_oRoot.calls.count(QStringLiteral("ClearGroup")), 2);
}

TEST_F(ImageEditPaneTest, MediaStatusReachesPreviewPaneAndMediaPanel)
{
    VrClImageEditPanel pane(&i_oRoot, 0, model("010501"));
    ImageEditPrnStatListener listener;
    // The test registers the pane itself; passing the listener to the pane then adds the preview
    // and the media panel, which makes three.
    listener.addPrnStatRelatedObject(&pane);
    pane.forceSetPrnStatListener(&listener);
    EXPECT_EQ(listener.getPrnStatRelatedObjectCount(), 3);
    // The cast chooses the constructor that takes a printer status, as a bare nullptr does not
    // name a type. It stands for an event without a printer.
    listener.mediaStatusChanged(
        settings::PrnStatEvent(static_cast<const settings::AbPrnStat *>(nullptr)));
    EXPECT_EQ(i_oFactory.pLast->iMedia, 1);
    // No printer reports its roll length: the height reads as a roll.
    EXPECT_EQ(pane.getMediaInfoPanel()->heightText(), foundation::LiteralLocalizer::getString(QStringLiteral("c326")));

    FlClImageEditPanel flat(&i_oRoot, 0, model("060101"));
    flat.forceSetPrnStatListener(&listener);
    // Passing the listener to another pane drops what was registered before: the roll pane's three
    // entries are gone and one remains.
    EXPECT_EQ(listener.getPrnStatRelatedObjectCount(), 1);
}

TEST_F(ImageEditPaneTest, RollPanelingSwitchesToSealCopyForOneSealCopyJob)
{
    VrClImageEditPanel pane(&i_oRoot, 0, model("010501"));
    auto a = pageJob(QStringLiteral("a"), 300, 200, [](XmlEdit &edit) {
        // The panel sizes start at zero, so the 300 and 200 expected later can only come from the
        // pane following the job's size.
        edit.setPanelScanSize(0.0);
        edit.setPanelFeedSize(0.0);
    });
    auto b = pageJob(QStringLiteral("b"), 100, 100);
    pane.forceSetTarget(&i_oPrint, &i_oArea, {a});
    pane.forceDisp();
    ASSERT_NE(pane.getPanelTypePanel(), nullptr);
    ASSERT_NE(pane.getPanelSealCopyPanel(), nullptr);
    // Asks isHidden and not isVisible, because the pane itself is never shown in this test and
    // isVisible would be false for each panel.
    const auto hidden = [](QWidget *panel) {
        // The sub-panel or its titled border.
        return panel->isHidden() || (panel->parentWidget() && panel->parentWidget()->isHidden());
    };
    // One text for the three panels, with 1 for shown and 0 for hidden, so a failure shows the
    // whole combination.
    const auto shown = [&] {
        return QStringLiteral("offset %1 size %2 seal %3")
            .arg(!hidden(pane.getPanelOffsetPanel()))
            .arg(!hidden(pane.getPanelSizePanel()))
            .arg(!hidden(pane.getPanelSealCopyPanel()))
            .toStdString();
    };
    EXPECT_EQ(shown(), "offset 1 size 1 seal 0");

    // Paneling on: the pane has the size follow the job's extended size.
    widget<QAbstractButton>(*pane.getPanelTypePanel(), PanelTypePanel::RDO_TYPE_A)->click();
    EXPECT_EQ(a->getEditParam()->getPanelScanSize(), 300.0);
    EXPECT_EQ(a->getEditParam()->getPanelFeedSize(), 200.0);
    EXPECT_EQ(pane.getState().i_iEditMode, ImageEditState::EDIT_PANEL);

    widget<QAbstractButton>(*pane.getPanelTypePanel(), PanelTypePanel::RDO_TYPE_SEAL)->click();
    // Type 4 is the seal copy. The type is written to the job first, and the choice of visible
    // panels follows from it.
    EXPECT_EQ(a->getEditParam()->getPanelType(), 4);
    EXPECT_EQ(shown(), "offset 0 size 0 seal 1");

    // A second job selected: nothing is paneled any more.
    pane.forceSetTarget(&i_oPrint, &i_oArea, {a, b});
    pane.getSelection().setSelected(QStringLiteral("b"), true);
    // The selection was changed on the model directly, which does not update the panels by itself;
    // this report makes the pane read it again.
    pane.reportChangeSelect();
    EXPECT_EQ(shown(), "offset 1 size 1 seal 0");
    pane.getSelection().setSelected(QStringLiteral("b"), false);
    pane.reportChangeSelect();
    // The job kept type 4 while two were selected, so the seal panel comes back without another
    // click.
    EXPECT_EQ(shown(), "offset 0 size 0 seal 1");
}

TEST_F(ImageEditPaneTest, TwoJobsGiveThePanelingNoJobAndTheSuperposeBoth)
{
    // Mode 1, because the superpose panel exists in no other mode; the model offers both
    // composition and paneling.
    FlClImageEditPanel pane(&i_oRoot, 1, model("060101"));
    auto a = pageJob(QStringLiteral("a"), 100, 100);
    auto b = pageJob(QStringLiteral("b"), 60, 60);
    pane.forceSetTarget(&i_oPrint, &i_oArea, {a, b});
    pane.getSelection().setSelected(QStringLiteral("b"), true);
    pane.reportChangeSelect();
    ASSERT_NE(pane.getPosAdjSuperposePanel(), nullptr);
    // Superposing works on several jobs, so it is enabled with the same selection that leaves the
    // paneling controls without a job.
    EXPECT_TRUE(widget<QPushButton>(*pane.getPosAdjSuperposePanel(), PosAdjSuperposePanel::BTN_CENTER)
                    ->isEnabled());
    for (const char *type : {PanelTypePanel::RDO_TYPE_OFF, PanelTypePanel::RDO_TYPE_A})
        EXPECT_FALSE(widget<QWidget>(*pane.getPanelTypePanel(), type)->isEnabled()) << type;
    EXPECT_FALSE(widget<QWidget>(*pane.getPanelOffsetPanel(), PanelOffsetPanel::SPI_NUMERATOR)
                     ->isEnabled());
    // The paneling sub-panels edit one job; with one selected they take it.
    pane.getSelection().setSelected(QStringLiteral("b"), false);
    pane.forceSetTarget(&i_oPrint, &i_oArea, {a});
    pane.reportChangeSelect();
    EXPECT_TRUE(widget<QWidget>(*pane.getPanelTypePanel(), PanelTypePanel::RDO_TYPE_A)->isEnabled());
    // With one job left there is nothing to superpose, so the enabled states of the two kinds of
    // panel are now exchanged.
    EXPECT_FALSE(widget<QPushButton>(*pane.getPosAdjSuperposePanel(), PosAdjSuperposePanel::BTN_CENTER)
                     ->isEnabled());
}

// A preview that also offers the flatbed calls. It writes calls and their arguments into one list,
// so a test can check the order, such as a state followed by its repaint.
class FlPreviewDouble final : public QWidget,
                              public IfLayoutPreviewPanel,
                              public IfFlLayoutPreviewPanel {
public:
    QWidget *asWidget() override { return this; }
    void forceSetTarget(jobmodel::XmlPrint *, jobmodel::AbXmlArea *, const JobList &,
                        ImageEditJobMapper *) override
    {
    }
    void forceSetScaleScanLimit(double, double) override {}
    void forceSetScaleFeedLimit(double, double) override {}
    void forceSetPopupMenu(QMenu *) override {}
    void forceDisp() override { calls << QStringLiteral("Disp"); }
    void forceSetRegisterMarkState(int state) override
    {
        calls << QStringLiteral("RegisterMark %1").arg(state);
    }
    void forceSetLedState(int state) override { calls << QStringLiteral("Led %1").arg(state); }
    void forceSetImageOriginPoint(double scan, double feed) override
    {
        calls << QStringLiteral("Origin %1 %2").arg(scan).arg(feed);
    }
    void forceGetRegisterMark() override { calls << QStringLiteral("GetRegisterMark"); }
    void forceGetLed() override { calls << QStringLiteral("GetLed"); }
    QStringList calls;
};

class FlPreviewFactoryDouble final : public IfLayoutPreviewFactory {
public:
    IfLayoutPreviewPanel *create(IfLayoutMediator *, const QString &key) override
    {
        pLast = new FlPreviewDouble;
        pLast->setObjectName(key);
        return pLast;
    }
    FlPreviewDouble *pLast = nullptr;
};

TEST_F(ImageEditPaneTest, FlatbedPositionStatesReachTheFlatbedPreview)
{
    FlPreviewFactoryDouble factory;
    // Set before the pane is built, over the factory the fixture installed.
    IfLayoutPreviewFactory::setInstance(&factory);
    FlClImageEditPanel pane(&i_oRoot, 0, model("030204"));
    ASSERT_NE(pane.getPosAdjLedPanel(), nullptr);
    // This model has the LED pointer but no register mark, yet the register mark reports below
    // must still reach the preview: they pass through the pane and do not need the panel.
    EXPECT_EQ(pane.getPosAdjRegisterMarkPanel(), nullptr);
    ASSERT_NE(factory.pLast, nullptr);
    // Reports that set something are followed by a repaint; the two that ask for a position are
    // passed on without one.
    const struct {
        std::function<void()> report;
        const char *calls;
    } cases[] = {
        {[&] { pane.reportLedState(PosAdjLedPanel::LED_STATE_ORG); }, "Led 3,Disp"},
        {[&] { pane.reportImageOriginPoint(12.5, 40); }, "Origin 12.5 40,Disp"},
        {[&] { pane.reportGetLed(); }, "GetLed"},
        {[&] { pane.reportRegisterMarkState(1); }, "RegisterMark 1,Disp"},
        {[&] { pane.reportGetRegisterMark(); }, "GetRegisterMark"},
    };
    for (const auto &c : cases) {
        // Building the pane and the case before may have left calls behind, so the list is emptied
        // to hold just those of one report.
        factory.pLast->calls.clear();
        c.report();
        EXPECT_EQ(factory.pLast->calls.join(u',').toStdString(), c.calls);
    }
    // A preview without the flatbed calls only repaints.
    IfLayoutPreviewFactory::setInstance(&i_oFactory);
    FlClImageEditPanel plain(&i_oRoot, 0, model("030204"));
    // Taken after the pane is built, so that repaints during construction do not count towards the
    // one expected.
    const int disps = i_oFactory.pLast->iDisps;
    plain.reportLedState(PosAdjLedPanel::LED_STATE_ORG);
    EXPECT_EQ(i_oFactory.pLast->iDisps, disps + 1);
}

TEST_F(ImageEditPaneTest, TileStartNeedsOnePlainJob)
{
    VrClImageEditPanel pane(&i_oRoot, 0, model("010501"));
    auto job = pageJob(QStringLiteral("a"), 100, 200);
    pane.forceSetTarget(&i_oPrint, &i_oArea, {job});
    pane.forceDisp();
    TileExecPanel *tile = pane.getTileExecPanel();
    ASSERT_NE(tile, nullptr);
    // Two separate questions: canTile judges the job, while the button also needs somewhere to
    // switch to.
    EXPECT_TRUE(tile->canTile());
    // No tile pane to switch to yet: the button stays off.
    EXPECT_FALSE(tile->getButton()->isEnabled());
    // Each entry makes the job unfit for tiling and takes the change back, so the conditions are
    // tested one at a time: trimming, edge extension and copies.
    const std::function<void(XmlEdit &, bool)> changes[] = {
        [](XmlEdit &e, bool on) { e.setTrimLeft(on ? 5.0 : 0.0); },
        [](XmlEdit &e, bool on) { e.setEdgeTop(on ? 5.0 : 0.0); },
        [](XmlEdit &e, bool on) { e.setDuplicateCount(on ? 2 : 1); },
    };
    for (const auto &change : changes) {
        change(*job->getEditParam(), true);
        pane.forceDisp();
        EXPECT_FALSE(tile->canTile());
        change(*job->getEditParam(), false);
        pane.forceDisp();
        // Tiling is possible again as soon as the value is back, which also clears the way for the
        // next change.
        EXPECT_TRUE(tile->canTile());
    }
    // Pressed anyway (a tile pane registered): the job is marked tiled and the editor asked.
    tile->getButton()->setEnabled(true);
    // click does nothing on a disabled button, which is why it was enabled by hand just before.
    tile->getButton()->click();
    EXPECT_TRUE(job->getEditParam()->getTiling().value_or(false));
    EXPECT_TRUE(i_oRoot.calls.contains(QStringLiteral("EditMode")));
}

// Lists --------------------------------------------------------------------------------------

class RecordingListMediator final : public IfImageEditListMediator {
public:
    void reportChangeSelect() override { calls << QStringLiteral("Select"); }
    void reportChangeOrder() override { calls << QStringLiteral("Order"); }
    void reportClearGroup() override { calls << QStringLiteral("ClearGroup"); }
    QStringList calls;
};

// Shares the steps that give a list panel entries with real positions on screen and click on them.
// A test hands over its jobs first, then calls fill, and only then asks for entry positions.
class ImageEditListTest : public SubPanelFixture {
protected:
    static void fill(AbImageEditListPanel &list, int entries)
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::white);
        // Jobs without preview files bring placeholders; the rest are added here.
        while (list.getModel()->getSize() < entries)
            list.getModel()->addImage(image);
        // 120 pixels of height for an entry keep them in view, so that the computed centres can be
        // clicked.
        list.resize(160, 120 * entries);
        list.show();
        // The view places its entries through events; before they are processed visualRect could
        // be empty and the centres wrong.
        QApplication::processEvents();
    }
    static QPoint centreOf(AbImageEditListPanel &list, int index)
    {
        QListView *view = list.getList()->getList();
        return view->visualRect(list.getModel()->index(index)).center();
    }
    static void click(AbImageEditListPanel &list, int index)
    {
        // An item view receives its mouse events on the viewport, and visualRect is given in
        // viewport coordinates, so the point fits without conversion.
        QTest::mouseClick(list.getList()->getList()->viewport(), Qt::LeftButton, {},
                          centreOf(list, index));
    }
    RecordingListMediator i_oList;
};

TEST_F(ImageEditListTest, DraggingTheThirdJobOntoTheFirstRestacks)
{
    QList<std::shared_ptr<EditJobStructure>> jobs;
    for (int i = 0; i < 3; ++i) {
        jobs << pageJob(QString::number(i), 100, 100);
        // Numbers 0, 10 and 20 leave gaps, so the test can tell whether a drop shifts the stored
        // numbers or counts them anew from zero.
        jobs.last()->getPositionJob()->setZOrder(i * 10);
    }
    // Declared before the list, which keeps a pointer to it, so that it is destroyed after the
    // list.
    ImageEditJobMapper selection;
    selection.addImageEditJobState(jobs);
    JobsImageEditListPanel list(&i_oState, &i_oList);
    list.forceSetTarget(jobs, &selection);
    fill(list, 3);
    list.processMousePressed(centreOf(list, 2));
    list.processMouseReleased(centreOf(list, 0));
    // The dragged job takes number 0 of its target, and the two it passed move up by one: 0
    // becomes 1 and 10 becomes 11. The gap between them is kept.
    EXPECT_EQ(jobs[2]->getPositionJob()->queryZOrder(), 0);
    EXPECT_EQ(jobs[0]->getPositionJob()->queryZOrder(), 1);
    EXPECT_EQ(jobs[1]->getPositionJob()->queryZOrder(), 11);
    EXPECT_EQ(i_oList.calls, QStringList({"Order"}));
    // Released beside every entry: no change, no report.
    list.processMousePressed(centreOf(list, 1));
    // A point outside the entries has no target, so the press before it must not lead to a new
    // order.
    list.processMouseReleased(QPoint(-5, -5));
    EXPECT_EQ(i_oList.calls.size(), 1);

    // A click selects; the popup needs some but not every job selected.
    QMenu menu;
    list.forceSetPopupMenu(&menu);
    // With none of the three jobs selected there is no group to act on. One selected allows the
    // popup, and three of three refuse it again.
    EXPECT_FALSE(list.canShowPopup());
    click(list, 1);
    EXPECT_TRUE(selection.getSelected(QStringLiteral("1")));
    EXPECT_TRUE(list.canShowPopup());
    for (const QString &key : {QStringLiteral("0"), QStringLiteral("2")})
        selection.setSelected(key, true);
    EXPECT_FALSE(list.canShowPopup());

    // Delete held down reports once; released and pressed again, once more.
    i_oList.calls.clear();
    QWidget *inner = list.getList()->getList();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    // The last argument marks an event as auto-repeat. A held key delivers pairs of release and
    // press with this mark, so a release with it must not count as letting go.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(), true);
    QKeyEvent repeatUp(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier, QString(), true);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
    // The first press reports, the two repeated pairs are ignored, the real release makes the key
    // ready again and the last press reports a second time.
    for (QKeyEvent *event : {&press, &repeatUp, &repeat, &repeatUp, &repeat, &release, &press})
        QApplication::sendEvent(inner, event);
    EXPECT_EQ(i_oList.calls, QStringList({"ClearGroup", "ClearGroup"}));
}

TEST_F(ImageEditListTest, PagesAndPlatesKeepTheLastPrintedOne)
{
    // makeJob enters pages 1 to 3 as printed, so each click below takes one of them out.
    auto job = makeJob(QStringLiteral("p"), 100, 100, {}, 3);
    PagesImageEditListPanel pages(&i_oState, &i_oList);
    pages.forceSetTarget({job}, &i_oPrint);
    fill(pages, 3);
    pages.forceDisp();
    click(pages, 1);
    // Entry 1 is page 2, as the entries count from zero and the pages from one.
    EXPECT_EQ(job->getRipInfo()->getPages(), QList<int>({1, 3}));
    click(pages, 0);
    EXPECT_EQ(job->getRipInfo()->getPages(), QList<int>({3}));
    click(pages, 2);
    // Page 3 is the last one printed, so the click on it is refused and the document stays as it
    // was.
    EXPECT_EQ(job->getRipInfo()->getPages(), QList<int>({3}));
    // What is printed is read from the rip document and not from the list: this entry reads
    // unselected in the model although its page is still printed.
    EXPECT_FALSE(pages.getModel()->getSelected(2));
    // The refused click is reported like the two before it.
    EXPECT_EQ(i_oList.calls.size(), 3);

    auto plates = makeJob(QStringLiteral("r"), 100, 100, {}, 4);
    // The choice of plates lives in the print document, not in the job. Starting with black alone
    // makes the first click below hit the last printed plate.
    i_oPrint.setRipSepPrintCyan(false);
    i_oPrint.setRipSepPrintMagenta(false);
    i_oPrint.setRipSepPrintYellow(false);
    i_oPrint.setRipSepPrintBlack(true);
    RpImageEditListPanel rp(&i_oState, &i_oList);
    rp.forceSetTarget({plates}, &i_oPrint);
    fill(rp, 4);
    rp.forceDisp();
    click(rp, 3);
    // Entry 3 is the black plate; as the last one printed it stays on, just like the last page
    // above.
    EXPECT_TRUE(i_oPrint.getRipSepPrintBlack().value_or(false));
    EXPECT_FALSE(rp.getModel()->getSelected(3));
    click(rp, 0);
    // Entry 0 is cyan. Clicking a plate that is off turns it on and leaves black alone, so two
    // plates are printed.
    EXPECT_TRUE(i_oPrint.getRipSepPrintCyan().value_or(false));
    EXPECT_TRUE(i_oPrint.getRipSepPrintBlack().value_or(false));
    EXPECT_EQ(rp._getPrintPageCount(), 2);
}

} // namespace
} // namespace kelp::editor::editortest
