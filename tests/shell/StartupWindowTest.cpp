// The start window under the off-screen platform: the vendor's picture, the progress lines and
// the running bar, centred; a picture of it is saved for a look.
#include "ShellTestSupport.h"

#include "shell/ui/StartupWindow.h"

#include "foundation/logging/MsgIssue.h"
#include "gui/ui/GuidancePane.h"
#include "gui/ui/SafetyProgressBar.h"

#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

namespace kelp::shell::shelltest {
namespace {

// Builds the start window off-screen and checks it from outside, through its widgets' keys and
// geometry. The fixture prepares the environment, the settings seams and the vendor pictures under
// root(), and each test then makes a window for one edition name. The first test sends messages to
// the guidance pane, runs pending events by hand, checks the layout and follows the window until
// it is deleted. The second looks only at the picture label.
class StartupWindowTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Prologue::envInit());
        settings::SettingsSeams::install();
        // QFile::copy creates no folders, so Image has to exist before the pictures are copied
        // into it.
        QDir().mkpath(root() + QStringLiteral("/Image"));
        for (const char *vendor : {"Talvor", "Hollin"}) {
            const QString name = QString::fromLatin1(vendor) + QStringLiteral("Startup.gif");
            QFile::copy(test::sourcePath(QStringLiteral("install/Image/") + name),
                        root() + QStringLiteral("/Image/") + name);
        }
    }
};

TEST_F(StartupWindowTest, ShowsTheVendorPictureTheLinesAndARunningBar)
{
    auto *window = new StartupWindow(QStringLiteral("Talvor"));
    // Turns null once the window is destroyed, which lets the end of the test see that closing
    // also deletes it.
    QPointer<StartupWindow> guard(window);
    for (const char *key : {"IJ0_ENV005_VERSION", "IJ0_ENV054_CHK_PRN"})
        foundation::MsgIssue::quietInfo(window->getGuidance(),
                                        foundation::MsgLocalizer::getString(QString::fromLatin1(key)));
    foundation::MsgIssue::quietInfo(
        window->getGuidance(),
        foundation::MsgLocalizer::getFormatString(QStringLiteral("IJ1_APP023_OPEN_WINDOW"),
                                                  {foundation::LiteralLocalizer::getString(
                                                      QStringLiteral("w009"))}));
    QApplication::processEvents();

    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    const auto *image =
        window->getComponentMapper().getComponentAs<QLabel>(QString::fromLatin1(StartupWindow::KEY_IMAGE));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->pixmap().size(), QSize(320, 200));
    EXPECT_EQ(window->getGuidance()->objectName(), QString::fromLatin1(StartupWindow::KEY_GUIDANCE));
    // Two messages from the loop and the open-window one make three.
    EXPECT_EQ(window->getGuidance()->getLine(), 3);
    const auto *bar = window->getComponentMapper().getComponentAs<gui::SafetyProgressBar>(
        QString::fromLatin1(StartupWindow::KEY_PROGRESS));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->maximum(), 0);  // running mode
    const QRect screen = window->screen()->geometry();
    // One pixel of slack, because QRect::center() halves in integers: a window 320 wide at x 240
    // on a screen 801 wide has its centre at 399, the screen at 400.
    EXPECT_LE(std::abs(window->geometry().center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(window->geometry().center().y() - screen.center().y()), 1);
    // Picture above, lines in the middle, bar at the bottom.
    EXPECT_LT(image->geometry().bottom(), window->getGuidance()->geometry().top());
    EXPECT_LT(window->getGuidance()->geometry().bottom(), bar->geometry().top());

    const QImage picture = window->grab().toImage();
    const QString out = test::testOutputDir();
    QDir().mkpath(out);
    EXPECT_TRUE(picture.save(out + QStringLiteral("/StartupWindow.png")));

    window->close();
    QApplication::processEvents();
    // No event loop is running here, and processEvents() alone does not deliver deferred deletes,
    // so they are sent explicitly before guard is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

TEST_F(StartupWindowTest, UnknownEditionShowsNoPicture)
{
    auto *window = new StartupWindow(QString());
    const auto *image =
        window->getComponentMapper().getComponentAs<QLabel>(QString::fromLatin1(StartupWindow::KEY_IMAGE));
    // The label has to exist even without a picture; only its pixmap is null.
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->pixmap().isNull());
    window->close();
}

} // namespace
} // namespace kelp::shell::shelltest
