// The copies, move, rotate, mirror and reverse sub-panels against a recording mediator.
#include "LayoutSubPanelTestSupport.h"

#include "editor/JobSizeCalc.h"
#include "editor/ui/BasicCopyPanel.h"
#include "editor/ui/BasicMirrorPanel.h"
#include "editor/ui/BasicMovePanel.h"
#include "editor/ui/BasicReversePanel.h"
#include "editor/ui/BasicRotatePanel.h"

#include "gui/ui/NumberSpinnerEx.h"
#include "gui/ui/StoppableCheckBox.h"
#include "gui/ui/StoppableComboBox.h"
#include "gui/ui/StoppableRadioButton.h"

namespace kelp::editor::editortest {
namespace {

// Works five edit sub-panels through their widgets and force calls, then checks the job's edit
// parameters, the widget state and the reports the mediator recorded. A panel is built on the
// fixture's shared state and mediator, is given a target and, where needed, limits, and is
// refreshed with forceDisp before a widget is used, so that the widget starts from the job's
// values. The mediator outlives a panel, so loops over cases clear its calls first, while tests
// without a loop compare the growing list of reports.
class BasicEditPanelTest : public SubPanelFixture {
protected:
    // The copy controls open only for a single job, so this is the starting state here. The move
    // and mirror tests keep it even when they hand a panel two jobs.
    BasicEditPanelTest() { i_oState.i_iJobState = ImageEditState::JOB_SINGLE; }

    // The order runs clockwise from the top, so a quarter turn shows as a shift of the four
    // numbers by one place. The comparison is exact, which suits trims that are only exchanged
    // between sides and not calculated.
    struct Trims {
        double top, right, bottom, left;
        bool operator==(const Trims &) const = default;
    };
    // An unset trim reads as -1, a value no test stores, so a trim lost during an edit cannot pass
    // for a trim of zero.
    static Trims trimsOf(const std::shared_ptr<EditJobStructure> &job)
    {
        const XmlEdit &edit = *job->getEditParam();
        return {edit.getTrimTop().value_or(-1), edit.getTrimRight().value_or(-1),
                edit.getTrimBottom().value_or(-1), edit.getTrimLeft().value_or(-1)};
    }
    static void setTrims(XmlEdit &edit, const Trims &trims)
    {
        edit.setTrimTop(trims.top);
        edit.setTrimRight(trims.right);
        edit.setTrimBottom(trims.bottom);
        edit.setTrimLeft(trims.left);
    }
};

// ---- copies

TEST_F(BasicEditPanelTest, CopyCountTurnsNestingAndTheStoredWayOnAndOff)
{
    // One copy, yet with a way and both lengths already stored: the test can then show that the
    // way takes effect only above one copy and that the lengths survive the count going up and
    // down.
    auto job = pageJob(QStringLiteral("j0"), 100, 50, [](XmlEdit &edit) {
        edit.setDuplicateCount(1);
        edit.setDuplicateIntervalWay(XmlEdit::IDX_DUP_WAY_MARGIN);
        edit.setDuplicateMarginScan(5.0);
        edit.setDuplicatePitchScan(120.0);
    });
    BasicCopyPanel panel(&i_oState, &i_oMediator);
    panel.forceSetCopyCountLimit(1.0, 9999.0);
    panel.forceSetTarget(job);
    panel.forceDisp();
    auto *count = widget<gui::NumberSpinnerEx>(panel, BasicCopyPanel::SPI_COUNT);
    const QList<const char *> lengths = {BasicCopyPanel::SPI_SCAN_SPACE, BasicCopyPanel::SPI_FEED_SPACE,
                                         BasicCopyPanel::SPI_SCAN_PITCH, BasicCopyPanel::SPI_FEED_PITCH};
    // Gives one character for each control, in the order two radio buttons, scan and feed space,
    // scan and feed pitch, with a dash for a disabled one. "RRSS--" thus means that the way can be
    // chosen and the spaces typed, but not the pitches. The widgets are asked anew on each call,
    // so the same lambda serves after each change.
    const auto enabled = [&] {
        QString states;
        for (const char *key : {BasicCopyPanel::RDO_SPACE, BasicCopyPanel::RDO_PITCH})
            states += widget<QWidget>(panel, key)->isEnabled() ? u'R' : u'-';
        for (const char *key : lengths)
            states += widget<gui::AbLengthSpinnerExPanel>(panel, key)->getSpinner()->isEnabled() ? u'S' : u'-';
        return states.toStdString();
    };
    // A single copy has no interval, so the stored space way enables nothing yet.
    EXPECT_EQ(enabled(), "------");

    // Going above one copy also switches nesting on, and the two writes together give one report.
    // The stored space way now decides which pair of lengths opens.
    type(count, 3);
    EXPECT_EQ(job->getEditParam()->getDuplicateCount(), 3);
    EXPECT_EQ(job->getEditParam()->getDuplicateNest(), true);
    EXPECT_EQ(reportsOf(i_oMediator.calls), "CopyCount");
    EXPECT_EQ(enabled(), "RRSS--");

    type(count, 1);
    EXPECT_EQ(job->getEditParam()->getDuplicateNest(), false);
    EXPECT_EQ(reportsOf(i_oMediator.calls), "CopyCount,CopyCount");
    EXPECT_EQ(enabled(), "------");
    // Returning to one copy locks the lengths without clearing them, so a later higher count finds
    // them again.
    EXPECT_EQ(job->getEditParam()->getDuplicateMarginScan(), 5.0);
    EXPECT_EQ(job->getEditParam()->getDuplicatePitchScan(), 120.0);

    // Not a single job, or an edit mode without copies: nothing can be changed.
    for (auto [jobState, mode] : {std::pair{ImageEditState::JOB_MULTIPLE, ImageEditState::EDIT_NORMAL},
                                  std::pair{ImageEditState::JOB_SINGLE, ImageEditState::EDIT_PANEL}}) {
        // The panel was given the address of this state, so changing it here and refreshing is
        // enough. Each pair breaks one condition alone: several jobs in the normal mode, then a
        // single job in the panel mode.
        i_oState.i_iJobState = jobState;
        i_oState.i_iEditMode = mode;
        panel.forceDisp();
        EXPECT_FALSE(count->isEnabled());
    }
}

TEST_F(BasicEditPanelTest, PitchWayRaisesALowPitchAndDerivesTheSpaces)
{
    // The two axes cover both outcomes of the check. The scan pitch of 20 must lie below the
    // cutline width and the feed pitch of 80 must not lie below the cutline height, or the
    // expectations further down no longer hold.
    auto job = pageJob(QStringLiteral("j0"), 100, 50, [](XmlEdit &edit) {
        edit.setDuplicateCount(2);
        edit.setDuplicateIntervalWay(XmlEdit::IDX_DUP_WAY_MARGIN);
        edit.setDuplicatePitchScan(20.0);
        edit.setDuplicatePitchFeed(80.0);
    });
    // A space is the pitch less the cutline size on that axis. The cutline is therefore also the
    // lowest pitch, at which the copies touch and the space is zero.
    const DimDouble cutline = JobSizeCalc::getJobCutlineSize(job.get());
    BasicCopyPanel panel(&i_oState, &i_oMediator);
    panel.forceSetTarget(job);
    panel.forceSetPitchScanLimit(cutline.getWidth(), cutline.getWidth() + 1000.0);
    panel.forceSetPitchFeedLimit(cutline.getHeight(), cutline.getHeight() + 1000.0);
    panel.forceSetMarginScanLimit(0.0, 1000.0);
    panel.forceSetMarginFeedLimit(0.0, 1000.0);
    panel.forceDisp();
    // A click runs the panel's own handling as a user's would. Qt ignores click() on a disabled
    // button, so this also needs the count of 2 to have enabled the choice.
    widget<gui::StoppableRadioButton>(panel, BasicCopyPanel::RDO_PITCH)->click();
    // A reference into the job, not a copy, so the checks after the typed pitch below read the new
    // values through it.
    const XmlEdit &edit = *job->getEditParam();
    EXPECT_EQ(edit.getDuplicateIntervalWay(), XmlEdit::IDX_DUP_WAY_PITCH);
    // The scan pitch rises from 20 to the cutline width, leaving no space, while the feed pitch
    // stays at 80 and only its space is refigured. Two pitches and two spaces follow the way, yet
    // one report covers them all.
    EXPECT_EQ(edit.getDuplicatePitchScan(), cutline.getWidth());
    EXPECT_EQ(edit.getDuplicateMarginScan(), 0.0);
    EXPECT_EQ(edit.getDuplicatePitchFeed(), 80.0);
    EXPECT_EQ(edit.getDuplicateMarginFeed(), 80.0 - cutline.getHeight());
    EXPECT_EQ(reportsOf(i_oMediator.calls), "CopyIntervalWay");
    // The field shows two decimals in the current locale, so the expected text is formatted the
    // same way instead of being written out.
    EXPECT_EQ(shown(widget<gui::AbLengthSpinnerExPanel>(panel, BasicCopyPanel::SPI_SCAN_PITCH)),
              QLocale().toString(cutline.getWidth(), 'f', 2));

    // A pitch typed in pitch mode: the space follows, one report.
    type(widget<gui::AbLengthSpinnerExPanel>(panel, BasicCopyPanel::SPI_FEED_PITCH), 75.0);
    EXPECT_EQ(edit.getDuplicateMarginFeed(), 75.0 - cutline.getHeight());
    EXPECT_EQ(reportsOf(i_oMediator.calls), "CopyIntervalWay,CopyPitch");
}

TEST_F(BasicEditPanelTest, AnIntervalWayOutsideTheChoicesShowsNoneAndEnablesThePitches)
{
    auto job = pageJob(QStringLiteral("j0"), 100, 50, [](XmlEdit &edit) {
        edit.setDuplicateCount(4);
        // 7 stands for a way that matches neither radio button. With four copies the lengths are
        // open, so the test can tell which pair such a value enables.
        edit.setDuplicateIntervalWay(7);
    });
    BasicCopyPanel panel(&i_oState, &i_oMediator);
    panel.forceSetTarget(job);
    panel.forceDisp();
    EXPECT_FALSE(widget<gui::StoppableRadioButton>(panel, BasicCopyPanel::RDO_SPACE)->isChecked());
    EXPECT_FALSE(widget<gui::StoppableRadioButton>(panel, BasicCopyPanel::RDO_PITCH)->isChecked());
    EXPECT_TRUE(widget<gui::AbLengthSpinnerExPanel>(panel, BasicCopyPanel::SPI_SCAN_PITCH)->getSpinner()->isEnabled());
    EXPECT_FALSE(widget<gui::AbLengthSpinnerExPanel>(panel, BasicCopyPanel::SPI_SCAN_SPACE)->getSpinner()->isEnabled());
    // Choosing a way by hand replaces the odd value with a proper one, in a single report.
    widget<gui::StoppableRadioButton>(panel, BasicCopyPanel::RDO_SPACE)->click();
    EXPECT_EQ(job->getEditParam()->getDuplicateIntervalWay(), XmlEdit::IDX_DUP_WAY_MARGIN);
    EXPECT_EQ(reportsOf(i_oMediator.calls), "CopyIntervalWay");
}

// ---- move

TEST_F(BasicEditPanelTest, AMoveIsNarrowedSoThatNoJobLeavesTheLimits)
{
    // The typed value is the new scan offset of the first job, and the second job moves by the
    // same distance. The field named shown is the text expected in the spinner afterwards, which
    // can differ from what was typed.
    struct Case {
        const char *name;
        double first, second, typed;
        double shown, firstAfter, secondAfter;
        const char *calls;
    };
    // Typing 300 over 0 asks for a move of 300, but the second job at 4900 has only 100 left
    // before 5000, so both move by 100. Typing -6000 over -4000 asks for -2000, but the first job
    // has only -1000 left, which takes the second from 100 to -900. A stored 12.004 shows as
    // 12.00, so typing 12 is no edit and the stored fraction stays.
    const QList<Case> cases = {
        {"narrowed by the second job", 0, 4900, 300, 100, 100, 5000, "Move"},
        {"narrowed to nothing", 0, 5000, 10, 0, 0, 5000, ""},
        {"typed as shown", 12.004, 100, 12.0, 12, 12.004, 100, ""},
        {"below the minimum", -4000, 100, -6000, -5000, -5000, -900, "Move"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        i_oMediator.calls.clear();
        auto first = pageJob(QStringLiteral("a_%1").arg(QLatin1String(c.name)), 10, 10);
        auto second = pageJob(QStringLiteral("b_%1").arg(QLatin1String(c.name)), 10, 10);
        // The feed offsets differ, so a scan move that also wrote the first job's feed offset to
        // the second would be caught by the check for 9 below.
        first->getPositionJob()->setOffset(PtDouble(c.first, 7.0));
        second->getPositionJob()->setOffset(PtDouble(c.second, 9.0));
        BasicMovePanel panel(&i_oState, &i_oMediator);
        panel.forceSetMoveScanLimit(-5000.0, 5000.0);
        panel.forceSetMoveFeedLimit(-50000.0, 100000.0);
        panel.forceSetTarget({first, second});
        panel.forceDisp();
        auto *scan = widget<gui::AbLengthSpinnerExPanel>(panel, BasicMovePanel::SPI_SCAN);
        type(scan, c.typed);
        // A move narrowed to zero gives no report, although the user did type something; the
        // spinner then falls back to the unchanged offset.
        EXPECT_EQ(reportsOf(i_oMediator.calls), c.calls);
        EXPECT_DOUBLE_EQ(offsetOf(first).getX(), c.firstAfter);
        EXPECT_DOUBLE_EQ(offsetOf(second).getX(), c.secondAfter);
        EXPECT_EQ(offsetOf(second).getY(), 9.0);
        EXPECT_EQ(shown(scan), QLocale().toString(c.shown, 'f', 2));
    }
}

TEST_F(BasicEditPanelTest, TheScanOffsetIsLockedWhileCentringAndForSealCopies)
{
    auto plain = pageJob(QStringLiteral("j0"), 10, 10);
    auto seal = pageJob(QStringLiteral("j1"), 10, 10,
                        [](XmlEdit &edit) { edit.setPanelType(XmlEdit::IDX_PANEL_SEAL); });
    struct Case {
        std::shared_ptr<EditJobStructure> job;
        bool centring, scan, feed;
    };
    // The flags after the job are centring, then scan and feed enabled. Centring locks the scan
    // offset of an ordinary job, a seal job has it locked even without centring, and with no job
    // both offsets are locked.
    for (const Case &c : {Case{plain, false, true, true}, Case{plain, true, false, true},
                          Case{seal, false, false, true}, Case{nullptr, false, false, false}}) {
        i_oState.i_bScanCentering = c.centring;
        BasicMovePanel panel(&i_oState, &i_oMediator);
        // A null job becomes an empty list and not a list holding a null, since an empty list is
        // how no selection is handed over here.
        panel.forceSetTarget(c.job ? BasicMovePanel::JobList{c.job} : BasicMovePanel::JobList{});
        panel.forceDisp();
        EXPECT_EQ(widget<gui::AbLengthSpinnerExPanel>(panel, BasicMovePanel::SPI_SCAN)->getSpinner()->isEnabled(), c.scan);
        EXPECT_EQ(widget<gui::AbLengthSpinnerExPanel>(panel, BasicMovePanel::SPI_FEED)->getSpinner()->isEnabled(), c.feed);
    }
}

// ---- rotate and mirror

TEST_F(BasicEditPanelTest, RotationTurnsTrimsAndExchangesAxesAcrossOrientations)
{
    // The fields ratio, scale and trims are what is expected after the turn. The trims shift by
    // one place for each quarter turn from the old angle to the new: 270 to 0 is one quarter, like
    // 0 to 90, and 0 to 270 is three. Width and height change places for an odd number of
    // quarters, so the half turn from 90 to 270 keeps the ratio and size as they were.
    struct Case {
        int from, to;
        DimDouble ratio, scale;
        Trims trims;
    };
    // Trims before: top 1, right 2, bottom 3, left 4; ratio 150 x 120 %, output 1000 x 500 mm.
    const QList<Case> cases = {
        {0, 90, DimDouble(120, 150), DimDouble(500, 1000), {2, 3, 4, 1}},
        {90, 270, DimDouble(150, 120), DimDouble(1000, 500), {3, 4, 1, 2}},
        {270, 0, DimDouble(120, 150), DimDouble(500, 1000), {2, 3, 4, 1}},
        {0, 270, DimDouble(120, 150), DimDouble(500, 1000), {4, 1, 2, 3}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        i_oMediator.calls.clear();
        auto job = pageJob(QStringLiteral("j_%1_%2").arg(c.from).arg(c.to), 10, 10,
                           [&](XmlEdit &edit) {
                               edit.setRotate(c.from);
                               edit.setScaleRatio(DimDouble(150, 120));
                               edit.setScale(DimDouble(1000, 500));
                               setTrims(edit, {1, 2, 3, 4});
                           });
        BasicRotatePanel panel(&i_oState, &i_oMediator);
        panel.forceSetTarget({job});
        panel.forceDisp();
        // Each case goes to a different angle, so the index really changes, as it does when a user
        // picks another entry.
        widget<gui::StoppableComboBox>(panel, BasicRotatePanel::CMB_ROTATE)
            ->setCurrentIndex(AbRotatePanel::indexOf(c.to));
        EXPECT_EQ(job->getEditParam()->getRotate(), c.to);
        EXPECT_EQ(job->getEditParam()->getScaleRatio(), c.ratio);
        EXPECT_EQ(job->getEditParam()->getScale(), c.scale);
        EXPECT_TRUE(trimsOf(job) == c.trims);
        // The angle, ratio, size and trims are all written before a single report.
        EXPECT_EQ(reportsOf(i_oMediator.calls), "Rotate");
    }
}

TEST_F(BasicEditPanelTest, RotateActionStoresWithoutTouchingTheComboBox)
{
    // 45 degrees is not among the four entries, so the combo box shows no choice, index -1.
    auto job = pageJob(QStringLiteral("j0"), 10, 10, [](XmlEdit &edit) { edit.setRotate(45); });
    BasicRotatePanel panel(&i_oState, &i_oMediator);
    panel.forceSetTarget({job});
    panel.forceDisp();
    auto *combo = widget<gui::StoppableComboBox>(panel, BasicRotatePanel::CMB_ROTATE);
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(combo->count(), 4);
    // The action writes straight to the job and leaves the combo box at -1, so the display follows
    // only on a later refresh.
    panel.forceSetRotate(180);
    EXPECT_EQ(job->getEditParam()->getRotate(), 180);
    EXPECT_EQ(combo->currentIndex(), -1);
    // Asking for the angle already stored is no edit, so the list of reports still holds one
    // entry.
    panel.forceSetRotate(180);
    EXPECT_EQ(reportsOf(i_oMediator.calls), "Rotate");
}

TEST_F(BasicEditPanelTest, MirrorExchangesTheTrimsAcrossTheMirroredAxis)
{
    struct Case {
        int rotation;
        Trims after;
    };
    // Trims run top, right, bottom, left. At 0 and 180 degrees the left and right trims change
    // places, turning 1, 2, 3, 4 into 1, 4, 3, 2. At 90 the top and bottom ones do, giving 3, 2,
    // 1, 4. At 45 no side matches an axis and the trims stay.
    for (const Case &c : {Case{0, {1, 4, 3, 2}}, Case{90, {3, 2, 1, 4}}, Case{180, {1, 4, 3, 2}},
                          Case{45, {1, 2, 3, 4}}}) {
        SCOPED_TRACE(c.rotation);
        i_oMediator.calls.clear();
        auto job = pageJob(QStringLiteral("j_%1").arg(c.rotation), 10, 10, [&](XmlEdit &edit) {
            edit.setRotate(c.rotation);
            edit.setMirror(false);
            setTrims(edit, {1, 2, 3, 4});
        });
        // This job is mirrored from the start, so the click brings it no change. Its trims must
        // stay, because exchanging them again would cut the wrong sides.
        auto mirrored = pageJob(QStringLiteral("m_%1").arg(c.rotation), 10, 10, [&](XmlEdit &edit) {
            edit.setMirror(true);
            setTrims(edit, {1, 2, 3, 4});
        });
        BasicMirrorPanel panel(&i_oState, &i_oMediator);
        // The unmirrored job comes first and the click results in mirroring on, with one report
        // for the whole selection.
        panel.forceSetTarget({job, mirrored});
        panel.forceDisp();
        widget<gui::StoppableCheckBox>(panel, BasicMirrorPanel::CHK_MIRROR)->click();
        EXPECT_EQ(job->getEditParam()->getMirror(), true);
        EXPECT_TRUE(trimsOf(job) == c.after);
        EXPECT_TRUE(trimsOf(mirrored) == (Trims{1, 2, 3, 4}));
        EXPECT_EQ(reportsOf(i_oMediator.calls), "Mirror");
    }
}

TEST_F(BasicEditPanelTest, ReverseIsWrittenAndReportedOnceForTheSingleJob)
{
    auto job = pageJob(QStringLiteral("j0"), 10, 10, [](XmlEdit &edit) { edit.setReverse(false); });
    BasicReversePanel panel(&i_oState, &i_oMediator);
    // The box is fetched before there is a target, to show that it starts disabled. The same
    // pointer is clicked after the refresh, so forceDisp has to enable the existing widget and not
    // replace it.
    auto *box = widget<gui::StoppableCheckBox>(panel, BasicReversePanel::CHK_REVERSE);
    EXPECT_FALSE(box->isEnabled());
    panel.forceSetTarget(job);
    panel.forceDisp();
    box->click();
    EXPECT_EQ(job->getEditParam()->getReverse(), true);
    EXPECT_EQ(reportsOf(i_oMediator.calls), "Reverse");
}

} // namespace
} // namespace kelp::editor::editortest
