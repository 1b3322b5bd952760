// The printer fixture: an installation in the test's own folder with the sample profile database
// of every model, the real printer registry installed as the model controller, the edition's
// status controllers, simulated printers in the test's own "PrinterSim" folder, and condition
// controllers that record what the registry asked of them.
#pragma once

#include "ProfileTestSupport.h"
#include "TestSupport.h"

#include "settings/AbPrnStatControler.h"
#include "settings/Controlers.h"
#include "settings/ModelControler.h"
#include "settings/PortControlers.h"
#include "settings/PrnCmdControlers.h"
#include "settings/PrnStatControler.h"
#include "settings/PrnStatControlers.h"

#include "foundation/AbConditionControler.h"
#include "foundation/lang/ClassRegistry.h"
#include "foundation/logging/MethodLiteral.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <map>

namespace kelp::settings::printertest {

// Records every condition operation as "<method>:<operation>:<name>"; refuses the operations
// listed in sRefuse_l.
class RecordingConditions final : public foundation::AbConditionControler {
public:
    // Both lists are held by reference: the log is shared by all recorders of a fixture, and a
    // test may fill the refusals after the recorder was made. The lists must outlive the recorder.
    RecordingConditions(QStringList &log, const QStringList &refuse, int method)
        : i_sLog_l(log), i_sRefuse_l(refuse), i_iMethod(method)
    {
    }
    bool addCondition(const QString &name, bool, QObject *) override
    {
        return _note(QStringLiteral("add"), name);
    }
    bool forcePort(const QString &name, bool, QObject *) override
    {
        return _note(QStringLiteral("port"), name);
    }
    bool removeAllHotFolderFiles(QObject *) override { return _note(QStringLiteral("hot"), {}); }
    bool removeAllCondition(QObject *) override { return _note(QStringLiteral("remove"), {}); }

private:
    // Logs first and answers afterwards, so a refused operation is in the log too. Method 2 adding
    // "Draft" gives "2:add:Draft". Refusals go by operation alone: "add" in the list refuses it
    // for every printer, method and name.
    bool _note(const QString &operation, const QString &name)
    {
        // The last two values are filled in by one call, so a percent sign in a condition name is
        // not taken for a place to fill.
        i_sLog_l.append(QStringLiteral("%1:%2:%3").arg(i_iMethod).arg(operation, name));
        return !i_sRefuse_l.contains(operation);
    }
    QStringList &i_sLog_l;
    const QStringList &i_sRefuse_l;
    int i_iMethod;
};

class PrinterFixture : public profiletest::ProfileFixture {
protected:
    // The base class is constructed first, so its folder i_oDir can already be used to name the
    // simulation folder.
    PrinterFixture() : i_oSim("KELP_PRINTER_SIM", i_oDir.path() + QStringLiteral("/PrinterSim"))
    {
        // QFile::copy() makes no folders, so the target folder of the database has to exist first.
        QDir().mkpath(i_oDir.path() + QStringLiteral("/PrinterSim"));
        QDir().mkpath(profileDir());
        EXPECT_TRUE(QFile::copy(kelp::test::sourcePath(QStringLiteral("install/Profile/Profile.mdb")),
                                dbPath()));
        // QFile::copy() takes over the permissions of its source, so a read-only sample would give
        // a database that cannot be written.
        QFile(dbPath()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        QFile messages(i_oDir.path() + QStringLiteral("/Localize/Message.properties"));
        // Appending keeps the texts that are already in the file. The tests compare messages with
        // these exact words.
        if (messages.open(QIODevice::Append))
            messages.write("AJ1_PRN002_PRINT_OFFLINE=Offline {0}.\n"
                           "EJ1_PRN020_NO_PORT_SETTING=No port settings for {0}.\n"
                           "EJ0_ENV070_NO_NAME=No name.\n"
                           "EJ0_ENV071_TOO_LONG=Too long.\n"
                           "EJ1_ENV072_INVALID_CHAR=Invalid {0}.\n"
                           "EJ0_ENV074_EXIST=Exists.\n"
                           "EJ1_ENV080_PORT_USING=Port used by {0}.\n"
                           "EJ1_ENV081_PRNTER_USING=Printer used by {0}.\n"
                           "EN0_VEX_260=No simulated printer.\n");
        foundation::MsgLocalizer::resetForTest();
        Controlers::setModelControler(&i_oRegistry);
        // The factory that was set before is kept, so that the destructor can put it back.
        i_oPrevStat = PrnStatControlers::getInstance().setFactory(&PrnStatControler::create);
        // Command and port controllers from an earlier test would still refer to that test's
        // printers, so they are dropped and made again on request.
        PrnCmdControlers::disposeInstance();
        PortControlers::disposeInstance();
        for (int method : {0, 1, 2, 3}) {
            const QString name = foundation::MethodLiteral::getMethodPrefix(method)
                + QStringLiteral("ConditionControlers");
            // Frees the name first, as it may already be registered by the program's own classes.
            foundation::ClassRegistry::getInstance().unregisterClass(name);
            foundation::ClassRegistry::getInstance().registerConditionControlers(
                name, [this, method](int printerNo) {
                    // The recorder is made at the first request for a printer and method, and
                    // later requests get the same one. The map owns it, so the raw pointer handed
                    // out stays good as long as the fixture lives.
                    auto &slot = i_oConditions_m[{printerNo, method}];
                    if (!slot)
                        slot = std::make_unique<RecordingConditions>(i_sConditionLog_l,
                                                                    i_sRefuse_l, method);
                    return slot.get();
                });
        }
    }
    // Runs before any member is destroyed, which the order relies on: the registered functions
    // hold this fixture's address, and the model controller is i_oRegistry until the last line
    // puts the base fixture's back.
    ~PrinterFixture() override
    {
        for (int method : {0, 1, 2, 3})
            foundation::ClassRegistry::getInstance().unregisterClass(
                foundation::MethodLiteral::getMethodPrefix(method)
                + QStringLiteral("ConditionControlers"));
        PrnStatControlers::getInstance().setFactory(i_oPrevStat);
        // A test that ended early may have left the flag set, which would make every reading of
        // the following tests answer false.
        PrnStatControlers::setStatusGetting(false);
        PrnCmdControlers::disposeInstance();
        PortControlers::disposeInstance();
        Controlers::setModelControler(&i_oModels);
    }

    QString printerRoot() const { return i_oDir.path() + QStringLiteral("/Printer/"); }
    QString simPath(int printerNo) const
    {
        // The number is padded to two digits, so printer 3 has the file Printer_03.json.
        return i_oDir.path() + QStringLiteral("/PrinterSim/Printer_%1.json")
            .arg(printerNo, 2, 10, QLatin1Char('0'));
    }
    void writeSim(int printerNo, const QJsonObject &sim)
    {
        QFile file(simPath(printerNo));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(sim).toJson());
    }
    // A missing file gives an empty object, so a test that looks for a value there finds the
    // default and not an error.
    QJsonObject readSim(int printerNo) const
    {
        QFile file(simPath(printerNo));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }
    // A registration file as the registry writes it.
    void writeRegistration(const QString &fileName, const QString &model, const QString &name,
                           int portCode)
    {
        QDir().mkpath(printerRoot());
        // The model is split after its fourth character: 010501 is written as ModelCode=0105 and
        // ModelSubCode=01, while ModelName joins both again.
        textproptest::writeBytes(
            printerRoot() + fileName,
            QStringLiteral("#Printer setting\r\n_VERSION=1.00\r\nModelCode=%1\r\nModelInnerCode=00"
                           "\r\nModelInnerName=\r\nModelName=Model %1%2\r\nModelSubCode=%2\r\n"
                           "PortCode=%3\r\nPrinterName=%4\r\n")
                .arg(model.left(4), model.mid(4), QString::number(portCode), name)
                .toLatin1());
    }

    ModelControler i_oRegistry;
    test::ScopedEnv i_oSim;
    PrnStatControlers::Factory i_oPrevStat;
    QStringList i_sConditionLog_l;
    QStringList i_sRefuse_l;
    // The key is printer number and method, so each printer has up to four recorders.
    std::map<std::pair<int, int>, std::unique_ptr<RecordingConditions>> i_oConditions_m;
};

} // namespace kelp::settings::printertest
