// The updater as an application: sets up the program and runs the main dialog modally; the
// program ends when the dialog closes. One instance, made by main(). GUI thread.
#pragma once

namespace kelp::updater {

class CUpdateApp {
public:
    // Runs the main dialog to its end; false: the program has nothing more to do.
    bool initInstance();
    // The program's exit status: 1 when the update ran and failed, else 0.
    int exitCode() const { return i_iExitCode; }

private:
    int i_iExitCode = 0;
};

} // namespace kelp::updater
