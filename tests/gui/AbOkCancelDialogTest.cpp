// The modal OK and OK/Cancel dialogs: built in a fixed order, localised from their keys, OK left
// of Cancel at the bottom right; the close box cancels an OK/Cancel dialog once and does
// nothing to an OK dialog.
#include "PaneTestSupport.h"

#include "gui/ui/AbOkCancelDialog.h"

#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kelp::gui {
namespace {

using panetest::LocalizedFixture;
using panetest::RecordingHardCopy;

// What a sample dialog saw while it was built and shown.
struct Seen {
    QStringList sStep_l;
    // Counters rather than flags, so that a hook run twice shows up as 2.
    int iOk = 0;
    int iCancel = 0;
    bool bShown = false;
    // Has to be noted while the dialog is open, because it is closed again before the test can
    // look at it.
    bool bStillShownAfterCloseBox = false;
    QString sOkText;
    QString sCancelText;
    QString sContentsText;
    QPoint oPos;
    QRect oScreen;
    // Both button rectangles are in dialog coordinates, so they can be compared with each other
    // and with oDialog.
    QRect oOk;
    QRect oCancel;
    QSize oDialog;
};

using WhileShown = std::function<void(QDialog &dialog, QWidget *ok, QWidget *cancel)>;

// Runs whileShown once the dialog is on the screen. A dialog that whileShown left open is
// closed once the program has stood still (test::StillWatch), so a failing test cannot hang.
void onceShown(QDialog *dialog, QWidget *ok, QWidget *cancel, const WhileShown &whileShown)
{
    // The zero timer fires when control is back in the event loop, after the show event has
    // finished. The lambda copies whileShown, since the reference would be gone by then, and
    // having the dialog as context drops the call if the dialog is destroyed first.
    QTimer::singleShot(0, dialog, [=] {
        whileShown(*dialog, ok, cancel);
        auto *open = new QTimer(dialog);
        // Shared ownership keeps the watch alive in the timeout handler after this lambda has
        // returned.
        auto still = std::make_shared<test::StillWatch>();
        QObject::connect(open, &QTimer::timeout, dialog, [dialog, open, still] {
            // Polling goes on while the dialog is open and the program still makes progress. Below
            // this point the dialog has either closed by itself or is stuck.
            if (dialog->isVisible() && !still->stoodStill())
                return;
            // deleteLater takes effect only on a later turn of the event loop, so the timer is
            // stopped first to keep it from firing again.
            open->stop();
            open->deleteLater();
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the dialog did not close";
                // 99 is neither Rejected (0) nor Accepted (1), so a forced close cannot be taken
                // for a regular result.
                dialog->done(99);
            }
        });
        open->start(20);
    });
}

template <class Base> class SampleDialog : public Base {
public:
    SampleDialog(Seen &seen, WhileShown whileShown)
        : Base(nullptr, QStringLiteral("Sample")), i_oSeen(seen),
          i_fnWhileShown(std::move(whileShown))
    {
    }

protected:
    bool _concreteInitialize(const std::any &initArg) override
    {
        i_oSeen.sStep_l << QStringLiteral("initialize");
        // The argument is the bool that the subclasses pass to _openDialog; false ends the opening
        // after this step. Any other type in it would make any_cast throw std::bad_any_cast.
        return std::any_cast<bool>(initArg);
    }
    void _createContents() override
    {
        i_oSeen.sStep_l << QStringLiteral("createContents");
        i_oLabel = new QLabel(this);
        i_oLabel->setObjectName(QStringLiteral("lb___x900"));
        // The base is a template parameter, so its members are found only through this->.
        this->i_mprContents.addComponent(i_oLabel);
    }
    void _layoutContents() override
    {
        i_oSeen.sStep_l << QStringLiteral("layoutContents");
        auto *contents = new QWidget(this);
        auto *layout = new QVBoxLayout(contents);
        layout->addWidget(i_oLabel);
        // Hands the finished contents to the base class, which runs _layoutComponents later. The
        // layout has by now moved the label from the dialog into this widget.
        this->i_cmpContents = contents;
    }
    void _createComponents() override
    {
        i_oSeen.sStep_l << QStringLiteral("createComponents");
        // Read before the base call, to show that the contents are already localised when this
        // step starts.
        i_oSeen.sContentsText = i_oLabel->text();
        Base::_createComponents();
    }
    void _addListeners() override
    {
        i_oSeen.sStep_l << QStringLiteral("addListeners");
        Base::_addListeners();
    }
    void _layoutComponents() override
    {
        i_oSeen.sStep_l << QStringLiteral("layoutComponents");
        // Localised before the layout.
        i_oSeen.sOkText = _button(AbOkDialog::BTN_OK)->text();
        Base::_layoutComponents();
    }
    void _buildDialog() override
    {
        Base::_buildDialog();
        this->_centering();
        // Taken right after centring, together with the screen it refers to. The test halves each
        // size separately: a width of 301 on a screen of 1920 gives 960 - 150 = 810, whereas
        // halving the difference would give 809.
        i_oSeen.oPos = this->pos();
        i_oSeen.oScreen = this->screen()->geometry();
    }
    void _loadProperty() override
    {
        i_oSeen.sStep_l << QStringLiteral("loadProperty");
        Base::_loadProperty();
    }
    void showEvent(QShowEvent *event) override
    {
        Base::showEvent(event);
        // A window can receive several show events, for instance when it is restored; only the
        // first may measure and schedule the callback, or whileShown would run again.
        if (i_oSeen.bShown)
            return;
        i_oSeen.bShown = true;
        QWidget *ok = _button(AbOkDialog::BTN_OK);
        // Null for a plain OK dialog, which has no component under this key; the uses below and
        // the callbacks have to allow for that.
        QWidget *cancel = _button(AbOkCancelDialog::BTN_CANCEL);
        if (cancel)
            i_oSeen.sCancelText = static_cast<QPushButton *>(cancel)->text();
        // mapTo is used because a button's own geometry is relative to its direct parent, which
        // need not be the dialog.
        i_oSeen.oOk = QRect(ok->mapTo(this, QPoint(0, 0)), ok->size());
        if (cancel)
            i_oSeen.oCancel = QRect(cancel->mapTo(this, QPoint(0, 0)), cancel->size());
        i_oSeen.oDialog = this->size();
        onceShown(this, ok, cancel, i_fnWhileShown);
    }
    void _processOk() override
    {
        ++i_oSeen.iOk;
        // The hook itself has to end the dialog; counting alone would leave it open until the
        // watch in onceShown gives up.
        this->accept();
    }

    QPushButton *_button(const QString &key) const
    {
        // The template keyword is needed because the type of i_mprBtns depends on Base; without it
        // the angle bracket would be parsed as a comparison.
        return this->i_mprBtns.template getComponentAs<QPushButton>(key);
    }

    // Held by reference, so each test declares its Seen before the dialog and reads it once the
    // constructor has returned.
    Seen &i_oSeen;
    WhileShown i_fnWhileShown;
    QLabel *i_oLabel = nullptr;
};

// The most-derived constructor opens the dialog: only then do the hooks reach the subclass.
class SampleOkCancelDialog final : public SampleDialog<AbOkCancelDialog> {
public:
    SampleOkCancelDialog(Seen &seen, bool build, WhileShown whileShown)
        : SampleDialog(seen, std::move(whileShown))
    {
        // Runs the dialog to its end: the constructor returns only after it was closed or refused,
        // so whatever should happen while it is open has to be passed in as whileShown.
        _openDialog(build);
    }

protected:
    void _processCancel() override
    {
        ++i_oSeen.iCancel;
        reject();
    }
};

class SampleOkDialog final : public SampleDialog<AbOkDialog> {
public:
    SampleOkDialog(Seen &seen, bool build, WhileShown whileShown)
        : SampleDialog(seen, std::move(whileShown))
    {
        _openDialog(build);
    }
};

void useCloseBox(QDialog &dialog, QWidget *, QWidget *)
{
    dialog.close();
}

class AbOkCancelDialogTest : public LocalizedFixture {};

TEST_F(AbOkCancelDialogTest, BuildsInOrderLocalisedFromTheTextTable)
{
    Seen seen;
    SampleOkCancelDialog dialog(seen, true, [](QDialog &, QWidget *ok, QWidget *) {
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    // Comparing the whole list also catches a step that runs twice or an extra one.
    EXPECT_EQ(seen.sStep_l,
              (QStringList{"initialize", "createContents", "layoutContents", "createComponents",
                           "addListeners", "layoutComponents", "loadProperty"}));
    EXPECT_EQ(seen.sContentsText, QStringLiteral("Sample contents"));
    EXPECT_EQ(seen.sOkText, QStringLiteral("Accept"));
    EXPECT_EQ(seen.sCancelText, QStringLiteral("Dismiss"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Sample"));
    EXPECT_TRUE(dialog.isModal());
}

TEST_F(AbOkCancelDialogTest, OkStandsLeftOfCancelAtTheBottomRight)
{
    Seen seen;
    SampleOkCancelDialog dialog(seen, true, useCloseBox);
    ASSERT_TRUE(seen.bShown);
    // QRect::right() is the last column inside the rectangle. With OK at 100 and 80 wide it is
    // 179, so Cancel must start at 180, with no gap between them.
    EXPECT_EQ(seen.oOk.right() + 1, seen.oCancel.left());
    EXPECT_EQ(seen.oOk.top(), seen.oCancel.top());
    // A 3-pixel margin to the right and bottom edges.
    EXPECT_EQ(seen.oCancel.right(), seen.oDialog.width() - 1 - 3);
    // In a dialog 100 high the last row is 99; Cancel must end at 100 - 1 - 3 = 96, which leaves
    // rows 97 to 99 free.
    EXPECT_EQ(seen.oCancel.bottom(), seen.oDialog.height() - 1 - 3);
    // Centred on the screen by halves in whole pixels.
    EXPECT_EQ(seen.oPos, QPoint(seen.oScreen.width() / 2 - seen.oDialog.width() / 2,
                                seen.oScreen.height() / 2 - seen.oDialog.height() / 2));
    // The operator cannot resize it.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
}

// One way of leaving the dialog, with the expected number of runs of the OK and cancel hooks and
// the expected dialog result.
struct CloseCase {
    const char *name;
    WhileShown whileShown;
    int ok;
    int cancel;
    int result;
};

TEST_F(AbOkCancelDialogTest, EachWayOutRunsItsHookOnce)
{
    const CloseCase cases[] = {
        {"CloseBoxCancels", useCloseBox, 0, 1, QDialog::Rejected},
        {"CancelButton",
         [](QDialog &, QWidget *, QWidget *cancel) { QTest::mouseClick(cancel, Qt::LeftButton); },
         0, 1, QDialog::Rejected},
        {"OkButton",
         [](QDialog &, QWidget *ok, QWidget *) { QTest::mouseClick(ok, Qt::LeftButton); }, 1, 0,
         QDialog::Accepted},
        // Escape is no way out of its own: only the buttons and the close box are.
        {"EscapeThenCloseBox",
         [](QDialog &dialog, QWidget *, QWidget *) {
             QTest::keyClick(&dialog, Qt::Key_Escape);
             if (!dialog.isVisible())
                 ADD_FAILURE() << "Escape closed the dialog";
             // Ends the dialog after Escape had no effect. If Escape had run the cancel hook as
             // well, the count would be 2 instead of 1.
             dialog.close();
         },
         0, 1, QDialog::Rejected},
    };
    for (const CloseCase &c : cases) {
        SCOPED_TRACE(c.name);
        Seen seen;
        SampleOkCancelDialog dialog(seen, true, c.whileShown);
        // Lets events left over from closing run, so that a belated second call of a hook would
        // still be counted.
        QApplication::processEvents();
        EXPECT_TRUE(seen.bShown);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(seen.iOk, c.ok);
        EXPECT_EQ(seen.iCancel, c.cancel);
        EXPECT_EQ(dialog.result(), c.result);
    }
}

TEST_F(AbOkCancelDialogTest, CloseBoxOfAnOkDialogDoesNothing)
{
    Seen seen;
    SampleOkDialog dialog(seen, true, [&seen](QDialog &dialog, QWidget *ok, QWidget *cancel) {
        EXPECT_EQ(cancel, nullptr);
        dialog.close();
        // Noted straight after close(), before the click on OK that really ends the dialog.
        seen.bStillShownAfterCloseBox = dialog.isVisible();
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    EXPECT_TRUE(seen.bStillShownAfterCloseBox);
    EXPECT_EQ(seen.iOk, 1);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(AbOkCancelDialogTest, RefusedInitialisationShowsNothing)
{
    Seen seen;
    // The false comes back out of _concreteInitialize, so no later step runs, no show event
    // arrives and useCloseBox is never called.
    SampleOkCancelDialog dialog(seen, false, useCloseBox);
    EXPECT_EQ(seen.sStep_l, QStringList{"initialize"});
    EXPECT_FALSE(seen.bShown);
}

TEST_F(AbOkCancelDialogTest, RightDoubleClickSpoolsAHardCopyOnAWorker)
{
    RecordingHardCopy copies;
    Seen seen;
    SampleOkCancelDialog dialog(seen, true, [](QDialog &dialog, QWidget *, QWidget *) {
        const QPoint pos(2, 2);
        // Both buttons are tried and exactly one copy is expected, which shows that the left
        // double click takes none.
        for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
            QMouseEvent press(QEvent::MouseButtonDblClick, pos, dialog.mapToGlobal(pos), button,
                              button, Qt::NoModifier);
            QApplication::sendEvent(&dialog, &press);
        }
        dialog.close();
    });
    // The dialog is already closed here while the worker may still be busy, hence the wait.
    ASSERT_TRUE(test::waitUntil([&] { return !copies.getCopies().isEmpty(); }));
    const QList<RecordingHardCopy::Copy> taken = copies.getCopies();
    ASSERT_EQ(taken.size(), 1);
    EXPECT_FALSE(taken[0].bOnGuiThread);
    // The image is in device pixels: a dialog of 200 by 100 at a ratio of 2 gives 400 by 200.
    EXPECT_EQ(taken[0].oImage.size(), seen.oDialog * dialog.devicePixelRatio());
    EXPECT_EQ(taken[0].sName, QStringLiteral("Sample"));
}

} // namespace
} // namespace kelp::gui
