// The update run's surroundings made of widgets: message boxes captioned "Update", the progress
// window, the wait cursor, a pause that keeps the windows drawn, and log lines as warnings of the
// "kelp.updater" category (on the error output unless a handler takes them). GUI thread.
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
    void log(const QString &line) override;
};

} // namespace kelp::updater
