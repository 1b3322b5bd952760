// The main program's start: fixes the edition, turns the command line into a start mode and the
// start settings of the application state, runs the prologue in its fixed order, shows the
// start window and branches into the normal start, printer management, the change of the work
// folder or the removal of the driver printers. Runs on the start-up thread while the GUI
// thread runs the event loop; the windows are made through IfStartupUi.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

class QObject;

namespace kelp::shell {

class IfStartupUi;

class VexKelp {
public:
    static constexpr const char *VENDOR_DEFAULT = "Talvor";
    static constexpr const char *PACKAGE = "kelp";
    static constexpr const char *CORE = "Orb";
    // How long the maintenance modes keep their last lines readable.
    static constexpr int FINISH_PAUSE_MS = 5000;

    // Parses the arguments into the application state and returns the start mode; nullopt when
    // an argument cannot be parsed ("-v:" without a name).
    static std::optional<int> _analyzeArgs(const QStringList &args);

    // The whole start. Returns when the program lives on in its window; otherwise the process
    // ends here (through the shut-down controller's process end).
    static void main(const QStringList &args);

    // The edition whose name the vendor text matches, ignoring case; empty for none.
    static QString queryKnownVendor(const QString &vendor);

    // The validity test of a new work folder: not the installation folder, not a drive root, and
    // neither inside the current job root nor containing it (compared as canonical paths).
    static bool _checkWorkDir(const QString &folder, const QString &current);

    // The maintenance modes; true on success. guidance is the start window's guidance pane,
    // where the messages of the mode appear.
    static bool _processChangeWorkDir(QObject *guidance);
    static bool _processRemoveDriver(QObject *guidance);

    // Seams: the windows, and the pause of the maintenance modes (tests make it instant).
    static void setStartupUi(IfStartupUi *ui);
    static void setPause(std::function<void(int ms)> pause);

private:
    static void _initControlers();
    static void _processNormal(QObject *guidance);
    static void _processPrinterManage(QObject *guidance);
    static void _pause();
};

} // namespace kelp::shell
