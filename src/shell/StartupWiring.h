// The one start-up path of the program: puts the real class of every subsystem behind the seams
// the lower libraries left (the shut-down controller, the main-window holder, the document
// classes, the class-by-name entries, the environment document's views, the version file, the
// profile controllers, the job controller, the operator messages, the sound player, the image
// resources, the dialogs and the main window). The program's entry calls install once, on the
// GUI thread, after the application object and before the start; tests that start the program
// call the same. Seams whose real class comes with a capability this build lacks are listed in
// awaitedSeams: their built-in answers stand, and the start logs each once. A seam something
// already fills before install (a test's double) keeps it.
#pragma once

#include <span>

namespace kelp::shell {

class StartupWiring {
public:
    // A seam left to its built-in answer until a capability of a later build brings its class.
    struct AwaitedSeam {
        const char *sSeam;        // the seam, "jobmodel::IfJobEditorState"
        const char *sCapability;  // what brings its real class, "the job editor"
        const char *sMeanwhile;   // what the built-in answer does meanwhile
    };

    static void install();
    static std::span<const AwaitedSeam> awaitedSeams();
    // Writes one line per awaited seam to the application log; only the first call writes.
    // The start calls it once the log settings are in place.
    static void logAwaitedSeams();

private:
    StartupWiring() = delete;
};

} // namespace kelp::shell
