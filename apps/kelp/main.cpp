// Entry of the Kelp workstation. The start-up sequence (argument analysis, prologue checks, start
// modes) arrives with the application shell; until then the entry sets up what the foundation
// needs and reports that it is ready.
#include "foundation/AppStat.h"
#include "foundation/MemStatControler.h"
#include "foundation/MsgIssue.h"

#include <QtCore/QTextStream>
#include <QtWidgets/QApplication>

using kelp::foundation::AppStat;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelp"));

    // The edition is fixed before anything reads the application state.
    AppStat::getInstance().setPackageDesc(QStringLiteral("kelp"));
    AppStat::getInstance().setCoreDesc(QStringLiteral("Orb"));
    // Operator messages of the foundation go to dialogs from now on, and memory reclaim
    // requests of the exception handlers reach the memory monitor.
    kelp::foundation::MsgIssue::installAsOperatorMessage();
    kelp::foundation::MemStatControler::getInstance();

    QTextStream(stdout) << "Kelp: foundation ready; the main window arrives with the application shell."
                        << Qt::endl;
    return 0;
}
