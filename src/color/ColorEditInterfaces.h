// The interfaces between the colour tab's frames, preset lists, curve-tab groups, curve tabs and
// curve painters. All are called on the GUI thread.
#pragma once

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPoint>

#include <memory>
#include <optional>

namespace kelp::jobmodel {
class XmlEdit;
class XmlPrint;
} // namespace kelp::jobmodel

namespace kelp::printsettings {
class AbPropCurve;
}

namespace kelp::color {

using CurveData = QList<int>;
using CurveControls = QMap<int, QPoint>;
using PresetPtr = std::shared_ptr<printsettings::AbPropCurve>;

// What the curve painters read from a curve editor.
class IfColorCurveData {
public:
    virtual ~IfColorCurveData() = default;
    // The ink's current curve, or with previous its curve of the last update; none when the
    // ink is not shown.
    virtual std::optional<CurveData> getCurveData(int ink, bool previous) const = 0;
    virtual std::optional<CurveControls> getControls(int ink) const = 0;
    virtual std::optional<QPoint> getActiveCtrl(int ink) const = 0;
};

// What the multi ink-limit painter reads: the limit curve of index 1 or 2 and the primary
// limit in percent.
class IfMultiCurveData {
public:
    virtual ~IfMultiCurveData() = default;
    virtual std::optional<CurveData> getCurveData(int which, int ink) const = 0;
    virtual double getPrimaryPercent(int ink) const = 0;
};

// A component that has a preview curve (density and contrast components).
class IfPreviewCurve {
public:
    virtual ~IfPreviewCurve() = default;
    virtual std::optional<CurveData> getCurve() const = 0;
};

// The editing operations of a curve viewer's mouse, key and focus handlers; points in display
// units (input, output 0 .. 255).
class IfCurveControl {
public:
    virtual ~IfCurveControl() = default;
    virtual void setControlPoint(const QPoint &point) = 0;
    virtual void releaseControlPoint() = 0;
    virtual void movingControlPoint(const QPoint &point) = 0;
    virtual void moveUpControlPoint() = 0;
    virtual void moveRightControlPoint() = 0;
    virtual void moveLeftControlPoint() = 0;
    virtual void moveDownControlPoint() = 0;
    virtual void lostCurveFocus() = 0;
    virtual void gainedCurveFocus() = 0;
    virtual void deleteActiveControlPoint() = 0;
    virtual void changeActiveControlPointToRight() = 0;
    virtual void changeActiveControlPointToLeft() = 0;
};

// A content tab of a curve-tab group.
class IfColorAdjustContent {
public:
    virtual ~IfColorAdjustContent() = default;
    // The open preset, or null for the standard entry.
    virtual void forceSetTarget(const PresetPtr &preset) = 0;
    // Writes this tab's part of the open preset into destination (a new preset).
    virtual void forceReflectProperty(const PresetPtr &destination) = 0;
    // The preset was saved: take a new snapshot for Undo.
    virtual void forcePropertyUpdate() = 0;
    virtual void forceDisp() = 0;
};

// The preset list and the curve-tab group of a colour-adjust tab.
class IfColorAdjustColleague {
public:
    virtual ~IfColorAdjustColleague() = default;
    virtual void forceSetTarget(jobmodel::XmlEdit *edit, jobmodel::XmlPrint *print) = 0;
    virtual void forceSetTarget(const PresetPtr &preset) = 0;
    virtual void forceDisp() = 0;
};

// A tab or list of the colour edit frame.
class IfColorEditColleague {
public:
    virtual ~IfColorEditColleague() = default;
    virtual void forceSetTarget(jobmodel::XmlEdit *edit, jobmodel::XmlPrint *print) = 0;
    virtual void forceDisp() = 0;
};

// A tab of the colour edit frame that keeps preset files.
class IfColorPropEditColleague {
public:
    virtual ~IfColorPropEditColleague() = default;
    // Writes the tab's preset file; false when it could not be written.
    [[nodiscard]] virtual bool forcePropertyUpdate() = 0;
    virtual void forcePropertyDispose() = 0;
};

// What the density components write to: a density panel.
class IfDensityAdjust {
public:
    virtual ~IfDensityAdjust() = default;
    virtual void setDensityType(int ink, int type) = 0;
    virtual void setDensity(int ink, int value) = 0;
    virtual int getDensityType(int ink) const = 0;
    virtual int getDensity(int ink) const = 0;
};

} // namespace kelp::color
