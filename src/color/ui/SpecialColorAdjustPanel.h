// The special-colour tab of the colour edit frame ("pl___p600"): a tab pane of the special ink
// emphasis tab, the special colour composition tab and the special ink limit group. It hands the
// frame's documents and notices on to them, keeps the emphasis tab out while the special ink set
// holds only clear inks, and shows the composition tab only where the printer model composes
// special colours itself and the editor is not in edit mode 1. GUI thread; owned by the frame's
// tab pane.
#pragma once

#include "color/ColorEditInterfaces.h"
#include "color/IfSpecialColorAdjustColleague.h"

#include "editor/IfDeviceProfileRelatedColleague.h"
#include "editor/IfSpecialColorsetRelatedColleague.h"

#include "gui/ui/AbTabablePanel.h"

#include <QtCore/QList>

#include <functional>
#include <memory>
#include <optional>

class QTabWidget;

namespace kelp::printsettings {
class SpecialColorAdjustControler;
}

namespace kelp::color {

class AbColorEditPanel;
class SpecialColorAdjustGroup;
class SpecialColorCompositionPanel;
class SpecialInkEmphasisPanel;

// What the special-colour tabs ask of the editor's printer: its special-colour preset registry,
// its last status reading and two model features. The editor's by default.
struct SpecialColorSources {
    printsettings::SpecialColorAdjustControler *adjust = nullptr;
    // The extra inks of the printer's last status reading (never read from the device here);
    // none without a reading.
    std::optional<QList<int>> printerInks;
    // "F_AutoSpecialColorComposition".
    bool autoComposition = false;
    // "F_AutoSpecialColorComposition" and "F_Composition" both.
    bool layeredComposition = false;

    // Replaces the editor's sources for a test bench; an empty function restores them.
    static void setLookup(std::function<SpecialColorSources()> lookup);
    static SpecialColorSources of();
};

class SpecialColorAdjustPanel final : public gui::AbTabablePanel,
                                      public IfColorEditColleague,
                                      public IfColorPropEditColleague,
                                      public editor::IfDeviceProfileRelatedColleague,
                                      public editor::IfSpecialColorsetRelatedColleague {
    Q_OBJECT

public:
    static constexpr const char *TAB_ADJ = "tp_______";
    static constexpr const char *PNL_EMPHASIS = "pl___t208";
    static constexpr const char *PNL_COMPOSITION = "pl___t209";
    static constexpr const char *PNL_LMT = "pl___p113";

    SpecialColorAdjustPanel(int editMode, QTabWidget *tabPane, const QString &key,
                            AbColorEditPanel *frame);
    ~SpecialColorAdjustPanel() override;

    // The inner tabs get the selected job's edit parameters with the print parameters, so the
    // job's densities and preset name reach them.
    void forceSetTarget(jobmodel::XmlEdit *edit, jobmodel::XmlPrint *print) override;
    void forceDisp() override;
    void forceDeviceProfileChanged() override;
    bool forcePropertyUpdate() override;
    void forcePropertyDispose() override;
    void forceSpecialColorsetChanged() override;
    void forceSetSpecialColorCompositionEnabled(bool flag);
    void forceSetSpecialColorOrderEnabled(bool flag);
    void reportSpecialColorCompositionChanged();

    bool isCompositionEnabled() const;
    bool isOrderEnabled() const;
    QTabWidget *getTabPane() const { return i_tpAdj; }
    SpecialInkEmphasisPanel *getEmphasisTab() const { return i_pnlEmphasis; }
    SpecialColorCompositionPanel *getCompositionTab() const { return i_pnlComposition; }
    SpecialColorAdjustGroup *getLimitGroup() const { return i_pnlLimit; }
    AbColorEditPanel *getFrame() const { return i_mdtrColor; }
    int getEditMode() const { return i_iEditMode; }

protected:
    void _createComponents() override;
    void _layoutComponents() override;
    bool _IsOnlyClear() const;
    // Removes the emphasis tab for a clear-only set, else puts it back first.
    void _checkEmphasisTab();

private:
    AbColorEditPanel *i_mdtrColor;
    int i_iEditMode;
    jobmodel::XmlPrint *i_prmPrint = nullptr;
    QTabWidget *i_tpAdj = nullptr;
    SpecialInkEmphasisPanel *i_pnlEmphasis = nullptr;
    SpecialColorCompositionPanel *i_pnlComposition = nullptr;
    SpecialColorAdjustGroup *i_pnlLimit = nullptr;
};

} // namespace kelp::color
