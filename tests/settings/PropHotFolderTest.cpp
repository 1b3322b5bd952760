// The settings file of one hot folder: its name and header from the number, the defaults of the
// PostScript and printer-command folders, what the constructor leaves on disk, and the names the
// printer-driver library reads.
#include "AppSettingsTestSupport.h"

#include "settings/PropHotFolder.h"

#include "foundation/monitors/SysStat.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>

namespace kelp::settings {
namespace {

using appsettingstest::Table;

// Fixes what a hot folder's settings derive from the folder number, when they reach the disk and
// what they answer to queries. The tests create PropHotFolder objects directly, change them
// through set and the notify calls, and compare the answers or the file under Env. A change or
// default lives in the object until saveProperty writes it, so the order of constructing, checking
// the file and saving matters.
class PropHotFolderTest : public appsettingstest::AppSettingsFixture {
protected:
    QString envPath(const QString &name) const
    {
        return i_oDir.path() + QStringLiteral("/Env/") + name;
    }
    // Ends in a slash because the folder's own name, such as "03" or "-02", is appended directly.
    QString hotRoot() const { return i_oDir.path() + QStringLiteral("/Hot/"); }
};

// One folder number with everything expected from it. The keys must be the complete content of the
// saved file, since whole tables are compared: an extra key fails the test as well as a missing
// one.
struct HotFileCase {
    const char *name;
    int number;
    const char *fileName;
    const char *header;
    // The defaults a new folder saves, with "{hot}" for the hot root.
    std::vector<std::pair<const char *, const char *>> keys;
};

TEST_F(PropHotFolderTest, NewFolderSavesItsDefaultsUnderItsNumbersName)
{
    // Numbers are padded to two digits. The file name puts an underscore before a positive number,
    // while a negative one brings its own minus sign: 3 gives HotFolder_03 and -2 gives
    // HotFolder-02. The negative folder defaults to method 3 instead of 0 and saves no port,
    // printer or share names.
    const std::vector<HotFileCase> cases{
        {"PostScriptFolder3", 3, "HotFolder_03.properties", "HotFolder(03) setting",
         {{"PortName", "DOV_MON03"},
          {"Method", "0"},
          {"Condition", ""},
          {"Comment", "03"},
          {"PrinterName", "VEX_03"},
          {"PrinterNo", "1"},
          {"SharedPrinter", "VEX_SHARE_03"},
          {"HotDir", "{hot}03"},
          {"HotShare", "HOT_03"},
          {"_VERSION", "1.03"}}},
        {"PrinterCommandFolderMinus2", -2, "HotFolder-02.properties", "HotFolder(-02) setting",
         {{"Method", "3"}, {"HotDir", "{hot}-02"}, {"PrinterNo", "1"}, {"_VERSION", "1.03"}}},
        {"TwoDigitNumber", 29, "HotFolder_29.properties", "HotFolder(29) setting",
         {{"PortName", "DOV_MON29"},
          {"Method", "0"},
          {"Condition", ""},
          {"Comment", "29"},
          {"PrinterName", "VEX_29"},
          {"PrinterNo", "1"},
          {"SharedPrinter", "VEX_SHARE_29"},
          {"HotDir", "{hot}29"},
          {"HotShare", "HOT_29"},
          {"_VERSION", "1.03"}}},
    };
    for (const HotFileCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = envPath(QString::fromLatin1(c.fileName));
        EXPECT_EQ(PropHotFolder::getFileName(c.number), QString::fromLatin1(c.fileName));
        PropHotFolder hot(c.number);
        EXPECT_EQ(hot.getPath(), path);
        // Has to stand between construction and saveProperty, as the file exists after the save.
        EXPECT_FALSE(QFile::exists(path)) << "the constructor writes nothing";
        ASSERT_TRUE(hot.saveProperty());
        Table expected;
        // The hot root lies in the test's own folder and is known only at run time, so "{hot}03"
        // is completed here.
        for (const auto &[key, value] : c.keys)
            expected.insert(QString::fromLatin1(key),
                            QString::fromLatin1(value).replace(QStringLiteral("{hot}"), hotRoot()));
        EXPECT_EQ(readTable(path), expected);
        // Compared as raw bytes, so that the comment sign and the CRLF line end are checked too.
        EXPECT_TRUE(textproptest::readBytes(path).startsWith(
            "#" + QByteArray(c.header) + "\r\n"));
    }
}

TEST_F(PropHotFolderTest, StoredFileWinsAndMissingKeysComeFromDefaultsUntilTheNextSave)
{
    const QString path = envPath(QStringLiteral("HotFolder_05.properties"));
    // HotShare is left out on purpose, and the other values differ from the defaults where the
    // test queries them: printer number 3, for example, where a new folder has 1.
    writeTable(path, QStringLiteral("HotFolder(05) setting"),
               Table{{"PortName", "DOV_MON05"},
                     {"Method", "2"},
                     {"Condition", "Banner"},
                     {"Comment", "Shop"},
                     {"PrinterName", "Shop printer"},
                     {"PrinterNo", "3"},
                     {"SharedPrinter", "SHOP"},
                     {"HotDir", hotRoot() + "Banner"},
                     {"_VERSION", "1.03"}});
    PropHotFolder hot(5);
    EXPECT_EQ(hot.queryPrinterNo(), 3);
    EXPECT_EQ(hot.queryPrinterName(), QStringLiteral("Shop printer"));
    EXPECT_EQ(hot.queryHotFolderName(), hotRoot() + "Banner");
    EXPECT_EQ(hot.queryHotShareName(), QStringLiteral("HOT_05"));
    // The query above already answered HOT_05, yet the file still lacks the key: the default is
    // held in memory and reaches the disk only with the save below.
    EXPECT_FALSE(readTable(path).contains(QStringLiteral("HotShare")));
    ASSERT_TRUE(hot.saveProperty());
    EXPECT_EQ(readTable(path).value(QStringLiteral("HotShare")), QStringLiteral("HOT_05"));
}

// A fixed name of known length, so the expected cut does not depend on the machine running the
// test. It is a plain function because its address is handed over as the reader.
QString tenLetterHost()
{
    return QStringLiteral("HOSTNAME10");
}

TEST_F(PropHotFolderTest, DriverLibraryReadsNamesAndExistenceAnswers)
{
    // The reader is global, so the previous one is kept and put back right after the only query
    // here that needs it. The check in between is an EXPECT, which does not leave the test on
    // failure, so the restore is reached.
    const auto previous = foundation::SysStat::setHostNameReader(&tenLetterHost);
    PropHotFolder hot(1);
    // With 28 letters the limit falls inside the host name: 28 + 1 + 10 makes 39, and cutting to
    // 31 leaves just "HO" of the host.
    hot.set(QString::fromLatin1(PropHotFolder::KEY_PRINTER_NAME),
            QStringLiteral("P").repeated(28));
    // 28 + "_" + 10 characters, cut to the 31 an AppleTalk spooler name may have.
    EXPECT_EQ(hot.queryMaclanSpoolerName(),
              QStringLiteral("P").repeated(28) + QStringLiteral("_HO"));
    foundation::SysStat::setHostNameReader(previous);

    EXPECT_EQ(hot.queryPortMonitorName(), QStringLiteral("VEX DOV Port"));
    EXPECT_EQ(hot.queryPortMonitorFileName(), QStringLiteral("DovMon.dll"));
    EXPECT_EQ(hot.queryPpdFileName(), QStringLiteral("PRDOV2EN.PPD"));

    // The backup must come before the new name is set. The last name is then the 28 letters saved
    // here, not the current "Renamed".
    hot.backupPrinterName();
    hot.set(QString::fromLatin1(PropHotFolder::KEY_PRINTER_NAME), QStringLiteral("Renamed"));
    EXPECT_EQ(hot.queryLastPrinterName(), QStringLiteral("P").repeated(28));

    // Neighbouring flags get opposite values, so a call that stored its answer in the neighbour's
    // flag would show.
    hot.notifyMonitorExistence(true);
    hot.notifyPortExistence(false);
    hot.notifyDriverExistence(true);
    hot.notifyPrinterExistence(false);
    EXPECT_TRUE(hot.getMonitorExistence());
    EXPECT_FALSE(hot.getPortExistence());
    EXPECT_TRUE(hot.getDriverExistence());
    EXPECT_FALSE(hot.getPrinterExistence());
}

// A copy of a folder's settings keeps the folder's number and the printer name from before the
// last rename, by which the driver library finds the printer it renames.
TEST_F(PropHotFolderTest, CopyKeepsTheNumberAndThePrinterNameBeforeTheLastRename)
{
    // Backing up between the two names makes the current and the last name differ, so the copy has
    // to carry both.
    PropHotFolder hot(3);
    hot.set(QString::fromLatin1(PropHotFolder::KEY_PRINTER_NAME), QStringLiteral("Before"));
    hot.backupPrinterName();
    hot.set(QString::fromLatin1(PropHotFolder::KEY_PRINTER_NAME), QStringLiteral("After"));

    // The target starts as folder 7, so the number 3 and the port DOV_MON03 can only stem from the
    // copy. The direction is from hot into the argument.
    PropHotFolder copied(7);
    hot.copy(&copied);
    EXPECT_EQ(copied.getHotFolderNo(), 3);
    EXPECT_EQ(copied.queryPrinterName(), QStringLiteral("After"));
    EXPECT_EQ(copied.queryLastPrinterName(), QStringLiteral("Before"));
    EXPECT_EQ(copied.queryPortName(), QStringLiteral("DOV_MON03"));
}

} // namespace
} // namespace kelp::settings
