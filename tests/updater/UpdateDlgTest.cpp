// The updater's dialogs under the off-screen platform; their pictures go to
// <test binary folder>/screenshots for a look by eye.
#include "updater/CRegistryValue.h"
#include "updater/CUpdater.h"
#include "updater/ui/CAboutDlg.h"
#include "updater/ui/CProgressDlg.h"
#include "updater/ui/CUpdateDlg.h"

#include "UpdaterTestSupport.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

namespace kelp::updater {
namespace {

// A label's text is drawn whole inside the label.
void expectTextFits(const QLabel &label)
{
    SCOPED_TRACE(kelp::test::str(label.text()));
    // The width is measured as one unwrapped line, so a label that relies on word wrap would fail
    // here.
    EXPECT_LE(label.fontMetrics().horizontalAdvance(label.text()), label.width());
    EXPECT_LE(label.fontMetrics().height(), label.height());
}

// Returns void because the ASSERT macros leave the function with a plain return. A failed
// assertion ends this helper alone; the calling test carries on.
void saveScreenshot(QWidget &widget, const QString &name)
{
    // Pending layout and paint events are handled first, so that the picture shows the finished
    // window.
    QApplication::processEvents();
    const QImage picture = widget.grab().toImage();
    ASSERT_FALSE(picture.isNull());
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(picture.save(folder + QLatin1Char('/') + name, "PNG"));
}

class UpdateDlgTest : public updtest::UpdaterFixture {
protected:
    QPushButton *button(QWidget &dialog, const char *name)
    {
        // The lookup goes by Qt object name and gives nullptr when no button has that name.
        return dialog.findChild<QPushButton *>(QString::fromLatin1(name));
    }
};

TEST_F(UpdateDlgTest, MainDialogShowsTheProductAndItsButtons)
{
    CUpdateDlg dialog(i_oPlaces, &i_oHost);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Update"));
    // Without a name, findChild returns the first label it meets, so this relies on the product
    // text being that label.
    const QLabel *text = dialog.findChild<QLabel *>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), QStringLiteral("Update Lumora Stellar."));
    QPushButton *ok = button(dialog, "IDOK");
    QPushButton *cancel = button(dialog, "IDCANCEL");
    ASSERT_TRUE(ok && cancel);
    EXPECT_TRUE(ok->isDefault());
    // Everything lies inside the dialog, the buttons side by side below the text.
    for (const QWidget *child : std::initializer_list<const QWidget *>{text, ok, cancel})
        EXPECT_TRUE(dialog.rect().contains(child->geometry()));
    EXPECT_EQ(ok->y(), cancel->y());
    // QRect::right() is the last column inside the rectangle, not the one after it. A button at x
    // 10 with width 75 ends at 84, so a neighbour starting at 85 still passes. bottom() works the
    // same way.
    EXPECT_LT(ok->geometry().right(), cancel->x());
    EXPECT_GT(ok->y(), text->geometry().bottom());
    expectTextFits(*text);
    saveScreenshot(dialog, QStringLiteral("UpdateDlg.png"));
}

TEST_F(UpdateDlgTest, AboutEntryOpensTheAboutBoxBelowASeparator)
{
    CUpdateDlg dialog(i_oPlaces, &i_oHost);
    dialog.show();
    const QList<QAction *> menu = dialog.actions();
    ASSERT_EQ(menu.size(), 2);
    EXPECT_TRUE(menu.at(0)->isSeparator());
    EXPECT_EQ(menu.at(1), dialog.getAboutAction());
    EXPECT_EQ(menu.at(1)->text(), QStringLiteral("Infometion Patchrun(&A)..."));
    EXPECT_EQ(dialog.contextMenuPolicy(), Qt::ActionsContextMenu);

    bool seen = false;
    // The check must be queued before the action is triggered, because trigger() does not return
    // until the modal box is closed. The zero timer fires inside that box's event loop, where it
    // is the active modal widget.
    QTimer::singleShot(0, &dialog, [&] {
        auto *about = qobject_cast<CAboutDlg *>(QApplication::activeModalWidget());
        ASSERT_NE(about, nullptr);
        // Set after the assertion, which leaves just the lambda when it fails; the flag then stays
        // false and the check after trigger() reports it.
        seen = true;
        EXPECT_EQ(about->windowTitle(), QStringLiteral("Update"));
        QPushButton *ok = about->findChild<QPushButton *>(QStringLiteral("IDOK"));
        ASSERT_NE(ok, nullptr);
        for (const QLabel *label : about->findChildren<QLabel *>()) {
            EXPECT_TRUE(about->rect().contains(label->geometry()));
            if (!label->text().isEmpty())
                expectTextFits(*label);
        }
        saveScreenshot(*about, QStringLiteral("AboutDlg.png"));
        // Closing the box ends its event loop and lets trigger() return to the test.
        ok->click();
    });
    dialog.getAboutAction()->trigger();
    EXPECT_TRUE(seen);
    // Closing the about box must leave the main dialog open and start no update.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(i_oHost.i_iProgressWindows, 0);
}

TEST_F(UpdateDlgTest, OkRunsTheUpdateOnceAndReportsSuccess)
{
    ASSERT_TRUE(CRegistryValue::writeString(CRegistryValue::HKEY_LOCAL_MACHINE,
                                            CUpdater::c_sProductKey, QStringLiteral("InstallDir"),
                                            installDir()));
    // The installed version equals the lower bound of the list's range 1.0 to 1.9, so this run
    // also shows that the bound itself is accepted.
    ASSERT_TRUE(CRegistryValue::writeString(CRegistryValue::HKEY_LOCAL_MACHINE,
                                            CUpdater::c_sProductKey, QStringLiteral("Version"),
                                            QStringLiteral("1.0")));
    writeList(QStringLiteral("[Setting]\nOldVersion.min=1.0\nOldVersion.max=1.9\nVersion=2.0\n"));
    CUpdateDlg dialog(i_oPlaces, &i_oHost);
    dialog.show();
    // The click returns once the whole update has run, so the result and the recorded messages can
    // be checked straight away.
    button(dialog, "IDOK")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(i_oHost.i_iProgressWindows, 1);
    EXPECT_EQ(i_oHost.i_aInfos, QStringList(QStringLiteral("Update completed successfully.")));
    EXPECT_TRUE(i_oHost.i_aErrors.isEmpty());
    EXPECT_FALSE(dialog.isUpdateFailed());

    // A failed run shows only its own message, and the program ends non-zero.
    updtest::RecordingHost failing;
    // This run starts from whatever the first one left behind, with the same list and no new setup
    // in between. Its separate host starts with empty records, so the counts below belong to this
    // run alone.
    CUpdateDlg second(i_oPlaces, &failing);
    second.show();
    button(second, "IDOK")->click();
    EXPECT_EQ(failing.i_iProgressWindows, 1);
    EXPECT_TRUE(failing.i_aInfos.isEmpty());
    EXPECT_EQ(failing.i_aErrors.size(), 1);
    EXPECT_TRUE(second.isUpdateFailed());
}

TEST_F(UpdateDlgTest, CancelChangesNothing)
{
    CUpdateDlg dialog(i_oPlaces, &i_oHost);
    dialog.show();
    button(dialog, "IDCANCEL")->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Cancelling is not a failure: the dialog is rejected, but the failed flag stays false.
    EXPECT_FALSE(dialog.isUpdateFailed());
    EXPECT_EQ(i_oHost.i_iProgressWindows, 0);
    EXPECT_TRUE(i_oHost.i_aInfos.isEmpty() && i_oHost.i_aErrors.isEmpty());
}

TEST_F(UpdateDlgTest, ProgressWindowTakesItsRangeFromTheList)
{
    writeList(QStringLiteral("[Setting]\nProcessCount=12\n"));
    // The window shows itself while being constructed; no show() call is needed before the
    // visibility check.
    CProgressDlg progress(i_oPlaces.sExeFolder);
    EXPECT_TRUE(progress.isVisible());
    EXPECT_TRUE(progress.windowFlags() & Qt::FramelessWindowHint);
    QProgressBar *bar = progress.getProgressBar();
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 12);
    EXPECT_EQ(bar->value(), 0);
    progress.setPos(5);
    progress.repaintNow();
    EXPECT_EQ(bar->value(), 5);
    EXPECT_TRUE(progress.rect().contains(bar->geometry()));
    expectTextFits(*progress.findChild<QLabel *>());
    saveScreenshot(progress, QStringLiteral("ProgressDlg.png"));

    // Without a list the count is -1, which the bar's 16-bit range reads as 65535.
    QFile::remove(path(QStringLiteral("package/Module.list")));
    // A new window is needed because the range is taken from the list during construction.
    CProgressDlg unknown(i_oPlaces.sExeFolder);
    EXPECT_EQ(unknown.getProgressBar()->maximum(), 65535);
}

TEST(UpdateDlgIconTest, MinimisedIconIsCentred)
{
    // The results match (outer - icon + 1) / 2 in whole numbers: (100 - 32 + 1) / 2 gives 34 and
    // (50 - 32 + 1) / 2 gives 9. One pixel more each way gives 35 and 10, so an odd remainder
    // rounds up.
    EXPECT_EQ(CUpdateDlg::queryIconPos(QSize(100, 50), QSize(32, 32)), QPoint(34, 9));
    EXPECT_EQ(CUpdateDlg::queryIconPos(QSize(101, 51), QSize(32, 32)), QPoint(35, 10));
    const QIcon icon = CUpdateDlg::makeIcon();
    EXPECT_EQ(icon.availableSizes().size(), 3);
}

} // namespace
} // namespace kelp::updater
