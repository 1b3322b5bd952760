// The floor of the start-up benchmark: a bare Qt program whose one main window, with a menu bar,
// a status bar and an empty table as its centre, is shown as soon as the event loop runs.
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTableView>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("File"));
    window.setCentralWidget(new QTableView);
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    window.resize(1024, 768);
    window.show();
    return QApplication::exec();
}
