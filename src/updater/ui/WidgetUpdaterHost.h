// The update run's surroundings made of widgets: message boxes captioned "Update", the progress
// window, the wait cursor and a pause that keeps the windows drawn. GUI thread.
#pragma once

#include "updater/IfUpdaterHost.h"

namespace kelp::updater {

class WidgetUpdaterHost final : public IfUpdaterHost {
public:
    std::unique_ptr<Progress> createProgress(const QString &exeFolder) override;
    void showError(const QString &text) override;
    void showInformation(const QString &text) override;
    void setWaitCursor(bool on) override;
    void pause(int ms) override;
};

} // namespace kelp::updater
