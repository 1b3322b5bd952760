// `make run`'s first-start step on the demo installation given as the argument: records it as
// the registry stand-in's "InstallDir", sets the default job folder, and when no printer is
// registered yet, registers one on a File output port and writes its simulation file, so that
// the normal start finds a printer. Leaves an installation that has printers as it is.
#include "conditions/ConditionRegistry.h"
#include "foundation/AppStat.h"
#include "foundation/ClassRegistry.h"
#include "foundation/IfGuidancePane.h"
#include "foundation/OutPortLiteral.h"
#include "foundation/NativeLibraryOrder.h"
#include "foundation/RegistryAccess.h"
#include "foundation/RegistryLiteral.h"
#include "printsettings/AdjustPresetRegistry.h"
#include "settings/Controlers.h"
#include "settings/ModelControler.h"
#include "settings/ModelItem.h"
#include "settings/PrinterEnv.h"
#include "settings/PropPrinter.h"
#include "settings/SettingsSeams.h"
#include "settings/XmlEnv.h"
#include "shell/Prologue.h"
#include "shell/StartupWiring.h"
#include "shell/VexKelp.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTextStream>
#include <QtWidgets/QApplication>

namespace {

// The model of the demo printer: one with colour and separation profiles in the sample database.
constexpr const char *DEMO_MODEL = "010501";

// The registration's progress lines go to the terminal instead of dialogs nobody answers.
class DemoPane final : public QObject, public kelp::foundation::IfGuidancePane {
public:
    void addMessage(const QString &text, const QColor &) override
    {
        QTextStream(stdout) << "  " << text << Qt::endl;
    }
    std::recursive_mutex &getPaneLock() override { return i_oLock; }

private:
    std::recursive_mutex i_oLock;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    kelp::shell::StartupWiring::install();
    // As the program does: the printer's default conditions are made through these registries.
    kelp::printsettings::AdjustPresetRegistry::install();
    kelp::conditions::ConditionRegistry::install();
    // The demo machine has a running print spooler, which the hot folders' driver printers need.
    const QString serviceTable = qEnvironmentVariable("KELP_SERVICES");
    if (!serviceTable.isEmpty() && !QFile::exists(serviceTable)) {
        QFile table(serviceTable);
        const QJsonObject spooler{{QStringLiteral("displayName"), QStringLiteral("Print Spooler")},
                                  {QStringLiteral("state"), QStringLiteral("running")}};
        if (table.open(QIODevice::WriteOnly))
            table.write(QJsonDocument(QJsonObject{
                {QStringLiteral("services"), QJsonObject{{QStringLiteral("Spooler"), spooler}}}})
                            .toJson());
    }
    // The edition and engine core of the program the printer is registered for.
    kelp::shell::VexKelp::_analyzeArgs({});
    kelp::foundation::AppStat::getInstance().setPackageDesc(
        QString::fromLatin1(kelp::shell::VexKelp::PACKAGE));
    if (argc < 2) {
        out << "usage: kelp_demo_setup <installation folder>" << Qt::endl;
        return 1;
    }
    kelp::foundation::RegistryAccess().setSzEntry(kelp::foundation::RegistryAccess::HKEY_LOCAL_MACHINE,
                        kelp::foundation::RegistryLiteral::getRootKey(),
                        QStringLiteral("InstallDir"),
                        QDir(QString::fromLocal8Bit(argv[1])).absolutePath());
    try {
        if (!kelp::shell::Prologue::envInit()) {
            out << "kelp_demo_setup: the environment document could not be made." << Qt::endl;
            return 1;
        }
    } catch (...) {
        out << "kelp_demo_setup: the registry names no installation folder." << Qt::endl;
        return 1;
    }
    kelp::settings::SettingsSeams::install();
    // The demo's jobs go to the installation's default job folder without asking.
    if (kelp::settings::XmlEnv *env = kelp::settings::XmlEnv::getInstance();
        env && env->getJobRootDirectory().isEmpty()) {
        env->setJobRootDirectory(env->getDefaultJobRootDir());
        env->saveProperty();
    }
    kelp::foundation::NativeLibraryOrder::getInstance().initializeAll();
    kelp::settings::ModelControler &models = kelp::settings::ModelControler::getInstance();
    kelp::settings::Controlers::setModelControler(&models);
    if (models.getPrinterCount() > 0)
        return 0;
    const QList<kelp::settings::ModelItem> supported = models.getSupportedModels();
    if (supported.isEmpty()) {
        out << "kelp_demo_setup: the profile database names no model." << Qt::endl;
        return 1;
    }
    kelp::settings::ModelItem model = supported.first();
    for (const kelp::settings::ModelItem &item : supported) {
        if (item.getModelKey() == QLatin1String(DEMO_MODEL))
            model = item;
    }
    // The registration dialog picks the first inner model, "00".
    if (model.getInnerCode().isEmpty())
        model = kelp::settings::ModelItem(model.getCode(), model.getSubCode(), QStringLiteral("00"),
                                          model.getModel());
    kelp::settings::PrinterEnv record(0, QStringLiteral("Demo"), model);
    record.setPortCode(kelp::foundation::OutPortLiteral::PORT_FILE);
    int printerNo = 1;
    if (kelp::foundation::ClassRegistry::getInstance().findConditionControlers(
            QStringLiteral("ClConditionControlers"))) {
        DemoPane pane;
        printerNo = models.addPrinter(record, &pane);
    } else {
        // Without print conditions in this build the registration cannot add the printer's
        // default conditions: its registration file is written as the registration would, and
        // the next start loads it with its settings.
        kelp::settings::PropPrinter file(printerNo);
        file.setModelCode(model.getCode());
        file.setModelSubCode(model.getSubCode());
        file.setModelInnerCode(model.getInnerCode());
        file.setModelName(model.getModel());
        file.setPrinterName(record.getPrinterName());
        file.setOutputPort(kelp::foundation::OutPortLiteral::PORT_FILE);
        if (!file.savePrinterProperty())
            printerNo = -1;
    }
    if (printerNo < 1) {
        out << "kelp_demo_setup: the demo printer could not be registered." << Qt::endl;
        return 1;
    }
    // The simulated printer answers on the File port.
    const QString simDir = qEnvironmentVariable("KELP_PRINTER_SIM");
    if (!simDir.isEmpty() && QDir().mkpath(simDir)) {
        QJsonObject printer{{QStringLiteral("PortCode"), kelp::foundation::OutPortLiteral::PORT_FILE},
                            {QStringLiteral("Online"), true}};
        QFile sim(QDir(simDir).filePath(QStringLiteral("Printer_%1.json")
                                            .arg(printerNo, 2, 10, QLatin1Char('0'))));
        if (sim.open(QIODevice::WriteOnly))
            sim.write(QJsonDocument(printer).toJson());
    }
    out << "kelp_demo_setup: registered the printer \"Demo\" (" << model.getModelKey()
        << ") on a File port." << Qt::endl;
    return 0;
}
