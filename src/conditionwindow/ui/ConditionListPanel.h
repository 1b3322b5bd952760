// The condition window's list of conditions with its add and remove controls. Add and remove
// are refused or started on the GUI thread, which sets the application's hot-folder-changing
// flag before the worker starts; the worker only calls the controller, and its end (messages,
// selection, progress, flag, redisplay) is posted back here whatever happened. GUI thread
// only; owned by the window.
#pragma once

#include "gui/ui/AbMappablePanel.h"

#include <memory>

class QLineEdit;
class QPushButton;
class QStringListModel;

namespace kelp::conditions {
class AbEditableConditionControler;
}
namespace kelp::jobmodel {
class PropCondition;
}
namespace kelp::gui {
class ListPane;
}

namespace kelp::conditionwindow {

class AbConditionWindowFrame;

class ConditionListPanel : public gui::AbMappablePanel {
    Q_OBJECT

public:
    static inline const QString LST_COND = QStringLiteral("lt200____");
    static inline const QString BTN_REMOVE = QStringLiteral("bt200o007");
    static inline const QString TXF_NAME = QStringLiteral("xf200____");
    // The characters the name field has room for without scrolling.
    static constexpr int NAME_COLUMNS = 16;
    static inline const QString BTN_ADD = QStringLiteral("bt201o006");

    ConditionListPanel(AbConditionWindowFrame *window, const QString &key,
                       conditions::AbEditableConditionControler *controler);
    ~ConditionListPanel() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;
    // Refills the list, reselects the selected condition and sets the buttons.
    void forceDisp();
    // Saves the selected condition's file ("Condition.properties").
    [[nodiscard]] bool forcePropertyUpdate();

    std::shared_ptr<jobmodel::PropCondition> getSelectedCondition() const { return i_propCnd; }
    // Selects the list entry of that name (ignoring case), as the operator would.
    void selectCondition(const QString &name);
    // The names listed, in order.
    QStringList getNames() const;

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    void _initList();
    void _selectList();
    void _setEnabled();
    void _selectionChanged();
    void _add();
    void _remove();
    // Starts the worker under the flag; false (and nothing changed) when a change runs.
    bool _beginChange(const QString &quietKey, const QString &name);

    AbConditionWindowFrame *i_mdtrRoot;
    conditions::AbEditableConditionControler *i_ctlrCnd;
    std::shared_ptr<jobmodel::PropCondition> i_propCnd;
    QString i_sLastCnd;
    gui::ListPane *i_pneList = nullptr;
    QStringListModel *i_mdlList = nullptr;
    QLineEdit *i_txfName = nullptr;
    QPushButton *i_btnAdd = nullptr;
    QPushButton *i_btnRemove = nullptr;
};

} // namespace kelp::conditionwindow
