// The density tabs of the colour-adjust group: total density, and the contrast and per-ink
// densities (with the tone range of cyan, magenta and yellow) of the vector and raster parts of
// a page. Each value (-50 .. 50) goes straight into the open colour-adjust preset; the small
// previews show what it does. GUI thread.
#pragma once

#include "color/ColorEditInterfaces.h"

#include "gui/ui/AbMappablePanel.h"
#include "gui/ui/AbTabablePanel.h"

#include <memory>

class QButtonGroup;
class QTabWidget;

namespace kelp::gui {
class NumberSpinner;
class StrategicViewer;
} // namespace kelp::gui

namespace kelp::printsettings {
class AbPropColorAdjust;
}

namespace kelp::color {

class AbColorAdjustGroup;
class AbDensityPanel;
// A forward declaration is enough for the unique_ptr below only as long as the destructor of
// ColorDensityComponent stays in the source file.
class AbGummaAlgorithm;

// One ink's density: a spinner and the wedge.
class DensityComponent final : public gui::AbMappablePanel {
    Q_OBJECT

public:
    // ColorDensityComponent uses the same key. The two do not clash because each component
    // registers its widgets in its own mapper and hears only its own spinner.
    static constexpr const char *SPN_VALUE = "sn______a";
    static constexpr const char *VWR_VALUE = "pl______d";
    // Size passed to calcCurve() by ColorDensityComponent; the wedge itself does not use it.
    static constexpr int CURVE_SIZE = 80;

    // The ink is handed back unchanged in each call to the target, which is not owned and has to
    // outlive the component.
    DensityComponent(int ink, const QString &key, IfDensityAdjust *target);
    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;
    // Reloads spinner and wedge from the target without writing anything; to be called whenever
    // the target's preset changes.
    void setDefault();
    int getDensity() const;
    // Hides the non-virtual QWidget::setEnabled() and affects the spinner only, so the preview
    // keeps its normal look. A call through a QWidget pointer would disable the whole component
    // instead.
    void setEnabled(bool flag);
    gui::NumberSpinner *getSpinner() const { return i_snValue; }
    gui::StrategicViewer *getViewer() const { return i_vwrValue; }

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    // One of the AbPropColorAdjust::COLOR_ values, or 0 for the total.
    int i_cdInk;
    IfDensityAdjust *i_oDensity;
    gui::NumberSpinner *i_snValue = nullptr;
    gui::StrategicViewer *i_vwrValue = nullptr;
};

// A colour's density with its tone range, previewed as the range's gamma curve.
class ColorDensityComponent final : public gui::AbMappablePanel, public IfPreviewCurve {
    Q_OBJECT

public:
    static constexpr const char *SPN_VALUE = "sn______a";
    static constexpr const char *RDO_HIGHLIGHT = "rb505p105";
    static constexpr const char *RDO_MIDDLE = "rb506p106";
    static constexpr const char *RDO_SHADOW = "rb507p107";
    static constexpr const char *VWR_VALUE = "pl______d";

    ColorDensityComponent(int ink, const QString &key, IfDensityAdjust *target);
    ~ColorDensityComponent() override;
    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;
    // Loads density and range from the target and picks the matching curve; until it has run,
    // getCurve() is empty unless the user has chosen a range.
    void setDefault();
    void setEnabled(bool flag);
    std::optional<CurveData> getCurve() const override;
    // 1 highlight, 2 middle, 3 shadow: the range shown.
    int getShownType() const;
    gui::NumberSpinner *getSpinner() const { return i_snValue; }
    gui::StrategicViewer *getViewer() const { return i_vwrValue; }

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    // Checks the button of a range silently; it changes neither the preset nor the curve, so the
    // caller must also use _setAlgorithm().
    void _selectType(int type);
    void _setAlgorithm(int type);

    int i_cdInk;
    IfDensityAdjust *i_oDensity;
    // Generator of the range shown, replaced whenever the range changes. Null after construction.
    std::unique_ptr<AbGummaAlgorithm> i_algCurve;
    gui::NumberSpinner *i_snValue = nullptr;
    QButtonGroup *i_grpType = nullptr;
    gui::StrategicViewer *i_vwrValue = nullptr;
};

// The contrast of a part, previewed as the contrast curve.
class ContrastComponent final : public gui::AbMappablePanel, public IfPreviewCurve {
    Q_OBJECT

public:
    static constexpr const char *SPN_VALUE = "sn____cna";
    static constexpr const char *VWR_VALUE = "pl_____cn";

    // Takes the panel and not an IfDensityAdjust, because the contrast functions are declared on
    // AbDensityPanel.
    ContrastComponent(const QString &key, AbDensityPanel *panel);
    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;
    void setDefault();
    void setEnabled(bool flag);
    // Built from the panel's stored contrast, so it always has a value, even with no preset open.
    std::optional<CurveData> getCurve() const override;
    gui::NumberSpinner *getSpinner() const { return i_snValue; }

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    AbDensityPanel *i_mdtPanel;
    gui::NumberSpinner *i_snValue = nullptr;
    gui::StrategicViewer *i_vwrValue = nullptr;
};

// Common part of the raster and vector tabs: it builds the five components, loads them and serves
// as the target they write to. Derived classes supply only the preset accessors of their part, and
// must call _buildPanel() in their own constructors.
class AbDensityPanel : public gui::AbTabablePanel,
                       public IfDensityAdjust,
                       public IfColorAdjustContent {
    Q_OBJECT

public:
    static constexpr const char *CMP_CONTRAST = "cp_____cn";
    static constexpr const char *CMP_BLACK = "cp______b";
    static constexpr const char *CMP_CYAN = "cp______c";
    static constexpr const char *CMP_MAGENTA = "cp______m";
    static constexpr const char *CMP_YELLOW = "cp______y";

    // Keeps a share of the preset and edits it in place; null is allowed and disables the inputs.
    void forceSetTarget(const PresetPtr &preset) override;
    // Copies this part's values from the open preset into the destination. Does nothing if either
    // is absent or of another class.
    void forceReflectProperty(const PresetPtr &destination) override;
    // Nothing is pending at this point, since each edit is written to the preset as it happens.
    void forcePropertyUpdate() override {}
    void forceDisp() override {}
    virtual void setContrast(int value) = 0;
    virtual int getContrast() const = 0;

    ContrastComponent *getContrastComponent() const { return i_cmpCont; }
    DensityComponent *getBlackComponent() const { return i_cmpBlack; }
    ColorDensityComponent *getColorComponent(int ink) const;

protected:
    AbDensityPanel(AbColorAdjustGroup *group, const QString &key, QTabWidget *tabPane);
    void _createComponents() override;
    void _layoutComponents() override;
    // The part's values of the preset (illustration or image).
    virtual void _copyPart(const printsettings::AbPropColorAdjust &source,
                           printsettings::AbPropColorAdjust &target) const = 0;

    // Told when the black density starts or stops being zero. May be null, so check before use.
    AbColorAdjustGroup *i_mdtrGrp;
    ContrastComponent *i_cmpCont = nullptr;
    DensityComponent *i_cmpBlack = nullptr;
    ColorDensityComponent *i_cmpCyan = nullptr;
    ColorDensityComponent *i_cmpMagenta = nullptr;
    ColorDensityComponent *i_cmpYellow = nullptr;
    // The preset being edited, shared with its other holders; null means no usable preset, a case
    // every accessor in the derived classes has to handle.
    std::shared_ptr<printsettings::AbPropColorAdjust> i_propAdj;
};

// The raster (image) part.
class ImgDensityPanel final : public AbDensityPanel {
    Q_OBJECT

public:
    ImgDensityPanel(AbColorAdjustGroup *group, const QString &key, QTabWidget *tabPane);
    void setDensityType(int ink, int type) override;
    void setDensity(int ink, int value) override;
    int getDensityType(int ink) const override;
    int getDensity(int ink) const override;
    void setContrast(int value) override;
    int getContrast() const override;

protected:
    void _copyPart(const printsettings::AbPropColorAdjust &source,
                   printsettings::AbPropColorAdjust &target) const override;
};

// The vector (illustration) part.
class IllDensityPanel final : public AbDensityPanel {
    Q_OBJECT

public:
    IllDensityPanel(AbColorAdjustGroup *group, const QString &key, QTabWidget *tabPane);
    void setDensityType(int ink, int type) override;
    void setDensity(int ink, int value) override;
    int getDensityType(int ink) const override;
    int getDensity(int ink) const override;
    void setContrast(int value) override;
    int getContrast() const override;

protected:
    void _copyPart(const printsettings::AbPropColorAdjust &source,
                   printsettings::AbPropColorAdjust &target) const override;
};

// The total density.
class AllDensityPanel final : public gui::AbTabablePanel,
                              public IfDensityAdjust,
                              public IfColorAdjustContent {
    Q_OBJECT

public:
    static constexpr const char *CMP_ALL = "cp____all";
    static constexpr const char *LBL_ALL = "lb___p109";

    AllDensityPanel(AbColorAdjustGroup *group, const QString &key, QTabWidget *tabPane);
    void forceSetTarget(const PresetPtr &preset) override;
    void forceReflectProperty(const PresetPtr &destination) override;
    void forcePropertyUpdate() override {}
    void forceDisp() override {}
    // The total has no tone range, so the type is ignored here and reads as 0 below.
    void setDensityType(int, int) override {}
    // The ink is ignored: whatever index comes in, the one total value is set.
    void setDensity(int ink, int value) override;
    int getDensityType(int) const override { return 0; }
    int getDensity(int ink) const override;
    DensityComponent *getComponent() const { return i_cmpAll; }

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    std::shared_ptr<printsettings::AbPropColorAdjust> i_propAdj;
    DensityComponent *i_cmpAll = nullptr;
};

} // namespace kelp::color
