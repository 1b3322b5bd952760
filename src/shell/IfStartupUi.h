// What the start-up sequence needs of the windows while it runs on its own thread: the look
// and fonts, the start window with its guidance pane, the main window and the printer-management
// window. The widget side installs its implementation, which does each step on the GUI thread
// while the start-up thread waits; tests install a headless one.
#pragma once

#include <QtCore/QString>

class QObject;

namespace kelp::shell {

class IfStartupUi {
public:
    virtual ~IfStartupUi() = default;

    // The look and feel, then the fonts of the widget settings.
    virtual void initLookAndFeel() = 0;
    // Opens the start window of the vendor edition (no image for an unknown one) and returns
    // its guidance pane.
    virtual QObject *openStartupWindow(const QString &vendor) = 0;
    virtual void closeStartupWindow() = 0;
    // Makes the vendor's main window, which registers itself with the main-window holder;
    // false when there is none (the abort sequence has been asked for then).
    virtual bool createMainWindow(const QString &vendor) = 0;
    // Opens the printer-management window; false when there is none.
    virtual bool openPrinterManageWindow() = 0;
};

} // namespace kelp::shell
