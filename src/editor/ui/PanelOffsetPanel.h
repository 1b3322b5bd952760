// The paneling offset sub-panel of the colour image edit panes: the fraction (numerator over
// denominator) by which the staggered paneling kinds shift every second column or row of the one
// selected job. Keeps 1 <= numerator <= denominator - 1. A change is written into the job's edit
// document at once and reported to the pane. GUI thread only; owned by the pane.
#pragma once

#include "gui/ui/AbMappablePanel.h"

#include <memory>

class QLabel;

namespace kelp::gui {
class NumberSpinnerEx;
}

namespace kelp::editor {

class EditJobStructure;
class IfPanelMediator;
struct ImageEditState;

class PanelOffsetPanel : public gui::AbMappablePanel {
    Q_OBJECT
public:
    static constexpr const char *SPI_NUMERATOR = "sn______n";
    static constexpr const char *SPI_DENOMINATOR = "sn______d";
    static constexpr const char *LBL_IMAGE = "lb____img";
    static constexpr const char *PICTURE_DIVISION_LINE = "DivisionLine.png";

    // key: the panel's component key, chosen by the pane.
    PanelOffsetPanel(const QString &key, ImageEditState *state, IfPanelMediator *mediator,
                     QWidget *parent = nullptr);
    ~PanelOffsetPanel() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using gui::AbMappablePanel::update;
    // The job may be null (not exactly one job selected).
    virtual void forceSetTarget(const std::shared_ptr<EditJobStructure> &job);
    virtual void forceSetDenominatorLimit(int min, int max);
    virtual void forceDisp();

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    void _updateOffsetChild();
    void _updateOffsetMother();
    void _setEnabled();

    ImageEditState *i_staImageEdit;
    IfPanelMediator *i_mdtrPanel;
    std::shared_ptr<EditJobStructure> i_strctEditJob;

    gui::NumberSpinnerEx *i_spnNumerator = nullptr;
    gui::NumberSpinnerEx *i_spnDenominator = nullptr;
    QLabel *i_lblImage = nullptr;
};

} // namespace kelp::editor
