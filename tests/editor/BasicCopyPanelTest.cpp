// The copies sub-panel's rules for typed spaces and for the pitch check against the limits the
// pane keeps, against a recording mediator.
#include "LayoutSubPanelTestSupport.h"

#include "editor/JobSizeCalc.h"
#include "editor/ui/BasicCopyPanel.h"

namespace kelp::editor::editortest {
namespace {

class BasicCopyPanelTest : public SubPanelFixture {
protected:
    BasicCopyPanelTest() { i_oState.i_iJobState = ImageEditState::JOB_SINGLE; }
};

// A space is stored as typed and reported; it never changes a pitch. A value that shows the same
// at two decimals is no edit.
TEST_F(BasicCopyPanelTest, TypedSpaceIsStoredAndReportedAndLeavesThePitches)
{
    struct Case {
        const char *name;
        const char *key;
        double typed;
        double scanSpace, feedSpace;
        const char *reports;
    };
    const Case cases[] = {
        {"scan space", BasicCopyPanel::SPI_SCAN_SPACE, 7.5, 7.5, 6.0, "CopyMargin"},
        {"feed space", BasicCopyPanel::SPI_FEED_SPACE, 3.25, 5.0, 3.25, "CopyMargin"},
        {"the stored space again", BasicCopyPanel::SPI_SCAN_SPACE, 5.0, 5.0, 6.0, ""},
        {"a space showing as the stored one", BasicCopyPanel::SPI_FEED_SPACE, 6.004, 5.0, 6.0,
         ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        i_oMediator.calls.clear();
        auto job = pageJob(QStringLiteral("j0"), 100, 50, [](XmlEdit &edit) {
            edit.setDuplicateCount(2);
            edit.setDuplicateIntervalWay(XmlEdit::IDX_DUP_WAY_MARGIN);
            edit.setDuplicateMarginScan(5.0);
            edit.setDuplicateMarginFeed(6.0);
            edit.setDuplicatePitchScan(130.0);
            edit.setDuplicatePitchFeed(70.0);
        });
        BasicCopyPanel panel(&i_oState, &i_oMediator);
        panel.forceSetTarget(job);
        panel.forceSetMarginScanLimit(0.0, 1000.0);
        panel.forceSetMarginFeedLimit(0.0, 1000.0);
        panel.forceDisp();
        type(widget<gui::AbLengthSpinnerExPanel>(panel, c.key), c.typed);
        const XmlEdit &edit = *job->getEditParam();
        EXPECT_EQ(edit.getDuplicateMarginScan(), c.scanSpace);
        EXPECT_EQ(edit.getDuplicateMarginFeed(), c.feedSpace);
        EXPECT_EQ(edit.getDuplicatePitchScan(), 130.0);
        EXPECT_EQ(edit.getDuplicatePitchFeed(), 70.0);
        EXPECT_EQ(reportsOf(i_oMediator.calls), c.reports);
    }
}

// The pitch check of several copies in pitch mode: a stored pitch above the kept maximum is
// lowered to it, then one below the kept minimum raised to it, so the minimum wins when the
// limits cross; the spaces follow the pitch. One copy or the space way leave everything alone.
TEST_F(BasicCopyPanelTest, PitchCheckKeepsThePitchWithinTheKeptLimits)
{
    struct Case {
        const char *name;
        int count;
        int way;
        double stored, min, max;
        double expected;
    };
    const int pitch = XmlEdit::IDX_DUP_WAY_PITCH;
    const Case cases[] = {
        {"within", 2, pitch, 130.0, 100.0, 200.0, 130.0},
        {"above the maximum", 2, pitch, 250.0, 100.0, 200.0, 200.0},
        {"below the minimum", 3, pitch, 50.0, 100.0, 200.0, 100.0},
        {"crossed limits, between them", 2, pitch, 130.0, 150.0, 120.0, 150.0},
        {"crossed limits, above both", 2, pitch, 200.0, 150.0, 120.0, 150.0},
        {"one copy", 1, pitch, 250.0, 100.0, 200.0, 250.0},
        {"space way", 2, XmlEdit::IDX_DUP_WAY_MARGIN, 250.0, 100.0, 200.0, 250.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        i_oMediator.calls.clear();
        auto job = pageJob(QStringLiteral("j0"), 100, 50, [&](XmlEdit &edit) {
            edit.setDuplicateCount(c.count);
            edit.setDuplicateIntervalWay(c.way);
            edit.setDuplicatePitchScan(c.stored);
            edit.setDuplicatePitchFeed(c.stored);
            edit.setDuplicateMarginScan(5.0);
            edit.setDuplicateMarginFeed(5.0);
        });
        const DimDouble cutline = JobSizeCalc::getJobCutlineSize(job.get());
        BasicCopyPanel panel(&i_oState, &i_oMediator);
        panel.forceSetTarget(job);
        panel.forceSetPitchScanLimit(c.min, c.max);
        panel.forceSetPitchFeedLimit(c.min, c.max);
        panel.forceDisp();
        panel.forceCheckPitch();
        const XmlEdit &edit = *job->getEditParam();
        EXPECT_EQ(edit.getDuplicatePitchScan(), c.expected);
        EXPECT_EQ(edit.getDuplicatePitchFeed(), c.expected);
        const bool checked = c.count > 1 && c.way == pitch;
        EXPECT_EQ(edit.getDuplicateMarginScan(), checked ? c.expected - cutline.getWidth() : 5.0);
        EXPECT_EQ(edit.getDuplicateMarginFeed(), checked ? c.expected - cutline.getHeight() : 5.0);
        if (checked && c.min <= c.max) {
            EXPECT_EQ(shown(widget<gui::AbLengthSpinnerExPanel>(panel,
                                                                BasicCopyPanel::SPI_SCAN_PITCH)),
                      QLocale().toString(c.expected, 'f', 2));
        }
        EXPECT_EQ(reportsOf(i_oMediator.calls), "") << "the caller reports";
    }
}

} // namespace
} // namespace kelp::editor::editortest
