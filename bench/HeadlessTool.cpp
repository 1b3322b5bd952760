// Checks of the settings store and the message service that need a process of their own, run
// without an operator (a QCoreApplication, no dialogs):
//
//   kelp_headless_tool kill-saves [--kills N] [--seed S]
//       A child saves a text settings file and "AppEnv.xml" in a loop and is killed with SIGKILL
//       at a random moment, N times (1,000 by default). After every kill both files must load
//       the last completed save or the one in flight, and their backups must still read
//       completely. Prints the figures; exit code 0 when every kill held.
//   kelp_headless_tool ask-without-operator
//       A retry question nobody can answer (a folder blocked by a file): must end with "no".
//
// The test suite of the settings runs both with a small count and a time bound.
#include "settings/AbTextProperty.h"
#include "settings/AbXmlProperty.h"
#include "settings/AccessXml.h"
#include "settings/BeanRegistry.h"
#include "settings/BeanXmlDecoder.h"
#include "settings/SortedProperties.h"
#include "settings/XmlEnv.h"

#include "foundation/files/FileOperation.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/native/RegistryAccess.h"
#include "foundation/native/RegistryLiteral.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTextStream>

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

namespace kelp::headlesstool {

using settings::AbTextProperty;
using settings::AccessXml;
using settings::XmlEnv;

constexpr const char *kCounterKey = "Counter";

// The text settings file of the check, with the usual life of a settings singleton.
class KillProperty final : public AbTextProperty {
public:
    explicit KillProperty(const QString &path)
    {
        i_sPropVersion = QStringLiteral("1.00");
        i_sHeader = QStringLiteral("Kill check");
        i_sMyFullPath = path;
    }
    std::unique_ptr<AbTextProperty> clone() const override
    {
        return std::make_unique<KillProperty>(*this);
    }
};

const settings::BeanRegistry &envClasses()
{
    static const settings::BeanRegistry registry = [] {
        settings::BeanRegistry classes;
        classes.add(XmlEnv::xmlEnvClass());
        return classes;
    }();
    return registry;
}

QString textPath(const QString &root)
{
    return root + QStringLiteral("/Env/Kill.properties");
}

QString envPath(const QString &root)
{
    return root + QStringLiteral("/") + XmlEnv::getXmlSubPath();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// The installation folder of the check: message texts, the registry naming the folder, the
// environment document's classes.
void prepareRoot(const QString &root)
{
    QDir(root).mkpath(QStringLiteral("Env"));
    QDir(root).mkpath(QStringLiteral("Log"));
    QDir(root).mkpath(QStringLiteral("Localize"));
    writeFile(root + QStringLiteral("/Localize/Message.properties"),
              "EJ1_FLE000_READ=Cannot read {0}.\n"
              "EJ1_FLE001_SAVE=Cannot save {0}.\n"
              "EJ2_FLE006_COPY=Cannot copy {0} to {1}.\n"
              "IJ1_FLE008_RECOVER=Restored {0}.\n"
              "IJ1_FLE009_INIT=Initialised {0}.\n"
              "CJ0_MSC001_RETRY=Retry?\n");
    foundation::RegistryAccess().setSzEntry(
        foundation::RegistryAccess::HKEY_LOCAL_MACHINE,
        QString::fromLatin1(foundation::RegistryLiteral::RKEY_MP_ROOT),
        QStringLiteral("InstallDir"), root);
}

void installEnvironment()
{
    AccessXml::setRegistry(&envClasses());
    // The first document object becomes the process-wide environment and names the folders.
    static const std::unique_ptr<settings::AbXmlProperty> environment =
        AccessXml::newProperty(QStringLiteral("XmlEnv"));
}

// The child: saves both files with rising counters until it is killed. A line "T n" or "X n"
// says that save n of the text file or of the environment document has completed.
int saveLoop(const QString &root, int text, int env)
{
    installEnvironment();
    KillProperty property(textPath(root));
    std::unique_ptr<XmlEnv> document =
        AccessXml::documentAs<XmlEnv>(AccessXml::newProperty(QStringLiteral("XmlEnv")));
    if (!document)
        return 2;
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (;;) {
        property.setDefaults();
        property.set(QString::fromLatin1(kCounterKey), ++text);
        if (!property.saveProperty())
            return 3;
        std::printf("T %d\n", text);
        std::fflush(stdout);
        document->setDiskKeepGb(++env);
        if (!document->saveProperty(envPath(root)))
            return 3;
        std::printf("X %d\n", env);
        std::fflush(stdout);
    }
}

struct Figures {
    int iKills = 0;
    int iFailures = 0;
    qint64 lSaves = 0;
    int iTextLast = 0;
    int iTextInFlight = 0;
    int iEnvLast = 0;
    int iEnvInFlight = 0;
    int iLeftovers = 0;
};

int countLeftovers(const QString &root)
{
    int found = 0;
    for (const QString &name : QDir(root + QStringLiteral("/Env")).entryList(QDir::Files)) {
        for (const QString &file : {QStringLiteral("Kill.properties"),
                                    QStringLiteral("Kill.properties.bak"),
                                    QStringLiteral("AppEnv.xml"), QStringLiteral("AppEnv.xml.bak")})
            found += name.size() == file.size() + 7 && name.startsWith(file + QLatin1Char('.'));
    }
    return found;
}

bool backupReadsCompletely(const QString &path, bool xml)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (xml)
        return settings::BeanXmlDecoder(envClasses()).decode(bytes) != nullptr;
    settings::SortedProperties table;
    return table.load(bytes) && table.containsKey(QString::fromLatin1(AbTextProperty::VERSION))
        && table.containsKey(QString::fromLatin1(kCounterKey));
}

// Checks a loaded value against the child's report; false (with a line) when it is neither the
// last completed save nor the one in flight.
bool checkValue(const char *what, int loaded, int last, int &atLast, int &inFlight)
{
    if (loaded == last) {
        ++atLast;
        return true;
    }
    if (loaded == last + 1) {
        ++inFlight;
        return true;
    }
    std::printf("%s: loaded %d, last completed save %d\n", what, loaded, last);
    return false;
}

int killSaves(int kills, quint32 seed)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return 2;
    const QString root = dir.path();
    qputenv("KELP_REGISTRY", (root + QStringLiteral("/registry.json")).toLocal8Bit());
    prepareRoot(root);
    installEnvironment();
    QRandomGenerator random(seed);
    Figures figures;
    int text = 0;
    int env = 0;
    QElapsedTimer clock;
    clock.start();
    for (int round = 0; round < kills; ++round) {
        QProcess child;
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("save-loop"), root, QString::number(text),
                     QString::number(env)});
        if (!child.waitForStarted(10000))
            return 2;
        QByteArray output;
        while (!output.contains("ready\n") && child.waitForReadyRead(10000))
            output += child.readAllStandardOutput();
        if (!output.contains("ready\n")) {
            std::printf("child did not start: %s\n", child.readAllStandardError().constData());
            return 2;
        }
        // A random moment within a few saves (slower ones on a loaded machine).
        std::this_thread::sleep_for(std::chrono::microseconds(random.bounded(250000)));
        child.kill();
        child.waitForFinished(10000);
        output += child.readAllStandardOutput();
        ++figures.iKills;

        int lastText = text;
        int lastEnv = env;
        // Only whole lines were reported complete; a cut last line was still in flight.
        const QList<QByteArray> lines = output.left(output.lastIndexOf('\n') + 1).split('\n');
        for (const QByteArray &line : lines) {
            if (line.startsWith("T ")) {
                lastText = line.mid(2).toInt();
                ++figures.lSaves;
            } else if (line.startsWith("X ")) {
                lastEnv = line.mid(2).toInt();
                ++figures.lSaves;
            }
        }
        figures.iLeftovers += countLeftovers(root);

        bool held = true;
        KillProperty property(textPath(root));
        if (lastText > 0 || QFile::exists(textPath(root))) {
            held = property.loadProperty() && held;
            text = property.getInteger(QString::fromLatin1(kCounterKey));
            held = checkValue("text file", text, lastText, figures.iTextLast,
                              figures.iTextInFlight) && held;
            held = backupReadsCompletely(property.getBakPath(), false) && held;
        }
        if (lastEnv > 0 || QFile::exists(envPath(root))) {
            const std::unique_ptr<XmlEnv> document =
                AccessXml::loadPropertyAs<XmlEnv>(envPath(root));
            env = document ? document->getDiskKeepGb().value_or(-1) : -1;
            held = checkValue("AppEnv.xml", env, lastEnv, figures.iEnvLast, figures.iEnvInFlight)
                && held;
            held = backupReadsCompletely(envPath(root) + QStringLiteral(".bak"), true) && held;
        }
        if (!held) {
            ++figures.iFailures;
            std::printf("kill %d did not hold\n", round + 1);
        }
    }
    std::printf("kills: %d, failures: %d, saves completed: %lld, seconds: %.1f\n",
                figures.iKills, figures.iFailures, figures.lSaves, clock.elapsed() / 1000.0);
    std::printf("text file loaded the last save %d times, the save in flight %d times\n",
                figures.iTextLast, figures.iTextInFlight);
    std::printf("AppEnv.xml loaded the last save %d times, the save in flight %d times\n",
                figures.iEnvLast, figures.iEnvInFlight);
    std::printf("temporary files left by a kill and removed at the next load: %d\n",
                figures.iLeftovers);
    return figures.iFailures == 0 ? 0 : 1;
}

// A retry question where nobody can answer must end the loop: prints the question's answer and
// the retried operation's result.
int askWithoutOperator()
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return 2;
    const QString blocker = dir.path() + QStringLiteral("/file");
    writeFile(blocker, "x");
    const int answer = foundation::MsgIssue::warningYesNo(QStringLiteral("Anybody there?"));
    const bool made = foundation::FileOperation::makeDirsRetry(
        blocker + QStringLiteral("/sub"), foundation::SimpleExceptionHandler::getInstance());
    std::printf("answer %d made %d\n", answer, made ? 1 : 0);
    return answer == foundation::MsgIssue::NO_OPTION && !made ? 0 : 1;
}

} // namespace kelp::headlesstool

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const QString mode = args.value(1);
    if (mode == QLatin1String("save-loop") && args.size() == 5)
        return kelp::headlesstool::saveLoop(args[2], args[3].toInt(), args[4].toInt());
    if (mode == QLatin1String("ask-without-operator"))
        return kelp::headlesstool::askWithoutOperator();
    if (mode == QLatin1String("kill-saves")) {
        int kills = 1000;
        quint32 seed = 19;
        for (int i = 2; i + 1 < args.size(); i += 2) {
            if (args[i] == QLatin1String("--kills"))
                kills = args[i + 1].toInt();
            else if (args[i] == QLatin1String("--seed"))
                seed = args[i + 1].toUInt();
        }
        if (qEnvironmentVariableIsEmpty("KELP_NATIVE_DIR"))
            qputenv("KELP_NATIVE_DIR", KELP_NATIVE_BUILD_DIR);
        return kelp::headlesstool::killSaves(kills, seed);
    }
    std::fputs("usage: kelp_headless_tool kill-saves [--kills N] [--seed S] | "
               "ask-without-operator\n",
               stderr);
    return 2;
}
