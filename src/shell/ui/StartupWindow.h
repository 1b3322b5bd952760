// The undecorated window shown while the program starts: the vendor edition's start image, a
// guidance pane of the start's progress lines and a running progress bar. GUI thread only; it
// owns itself (deleted when closed) and is closed by the start mode.
#pragma once

#include "gui/ui/AbMappableWindow.h"

namespace kelp::gui {
class GuidancePane;
}

namespace kelp::shell {

class StartupWindow : public gui::AbMappableWindow {
    Q_OBJECT

public:
    static constexpr const char *KEY_IMAGE = "lb_______";
    static constexpr const char *KEY_GUIDANCE = "sp000____";
    static constexpr const char *KEY_PROGRESS = "pb000____";
    static constexpr int GUIDANCE_LINES = 30;
    static constexpr int GUIDANCE_HEIGHT = 120;

    // Builds, localises, lays out and shows the window, centred on the screen. vendor must be a
    // known edition or empty (then there is no image).
    explicit StartupWindow(const QString &vendor);
    ~StartupWindow() override;

    gui::GuidancePane *getGuidance() const { return i_oGuidance; }

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    QString i_sVendor;
    gui::GuidancePane *i_oGuidance = nullptr;
};

} // namespace kelp::shell
