// The paneling kind sub-panel of the colour image edit panes: off, A, B, C and, on roll
// printers, seal copy, for the one selected job. A change is written into the job's edit
// document at once and reported to the pane. GUI thread only; owned by the pane.
#pragma once

#include "gui/ui/AbMappablePanel.h"

#include <memory>

class QButtonGroup;

namespace kelp::gui {
class StoppableRadioButton;
}

namespace kelp::jobmodel {
class XmlPrint;
}

namespace kelp::settings {
class AbPropModel;
}

namespace kelp::editor {

class EditJobStructure;
class IfPanelMediator;
struct ImageEditState;

class PanelTypePanel : public gui::AbMappablePanel {
    Q_OBJECT
public:
    static constexpr const char *RDO_TYPE_OFF = "rb____off";
    static constexpr const char *RDO_TYPE_A = "rb______a";
    static constexpr const char *RDO_TYPE_B = "rb______b";
    static constexpr const char *RDO_TYPE_C = "rb______c";
    static constexpr const char *RDO_TYPE_SEAL = "rb___e314";
    static constexpr const char *RDO_TYPE_DUMMY = "rb____dmy";
    static constexpr const char *PICTURE_OFF = "PanelingOff.png";
    static constexpr const char *PICTURE_A = "PanelingA.png";
    static constexpr const char *PICTURE_B = "PanelingB.png";
    static constexpr const char *PICTURE_C = "PanelingC.png";
    // Where the scan position of a job becoming a seal copy is set (mm).
    static constexpr double SEAL_ROLLER_MARGIN_MM = 25.0;

    // For the editor's printer model; key: the panel's component key, chosen by the pane.
    PanelTypePanel(const QString &key, ImageEditState *state, IfPanelMediator *mediator,
                   QWidget *parent = nullptr);
    // For that model: the seal-copy choice exists on roll models (and without a model).
    PanelTypePanel(const QString &key, ImageEditState *state, IfPanelMediator *mediator,
                   std::shared_ptr<const settings::AbPropModel> model, QWidget *parent = nullptr);
    ~PanelTypePanel() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using gui::AbMappablePanel::update;
    // The job may be null (not exactly one job selected).
    virtual void forceSetTarget(const jobmodel::XmlPrint *printParams,
                                const std::shared_ptr<EditJobStructure> &job);
    virtual void forceDisp();

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    void _updatePanelType(int type);
    void _setEnabled();
    QList<gui::StoppableRadioButton *> _buttons() const;

    ImageEditState *i_staImageEdit;
    IfPanelMediator *i_mdtrPanel;
    std::shared_ptr<const settings::AbPropModel> i_propModel;
    const jobmodel::XmlPrint *i_prmPrint = nullptr;
    std::shared_ptr<EditJobStructure> i_strctEditJob;

    QButtonGroup *i_grpType = nullptr;
    gui::StoppableRadioButton *i_rdoOff = nullptr;
    gui::StoppableRadioButton *i_rdoA = nullptr;
    gui::StoppableRadioButton *i_rdoB = nullptr;
    gui::StoppableRadioButton *i_rdoC = nullptr;
    // Null on flatbed models.
    gui::StoppableRadioButton *i_rdoSeal = nullptr;
    gui::StoppableRadioButton *i_rdoDummy = nullptr;
};

} // namespace kelp::editor
