// The profile fixture: an installation in the test's own folder with the environment document,
// a profile database copied from tests/fixtures/profile, a model registry of test printers, a
// recorded abort sequence and the profile registries and singletons forgotten before and after.
#pragma once

#include "XmlEnvTestSupport.h"

#include "settings/AbModelControler.h"
#include "settings/ClProfileControlers.h"
#include "settings/CmykProfileControler.h"
#include "settings/Controlers.h"
#include "settings/ModelItem.h"
#include "settings/PrinterEnv.h"
#include "settings/PropClassTable.h"
#include "settings/PropModel010501.h"
#include "settings/PropModel060105.h"
#include "settings/RgbProfileControler.h"
#include "settings/SpProfileControlers.h"
#include "settings/XmlEnv.h"

#include "foundation/logging/IfEpilogue.h"
#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/native/ProfileDbAccess.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <atomic>
#include <map>
#include <memory>

namespace kelp::settings::profiletest {

// Puts the process into a known state for profile tests and takes it down again. The fixture
// writes its text files, resets the localizers, creates the environment, installs a counting
// epilogue and a fake model registry as the global ones, adds four printers and drops cached
// profile state. A test then copies a database in, runs code that finds the fakes through the
// global accessors, and reads the epilogue's counters or the database call counts. The globals
// hold plain pointers into the fixture, so two fixtures must not be alive at once.
class RecordingEpilogue final : public foundation::IfEpilogue {
public:
    // Atomic, so that counts stay right even if exit or abort is called from a worker thread.
    std::atomic<int> iExit{0};
    std::atomic<int> iAbort{0};
    // Returns after counting, so the calling code runs on past the point where it asked to end.
    // The argument is not recorded.
    void exit(bool) override { ++iExit; }
    void abort() override { ++iAbort; }
};

// Printers by number; model tables only for the models whose classes the test links, or for
// every known model when bAllModels is set.
class FakeModelControler final : public AbModelControler {
public:
    // Ordered by number, which gives getPrinterNoIterator its ascending order.
    std::map<int, std::shared_ptr<const PrinterEnv>> oPrinter_m;
    bool bAllModels = false;

    // Adding a number again replaces its entry. The model name leaves out the inner code: 0105,
    // 01, 00 and 0105, 01, 01 are both named "Model 010501".
    void addPrinter(int printerNo, const QString &code, const QString &sub, const QString &inner)
    {
        oPrinter_m[printerNo] = std::make_shared<const PrinterEnv>(
            printerNo, QStringLiteral("Printer %1").arg(printerNo),
            ModelItem(code, sub, inner, QStringLiteral("Model ") + code + sub));
    }

    std::shared_ptr<const foundation::IfPrinterEnv> getPrinter(int printerNo) const override
    {
        return getPrinterEnv(printerNo);
    }
    std::shared_ptr<const PrinterEnv> getPrinterEnv(int printerNo) const override
    {
        // Uses find because indexing the map would insert an empty entry for an unknown number;
        // such a number gives null.
        const auto found = oPrinter_m.find(printerNo);
        return found == oPrinter_m.end() ? nullptr : found->second;
    }
    QList<int> getPrinterNoIterator() const override
    {
        QList<int> numbers;
        for (const auto &entry : oPrinter_m)
            numbers.append(entry.first);
        return numbers;
    }
    int getPrinterNo(const QString &) const override { return -1; }
    std::shared_ptr<AbPropModel> getModelProperty(int printerNo) const override
    {
        // Null has two causes here: the number is unknown, or the printer exists but its model has
        // no table, as with printer 4 (0199, 01) while bAllModels is off.
        const auto printer = getPrinterEnv(printerNo);
        return printer ? getModelProperty(printer->getCode(), printer->getSubCode()) : nullptr;
    }
    std::shared_ptr<AbPropModel> getModelProperty(const QString &code,
                                                  const QString &sub) const override
    {
        // The inner code stays empty, so printers 1 and 3 get the same kind of table. Each call
        // builds a new object, and changes to one result do not show in the next.
        const ModelItem item(code, sub, QString(), QStringLiteral("Model"));
        if (code == QLatin1String("0105") && sub == QLatin1String("01"))
            return std::make_shared<PropModel010501>(item);
        if (code == QLatin1String("0601") && sub == QLatin1String("05"))
            return std::make_shared<PropModel060105>(item);
        // The known-model test comes first, so the factory is asked only for class names the table
        // lists.
        if (bAllModels && PropClassTable::isKnownModel(code + sub))
            return PropClassTable::createPropModel(
                QString::fromLatin1(AbPropModel::CLASS_PREFIX) + code + sub, item);
        return nullptr;
    }
    std::shared_ptr<AbPropOutPort> getCurrentPortProperty(int) const override { return nullptr; }
    std::shared_ptr<AbPropOutPort> getPortProperty(int, int) const override { return nullptr; }
    QString getModelName(const QString &, const QString &, const QString &) const override
    {
        return QString();
    }
    int getFirstPrinterNo(const QString &, const QString &, const QString &) const override
    {
        return -1;
    }
};

class ProfileFixture : public xmlenvtest::EnvFixture {
protected:
    // The previous registry is saved here, before the body installs the fake; read later, it would
    // be the fake itself and the destructor would restore a dangling pointer.
    ProfileFixture()
        : i_oInstall("KELP_INSTALL_DIR", i_oDir.path()),
          i_pPreviousModels(Controlers::getModelControler())
    {
        // Opened for appending, which keeps messages already in the file.
        QFile messages(i_oDir.path() + QStringLiteral("/Localize/Message.properties"));
        if (messages.open(QIODevice::Append))
            messages.write("EJ0_PRF000_NATIVE=Profile database failed.\n");
        textproptest::writeBytes(i_oDir.path() + QStringLiteral("/Localize/Literal.properties"),
                   "p001=Pass\np005=Layers\nu071=times\ni001=Cyan\ni002=Magenta\n"
                   "i003=Yellow\ni004=Black\n");
        // Reset only after both files are written, so that texts loaded from now on include the
        // new keys.
        foundation::MsgLocalizer::resetForTest();
        foundation::LiteralLocalizer::resetForTest();
        i_pEnv = std::make_unique<XmlEnv>();
        foundation::IfEpilogue::setInstance(&i_oEpilogue);
        Controlers::setModelControler(&i_oModels);
        // Printers 1 and 2 are the same model, 3 differs from them only in the inner code, and 4
        // has a model without a table by default.
        i_oModels.addPrinter(1, QStringLiteral("0105"), QStringLiteral("01"), QStringLiteral("00"));
        i_oModels.addPrinter(2, QStringLiteral("0105"), QStringLiteral("01"), QStringLiteral("00"));
        i_oModels.addPrinter(3, QStringLiteral("0105"), QStringLiteral("01"), QStringLiteral("01"));
        i_oModels.addPrinter(4, QStringLiteral("0199"), QStringLiteral("01"), QStringLiteral("00"));
        _forgetProfiles();
    }
    // Profile state goes first, while the fakes and the environment are still in place. The global
    // pointers are then replaced before the members they point to are destroyed. The epilogue is
    // set to null, whereas the registry gets its previous value back.
    ~ProfileFixture() override
    {
        _forgetProfiles();
        Controlers::setModelControler(i_pPreviousModels);
        foundation::IfEpilogue::setInstance(nullptr);
        i_pEnv.reset();
        foundation::LiteralLocalizer::resetForTest();
    }

    QString profileDir() const { return i_oDir.path() + QStringLiteral("/Profile/"); }
    QString dbPath() const { return profileDir() + QStringLiteral("Profile.mdb"); }
    QString cacheDir() const { return profileDir() + QStringLiteral("Cache/"); }

    // Copies a database of tests/fixtures/profile in as "Profile.mdb" (or another name).
    void useDatabase(const QString &fixture, const QString &name = QStringLiteral("Profile.mdb"))
    {
        // QFile::copy does not overwrite, so an earlier copy is removed first and a test may
        // switch databases. A failed ASSERT leaves only this helper; the calling test goes on,
        // marked as failed.
        QDir().mkpath(profileDir());
        QFile::remove(profileDir() + name);
        ASSERT_TRUE(QFile::copy(test::fixturePath(QStringLiteral("profile/") + fixture),
                                profileDir() + name));
        // The copy takes over the fixture's permissions; this makes it writable even if the source
        // is read-only.
        QFile(profileDir() + name).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    // Sets a file's modification time relative to another file's, so no test waits for the
    // clock.
    static void setModifiedRelative(const QString &path, const QString &reference, int seconds)
    {
        const QDateTime at = QFileInfo(reference).lastModified().addSecs(seconds);
        QFile file(path);
        // The file must be open for its time to be set. ReadWrite keeps the content, where
        // WriteOnly alone would empty it. A negative number of seconds makes the file older than
        // the reference.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(at, QFileDevice::FileModificationTime));
    }
    static int calls(const char *operation)
    {
        return foundation::ProfileDbAccess::queryCallCountForTest(QString::fromLatin1(operation));
    }

    textproptest::EnvGuard i_oInstall;
    RecordingEpilogue i_oEpilogue;
    FakeModelControler i_oModels;
    AbModelControler *i_pPreviousModels;
    std::unique_ptr<XmlEnv> i_pEnv;

private:
    // Runs at both ends of the fixture, so each call must also cope with nothing having been
    // created yet.
    static void _forgetProfiles()
    {
        ClProfileControlers::resetForTest();
        SpProfileControlers::resetForTest();
        RgbProfileControler::disposeInstance();
        CmykProfileControler::disposeInstance();
        foundation::ProfileDbAccess::resetLibraryForTest();
        foundation::ProfileDbAccess::disposeInstance();
    }
};

} // namespace kelp::settings::profiletest
