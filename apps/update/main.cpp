// Entry of the updater: takes no command line, shows its dialog and ends when it closes.
#include "updater/ui/CUpdateApp.h"

#include <QtWidgets/QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    kelp::updater::CUpdateApp updateApp;
    return updateApp.initInstance() ? app.exec() : 0;
}
