/*
 * Drives PcMaclanControler through its registry keys and service restarts, with a registry and a
 * recording service control supplied by the fixture. A test usually calls install() to put the
 * product's keys in place, sets the values it needs, calls the controller, then compares stored
 * values, service calls and messages. takeCalls() and takeMessages() also empty what they return,
 * so a second call sees just what happened since the first, and draining before the call under
 * test keeps the set-up out of the comparison. The controller is a singleton that has to be
 * disposed of before it notices a changed installation.
 */
#include "foundation/native/IfHotFolderShareInfo.h"
#include "foundation/PcMaclanControler.h"
#include "foundation/monitors/SysStat.h"

#include "SetupTestSupport.h"
#include "TestSupport.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

namespace kelp::foundation {
namespace {

using Controler = PcMaclanControler;

// Share, folder and spooler names are plain fields so that a test can replace them before a call;
// the PPD, port and printer names are fixed and turn up again in the spooler's expected values.
struct HotFolder final : public IfHotFolderShareInfo {
    QString sShare = QStringLiteral("Hot01");
    QString sFolder = QStringLiteral("/jobs/Hot/Printer 01");
    QString sSpooler = QStringLiteral("Printer 01_RIPPC");
    QString queryHotShareName() const override { return sShare; }
    QString queryHotFolderName() const override { return sFolder; }
    QString queryMaclanSpoolerName() const override { return sSpooler; }
    QString queryPpdFileName() const override { return QStringLiteral("PRDOV2EN.PPD"); }
    QString queryPortName() const override { return QStringLiteral("KELP01:"); }
    QString queryPrinterName() const override { return QStringLiteral("Printer 01"); }
};

class FileSharingTest : public setuptest::SetupFixture {
protected:
    // Nothing is put between prefix and name, so whatever the name holds goes straight into the
    // key path.
    QString sharepoint(const QString &name) const
    {
        return QLatin1String(Controler::RKEY_SHAREPOINTS_) + name;
    }
    QString spooler(const QString &name) const
    {
        return QLatin1String(Controler::RKEY_SPOOLERS_) + name;
    }
    // ASSERT_EQ needs a void function, and a failure leaves this helper alone: the calling test is
    // marked as failed but runs on.
    void setServerParms(const QString &name, const char *encrypted, const char *rebuild,
                        const char *savePassword)
    {
        const std::pair<const char *, QString> parms[] = {
            {Controler::RKEY_SERVER_NAME, name},
            {Controler::RKEY_ENCRYPTED_LOGINS, QString::fromLatin1(encrypted)},
            {Controler::RKEY_REBUILD_DATABASE, QString::fromLatin1(rebuild)},
            {Controler::RKEY_SAVE_PASSWORD, QString::fromLatin1(savePassword)},
        };
        for (const auto &[key, value] : parms)
            ASSERT_EQ(i_oRegistry.setSzEntry(HKLM, key, "", value), 0);
    }

    HotFolder i_oHot;
};

TEST_F(FileSharingTest, TheInstallationIsFoundFromTheProductKeys)
{
    struct Case {
        const char *sName;
        QString sBootPath;  // null: no value
        bool bInstalled;
        QString sRoot;
        QString sServer;
    };
    // One trailing separator is cut off to get the root, and the server path is joined in the
    // style of the boot path: "/opt/pcmaclan/" gives "/opt/pcmaclan" and then
    // "/opt/pcmaclan/ATSERVER.EXE". A lone backslash leaves no root, which counts as not
    // installed, and the server path shrinks to the bare file name.
    const Case cases[] = {
        {"WindowsPathWithTrailingSeparator", "C:\\Program Files\\PC MACLAN\\", true,
         "C:\\Program Files\\PC MACLAN", "C:\\Program Files\\PC MACLAN\\ATSERVER.EXE"},
        {"PathOfThisSystem", "/opt/pcmaclan/", true, "/opt/pcmaclan",
         "/opt/pcmaclan/ATSERVER.EXE"},
        {"EmptyBootPath", "", false, "", "ATSERVER.EXE"},
        {"OnlyASeparator", "\\", false, "", "ATSERVER.EXE"},
        {"NoBootPath", QString(), false, "", "ATSERVER.EXE"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sName);
        // Clears the keys of the previous round, whose boot path would otherwise still be found in
        // the "NoBootPath" case.
        ASSERT_EQ(i_oRegistry.delKey(HKLM, Controler::RKEY_PRODUCT), 0);
        // isNull() tells QString() from a string that is merely empty. The null case writes an
        // unrelated entry, so the parameters key exists while its boot path does not.
        if (c.sBootPath.isNull())
            ASSERT_EQ(i_oRegistry.setSzEntry(HKLM, Controler::RKEY_INSTALL_PARAMS, "Other", "x"),
                      0);
        else
            install(c.sBootPath);
        // Comes after the registry is set up: the next getInstance() builds a new controller from
        // the keys as they stand now.
        Controler::disposeInstance();
        Controler &controler = Controler::getInstance();
        EXPECT_EQ(controler.isInstalled(), c.bInstalled);
        EXPECT_EQ(controler.getRootDirectory(), c.sRoot);
        EXPECT_EQ(controler.getAtServerPath(), c.sServer);
    }
    // With the whole product key gone, not just the boot path, the answer must also be "not
    // installed".
    ASSERT_EQ(i_oRegistry.delKey(HKLM, Controler::RKEY_PRODUCT), 0);
    Controler::disposeInstance();
    EXPECT_FALSE(Controler::getInstance().isInstalled());
}

TEST_F(FileSharingTest, TheFileServerIsKeptOnItsSafeSettings)
{
    install("C:\\PC MACLAN\\");
    const QString host = SysStat::getInstance().getHostName();
    struct Case {
        const char *sName;
        QString sServerName;
        const char *sEncrypted;
        const char *sRebuild;
        const char *sSavePassword;
        bool bChange;
    };
    // Name and flags are compared without regard to case, so an upper-case host name with "true"
    // and "TRUE" needs no change. One differing value is enough for a change: in "OtherServerName"
    // the three flags are already right.
    const Case cases[] = {
        {"AlreadySafeWithNameInOtherCase", host.toUpper(), "true", "TRUE", "false", false},
        // What the product's older set-up wrote: logins without encryption, saved passwords.
        {"WeakLoginsAreMadeSafe", host, "False", "True", "True", true},
        {"OtherServerName", "OTHER-PC", "True", "True", "False", true},
        {"EmptyValuesCountAsDifferent", host, "", "True", "False", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sName);
        setServerParms(c.sServerName, c.sEncrypted, c.sRebuild, c.sSavePassword);
        // setServerParms() and the previous round may have left messages or calls behind; dropping
        // them makes the lists below cover setupFileServer() alone.
        takeMessages();
        i_oServices.takeCalls();
        EXPECT_TRUE(Controler::getInstance().setupFileServer());
        // Without a change the server is not restarted and the name keeps its upper-case spelling,
        // which shows that equal values are not rewritten.
        if (!c.bChange) {
            EXPECT_TRUE(i_oServices.takeCalls().isEmpty());
            EXPECT_TRUE(takeMessages().isEmpty());
            EXPECT_EQ(storeText(Controler::RKEY_SERVER_NAME), c.sServerName);
            continue;
        }
        EXPECT_EQ(i_oServices.takeCalls(), (QStringList{"stop AtServer", "start AtServer"}));
        // One message covers the whole change, however many of the four values differed.
        EXPECT_EQ(takeMessages(),
                  QStringList{"info:IJ1_PCM002_CHANGE_SERVER Display of AtServer"});
        // After a change all four values are in their standard form, whichever of them caused it.
        EXPECT_EQ(storeText(Controler::RKEY_SERVER_NAME), host);
        EXPECT_EQ(storeText(Controler::RKEY_ENCRYPTED_LOGINS), "True");
        EXPECT_EQ(storeText(Controler::RKEY_REBUILD_DATABASE), "True");
        EXPECT_EQ(storeText(Controler::RKEY_SAVE_PASSWORD), "False");
    }
}

// The stop comes before any write, so when it fails the old values must survive and no start may
// follow.
TEST_F(FileSharingTest, AFileServerThatWillNotStopKeepsItsSettings)
{
    install("C:\\PC MACLAN\\");
    setServerParms("OTHER-PC", "False", "False", "True");
    takeMessages();
    i_oServices.failStop(IfServiceControl::Service::AtServer);
    EXPECT_FALSE(Controler::getInstance().setupFileServer());
    EXPECT_EQ(i_oServices.takeCalls(), QStringList{"stop AtServer"});
    // Two messages: an error for the service itself, then a warning that the settings were not
    // changed.
    EXPECT_EQ(takeMessages(),
              (QStringList{"error:EJ1_SVC001_STOP_SERVICE Display of AtServer",
                           "warning:EJ1_PCM003_CHANGE_SERVER Display of AtServer"}));
    EXPECT_EQ(storeText(Controler::RKEY_SERVER_NAME), "OTHER-PC");
    EXPECT_EQ(storeText(Controler::RKEY_SAVE_PASSWORD), "True");
}

TEST_F(FileSharingTest, AFailedWriteStillStartsTheFileServerAgain)
{
    install("C:\\PC MACLAN\\");
    setServerParms("OTHER-PC", "True", "True", "False");
    takeMessages();
    // Makes setSzEntry fail until the test ends. It is set after setServerParms(), which writes
    // through setSzEntry itself.
    nativetest::EnvGuard fail("KELP_VEX_FAIL", "VexReg7.setSzEntry");
    EXPECT_FALSE(Controler::getInstance().setupFileServer());
    // The write fails while the server is stopped; without the second call the failure would leave
    // file sharing down.
    EXPECT_EQ(i_oServices.takeCalls(), (QStringList{"stop AtServer", "start AtServer"}));
}

TEST_F(FileSharingTest, HotFolderSharesAreAddedAndRemovedAroundAFileServerRestart)
{
    install("C:\\PC MACLAN\\");
    // The share name becomes the key and the folder its value.
    ASSERT_TRUE(Controler::getInstance().addShareFolder(i_oHot));
    EXPECT_EQ(storeText(sharepoint("Hot01")), "/jobs/Hot/Printer 01");
    EXPECT_EQ(i_oServices.takeCalls(), (QStringList{"stop AtServer", "start AtServer"}));
    EXPECT_EQ(takeMessages(), QStringList{"info:IJ1_HOT022_MAC_SHARE /jobs/Hot/Printer 01"});

    // Already shared: nothing stops, nothing is said.
    EXPECT_TRUE(Controler::getInstance().addShareFolder(i_oHot));
    EXPECT_TRUE(i_oServices.takeCalls().isEmpty());
    EXPECT_TRUE(takeMessages().isEmpty());

    ASSERT_TRUE(Controler::getInstance().removeShareFolder(i_oHot));
    EXPECT_FALSE(i_oRegistry.isExistKey(HKLM, sharepoint("Hot01")));
    EXPECT_EQ(i_oServices.takeCalls(), (QStringList{"stop AtServer", "start AtServer"}));
    EXPECT_EQ(takeMessages(), QStringList{"info:IJ1_HOT023_MAC_DISSHARE /jobs/Hot/Printer 01"});

    // Removing a share that is not there counts as success and costs no restart, just like adding
    // one that exists.
    EXPECT_TRUE(Controler::getInstance().removeShareFolder(i_oHot));
    EXPECT_TRUE(i_oServices.takeCalls().isEmpty());
}

TEST_F(FileSharingTest, ShareAndSpoolerNamesMustBeOneKeyComponent)
{
    install("C:\\PC MACLAN\\");
    // Neighbouring entries that a badly resolved name could overwrite or delete; they are compared
    // again after the loop.
    ASSERT_EQ(i_oRegistry.setSzEntry(HKLM, sharepoint("Other"), "", "/other"), 0);
    ASSERT_EQ(i_oRegistry.setSzEntry(HKLM, spooler("Other"), "Queue", "Other"), 0);
    takeMessages();
    // The names are empty, dots or contain a separator. If its parts were resolved,
    // "Hot\..\..\Spoolers32" would climb out of the share points and down into another key.
    const QString names[] = {"", ".", "..", "..\\Other", "Hot\\..\\..\\Spoolers32", "a/b"};
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        // The share calls use one name and the spooler calls the other, so both are set to let one
        // round cover all four methods.
        i_oHot.sShare = name;
        i_oHot.sSpooler = name;
        EXPECT_FALSE(Controler::getInstance().addShareFolder(i_oHot));
        EXPECT_FALSE(Controler::getInstance().removeShareFolder(i_oHot));
        EXPECT_FALSE(Controler::getInstance().addSpooler(i_oHot));
        EXPECT_FALSE(Controler::getInstance().removeSpooler(i_oHot));
        // The name is refused before any service is stopped, so a bad name never interrupts
        // sharing.
        EXPECT_TRUE(i_oServices.takeCalls().isEmpty());
        EXPECT_EQ(takeMessages().size(), 4);
    }
    EXPECT_EQ(storeText(sharepoint("Other")), "/other");
    EXPECT_EQ(storeText(spooler("Other"), "Queue"), "Other");
}

TEST_F(FileSharingTest, ASpoolerGetsTheProductsValues)
{
    install("C:\\PC MACLAN\\");
    ASSERT_TRUE(Controler::getInstance().addSpooler(i_oHot));
    // Spooler changes restart AtSpool, whereas share changes restart AtServer.
    EXPECT_EQ(i_oServices.takeCalls(), (QStringList{"stop AtSpool", "start AtSpool"}));
    EXPECT_EQ(takeMessages(), QStringList{"info:IJ1_DRV020_MAC_SHARE Printer 01_RIPPC"});
    QMap<QString, QString> entries;
    ASSERT_EQ(i_oRegistry.enumEntries(HKLM, spooler("Printer 01_RIPPC"), entries), 0);
    // The whole map is compared, so an extra entry fails as well as a missing one. "Font List",
    // "Port" and "Queue" come from the hot folder's PPD, port and printer names.
    const QMap<QString, QString> expected{
        {"Avail", "1"},           {"Extension", "ps"},     {"Font List", "PRDOV2EN.PPD"},
        {"GhostScript Options", ""}, {"IniDefName", ""},   {"Pap Status", "status: idle"},
        {"Port", "KELP01:"},      {"Printer Type", "LaserWriter"}, {"Queue", "Printer 01"},
        {"Quote", "1"},           {"Spooler Type", "1"},   {"Using GhostScript", "0"},
    };
    EXPECT_EQ(entries, expected);
    // enumEntries() returned this entry as the text "1"; here it is read as a number.
    EXPECT_EQ(i_oRegistry.getDwordEntry(HKLM, spooler("Printer 01_RIPPC"), "Avail"), 1);

    ASSERT_TRUE(Controler::getInstance().removeSpooler(i_oHot));
    EXPECT_FALSE(i_oRegistry.isExistKey(HKLM, spooler("Printer 01_RIPPC")));
    EXPECT_EQ(i_oServices.takeCalls(), (QStringList{"stop AtSpool", "start AtSpool"}));
}

TEST_F(FileSharingTest, ASpoolerWriteThatFailsKeepsWhatWasWrittenAndRestartsThePrintServer)
{
    install("C:\\PC MACLAN\\");
    takeMessages();
    // Only text writes fail, so the numeric "Avail" still gets through.
    nativetest::EnvGuard fail("KELP_VEX_FAIL", "VexReg7.setSzEntry");
    EXPECT_FALSE(Controler::getInstance().addSpooler(i_oHot));
    EXPECT_EQ(i_oServices.takeCalls(), (QStringList{"stop AtSpool", "start AtSpool"}));
    // The info message is given before the entries are written, so it appears even though a
    // warning follows.
    EXPECT_EQ(takeMessages(), (QStringList{"info:IJ1_DRV020_MAC_SHARE Printer 01_RIPPC",
                                           "warning:EJ1_DRV022_MAC_SHARE Printer 01_RIPPC"}));
    // There is no rollback: "Avail" stays, while "Extension", a text entry, is missing.
    EXPECT_EQ(i_oRegistry.getDwordEntry(HKLM, spooler("Printer 01_RIPPC"), "Avail"), 1);
    EXPECT_FALSE(i_oRegistry.isExistEntry(HKLM, spooler("Printer 01_RIPPC"), "Extension"));
}

TEST_F(FileSharingTest, APrintServerThatWillNotStopIsAWarning)
{
    install("C:\\PC MACLAN\\");
    takeMessages();
    i_oServices.failStop(IfServiceControl::Service::AtSpool);
    EXPECT_FALSE(Controler::getInstance().addSpooler(i_oHot));
    // A print server that will not stop gives a single warning, unlike the file server, which
    // gives an error and a warning.
    EXPECT_EQ(takeMessages(), QStringList{"warning:EJ1_SVC001_STOP_SERVICE Display of AtSpool"});
    EXPECT_FALSE(i_oRegistry.isExistKey(HKLM, spooler("Printer 01_RIPPC")));
    EXPECT_EQ(i_oServices.takeCalls(), QStringList{"stop AtSpool"});
}

TEST_F(FileSharingTest, ThePpdFolderIsSharedAndItsFileCopiedWhenNewer)
{
    const QString product = i_oDir.path() + "/maclan";
    // The product folder lies in the fixture's own directory, because copyPpd() really writes a
    // file there.
    install(product + "/");
    QDir().mkpath(i_oPpdEnv.sDir);
    QDir().mkpath(product);
    {
        // The inner block closes the file, so its content is on disk before copyPpd() reads it.
        QFile ppd(i_oPpdEnv.sDir + "/PRDOV2EN.PPD");
        ASSERT_TRUE(ppd.open(QIODevice::WriteOnly));
        ppd.write("*PPD-Adobe: \"4.3\"\n");
    }
    Controler &controler = Controler::getInstance();
    EXPECT_TRUE(controler.copyPpd());
    EXPECT_EQ(kelp::test::readAll(product + "/PRDOV2EN.PPD"), "*PPD-Adobe: \"4.3\"\n");
    EXPECT_EQ(takeMessages(), QStringList{"info:IJ0_PCM001_PPD_COPYED " + product
                                          + "/PRDOV2EN.PPD"});
    // Unchanged: nothing to copy.
    EXPECT_TRUE(controler.copyPpd());
    EXPECT_TRUE(takeMessages().isEmpty());

    ASSERT_TRUE(controler.addSharePpdFolder());
    EXPECT_EQ(storeText(sharepoint("PPD")), i_oPpdEnv.sDir);
    EXPECT_EQ(takeMessages(), QStringList{"info:IJ1_PPD010_MAC_SHARE " + i_oPpdEnv.sDir});
    ASSERT_TRUE(controler.removeSharePpdFolder());
    EXPECT_FALSE(i_oRegistry.isExistKey(HKLM, sharepoint("PPD")));
    // Nothing was taken earlier in this test, so the two restarts belong to adding and removing
    // the share, and copying the PPD caused none.
    EXPECT_EQ(i_oServices.takeCalls(), (QStringList{"stop AtServer", "start AtServer",
                                                    "stop AtServer", "start AtServer"}));
}

TEST_F(FileSharingTest, WithoutTheProductNoPpdIsCopied)
{
    QDir().mkpath(i_oPpdEnv.sDir);
    {
        // The source file exists, which leaves the missing product as the reason for the refusal.
        QFile ppd(i_oPpdEnv.sDir + "/PRDOV2EN.PPD");
        ASSERT_TRUE(ppd.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(Controler::getInstance().copyPpd());
    // Looks in the working directory: with no root, a target path would shrink to the bare file
    // name, as the server path does.
    EXPECT_FALSE(QFile::exists("PRDOV2EN.PPD"));
    EXPECT_TRUE(takeMessages().isEmpty());
}

} // namespace
} // namespace kelp::foundation
