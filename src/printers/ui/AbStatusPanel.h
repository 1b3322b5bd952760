// Base of the tabs of a printer's status panel (general, media, ink, heater, version): each is
// one page of the panel's tabbed pane, shows one group of the printer's status record and hears
// the status controller's events, reacting to its own group only while it is the tab shown.
// The tabs are made by StatusPanelFactory with the same arguments. GUI thread; owned by the
// tabbed pane.
#pragma once

#include "settings/IfPrnStatListener.h"

#include "gui/ui/AbTabablePanel.h"

#include <QtCore/QString>

#include <memory>

class QGridLayout;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace kelp::settings {
class AbPrnStat;
class AbPrnStatControler;
class AbPropModel;
class AbPropOutPort;
class AbPropPrnSetup;
} // namespace kelp::settings

namespace kelp::printers {

class IfStatusPanelParent;

// What every tab is made with.
struct StatusTabArgs {
    QString sKey;
    QTabWidget *pTabs = nullptr;
    IfStatusPanelParent *pParent = nullptr;
    std::shared_ptr<const settings::AbPrnStat> pStatus;
    std::shared_ptr<settings::AbPropPrnSetup> pSetup;
    std::shared_ptr<settings::AbPropModel> pModel;
    // The settings of the printer's current port; null for a printer without port settings.
    std::shared_ptr<settings::AbPropOutPort> pPort;
};

class AbStatusPanel : public gui::AbTabablePanel, public settings::IfPrnStatListener {
    Q_OBJECT

public:
    ~AbStatusPanel() override;

    // Shows the status in the tab.
    virtual void forceDisp() = 0;

    // Only the tab's own group does something; the subclasses override it.
    void versionStatusChanged(const settings::PrnStatEvent &) override {}
    void mediaStatusChanged(const settings::PrnStatEvent &) override {}
    void inkStatusChanged(const settings::PrnStatEvent &) override {}
    void heaterStatusChanged(const settings::PrnStatEvent &) override {}
    void generalStatusChanged(const settings::PrnStatEvent &) override {}
    void areaStatusChanged(const settings::PrnStatEvent &) override {}

    // The text in the field filed under key; a null text when there is none.
    QString getFieldText(const QString &key) const;

protected:
    explicit AbStatusPanel(const StatusTabArgs &args);

    // Empties every text field of the tab (labels keep their texts).
    virtual void _clearStatus();
    // Whether this tab is the one shown.
    bool _isCurrent() const;
    // Whether the current port reads status.
    bool _isStatusActive() const;
    // The record, when it exists and holds a good reading.
    bool _isStatusReady() const;

    // A label and its read-only field, both filed.
    QLineEdit *_createRow(const char *labelKey, const char *fieldKey, int columns = 0);
    // Lays out a created row in the grid: the label in column 0, the field across.
    void _layoutRow(QGridLayout *grid, int row, const char *labelKey, const char *fieldKey,
                    bool first);
    void _setField(const char *key, const QString &text);

    IfStatusPanelParent *i_mdtrRoot;
    std::shared_ptr<const settings::AbPrnStat> i_statPrn;
    std::shared_ptr<settings::AbPropPrnSetup> i_propSetup;
    std::shared_ptr<settings::AbPropModel> i_propModel;
    std::shared_ptr<settings::AbPropOutPort> i_propPort;
    settings::AbPrnStatControler *i_ctlrStat;
};

} // namespace kelp::printers
