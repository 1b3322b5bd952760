// The main window's first tab: the stored jobs of one print method in a table, the method
// selector, the job count, the hot-folder watch block and a row-height slider. Files dropped
// onto the panel or its table are taken in (or, for job archives, restored). GUI thread; owned
// by the main window's tabbed pane.
#pragma once

#include "gui/ui/AbTabablePanel.h"

#include <QtCore/QMap>
#include <QtCore/QPointer>

#include <memory>

class QLabel;
class QTableView;

namespace kelp::gui {
class NumberTextField;
class StoppableComboBox;
class StoppableSlider;
class TablePane;
} // namespace kelp::gui

namespace kelp::settings {
class AbPropModel;
}

namespace kelp::shell {

class AbJobTableColumnModel;
class AbJobTableModel;
class AbMainWindow;
class HotStatPanel;
class JobListDropTargetAdapter;

class AbJobListPanel : public gui::AbTabablePanel {
    Q_OBJECT

public:
    static constexpr const char *PNL_LIST = "pl____lst";
    static constexpr const char *LBL_MTHD = "lb___c205";
    static constexpr const char *CMB_MTHD = "mx002____";
    static constexpr const char *NUM_JOB = "xf____job";
    static constexpr const char *UNT_JOB = "lb___u151";
    static constexpr const char *PNL_HOT = "pl____hot";
    static constexpr const char *TBL_JOBS = "tl_______";
    static constexpr const char *SDR_LIST = "sd000____";
    // The action a double click on a row performs (the job-edit command).
    static constexpr const char *ACTION_EDIT = "ac006o129";

    ~AbJobListPanel() override;

    // Fills the method selector, which shows the saved method's list (the tabler exists).
    void forceInitTable();
    // Lets the panel and its table take dropped files.
    void forceInitDropTarget();
    QTableView *getTable() const;
    int getMethod() const { return i_idxMethod; }
    // Shows the row count of the active list.
    void updateJobCount();
    // Takes over a copies count being typed into the table (before a command or a sort).
    void commitCycleEdit();
    // The methods the selector offers, in order.
    QList<int> getOfferedMethods() const;
    HotStatPanel *getHotStatPanel() const { return i_pnlHot; }
    // The row height the slider gives, as in the executing-job tabs: 3 × value + 12 pixels.
    static int queryRowHeight(int sliderValue);

    void loadProperty() override;
    void updateProperty() override;
    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;
    // At least as wide as the table's columns with its row numbers, scroll bar and slider.
    QSize sizeHint() const override;

protected:
    AbJobListPanel(AbMainWindow *mainWindow, const QString &key, QTabWidget *tabPane);

    void _createComponents() override;
    void _layoutComponents() override;

private:
    void _initMethod();
    void _showListModel(AbJobTableModel *model);
    void _processTableHeaderClicked(int logicalColumn);
    void _dispJobCount(int count);
    void _setRowHeight(int sliderValue);
    bool _isSeparationable() const;

    AbMainWindow *i_mdtrRoot;
    QMap<QString, int> i_lstMethod_m;
    QList<std::shared_ptr<settings::AbPropModel>> i_propModel_s;
    int i_idxMethod = 0;
    QWidget *i_pnlList = nullptr;
    QLabel *i_lblMthd = nullptr;
    gui::StoppableComboBox *i_cmbMthd = nullptr;
    gui::NumberTextField *i_numJob = nullptr;
    QLabel *i_untJob = nullptr;
    HotStatPanel *i_pnlHot = nullptr;
    gui::TablePane *i_tblJobs = nullptr;
    gui::StoppableSlider *i_sdrList = nullptr;
    // The columns' total width as set up, before the last column stretches to the table's width.
    int i_iColumnsWidth = 0;
    std::unique_ptr<AbJobTableColumnModel> i_clmEditable;
    std::unique_ptr<AbJobTableColumnModel> i_clmVqx;
    QPointer<JobListDropTargetAdapter> i_dropThis;
    QPointer<JobListDropTargetAdapter> i_dropTbl;
    bool i_bListConnected = false;
};

} // namespace kelp::shell
