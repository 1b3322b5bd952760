// Status readings and printer commands against two simulated printers (the VexPrnStat7 and
// VexPrnCmd7 stand-ins): what a reading fills, which change events it raises, the one-reading-
// at-a-time rule, the on-line check, commands changing the simulation, and printers without
// port settings.
#include "PrinterTestSupport.h"

#include "settings/AbPrnStat.h"
#include "settings/AbPropPrnSetup.h"
#include "settings/IfPrnStatListener.h"
#include "settings/PrinterEnv.h"
#include "settings/PrnCmdControler.h"
#include "settings/PrnStatEvent.h"
#include "settings/XmlEnv.h"

#include "foundation/logging/AppLogger.h"
#include "foundation/logging/LogHandler.h"
#include "foundation/logging/LogLevel.h"
#include "foundation/logging/LogRecord.h"
#include "foundation/logging/Logger.h"
#include "foundation/logging/OutPortLiteral.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <thread>

namespace kelp::settings::printertest {
namespace {

using foundation::OutPortLiteral;

// Each callback adds one entry to both lists, so a test can compare the order of the events and
// the threads they arrived on. Nothing is locked here, so a test that reads on another thread has
// to join it before looking at the lists.
class RecordingListener final : public IfPrnStatListener {
public:
    // The table test clears this list between rows but not pThread_l, so the two match index by
    // index only in a test that never clears.
    QStringList sEvent_l;
    QList<QThread *> pThread_l;
    void versionStatusChanged(const PrnStatEvent &) override { _note("version"); }
    void mediaStatusChanged(const PrnStatEvent &) override { _note("media"); }
    void inkStatusChanged(const PrnStatEvent &) override { _note("ink"); }
    void heaterStatusChanged(const PrnStatEvent &) override { _note("heater"); }
    void generalStatusChanged(const PrnStatEvent &) override { _note("general"); }
    void areaStatusChanged(const PrnStatEvent &) override { _note("area"); }

private:
    void _note(const char *group)
    {
        sEvent_l.append(QString::fromLatin1(group));
        pThread_l.append(QThread::currentThread());
    }
};

// Keeps the message of every record the application log is given.
class StatusLogRecorder final : public foundation::LogHandler {
public:
    // Whichever thread logs runs this, so the append is made under the lock that lines() also
    // takes.
    void publish(const foundation::LogRecord &record) override
    {
        std::scoped_lock guard(i_oLock);
        sLine_l.append(record.getMessage());
    }
    void flush() override {}
    void close() override {}
    // Hands out a copy made under the lock, so the caller can compare it while further records
    // arrive.
    QStringList lines() const
    {
        std::scoped_lock guard(i_oLock);
        return sLine_l;
    }

private:
    mutable std::mutex i_oLock;
    QStringList sLine_l;
};

// The document every simulated printer starts from, and the source of the numbers the tests
// expect: Width 1600 comes back as getScan(), Length 50000 as getFeed(), the heaters 40 and 45 as
// indexes 0 and 1. It has no "Connected" key; the tests add that as false to silence a printer.
// Each call builds a new object, so no test can alter another's start.
QJsonObject baseline()
{
    return QJsonObject{
        {QStringLiteral("Online"), true},
        {QStringLiteral("Versions"), QJsonObject{{QStringLiteral("Model"), QStringLiteral("VX-300")},
                                                 {QStringLiteral("Engine"), QStringLiteral("2.10")}}},
        {QStringLiteral("General"), QJsonObject{{QStringLiteral("PrintLength"), 1000},
                                                {QStringLiteral("LifeSeconds"), 3600},
                                                {QStringLiteral("Wiping"), 2}}},
        {QStringLiteral("Media"), QJsonObject{{QStringLiteral("Width"), 1600},
                                              {QStringLiteral("Length"), 50000},
                                              {QStringLiteral("Count"), 1}}},
        {QStringLiteral("Inksets"), QJsonArray{QStringLiteral("ES3")}},
        {QStringLiteral("Heaters"), QJsonArray{QJsonObject{{QStringLiteral("Temperature"), 40}},
                                               QJsonObject{{QStringLiteral("Temperature"), 45}}}},
    };
}

class PrinterStatusTest : public PrinterFixture {
protected:
    // The order matters: the registration files must be on disk before load() reads them, and the
    // simulation files before a controller takes its first reading. The load is checked with
    // EXPECT because the ASSERT macros return from the function, which a constructor does not
    // allow.
    PrinterStatusTest()
    {
        writeRegistration(QStringLiteral("Printer_01.properties"), QStringLiteral("010501"),
                          QStringLiteral("Alpha"), OutPortLiteral::PORT_USB2);
        writeRegistration(QStringLiteral("Printer_02.properties"), QStringLiteral("010501"),
                          QStringLiteral("Beta"), OutPortLiteral::PORT_USB2);
        EXPECT_TRUE(i_oRegistry.load(std::nullopt));
        writeSim(1, baseline());
        writeSim(2, baseline());
    }

    // Answers a reference, so the printer must already be registered: for an unknown number the
    // registry answers null. The controller stays in the registry's hands, and asking again gives
    // the same one until it is disposed of.
    AbPrnStatControler &status(int printerNo)
    {
        AbPrnStatControler *controler = PrnStatControlers::getInstance().getControler(printerNo);
        EXPECT_NE(controler, nullptr);
        return *controler;
    }
    // Reads the simulation file, changes one value and writes the whole document back. A null
    // group means a key at the top level. With (1, "Media", "Width", 1200) only the width changes,
    // while Length 50000 and Count 1 stay.
    void changeSim(int printerNo, const char *group, const char *key, const QJsonValue &value)
    {
        QJsonObject sim = readSim(printerNo);
        if (group == nullptr) {
            sim.insert(QString::fromLatin1(key), value);
        } else {
            // toObject() gives a copy, so the changed part has to be inserted again below. A group
            // that is missing comes back as an empty object and is thereby created.
            QJsonObject part = sim.value(QString::fromLatin1(group)).toObject();
            part.insert(QString::fromLatin1(key), value);
            sim.insert(QString::fromLatin1(group), part);
        }
        writeSim(printerNo, sim);
    }
};

TEST_F(PrinterStatusTest, AReadingFillsTheRecord)
{
    AbPrnStatControler &controler = status(1);
    ASSERT_TRUE(controler.refreshStatus(nullptr));
    const auto record = controler.getStatus();
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->isStatusReady());
    EXPECT_EQ(record->getModelString(), QStringLiteral("VX-300"));
    EXPECT_EQ(record->getScan(), 1600);
    EXPECT_EQ(record->getFeed(), 50000);
    // Heater indexes start at 0, so index 1 is the second baseline heater with 45.
    EXPECT_EQ(record->getHeaterTemp(1), 45);
    EXPECT_EQ(record->getInkTypeName(0), QStringLiteral("ES3"));
    EXPECT_EQ(record->getEngineStatus(), 0x21);
}

// Each row starts from a reading of the baseline, changes the simulation and reads again.
TEST_F(PrinterStatusTest, OnlyTheGroupsThatChangedRaiseEvents)
{
    // A null group puts the key at the top level of the simulation, as in changeSim(). The
    // expected list is compared with its order, so a row fixes the sequence of the events as well
    // as their set.
    struct Case {
        const char *name;
        const char *group;
        const char *key;
        QJsonValue value;
        QStringList expected;
    };
    // Three rows expect silence although two of them change a value the printer does report: the
    // operating time and the engine version. The heater row replaces the whole array, leaving one
    // heater of 50 where there were two. The last row expects five groups; the area event is not
    // among them.
    const Case cases[] = {
        {"NothingChanged", nullptr, "Unused", 1, {}},
        {"OperatingTimeAlone", "General", "LifeSeconds", 7200, {}},
        {"PrintedLength", "General", "PrintLength", 2000, {QStringLiteral("general")}},
        {"GoesOffLine", nullptr, "Online", false, {QStringLiteral("general")}},
        {"MediaWidth", "Media", "Width", 1200, {QStringLiteral("media")}},
        {"EngineVersion", "Versions", "Engine", QStringLiteral("2.11"), {}},
        {"HeaterTemperature", nullptr, "Heaters",
         QJsonArray{QJsonObject{{QStringLiteral("Temperature"), 50}}},
         {QStringLiteral("heater")}},
        {"NoAnswerResetsEverything", nullptr, "Connected", false,
         {QStringLiteral("version"), QStringLiteral("general"), QStringLiteral("ink"),
          QStringLiteral("media"), QStringLiteral("heater")}},
    };
    AbPrnStatControler &controler = status(1);
    RecordingListener listener;
    controler.addPrnStatListener(&listener);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Brings printer and record back to the baseline, whatever the row before left behind.
        // After the media row, for example, this reading goes from 1200 back to 1600 and raises an
        // event of its own.
        writeSim(1, baseline());
        controler.refreshStatus(nullptr);
        // Drops the events of the resetting reading, so only those of the change below are
        // compared.
        listener.sEvent_l.clear();
        changeSim(1, c.group, c.key, c.value);
        controler.refreshStatus(nullptr);
        EXPECT_EQ(listener.sEvent_l, c.expected);
    }
    // The listener lives on this stack while the controller belongs to the registry, so it must be
    // taken out before the test returns.
    controler.removePrnStatListener(&listener);
}

TEST_F(PrinterStatusTest, TheFirstRegistryMakesEveryPrinterWithItsFirstReading)
{
    PrnStatControlers::disposeInstance();
    PrnStatControlers &registry = PrnStatControlers::getInstance();
    // The existence check comes before getControler(), because that call makes a missing
    // controller on request and would hide that the registry had not made it. No reading is asked
    // for here, so the width of 1600 can only come from the first one.
    for (int printerNo : {1, 2}) {
        SCOPED_TRACE(printerNo);
        EXPECT_TRUE(registry.isExistControler(printerNo));
        EXPECT_EQ(registry.getControler(printerNo)->getStatus()->getScan(), 1600);
    }
    EXPECT_FALSE(registry.isExistControler(3));
}

TEST_F(PrinterStatusTest, AnUnregisteredPrinterIsLoggedOnceAndAskedAgainWhenRegistered)
{
    PrnStatControlers &registry = PrnStatControlers::getInstance();
    // Kept to compare identity: neither the misses nor the later reload of the printer registry
    // may replace the controller of printer 1.
    AbPrnStatControler *registered = registry.getControler(1);
    ASSERT_NE(registered, nullptr);
    foundation::Logger *log = foundation::AppLogger::getLogger();
    // The application logger outlives this test, so its level is remembered and put back at the
    // end. It is optional, because a logger need not have a level of its own.
    const std::optional<foundation::LogLevel> level = log->getLevel();
    log->setLevel(foundation::LogLevel::ALL);
    const auto recorder = std::make_shared<StatusLogRecorder>();
    log->addHandler(recorder);

    // Every document load of printers 3 and 4 asks; the miss is reported once per printer and
    // never as an exception.
    for (int load = 0; load < 3; ++load) {
        // Three rounds over two unknown printers make six misses, of which the recorder may hold
        // two, the one for printer 3 first.
        for (int printerNo : {3, 4})
            EXPECT_EQ(registry.getControler(printerNo), nullptr) << printerNo;
        EXPECT_EQ(registry.getControler(1), registered);
    }
    const QStringList once{
        QStringLiteral("No printer status for printer 3 : the printer is not registered"),
        QStringLiteral("No printer status for printer 4 : the printer is not registered")};
    EXPECT_EQ(recorder->lines(), once);

    // The registry learns printer 3 (reloading it): its controller is made on the next request.
    log->removeHandler(recorder);
    writeRegistration(QStringLiteral("Printer_03.properties"), QStringLiteral("010501"),
                      QStringLiteral("Gamma"), OutPortLiteral::PORT_USB2);
    // The simulation must exist before getControler(3) below, so that the new controller finds a
    // printer to read.
    writeSim(3, baseline());
    // Only the printer registry is emptied and filled again. The status registry keeps its
    // controllers, which the pointer comparison for printer 1 confirms further down.
    i_oRegistry.clear();
    ASSERT_TRUE(i_oRegistry.load(std::nullopt));
    // A new recorder starts with an empty list, so the comparison at the end covers just the
    // requests made from here on.
    const auto again = std::make_shared<StatusLogRecorder>();
    log->addHandler(again);
    AbPrnStatControler *made = registry.getControler(3);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getPrinterNo(), 3);
    // Printer 4 was already reported in the loop above and is still unregistered, so this miss
    // must add no line to the new recorder.
    EXPECT_EQ(registry.getControler(4), nullptr);
    EXPECT_EQ(registry.getControler(1), registered);

    // Once it is removed again, the miss is reported anew.
    registry.disposeControler(3);
    // Both the controller and the registration have to be gone for a miss: a controller still held
    // would be handed out, and a registered printer would get a new one.
    ASSERT_TRUE(i_oRegistry.unregisterPrinter(3));
    EXPECT_EQ(registry.getControler(3), nullptr);
    EXPECT_EQ(registry.getControler(3), nullptr);
    // Three misses happened since this recorder was added: one for printer 4, which was reported
    // before, and two for printer 3, which was made and disposed of in between. Only the first of
    // those two writes a line.
    EXPECT_EQ(again->lines(), QStringList{once.first()});

    log->removeHandler(again);
    log->setLevel(level);
}

TEST_F(PrinterStatusTest, ASecondReadingWhileOneRunsAnswersFalseAtOnce)
{
    AbPrnStatControler &first = status(1);
    AbPrnStatControler &second = status(2);
    // Takes the flag by hand, which puts the registry in the state of a running reading without
    // needing a slow printer. The flag is static and shared by all controllers, so it also holds
    // back printer 2.
    ASSERT_TRUE(PrnStatControlers::tryStartStatusGetting());  // printer 1 is being read
    EXPECT_FALSE(second.refreshStatus(nullptr));
    EXPECT_FALSE(PrnStatControlers::tryStartStatusGetting());  // the skipped reading kept it
    // The flag belongs to whoever got true from tryStartStatusGetting(), so the test has to clear
    // it itself.
    PrnStatControlers::setStatusGetting(false);
    EXPECT_TRUE(second.refreshStatus(nullptr));

    // Readings racing from two threads: each ends, none leaves the flag set.
    std::thread other([&second] {
        // The answers are ignored on purpose: a reading that meets the other thread's answers
        // false, and how often that happens depends on timing. Only the flag after both loops is
        // certain.
        for (int i = 0; i < 20; ++i)
            second.refreshStatus(nullptr);
    });
    for (int i = 0; i < 20; ++i)
        first.refreshStatus(nullptr);
    // The flag may be set as long as the other thread is reading, so it can be checked only after
    // the join.
    other.join();
    EXPECT_FALSE(PrnStatControlers::isStatusGetting());

    // A failing library call clears it too.
    i_oFail.set(QStringLiteral("VexPrnStat7.getRefreshedStatus"));
    EXPECT_FALSE(first.refreshStatus(nullptr));
    EXPECT_FALSE(PrnStatControlers::isStatusGetting());
}

TEST_F(PrinterStatusTest, OnLineCheckBeforePrinting)
{
    AbPrnStatControler &controler = status(1);
    EXPECT_TRUE(controler.isOnline(nullptr));
    // No message so far, so the exact list compared below can hold only the one from the off-line
    // check.
    EXPECT_TRUE(i_oPresenter.messages().isEmpty());

    changeSim(1, nullptr, "Online", false);
    EXPECT_FALSE(controler.isOnline(nullptr));
    // The fixture adds the text "Offline {0}." to the message file, and the name Alpha comes from
    // the registration of printer 1.
    EXPECT_EQ(i_oPresenter.messages(), QStringList{QStringLiteral("Offline Alpha.")});

    // A port that reads no status passes without asking the printer.
    auto edited = i_oRegistry.getPrinterEnv(2)->clone();
    // The edit is made on a clone, and the registry takes it over through changePrinter().
    edited->setPortCode(OutPortLiteral::PORT_FILE);
    ASSERT_TRUE(i_oRegistry.changePrinter(2, *edited));
    // Without its file the simulated printer cannot answer, so a true result shows that it was not
    // asked.
    QFile::remove(simPath(2));
    EXPECT_TRUE(status(2).isOnline(nullptr));
}

TEST_F(PrinterStatusTest, CommandsChangeTheSimulatedPrinter)
{
    PrnCmdControler *commands = PrnCmdControlers::getInstance().getControler(1);
    ASSERT_NE(commands, nullptr);
    // The environment has no timer set at this point, so the command sends 5 minutes, as the next
    // check shows.
    ASSERT_TRUE(commands->setPowerOff(nullptr));
    EXPECT_EQ(readSim(1).value(QStringLiteral("PowerOffMinutes")).toInt(), 5);
    // The environment's timer when it has one; a command that went through leaves the library's
    // messages with no window.
    XmlEnv *env = XmlEnv::getInstance();
    ASSERT_NE(env, nullptr);
    QObject window;
    // Two different values, neither of them the 5 used without a setting, show that the
    // environment's timer is read anew for every command.
    for (const int minutes : {12, 1}) {
        SCOPED_TRACE(minutes);
        env->setPrinterPowerOffTimer(minutes);
        ASSERT_TRUE(commands->setPowerOff(&window));
        EXPECT_EQ(readSim(1).value(QStringLiteral("PowerOffMinutes")).toInt(), minutes);
        // The window was passed as the target for messages. Once the command has succeeded the
        // controller must not keep it, since a window may be destroyed before the next command.
        EXPECT_EQ(commands->getMessageTargetForTest(), nullptr);
    }
    // Takes the setting back, as the environment object is reached through a static instance and
    // is not this test's own.
    env->setPrinterPowerOffTimer(std::nullopt);
    ASSERT_TRUE(commands->setHeaterTemp(30, 35, &window));
    EXPECT_EQ(commands->getMessageTargetForTest(), nullptr);

    ASSERT_TRUE(commands->setHeaterTempVqx3(30, 35, 55, nullptr));
    ASSERT_TRUE(commands->setHeaterTemp(31, 36, nullptr));
    const QJsonArray sent = readSim(1).value(QStringLiteral("Commands")).toArray();
    // The six entries are power off with 5, 12 and 1 minutes, setHeaterTemp(30, 35),
    // setHeaterTempVqx3(30, 35, 55) and setHeaterTemp(31, 36). Index 4 is therefore the command
    // with three temperatures, whose last value arrives as "After".
    ASSERT_EQ(sent.size(), 6);
    EXPECT_EQ(sent.at(0).toObject().value(QStringLiteral("Minutes")).toInt(), 5);
    EXPECT_EQ(sent.at(4).toObject().value(QStringLiteral("After")).toInt(), 55);

    AbPrnStatControler &controler = status(1);
    ASSERT_TRUE(controler.refreshStatus(nullptr));
    // The last command sent 31 and 36, so heater 0 shows 31 instead of the earlier 30. It names no
    // third heater, so heater 2 keeps the 55 of the command before.
    EXPECT_EQ(controler.getStatus()->getHeaterTemp(0), 31);
    EXPECT_EQ(controler.getStatus()->getHeaterTemp(2), 55);

    // A printer that does not answer: the command fails.
    QFile::remove(simPath(2));
    EXPECT_FALSE(PrnCmdControlers::getInstance().getControler(2)->setPowerOff(nullptr));
}

TEST_F(PrinterStatusTest, APrinterWithoutPortSettingsAnswersNoStatusAndRefusesCommands)
{
    // The model offers no IEEE 1284 port, so the printer has no settings for its port.
    auto edited = i_oRegistry.getPrinterEnv(2)->clone();
    edited->setPortCode(OutPortLiteral::PORT_1284);
    ASSERT_TRUE(i_oRegistry.changePrinter(2, *edited));
    AbPrnStatControler &controler = status(2);
    // Without port settings the reading fails and the record stays not ready, yet the controller
    // and its record still exist, so callers need no null check for such a printer.
    EXPECT_FALSE(controler.refreshStatus(nullptr));
    EXPECT_FALSE(controler.getStatus()->isStatusReady());
    EXPECT_FALSE(controler.isOnline(nullptr));
    // The controller's lock is free while the operator reads the message: another thread
    // can take it.
    PrnCmdControler *commands = PrnCmdControlers::getInstance().getControler(2);
    // Starts as false, so the test also fails when no message is shown and the callback does not
    // run.
    bool lockFree = false;
    i_oPresenter.onMessage([&](const QString &) {
        // The attempt needs a thread of its own: the thread that runs the command could be the
        // lock's owner, and trying a mutex one already holds proves nothing or is undefined. The
        // join keeps the captured locals alive until the thread has ended.
        std::thread([&] {
            lockFree = commands->getLockForTest().try_lock();
            if (lockFree)
                commands->getLockForTest().unlock();
        }).join();
    });
    EXPECT_FALSE(commands->setPowerOff(nullptr));
    // The callback refers to locals of this test, so it is removed before they go out of scope.
    i_oPresenter.onMessage(nullptr);
    EXPECT_EQ(i_oPresenter.messages(), QStringList{QStringLiteral("No port settings for Beta.")});
    EXPECT_TRUE(lockFree);
}

TEST_F(PrinterStatusTest, ListenersWithAContextHearOnTheirOwnThread)
{
    // A QObject belongs to the thread that creates it, here the test's thread, and that is where
    // the listener wants to be called.
    QObject context;
    RecordingListener listener;
    AbPrnStatControler &controler = status(1);
    controler.addPrnStatListener(&listener, &context);
    std::thread reader([&controler] { controler.refreshStatus(nullptr); });
    reader.join();
    // The reading is over, yet nothing has arrived: the events wait in the queue of the context's
    // thread until that thread runs its event loop.
    EXPECT_TRUE(listener.sEvent_l.isEmpty());
    QCoreApplication::processEvents();
    // Also keeps the loop below from passing merely because there is no thread to compare.
    EXPECT_FALSE(listener.sEvent_l.isEmpty());
    for (QThread *thread : listener.pThread_l)
        EXPECT_EQ(thread, QThread::currentThread());
    controler.removePrnStatListener(&listener);
}

// Writes the name of its listener to a list all listeners share, so the list tells the order in
// which they heard.
class OrderListener final : public IfPrnStatListener {
public:
    // Keeps a reference to the shared list, which must therefore outlive the listener. Only the
    // media callback writes, so one change of the media width gives one entry per listener.
    OrderListener(QStringList &heard, QString name) : i_sHeard_l(heard), i_sName(std::move(name)) {}
    void versionStatusChanged(const PrnStatEvent &) override {}
    void mediaStatusChanged(const PrnStatEvent &) override { i_sHeard_l.append(i_sName); }
    void inkStatusChanged(const PrnStatEvent &) override {}
    void heaterStatusChanged(const PrnStatEvent &) override {}
    void generalStatusChanged(const PrnStatEvent &) override {}
    void areaStatusChanged(const PrnStatEvent &) override {}

private:
    QStringList &i_sHeard_l;
    QString i_sName;
};

// The listener added last hears first, the one added first last.
TEST_F(PrinterStatusTest, TheNewestListenerHearsFirst)
{
    AbPrnStatControler &controler = status(1);
    // This reading comes before the listeners are added, so whatever it changes is not in the
    // list. The next one changes the width alone, from 1600 to 1200.
    ASSERT_TRUE(controler.refreshStatus(nullptr));
    QStringList heard;
    OrderListener first(heard, QStringLiteral("first"));
    OrderListener second(heard, QStringLiteral("second"));
    OrderListener third(heard, QStringLiteral("third"));
    for (OrderListener *listener : {&first, &second, &third})
        controler.addPrnStatListener(listener);
    changeSim(1, "Media", "Width", 1200);
    ASSERT_TRUE(controler.refreshStatus(nullptr));
    EXPECT_EQ(heard, QStringList({QStringLiteral("third"), QStringLiteral("second"),
                                  QStringLiteral("first")}));
    for (OrderListener *listener : {&first, &second, &third})
        controler.removePrnStatListener(listener);
}

// The registry reads every printer even when one of them does not answer, and then says that
// not all readings succeeded.
TEST_F(PrinterStatusTest, TheRegistryReadsEveryPrinterPastOneThatFails)
{
    // silent is the number of the printer that stops answering, changed the one whose new media
    // width must still be read.
    struct RefreshCase {
        const char *name;
        int silent;
        int changed;
    };
    // Both ways round, so the result does not depend on which printer the registry reads first.
    const RefreshCase cases[] = {
        {"FirstSilentSecondChanged", 1, 2},
        {"SecondSilentFirstChanged", 2, 1},
    };
    // The registry as the start fills it: every registered printer with its first reading.
    PrnStatControlers::disposeInstance();
    PrnStatControlers &registry = PrnStatControlers::getInstance();
    for (const RefreshCase &c : cases) {
        SCOPED_TRACE(c.name);
        writeSim(1, baseline());
        writeSim(2, baseline());
        // Both files are back at the baseline, so the printer silenced in the row before answers
        // again and the whole round succeeds. Without this the false expected below would prove
        // nothing.
        ASSERT_TRUE(registry.refreshStatus(nullptr));
        changeSim(c.silent, nullptr, "Connected", false);
        changeSim(c.changed, "Media", "Width", 1200);
        EXPECT_FALSE(registry.refreshStatus(nullptr));
        // The record can hold 1200 only if this printer was read in the same round in which the
        // other one failed.
        EXPECT_EQ(status(c.changed).getStatus()->getScan(), 1200);
        EXPECT_FALSE(status(c.silent).getStatus()->isStatusReady());
    }
}

// A twin-roll printer that takes its media width from the printer prints across both rolls
// only while it reports two media: then both side margins go to 0. With one medium, with the
// width entered by hand or on a single-roll model, the operator's margins stay.
TEST_F(PrinterStatusTest, TwinRollsWithTwoMediaLoseTheirSideMargins)
{
    // writeRegistration() splits the model after four digits: 010502 becomes model code 0105 with
    // sub code 02, and 070101 becomes 0701 with 01.
    writeRegistration(QStringLiteral("Printer_03.properties"), QStringLiteral("010502"),
                      QStringLiteral("Twin"), OutPortLiteral::PORT_USB2);
    writeRegistration(QStringLiteral("Printer_04.properties"), QStringLiteral("070101"),
                      QStringLiteral("Single"), OutPortLiteral::PORT_USB2);
    ASSERT_TRUE(i_oRegistry.load(std::nullopt));
    struct MarginCase {
        const char *name;
        int printerNo;
        bool autoWidth;
        int media;
        bool zeroed;
    };
    // The first row meets all three conditions. Each of the others misses exactly one: the second
    // medium, the automatic width or the twin-roll model.
    const MarginCase cases[] = {
        {"TwinRollTwoMedia", 3, true, 2, true},
        {"TwinRollOneMedium", 3, true, 1, false},
        {"TwinRollWidthByHand", 3, false, 2, false},
        {"SingleRollTwoMedia", 4, true, 2, false},
    };
    for (const MarginCase &c : cases) {
        SCOPED_TRACE(c.name);
        writeSim(c.printerNo, baseline());
        AbPrnStatControler &controler = status(c.printerNo);
        // The baseline reports one medium, so this reading leaves the printer in the state where
        // margins are kept, before the margins are set.
        ASSERT_TRUE(controler.refreshStatus(nullptr));
        // The setup is shared with the controller, so what the second reading does to the margins
        // can be seen through this same pointer.
        const std::shared_ptr<AbPropPrnSetup> setup = controler.getSetupProperty();
        ASSERT_NE(setup, nullptr);
        setup->set(QString::fromLatin1(AbPropPrnSetup::KEY_AUTO_MEDIA_WIDTH), c.autoWidth);
        // Two different values other than 0 make sure that an untouched margin is told apart from
        // a zeroed one, and left from right.
        setup->set(QString::fromLatin1(AbPropPrnSetup::KEY_MARGIN_LEFT), 5.0);
        setup->set(QString::fromLatin1(AbPropPrnSetup::KEY_MARGIN_RIGHT), 7.0);
        QJsonObject sim = baseline();
        // The whole group is replaced, so all three keys are given. The width changes along with
        // the count, otherwise the row with one medium would write the baseline again and the
        // second reading would find no change in the media.
        sim.insert(QStringLiteral("Media"),
                   QJsonObject{{QStringLiteral("Width"), 1200}, {QStringLiteral("Length"), 50000},
                               {QStringLiteral("Count"), c.media}});
        writeSim(c.printerNo, sim);
        ASSERT_TRUE(controler.refreshStatus(nullptr));
        // Makes sure the new count has arrived before the margins are judged; otherwise the rows
        // that expect no change could pass without a reading.
        ASSERT_EQ(controler.getStatus()->getMediaCount(), c.media);
        EXPECT_EQ(setup->getDouble(QString::fromLatin1(AbPropPrnSetup::KEY_MARGIN_LEFT)),
                  c.zeroed ? 0.0 : 5.0);
        EXPECT_EQ(setup->getDouble(QString::fromLatin1(AbPropPrnSetup::KEY_MARGIN_RIGHT)),
                  c.zeroed ? 0.0 : 7.0);
    }
}

} // namespace
} // namespace kelp::settings::printertest
