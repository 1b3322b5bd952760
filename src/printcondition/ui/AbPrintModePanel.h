// Base of the print mode tab ("pl___p000"): the printing-mode rows of the print parameters
// that every print method shares (direction, margins, feeds, layers, drying pause, options,
// vacuum fan, heater standby and off, head units, dot sizes). Which rows exist is fixed at
// construction by the model's capability keys; the choices and defaults come from the device
// profile the document names. Every change is written into the document at once. GUI thread;
// owned by the lower tabbed pane of the frame.
#pragma once

#include "printcondition/IfConditionColleague.h"

#include "editor/IfDeviceProfileRelatedColleague.h"

#include "gui/ui/AbTabablePanel.h"

#include <QtCore/QList>
#include <QtCore/QMap>

#include <memory>
#include <optional>

class QButtonGroup;
class QLabel;
class QVBoxLayout;

namespace kelp::gui {
class AbLengthSpinnerExPanel;
class NumberSpinner;
class StoppableCheckBox;
class StoppableComboBox;
class StoppableRadioButton;
} // namespace kelp::gui

namespace kelp::settings {
class AbDeviceProfileControler;
class DeviceProfile;
} // namespace kelp::settings

namespace kelp::printsettings {
class AbProcessUseHeadunit;
}

namespace kelp::printcondition {

class AbConditionsPanel;

class AbPrintModePanel : public gui::AbTabablePanel,
                         public IfConditionColleague,
                         public editor::IfDeviceProfileRelatedColleague {
    Q_OBJECT

public:
    // The stored vacuum fan value of each entry of the six-entry list, in list order.
    static constexpr int FAN_VALUES[6] = {-1, 0, 1, 2, 3, 4};
    // Upper limits of the margins and of the feed after print, in millimetres.
    static constexpr double MAX_MARGIN_MM = 9999.0;
    static constexpr double MAX_AFTER_FEED_MM = 800.0;

    ~AbPrintModePanel() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;
    void forceSetTarget(jobmodel::XmlPrint *print) override;
    void forceDisp() override;
    void forceDeviceProfileChanged() override;

    int getHeadunitCount() const { return i_nHeadunit; }
    printsettings::AbProcessUseHeadunit *getHeadunitRule() const { return i_procHead.get(); }
    QWidget *getDotSizePanel() const { return i_pnlDotSize; }

protected:
    AbPrintModePanel(AbConditionsPanel *mediator, const QString &key, QTabWidget *tabPane);
    // Components, localisation, layout; the concrete tab's constructor calls it.
    void _init();
    void _layoutComponents() override;
    void _createComponents() override;
    virtual void _setEnabled();
    virtual int _getHeadunitCount();
    virtual void _dispUseHeadunit();
    virtual void _dispDotSize();
    // Rows of the concrete tab, top to bottom.
    virtual QStringList _rowOrder() const = 0;
    // A row of widgets side by side, filed under its name for the layout.
    QWidget *_row(const QString &name, const QList<QWidget *> &widgets);
    std::shared_ptr<const settings::DeviceProfile> _profile() const;

    QObject *_component(const char *key) const;
    gui::NumberSpinner *_spinner(const char *key) const;
    gui::AbLengthSpinnerExPanel *_length(const char *key) const;
    // A length spinner in the environment's unit; its limits are millimetres.
    gui::AbLengthSpinnerExPanel *_createLength(const char *key, double maxMm);
    gui::StoppableCheckBox *_check(const char *key) const;
    gui::StoppableRadioButton *_radio(const char *key) const;
    gui::StoppableComboBox *_combo(const char *key) const;
    // Checks one radio button of a group (null: none) with or without its listeners.
    void _selectRadio(QButtonGroup *group, gui::StoppableRadioButton *button, bool quiet);
    static void _setSpinner(gui::NumberSpinner *spinner, double value, bool quiet);
    static void _setLength(gui::AbLengthSpinnerExPanel *spinner, double mm, bool quiet);
    // The length the spinner holds in millimetres; none while it still shows stored (the
    // shown value is rounded in the spinner's unit, so showing a length is not an edit).
    static std::optional<double> _editedLength(gui::AbLengthSpinnerExPanel *spinner,
                                               double storedMm);
    static void _setCheck(gui::StoppableCheckBox *box, bool checked, bool quiet);
    static void _setComboIndex(gui::StoppableComboBox *combo, int index, bool quiet);

    AbConditionsPanel *i_mdtrCnd;
    jobmodel::XmlPrint *i_prmPrint = nullptr;
    settings::AbDeviceProfileControler *i_ctlrProf = nullptr;
    int i_nHeadunit = 0;
    std::unique_ptr<printsettings::AbProcessUseHeadunit> i_procHead;
    QWidget *i_pnlDotSize = nullptr;
    QMap<QString, QWidget *> i_oRow_m;
    QMap<QString, QButtonGroup *> i_oGroup_m;
    QList<gui::StoppableCheckBox *> i_cbHeadunit_l;
    QVBoxLayout *i_lyRows = nullptr;
};

} // namespace kelp::printcondition
