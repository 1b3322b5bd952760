// Base of the status-bar monitor panels: in one row a title, a capacity label, a bar of the
// used share and (but for the CPU) the free size with its caption. Each panel reads its monitor
// afresh whenever the monitor reports a change; a report from another thread is passed to the
// GUI thread, where the panel redraws. Registered with its monitor for its whole life. GUI
// thread; owned by the main window's status bar.
#pragma once

#include "gui/ui/AbMappablePanel.h"

#include <QtGui/QColor>

#include <atomic>

class QLabel;

namespace kelp::gui {
class SafetyProgressBar;
}

namespace kelp::shell {

class AbMonitorStatPanel : public gui::AbMappablePanel {
    Q_OBJECT

public:
    static constexpr const char *PRB_PROC = "pb_______";
    static constexpr const char *LBL_FREE = "lb____fre";
    static constexpr const char *LBL_AVAIL = "lb___c003";
    // The bar's background in every panel.
    static QColor queryBackground() { return QColor(170, 170, 255); }

    // The panels the start-up options ask for, in the status bar's order: the disk panel
    // always, the heap, physical-memory, virtual-memory and CPU panels when switched on.
    static QList<AbMonitorStatPanel *> createPanels(QWidget *parent);

    ~AbMonitorStatPanel() override;

    // What the panel shows now.
    int getPercent() const;
    QString getCapacityText() const;
    QString getFreeText() const;

protected:
    // titleKey: "lb___c85N"; capacityKey: "lb____drv" or "lb____cpa"; withFree: the free size
    // and its caption are shown.
    AbMonitorStatPanel(const QString &key, const char *titleKey, const char *capacityKey,
                       bool withFree, const QColor &foreground, QWidget *parent);

    void _createComponents() override;
    void _layoutComponents() override;
    // Reads the monitor and shows it (GUI thread).
    virtual void _dispStatus() = 0;
    // From a monitor's listener, on any thread: the redraw runs on the GUI thread, once for
    // reports that arrive before it runs.
    void _postDispStatus();
    void _show(int percent, const QString &freeText);
    void _setCapacity(const QString &text);

private:
    const QString i_sTitleKey;
    const QString i_sCapacityKey;
    const bool i_bFree;
    const QColor i_colFg;
    QLabel *i_lblTitle = nullptr;
    QLabel *i_lblCapacity = nullptr;
    gui::SafetyProgressBar *i_prbProc = nullptr;
    QLabel *i_lblFree = nullptr;
    QLabel *i_lblAvail = nullptr;
    std::atomic<bool> i_bPosted{false};
};

} // namespace kelp::shell
