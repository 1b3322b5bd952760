/*
 * Tests the text settings files kept in a job folder: the folder attributes, the spot colour names
 * and the backup record. Files are either created by the property classes or written as raw text,
 * and a second object on the same folder then often reads them back, so that the disk is checked
 * and not just memory. The fixture sets the model codes and the job root first, because new
 * defaults and the splitting of old input paths depend on them. The classes differ on purpose: the
 * folder file stays in memory until saved while the other two are written at once, and only the
 * backup record accepts a file without a version.
 */
#include "SpoolDocTestSupport.h"

#include "jobmodel/IfAppVersion.h"
#include "jobmodel/PropBackupJob.h"
#include "jobmodel/PropJobDir.h"
#include "jobmodel/PropSpotInput.h"

#include "settings/SortedProperties.h"

#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

#include <stdexcept>

namespace kelp::jobmodel {
namespace {

using settings::textproptest::readBytes;
using settings::textproptest::writeBytes;
using spooltest::SpoolDocFixture;

// Makes the program version a fixed 2.5 while it is in scope. It has to be declared ahead of the
// property objects that read the version, and the destructor puts the previous instance back.
class VersionGuard final : public IfAppVersion {
public:
    VersionGuard() : i_pPrevious(IfAppVersion::setInstance(this)) {}
    ~VersionGuard() override { IfAppVersion::setInstance(i_pPrevious); }
    float getAppVersion() const override { return 2.5f; }
    QString getAppVersionString() const override { return QStringLiteral("v2.50"); }

private:
    IfAppVersion *i_pPrevious;
};

class JobFolderPropertyTest : public SpoolDocFixture {
protected:
    JobFolderPropertyTest()
    {
        // These values turn up again as expected results: a folder file that lacks the model codes
        // takes them from here.
        i_pEnv->setModelCode(QStringLiteral("4321"));
        i_pEnv->setModelSubCode(QStringLiteral("07"));
        i_pEnv->setModelInnerCode(QStringLiteral("A1"));
        i_pEnv->setJobRootDirectory(i_oDir.path() + QStringLiteral("/Jobs"));
    }

    // A text settings file as an older program wrote it.
    void writeProperties(const QString &name, const QByteArray &lines)
    {
        // Adds only the comment line. The caller supplies the line ends and, if the file is to be
        // accepted, the "_VERSION" entry.
        writeBytes(jobFile(name), QByteArray("#header\r\n") + lines);
    }
};

TEST_F(JobFolderPropertyTest, NewJobFolderFileHoldsTheDefaultsInMemoryOnly)
{
    PropJobDir dir(i_sJobDir);
    EXPECT_EQ(dir.getPath(), jobFile(QStringLiteral("JobDir.properties")));
    EXPECT_FALSE(QFileInfo::exists(dir.getPath()));
    EXPECT_EQ(dir.getString(QStringLiteral("_VERSION")), QStringLiteral("1.04"));
    EXPECT_EQ(dir.getInteger(QStringLiteral("PrinterNo")), 1);
    EXPECT_EQ(dir.getString(QStringLiteral("ModelCode")), QStringLiteral("4321"));
    EXPECT_EQ(dir.getString(QStringLiteral("ModelSubCode")), QStringLiteral("07"));
    EXPECT_EQ(dir.getString(QStringLiteral("ModelInnerCode")), QStringLiteral("A1"));
    for (const char *key : {"LayoutDir", "InputDir", "InputFile", "ThroughHotDir"}) {
        SCOPED_TRACE(key);
        // The keys must hold an empty text, not a null one; isEmpty alone would accept both.
        EXPECT_FALSE(dir.getString(QString::fromLatin1(key)).isNull());
        EXPECT_TRUE(dir.getString(QString::fromLatin1(key)).isEmpty());
    }
    EXPECT_EQ(dir.getString(QStringLiteral("ThroughHot")), QStringLiteral("false"));
    EXPECT_EQ(dir.getString(QStringLiteral("ThroughPrinterDriver")), QStringLiteral("false"));

    dir.set(QStringLiteral("LayoutDir"), QStringLiteral("20261214_080000_000"));
    ASSERT_TRUE(dir.saveProperty());
    // A second object on the same folder, so the comparison covers what was written and read back.
    PropJobDir back(i_sJobDir);
    EXPECT_TRUE(back.equals(&dir));
    EXPECT_TRUE(readBytes(dir.getPath()).startsWith("#Job directory attribute"));
}

// An input path inside the job root keeps only its file name and an empty folder; elsewhere the
// folder is kept as well. The first case shows that letter case is ignored when matching the root,
// and the third that a folder such as "JobsOld" does not count as being inside "Jobs".
TEST_F(JobFolderPropertyTest, OldJobFolderFileSplitsTheInputPath)
{
    const QString root = i_oDir.path() + QStringLiteral("/Jobs");
    const struct {
        const char *name;
        QString inputPath;
        QString inputDir;
        QString inputFile;
    } cases[] = {
        {"inside the job root, upper case", root.toUpper() + QStringLiteral("/ORG/CL/JOB/IN.PS"),
         QString(""), QStringLiteral("IN.PS")},
        {"outside the job root", QStringLiteral("/data/hot/in.ps"), QStringLiteral("/data/hot"),
         QStringLiteral("in.ps")},
        {"sibling folder sharing the root's name", root + QStringLiteral("Old/in.ps"),
         root + QStringLiteral("Old"), QStringLiteral("in.ps")},
        {"windows separators", QStringLiteral("D:\\Input\\Hot 1\\a.pdf"),
         QStringLiteral("D:\\Input\\Hot 1"), QStringLiteral("a.pdf")},
        {"bare file name", QStringLiteral("a.ps"), QString(""), QStringLiteral("a.ps")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray escaped;
        // A backslash is the escape character of the properties format, so it is doubled to be
        // read back as one. Other characters are cut to a single byte, which means the paths in
        // the table have to stay within ASCII.
        for (QChar ch : c.inputPath)
            escaped += ch == QLatin1Char('\\') ? QByteArray("\\\\") : QByteArray(1, char(ch.unicode()));
        writeProperties(QStringLiteral("JobDir.properties"),
                        "InputPath=" + escaped + "\r\nLayoutDir=L1\r\nPrinterNo=3\r\n_VERSION=1.00\r\n");
        // The folder is shared by all rounds, so a backup left by the previous case must not
        // answer for this one.
        QFile::remove(jobFile(QStringLiteral("JobDir.properties.bak")));
        PropJobDir dir(i_sJobDir);
        EXPECT_EQ(dir.getString(QStringLiteral("InputDir")), c.inputDir);
        EXPECT_EQ(dir.getString(QStringLiteral("InputFile")), c.inputFile);
        // The old key is gone once its two parts are stored.
        EXPECT_FALSE(dir.containsKey(QStringLiteral("InputPath")));
        EXPECT_EQ(dir.getString(QStringLiteral("_VERSION")), QStringLiteral("1.04"));
        // Values in the old file survive the upgrade, while ModelCode, which it lacks, is filled
        // from the environment.
        EXPECT_EQ(dir.getInteger(QStringLiteral("PrinterNo")), 3);
        EXPECT_EQ(dir.getString(QStringLiteral("LayoutDir")), QStringLiteral("L1"));
        EXPECT_EQ(dir.getString(QStringLiteral("ModelCode")), QStringLiteral("4321"));
        // The upgrade is on disk.
        PropJobDir again(i_sJobDir);
        EXPECT_TRUE(again.equals(&dir));
    }
}

// The split applies to a 1.00 file but not to a 1.01 one: InputFile stays "z.ps" instead of
// becoming "y.ps" from the path, and only the version is raised.
TEST_F(JobFolderPropertyTest, VersionOneOneFileKeepsItsInputPathKey)
{
    writeProperties(QStringLiteral("JobDir.properties"),
                    "InputPath=/x/y.ps\r\nInputFile=z.ps\r\n_VERSION=1.01\r\n");
    PropJobDir dir(i_sJobDir);
    EXPECT_EQ(dir.getString(QStringLiteral("InputFile")), QStringLiteral("z.ps"));
    EXPECT_EQ(dir.getString(QStringLiteral("InputPath")), QStringLiteral("/x/y.ps"));
    EXPECT_EQ(dir.getString(QStringLiteral("_VERSION")), QStringLiteral("1.04"));
}

TEST_F(JobFolderPropertyTest, SpotFileIsCreatedAtOnceAndCountsItsVersion)
{
    {
        PropSpotInput spot(i_sJobDir);
        EXPECT_TRUE(QFileInfo::exists(jobFile(QStringLiteral("SpotInput.properties"))));
        // The version entry is included in the count, so a file without spots gives 1, and one
        // with two spots gives 3 further down. The count is therefore not the highest spot index.
        EXPECT_EQ(spot.getSpotCount(), 1);
        EXPECT_TRUE(spot.getSpot(1).isNull());
        spot.setSpot(1, QStringLiteral("PANTONE 123 C"));
        // The last character lies outside Latin-1, so it shows that such names survive the trip
        // through the file.
        spot.setSpot(2, QStringLiteral("Gold \u91d1"));
        ASSERT_TRUE(spot.saveProperty());
    }
    // The line ends on both sides make sure the padded key starts its line and the name is stored
    // with plain spaces.
    EXPECT_TRUE(readBytes(jobFile(QStringLiteral("SpotInput.properties")))
                    .contains("\r\n0001=PANTONE 123 C\r\n"));
    PropSpotInput spot(i_sJobDir);
    EXPECT_EQ(spot.getSpotCount(), 3);
    EXPECT_EQ(spot.getSpot(1), QStringLiteral("PANTONE 123 C"));
    EXPECT_EQ(spot.getSpot(2), QStringLiteral("Gold \u91d1"));
    // Indexes start at 1, and a spot that was not set gives a null text, even though getSpotCount
    // is 3 here.
    EXPECT_TRUE(spot.getSpot(3).isNull());
    EXPECT_TRUE(spot.getSpot(0).isNull());

    const struct {
        int index;
        const char *key;
    } keys[] = {{1, "0001"}, {42, "0042"}, {4095, "4095"}, {12345, "12345"}};
    // The key is padded to four digits but never cut: 42 gives "0042" and 12345 stays "12345".
    for (const auto &k : keys) {
        SCOPED_TRACE(k.index);
        EXPECT_EQ(PropSpotInput::keyOf(k.index), QString::fromLatin1(k.key));
    }
}

TEST_F(JobFolderPropertyTest, BackupFileRecordsThisProgramsVersion)
{
    VersionGuard version;
    {
        PropBackupJob backup(i_sJobDir);
        EXPECT_TRUE(QFileInfo::exists(jobFile(QStringLiteral("BakupJob.properties"))));
        EXPECT_FLOAT_EQ(backup.getFloat(QStringLiteral("RestorableKelpVersion")), 2.5f);
        EXPECT_EQ(backup.getString(QStringLiteral("RestorableProductVersion")),
                  QStringLiteral("v2.50"));
    }
    // An archive written by another version is read as it is.
    writeProperties(QStringLiteral("BakupJob.properties"),
                    "RestorableKelpVersion=3.1\r\nRestorableProductVersion=v3.10\r\n"
                    "_VERSION=1.00\r\n");
    // Leaves the file just written as the only source, without the backup of the one created
    // above.
    QFile::remove(jobFile(QStringLiteral("BakupJob.properties.bak")));
    PropBackupJob other(i_sJobDir);
    // The guard still reports 2.5, so reading 3.1 proves that the value came from the file and was
    // not replaced by the running version.
    EXPECT_FLOAT_EQ(other.getFloat(QStringLiteral("RestorableKelpVersion")), 3.1f);
    EXPECT_EQ(other.getString(QStringLiteral("RestorableProductVersion")), QStringLiteral("v3.10"));
}

TEST_F(JobFolderPropertyTest, UnreadableFilesFailOrFallBackAsTheirUseNeeds)
{
    VersionGuard version;
    // No "_VERSION": a file of some other program.
    const QByteArray foreign = "RestorableKelpVersion=9.9\r\nInputFile=x\r\n0001=Red\r\n";
    writeProperties(QStringLiteral("JobDir.properties"), foreign);
    writeProperties(QStringLiteral("SpotInput.properties"), foreign);
    writeProperties(QStringLiteral("BakupJob.properties"), foreign);

    // The object needs a name: PropJobDir(i_sJobDir) as a statement would declare a new variable
    // called i_sJobDir instead of passing the folder.
    EXPECT_THROW(PropJobDir dir(i_sJobDir), std::runtime_error);
    EXPECT_THROW(PropSpotInput spot(i_sJobDir), std::runtime_error);
    PropBackupJob backup(i_sJobDir);
    // The foreign file says 9.9, so 2.5 shows that its content was dropped and the defaults taken.
    // The missing InputFile key below confirms that nothing was merged in.
    EXPECT_FLOAT_EQ(backup.getFloat(QStringLiteral("RestorableKelpVersion")), 2.5f);
    EXPECT_EQ(backup.getString(QStringLiteral("RestorableProductVersion")), QStringLiteral("v2.50"));
    EXPECT_FALSE(backup.containsKey(QStringLiteral("InputFile")));
}

} // namespace
} // namespace kelp::jobmodel
