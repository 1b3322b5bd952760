// The colour edit frame: its tabs per print method and model, the discharge-ink and
// special-colour-set checks, the composition and order switches, the thumbnail lists, and
// pictures of the frame and of every adjust tab.
#include "ColorTestSupport.h"

#include "color/ui/ColorAdjustGroups.h"
#include "color/ui/ColorCurvePanels.h"
#include "color/ui/ColorWidgets.h"
#include "color/ui/MultiLimitCurvePanel.h"
#include "color/ui/SpecialColorAdjustPanel.h"

#include "editor/EditJobStructure.h"
#include "editor/EditorControler.h"

#include "jobstore/JobDir.h"

#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlRip.h"
#include "jobmodel/XmlSpool.h"

#include "gui/ImageListModel.h"
#include "gui/ui/StoppableList.h"
#include "gui/ui/StoppableTabbedPane.h"

#include "foundation/logging/MethodLiteral.h"

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <vector>

namespace kelp::color {
namespace {

using namespace colortest;

// Keeps the model flags, the layout and the job folders that the frames under test work on. Each
// test builds its own frame and drives it through the force and underscore methods, without
// showing the whole editor.
class ColorEditFrameTest : public ColorFixture {
protected:
    ColorEditFrameTest()
    {
        // The lookup reads i_oFlags at each call, so a test picks its model by assigning the flags
        // before it builds a frame.
        AbColorEditPanel::setModelLookup([this]() { return i_oFlags; });
    }

    // Builds a job from default spool, rip and edit data under the Mem folder of the test
    // directory. The three parts are handed to the JobDir before the job is made from it, so the
    // job starts with complete data.
    std::shared_ptr<editor::EditJobStructure> makeJob(const QString &key, int pages = 1)
    {
        const QString path = i_oDir.path() + QStringLiteral("/Mem/") + key;
        QDir().mkpath(path);
        auto dir = std::make_unique<jobstore::JobDir>(0, path);
        auto spool = std::make_unique<jobmodel::XmlSpool>();
        spool->setDefaults();
        spool->setPages(pages);
        auto rip = std::make_unique<jobmodel::XmlRip>();
        rip->setDefaults();
        QList<int> ripped;
        // Page numbers start at 1 and every page counts as ripped: pages = 2 gives the list 1, 2.
        for (int page = 1; page <= pages; ++page)
            ripped.append(page);
        rip->setPages(ripped);
        auto edit = std::make_unique<jobmodel::XmlEdit>();
        edit->setDefaults();
        dir->setSpoolInfo(std::move(spool));
        dir->setRipInfo(std::move(rip));
        dir->setEditParam(std::move(edit));
        // Tests ask for the same key more than once, such as job0 in the composition cases, and
        // the layout must not get a second entry for it.
        if (!i_oLayout.getPosition(key))
            i_oLayout.addJob(key);
        auto job = std::make_shared<editor::EditJobStructure>(&i_oPrint, i_oLayout, *dir);
        // The job was given a reference to this folder object. Moving the pointer leaves the
        // object at its address, and the fixture keeps it until the test ends.
        i_oJobDir_l.push_back(std::move(dir));
        return job;
    }
    // Compares tabs by object name instead of caption, so the result does not depend on the text
    // tables, and in pane order, so a tab in the wrong place fails too.
    static QStringList tabKeys(const AbColorEditPanel &frame)
    {
        QStringList keys;
        for (int i = 0; i < frame.getTabPane()->count(); ++i)
            keys.append(frame.getTabPane()->widget(i)->objectName());
        return keys;
    }

    // The first flag goes with the colour replacement tab, the second marks a flatbed. The default
    // is a roll model with replacement.
    AbColorEditPanel::ModelFlags i_oFlags{true, false};
    jobmodel::XmlLayout i_oLayout;
    std::vector<std::unique_ptr<jobstore::JobDir>> i_oJobDir_l;
};

// Two conditions act on the same tabs. Ink types 16 and 20 leave only the first tab and type 3
// brings the others back, while the special tab also needs a set other than 0. The steps
// interleave both to show that neither check undoes the other.
TEST_F(ColorEditFrameTest, DischargeInksAndSpecialColourSetDecideTheTabs)
{
    ClJobsColorEditPanel frame(nullptr, QStringLiteral("pl___t201"), 0);
    const QStringList all{QStringLiteral("pl___p101"), QStringLiteral("pl___p100"),
                          QStringLiteral("pl___r000"), QStringLiteral("pl___p600")};
    // The set is chosen before the target is given, because the full list expected next already
    // includes the special tab.
    i_oPrint.setSpecialColorset(1);
    frame.forceSetTarget({}, &i_oPrint);
    EXPECT_EQ(tabKeys(frame), all);

    frame._showTabsForInkType(16);
    EXPECT_EQ(tabKeys(frame), QStringList({QStringLiteral("pl___p101")}));
    frame._checkSpecialColorset(); // a set change meanwhile does not bring the special tab
    EXPECT_EQ(tabKeys(frame), QStringList({QStringLiteral("pl___p101")}));
    frame._showTabsForInkType(3);
    EXPECT_EQ(tabKeys(frame), all);

    // Set 0 takes the special tab away, also when the discharge check put tabs back.
    i_oPrint.setSpecialColorset(0);
    frame._checkSpecialColorset();
    // The first three entries are the full list without pl___p600, the special tab.
    EXPECT_EQ(tabKeys(frame), all.mid(0, 3));
    frame._showTabsForInkType(20);
    frame._showTabsForInkType(3);
    EXPECT_EQ(tabKeys(frame), all.mid(0, 3));
    // A new set puts it back right after the replacement tab.
    i_oPrint.setSpecialColorset(2);
    // Set 2 differs from the set 1 used at the start, so the tab is shown to depend on a set being
    // there and not on one particular number.
    frame._checkSpecialColorset();
    EXPECT_EQ(tabKeys(frame), all);
}

// No target is set here: the tabs are already decided when the frame is built, which is why the
// flags are assigned first.
TEST_F(ColorEditFrameTest, RollModelWithoutReplacementHasMatchingAndAdjustOnly)
{
    i_oFlags = {false, false};
    ClJobsColorEditPanel frame(nullptr, QStringLiteral("pl___t201"), 0);
    EXPECT_EQ(tabKeys(frame), QStringList({QStringLiteral("pl___p101"), QStringLiteral("pl___p100")}));
    ApColorEditPanel separation(nullptr, QStringLiteral("pl___t201"), 0);
    EXPECT_EQ(tabKeys(separation), QStringList({QStringLiteral("pl___p100")}));
}

TEST_F(ColorEditFrameTest, CompositionLockedOnAFlatbedWithSeveralJobsOrPages)
{
    // mode is both the frame's third constructor argument and the choice of class below: 2 builds
    // the pages frame, 0 the jobs frame.
    struct Case {
        bool flat;
        int jobs;
        int mode;
        bool enabled;
    };
    // On a flatbed, two jobs lock the composition switch and so does a single job in the pages
    // frame; one job in the jobs frame leaves it free. The last row combines both locking
    // conditions on a roll model, where neither applies.
    const Case cases[] = {{true, 2, 0, false}, {true, 1, 2, false}, {true, 1, 0, true},
                          {false, 2, 2, true}};
    for (const Case &c : cases) {
        // Assigned before the frame is built, so that each case sees its own model from the start.
        i_oFlags = {true, c.flat};
        QList<std::shared_ptr<editor::EditJobStructure>> jobs;
        for (int i = 0; i < c.jobs; ++i)
            jobs.append(makeJob(QStringLiteral("job%1").arg(i)));
        std::unique_ptr<AbClColorEditPanel> frame;
        if (c.mode == 2)
            frame = std::make_unique<ClPagesColorEditPanel>(nullptr, QStringLiteral("pl___t201"), 2);
        else
            frame = std::make_unique<ClJobsColorEditPanel>(nullptr, QStringLiteral("pl___t201"), 0);
        frame->forceSetTarget(jobs, &i_oPrint);
        frame->_checkCompositionEnabled();
        EXPECT_EQ(frame->getSpecialTab()->isCompositionEnabled(), c.enabled)
            << c.flat << " " << c.jobs << " " << c.mode;
    }
}

// Both jobs are in the target and both must be reset, not only the one being shown. The over-print
// flag belongs to the print settings, so it is checked once, outside the loop.
TEST_F(ColorEditFrameTest, SetZeroResetsEveryJobsSpecialValuesAndOrderFollowsComposition)
{
    const auto first = makeJob(QStringLiteral("a"));
    const auto second = makeJob(QStringLiteral("b"));
    // The three values start out set in both jobs; otherwise the checks after the reset could pass
    // on defaults.
    for (const auto &job : {first, second}) {
        job->getEditParam()->setSpecialColorComposition(true);
        job->getEditParam()->setSpecialInkEmphasis(true);
        job->getEditParam()->setSpecialColorAdjustFile(QStringLiteral("Spot"));
    }
    i_oPrint.setSpecialColorOverPrint(true);
    ClJobsColorEditPanel frame(nullptr, QStringLiteral("pl___t201"), 0);
    frame.forceSetTarget({first, second}, &i_oPrint);
    // Composition is on in both jobs at this point, so the order switch is expected to be free.
    // After the reset the same call has to lock it.
    frame._checkOrderEnabled();
    EXPECT_TRUE(frame.getSpecialTab()->isOrderEnabled());

    i_oPrint.setSpecialColorset(0);
    // Changing the set in the print settings is not enough by itself; this call tells the frame
    // about it, and the job values are checked only afterwards.
    frame.forceSpecialColorsetChanged();
    for (const auto &job : {first, second}) {
        // An unset value reads as true here, so the check passes only if the reset stored an
        // explicit false.
        EXPECT_FALSE(job->getEditParam()->getSpecialColorComposition().value_or(true));
        EXPECT_FALSE(job->getEditParam()->getSpecialInkEmphasis().value_or(true));
        EXPECT_EQ(job->getEditParam()->getSpecialColorAdjustFile(), QString());
    }
    EXPECT_FALSE(i_oPrint.querySpecialColorOverPrint());
    frame._checkOrderEnabled();
    EXPECT_FALSE(frame.getSpecialTab()->isOrderEnabled());
}

TEST_F(ColorEditFrameTest, ThumbnailSelectionRetargetsOnlyOnAChange)
{
    const auto first = makeJob(QStringLiteral("a"));
    const auto second = makeJob(QStringLiteral("b"));
    // Only the first job is given an adjust file. The last check reads the list after the switch
    // to the second job, which has been given none.
    first->getEditParam()->setColorAdjustFile(QStringLiteral("One"));
    ClJobsColorEditPanel frame(nullptr, QStringLiteral("pl___t201"), 0);
    frame.forceSetTarget({first, second}, &i_oPrint);
    frame.forceDisp();
    // With no selection made, the first job of the target is the one being edited.
    EXPECT_EQ(frame.forceGetEditingJob(), first);

    // The adjust list stores the operator's choice in the job shown; re-selecting the same job
    // keeps that list state (no retarget).
    AbColorAdjustListPanel *list = frame.getAdjustTab()->getListPanel();
    frame.getThumbnailList()->selectItem(0);
    EXPECT_EQ(frame.forceGetEditingJob(), first);
    frame.getThumbnailList()->selectItem(1);
    EXPECT_EQ(frame.forceGetEditingJob(), second);
    EXPECT_EQ(list->getList()->getSelectedIndex(), 0);
}

// Saves pictures for inspection and compares no pixels. The steps build on each other: one job and
// one frame are taken through two device profiles, then a separation frame is opened on the same
// job.
TEST_F(ColorEditFrameTest, Pictures)
{
    // The preset is saved before the job names it, so that it can be found when the frame is
    // displayed.
    savedPreset(kV2Profile, QStringLiteral("Shot"));
    const auto job = makeJob(QStringLiteral("shot"), 2);
    job->getEditParam()->setColorAdjustFile(QStringLiteral("Shot"));
    ClJobsColorEditPanel frame(nullptr, QStringLiteral("pl___t201"), 0);
    frame.forceSetTarget({job}, &i_oPrint);
    // Index 1 is the adjust tab; the matching tab comes before it at index 0.
    frame.getTabPane()->setCurrentIndex(1);
    frame.forceDisp();
    // Stops the test if no preset is open, since the steps below work on the curves of an open
    // one.
    ASSERT_TRUE(frame.getAdjustTab()->getListPanel()->getOpenProperty());
    saveShot(frame, QStringLiteral("frame"));

    auto *group = static_cast<ClColorAdjustGroup *>(frame.getAdjustTab()->getGroup());
    // The panes are nested: the page that holds the inner pane is brought forward first, then the
    // tab inside it. Pending events are handled before the shot so that layout and painting have
    // caught up.
    const auto shoot = [&](QTabWidget *pane, const char *key, const QString &name) {
        QWidget *tab = group->getContent(QLatin1String(key));
        group->getTabPane()->setCurrentWidget(pane->parentWidget());
        pane->setCurrentWidget(tab);
        QApplication::processEvents();
        saveShot(frame, name);
    };
    shoot(group->getDensityTabs(), ClColorAdjustGroup::PNL_D_WHL, QStringLiteral("density_total"));
    shoot(group->getDensityTabs(), ClColorAdjustGroup::PNL_D_ILL, QStringLiteral("density_vector"));
    shoot(group->getDensityTabs(), ClColorAdjustGroup::PNL_D_IMG, QStringLiteral("density_raster"));
    auto *limit = dynamic_cast<LimitCurvePanel *>(group->getContent(QLatin1String(ClColorAdjustGroup::PNL_C_LMT)));
    // Listening starts before the rows are selected, so that the selection can reach the panel,
    // whose first target is read next.
    limit->getInkList()->startListener();
    ColorWidgets::selectRows(limit->getInkList(), {0, 1});
    // The drag starts on the curve itself: the point is taken at input 128 with the curve's
    // present value, then moved up by 40 and held at 255. A value of 100 goes to 140, a value of
    // 230 to 255.
    const int y = limit->getCurveData(limit->getTargets().first(), false)->at(128);
    limit->setControlPoint(QPoint(128, y));
    limit->movingControlPoint(QPoint(128, std::min(255, y + 40)));
    limit->releaseControlPoint();
    shoot(group->getCurveTabs(), ClColorAdjustGroup::PNL_C_LMT, QStringLiteral("limit_single"));
    // indexOf gives -1 when the pane has no gray balance tab. The shot is then left out, as it
    // would show some other tab under this name.
    if (group->getCurveTabs()->indexOf(group->getContent(QLatin1String(ClColorAdjustGroup::PNL_C_GRY))) >= 0)
        shoot(group->getCurveTabs(), ClColorAdjustGroup::PNL_C_GRY, QStringLiteral("gray_balance"));
    shoot(group->getRatioTabs(), ClColorAdjustGroup::PNL_K_ILL, QStringLiteral("kratio_vector"));
    shoot(group->getRatioTabs(), ClColorAdjustGroup::PNL_K_IMG, QStringLiteral("kratio_raster"));

    // The newer profile's curve tabs.
    savedPreset(kV3Profile, QStringLiteral("Shot3"));
    i_oPrint.setDeviceProfileName(kV3Profile);
    job->getEditParam()->setColorAdjustFile(QStringLiteral("Shot3"));
    frame.forceDeviceProfileChanged();
    // The name is stored again so that the job holds Shot3 when forceDisp reads it, whatever the
    // profile change did to the field.
    job->getEditParam()->setColorAdjustFile(QStringLiteral("Shot3"));
    frame.forceDisp();
    auto *multi = dynamic_cast<MultiLimitCurvePanel *>(group->getContent(QLatin1String(ClColorAdjustGroup::PNL_C_MLM)));
    multi->getInkList()->startListener();
    ColorWidgets::selectListRow(multi->getInkList(), 0);
    shoot(group->getCurveTabs(), ClColorAdjustGroup::PNL_C_MLM, QStringLiteral("limit_multi"));
    shoot(group->getCurveTabs(), ClColorAdjustGroup::PNL_C_LNR, QStringLiteral("linearisation"));
    if (group->getCurveTabs()->indexOf(group->getContent(QLatin1String(ClColorAdjustGroup::PNL_C_GRY))) >= 0)
        shoot(group->getCurveTabs(), ClColorAdjustGroup::PNL_C_GRY, QStringLiteral("gray_balance"));

    // The separation tab.
    savedPreset(kSepProfile, QStringLiteral("Sep"));
    i_oPrint.setDeviceProfileName(kSepProfile);
    // Separation presets have a field of their own in the edit parameters, apart from the colour
    // adjust file set above.
    job->getEditParam()->setSeparationAdjustFile(QStringLiteral("Sep"));
    ApColorEditPanel separation(nullptr, QStringLiteral("pl___t201"), 0);
    separation.forceSetTarget({job}, &i_oPrint);
    separation.forceDisp();
    saveShot(separation, QStringLiteral("separation"));
}

// The editor's print method for the jobs made while it lives.
class MethodScope {
public:
    // The old method is read in the initialiser, before the body replaces it. The destructor puts
    // it back even when an ASSERT leaves the test early, so the shared controller does not carry
    // the method into the next test.
    explicit MethodScope(int method) : i_iPrevious(editor::EditorControler::getInstance().getMethod())
    {
        editor::EditorControler::getInstance().setMethod(method);
    }
    ~MethodScope() { editor::EditorControler::getInstance().setMethod(i_iPrevious); }

private:
    int i_iPrevious;
};

TEST_F(ColorEditFrameTest, PlatesNotPrintedAreCrossedOutAmongTheFirstFour)
{
    // Set before any job is made and kept until the end of the test, past the last frame.
    MethodScope rip(foundation::MethodLiteral::IDX_RIP_SEP);
    const struct {
        const char *name;
        int pages; // four plates a page
        bool c, m, y, k;
        // One entry for each thumbnail, in the order cyan, magenta, yellow, black: leaving out K
        // crosses only the fourth.
        QList<bool> crossed;
    } cases[] = {
        {"K left out", 1, true, true, true, false, {false, false, false, true}},
        {"all printed", 1, true, true, true, true, {false, false, false, false}},
        {"eight plates, none printed", 2, false, false, false, false, {true, true, true, true}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto job = makeJob(QString::fromLatin1(c.name), c.pages);
        i_oPrint.setDeviceProfileName(kSepProfile);
        i_oPrint.setRipSepPrintCyan(c.c);
        i_oPrint.setRipSepPrintMagenta(c.m);
        i_oPrint.setRipSepPrintYellow(c.y);
        i_oPrint.setRipSepPrintBlack(c.k);
        RpColorEditPanel frame(nullptr, QStringLiteral("pl___t201"), 0);
        frame.forceSetTarget({job}, &i_oPrint);
        frame.forceDisp();
        gui::ImageListModel *model = frame.getThumbnailList()->getModel();
        // Two pages make 2 x 4 = 8 plates, yet the list is expected to hold four. Asserted because
        // the loop and the checks below index into it.
        ASSERT_EQ(model->getSize(), 4);
        QList<bool> crossed;
        for (int i = 0; i < model->getSize(); ++i)
            crossed.append(model->getDecorated(i));
        EXPECT_EQ(crossed, c.crossed);
        EXPECT_TRUE(model->getSelected(0));
        // All plates belong to one job, so whichever plate is selected, the job being edited is
        // the same.
        EXPECT_EQ(frame.forceGetEditingJob(), job);
    }
}

TEST_F(ColorEditFrameTest, ACurrentJobNotInTheListSelectsAndShowsTheFirst)
{
    const auto first = makeJob(QStringLiteral("a"));
    const auto second = makeJob(QStringLiteral("b"));
    const auto other = makeJob(QStringLiteral("c"));
    ClJobsColorEditPanel frame(nullptr, QStringLiteral("pl___t201"), 0);
    frame.forceSetTarget({first, second}, &i_oPrint);
    AbColorEditListPanel *list = frame.getThumbnailList();
    // The list is driven directly here, past the frame, with a current job that is not among its
    // rows.
    list->forceSetTarget({first, second}, other);
    EXPECT_EQ(frame.forceGetEditingJob(), first);
    EXPECT_TRUE(list->getModel()->getSelected(0));
    EXPECT_FALSE(list->getModel()->getSelected(1));
    // A current job in the list keeps its row and tells nobody.
    list->forceSetTarget({first, second}, second);
    EXPECT_TRUE(list->getModel()->getSelected(1));
    // The list marks the second row while the frame still edits the first job, which shows that no
    // notice was sent.
    EXPECT_EQ(frame.forceGetEditingJob(), first);
    // No jobs: nothing to show, nothing fails.
    list->forceSetTarget({}, other);
    EXPECT_EQ(list->getModel()->getSize(), 0);
}

TEST_F(ColorEditFrameTest, PlateListPicture)
{
    MethodScope rip(foundation::MethodLiteral::IDX_RIP_SEP);
    const QString key = QStringLiteral("plates");
    makeJob(key); // the folder, for the plate thumbnails below
    const QColor inks[] = {QColor(0, 174, 239), QColor(236, 0, 140), QColor(255, 242, 0),
                           QColor(35, 31, 32)};
    // Serves only to answer the thumbnail file names; it is not the spool data of the job.
    jobmodel::XmlSpool names;
    names.setDefaults();
    // Plates are numbered from 1, the colour table from 0.
    for (int plate = 1; plate <= 4; ++plate) {
        QImage image(160, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setBrush(inks[plate - 1]);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRect(40, 10, 80, 80));
        // The painter has to let go of the image before the image is saved.
        painter.end();
        image.save(i_oDir.path() + QStringLiteral("/Mem/") + key + QLatin1Char('/') +
                   names.querySeparationThumbnailFileName(plate));
    }
    // Made anew now that the thumbnails exist, since the first call came before the files were
    // written.
    const auto job = makeJob(key);
    i_oPrint.setDeviceProfileName(kSepProfile);
    // Makes the fourth plate the crossed-out one in the picture.
    i_oPrint.setRipSepPrintBlack(false);
    RpColorEditPanel frame(nullptr, QStringLiteral("pl___t201"), 0);
    frame.forceSetTarget({job}, &i_oPrint);
    frame.forceDisp();
    // List rows count from 0 and pages from 1, so row 1 is page 2.
    frame.getThumbnailList()->selectItem(1);
    frame.forceDisp();
    EXPECT_EQ(frame.getSelectedPage(), 2);
    saveShot(frame, QStringLiteral("plates"), QSize(1000, 600));
}

} // namespace
} // namespace kelp::color
