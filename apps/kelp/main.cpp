// Entry of the Kelp workstation. The start-up sequence (argument analysis, prologue checks, start
// modes) arrives with the application shell; until then the entry sets up what the foundation
// needs and reports that it is ready.
#include <QtCore/QTextStream>
#include <QtWidgets/QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelp"));
    QTextStream(stdout) << "Kelp: foundation ready; the main window arrives with the application shell."
                        << Qt::endl;
    return 0;
}
