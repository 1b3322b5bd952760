// Entry of the updater: takes no command line, shows its dialog and ends when it closes, with
// status 1 when the update failed.
#include "updater/ui/CUpdateApp.h"

#include <QtWidgets/QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    kelp::updater::CUpdateApp updateApp;
    return updateApp.initInstance() ? app.exec() : updateApp.exitCode();
}
