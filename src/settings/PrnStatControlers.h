// Registry of the printers' status controllers, and the process-wide flag that lets one status
// reading run at a time. The factory that makes a printer's controller is installed by the
// start-up (installFactory with PrnStatControler::create) or by tests; without one no controller exists. The first
// getInstance with a factory installed makes the controller of every registered printer, each
// with its first reading. Any thread; the registry's lock is taken before a controller's.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <memory>

class QObject;

namespace kelp::settings {

class AbPrnStatControler;

class PrnStatControlers {
public:
    using Factory = std::function<std::unique_ptr<AbPrnStatControler>(int printerNo)>;

    // Whether the registry has been made (getInstance called at least once).
    static bool isExistInstance();
    static PrnStatControlers &getInstance();
    // Drops every controller; the next getInstance fills the registry again.
    static void disposeInstance();

    // The printer's controller, made by the factory on the first request and kept (without a
    // first reading); nullptr when no factory is installed or it makes none. When it makes none
    // for a printer that is not registered, that is logged once and remembered: later requests
    // answer nullptr without asking the factory until the registry has the printer.
    AbPrnStatControler *getControler(int printerNo);
    bool isExistControler(int printerNo) const;
    void disposeControler(int printerNo);
    // Reads every printer in number order; true only when every reading succeeded.
    bool refreshStatus(QObject *target);
    // No periodic reading runs; kept for the shut-down sequence.
    void stopPeriodicalUpdate();
    // Switches every printer's status view on or off (the shut-down disables them).
    void enableStatusView(bool enabled);
    // The start-up's factory (PrnStatControler::create): the registry, when first made, takes
    // it and fills itself with the registered printers. Called before the first getInstance.
    static void installFactory(Factory factory);
    // Installs the factory (nullptr removes it) and drops the controllers made so far; answers
    // the previous factory so tests can put it back. Documents hold the controllers they were
    // bound to, so this runs at start-up (or in tests) before any document is bound.
    Factory setFactory(Factory factory);

    // The key a controller is filed under ("01", "12").
    static QString queryPrinterKey(int printerNo);

    // The reading-in-progress flag. tryStartStatusGetting sets it and answers true only when it
    // was clear, in one atomic step, so two readings never both start.
    static bool isStatusGetting();
    static void setStatusGetting(bool getting);
    static bool tryStartStatusGetting();

private:
    PrnStatControlers();
    ~PrnStatControlers();
    static PrnStatControlers &_instance();
    void _fillRegistered();
    std::shared_ptr<AbPrnStatControler> _make(int printerNo);
    struct Impl;
    std::unique_ptr<Impl> i_pImpl;
};

} // namespace kelp::settings
