// The edition's status controller of one printer ("kelp.printer.PrnStatControler"): the reading
// of AbPrnStatControler plus the component key of the printer's status panel. Made by
// PrnStatControlers through create, which the start-up installs as the registry's factory.
#pragma once

#include "settings/AbPrnStatControler.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <memory>

namespace kelp::settings {

class PrnStatControler;

// What makes and shows a printer's status panel; the printer windows' start-up installs it.
class IfStatusViewMaker {
public:
    virtual ~IfStatusViewMaker() = default;
    // The printer's panel (GUI thread); nullptr when its model has none.
    virtual QWidget *createStatusView(PrnStatControler &controler) = 0;
    // Brings the panel forward in the main window with its media tab selected (GUI thread).
    virtual void showMediaStatusView(PrnStatControler &controler, QWidget *view) = 0;
};

class PrnStatControler final : public AbPrnStatControler {
public:
    static constexpr const char *CLASS_NAME = "kelp.printer.PrnStatControler";
    static constexpr const char *PNL_STAT = "pl____s{0,number,##00}";

    explicit PrnStatControler(int printerNo);

    // The registry's factory: the printer's controller; nullptr for a printer that is not
    // registered (the registry logs that), or nullptr (reported) when the construction fails.
    static std::unique_ptr<AbPrnStatControler> create(int printerNo);

    // The component key of the printer's status panel ("pl____s01").
    QString getStatusPanelDesc() const;

    // The maker of every printer's status panel (nullptr: no panels); answers the previous one.
    static IfStatusViewMaker *setStatusViewMaker(IfStatusViewMaker *maker);

    // Made once through the installed maker and kept while it lives. GUI thread.
    QWidget *createStatusView() override;
    QWidget *getStatusView() const override;
    // Roll-media models: the printer's tab and its media tab come forward (any thread; runs on
    // the GUI thread). Nothing for flat-bed models or without a panel.
    void showMediaStatusView() override;
    void enableStatusView(bool enabled) override;

private:
    QPointer<QWidget> i_pnlStat;
};

} // namespace kelp::settings
