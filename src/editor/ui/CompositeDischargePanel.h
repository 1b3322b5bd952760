// The automatic discharge sub-panel of the colour panes: whether a discharge plate is made for
// the one selected job (off, whole image, valid area). The choice is offered only while the
// output device profile allows it; missing print parameters or an unknown device profile count
// as not allowing it. GUI thread only.
#pragma once

#include "gui/ui/AbMappablePanel.h"

#include <functional>
#include <memory>
#include <optional>

class QButtonGroup;
class QLabel;

namespace kelp::gui {
class StoppableRadioButton;
}

namespace kelp::jobmodel {
class XmlPrint;
}

namespace kelp::editor {

class EditJobStructure;
class IfCompositeDischargeMediator;
struct ImageEditState;

class CompositeDischargePanel : public gui::AbMappablePanel {
    Q_OBJECT
public:
    // The "InkTypeCode" of the device profile of that name; none when the profile is unknown.
    using InkTypeLookup = std::function<std::optional<int>(const QString &profileName)>;

    static constexpr const char *KEY = "pl___e640";
    static constexpr const char *LBL_AUTO_DISCHARGE = "lb___e641";
    static constexpr const char *RDO_AUTO_DISCHARGE_DUMMY = "rb_____ad";
    static constexpr const char *RDO_AUTO_DISCHARGE_OFF = "rb___v003";
    static constexpr const char *RDO_AUTO_DISCHARGE_WHOLE = "rb___e612";
    static constexpr const char *RDO_AUTO_DISCHARGE_VALID = "rb___e613";
    // The stored values of the three choices.
    static constexpr int VALUE_OFF = 0, VALUE_WHOLE = 1, VALUE_VALID = 2;

    // Reads the device profiles of the editor's printer and print method.
    CompositeDischargePanel(ImageEditState *state, IfCompositeDischargeMediator *mediator,
                            QWidget *parent = nullptr);
    CompositeDischargePanel(ImageEditState *state, IfCompositeDischargeMediator *mediator,
                            InkTypeLookup inkType, QWidget *parent = nullptr);
    ~CompositeDischargePanel() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using gui::AbMappablePanel::update;
    // The job may be null (not exactly one job selected).
    virtual void forceSetTarget(const jobmodel::XmlPrint *printParams,
                                const std::shared_ptr<EditJobStructure> &job);
    virtual void forceDisp();
    virtual void forceDeviceProfileChanged();
    // Keeps the print parameters when none are held yet; true when the device profile rules
    // automatic discharge out.
    virtual bool forceCheckDischargeProfile(const jobmodel::XmlPrint *printParams);

    // The device profile of the editor's printer and method, through the class-by-name factory.
    static InkTypeLookup editorInkTypeLookup();

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    void _updateAutoDischarge(int value);
    bool _checkDischargeProfile() const;
    void _disp();
    void _setEnabled();

    ImageEditState *i_staImageEdit;
    IfCompositeDischargeMediator *i_mdtrCompositeDischarge;
    const jobmodel::XmlPrint *i_prmPrint = nullptr;
    std::shared_ptr<EditJobStructure> i_strctEditJob;
    InkTypeLookup i_ctlrProf;

    QLabel *i_lblAutoDischarge = nullptr;
    QButtonGroup *i_grpAutoDischarge = nullptr;
    gui::StoppableRadioButton *i_rdoDummy = nullptr;
    gui::StoppableRadioButton *i_rdoOff = nullptr;
    gui::StoppableRadioButton *i_rdoWhole = nullptr;
    gui::StoppableRadioButton *i_rdoValid = nullptr;
};

} // namespace kelp::editor
