// The command-file chooser of the file port: asks the operator, over the main window, where one
// print job's command file goes. The job store's chooser dialog installs itself here; until then
// no operator can answer and every question counts as cancelled. Called on the thread that
// prepares a print job; an implementation showing a dialog hops to the GUI thread itself.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace kelp::settings {

class IfVqxFileAppointer {
public:
    virtual ~IfVqxFileAppointer() = default;
    // The chosen file path; nullopt when the operator cancelled.
    virtual std::optional<QString> show(int printerNo) = 0;

    static IfVqxFileAppointer &getInstance();
    // Installs (or, with nullptr, removes) the chooser; the caller keeps ownership.
    static void setInstance(IfVqxFileAppointer *instance);
};

} // namespace kelp::settings
