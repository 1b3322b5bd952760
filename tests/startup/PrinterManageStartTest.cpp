// The printer-management start ("-m:initmodel") as an operator runs it on `make run`'s demo
// installation, with main()'s own wiring and simulated ports (two USB 2.0 printers and one
// IEEE 1394 printer): the management window opens from the start, a printer is registered on a
// connected USB 2.0 printer, moved to the file port through the property dialog, removed again,
// and closing the window ends the program with status 0. The dialogs of the printer windows
// are opened on the way, and pictures of every window are saved when KELP_SCREENSHOT_DIR is set.
#include "DemoProgramTest.h"

#include "printers/PrinterInfo.h"
#include "printers/PrinterTableModel.h"
#include "printers/ui/AbPortDialog.h"
#include "printers/ui/PrinterPanel.h"
#include "printers/ui/PrinterTabler.h"
#include "printers/ui/PrnManageWindow.h"
#include "printers/ui/VersionDialog.h"
#include "printers/ui/VersionInfoPanel.h"
#include "shell/Epilogue.h"
#include "shell/IfJobFolderSelector.h"
#include "gui/ComponentEvent.h"
#include "shell/command/CmdEnvOption.h"
#include "shell/command/CmdEnvVersion.h"

#include "settings/AbPropOutPort.h"
#include "settings/ModelControler.h"
#include "settings/PrinterEnv.h"
#include "settings/XmlEnv.h"

#include "gui/ui/GuidancePane.h"

#include "foundation/logging/AppStat.h"
#include "foundation/logging/OutPortLiteral.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>

#include <functional>

namespace kelp::startuptest {
namespace {

using foundation::OutPortLiteral;

// Runs act on the modal dialog of type T once it shows (polled, so a dialog that opens after
// other work is still found); a dialog still open once the program stood still after act is
// closed, so a failing test cannot hang.
template <class T> void whenShown(std::function<void(T *)> act)
{
    auto *poll = new QTimer();
    poll->setInterval(20);
    auto still = std::make_shared<test::StillWatch>();
    QObject::connect(poll, &QTimer::timeout, [poll, act, still] {
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!dialog) {
            if (still->stoodStill()) {
                ADD_FAILURE() << "the dialog did not show";
                poll->deleteLater();
            }
            return;
        }
        poll->stop();
        poll->deleteLater();
        QPointer<QDialog> guard(dialog);
        act(dialog);
        auto *open = new QTimer();
        open->setInterval(100);
        auto afterAct = std::make_shared<test::StillWatch>();
        QObject::connect(open, &QTimer::timeout, [open, guard, afterAct] {
            if (guard && guard->isVisible() && !afterAct->stoodStill())
                return;
            open->stop();
            open->deleteLater();
            if (guard && guard->isVisible()) {
                ADD_FAILURE() << "the dialog did not close";
                guard->done(QDialog::Rejected);
            }
        });
        open->start();
    });
    poll->start();
}

void pressButton(QWidget *dialog, const QString &key)
{
    auto *button = dialog->findChild<QPushButton *>(key);
    ASSERT_NE(button, nullptr) << test::str(key);
    button->click();
}

void selectListText(QWidget *dialog, const QString &listKey, const QString &text)
{
    auto *list = dialog->findChild<QListWidget *>(listKey);
    ASSERT_NE(list, nullptr) << test::str(listKey);
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty()) << test::str(text);
    list->setCurrentItem(found.first());
}

class PrinterManageStartTest : public DemoProgramTest {
protected:
    void plugPrinters()
    {
        const QJsonArray devices{
            QJsonObject{{"PortCode", OutPortLiteral::PORT_USB2}, {"PrinterName", "VX-300A"},
                        {"PortNo", "1"}, {"PlotPath", store("vx300a.plot")}},
            QJsonObject{{"PortCode", OutPortLiteral::PORT_USB2}, {"PrinterName", "VX-300B"},
                        {"PortNo", "2"}, {"PlotPath", store("vx300b.plot")}},
            QJsonObject{{"PortCode", OutPortLiteral::PORT_1394}, {"PrinterName", "VX-540"},
                        {"PortNo", "0001a2b3"}}};
        QFile file(store("Ports.json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(QJsonObject{{"devices", devices}}).toJson());
    }

    // A picture of a window for whoever runs the test with KELP_SCREENSHOT_DIR set.
    static void snap(QWidget *window, const QString &name)
    {
        snapWindow(window, QStringLiteral("printers-") + name);
    }

    void runSteps();
    void registerPrinter();
    void changePort();
    void openDialogs();
    void removePrinter();

    test::ScopedEnv i_oPorts{"KELP_PORTS", store("Ports.json")};
    printers::PrnManageWindow *i_pManage = nullptr;
    int i_iEnded = -1;
};

printers::PrinterTableModel *tableOf(printers::PrnManageWindow *window)
{
    return window->getTabler()->getModel();
}

// No printer is being registered or removed.
bool printersSettled()
{
    return !foundation::AppStat::getInstance().isHotFolderChanging();
}

void PrinterManageStartTest::registerPrinter()
{
    settings::ModelControler &registry = settings::ModelControler::getInstance();
    const int before = registry.getPrinterCount();
    QString modelName;
    for (const settings::ModelItem &item : registry.getSupportedModels()) {
        if (item.getCode() == QStringLiteral("0105") && item.getSubCode() == QStringLiteral("01"))
            modelName = item.getModel();
    }
    ASSERT_FALSE(modelName.isEmpty());
    whenShown<QDialog>([&](QDialog *dialog) {
        selectListText(dialog, QStringLiteral("lt900____"), modelName);
        selectListText(dialog, QStringLiteral("lt901____"),
                       OutPortLiteral::getOutPortName(OutPortLiteral::PORT_USB2));
        auto *connected = dialog->findChild<QListWidget *>(QStringLiteral("lt903____"));
        ASSERT_NE(connected, nullptr);
        // Both simulated USB 2.0 printers are listed; no selection refuses OK.
        EXPECT_EQ(connected->count(), 2);
        dialog->findChild<QLineEdit *>(QStringLiteral("xf900____"))->setText(QStringLiteral("Roll A"));
        pressButton(dialog, QStringLiteral("bt___o000"));
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(said().contains(QStringLiteral("Choose the connected printer."))) << test::str(said());
        connected->setCurrentRow(1);
        snap(dialog, QStringLiteral("2-register-dialog"));
        pressButton(dialog, QStringLiteral("bt___o000"));
    });
    i_pManage->getPrinterPanel()->processRegister();
    ASSERT_TRUE(test::waitUntil([&] { return printersSettled() && tableOf(i_pManage)->rowCount() == before + 1; }))
        << test::str(said());
    const int printerNo = registry.getPrinterNo(QStringLiteral("Roll A"));
    ASSERT_GT(printerNo, 0);
    const auto env = registry.getPrinterEnv(printerNo);
    ASSERT_NE(env, nullptr);
    EXPECT_EQ(env->getPortCode(), OutPortLiteral::PORT_USB2);
    EXPECT_EQ(env->getPropUsb2()->getString(QStringLiteral("PrinterName")), QStringLiteral("VX-300B"));
    EXPECT_TRUE(QFile::exists(demo() + QStringLiteral("/Printer/Printer_%1.properties")
                                           .arg(printerNo, 2, 10, QLatin1Char('0'))));
    EXPECT_TRUE(i_pManage->isEnabled());
    // The operator drags the divider down to see both rows.
    if (auto *split = i_pManage->findChild<QSplitter *>(QStringLiteral("pp______v")))
        split->setSizes({200, 100});
    snap(i_pManage, QStringLiteral("3-registered"));
}

void PrinterManageStartTest::changePort()
{
    settings::ModelControler &registry = settings::ModelControler::getInstance();
    const int printerNo = registry.getPrinterNo(QStringLiteral("Roll A"));
    printers::PrinterTableModel *table = tableOf(i_pManage);
    i_pManage->getPrinterPanel()->getTable()->selectRow(table->getPrinterIndex(printerNo));
    whenShown<QDialog>([&](QDialog *dialog) {
        EXPECT_FALSE(dialog->findChild<QListWidget *>(QStringLiteral("lt900____"))->isEnabled());
        EXPECT_FALSE(dialog->findChild<QLineEdit *>(QStringLiteral("xf900____"))->isEnabled());
        snap(dialog, QStringLiteral("4-property-dialog"));
        selectListText(dialog, QStringLiteral("lt901____"),
                       OutPortLiteral::getOutPortName(OutPortLiteral::PORT_FILE));
        // The file port's settings dialog opens over it; its OK keeps the settings.
        whenShown<QDialog>([](QDialog *port) {
            EXPECT_NE(port->findChild<QWidget *>(QStringLiteral("pl___c505")), nullptr);
            // Where the prints go, shown but not editable.
            auto *folder = port->findChild<QLineEdit *>(QStringLiteral("xf814____"));
            ASSERT_NE(folder, nullptr);
            EXPECT_TRUE(folder->isReadOnly());
            pressButton(port, QStringLiteral("bt___o000"));
        });
        pressButton(dialog, QStringLiteral("ac020o048"));
        pressButton(dialog, QStringLiteral("bt___o000"));
    });
    i_pManage->getPrinterPanel()->processProperty();
    const auto env = registry.getPrinterEnv(printerNo);
    ASSERT_NE(env, nullptr);
    EXPECT_EQ(env->getPortCode(), OutPortLiteral::PORT_FILE);
    const int row = table->getPrinterIndex(printerNo);
    EXPECT_EQ(table->getPrinter(row).getString(QString::fromLatin1(printers::PrinterInfo::PORT)),
              OutPortLiteral::getOutPortName(OutPortLiteral::PORT_FILE));
    const QString file = demo() + QStringLiteral("/Printer/Printer_%1.properties")
                                      .arg(printerNo, 2, 10, QLatin1Char('0'));
    EXPECT_TRUE(test::readAll(file).contains(
        QStringLiteral("PortCode=%1").arg(OutPortLiteral::PORT_FILE).toLatin1()));
}

void PrinterManageStartTest::openDialogs()
{
    // The five port dialogs on a copy of the registered printer: looked at, then cancelled.
    settings::ModelControler &registry = settings::ModelControler::getInstance();
    const auto record = registry.getPrinterEnv(registry.getPrinterNo(QStringLiteral("Roll A")));
    ASSERT_NE(record, nullptr);
    const std::pair<int, const char *> kinds[] = {
        {OutPortLiteral::PORT_USB2, "5-port-usb2"}, {OutPortLiteral::PORT_1394, "5-port-1394"},
        {OutPortLiteral::PORT_1284, "5-port-1284"}, {OutPortLiteral::PORT_USB_PARA, "5-port-usbpara"},
        {OutPortLiteral::PORT_FILE, "5-port-file"}};
    // The file port's on the demo's own printer, which prints into the installation's Output.
    const auto demoPrinter = registry.getPrinterEnv(registry.getPrinterNo(QStringLiteral("Demo")));
    ASSERT_NE(demoPrinter, nullptr);
    const QString output = demo() + QStringLiteral("/Output");
    for (const auto &[code, name] : kinds) {
        const auto &original = code == OutPortLiteral::PORT_FILE ? demoPrinter : record;
        std::shared_ptr<settings::PrinterEnv> copy = original->clone();
        const QString picture = QString::fromLatin1(name);
        whenShown<QDialog>([picture, code, output](QDialog *dialog) {
            snap(dialog, picture);
            if (code == OutPortLiteral::PORT_FILE) {
                auto *folder = dialog->findChild<QLineEdit *>(QStringLiteral("xf814____"));
                ASSERT_NE(folder, nullptr);
                EXPECT_EQ(QDir(folder->text()).canonicalPath(), QDir(output).canonicalPath());
            }
            pressButton(dialog, QStringLiteral("bt___o001"));
        });
        EXPECT_TRUE(printers::AbPortDialog::openForPort(code, i_pManage, copy)) << name;
        EXPECT_TRUE(copy->equals(*original)) << name;
    }

    // The settings menu's option and version commands open their dialogs.
    bool optionsShown = false;
    bool versionShown = false;
    whenShown<QDialog>([&optionsShown](QDialog *dialog) {
        optionsShown = true;
        auto *tabs = dialog->findChild<QTabWidget *>(QStringLiteral("tp_______"));
        ASSERT_NE(tabs, nullptr);
        EXPECT_GE(tabs->count(), 5);
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            snap(dialog, QStringLiteral("6-options-%1").arg(i + 1));
        }
        pressButton(dialog, QStringLiteral("bt___o001"));
    });
    shell::CmdEnvOption().exec(std::nullopt);
    EXPECT_TRUE(optionsShown);
    whenShown<QDialog>([&versionShown](QDialog *dialog) {
        versionShown = true;
        snap(dialog, QStringLiteral("7-version"));
        // The demo installation has its drivers with their versions, and a Windows without a
        // service pack.
        const auto *info = dialog->findChild<printers::VersionInfoPanel *>();
        ASSERT_NE(info, nullptr);
        for (const char *value : {"lb____p5v", "lb____5uv", "lb____fwv", "lb____udv", "lb____usv"})
            EXPECT_EQ(test::str(info->getValueText(QString::fromLatin1(value))), "1.0.0.0")
                << value;
        EXPECT_EQ(test::str(info->getValueText(QStringLiteral("lb____wsv"))), "0");
        pressButton(dialog, QStringLiteral("bt___o000"));
    });
    shell::CmdEnvVersion().exec(std::nullopt);
    EXPECT_TRUE(versionShown);

    // The job folder chooser: cancelled, it gives the current folder back.
    const QString current = settings::XmlEnv::getInstance()->getJobRootDirectory();
    whenShown<QFileDialog>([](QFileDialog *chooser) {
        snap(chooser, QStringLiteral("8-job-folder"));
        chooser->reject();
    });
    EXPECT_EQ(shell::IfJobFolderSelector::getInstance().getFolder(current), current);
}

void PrinterManageStartTest::removePrinter()
{
    settings::ModelControler &registry = settings::ModelControler::getInstance();
    const int printerNo = registry.getPrinterNo(QStringLiteral("Roll A"));
    printers::PrinterTableModel *table = tableOf(i_pManage);
    i_pManage->getPrinterPanel()->getTable()->selectRow(table->getPrinterIndex(printerNo));
    i_pManage->getPrinterPanel()->processRemove();
    // While the removal runs the window refuses to close.
    if (!printersSettled()) {
        i_pManage->close();
        EXPECT_TRUE(i_pManage->isVisible());
    }
    ASSERT_TRUE(test::waitUntil([&] { return printersSettled() && !table->isExistPrinter(printerNo); }))
        << test::str(said());
    EXPECT_FALSE(QFileInfo::exists(demo() + QStringLiteral("/Printer/%1")
                                                .arg(printerNo, 2, 10, QLatin1Char('0'))));
    EXPECT_TRUE(said().contains(QStringLiteral("The printer Roll A will be removed.")))
        << test::str(said());
}

void PrinterManageStartTest::runSteps()
{
    ASSERT_TRUE(test::waitUntil([this] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *manage = qobject_cast<printers::PrnManageWindow *>(window);
                manage && manage->isVisible())
                i_pManage = manage;
        }
        return i_pManage != nullptr;
    })) << test::str(said());
    // The demo's printer is listed with its model and colour.
    printers::PrinterTableModel *table = tableOf(i_pManage);
    EXPECT_EQ(table->rowCount(), settings::ModelControler::getInstance().getPrinterCount());
    for (int row = 0; row < table->rowCount(); ++row)
        for (const char *column : {printers::PrinterInfo::MODEL, printers::PrinterInfo::COLOR})
            EXPECT_FALSE(table->getPrinter(row).getString(QString::fromLatin1(column)).isEmpty())
                << row << " " << column;
    // Every column is as wide as its title and its texts, and a text wider than its column (one
    // the operator narrowed) is the cell's tip.
    const QAbstractItemView *view = i_pManage->getPrinterPanel()->getTable();
    const QHeaderView *header = i_pManage->getPrinterPanel()->getTable()->horizontalHeader();
    for (int column = 0; column < table->columnCount(); ++column) {
        EXPECT_GE(header->sectionSize(column),
                  std::max(header->sectionSizeHint(column), view->sizeHintForColumn(column)))
            << column;
    }
    const QModelIndex model = table->index(0, 2);
    EXPECT_EQ(table->data(model, Qt::ToolTipRole), table->data(model, Qt::DisplayRole));
    snap(i_pManage, QStringLiteral("1-opened"));
    registerPrinter();
    if (HasFatalFailure())
        return;
    changePort();
    if (HasFatalFailure())
        return;
    openDialogs();
    removePrinter();
    if (HasFatalFailure())
        return;
    snap(i_pManage, QStringLiteral("9-removed"));
    // A flag left set would keep the window open: closing now ends the program.
    foundation::AppStat::getInstance().setHotFolderChanging(true);
    i_pManage->close();
    EXPECT_TRUE(i_pManage->isVisible());
    foundation::AppStat::getInstance().setHotFolderChanging(false);
    i_pManage->close();
    EXPECT_FALSE(i_pManage->isVisible());
}

TEST_F(PrinterManageStartTest, ManagementWindowRegistersChangesAndRemovesAPrinter)
{
    makeDemoInstallation(demo());
    if (HasFatalFailure())
        return;
    plugPrinters();
    program::ProgramWiring::install();
    shell::Epilogue::getInstance().setEnder([this](int status) {
        i_iEnded = status;
        QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::exit(0); },
                                  Qt::QueuedConnection);
    });
    startProgram({QStringLiteral("-m:initmodel")}, [this] {
        runSteps();
        if (HasFailure() && i_iEnded < 0)
            QCoreApplication::exit(1);
    });
    EXPECT_EQ(i_iEnded, 0) << test::str(said());
    // Every text and picture the management windows looked up was there.
    const QString log = QString::fromUtf8(test::readAll(demo() + QStringLiteral("/Log/APPLICATION.log.0")));
    for (const char *missing : {"NO RESOURCE", "cannot be read", "Could not read the version"})
        EXPECT_EQ(test::str(log.split(u'\n').filter(QLatin1String(missing)).join(u'\n')), "");
    shell::Epilogue::getInstance().setEnder({});
}

} // namespace
} // namespace kelp::startuptest
