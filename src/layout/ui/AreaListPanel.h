// The preset list of the print-area tab: picks the preset the edited jobs use (its name goes
// into the area document), adds a preset from the current values under a typed name, deletes
// the selected one, and writes or drops the current preset when the tab asks. A name is a file
// name: it is checked, matched against the folder ignoring case and must resolve inside the
// model's preset folder before anything is written or deleted. GUI thread; owned by the tab.
#pragma once

#include "layout/ui/IfPrintAreaColleague.h"

#include "gui/ui/AbMappablePanel.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kelp::gui {
class ListPane;
}

namespace kelp::jobmodel {
class XmlAreaF;
}

namespace kelp::printsettings {
class PrintAreaControler;
}

namespace kelp::layout {

class AbPrintAreaPanel;

class AreaListPanel final : public gui::AbMappablePanel, public IfPrintAreaColleague {
    Q_OBJECT

public:
    static constexpr const char *LBL_AREA = "lb___p501";
    static constexpr const char *LST_AREA = "lt700____";
    static constexpr const char *BTN_DEL = "bt701o007";
    static constexpr const char *TXT_FILE = "xf700____";
    static constexpr const char *BTN_ADD = "bt702o006";

    AreaListPanel(AbPrintAreaPanel *mediator, const QString &key);
    ~AreaListPanel() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;
    // The tab's colleague: the list keeps its own preset.
    void forceSetTarget(printsettings::AbPropArea *) override {}
    void forceDisp() override;
    [[nodiscard]] bool forcePropertyUpdate();
    void forcePropertyDispose();
    void setArea(jobmodel::XmlAreaF *area) { i_prmArea = area; }

    printsettings::AbPropArea *getProperty() const { return i_propArea.get(); }
    gui::ListPane *getListPane() const { return i_lstArea; }
    QLineEdit *getNameField() const { return i_txtFile; }
    QPushButton *getAddButton() const { return i_btnAdd; }
    QPushButton *getDeleteButton() const { return i_btnDel; }

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    void _setEnabled();
    void _selectList();
    void _processSelectionChanged();
    void _processRemoveActionPerformed();
    void _processAddActionPerformed();
    void _initList();
    // The listed spelling of name (names match ignoring case), or name itself.
    QString _listedName(const QString &name) const;
    // Whether name's preset file lies directly in the model's preset folder.
    bool _isInsideFolder(const QString &name) const;
    void _select(const QString &name);

    AbPrintAreaPanel *i_mdtrArea;
    jobmodel::XmlAreaF *i_prmArea = nullptr;
    printsettings::PrintAreaControler *i_ctlrArea = nullptr;
    std::shared_ptr<printsettings::AbPropArea> i_propArea;
    QString i_sLastProp;
    QLabel *i_lblArea = nullptr;
    gui::ListPane *i_lstArea = nullptr;
    QPushButton *i_btnDel = nullptr;
    QLineEdit *i_txtFile = nullptr;
    QPushButton *i_btnAdd = nullptr;
};

} // namespace kelp::layout
