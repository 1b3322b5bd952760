// The scale sub-panel against a recording mediator: what an empty selection shows, typed sizes
// and ratios on one and three jobs, scaling switched off, fixed ratio, rotated sources, and jobs
// whose source or ratio is zero.
#include "LayoutSubPanelTestSupport.h"

#include "editor/ui/BasicScalePanel.h"

#include "gui/ui/NumberSpinnerEx.h"
#include "gui/ui/StoppableCheckBox.h"

namespace kelp::editor::editortest {
namespace {

using Limits = BasicScalePanel::Limits;

// Checks how typed sizes and ratios, the two check boxes and the correction call change the ratio,
// size and trims of one or more jobs. A panel gets its target jobs and then limit lists with one
// entry per job in the same order, and forceDisp fills the widgets before one is used. Ratios are
// percentages of the source, the stored size is that of the full source, and a trim has to keep
// cutting the same part of the source whatever the ratio becomes. The expected reports go through
// the same reportsOf as the recorded ones, so both sides are compared in one form.
class BasicScalePanelTest : public SubPanelFixture {
protected:
    // Wide limits for every job: sizes 1 to 10000 mm, ratios 1 to 1000 %.
    void setLimits(BasicScalePanel &panel, qsizetype jobs)
    {
        // QList's count and value constructor repeats the limit for each job, so the lists match
        // the target in length.
        setLimits(panel, QList<double>(jobs, 1.0), QList<double>(jobs, 10000.0),
                  QList<double>(jobs, 1.0), QList<double>(jobs, 1000.0));
    }
    // The same size and ratio lists serve scan and feed alike. A test that needs different limits
    // on the two axes calls the panel's four setters itself.
    void setLimits(BasicScalePanel &panel, const QList<double> &sizeMin,
                   const QList<double> &sizeMax, const QList<double> &ratioMin,
                   const QList<double> &ratioMax)
    {
        panel.forceSetScanLimit(sizeMin, sizeMax);
        panel.forceSetFeedLimit(sizeMin, sizeMax);
        panel.forceSetScanRatioLimit(ratioMin, ratioMax);
        panel.forceSetFeedRatioLimit(ratioMin, ratioMax);
    }
    // An unset ratio reads as -1 on both axes, which keeps it apart from a stored ratio of zero, a
    // value one of the tests uses.
    static DimDouble ratioOf(const std::shared_ptr<EditJobStructure> &job)
    {
        return job->getEditParam()->getScaleRatio().value_or(DimDouble(-1, -1));
    }
    static DimDouble scaleOf(const std::shared_ptr<EditJobStructure> &job)
    {
        return job->getEditParam()->getScale().value_or(DimDouble(-1, -1));
    }
};

TEST_F(BasicScalePanelTest, NoJobShowsNothingAndDisablesEverything)
{
    // The empty target is set explicitly and displayed, so the checks see the result of a refresh
    // and not just freshly built widgets.
    BasicScalePanel panel(&i_oState, &i_oMediator);
    panel.forceSetTarget({});
    panel.forceDisp();
    for (const char *key : {BasicScalePanel::CHK_VALID, BasicScalePanel::CHK_FIX_RATIO}) {
        auto *box = widget<gui::StoppableCheckBox>(panel, key);
        EXPECT_FALSE(box->isChecked()) << key;
        EXPECT_FALSE(box->isEnabled()) << key;
    }
    // With no job the fields are blank, not zero, since a zero would read as a real value.
    for (const char *key : {BasicScalePanel::SPI_SCAN_RATIO, BasicScalePanel::SPI_FEED_RATIO}) {
        auto *spinner = widget<gui::NumberSpinnerEx>(panel, key);
        EXPECT_TRUE(spinner->getTextField()->text().isEmpty()) << key;
        EXPECT_FALSE(spinner->isEnabled()) << key;
    }
    // The length panels wrap their spinner, so the enabled state is asked of the inner spinner and
    // not of the panel.
    for (const char *key : {BasicScalePanel::SPI_SCAN, BasicScalePanel::SPI_FEED}) {
        auto *spinner = widget<gui::AbLengthSpinnerExPanel>(panel, key);
        EXPECT_TRUE(shown(spinner).isEmpty()) << key;
        EXPECT_FALSE(spinner->getSpinner()->isEnabled()) << key;
    }
}

TEST_F(BasicScalePanelTest, TypedSizesAndRatiosOnOneJob)
{
    // Source 200 x 100 mm, left trim 20 mm of the source: trimmed source 180 mm wide.
    struct Case {
        // The fields ratio and scale are the values expected afterwards. A typed size means the
        // trimmed width, while scale holds the size of the full source, so the two numbers differ
        // whenever there is a trim on that axis.
        const char *name;
        bool fixed;
        int rotation;
        const char *key;
        double typed;
        DimDouble ratio;
        DimDouble scale;
        QStringList calls;
    };
    // Typing 360 mm against the trimmed 180 mm gives 200 %, which makes the full 200 mm source 400
    // mm. Typing 90 mm gives 50 %, and with the ratio fixed the feed follows, so 200 x 100 becomes
    // 100 x 50. A feed ratio of 150 % with free axes changes only the feed, from 100 to 150 mm.
    const QList<Case> cases = {
        // Shown 180.00 mm; 180.004 shows the same and is no edit.
        {"size rounding to the shown one", false, 0, BasicScalePanel::SPI_SCAN, 180.004,
         DimDouble(100, 100), DimDouble(200, 100), {}},
        {"scan size, free ratio", false, 0, BasicScalePanel::SPI_SCAN, 360.0, DimDouble(200, 100),
         DimDouble(400, 100), {"Scale"}},
        {"scan size, fixed ratio", true, 0, BasicScalePanel::SPI_SCAN, 90.0, DimDouble(50, 50),
         DimDouble(100, 50), {"Scale"}},
        {"feed ratio, free", false, 0, BasicScalePanel::SPI_FEED_RATIO, 150.0,
         DimDouble(100, 150), DimDouble(200, 150), {"Scale"}},
        {"ratio rounding to the shown one", false, 0, BasicScalePanel::SPI_SCAN_RATIO, 100.001,
         DimDouble(100, 100), DimDouble(200, 100), {}},
        // Turned 90: the source is 100 wide and 180 high once trimmed (the left trim is now
        // along the feed), so 50 mm across is 50 %.
        {"rotated source, scan size", false, 90, BasicScalePanel::SPI_SCAN, 50.0,
         DimDouble(50, 100), DimDouble(50, 200), {"Scale"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        i_oMediator.calls.clear();
        auto job = pageJob(QStringLiteral("j_%1").arg(QLatin1String(c.name)), 200, 100,
                           [&](XmlEdit &edit) {
                               edit.setScaleFixedRatio(c.fixed);
                               if (c.rotation == 90) {
                                   edit.setRotate(90);
                                   // The page was described unturned as 200 x 100, so its size at
                                   // 90 degrees has to be stored as 100 x 200 for the job to start
                                   // at 100 % on both axes.
                                   edit.setScale(DimDouble(100, 200));
                               }
                           });
        job->getEditParam()->setOrgImageTrimLeft(20.0);
        BasicScalePanel panel(&i_oState, &i_oMediator);
        panel.forceSetTarget({job});
        setLimits(panel, 1);
        panel.forceDisp();
        // Read back before the edit, so the check at the end compares the trim with itself and
        // holds for the turned source as well.
        const double sourceLeft = job->getEditParam()->getOrgTrimLeft();
        // The key may name a length panel, typed in millimetres, or a plain number spinner, typed
        // in percent. qobject_cast gives null for the wrong kind, and that picks the branch.
        QWidget *target = panel.findChild<QWidget *>(QString::fromLatin1(c.key));
        if (auto *length = qobject_cast<gui::AbLengthSpinnerExPanel *>(target))
            type(length, c.typed);
        else
            type(qobject_cast<gui::NumberSpinner *>(target), c.typed);
        EXPECT_EQ(reportsOf(i_oMediator.calls), reportsOf(c.calls));
        // Ratios come out of divisions of doubles, so they are compared with a tolerance.
        EXPECT_NEAR(ratioOf(job).getWidth(), c.ratio.getWidth(), 1e-9);
        EXPECT_NEAR(ratioOf(job).getHeight(), c.ratio.getHeight(), 1e-9);
        EXPECT_NEAR(scaleOf(job).getWidth(), c.scale.getWidth(), 1e-9);
        EXPECT_NEAR(scaleOf(job).getHeight(), c.scale.getHeight(), 1e-9);
        // The trim still cuts the same part of the source.
        EXPECT_NEAR(job->getEditParam()->getOrgTrimLeft(), sourceLeft, 1e-9);
    }
}

TEST_F(BasicScalePanelTest, ScalingSwitchedOffResetsTheRatioAndReportsTwice)
{
    // The size agrees with the ratio: 125 % of 200 mm is 250 and 80 % of 100 mm is 80. The second
    // job stays at 100 %, so only the first has a size to reset.
    auto job = pageJob(QStringLiteral("j1"), 200, 100, [](XmlEdit &edit) {
        edit.setScaleRatio(DimDouble(125, 80));
        edit.setScale(DimDouble(250, 80));
    });
    job->getEditParam()->setOrgImageTrimTop(10.0);
    auto hundred = pageJob(QStringLiteral("j2"), 50, 50);
    BasicScalePanel panel(&i_oState, &i_oMediator);
    panel.forceSetTarget({job, hundred});
    setLimits(panel, 2);
    panel.forceDisp();
    // Scaling starts switched on, so this click switches it off for both jobs. The size change is
    // reported ahead of the switch itself.
    widget<gui::StoppableCheckBox>(panel, BasicScalePanel::CHK_VALID)->click();
    EXPECT_EQ(reportsOf(i_oMediator.calls), reportsOf((QStringList{"Scale", "ScaleValid"})));
    EXPECT_EQ(ratioOf(job), DimDouble(100, 100));
    EXPECT_EQ(scaleOf(job), DimDouble(200, 100));
    // A 10 mm strip of the source is 8 mm of output at 80 % and 10 mm at 100 %, so resetting the
    // ratio must not leave the output trim behind.
    EXPECT_NEAR(job->getEditParam()->getOrgTrimTop(), 10.0, 1e-9);
    // The fallback is true, so a flag that was never written fails here as well; the job without a
    // size change still has to be switched off.
    EXPECT_FALSE(hundred->getEditParam()->getScaling().value_or(true));
    EXPECT_FALSE(widget<gui::NumberSpinnerEx>(panel, BasicScalePanel::SPI_SCAN_RATIO)->isEnabled());

    // Switched off on jobs already at 100 %: the flags change, nothing is reported.
    i_oMediator.calls.clear();
    // The first click switches scaling back on and the second off again. Both jobs have been at
    // 100 % since the reset above, so neither click alters a size.
    widget<gui::StoppableCheckBox>(panel, BasicScalePanel::CHK_VALID)->click();
    widget<gui::StoppableCheckBox>(panel, BasicScalePanel::CHK_VALID)->click();
    EXPECT_TRUE(i_oMediator.calls.isEmpty()) << i_oMediator.calls.join(u',').toStdString();
}

TEST_F(BasicScalePanelTest, OtherJobsTakeTheFirstJobsRatiosWithinTheirOwnLimits)
{
    // Only the first job has a fixed ratio. The others start free, which lets the last check show
    // that they take over this flag along with the ratios.
    auto first = pageJob(QStringLiteral("j0"), 100, 100,
                         [](XmlEdit &edit) { edit.setScaleFixedRatio(true); });
    const auto free = [](XmlEdit &edit) { edit.setScaleFixedRatio(false); };
    auto second = pageJob(QStringLiteral("j1"), 300, 200, free);
    auto third = pageJob(QStringLiteral("j2"), 100, 400, free);
    BasicScalePanel panel(&i_oState, &i_oMediator);
    panel.forceSetTarget({first, second, third});
    // Job 1 may not go past 150 % on either axis; job 2's feed size stops at 500 mm.
    setLimits(panel, {1, 1, 1}, {10000, 10000, 500}, {1, 1, 1}, {1000, 150, 1000});
    panel.forceDisp();
    // The first job's fixed ratio turns the typed 200 % into 200 % on both axes, and that pair is
    // what the other jobs are offered.
    type(widget<gui::NumberSpinnerEx>(panel, BasicScalePanel::SPI_SCAN_RATIO), 200.0);
    EXPECT_EQ(reportsOf(i_oMediator.calls), reportsOf(QStringList{"Scale"}));
    EXPECT_EQ(ratioOf(first), DimDouble(200, 200));
    EXPECT_EQ(scaleOf(first), DimDouble(200, 200));
    // The second job stops at its own 150 %, so 300 x 200 becomes 450 x 300.
    EXPECT_EQ(ratioOf(second), DimDouble(150, 150));
    EXPECT_EQ(scaleOf(second), DimDouble(450, 300));
    // 200 % lies within the third job's ratio limits and is kept. Its 400 mm feed would then be
    // 800 mm, and there the size alone is held at 500.
    EXPECT_EQ(ratioOf(third), DimDouble(200, 200));
    EXPECT_EQ(scaleOf(third), DimDouble(200, 500));
    EXPECT_TRUE(third->getEditParam()->getScaleFixedRatio().value_or(false));
}

// Fixed ratio switched on: the larger ratio takes both axes, unless the axis that grows would pass
// its size maximum; then that axis stops at the maximum and both ratios follow it.
TEST_F(BasicScalePanelTest, FixedRatioTakesTheLargerRatioUpToTheSizeLimit)
{
    // The field ratio is the starting pair; the expected fields hold what remains after the box is
    // clicked.
    struct Case {
        const char *name;
        double pageW, pageH;
        DimDouble ratio;
        double scanMax, feedMax;
        DimDouble expectedRatio, expectedScale;
        QStringList calls;
    };
    // In the first capped case the feed would grow from 120 to 150 %, or 300 mm. Stopping at 280
    // mm of a 200 mm source means 140 %, and the scan ratio comes down from 150 to 140 to match,
    // giving 140 x 280 mm. Equal ratios need no new size, so only the flag is reported; otherwise
    // the flag is reported before the size.
    const Case cases[] = {
        {"width above height", 100, 200, DimDouble(150, 120), 10000, 10000, DimDouble(150, 150),
         DimDouble(150, 300), {"FixedRatio", "Scale"}},
        // 150 % of the 200 mm feed source would be 300 mm; 280 mm is the most.
        {"width above height, feed size capped", 100, 200, DimDouble(150, 120), 10000, 280,
         DimDouble(140, 140), DimDouble(140, 280), {"FixedRatio", "Scale"}},
        {"width below height", 200, 100, DimDouble(120, 150), 10000, 10000, DimDouble(150, 150),
         DimDouble(300, 150), {"FixedRatio", "Scale"}},
        // 150 % of the 200 mm scan source would be 300 mm; 280 mm is the most.
        {"width below height, scan size capped", 200, 100, DimDouble(120, 150), 280, 10000,
         DimDouble(140, 140), DimDouble(280, 140), {"FixedRatio", "Scale"}},
        {"equal ratios", 200, 100, DimDouble(120, 120), 10000, 10000, DimDouble(120, 120),
         DimDouble(240, 120), {"FixedRatio"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        i_oMediator.calls.clear();
        auto job = pageJob(QStringLiteral("j0"), c.pageW, c.pageH, [&](XmlEdit &edit) {
            edit.setScaleFixedRatio(false);
            edit.setScaleRatio(c.ratio);
            // The starting size is worked out from the ratio so that the two agree: 150 % of 100
            // mm is 150 and 120 % of 200 mm is 240.
            edit.setScale(DimDouble(c.ratio.getWidth() * c.pageW / 100,
                                    c.ratio.getHeight() * c.pageH / 100));
        });
        job->getEditParam()->setOrgImageTrimLeft(10.0);
        BasicScalePanel panel(&i_oState, &i_oMediator);
        panel.forceSetTarget({job});
        // The size maximums differ by axis, so they are set one by one. The ratio maximum of 1000
        // % is far above any ratio here, which leaves the size maximum as the only thing that can
        // stop the growth.
        panel.forceSetScanLimit(QList<double>{1}, QList<double>{c.scanMax});
        panel.forceSetFeedLimit(QList<double>{1}, QList<double>{c.feedMax});
        panel.forceSetScanRatioLimit(QList<double>{1}, QList<double>{1000});
        panel.forceSetFeedRatioLimit(QList<double>{1}, QList<double>{1000});
        panel.forceDisp();
        widget<gui::StoppableCheckBox>(panel, BasicScalePanel::CHK_FIX_RATIO)->click();
        EXPECT_EQ(reportsOf(i_oMediator.calls), reportsOf(c.calls));
        EXPECT_EQ(ratioOf(job), c.expectedRatio);
        EXPECT_EQ(scaleOf(job), c.expectedScale);
        EXPECT_TRUE(job->getEditParam()->getScaleFixedRatio().value_or(false));
        EXPECT_NEAR(job->getEditParam()->getOrgTrimLeft(), 10.0, 1e-9);
    }
}

// The correction the pane asks for after a trim: each ratio clamped to that job's ratio limits
// (the maximum wins when they cross) and the size recomputed from the full source, whether or
// not a clamp moved anything. Nothing is reported.
TEST_F(BasicScalePanelTest, CorrectionClampsEachRatioAndRecomputesTheSize)
{
    // Each axis is clamped by itself: 300 x 300 % becomes 250 x 200 %, or 500 x 200 mm. With the
    // scan limits crossed at 300 and 250, a ratio of 100 ends at 250, the maximum, whereas the
    // copies panel's pitch check lets the minimum win. The limits belong to the output axes, so
    // the source turned by 90 counts as 100 x 200 mm, and 250 x 200 % of it is 250 x 400 mm.
    struct Case {
        const char *name;
        int rotation;
        DimDouble ratio, scale;
        double scanMin, scanMax, feedMin, feedMax;
        DimDouble expectedRatio, expectedScale;
    };
    // Source 200 x 100 mm.
    const Case cases[] = {
        {"above both maximums", 0, DimDouble(300, 300), DimDouble(600, 300), 50, 250, 50, 200,
         DimDouble(250, 200), DimDouble(500, 200)},
        {"below both minimums", 0, DimDouble(20, 30), DimDouble(40, 30), 50, 250, 50, 200,
         DimDouble(50, 50), DimDouble(100, 50)},
        {"within, size out of step", 0, DimDouble(100, 150), DimDouble(123, 45), 50, 250, 50,
         200, DimDouble(100, 150), DimDouble(200, 150)},
        {"crossed scan limits", 0, DimDouble(100, 100), DimDouble(200, 100), 300, 250, 50, 200,
         DimDouble(250, 100), DimDouble(500, 100)},
        {"turned source", 90, DimDouble(300, 300), DimDouble(300, 600), 50, 250, 50, 200,
         DimDouble(250, 200), DimDouble(250, 400)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        i_oMediator.calls.clear();
        auto job = pageJob(QStringLiteral("j0"), 200, 100, [&](XmlEdit &edit) {
            edit.setRotate(c.rotation);
            edit.setScaleRatio(c.ratio);
            edit.setScale(c.scale);
        });
        // The trim shows that the size comes from the full source: 250 % of 200 mm is 500, while
        // the trimmed 190 mm would give 475.
        job->getEditParam()->setOrgImageTrimLeft(10.0);
        BasicScalePanel panel(&i_oState, &i_oMediator);
        panel.forceSetTarget({job});
        // The size limits are wide enough to stay out of the way, so only the ratio limits act.
        panel.forceSetScanLimit(QList<double>{1}, QList<double>{10000});
        panel.forceSetFeedLimit(QList<double>{1}, QList<double>{10000});
        panel.forceSetScanRatioLimit(QList<double>{c.scanMin}, QList<double>{c.scanMax});
        panel.forceSetFeedRatioLimit(QList<double>{c.feedMin}, QList<double>{c.feedMax});
        // There is no forceDisp before this call, so the correction has to work from the target
        // and the limits and not from what the widgets show.
        panel.forceCrctScale();
        EXPECT_EQ(ratioOf(job), c.expectedRatio);
        EXPECT_EQ(scaleOf(job), c.expectedScale);
        EXPECT_NEAR(job->getEditParam()->getOrgTrimLeft(), 10.0, 1e-9);
        EXPECT_TRUE(i_oMediator.calls.isEmpty()) << i_oMediator.calls.join(u',').toStdString();
    }
}

TEST_F(BasicScalePanelTest, ZeroSourcesZeroRatiosAndMissingLimitsChangeNothing)
{
    // A source of no size gives nothing to divide a typed size by, so no ratio can be worked out
    // from it.
    auto noSource = pageJob(QStringLiteral("j0"), 0, 0, [](XmlEdit &edit) {
        edit.setScale(DimDouble(100, 100));
        edit.setTrimLeft(5.0);
    });
    // At a ratio of zero an output trim has no matching source length, since finding it would mean
    // dividing by the ratio.
    auto noRatio = pageJob(QStringLiteral("j1"), 100, 100, [](XmlEdit &edit) {
        edit.setScaleRatio(DimDouble(0, 0));
        edit.setTrimLeft(5.0);
    });
    for (const auto &job : {noSource, noRatio}) {
        // Without limits the panel has no entry for the job, so typing and correcting must both
        // cope with that. The second pass uses the job as the first left it, which works because
        // nothing may have changed.
        for (bool limits : {true, false}) {
            SCOPED_TRACE(job->getSubDir().toStdString() + (limits ? " with limits" : " without"));
            // Taken before the panel exists, so a change made by merely setting the target or
            // displaying it would be caught too.
            const auto before = snapshot(job);
            i_oMediator.calls.clear();
            BasicScalePanel panel(&i_oState, &i_oMediator);
            panel.forceSetTarget({job});
            if (limits)
                setLimits(panel, 1);
            panel.forceDisp();
            // A typed size, a typed ratio and the correction run one after another, and a single
            // comparison of the whole document then covers all three.
            type(widget<gui::AbLengthSpinnerExPanel>(panel, BasicScalePanel::SPI_SCAN), 300.0);
            type(widget<gui::NumberSpinnerEx>(panel, BasicScalePanel::SPI_FEED_RATIO), 300.0);
            panel.forceCrctScale();
            EXPECT_TRUE(sameDocument(*before, job));
            EXPECT_TRUE(i_oMediator.calls.isEmpty()) << i_oMediator.calls.join(u',').toStdString();
        }
    }
}

} // namespace
} // namespace kelp::editor::editortest
