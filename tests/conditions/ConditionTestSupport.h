// The condition fixture: an installation in the test's own folder with the environment
// document, the sample profile database (printers 1 and 2 of model 0105/01, as the profile
// fixture registers them), the job documents' classes, the four condition registries entered
// in the class table, and a hot-folder controller of the test's own that makes and removes
// real folders under the hot root and records what it was asked. Every guard puts the
// process-wide seam back.
#pragma once

#include "../settings/ProfileTestSupport.h"
#include "TestSupport.h"

#include "conditions/AbEditableConditionControler.h"
#include "conditions/ApConditionControlers.h"
#include "conditions/ClConditionControlers.h"
#include "conditions/ConditionRegistry.h"
#include "conditions/RpConditionControlers.h"
#include "conditions/VqConditionControlers.h"

#include "jobmodel/PositionJob.h"
#include "jobmodel/PositionTile.h"
#include "jobmodel/PropCondition.h"
#include "jobmodel/XmlAreaF.h"
#include "jobmodel/XmlAreaV.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlPrint.h"
#include "jobmodel/XmlRip.h"
#include "jobmodel/XmlSpool.h"

#include "jobstore/IfConditionControlers.h"

#include "settings/AccessXml.h"
#include "settings/BeanRegistry.h"

#include "foundation/AbHotControler.h"
#include "foundation/lang/ClassRegistry.h"
#include "foundation/logging/MethodLiteral.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QObject>

#include <functional>
#include <map>
#include <set>

namespace kelp::conditions::conditiontest {

using foundation::MethodLiteral;

// Gives condition tests their own set of process-wide parts: the document classes, a hot-folder
// controller that keeps its ports in memory but works on real directories, and the condition
// registries. A guard object puts these in place on construction and takes them out on
// destruction, and the fixture owns that guard, so a test starts with no ports taken. Tests ask
// for a controller by printer and method, let it act, and then compare the fake's call log with
// the stored condition file. The environment of the base fixture must exist first, because the hot
// root is read from it.
inline const settings::BeanRegistry &conditionRegistry()
{
    // Built once on first use and kept until the program ends, so the address handed to
    // AccessXml::setRegistry outlives each guard that installs it.
    static const settings::BeanRegistry r = [] {
        settings::BeanRegistry reg;
        reg.add(settings::XmlEnv::xmlEnvClass());
        reg.add(jobmodel::XmlSpool::xmlSpoolClass());
        reg.add(jobmodel::XmlEdit::xmlEditClass());
        reg.add(jobmodel::XmlPrint::xmlPrintClass());
        reg.add(jobmodel::XmlAreaF::xmlAreaFClass());
        reg.add(jobmodel::XmlAreaV::xmlAreaVClass());
        reg.add(jobmodel::XmlLayout::xmlLayoutClass());
        reg.add(jobmodel::PositionJob::positionJobClass());
        reg.add(jobmodel::PositionTile::positionTileClass());
        reg.add(jobmodel::XmlRip::xmlRipClass());
        return reg;
    }();
    return r;
}

// Hot folders by port: real folders under the hot root, settings in memory. Every call is
// logged as "<operation> <port>[ <text>]"; the operations named in sRefuse_s fail.
class FakeHot final : public foundation::AbHotControler {
public:
    struct Port {
        QString sDir;
        QString sCondition;
        int iMethod = 0;
        int iPrinter = 0;
        QString sPrinterName;
        QString sSharedPrinter;
        bool bPrinter = false;
        bool bShared = false;
    };

    explicit FakeHot(QString root) : i_sRoot(std::move(root)) {}

    // A key in this map is what makes a port exist. operator[] would create a missing entry, so
    // the methods that change a port test count() before they index.
    std::map<int, Port> oPort_m;
    // Holds operation names exactly as they are passed to _call, for example "addPrinter". A
    // refusal lasts until the test erases the name.
    std::set<QString> sRefuse_s;
    // Calls in the order they came, refused ones included. Asking for a free port, testing for a
    // port and setting the message component leave no entry.
    QStringList sCall_l;
    QObject *pComponent = nullptr;

    // Answers the lowest free port from 1 to 29: with 1 and 3 taken it is 2. Nothing is reserved
    // here; the port counts as taken once addFolder has entered it.
    std::optional<int> getNewPort() override
    {
        for (int port = 1; port <= 29; ++port)
            if (!oPort_m.count(port))
                return port;
        return std::nullopt;
    }
    // Counts down from -1 to -4, so these ports can't collide with the positive ones in the same
    // map. With -1 taken the answer is -2.
    std::optional<int> getNewVqxPort() override
    {
        for (int port = -1; port >= -4; --port)
            if (!oPort_m.count(port))
                return port;
        return std::nullopt;
    }
    bool isExistPort(int port) override { return oPort_m.count(port) > 0; }
    void setMessageComponent(QObject *component) override { pComponent = component; }
    // The refusal is tested before operator[] creates the entry, so a refused call leaves the port
    // free. mkpath also succeeds on a directory that is already there.
    bool addFolder(int printerNo, int port, int method, const QString &condition,
                   const QString &comment) override
    {
        if (!_call(QStringLiteral("addFolder"), port, condition + QLatin1Char('|') + comment))
            return false;
        Port &p = oPort_m[port];
        p.sDir = i_sRoot + QLatin1Char('/') + condition;
        p.sCondition = condition;
        p.iMethod = method;
        p.iPrinter = printerNo;
        return QDir().mkpath(p.sDir);
    }
    // _call stands first in the condition, so even a request for an unknown port is logged before
    // it fails. The directory goes before the entry, because its path is read from that entry.
    bool removeFolder(int port) override
    {
        if (!_call(QStringLiteral("removeFolder"), port) || !oPort_m.count(port))
            return false;
        QDir(oPort_m[port].sDir).removeRecursively();
        oPort_m.erase(port);
        return true;
    }
    // Deletes plain files only: subfolders, the folder itself and the port entry stay.
    bool removeFiles(int port) override
    {
        if (!_call(QStringLiteral("removeFiles"), port) || !oPort_m.count(port))
            return false;
        QDir dir(oPort_m[port].sDir);
        for (const QString &file : dir.entryList(QDir::Files))
            dir.remove(file);
        return true;
    }
    // The entry takes the new path only after the directory was really renamed, so sDir keeps
    // naming an existing folder on failure. The condition name is left alone; setCondition changes
    // that.
    bool renameFolder(int port, const QString &name) override
    {
        if (!_call(QStringLiteral("renameFolder"), port, name) || !oPort_m.count(port))
            return false;
        Port &p = oPort_m[port];
        const QString to = i_sRoot + QLatin1Char('/') + name;
        if (!QDir().rename(p.sDir, to))
            return false;
        p.sDir = to;
        return true;
    }
    // Sharing is just a flag here and no system share is made. The share name can be seen in the
    // log but isn't stored.
    bool addShareFolder(int port, const QString &shareName) override
    {
        if (!_call(QStringLiteral("addShareFolder"), port, shareName) || !oPort_m.count(port))
            return false;
        oPort_m[port].bShared = true;
        return true;
    }
    bool removeShareFolder(int port) override
    {
        if (!_call(QStringLiteral("removeShareFolder"), port) || !oPort_m.count(port))
            return false;
        oPort_m[port].bShared = false;
        return true;
    }
    bool addPrinter(int port) override
    {
        if (!_call(QStringLiteral("addPrinter"), port) || !oPort_m.count(port))
            return false;
        oPort_m[port].bPrinter = true;
        return true;
    }
    bool removePrinter(int port) override
    {
        if (!_call(QStringLiteral("removePrinter"), port) || !oPort_m.count(port))
            return false;
        oPort_m[port].bPrinter = false;
        return true;
    }
    // The log line carries the printer name alone; the shared name has to be checked in the port's
    // entry.
    bool renamePrinter(int port, const QString &, const QString &printerName,
                       const QString &sharedPrinter) override
    {
        if (!_call(QStringLiteral("renamePrinter"), port, printerName) || !oPort_m.count(port))
            return false;
        oPort_m[port].sPrinterName = printerName;
        oPort_m[port].sSharedPrinter = sharedPrinter;
        return true;
    }
    bool setCondition(int port, const QString &condition) override
    {
        if (!_call(QStringLiteral("setCondition"), port, condition) || !oPort_m.count(port))
            return false;
        oPort_m[port].sCondition = condition;
        return true;
    }
    // Both names go into one log text with a bar between them, as in "setPrinterNames 1
    // Test|#Test".
    bool setPrinterNames(int port, const QString &printerName,
                         const QString &sharedPrinter) override
    {
        if (!_call(QStringLiteral("setPrinterNames"), port, printerName + QLatin1Char('|') +
                                                               sharedPrinter) ||
            !oPort_m.count(port))
            return false;
        oPort_m[port].sPrinterName = printerName;
        oPort_m[port].sSharedPrinter = sharedPrinter;
        return true;
    }

    // Takes the ports from..to with folders named "Taken<port>".
    void takePorts(int from, int to)
    {
        // Both ends are included and from must not be above to: (-4, -1) takes four ports. No
        // directories are made and nothing is logged.
        for (int port = from; port <= to; ++port) {
            Port &p = oPort_m[port];
            p.sCondition = QStringLiteral("Taken%1").arg(port);
            p.sDir = i_sRoot + QLatin1Char('/') + p.sCondition;
        }
    }

private:
    // Logs first and decides afterwards, so a refused operation still shows in the expected call
    // lists. A null text means the operation has none, giving "removeFiles 1"; an empty but
    // non-null text still takes the longer form and ends in a space.
    bool _call(const QString &operation, int port, const QString &text = QString())
    {
        sCall_l.append(text.isNull() ? QStringLiteral("%1 %2").arg(operation).arg(port)
                                     : QStringLiteral("%1 %2 %3").arg(operation).arg(port).arg(text));
        return !sRefuse_s.count(operation);
    }

    QString i_sRoot;
};

// Forgets the condition controllers so that the next request reads the method folders anew.
inline void disposeConditionRegistries()
{
    ClConditionControlers::disposeInstance();
    ApConditionControlers::disposeInstance();
    RpConditionControlers::disposeInstance();
    VqConditionControlers::disposeInstance();
}

// For one test: the job documents' classes as the loader's registry, a FakeHot on the hot root
// as the core's hot-folder controller, and the real condition registries (whatever held their
// names before is taken out), all put back at the end.
class InstalledConditions {
public:
    // Previous registry and previous instance are both kept for the destructor. Old class entries
    // and controllers are dropped before the new ones are entered, so nothing made for an earlier
    // hot root is picked up.
    explicit InstalledConditions(const QString &hotRoot)
        : oHot(hotRoot), i_pPrevDocs(settings::AccessXml::setRegistry(&conditionRegistry()))
    {
        QDir().mkpath(hotRoot);
        _unregister();
        disposeConditionRegistries();
        // The table receives a function that returns the address of this object's own member, so
        // the entry must be gone before the guard is.
        foundation::ClassRegistry::getInstance().registerHotControler(
            QStringLiteral("OrbHotControler"), [this] { return &oHot; });
        // Taking the instance out returns the former one, which has to be remembered before
        // install() runs.
        i_pPrevConditions = jobstore::IfConditionControlers::setInstance(nullptr);
        ConditionRegistry::install();
    }
    // The body runs while oHot is still alive, so the table entry pointing to it is removed before
    // the member is destroyed.
    ~InstalledConditions()
    {
        jobstore::IfConditionControlers::setInstance(i_pPrevConditions);
        _unregister();
        disposeConditionRegistries();
        settings::AccessXml::setRegistry(i_pPrevDocs);
    }
    // A copy would leave the table pointing to the first object's oHot and would restore the
    // previous instances twice.
    InstalledConditions(const InstalledConditions &) = delete;
    InstalledConditions &operator=(const InstalledConditions &) = delete;

    FakeHot oHot;

private:
    static void _unregister()
    {
        auto &classes = foundation::ClassRegistry::getInstance();
        classes.unregisterClass(QStringLiteral("OrbHotControler"));
        // The class names are put together from the method's prefix, one for each of the four
        // method numbers.
        for (int method : {0, 1, 2, 3})
            classes.unregisterClass(MethodLiteral::getMethodPrefix(method) +
                                    QStringLiteral("ConditionControlers"));
    }

    const settings::BeanRegistry *i_pPrevDocs;
    jobstore::IfConditionControlers *i_pPrevConditions = nullptr;
};

class ConditionFixture : public settings::profiletest::ProfileFixture {
protected:
    // The base class has already set i_pEnv when the guard asks it for the hot root. i_oInstalled
    // is declared before i_oHot, so the reference binds to a finished object.
    ConditionFixture() : i_oInstalled(i_pEnv->queryHotRootDir()), i_oHot(i_oInstalled.oHot)
    {
        QDir().mkpath(profileDir());
        // QFile::copy doesn't overwrite an existing file, so a database left there by the base
        // fixture has to go first.
        QFile::remove(dbPath());
        EXPECT_TRUE(QFile::copy(
            kelp::test::sourcePath(QStringLiteral("install/Profile/Profile.mdb")), dbPath()));
        // The copy takes over the permissions of its source; a read-only sample would otherwise
        // give a database that can't be written.
        QFile(dbPath()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        // Appending keeps the messages already in the file. It is closed before the localizer is
        // reset, so that the next reading finds the added texts on disk.
        QFile messages(i_oDir.path() + QStringLiteral("/Localize/Message.properties"));
        if (messages.open(QIODevice::Append))
            messages.write("EJ0_PRP000_NO_NAME=No name.\n"
                           "EJ0_PRP001_TOO_LONG=Too long.\n"
                           "EJ1_PRP002_INVALID_CHAR=Invalid [{0}].\n"
                           "IJ0_HOT004_EXIST=Hot folder exists.\n"
                           "EJ0_HOT005_MAX_OVER=No more hot folders.\n"
                           "IJ1_CND001_REMOVE=Removing [{0}].\n"
                           "IJ1_CND005_REMOVED=Removed [{0}].\n"
                           "EJ1_CND003_REMOVE=Not removed [{0}].\n");
        messages.close();
        foundation::MsgLocalizer::resetForTest();
    }

    // The printer's controller of the method.
    static std::shared_ptr<AbConditionStore> controler(int method, int printerNo = 1)
    {
        return ConditionRegistry::getControler(printerNo, method);
    }
    // Null when the method's controller isn't an editable one; tests for such methods use
    // controler() instead.
    static std::shared_ptr<AbEditableConditionControler> editable(int method, int printerNo = 1)
    {
        return std::dynamic_pointer_cast<AbEditableConditionControler>(
            controler(method, printerNo));
    }
    QString methodDir(int method, int printerNo = 1) const
    {
        return i_pEnv->queryConditionDir(printerNo, method);
    }
    QString conditionDir(const QString &name, int method = MethodLiteral::IDX_COLOR,
                         int printerNo = 1) const
    {
        return methodDir(method, printerNo) + QLatin1Char('/') + name;
    }
    QString hotDir(const QString &name) const
    {
        return i_pEnv->queryHotRootDir() + QLatin1Char('/') + name;
    }
    // The names of the plain files of a folder, sorted, backup copies left out.
    static QStringList filesOf(const QString &folder)
    {
        QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
        // Saving may leave backup copies beside a document, and these would upset exact
        // comparisons of the folder's content.
        files.removeIf([](const QString &name) { return name.endsWith(QStringLiteral(".bak")); });
        return files;
    }
    // The condition file as stored.
    static QString flags(const QString &folder)
    {
        // Reads the bytes from disk and not through a condition object, so a value that was
        // changed in memory but not saved doesn't show.
        return QString::fromLatin1(kelp::test::readAll(folder + QStringLiteral("/Condition.properties")));
    }
    // Messages shown to the operator that contain the text.
    int shown(const QString &text) const
    {
        // Counts messages and not occurrences: a message that has the text twice still adds one.
        int n = 0;
        for (const QString &message : i_oPresenter.messages())
            n += message.contains(text) ? 1 : 0;
        return n;
    }
    // Must stay ahead of i_oHot, which refers to a member of it.
    InstalledConditions i_oInstalled;
    FakeHot &i_oHot;
    QObject i_oTarget;
};

} // namespace kelp::conditions::conditiontest
