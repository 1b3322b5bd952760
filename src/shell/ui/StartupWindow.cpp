/*
 * Builds a borderless start window of three rows: image, guidance pane and progress bar. The
 * constructor stores the vendor first because _createComponents reads it, and centres the window
 * only after the build has given it a size.
 */
#include "shell/ui/StartupWindow.h"

#include "gui/ResourceLoader.h"
#include "gui/ui/GuidancePane.h"
#include "gui/ui/GuidancePaneFactory.h"
#include "gui/ui/LabelFactory.h"
#include "gui/ui/ProgressBarFactory.h"
#include "gui/ui/SafetyProgressBar.h"

#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

namespace kelp::shell {

StartupWindow::StartupWindow(const QString &vendor) : i_sVendor(vendor)
{
    // Closing deletes the object, so it must be created with new, and whoever keeps a pointer
    // needs a guarded one such as QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    _buildWindow();
    // Centred by whole halves of the screen and the window.
    if (const QScreen *screen = this->screen()) {
        // The screen's own offset counts: on a 1920 by 1080 screen starting at (1920, 0), a window
        // of 401 by 300 goes to x = 1920 + 960 - 200 = 2680 and y = 540 - 150 = 390.
        const QRect area = screen->geometry();
        move(area.x() + area.width() / 2 - width() / 2,
             area.y() + area.height() / 2 - height() / 2);
    }
}

StartupWindow::~StartupWindow() = default;

void StartupWindow::_createComponents()
{
    QLabel *image = gui::LabelFactory::getInstance()->create(QString::fromLatin1(KEY_IMAGE),
                                                             Qt::AlignCenter);
    image->setParent(this);
    // Without a vendor or a picture the label stays blank but is still registered, as
    // _layoutComponents looks it up.
    if (!i_sVendor.isEmpty()) {
        if (const std::optional<QImage> picture =
                gui::ResourceLoader::getInstance().getStartupImage(i_sVendor))
            image->setPixmap(QPixmap::fromImage(*picture));
    }
    i_mprCmp.addComponent(image);

    i_oGuidance = gui::GuidancePaneFactory::getInstance()->create(
        QString::fromLatin1(KEY_GUIDANCE), GUIDANCE_LINES, GUIDANCE_HEIGHT);
    i_oGuidance->setParent(this);
    i_mprCmp.addComponent(i_oGuidance);

    gui::SafetyProgressBar *progress =
        gui::ProgressBarFactory::getInstance()->create(QString::fromLatin1(KEY_PROGRESS));
    progress->setParent(this);
    // A range of 0 to 0 is the toolkit's running (indeterminate) mode.
    progress->setRange(0, 0);
    i_mprCmp.addComponent(progress);
}

void StartupWindow::_layoutComponents()
{
    auto *layout = new QGridLayout(this);
    layout->addWidget(i_mprCmp.getComponentAs<QWidget>(QString::fromLatin1(KEY_IMAGE)), 0, 0,
                      Qt::AlignCenter);
    layout->addWidget(i_oGuidance, 1, 0);
    layout->addWidget(i_mprCmp.getComponentAs<QWidget>(QString::fromLatin1(KEY_PROGRESS)), 2, 0);
    layout->setRowStretch(1, 1);
    // Sizes the window to its contents now, since the centring reads width and height.
    adjustSize();
}

} // namespace kelp::shell
