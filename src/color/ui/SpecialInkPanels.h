// The two special-ink tabs of the special-colour tab: composition ("pl___t209": overprint, its
// order and quality, automatic special-colour and clear composition with their areas and a
// density per ink) and emphasis ("pl___t208": emphasis on or off, a maximum density per
// non-clear ink and the CMYK and RGB thresholds). Both show one row (name, percent spinner,
// unit) per ink of the job's special ink set, rebuilt for every new target; the densities are
// stored 0 to 255 and shown in percent. GUI thread; owned by the special-colour tab's pane.
#pragma once

#include "color/IfSpecialColorAdjustColleague.h"

#include "editor/IfSpecialColorsetRelatedColleague.h"

#include "gui/ui/AbTabablePanel.h"

#include <QtCore/QList>

#include <optional>

class QButtonGroup;
class QGridLayout;
class QLabel;
class QTabWidget;

namespace kelp::gui {
class NumberSpinner;
class StoppableCheckBox;
} // namespace kelp::gui

namespace kelp::color {

class SpecialColorAdjustPanel;

// The ink rows both tabs share: keys, building and the listeners' pause.
class AbSpecialInkPanel : public gui::AbTabablePanel,
                          public IfSpecialColorAdjustColleague,
                          public editor::IfSpecialColorsetRelatedColleague {
    Q_OBJECT

public:
    static constexpr const char *PNL_INK = "pl____ink";

    void forceSetTarget(jobmodel::XmlEdit *edit, jobmodel::XmlPrint *print) override;
    void forceSpecialColorsetChanged() override {}

    // The colour codes of the rows shown, printer placeholders resolved.
    const QList<int> &getInks() const { return i_cdInk_a; }
    // Row i's spinner, label and unit; null when the row has none.
    gui::NumberSpinner *getRowSpinner(int row) const;
    QLabel *getRowLabel(int row) const;

    // "lb__ii1310": the label of colour code 131 in row 0, titled by the ink's name "i131".
    static QString rowLabelKey(int code, int row);
    static QString rowSpinnerKey(int row);
    static QString rowUnitKey(int row);

protected:
    AbSpecialInkPanel(QTabWidget *tabPane, const QString &key, SpecialColorAdjustPanel *mediator);

    // Builds the rows for the new target (after removing the old ones).
    virtual void _setupInkPanel() = 0;
    void _removeRows();
    // Makes row i's three widgets for colour code code at grid row gridRow of layout.
    void _addRow(int row, int code, QGridLayout *layout, int gridRow);
    // Shows a stored value in percent; a missing value shows empty.
    static void _showPercent(gui::NumberSpinner *spinner, std::optional<int> stored);
    // Pauses or resumes the listeners of these widgets.
    static void _stopListeners(const QList<QObject *> &widgets);
    static void _startListeners(const QList<QObject *> &widgets);
    QList<QObject *> _rowSpinners() const;

    SpecialColorAdjustPanel *i_mdtrAdj;
    jobmodel::XmlEdit *i_prmEdit = nullptr;
    jobmodel::XmlPrint *i_prmPrint = nullptr;
    QList<int> i_cdInk_a;
    // The set's own codes (placeholders kept), which decide what a clear ink is.
    QList<int> i_cdSet_a;
    QList<QWidget *> i_cmpRow_l;
};

class SpecialColorCompositionPanel final : public AbSpecialInkPanel {
    Q_OBJECT

public:
    static constexpr const char *CHK_OVERPRINT = "cb___p621";
    static constexpr const char *RDO_ORDER_SPECIAL = "rb___p610";
    static constexpr const char *RDO_ORDER_COLOR = "rb___p611";
    static constexpr const char *RDO_QUALITY_FAST = "rb___p614";
    static constexpr const char *RDO_QUALITY_NORMAL = "rb___p615";
    static constexpr const char *RDO_QUALITY_FINE = "rb___p616";
    static constexpr const char *CHK_COMPOSITION = "cb___p608";
    static constexpr const char *RDO_AREA_WHOLE = "rb___e612";
    static constexpr const char *RDO_AREA_VALID = "rb___e613";
    static constexpr const char *CHK_CLEAR = "cb___p618";
    static constexpr const char *RDO_CLEAR_WHOLE = "rb___e612c";
    static constexpr const char *RDO_CLEAR_VALID = "rb___e613c";
    static constexpr const char *PNL_ORDER = "pl_______o";
    static constexpr const char *PNL_COMPOSITION = "pl_______c";
    static constexpr const char *PNL_CLEAR = "pl_______cl";
    static constexpr const char *PNL_INK_CLEAR = "pl____inkc";

    SpecialColorCompositionPanel(QTabWidget *tabPane, const QString &key,
                                 SpecialColorAdjustPanel *mediator);
    ~SpecialColorCompositionPanel() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;
    void forceDisp() override;
    void forceSetSpecialColorCompositionEnabled(bool flag) { i_bEnabled = flag; }
    void forceSetSpecialColorOrderEnabled(bool flag) { i_bOrderEnabled = flag; }
    bool isCompositionEnabled() const { return i_bEnabled; }
    bool isOrderEnabled() const { return i_bOrderEnabled; }
    // Whether the tab may be edited now (enabled, and not a tiled or paneled job on a model
    // that composes in layers).
    bool isActive() const;

protected:
    void _createComponents() override;
    void _layoutComponents() override;
    void _setupInkPanel() override;
    void _setEnabled();

private:
    void _select(QButtonGroup *group, const char *key);
    QList<QObject *> _controls() const;

    bool i_bEnabled = true;
    bool i_bOrderEnabled = false;
    gui::StoppableCheckBox *i_cbOverprint = nullptr;
    gui::StoppableCheckBox *i_cbComposition = nullptr;
    gui::StoppableCheckBox *i_cbClear = nullptr;
    QButtonGroup *i_grpOrder = nullptr;
    QButtonGroup *i_grpQuality = nullptr;
    QButtonGroup *i_grpArea = nullptr;
    QButtonGroup *i_grpClearArea = nullptr;
    QWidget *i_pnlOrder = nullptr;
    QWidget *i_pnlComposition = nullptr;
    QWidget *i_pnlClear = nullptr;
    QWidget *i_pnlInk = nullptr;
    QWidget *i_pnlInkClear = nullptr;
};

class SpecialInkEmphasisPanel final : public AbSpecialInkPanel {
    Q_OBJECT

public:
    static constexpr const char *CHK_EMPHASIS = "cb___p601";
    static constexpr const char *SPN_CMYK = "sn_____cl";
    static constexpr const char *SPN_RGB = "sn_____rl";
    static constexpr const char *UNIT_CMYK = "lb___u111c";

    SpecialInkEmphasisPanel(QTabWidget *tabPane, const QString &key,
                            SpecialColorAdjustPanel *mediator);
    ~SpecialInkEmphasisPanel() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;
    void forceDisp() override;

protected:
    void _createComponents() override;
    void _layoutComponents() override;
    void _setupInkPanel() override;
    void _setEnabled();

private:
    // The maximum-density entry of row i (entries count non-clear inks only); -1 for a clear
    // ink's row.
    int _densityIndex(int row) const;

    gui::StoppableCheckBox *i_cbEmphasis = nullptr;
    gui::NumberSpinner *i_snCmyk = nullptr;
    gui::NumberSpinner *i_snRgb = nullptr;
    QWidget *i_pnlInk = nullptr;
};

} // namespace kelp::color
