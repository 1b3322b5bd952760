// A printer's status panel in its executing-job tab: a tabbed pane with the general, media,
// ink, heater and version tabs the printer's model and port call for, and a refresh button
// below that reads the printer once. Made by the printer's status controller (through the maker
// the printer windows install) and kept as long as the main window. The tabs hear the
// controller's events on the GUI thread, whichever thread read the printer. GUI thread.
#pragma once

#include "printers/IfStatusPanelParent.h"

#include "gui/ui/AbMappablePanel.h"

#include <QtCore/QList>
#include <QtCore/QPointer>

#include <memory>

class QLabel;
class QPushButton;
class QTabWidget;

namespace kelp::settings {
class AbPropModel;
class PortControler;
class PrinterEnv;
} // namespace kelp::settings

namespace kelp::gui {
class StoppableTabbedPane;
}

namespace kelp::printers {

class AbStatusPanel;

class AbPrnStatPanel : public gui::AbMappablePanel, public IfStatusPanelParent {
    Q_OBJECT

public:
    static constexpr const char *TAB_STAT = "tp_______";
    static constexpr const char *BTN_RFRH = "bt100o023";
    // Beside a disabled Refresh: the printer's port reads no status.
    static constexpr const char *LBL_NO_STATUS = "lb___c349";
    static constexpr const char *PNL_GEN = "pl___t100";
    static constexpr const char *PNL_MDA = "pl___c203";
    static constexpr const char *PNL_INK = "pl___t102";
    static constexpr const char *PNL_HTR = "pl___t101";
    static constexpr const char *PNL_VER = "pl___c842";

    // key: the controller's panel key ("pl____s01"); port: the printer's port controller
    // (null: a printer without port settings, whose port reads no status).
    AbPrnStatPanel(const QString &key, std::shared_ptr<const settings::PrinterEnv> printer,
                   settings::AbPrnStatControler *status,
                   std::shared_ptr<settings::PortControler> port);
    ~AbPrnStatPanel() override;

    virtual void showWarning(const QString &text);
    virtual void showQuietInfo(const QString &text);
    virtual void showInfo(const QString &text);
    virtual void showError(const QString &text);
    virtual void showAdvice(const QString &text);
    void reportMediaSetupChanged() override;
    void reportInkSetupChanged() override;
    virtual void removeListeners();
    bool isActivePanel(const AbStatusPanel *panel) const override;
    settings::AbPrnStatControler *getPrnStatControler() const override { return i_ctlrStat; }
    // The main window's guidance pane; null while there is no main window.
    virtual QObject *getGuidance() const;
    // Selects the tab filed under key and shows it.
    virtual void changeCurrentTab(const QString &key);

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;

    QTabWidget *getTabbedPane() const;
    QPushButton *getRefreshButton() const;
    // The text that says why Refresh is off; null while the port reads status.
    QLabel *getNoStatusLabel() const { return i_lblNoStatus; }
    AbStatusPanel *getCurrentPanel() const { return i_curPnl; }
    // The tab panel filed under key ("pl___c203"); null when the panel has no such tab.
    AbStatusPanel *getTabPanel(const QString &key) const;
    // The tab keys in their order.
    QStringList getTabKeys() const;

protected:
    void _createComponents() override;
    void _layoutComponents() override;
    virtual void _processTabChanged(QObject *source);
    virtual void _processRefreshActionPerformed(QObject *source);

private:
    bool _isStatusActive() const;

    std::shared_ptr<const settings::PrinterEnv> i_envPrn;
    settings::AbPrnStatControler *i_ctlrStat;
    std::shared_ptr<settings::PortControler> i_ctlrPort;
    std::shared_ptr<settings::AbPropModel> i_propModel;
    QList<AbStatusPanel *> i_lstnrStat_l;
    QPointer<AbStatusPanel> i_curPnl;
    gui::StoppableTabbedPane *i_tabStat = nullptr;
    QPushButton *i_btnRfrh = nullptr;
    QLabel *i_lblNoStatus = nullptr;
};

} // namespace kelp::printers
