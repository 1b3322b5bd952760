// Entry of the Kelp workstation: the application object, the wiring of every subsystem's real
// classes behind the seams the lower libraries left, then the start (VexKelp) on its own thread
// beside the event loop.
#include "program/ProgramWiring.h"
#include "foundation/logging/ThreadOwner.h"
#include "shell/ui/StartupUi.h"

#include <QtWidgets/QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelp"));
    // Every background thread is stopped and joined before the application object goes, however
    // main() ends.
    struct JoinThreads {
        ~JoinThreads() { kelp::foundation::ThreadOwner::getInstance().stopAll(); }
    } joinThreads;

    kelp::program::ProgramWiring::install();
    kelp::shell::StartupUi startup;
    return startup.exec(QApplication::arguments().mid(1));
}
