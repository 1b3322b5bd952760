// The command-file chooser of the file port: when a printer's file port does not name its files
// itself, asks the operator with a save dialog where one job's printer-command file goes, and
// remembers the folder in the printer's file-port settings ("HotOut" when it is the folder of
// the printer-command hot folder, "Directory" otherwise), so the next dialog opens there.
// Installed at start-up as the port access's chooser; asked from the thread that prepares a
// print job, it shows its dialog on the GUI thread and waits for the answer.
#pragma once

#include "settings/IfVqxFileAppointer.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

class QWidget;

namespace kelp::settings {
class PropPortFile;
}

namespace kelp::jobstore {

class VqxFileAppointer final : public settings::IfVqxFileAppointer {
public:
    VqxFileAppointer();
    ~VqxFileAppointer() override;

    // The chosen file's full path; nullopt after a cancel, for a printer without file-port
    // settings, or when no dialog can be shown. Modal over the active window.
    std::optional<QString> show(int printerNo) override;
    // The name (without folder) chosen by the last show; nullopt after a cancel.
    std::optional<QString> getFile() const { return i_sFile; }

    // Stores where a command file of the printer's file port was saved: "HotOut" true when
    // folder is, as exact text, the folder of the printer-command hot folder (-1), otherwise
    // "HotOut" false and "Directory" the folder; then saves the settings.
    static void rememberFolder(settings::PropPortFile &portFile, const QString &folder);

private:
    // GUI thread.
    std::optional<QString> _show(int printerNo);

    std::optional<QString> i_sFile;
};

} // namespace kelp::jobstore
