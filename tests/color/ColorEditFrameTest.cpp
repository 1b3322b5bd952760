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

#include "gui/ui/StoppableList.h"
#include "gui/ui/StoppableTabbedPane.h"

#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <vector>

namespace kelp::color {
namespace {

using namespace colortest;

class ColorEditFrameTest : public ColorFixture {
protected:
    ColorEditFrameTest()
    {
        AbColorEditPanel::setModelLookup([this]() { return i_oFlags; });
    }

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
        for (int page = 1; page <= pages; ++page)
            ripped.append(page);
        rip->setPages(ripped);
        auto edit = std::make_unique<jobmodel::XmlEdit>();
        edit->setDefaults();
        dir->setSpoolInfo(std::move(spool));
        dir->setRipInfo(std::move(rip));
        dir->setEditParam(std::move(edit));
        if (!i_oLayout.getPosition(key))
            i_oLayout.addJob(key);
        auto job = std::make_shared<editor::EditJobStructure>(&i_oPrint, i_oLayout, *dir);
        i_oJobDir_l.push_back(std::move(dir));
        return job;
    }
    static QStringList tabKeys(const AbColorEditPanel &frame)
    {
        QStringList keys;
        for (int i = 0; i < frame.getTabPane()->count(); ++i)
            keys.append(frame.getTabPane()->widget(i)->objectName());
        return keys;
    }

    AbColorEditPanel::ModelFlags i_oFlags{true, false};
    jobmodel::XmlLayout i_oLayout;
    std::vector<std::unique_ptr<jobstore::JobDir>> i_oJobDir_l;
};

TEST_F(ColorEditFrameTest, DischargeInksAndSpecialColourSetDecideTheTabs)
{
    ClJobsColorEditPanel frame(nullptr, QStringLiteral("pl___t201"), 0);
    const QStringList all{QStringLiteral("pl___p101"), QStringLiteral("pl___p100"),
                          QStringLiteral("pl___r000"), QStringLiteral("pl___p600")};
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
    EXPECT_EQ(tabKeys(frame), all.mid(0, 3));
    frame._showTabsForInkType(20);
    frame._showTabsForInkType(3);
    EXPECT_EQ(tabKeys(frame), all.mid(0, 3));
    // A new set puts it back right after the replacement tab.
    i_oPrint.setSpecialColorset(2);
    frame._checkSpecialColorset();
    EXPECT_EQ(tabKeys(frame), all);
}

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
    struct Case {
        bool flat;
        int jobs;
        int mode;
        bool enabled;
    };
    const Case cases[] = {{true, 2, 0, false}, {true, 1, 2, false}, {true, 1, 0, true},
                          {false, 2, 2, true}};
    for (const Case &c : cases) {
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

TEST_F(ColorEditFrameTest, SetZeroResetsEveryJobsSpecialValuesAndOrderFollowsComposition)
{
    const auto first = makeJob(QStringLiteral("a"));
    const auto second = makeJob(QStringLiteral("b"));
    for (const auto &job : {first, second}) {
        job->getEditParam()->setSpecialColorComposition(true);
        job->getEditParam()->setSpecialInkEmphasis(true);
        job->getEditParam()->setSpecialColorAdjustFile(QStringLiteral("Spot"));
    }
    i_oPrint.setSpecialColorOverPrint(true);
    ClJobsColorEditPanel frame(nullptr, QStringLiteral("pl___t201"), 0);
    frame.forceSetTarget({first, second}, &i_oPrint);
    frame._checkOrderEnabled();
    EXPECT_TRUE(frame.getSpecialTab()->isOrderEnabled());

    i_oPrint.setSpecialColorset(0);
    frame.forceSpecialColorsetChanged();
    for (const auto &job : {first, second}) {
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
    first->getEditParam()->setColorAdjustFile(QStringLiteral("One"));
    ClJobsColorEditPanel frame(nullptr, QStringLiteral("pl___t201"), 0);
    frame.forceSetTarget({first, second}, &i_oPrint);
    frame.forceDisp();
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

TEST_F(ColorEditFrameTest, Pictures)
{
    savedPreset(kV2Profile, QStringLiteral("Shot"));
    const auto job = makeJob(QStringLiteral("shot"), 2);
    job->getEditParam()->setColorAdjustFile(QStringLiteral("Shot"));
    ClJobsColorEditPanel frame(nullptr, QStringLiteral("pl___t201"), 0);
    frame.forceSetTarget({job}, &i_oPrint);
    frame.getTabPane()->setCurrentIndex(1);
    frame.forceDisp();
    ASSERT_TRUE(frame.getAdjustTab()->getListPanel()->getOpenProperty());
    saveShot(frame, QStringLiteral("frame"));

    auto *group = static_cast<ClColorAdjustGroup *>(frame.getAdjustTab()->getGroup());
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
    limit->getInkList()->startListener();
    ColorWidgets::selectRows(limit->getInkList(), {0, 1});
    const int y = limit->getCurveData(limit->getTargets().first(), false)->at(128);
    limit->setControlPoint(QPoint(128, y));
    limit->movingControlPoint(QPoint(128, std::min(255, y + 40)));
    limit->releaseControlPoint();
    shoot(group->getCurveTabs(), ClColorAdjustGroup::PNL_C_LMT, QStringLiteral("limit_single"));
    if (group->getCurveTabs()->indexOf(group->getContent(QLatin1String(ClColorAdjustGroup::PNL_C_GRY))) >= 0)
        shoot(group->getCurveTabs(), ClColorAdjustGroup::PNL_C_GRY, QStringLiteral("gray_balance"));
    shoot(group->getRatioTabs(), ClColorAdjustGroup::PNL_K_ILL, QStringLiteral("kratio_vector"));
    shoot(group->getRatioTabs(), ClColorAdjustGroup::PNL_K_IMG, QStringLiteral("kratio_raster"));

    // The newer profile's curve tabs.
    savedPreset(kV3Profile, QStringLiteral("Shot3"));
    i_oPrint.setDeviceProfileName(kV3Profile);
    job->getEditParam()->setColorAdjustFile(QStringLiteral("Shot3"));
    frame.forceDeviceProfileChanged();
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
    job->getEditParam()->setSeparationAdjustFile(QStringLiteral("Sep"));
    ApColorEditPanel separation(nullptr, QStringLiteral("pl___t201"), 0);
    separation.forceSetTarget({job}, &i_oPrint);
    separation.forceDisp();
    saveShot(separation, QStringLiteral("separation"));
}

} // namespace
} // namespace kelp::color
