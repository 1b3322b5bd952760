// One printer's executing-job tab: the table of the jobs queued or running for the printer with
// a slider for its row height, and below it the progress view of the job selected in the table.
// The shell's job tabler gives the table its model and selection and tells the main window which
// progress view to show; the main window passes that on here. GUI thread only; owned by the
// main window's tabbed pane.
#pragma once

#include "gui/ui/AbTabablePanel.h"

#include <QtCore/QPointer>

#include <functional>

class QMenu;
class QScrollArea;
class QSplitter;
class QTableView;

namespace kelp::gui {
class ActionMapper;
class StoppableSlider;
class TablePane;
} // namespace kelp::gui

namespace kelp::engine {

class AbExecJobPanel : public gui::AbTabablePanel {
    Q_OBJECT

public:
    static constexpr const char *PNL_EXEC = "pl______1";
    static constexpr const char *TBL_EXEC = "tl_______";
    static constexpr const char *SDR_LIST = "sd000____";
    static constexpr const char *SPN_PRGS = "sp_______";
    static constexpr const char *SPL_VERT = "pp______v";
    static constexpr const char *SPL_HORI = "pp______h";
    // The action a double click on a row performs (the job-properties command).
    static constexpr const char *ACTION_PROPERTY = "ac005o122";

    // The progress view of the executing job with that key, or null when the job controller no
    // longer knows it. The view stays its owner's: the panel only shows it.
    using ProgressViewFinder = std::function<QWidget *(qint64 execKey)>;
    // Installs the finder every panel asks (the job controller's, at start); returns the one
    // before. Without one no view is found.
    static ProgressViewFinder setProgressViewFinder(ProgressViewFinder finder);

    ~AbExecJobPanel() override;

    // Shows the progress view of the executing job with that key when one is found; otherwise
    // what is shown stays.
    void setProgressView(qint64 execKey);
    void clearProgressView();
    // The view shown now; null when none.
    QWidget *getProgressView() const;
    QTableView *getTable() const;
    int getPrinterNo() const { return i_nmPrn; }
    // The row height the slider gives: 3 × value + 12 pixels.
    static int queryRowHeight(int sliderValue) { return 3 * sliderValue + 12; }

    void loadProperty() override;
    void updateProperty() override;
    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;

protected:
    // key: the panel key ("pl____pNN"); actions: the main window's actions (may be null);
    // popup: its executing-list popup menu (may be null).
    AbExecJobPanel(const QString &key, QTabWidget *tabPane, int printerNo,
                   gui::ActionMapper *actions, QMenu *popup);

    void _createComponents() override;
    void _layoutComponents() override;
    // The widget above the progress view in the vertical split: the table panel.
    virtual QWidget *_getUpperComponent();
    // Whether this is the first printer's tab, whose dividers are the ones saved.
    bool _isFirstPrinterTab() const;
    QWidget *_getTablePanel() const { return i_pnlExec; }
    QSplitter *_getVerticalSplit() const { return i_splVert; }
    // The title of the tab.
    void _setTabTitle(const QString &title);

private:
    void _setProgressView(QWidget *view);
    // The execution key of a row, from its date column; none for no row or no key.
    std::optional<qint64> _queryKey(int row) const;
    void _setRowHeight(int sliderValue);

    const int i_nmPrn;
    QPointer<gui::ActionMapper> i_mprAction;
    QPointer<QMenu> i_popExec;
    QWidget *i_pnlExec = nullptr;
    gui::TablePane *i_tblExec = nullptr;
    gui::StoppableSlider *i_sdrList = nullptr;
    QScrollArea *i_spnPrgs = nullptr;
    QSplitter *i_splVert = nullptr;
    QPointer<QWidget> i_vwShown;
};

} // namespace kelp::engine
