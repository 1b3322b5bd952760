// The main window of the normal mode: the job list tab and one executing-job tab per registered
// printer above the guidance pane, the status strip of monitors with the emergency-stop button
// and the vendor logo, and the progress bar. It owns the action set, the menus, the job tabler
// and the job list panel, and it is the mediator through which commands, enable checkers, job
// structures and the native libraries reach the tables, the guidance pane and the progress bar.
// The edition (TalvorMainWindow) supplies the concrete parts. Built and shown on the GUI thread;
// the message, progress and per-printer operations may be called from any thread (they hop to
// the GUI thread where widgets change). One per process, owned by the start-up.
#pragma once

#include "shell/IfTablerMediator.h"
#include "shell/ui/MainWindowMediation.h"

#include "engine/IfMainMediator.h"
#include "foundation/IfMainWindow.h"
#include "gui/ui/AbMappableFrame.h"

#include <QtCore/QMap>
#include <QtCore/QPointer>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTimer;
class QTableView;

namespace kelp::engine {
class AbJobStructure;
class ExecJobPanel;
class ProgressView;
} // namespace kelp::engine

namespace kelp::gui {
class ActionMapper;
class GuidancePane;
class SafetyProgressBar;
} // namespace kelp::gui

namespace kelp::settings {
class AbPropModel;
}

namespace kelp::shell {

class AbJobListPanel;
class AbMainWindowActions;
class AbMainWindowMenus;
class AbMonitorStatPanel;
class MainGuidancePanel;

class AbMainWindow : public gui::AbMappableFrame,
                     public foundation::IfMainWindow,
                     public MainWindowMediation,
                     public IfTablerMediator,
                     public engine::IfMainMediator {
    Q_OBJECT

public:
    // How often the bar reads the executing jobs' progress while jobs execute.
    static constexpr int JOB_PROGRESS_MS = 100;
    static constexpr const char *BTN_EMGN = "bt000o051";
    static constexpr const char *PRB_PROC = "pb000____";
    static constexpr const char *PNL_PRN = "pl____p{0,number,##00}";
    static constexpr const char *PNL_LIST = "pl___t000";
    static constexpr const char *TAB_LIST = "tp_______";
    static constexpr const char *SPL_VERT = "pp_______";
    static constexpr const char *PNL_DISK = "pn____dsk";
    static constexpr const char *PNL_HEAP = "pn____hep";
    static constexpr const char *PNL_PHYM = "pn____phy";
    static constexpr const char *PNL_VIRM = "pn____vir";
    static constexpr const char *PNL_CPU = "pn____cpu";
    static constexpr const char *LBL_LOGO = "lb_______";
    // The pause after the emergency stop, in milliseconds.
    static constexpr int EMERGENCY_PAUSE_MS = 3000;

    ~AbMainWindow() override;

    // Messages: appended to the guidance pane with the kind's sound, no dialog. Any thread.
    void showInfo(const QString &text) override;
    void showInformation(const QString &text) override { showInfo(text); }
    void showQuietInfo(const QString &text) override;
    void showWarning(const QString &text) override;
    void showError(const QString &text) override;
    void showAdvice(const QString &text) override;
    QObject *getGuidance() override;
    QObject *getGuidancePane() override;
    // What the executing jobs' panels ask for an executing job's progress view: the view this
    // window makes on first request; nullptr once the window is gone.
    std::function<QWidget *(qint64 execKey)> queryProgressViewFinder();

    // The progress bar.
    void startProgress();
    void stopProgress();
    void setProgress(int percent) override;
    void clearProgress() override;
    int getProgress() override;
    bool isProgressIndeterminate() const;
    // Switches the window's input on or off (any thread).
    void setWindowEnabled(bool enabled) override;

    // Job list and tables.
    AbJobTabler *getTabler() override;
    int getMethod() override;
    QWidget *getWindowWidget() override { return this; }
    QTableView *getListTable() const;
    void updateJobCount() override;
    QMenu *getListPopup() const;
    QMenu *getExecPopup() const;
    gui::ActionMapper *getActionMapper() const;
    AbMainWindowActions *getActions() const { return i_actsThis; }
    AbMainWindowMenus *getMenus() const { return i_mnusThis; }
    AbJobListPanel *getListPanel() const { return i_pnlList; }
    QTabWidget *getTabbedPane() const { return i_tabList; }

    // Per-printer panels (any thread; the panels change on the GUI thread).
    void setProgressView(int printerNo, qint64 execKey) override;
    void clearProgressView(int printerNo) override;
    void reportExecJobCountChanged(int printerNo) override;
    // Selects the printer's tab and runs the tab-change handling. GUI thread.
    void activatePrinterPanel(int printerNo);
    // The printers with a tab, ascending.
    QList<int> getPrinterNos() const;
    engine::ExecJobPanel *getPrinterPanel(int printerNo) const;

    // Monitor panels; null when not shown.
    AbMonitorStatPanel *getDiskStatPanel() const { return i_pnlDisk; }
    AbMonitorStatPanel *getHeapStatPanel() const { return i_pnlHeap; }
    AbMonitorStatPanel *getPhysicalMemoryStatPanel() const { return i_pnlPhyMem; }
    AbMonitorStatPanel *getVirtualMemoryStatPanel() const { return i_pnlVirMem; }
    AbMonitorStatPanel *getCpuStatPanel() const { return i_pnlCpu; }
    QPushButton *getEmergencyButton() const { return i_btnEmgn; }

    // Commits a copies count being typed into the job list before a command runs.
    void reportActionStart();
    // Saves the window's bounds, divider and the panels' settings into "MainWindow.properties"
    // (the exit command's call through the mediator, or this one); whether the file was written.
    bool saveProperty() { return _storeWindowProperty(); }
    // Widget events: the tab change and the emergency-stop button.
    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QMainWindow::update;

    // Locks the window's input (mouse and keys) for ms milliseconds without blocking the event
    // loop, then runs released. Locks overlap: input returns when the last one ends.
    void holdInput(int ms, std::function<void()> released);
    bool isInputHeld() const { return i_cntHold > 0; }
    // Tests: pauses end at the next turn of the event loop instead of after their time.
    static void setShortPauses(bool shortPauses);

    // The capability tables of the registered printers' models, each once.
    static QList<std::shared_ptr<settings::AbPropModel>> queryRegisterModelProperties();
    // The panel key of a printer's tab ("pl____p01").
    static QString queryPrinterPanelDesc(int printerNo);
    // The status strip's grid: cell (column, row) of the i-th monitor panel (0 the disk), and
    // the cells of the emergency button and the logo for n monitor panels.
    struct StripCell {
        int iColumn;
        int iRow;
        bool operator==(const StripCell &) const = default;
    };
    static StripCell queryMonitorCell(int index);
    static StripCell queryEmergencyCell(int monitorCount);
    static StripCell queryLogoCell(int monitorCount);

protected:
    explicit AbMainWindow(const QString &vendor);

    // The edition's constructor runs the creation once its parts can be made.
    void _construct();

    void _createComponents() override;
    void _layoutComponents() override;
    void _loadProperty() override;
    void _buildFrame() override;
    void _addListeners() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    virtual void _setIcon() = 0;
    // Makes the job list panel and one executing-job panel per registered printer.
    virtual void _createPrinterPanel() = 0;
    virtual void _buildTable() = 0;
    virtual void _buildMenu() = 0;
    virtual void _buildAction() = 0;
    virtual void _processTabChanged(QTabWidget *tabs);
    virtual void _processEmergencyActionPerformed();

    bool _storeWindowProperty() override;
    gui::GuidancePane *_getGuidancePane() const;

    void _registerPrinterPanel(int printerNo, engine::ExecJobPanel *panel);
    engine::ExecJobPanel *_getPrinterPanel(int printerNo) const;
    void _clearGuidance();

    // Set by the edition.
    AbMainWindowActions *i_actsThis = nullptr;
    AbMainWindowMenus *i_mnusThis = nullptr;
    std::unique_ptr<AbJobTabler> i_tbrJob;
    AbJobListPanel *i_pnlList = nullptr;
    QTabWidget *i_tabList = nullptr;

private:
    void _fitToTables();
    // Runs work on the GUI thread: now when called there, queued otherwise.
    void _onGuiThread(std::function<void()> work);
    // The progress view of an executing job, made on first request from its contents.
    QWidget *_findProgressView(qint64 execKey);
    void _releaseInput();
    // The bar follows the executing jobs' progress rows while jobs execute and is cleared when
    // the last one has gone; GUI thread.
    void _followJobProgress();
    // The backup and restore processors report their progress to the bar.
    void _hearArchiveProgress();
    void _showArchiveProgress(int percent);

    mutable std::mutex i_oPrnLock;
    std::map<int, QPointer<engine::ExecJobPanel>> i_pnlPrn_m;
    // The progress views made so far, each with the job it shows; a view goes once its job is
    // gone.
    struct ShownJob {
        std::weak_ptr<engine::AbJobStructure> oJob;
        std::unique_ptr<engine::ProgressView> pView;
        // The job's progress rows the view holds so far, in the job's order.
        std::size_t nRows = 0;
    };
    // Adds to the view the progress rows its job has registered since the view last looked:
    // a job files its steps' rows only while it queues them, which may be after its row (and
    // so its view) appeared in the printer's table.
    static void _catchUpRows(ShownJob &shown);
    std::map<qint64, ShownJob> i_vwPrgrs_m;
    MainGuidancePanel *i_pnlGuide = nullptr;
    AbMonitorStatPanel *i_pnlDisk = nullptr;
    AbMonitorStatPanel *i_pnlHeap = nullptr;
    AbMonitorStatPanel *i_pnlPhyMem = nullptr;
    AbMonitorStatPanel *i_pnlVirMem = nullptr;
    AbMonitorStatPanel *i_pnlCpu = nullptr;
    QList<AbMonitorStatPanel *> i_pnlMonitor_l;
    QLabel *i_lblLogo = nullptr;
    QPushButton *i_btnEmgn = nullptr;
    QSplitter *i_splVert = nullptr;
    gui::SafetyProgressBar *i_prbProc = nullptr;
    // Reads the executing jobs' progress while any executes.
    QTimer *i_tmrJobProgress = nullptr;
    // What the bar last showed of the executing jobs; none while it shows no job.
    std::optional<int> i_oJobProgress;
    int i_cntHold = 0;
};

} // namespace kelp::shell
