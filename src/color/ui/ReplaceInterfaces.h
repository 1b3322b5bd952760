// The interfaces between the colour replacement tab, its group, its mode tabs and its job
// preview, and where the tab finds the editor's registries and guidance. GUI thread unless an
// operation says otherwise.
#pragma once

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

namespace kelp::jobmodel {
class XmlPrint;
}

namespace kelp::printsettings {
class ColorReplaceControler;
class PropColorReplace;
} // namespace kelp::printsettings

namespace kelp::settings {
class AbDeviceProfileControler;
}

namespace kelp::color {

using ReplacePresetPtr = std::shared_ptr<printsettings::PropColorReplace>;
// A spot index or a packed KCMY value of the colour being set up; none when nothing is chosen.
using OptInt = std::optional<int>;

// A colleague of the replacement tab (the group).
class IfReplaceColleague {
public:
    virtual ~IfReplaceColleague() = default;
    virtual void forceSetTarget(jobmodel::XmlPrint *print) = 0;
    virtual void forceDisp() = 0;
};

// A replacement mode tab of the group (multi-colour, gradation, mono-colour).
class IfReplaceContent {
public:
    virtual ~IfReplaceContent() = default;
    virtual void forceSetTarget(const QList<int> &inks) = 0;
    virtual void forceSetProperty(const ReplacePresetPtr &preset) = 0;
    virtual void forceDisp() = 0;
};

// What the job preview's mouse forwarders report to (points in viewer pixels).
class IfReplacePreviewObserver {
public:
    virtual ~IfReplacePreviewObserver() = default;
    virtual void mouseWheelMoved() = 0;
    virtual void mouseExited() = 0;
    virtual void changeSelected(const QPoint &point, Qt::MouseButton button) = 0;
    virtual void changeMousePoint(const QPoint &point) = 0;
};

// The editor services the replacement tab uses: its printer's registries, the installed special
// inks of the printer, the guidance pane, the progress indicator and the editor's enabled state.
// By default the open editor's (EditorControler); a test bench installs its own.
struct ReplaceSources {
    printsettings::ColorReplaceControler *replace = nullptr;
    settings::AbDeviceProfileControler *profiles = nullptr;
    // The ink codes of the printer's slots in slot order; none without a printer status.
    std::function<std::optional<QList<int>>()> slotInks;
    std::function<void(const QString &)> showAdvice;
    std::function<void(const QString &)> showWarning;
    std::function<void()> startProgress;
    std::function<void()> stopProgress;
    std::function<void(bool)> setEditorEnabled;
    // The print method of the jobs under edit (the job folder's method).
    int method = 0;

    // Replaces the editor's services for a test bench; an empty function restores them.
    static void setLookup(std::function<ReplaceSources()> lookup);
    static ReplaceSources get();
    // Busy: the progress running and the editor disabled; not busy: the editor enabled again
    // and the progress stopped.
    void setBusy(bool busy) const;
};

} // namespace kelp::color
