// The copies panel keeps the shown, stored and placed pitch in agreement when the copy count
// rises above 1 after the job's size changed under a single copy.
#include "LayoutSubPanelTestSupport.h"

#include "editor/JobSizeCalc.h"
#include "editor/ui/BasicCopyPanel.h"

#include "gui/ui/NumberSpinnerEx.h"

namespace kelp::editor::editortest {
namespace {

class CopyPitchRecheckTest : public SubPanelFixture {
protected:
    CopyPitchRecheckTest() { i_oState.i_iJobState = ImageEditState::JOB_SINGLE; }
};

// A job grown to a cut-line of 150 x 75 mm while it had one copy: the pane's pitch check did
// nothing then. Raising the count to 3 brings the stored pitch into the limits the pane gave,
// shows it, and derives the spaces the copies are placed by (cut-line + space = pitch).
TEST_F(CopyPitchRecheckTest, RaisingTheCountChecksTheStoredPitch)
{
    const DimDouble cutline =
        JobSizeCalc::getJobCutlineSize(pageJob(QStringLiteral("probe"), 150, 75).get());
    struct Case {
        const char *name;
        int way;
        double storedScan, storedFeed;
        double pitchScan, pitchFeed;
    };
    const Case cases[] = {
        {"BelowTheCutline", XmlEdit::IDX_DUP_WAY_PITCH, 120.0, 60.0, cutline.getWidth(),
         cutline.getHeight()},
        {"AboveTheLimit", XmlEdit::IDX_DUP_WAY_PITCH, 1300.0, 90.0, cutline.getWidth() + 1000.0,
         90.0},
        {"SpaceWayLeavesThePitch", XmlEdit::IDX_DUP_WAY_MARGIN, 120.0, 60.0, 120.0, 60.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        i_oMediator.calls.clear();
        auto job = pageJob(QStringLiteral("j0"), 150, 75, [&](XmlEdit &edit) {
            edit.setDuplicateCount(1);
            edit.setDuplicateIntervalWay(c.way);
            edit.setDuplicatePitchScan(c.storedScan);
            edit.setDuplicatePitchFeed(c.storedFeed);
            edit.setDuplicateMarginScan(20.0);
            edit.setDuplicateMarginFeed(10.0);
        });
        const double pitchScan = c.pitchScan;
        const double pitchFeed = c.pitchFeed;
        BasicCopyPanel panel(&i_oState, &i_oMediator);
        panel.forceSetCopyCountLimit(1.0, 9999.0);
        panel.forceSetTarget(job);
        panel.forceSetPitchScanLimit(cutline.getWidth(), cutline.getWidth() + 1000.0);
        panel.forceSetPitchFeedLimit(cutline.getHeight(), cutline.getHeight() + 1000.0);
        panel.forceSetMarginScanLimit(0.0, 1000.0);
        panel.forceSetMarginFeedLimit(0.0, 1000.0);
        panel.forceDisp();
        // One copy: nothing to check yet.
        panel.forceCheckPitch();
        EXPECT_EQ(job->getEditParam()->getDuplicatePitchScan(), c.storedScan);

        type(widget<gui::NumberSpinnerEx>(panel, BasicCopyPanel::SPI_COUNT), 3);

        const XmlEdit &edit = *job->getEditParam();
        EXPECT_EQ(edit.getDuplicateCount(), 3);
        EXPECT_EQ(reportsOf(i_oMediator.calls), "CopyCount");
        EXPECT_DOUBLE_EQ(edit.getDuplicatePitchScan().value_or(-1), pitchScan);
        EXPECT_DOUBLE_EQ(edit.getDuplicatePitchFeed().value_or(-1), pitchFeed);
        if (c.way != XmlEdit::IDX_DUP_WAY_PITCH) {
            EXPECT_EQ(edit.getDuplicateMarginScan(), 20.0);
            EXPECT_EQ(edit.getDuplicateMarginFeed(), 10.0);
            continue;
        }
        EXPECT_EQ(shown(widget<gui::AbLengthSpinnerExPanel>(panel, BasicCopyPanel::SPI_SCAN_PITCH)),
                  QLocale().toString(pitchScan, 'f', 2));
        EXPECT_EQ(shown(widget<gui::AbLengthSpinnerExPanel>(panel, BasicCopyPanel::SPI_FEED_PITCH)),
                  QLocale().toString(pitchFeed, 'f', 2));
        EXPECT_DOUBLE_EQ(cutline.getWidth() + edit.getDuplicateMarginScan().value_or(-1),
                         pitchScan);
        EXPECT_DOUBLE_EQ(cutline.getHeight() + edit.getDuplicateMarginFeed().value_or(-1),
                         pitchFeed);
    }
}

} // namespace
} // namespace kelp::editor::editortest
