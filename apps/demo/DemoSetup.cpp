// `make run`'s first-start step on the demo installation given as the argument: records it as
// the registry stand-in's "InstallDir", sets the default job folder, and when no printer is
// registered yet, registers one on a File output port and writes its simulation file, so that
// the normal start finds a printer. Leaves an installation that has printers as it is.
#include "DemoIccProfiles.h"

#include "foundation/logging/AppStat.h"
#include "foundation/lang/ClassRegistry.h"
#include "foundation/ClassUtil.h"
#include "foundation/values/RectDouble.h"
#include "jobmodel/AbXmlArea.h"
#include "jobmodel/PropCondition.h"
#include "jobstore/IfConditionControlers.h"
#include "foundation/logging/IfGuidancePane.h"
#include "foundation/logging/InkLiteral.h"
#include "foundation/logging/IfMessagePresenter.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/OutPortLiteral.h"
#include "foundation/native/ProfileDbAccess.h"
#include "foundation/native/NativeLibraryOrder.h"
#include "foundation/native/RegistryAccess.h"
#include "foundation/native/RegistryLiteral.h"
#include "settings/AbDeviceProfileControler.h"
#include "settings/AbProfileControler.h"
#include "settings/CmykProfileControler.h"
#include "settings/DbRecord.h"
#include "settings/DbRecords.h"
#include "settings/DeviceProfile.h"
#include "settings/Controlers.h"
#include "settings/ModelControler.h"
#include "settings/ModelItem.h"
#include "settings/ProfileUtil.h"
#include "settings/PropVersion.h"
#include "settings/PrinterEnv.h"
#include "settings/AbPropPrnSetup.h"
#include "settings/PropPortFile.h"
#include "settings/PropPrinter.h"
#include "settings/RgbProfileControler.h"
#include "settings/SettingsSeams.h"
#include "settings/XmlEnv.h"
#include "shell/Prologue.h"
#include "program/ProgramWiring.h"
#include "shell/VexKelp.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSysInfo>
#include <QtCore/QVersionNumber>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTextStream>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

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

// A profile package installs a file for every profile the database lists as installed; the
// commands check those files before a RIP, the RIP engine matches colours through them and the
// backup takes them along. The demo's package makes real ICC profiles (DemoIccProfiles.h): the
// input profiles from free profiles of this machine, the device profiles from each one's records
// in the database. A file that is no ICC profile (the text an older demo wrote) is made again.
enum class ProfileKind { Rgb, Cmyk, Device };

// The device profile's curves as the database gives them: per ink its linearisation, then its
// ink limit (an ink without a curve of a kind keeps its value in that step).
std::array<std::vector<int>, 4> deviceCurves(const kelp::settings::DeviceProfile &profile, int code)
{
    using kelp::foundation::ProfileDbAccess;
    const ProfileDbAccess::Env db{profile.getString(QStringLiteral("ModelCode")),
                                  profile.getString(QStringLiteral("ModelSubCode")),
                                  profile.getString(QStringLiteral("ModelInnerCode"))};
    std::array<std::vector<int>, 4> curves;
    for (int ink = 0; ink < 4; ++ink) {
        std::vector<int> linear(256), limit(256), both(256);
        for (int v = 0; v < 256; ++v)
            linear[size_t(v)] = limit[size_t(v)] = v;
        auto &access = ProfileDbAccess::getInstance();
        if (access.getLinearizationCurve256(db, code, ink + 1, linear) != ProfileDbAccess::NATIVE_SUCCESS)
            for (int v = 0; v < 256; ++v)
                linear[size_t(v)] = v;
        if (access.getInkLimitCurve256(db, code, ink + 1, limit) != ProfileDbAccess::NATIVE_SUCCESS)
            for (int v = 0; v < 256; ++v)
                limit[size_t(v)] = v;
        for (int v = 0; v < 256; ++v)
            both[size_t(v)] = limit[size_t(std::clamp(linear[size_t(v)], 0, 255))];
        curves[size_t(ink)] = both;
    }
    return curves;
}

int writeProfileFiles(kelp::settings::AbProfileControler *profiles, ProfileKind kind)
{
    if (!profiles)
        return 0;
    int written = 0;
    for (const int code : profiles->getKeyIterator()) {
        if (!profiles->isProfileInstalled(code))
            continue;
        const QString name = profiles->getProfileName(code);
        if (name.isEmpty())
            continue;
        const QString path = profiles->getProfilePath(name);
        if (kelp::demo::demoIsIccProfile(path))
            continue;
        bool made = false;
        if (kind == ProfileKind::Device) {
            const auto *device =
                dynamic_cast<const kelp::settings::AbDeviceProfileControler *>(profiles);
            const std::shared_ptr<const kelp::settings::DeviceProfile> record =
                device ? device->getProfileInfo(code) : nullptr;
            made = record
                && kelp::demo::demoWriteDeviceProfile(name, deviceCurves(*record, code), path);
        } else {
            made = kelp::demo::demoWriteInputProfile(name, kind == ProfileKind::Cmyk, path);
        }
        if (made)
            ++written;
        else
            QTextStream(stdout) << "  No ICC profile could be made for " << name << "." << Qt::endl;
    }
    return written;
}

// A machine with the printer's drivers installed has the port monitors, the printer port drivers
// and the PostScript driver in its Windows folders, and the version record reads their versions
// at every start. The demo writes a stand-in for each that is missing: a file the installation's
// Driver folder holds is copied as the start-up's driver check copies it, any other gets a short
// text. Each gets its version beside it ("<file>.version", which the file library reads as the
// file's version), unless one is there.
constexpr const char *DEMO_DRIVER_VERSION = "1.0.0.0";

void writeDriverFiles(const kelp::settings::XmlEnv &env)
{
    int written = 0;
    for (const QString &path : kelp::settings::PropVersion::getDriverFiles()) {
        const QFileInfo info(path);
        if (!info.exists()) {
            QDir().mkpath(info.path());
            const QString source = env.queryDriverDir_() + info.fileName();
            if (QFileInfo::exists(source)) {
                if (!QFile::copy(source, path))
                    continue;
            } else {
                QFile file(path);
                if (!file.open(QIODevice::WriteOnly) ||
                    file.write("Kelp demo driver " + info.fileName().toUtf8() + "\n") < 0)
                    continue;
            }
            ++written;
        }
        QFile version(path + QStringLiteral(".version"));
        if (!version.exists() && version.open(QIODevice::WriteOnly))
            version.write(QByteArray(DEMO_DRIVER_VERSION) + "\n");
    }
    if (written > 0)
        QTextStream(stdout) << "  Wrote " << written << " driver file(s)." << Qt::endl;
}

// The demo media: a sheet 610 mm (24 inches) wide and 914 mm (36 inches) long. Printer
// management would take the media from the printer; the demo's default conditions get it once,
// when they name none.
constexpr double DEMO_MEDIA_WIDTH_MM = 610.0;
constexpr double DEMO_MEDIA_LENGTH_MM = 914.0;

void giveConditionsMedia(kelp::settings::ModelControler &models)
{
    kelp::jobstore::IfConditionControlers &conditions =
        kelp::jobstore::IfConditionControlers::getInstance();
    for (const int printerNo : models.getPrinterNoIterator()) {
        for (int method = 0; method < 3; ++method) {
            const std::shared_ptr<kelp::jobmodel::PropCondition> condition =
                conditions.getDefaultCondition(printerNo, method);
            const std::shared_ptr<kelp::jobmodel::AbXmlArea> area =
                condition ? condition->getAreaParam() : nullptr;
            if (!area)
                continue;
            const std::optional<kelp::foundation::RectDouble> current = area->getPrintArea();
            if (current && current->getWidth() > 0 && current->getHeight() > 0)
                continue;
            area->setPrintArea(
                kelp::foundation::RectDouble(0, 0, DEMO_MEDIA_WIDTH_MM, DEMO_MEDIA_LENGTH_MM));
            if (condition->saveAreaParam())
                QTextStream(stdout) << "  The default condition " << condition->getName()
                                    << " prints on media " << DEMO_MEDIA_WIDTH_MM << " x "
                                    << DEMO_MEDIA_LENGTH_MM << " mm." << Qt::endl;
        }
    }
}

// The simulated printer answers on the File port, on line, with the demo media loaded: the
// print area of a job is the media width the printer reports, so a printer without media would
// leave nothing to print. An existing file keeps what it says and gets only what it lacks.
void writePrinterSim(int printerNo)
{
    const QString simDir = qEnvironmentVariable("KELP_PRINTER_SIM");
    if (simDir.isEmpty() || !QDir().mkpath(simDir))
        return;
    QFile sim(QDir(simDir).filePath(
        QStringLiteral("Printer_%1.json").arg(printerNo, 2, 10, QLatin1Char('0'))));
    QJsonObject printer;
    if (sim.open(QIODevice::ReadOnly)) {
        printer = QJsonDocument::fromJson(sim.readAll()).object();
        sim.close();
    }
    const QJsonObject before = printer;
    if (!printer.contains(QStringLiteral("PortCode")))
        printer.insert(QStringLiteral("PortCode"), kelp::foundation::OutPortLiteral::PORT_FILE);
    if (!printer.contains(QStringLiteral("Online")))
        printer.insert(QStringLiteral("Online"), true);
    QJsonObject media = printer.value(QStringLiteral("Media")).toObject();
    if (media.value(QStringLiteral("Width")).toDouble() <= 0) {
        media.insert(QStringLiteral("Width"), DEMO_MEDIA_WIDTH_MM);
        media.insert(QStringLiteral("Length"), DEMO_MEDIA_LENGTH_MM);
        printer.insert(QStringLiteral("Media"), media);
    }
    if (printer != before && sim.open(QIODevice::WriteOnly | QIODevice::Truncate))
        sim.write(QJsonDocument(printer).toJson());
}

// A printer on the File port reports no status, so it reports no media either: with the setup's
// automatic media width every print area would be 0 mm wide. The demo's File printers take the
// media width from their setup instead, set to the demo media.
void giveSetupMedia(kelp::settings::ModelControler &models)
{
    using kelp::settings::AbPropPrnSetup;
    for (const int printerNo : models.getPrinterNoIterator()) {
        const std::shared_ptr<const kelp::settings::PrinterEnv> printer =
            models.getPrinterEnv(printerNo);
        const std::shared_ptr<AbPropPrnSetup> setup = printer ? printer->getPropSetup() : nullptr;
        const QString automatic = QString::fromLatin1(AbPropPrnSetup::KEY_AUTO_MEDIA_WIDTH);
        if (!setup || printer->getPortCode() != kelp::foundation::OutPortLiteral::PORT_FILE
            || !setup->getBoolean(automatic))
            continue;
        setup->set(automatic, false);
        setup->set(QString::fromLatin1(AbPropPrnSetup::KEY_USER_MEDIA_WIDTH), DEMO_MEDIA_WIDTH_MM);
        if (setup->saveProperty())
            QTextStream(stdout) << "  The printer " << printerNo << " prints on media "
                                << DEMO_MEDIA_WIDTH_MM << " mm wide." << Qt::endl;
    }
}

// A printer on the File port reports no ink set either: its ink tab shows the ink set its setup
// names. A demo printer is set up loaded with an ink set its model's default colour profile can
// print with (the profile a new job or condition takes), so the set-up's ink set, the ink set a
// new job's profile table lists and the plates every print lays agree: the first such ink set
// that carries a special ink ("UV-LH 4 colors + White" on a white-ink flatbed), else the default
// profile's own ("SS21 4 colors" on the roll models). A setup that already names an ink set keeps
// it.
void giveSetupInkset(kelp::settings::ModelControler &models)
{
    using kelp::foundation::ProfileDbAccess;
    using kelp::settings::AbPropPrnSetup;
    using kelp::settings::DbRecord;
    using kelp::settings::DbRecords;
    const QString typeColumn = QStringLiteral("InkTypeCode");
    const QString setColumn = QStringLiteral("ColorsetCode");
    const QString codeColumn = QString::fromLatin1(DbRecord::INK_COLOR_CODE);
    for (const int printerNo : models.getPrinterNoIterator()) {
        const std::shared_ptr<const kelp::settings::PrinterEnv> printer =
            models.getPrinterEnv(printerNo);
        const std::shared_ptr<AbPropPrnSetup> setup = printer ? printer->getPropSetup() : nullptr;
        const std::unique_ptr<kelp::settings::XmlEnv> env =
            printer ? printer->getAppEnvClone() : nullptr;
        if (!setup || !env || printer->getPortCode() != kelp::foundation::OutPortLiteral::PORT_FILE
            || setup->getInktype(0) != 0)
            continue;
        const auto *colour = dynamic_cast<const kelp::settings::AbDeviceProfileControler *>(
            kelp::foundation::ClassUtil::getDeviceProfileControlerInstance(printerNo, 0));
        const std::shared_ptr<const kelp::settings::DeviceProfile> standard =
            colour ? colour->getProfileInfo(colour->getDefaultProfileCode()) : nullptr;
        if (!standard)
            continue;
        const int profileType = standard->getInteger(typeColumn);
        const int profileSet = standard->getInteger(setColumn);
        const ProfileDbAccess::Env db = kelp::settings::ProfileUtil::queryDbEnv(env.get());
        DbRecords sets;
        if (ProfileDbAccess::getInstance().enumInkset(db, sets) != ProfileDbAccess::NATIVE_SUCCESS)
            continue;
        std::optional<int> chosen;
        for (int i = 0; i < sets.size(); ++i) {
            const DbRecord &set = sets.getRecord(i);
            const int type = set.getInteger(typeColumn);
            const int colorset = set.getInteger(setColumn);
            if (!kelp::foundation::InkLiteral::isSpecifiableInkset(profileType, type, profileSet,
                                                                    colorset))
                continue;
            if (type == profileType && colorset == profileSet && !chosen)
                chosen = i;
            DbRecords inks;
            if (ProfileDbAccess::getInstance().enumInksetInk(db, type, colorset, inks)
                != ProfileDbAccess::NATIVE_SUCCESS)
                continue;
            bool special = false;
            for (int k = 0; k < inks.size() && !special; ++k)
                special = inks.getRecord(k).getInteger(codeColumn) > 8;
            if (special) {
                chosen = i;
                break;
            }
        }
        if (!chosen)
            continue;
        const DbRecord &set = sets.getRecord(*chosen);
        setup->setInktype(0, set.getInteger(typeColumn));
        setup->setColorset(0, set.getInteger(setColumn));
        if (setup->saveProperty())
            QTextStream(stdout) << "  The printer " << printerNo << " is loaded with the ink set "
                                << set.getString(QStringLiteral("InkTypeName")) << " "
                                << set.getString(QStringLiteral("ColorsetName")) << "."
                                << Qt::endl;
    }
}

void writeAllProfileFiles(kelp::settings::ModelControler &models)
{
    int written =
        writeProfileFiles(&kelp::settings::RgbProfileControler::getInstance(), ProfileKind::Rgb);
    written +=
        writeProfileFiles(&kelp::settings::CmykProfileControler::getInstance(), ProfileKind::Cmyk);
    for (const int printerNo : models.getPrinterNoIterator())
        for (int method = 0; method < 3; ++method)
            written += writeProfileFiles(dynamic_cast<kelp::settings::AbProfileControler *>(
                kelp::foundation::ClassUtil::getDeviceProfileControlerInstance(printerNo, method)),
                ProfileKind::Device);
    if (written > 0)
        QTextStream(stdout) << "  Wrote " << written << " profile file(s)." << Qt::endl;
}

// The set-up has no operator to close a dialog: what the program would show in a message box
// is written to the terminal, a question is answered no, and an error ends the set-up with a
// failure once it returns.
class TerminalPresenter final : public kelp::foundation::IfMessagePresenter {
public:
    void showMessage(QObject *, const QString &text, const QString &title, int kind) override
    {
        if (kind == kelp::foundation::MsgIssue::KIND_ERROR)
            i_bError = true;
        QTextStream(stdout) << "kelp_demo_setup: " << title << ": " << text << Qt::endl;
    }
    int showQuestion(QObject *parent, const QString &text, const QString &title,
                     int kind) override
    {
        showMessage(parent, text, title, kind);
        return kelp::foundation::MsgIssue::NO_OPTION;
    }
    bool isError() const { return i_bError; }

private:
    bool i_bError = false;
};

int setUp(int argc, char **argv);

} // namespace

int main(int argc, char **argv)
{
    // The set-up shows no window, so it needs no display: unless told otherwise it runs on the
    // off-screen platform (a remote shell, CI).
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TerminalPresenter presenter;
    kelp::foundation::IfMessagePresenter::setInstance(&presenter);
    const int status = setUp(argc, argv);
    kelp::foundation::IfMessagePresenter::setInstance(nullptr);
    return status == 0 && presenter.isError() ? 1 : status;
}

namespace {

int setUp(int argc, char **argv)
{
    QTextStream out(stdout);
    // As the program does: among the rest, the printer's default conditions are made through
    // the registries the wiring installs.
    kelp::program::ProgramWiring::install();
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
    // The system description the version record keeps for support: this machine's.
    {
        kelp::foundation::RegistryAccess registry;
        const int machine = kelp::foundation::RegistryAccess::HKEY_LOCAL_MACHINE;
        const QString system = QString::fromLatin1(kelp::foundation::RegistryLiteral::RKEY_NT_CURRENT);
        if (!registry.isExistEntry(machine, system, QStringLiteral("ProductName"))) {
            registry.setSzEntry(machine, system, QStringLiteral("ProductName"),
                                QSysInfo::prettyProductName());
            const QVersionNumber version = QVersionNumber::fromString(QSysInfo::productVersion());
            registry.setSzEntry(machine, system, QStringLiteral("CurrentVersion"),
                                QStringLiteral("%1.%2").arg(version.majorVersion()).arg(
                                    version.minorVersion()));
        }
        // No service pack: the record keeps 0, as for a Windows that names none.
        if (!registry.isExistEntry(machine, system, QStringLiteral("CSDVersion")))
            registry.setSzEntry(machine, system, QStringLiteral("CSDVersion"), QString());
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
    // As the installer does: the product version the window titles show.
    {
        kelp::settings::PropVersion &version = kelp::settings::PropVersion::getInstance();
        const QString key = QString::fromLatin1(kelp::settings::PropVersion::KEY_VERSION);
        if (version.getString(key).isEmpty()) {
            version.set(key, QString::fromLatin1(kelp::shell::Prologue::APP_VERSION));
            if (!version.saveProperty()) {
                out << "kelp_demo_setup: the version record could not be written." << Qt::endl;
                return 1;
            }
        }
    }
    // The demo's jobs go to the installation's default job folder without asking.
    if (kelp::settings::XmlEnv *env = kelp::settings::XmlEnv::getInstance();
        env && env->getJobRootDirectory().isEmpty()) {
        env->setJobRootDirectory(env->getDefaultJobRootDir());
        env->saveProperty();
    }
    kelp::foundation::NativeLibraryOrder::getInstance().initializeAll();
    if (const kelp::settings::XmlEnv *env = kelp::settings::XmlEnv::getInstance())
        writeDriverFiles(*env);
    kelp::settings::ModelControler &models = kelp::settings::ModelControler::getInstance();
    kelp::settings::Controlers::setModelControler(&models);
    if (models.getPrinterCount() > 0) {
        // The installation keeps the printer it was made with; another model needs a new one.
        const QString asked = qEnvironmentVariable("KELP_DEMO_MODEL");
        for (const int printerNo : models.getPrinterNoIterator()) {
            const auto printer = models.getPrinter(printerNo);
            const QString has = printer ? printer->getCode() + printer->getSubCode() : QString();
            if (!asked.isEmpty() && !has.isEmpty() && has != asked)
                out << "kelp_demo_setup: the demo printer of " << argv[1] << " stays model "
                    << has << "; KELP_DEMO_MODEL=" << asked
                    << " takes effect on a new installation (remove " << argv[1] << " first)."
                    << Qt::endl;
        }
        writeAllProfileFiles(models);
        giveConditionsMedia(models);
        giveSetupMedia(models);
        giveSetupInkset(models);
        for (const int printerNo : models.getPrinterNoIterator())
            writePrinterSim(printerNo);
        return 0;
    }
    const QList<kelp::settings::ModelItem> supported = models.getSupportedModels();
    if (supported.isEmpty()) {
        out << "kelp_demo_setup: the profile database names no model." << Qt::endl;
        return 1;
    }
    kelp::settings::ModelItem model = supported.first();
    // KELP_DEMO_MODEL names another model key, as "060101" for a flatbed demo printer.
    const QString wanted = qEnvironmentVariable("KELP_DEMO_MODEL", QString::fromLatin1(DEMO_MODEL));
    for (const kelp::settings::ModelItem &item : supported) {
        if (item.getModelKey() == wanted)
            model = item;
    }
    // The registration dialog picks the first inner model ("00") with its name, which the
    // printer management table shows in its Color column.
    if (model.getInnerCode().isEmpty()) {
        const QList<kelp::foundation::IndexedTextItems> &inners = model.getInners();
        using kelp::settings::ModelItem;
        const QString innerCode =
            inners.isEmpty()
                ? QStringLiteral("00")
                : inners.first().getText(ModelItem::IDX_INNER_CODE).value_or(QStringLiteral("00"));
        const QString innerName =
            inners.isEmpty() ? QString()
                             : inners.first().getText(ModelItem::IDX_INNER_NAME).value_or(QString());
        model = kelp::settings::ModelItem(model.getCode(), model.getSubCode(), innerCode,
                                          model.getModel(), innerName);
    }
    kelp::settings::PrinterEnv record(0, QStringLiteral("Demo"), model);
    record.setPortCode(kelp::foundation::OutPortLiteral::PORT_FILE);
    // The File port writes each print as a file of its own, named after the time of printing,
    // into the installation's "Output" folder, without asking.
    const QString outputDir = QDir(QString::fromLocal8Bit(argv[1])).absoluteFilePath(
        QStringLiteral("Output"));
    QDir().mkpath(outputDir);
    auto port = std::make_shared<kelp::settings::PropPortFile>();
    port->set(QString::fromLatin1(kelp::settings::PropPortFile::KEY_DIRECTORY), outputDir);
    port->set(QString::fromLatin1(kelp::settings::PropPortFile::KEY_AUTO_FILE_NAME), true);
    record.setPortProperty(port);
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
    writeAllProfileFiles(models);
    giveConditionsMedia(models);
    giveSetupMedia(models);
    giveSetupInkset(models);
    writePrinterSim(printerNo);
    out << "kelp_demo_setup: registered the printer \"Demo\" (" << model.getModelKey()
        << ") on a File port writing into " << outputDir << "." << Qt::endl;
    return 0;
}

} // namespace
