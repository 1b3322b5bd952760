// The curve tabs built on the curve editor: the ink-list tabs of gray balance, linearisation and
// single ink limit, the separation tab (one curve, ink 4) and the two K-ratio tabs (black and
// mixed ratio of the vector and raster parts, with their validity switch). GUI thread.
#pragma once

#include "color/ui/AbCurvePanel.h"

#include <QtCore/QObject>

namespace kelp::gui {
class ListPane;
class StoppableCheckBox;
class StoppableList;
} // namespace kelp::gui

namespace kelp::printsettings {
class AbPropColorAdjust;
}

namespace kelp::color {

// Also tells the panel when the list's selection has become empty.
class InkListNoSelectListener final : public QObject {
    Q_OBJECT

public:
    InkListNoSelectListener(gui::IfComponentObserver *observer, gui::StoppableList *list);

private:
    // Not owned; receives the event for an emptied selection.
    gui::IfComponentObserver *i2_obsvCmp;
};

// A curve editor with a multi-selection ink list and the show-all check box.
class AbColorCurvePanel : public AbCurvePanel {
    Q_OBJECT

public:
    static constexpr const char *LBL_INKS = "lb___p136";
    static constexpr const char *LST_INKS = "lt501____";
    static constexpr const char *CHK_ALL = "cb507p134";

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;
    void forceDisp() override;
    // The inner list of the pane, available once _createComponents has run.
    gui::StoppableList *getInkList() const;

protected:
    // Does not build the panel. A concrete subclass has to call _buildPanel in its own
    // constructor, when its overrides can be reached.
    AbColorCurvePanel(AbColorAdjustGroup *group, const QString &key, QTabWidget *tabPane,
                      int visibleRows);
    void _createComponents() override;
    QWidget *_createInkBox() override;
    void _setEnabled(bool flag) override;
    void _setDefault() override;
    // Both list methods are virtual here, and forceDisp picks one of them by whether a preset is
    // set.
    virtual void _clearInkList();
    virtual void _initInkList();
    virtual void _processInkListSelectionChanged();
    virtual void _processDisplayAllInksChanged();

    // Null until _createComponents has run, as is the check box below.
    gui::ListPane *i_ltInks = nullptr;
    gui::StoppableCheckBox *i_cbAll = nullptr;
    // Handed to the list pane when it is created, so it has to be set by the constructor before
    // the build. The gray and linearisation tabs use 4, the limit tab 6.
    int i_iVisibleRows;
};

// Curves for the profile's gray balance inks, stored under V1_2 keys. The list stays empty when
// the profile does not support gray balance.
class GrayCurvePanel final : public AbColorCurvePanel {
    Q_OBJECT

public:
    GrayCurvePanel(AbColorAdjustGroup *group, const QString &key, QTabWidget *tabPane);
    void forceReflectProperty(const PresetPtr &destination) override;

protected:
    void _initInkMap() override;
    std::optional<CurveData> _getDefaultCurve(int ink) const override;
};

// Curves for the profile's adjustable inks, stored under V3 keys, when the profile supports
// linearisation.
class LinearizationPanel final : public AbColorCurvePanel {
    Q_OBJECT

public:
    LinearizationPanel(AbColorAdjustGroup *group, const QString &key, QTabWidget *tabPane);
    void forceReflectProperty(const PresetPtr &destination) override;

protected:
    void _initInkMap() override;
    std::optional<CurveData> _getDefaultCurve(int ink) const override;
};

// One ink-limit curve per profile ink, for profiles of major version below 3.
class LimitCurvePanel final : public AbColorCurvePanel {
    Q_OBJECT

public:
    LimitCurvePanel(AbColorAdjustGroup *group, const QString &key, QTabWidget *tabPane);
    void forceReflectProperty(const PresetPtr &destination) override;

protected:
    void _initInkMap() override;
    std::optional<CurveData> _getDefaultCurve(int ink) const override;
};

// The separation adjustment: the limit curve of ink 4 only.
class SeparationCurvePanel final : public AbCurvePanel {
    Q_OBJECT

public:
    // Used as ink code, map key and fixed target alike, so the three cannot disagree.
    static constexpr int SEPARATION_INK = 4;

    SeparationCurvePanel(AbColorAdjustGroup *group, const QString &key, QTabWidget *tabPane);
    // Starts editing of the fixed ink, since there is no list whose selection could do it.
    void forceSetTarget(const PresetPtr &preset) override;
    void forceReflectProperty(const PresetPtr &destination) override;

protected:
    void _initInkMap() override;
    std::optional<CurveData> _getDefaultCurve(int ink) const override;
};

// Shared behaviour of the two ratio tabs. The subclass decides which part's flag, density and keys
// are used, while the list handling, the switch and the copying live here.
class AbKRatioCurvePanel : public AbCurvePanel {
    Q_OBJECT

public:
    static constexpr const char *LBL_INKS = "lb___p136";
    static constexpr const char *LST_INKS = "lt501____";
    static constexpr const char *CHK_ALL = "cb507p134";
    static constexpr const char *CHK_VALID = "cb509p138";

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;
    void forceDisp() override;
    void forceReflectProperty(const PresetPtr &destination) override;
    // The part's black density changed: a non-zero density clears the validity.
    void forceCheckValid();
    // Valid after _createComponents, which creates the pane it reads from.
    gui::StoppableList *getInkList() const;
    gui::StoppableCheckBox *getValidBox() const { return i_cbValid; }

protected:
    // Leaves building to the subclass, because the pure virtual methods below cannot be called
    // while this constructor runs.
    AbKRatioCurvePanel(AbColorAdjustGroup *group, const QString &key, QTabWidget *tabPane);
    void _createComponents() override;
    QWidget *_createInkBox() override;
    void _setEnabled(bool flag) override;
    void _setDefault() override;
    void _initInkMap() override;
    std::optional<CurveData> _getDefaultCurve(int ink) const override;
    void _initInkList();
    void _clearInkList();

    // Writes the flag to the preset and then applies it to the widgets through _applyEnableKRatio.
    virtual void _setEnableKRatio(bool flag) = 0;
    // Reads the flag from the preset, not from the check box; false without a suitable preset.
    virtual bool _isEnableKRatio() const = 0;
    // Tells whether the user may change the flag at all, which is the case while the part's black
    // density is 0.
    virtual bool _getValidEnabled() const = 0;
    // The part's keys of a ratio item.
    virtual QString _curveKey(int item) const = 0;
    virtual QString _ctrlKey(int item) const = 0;
    virtual QString _suppKey(int item) const = 0;
    // Called after the curve keys are copied, so the destination ends with curves and flag from
    // the same source.
    virtual void _copyValid(const printsettings::AbPropColorAdjust &source,
                            printsettings::AbPropColorAdjust &target) const = 0;
    // Enables or disables the editor and repaints, without touching the preset. Enabling also
    // drops the current selection and target.
    void _applyEnableKRatio(bool flag);

    gui::ListPane *i_ltInks = nullptr;
    gui::StoppableCheckBox *i_cbAll = nullptr;
    // Its enabled state follows _getValidEnabled and not the flag given to _setEnabled.
    gui::StoppableCheckBox *i_cbValid = nullptr;
};

// The ratio tab of the vector part: a thin binding of the flag, density and keys whose accessors
// carry Ill in their names.
class IllKRatioCurvePanel final : public AbKRatioCurvePanel {
    Q_OBJECT

public:
    IllKRatioCurvePanel(AbColorAdjustGroup *group, const QString &key, QTabWidget *tabPane);

protected:
    void _setEnableKRatio(bool flag) override;
    bool _isEnableKRatio() const override;
    bool _getValidEnabled() const override;
    QString _curveKey(int item) const override;
    QString _ctrlKey(int item) const override;
    QString _suppKey(int item) const override;
    void _copyValid(const printsettings::AbPropColorAdjust &source,
                    printsettings::AbPropColorAdjust &target) const override;
};

// The raster counterpart, bound to the Img accessors. Both tabs can work on one preset because
// their keys and flags are separate.
class ImgKRatioCurvePanel final : public AbKRatioCurvePanel {
    Q_OBJECT

public:
    ImgKRatioCurvePanel(AbColorAdjustGroup *group, const QString &key, QTabWidget *tabPane);

protected:
    void _setEnableKRatio(bool flag) override;
    bool _isEnableKRatio() const override;
    bool _getValidEnabled() const override;
    QString _curveKey(int item) const override;
    QString _ctrlKey(int item) const override;
    QString _suppKey(int item) const override;
    void _copyValid(const printsettings::AbPropColorAdjust &source,
                    printsettings::AbPropColorAdjust &target) const override;
};

} // namespace kelp::color
