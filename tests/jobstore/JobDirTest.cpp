/*
 * Checks JobDir, the handle on one job folder, against real files in a temporary directory. The
 * fixture makes a single job folder, and the tests open handles on it, change documents through
 * them and look at the disk. Many tests open a second handle, or dispose a document and ask again,
 * to tell what was saved from what was only held in memory. The rules covered are who creates a
 * document, when it is written, when a backup may bring it back, and which files a removal may
 * take.
 */
#include "JobStoreTestSupport.h"
#include "TestSupport.h"

#include "jobstore/JobDir.h"

#include "jobmodel/PropJobDir.h"
#include "jobmodel/PropSpotInput.h"
#include "jobmodel/XmlEdit.h"

#include "settings/AbXmlProperty.h"

#include "foundation/logging/AppStat.h"
#include "foundation/logging/MethodLiteral.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <thread>

namespace kelp::jobstore {
namespace {

using foundation::MethodLiteral;
using jobmodel::PropJobDir;
using jobmodel::XmlRip;
using jobmodel::XmlSpool;

// Reads as a date, a time and milliseconds: 2024-01-02, 03:04:05, 006. It names the job folder and
// also serves as a layout folder name in the property test.
constexpr const char *KEY = "20240102_030405_006";

class JobDirTest : public jobstoretest::JobStoreFixture {
protected:
    // The folder is made under the colour method even for tests that open it with another method;
    // open() passes a different method number but keeps this path.
    JobDirTest() { i_sJob = makeJobFolder(MethodLiteral::IDX_COLOR, QString::fromLatin1(KEY)); }

    // Gives a fresh handle on the same folder. The caller owns it, and the document pointers it
    // hands out belong to the handle, so they must not outlive it.
    std::unique_ptr<JobDir> open(int method = MethodLiteral::IDX_COLOR) const
    {
        return std::make_unique<JobDir>(method, i_sJob);
    }
    QString at(const QString &name) const { return i_sJob + QLatin1Char('/') + name; }
    // Puts raw values into the held property document, going round the splitting done by
    // setInputFilePath. That is how names such as ".." can be fed in. Nothing is saved, so the
    // values exist in this handle only.
    void setKeys(JobDir &job, const QString &dir, const QString &file) const
    {
        job.getPropDir()->set(QString::fromLatin1(PropJobDir::KEY_INPUT_DIR), dir);
        job.getPropDir()->set(QString::fromLatin1(PropJobDir::KEY_INPUT_FILE), file);
    }
    // A saved spool document with the given format text and title.
    void writeSpool(const QString &format, const QString &title) const
    {
        auto job = open();
        XmlSpool *spool = job->createSpoolInfo();
        // A failed ASSERT in a helper ends the helper alone; the calling test carries on and fails
        // at its own checks.
        ASSERT_NE(spool, nullptr);
        spool->setFormat(format);
        spool->setTitle(title);
        ASSERT_TRUE(job->saveSpoolInfo());
    }

    // Set once by the constructor, without a trailing slash, since at() adds the separator.
    QString i_sJob;
};

TEST_F(JobDirTest, NamesFollowTheFolder)
{
    auto job = open();
    EXPECT_EQ(job->getSubDir(), QString::fromLatin1(KEY));
    EXPECT_EQ(job->getWrkDir(), at(QStringLiteral("wrk")));
    EXPECT_EQ(job->getThisDir(), i_sJob);
}

// The stored folder decides how the path is rebuilt. An empty folder means the file lies directly
// in the job folder, so the path is the job folder plus the name; a filled one means the file is
// read in place.
TEST_F(JobDirTest, InputPathIsStoredByWhereTheFileLies)
{
    struct Case {
        const char *name;
        QString path;
        QString expectedDir; // stored "InputDir"
        bool direct;
    };
    const QString inPlace = i_oDir.path() + QStringLiteral("/Hot/in.ps");
    // None of these files is written by the test, so the split has to work from the path text. The
    // upper-case path must still count as inside the job folder, which means the folder comparison
    // ignores case.
    const Case cases[] = {
        {"MovedIntoTheJobFolder", at(QStringLiteral("in.ps")), QString(), false},
        {"UpperCasePathStillInside", i_sJob.toUpper() + QStringLiteral("/IN.PS"), QString(), false},
        {"ReadInPlace", inPlace, i_oDir.path() + QStringLiteral("/Hot"), true},
        // A file below the job folder keeps its folder, so its path can be rebuilt.
        {"SubFolderOfTheJobKeepsItsFolder", at(QStringLiteral("wrk/in.ps")), at(QStringLiteral("wrk")),
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto job = open();
        job->setInputFilePath(c.path);
        EXPECT_EQ(job->getPropDir()->getString(QString::fromLatin1(PropJobDir::KEY_INPUT_DIR)),
                  c.expectedDir);
        EXPECT_EQ(job->getFileName(), c.path.mid(c.path.lastIndexOf(QLatin1Char('/')) + 1));
        EXPECT_EQ(job->isDirectReadedJob(), c.direct);
        // For the upper-case path this gives the job folder in its real spelling plus "IN.PS", so
        // the result differs from the path that was set.
        const QString expectedPath =
            c.direct ? c.path : i_sJob + QLatin1Char('/') + job->getFileName();
        EXPECT_EQ(job->getInputFilePath(), expectedPath);
    }
}

// A stored file name is accepted only as one bare name. Separators, "..", an empty name and a link
// out of the job all give an empty path instead of a file.
TEST_F(JobDirTest, InputNamesFromTheDocumentMustNameOneFileOfTheJob)
{
    // The target really exists, so the link case is refused for where it leads and not because
    // nothing is there.
    writeFile(i_oDir.path() + QStringLiteral("/secret.ps"));
    QFile::link(i_oDir.path() + QStringLiteral("/secret.ps"), at(QStringLiteral("link.ps")));
    writeFile(at(QStringLiteral("in.ps")));
    struct Case {
        const char *name;
        QString dir;
        QString file;
        bool usable;
    };
    // The last two cases show the split of the rule: a stored folder is taken as it stands, but
    // the name beside it must still be bare.
    const Case cases[] = {
        {"PlainNameInJob", QString(), QStringLiteral("in.ps"), true},
        {"ParentInJob", QString(), QStringLiteral("../secret.ps"), false},
        {"SubPathInJob", QString(), QStringLiteral("wrk/x.ps"), false},
        {"DotDot", QString(), QStringLiteral(".."), false},
        {"Empty", QString(), QString(), false},
        {"LinkLeadingOutOfTheJob", QString(), QStringLiteral("link.ps"), false},
        {"InPlaceTakesTheFolderAsGiven", i_oDir.path(), QStringLiteral("secret.ps"), true},
        {"InPlaceNameWithFolder", i_oDir.path(), QStringLiteral("../etc/passwd"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto job = open();
        setKeys(*job, c.dir, c.file);
        // Both answers are needed. "wrk/x.ps" is never created, so the existence test alone would
        // say false without proving a refusal; the empty path proves it.
        EXPECT_EQ(!job->getInputFilePath().isEmpty(), c.usable);
        EXPECT_EQ(job->isExistInputFile(), c.usable);
    }
}

// The title wins only when the format is PS and the title is not empty; otherwise the file name is
// shown. With no spool document the name is empty, except for the printer-command method, which
// does not depend on one.
TEST_F(JobDirTest, ShownNameIsThePostScriptTitleOnly)
{
    struct Case {
        const char *name;
        int method;
        const char *format; // nullptr: no spool document
        QString title;
        QString expected;
    };
    const QString file = QStringLiteral("client.ps");
    const Case cases[] = {
        {"PostScriptWithTitle", MethodLiteral::IDX_COLOR, "PS", QStringLiteral("Poster"),
         QStringLiteral("Poster")},
        {"PostScriptWithoutTitle", MethodLiteral::IDX_COLOR, "PS", QString(), file},
        {"EpsTitleIgnored", MethodLiteral::IDX_COLOR, "EPS", QStringLiteral("Poster"), file},
        {"PdfTitleIgnored", MethodLiteral::IDX_RIP_SEP, "PDF", QStringLiteral("Poster"), file},
        {"PrinterCommandJobNeedsNoSpool", MethodLiteral::IDX_VQX, nullptr, QString(), file},
        {"MissingSpoolDocument", MethodLiteral::IDX_COLOR, nullptr, QString(), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The backup has to go as well, because a spool document can be restored from its .bak and
        // would carry the previous case's title into this one.
        QFile::remove(at(QString::fromLatin1(XmlSpool::MY_FILE_NAME)));
        QFile::remove(at(QString::fromLatin1(XmlSpool::MY_FILE_NAME) + QStringLiteral(".bak")));
        if (c.format != nullptr)
            writeSpool(QString::fromLatin1(c.format), c.title);
        auto job = open(c.method);
        // Set after the handle is opened, as these keys are not saved and would be missing from
        // any other handle.
        setKeys(*job, QString(), file);
        EXPECT_EQ(job->getInputFileName(), c.expected);
    }
}

TEST_F(JobDirTest, DocumentsLoadOnceAndStayUntilDisposed)
{
    {
        auto job = open();
        EXPECT_EQ(job->getSpoolInfo(), nullptr) << "a getter never creates a document";
        EXPECT_FALSE(exists(at(QString::fromLatin1(XmlSpool::MY_FILE_NAME))));
        EXPECT_FALSE(job->isExistSpoolInfo());
        job->createSpoolInfo()->setTitle(QStringLiteral("T"));
        ASSERT_TRUE(job->saveSpoolInfo());
    }
    auto job = open();
    XmlSpool *first = job->getSpoolInfo();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getTitle(), QStringLiteral("T"));
    first->setTitle(QStringLiteral("unsaved"));
    EXPECT_EQ(job->getSpoolInfo(), first);
    // From here on the pointer in first is stale. The check that follows compares the title and
    // not the address, as a new object may land where the old one was.
    job->disposeSpoolInfo();
    XmlSpool *again = job->getSpoolInfo();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getTitle(), QStringLiteral("T")) << "dispose drops unsaved changes";

    // save(document) replaces the held object before writing it.
    auto replacement = std::make_unique<XmlSpool>();
    replacement->setDefaults();
    replacement->setTitle(QStringLiteral("R"));
    // Taken before the move, which leaves replacement empty. Comparing with it shows that the
    // handle keeps this very object and not a copy.
    XmlSpool *raw = replacement.get();
    ASSERT_TRUE(job->saveSpoolInfo(std::move(replacement)));
    EXPECT_EQ(job->getSpoolInfo(), raw);
    // A second handle has to load from the disk, so this shows the replacement was written as well
    // as held.
    auto other = open();
    EXPECT_EQ(other->getSpoolInfo()->getTitle(), QStringLiteral("R"));
}

// A lost spool document is brought back from its backup, but a lost RIP result stays lost, so that
// a result removed on purpose cannot return.
TEST_F(JobDirTest, ExistenceTestsRestoreFromBackupExceptForRipResults)
{
    auto job = open();
    job->createSpoolInfo();
    ASSERT_TRUE(job->saveSpoolInfo());
    job->createRipInfo();
    ASSERT_TRUE(job->saveRipInfo());
    // Only the main files are removed; the backups left by the saves stay, which gives both
    // existence tests something they could restore from.
    for (const char *name : {XmlSpool::MY_FILE_NAME, XmlRip::MY_FILE_NAME})
        ASSERT_TRUE(QFile::remove(at(QString::fromLatin1(name))));

    // The question has a side effect: asking whether the document exists puts the file back on the
    // disk, as the next check shows.
    EXPECT_TRUE(job->isExistSpoolInfo());
    EXPECT_TRUE(exists(at(QString::fromLatin1(XmlSpool::MY_FILE_NAME))));
    EXPECT_FALSE(job->isExistRipInfo());
    EXPECT_FALSE(exists(at(QString::fromLatin1(XmlRip::MY_FILE_NAME))));
}

TEST_F(JobDirTest, PropertyFileIsWrittenOnlyWhenSaved)
{
    // The first four digits are the model code and the last two the sub code, so "010501" gives
    // "0105" and "01". The printer must be registered before setPrinterNo, which records its model
    // in the job.
    addPrinter(2, QStringLiteral("010501"));
    auto job = open();
    EXPECT_FALSE(job->isExistDirProperty());
    job->setPrinterNo(2);
    job->setLayoutDir(QString::fromLatin1(KEY));
    EXPECT_FALSE(exists(at(QString::fromLatin1(PropJobDir::MY_FILE_NAME))));
    ASSERT_TRUE(job->savePropDir());
    ASSERT_TRUE(QFile::remove(at(QString::fromLatin1(PropJobDir::MY_FILE_NAME))));
    // The reread below depends on this call, since the property file was just removed and only the
    // restore puts it back.
    EXPECT_TRUE(job->isExistDirProperty()) << "restored from its backup";

    auto reread = open();
    EXPECT_EQ(reread->getPrinterNo(), 2);
    EXPECT_EQ(reread->getLayoutDir(), QString::fromLatin1(KEY));
    EXPECT_EQ(reread->getPropDir()->getString(QString::fromLatin1(PropJobDir::KEY_MODEL_CODE)),
              QStringLiteral("0105"));
}

// The first check asks whether the recorded printer number still has the recorded model and sub
// code; the second, whether some registered printer has them. With printer 2 recorded for model
// 0105/01, printer 2 is 0202/01, so the first fails, while printer 1 satisfies the second.
TEST_F(JobDirTest, RegistrationChecksCompareTheRecordedModel)
{
    addPrinter(1, QStringLiteral("010501"));
    addPrinter(2, QStringLiteral("020201"));
    struct Case {
        const char *name;
        int printerNo;
        QString code;
        QString subCode;
        bool printerDir;
        bool modelDir;
    };
    const Case cases[] = {
        {"SamePrinterAndModel", 1, QStringLiteral("0105"), QStringLiteral("01"), true, true},
        {"ModelMovedToAnotherPrinter", 2, QStringLiteral("0105"), QStringLiteral("01"), false,
         true},
        {"SubCodeDiffers", 1, QStringLiteral("0105"), QStringLiteral("02"), false, false},
        {"PrinterGone", 4, QStringLiteral("0202"), QStringLiteral("01"), false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto job = open();
        // The keys are set one by one because setPrinterNo would record the printer's own model
        // and the mismatches could not be built.
        job->getPropDir()->set(QString::fromLatin1(PropJobDir::KEY_PRINTER_NO), c.printerNo);
        job->getPropDir()->set(QString::fromLatin1(PropJobDir::KEY_MODEL_CODE), c.code);
        job->getPropDir()->set(QString::fromLatin1(PropJobDir::KEY_MODEL_SUB_CODE), c.subCode);
        EXPECT_EQ(job->isRegisteredPrinterDir(), c.printerDir);
        EXPECT_EQ(job->isRegisteredModelDir(), c.modelDir);
    }
}

TEST_F(JobDirTest, CurrentCoreComesFromTheSpoolDocument)
{
    // The running core is read and not assumed, so core + 1 is sure to differ from it.
    const int core = foundation::AppStat::getInstance().getCore();
    auto job = open();
    EXPECT_FALSE(job->isCurrentCore()) << "no spool document";
    job->createSpoolInfo()->setSpooled(core);
    EXPECT_TRUE(job->isCurrentCore());
    job->getSpoolInfo()->setSpooled(core + 1);
    EXPECT_FALSE(job->isCurrentCore());
    // A document without a recorded core is treated like one from another core.
    job->getSpoolInfo()->setSpooled(std::nullopt);
    EXPECT_FALSE(job->isCurrentCore());
}

TEST_F(JobDirTest, EditParametersAreBoundToTheJobsPrinter)
{
    addPrinter(3, QStringLiteral("010501"));
    auto job = open();
    // Must come before createEditParam, which gives the new document the job's printer number.
    job->setPrinterNo(3);
    ASSERT_NE(job->createEditParam(), nullptr);
    EXPECT_EQ(job->getEditParam()->getPrinterNo(), 3);
    ASSERT_TRUE(job->saveEditParam());
    // Forces a reload, so the last check covers a document read from its file as well as a newly
    // created one.
    job->disposeEditParam();
    ASSERT_NE(job->getEditParam(), nullptr);
    EXPECT_EQ(job->getEditParam()->getPrinterNo(), 3);
}

// The peek gives the flag only when the file and its backup agree, are complete and have the
// current version. Otherwise it gives no value, which means "unknown" and must not be read as
// false.
TEST_F(JobDirTest, TheTilingFlagIsReadWithoutALoadOnlyFromAnIntactCurrentDocument)
{
    const QString path = at(QString::fromLatin1(jobmodel::XmlEdit::MY_FILE_NAME));
    const QString bak = settings::AbXmlProperty::bakPathOf(path);
    auto rewrite = [](const QString &file, const QByteArray &from, const QByteArray &to) {
        ASSERT_TRUE(test::replaceInFile(file, from, to));
    };
    struct Case {
        const char *name;
        std::function<void()> change;
        std::optional<bool> expected;
    };
    // The cases separate the conditions. One extra space in the backup breaks the agreement;
    // cutting both files alike shows that agreement alone is not enough.
    const Case cases[] = {
        {"Intact", [] {}, true},
        {"BackupDiffers", [&] { rewrite(bak, "</java>", "</java> "); }, std::nullopt},
        {"FileTruncated", [&] { rewrite(path, "</java>", ""); }, std::nullopt},
        {"BothDamagedAlike",
         [&] {
             rewrite(path, "</java>", "");
             rewrite(bak, "</java>", "");
         },
         std::nullopt},
        {"OlderVersion",
         [&] {
             // Both files get the same change and stay complete, so the version is the only thing
             // left that can turn the peek down.
             rewrite(path, "<string>1.14</string>", "<string>1.13</string>");
             rewrite(bak, "<string>1.14</string>", "<string>1.13</string>");
         },
         std::nullopt},
        {"NoBackup", [&] { QFile::remove(bak); }, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        {
            // Each case starts from a newly saved pair, which replaces what the previous case
            // damaged. The handle closes before the change, so the next one holds nothing in
            // memory.
            auto job = open();
            jobmodel::XmlEdit *edit = job->createEditParam();
            ASSERT_NE(edit, nullptr);
            edit->setTiling(true);
            ASSERT_TRUE(job->saveEditParam());
        }
        c.change();
        auto job = open();
        EXPECT_EQ(job->peekEditTiling(), c.expected);
        if (!c.expected)
            continue;
        // A held document answers for itself; once it goes, the stored flag again.
        job->getEditParam()->setTiling(false);
        EXPECT_EQ(job->peekEditTiling(), false);
        job->disposeEditParam();
        EXPECT_EQ(job->peekEditTiling(), true);
    }
}

// Unlike the spool getter, getTileInfo makes a document when the tile has none. It lives in the
// handle until saved, and isExistTileInfo already answers true for it.
TEST_F(JobDirTest, TileDocumentIsCreatedButWrittenOnlyWhenSaved)
{
    const QString name = QStringLiteral("TileInfo_12_03.xml");
    // Both numbers are padded to two digits: 12 and 3 give "12_03".
    EXPECT_EQ(JobDir::getTileInfoName(12, 3), name);
    {
        auto job = open();
        EXPECT_FALSE(job->isExistTileInfo(12, 3));
        XmlRip *tile = job->getTileInfo(12, 3);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->getTileNumber(), QPoint(12, 3));
        EXPECT_EQ(job->getTileInfo(12, 3), tile);
        EXPECT_TRUE(job->isExistTileInfo(12, 3)) << "cached counts as present";
        EXPECT_FALSE(exists(at(name)));
        tile->setTimeRIP(42);
        ASSERT_TRUE(job->saveTileInfo(12, 3));
        EXPECT_TRUE(exists(at(name)));
    }
    auto job = open();
    EXPECT_TRUE(job->isExistTileInfo(12, 3));
    XmlRip *loaded = job->getTileInfo(12, 3);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->getTimeRIP(), 42);
    loaded->setTimeRIP(99);
    job->disposeTileInfo(12, 3);
    ASSERT_NE(job->getTileInfo(12, 3), nullptr);
    EXPECT_EQ(job->getTileInfo(12, 3)->getTimeRIP(), 42) << "read again, unsaved change gone";

    // An unreadable tile file gives nothing and nothing is cached.
    writeFile(at(QStringLiteral("TileInfo_01_01.xml")), "not xml");
    // The backup is spoiled too, so there is no good copy to fall back on. The result is then null
    // and not a fresh document, which would hide the damage.
    writeFile(at(QStringLiteral("TileInfo_01_01.xml.bak")), "not xml either");
    EXPECT_EQ(job->getTileInfo(1, 1), nullptr);
}

// The tile list names each tile once, by its own document, whether or not a backup lies
// beside it; each listed tile reads its own values.
TEST_F(JobDirTest, TheTileListNamesEachTileOnceByItsOwnDocument)
{
    struct Tile {
        int scan;
        int feed;
        qint64 time;
        bool backup;
    };
    // The order is mixed and one tile has no backup. If backups were listed too, (1,1) and (2,5)
    // would appear twice.
    const Tile tiles[] = {{1, 1, 11, true}, {12, 3, 123, false}, {2, 5, 25, true}};
    {
        auto job = open();
        for (const Tile &t : tiles) {
            job->getTileInfo(t.scan, t.feed)->setTimeRIP(t.time);
            ASSERT_TRUE(job->saveTileInfo(t.scan, t.feed));
            const QString bak =
                at(JobDir::getTileInfoName(t.scan, t.feed) + QStringLiteral(".bak"));
            if (!t.backup)
                QFile::remove(bak);
            ASSERT_EQ(exists(bak), t.backup);
        }
    }
    auto job = open();
    QList<QPoint> listed = job->getTileInfoNumbers();
    // Sorted by scan, then feed, so the check does not rest on the order in which the folder is
    // listed.
    std::sort(listed.begin(), listed.end(), [](const QPoint &a, const QPoint &b) {
        return std::pair(a.x(), a.y()) < std::pair(b.x(), b.y());
    });
    EXPECT_EQ(listed, (QList<QPoint>{{1, 1}, {2, 5}, {12, 3}}));
    for (const Tile &t : tiles) {
        SCOPED_TRACE(testing::Message() << t.scan << "," << t.feed);
        XmlRip *tile = job->getTileInfo(t.scan, t.feed);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->getTimeRIP(), t.time);
        EXPECT_EQ(tile->getTileNumber(), QPoint(t.scan, t.feed));
    }
}

TEST_F(JobDirTest, TileRemovalTakesOnlyTileFilesNeverTheInput)
{
    // Mixed letter case shows that tile names are matched without regard to it; backups of tile
    // documents go too.
    const QStringList tileInfos{QStringLiteral("TileInfo_01_01.xml"),
                                QStringLiteral("tileinfo_01_02.xml"),
                                QStringLiteral("TileInfo_01_01.xml.bak")};
    const QStringList tileData{QStringLiteral("Tile_01_01.cmyk"), QStringLiteral("tile_01_02.bin"),
                               QStringLiteral("TILE_12_03.cmyk")};
    // Several of these begin like tile files but lack the two numbers, so a match on the prefix
    // alone would wrongly delete them.
    const QStringList kept{QStringLiteral("Tiles.ps"),       QStringLiteral("Tile_notes.txt"),
                           QStringLiteral("RipInfo.xml"),    QStringLiteral("EditParam.xml"),
                           QStringLiteral("TileInfo.xml"),   QStringLiteral("Rip_001.cmyk")};
    struct Case {
        const char *name;
        QString input;
        bool allTiles; // removeTileFiles, else removeTileInfoFiles
    };
    // In the last case the input itself is numbered like a tile. It must survive because it is the
    // job's input, whatever its name.
    const Case cases[] = {
        {"TileDocumentsOnly", QStringLiteral("Tiles.ps"), false},
        {"TileFilesAndDocuments", QStringLiteral("Tiles.ps"), true},
        {"InputNamedLikeATileFile", QStringLiteral("tile_09_09.ps"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Written again for each case, since the one before has removed some of them.
        for (const QString &name : tileInfos + tileData + kept + QStringList{c.input})
            writeFile(at(name));
        auto job = open();
        // Must precede the removal, which learns from the job's properties which file is the
        // input.
        job->setInputFilePath(at(c.input));
        // Never saved, so it exists in the handle alone; the final check shows that removal clears
        // held tiles as well as files.
        job->createTileInfo(2, 2);
        EXPECT_TRUE(c.allTiles ? job->removeTileFiles() : job->removeTileInfoFiles());

        for (const QString &name : tileInfos)
            EXPECT_FALSE(exists(at(name))) << name.toStdString();
        // Existence must be the opposite of the flag: with allTiles false the data files stay,
        // with true they are gone.
        for (const QString &name : tileData)
            EXPECT_NE(exists(at(name)), c.allTiles) << name.toStdString();
        for (const QString &name : kept + QStringList{c.input})
            EXPECT_TRUE(exists(at(name))) << name.toStdString();
        EXPECT_FALSE(job->isExistTileInfo(2, 2)) << "cached tile documents are forgotten";
    }
}

TEST_F(JobDirTest, TileRemovalLeavesWhatALinkPointsAt)
{
    const QString outside = i_oDir.path() + QStringLiteral("/Tile_01_01.cmyk");
    writeFile(outside);
    ASSERT_TRUE(QFile::link(outside, at(QStringLiteral("Tile_01_01.cmyk"))));
    auto job = open();
    EXPECT_TRUE(job->removeTileFiles());
    // Looks at the entry itself. QFileInfo::exists would follow a link to its target and could not
    // tell whether the link was removed.
    EXPECT_FALSE(QFileInfo(at(QStringLiteral("Tile_01_01.cmyk"))).isSymLink());
    EXPECT_TRUE(exists(outside));
}

TEST_F(JobDirTest, RemovedRipResultsDoNotComeBackFromTheBackup)
{
    auto job = open();
    job->createRipInfo()->setTimeRIP(7);
    ASSERT_TRUE(job->saveRipInfo());
    ASSERT_TRUE(exists(at(QStringLiteral("RipInfo.xml.bak"))));
    // Takes the file, its backup and the held document together. Were any of them left, the checks
    // below could still find the old result.
    EXPECT_TRUE(job->removeRipInfo());
    EXPECT_FALSE(job->isExistRipInfo());
    EXPECT_FALSE(exists(at(QStringLiteral("RipInfo.xml.bak"))));
    EXPECT_EQ(job->getRipInfo(), nullptr);
}

TEST_F(JobDirTest, LoggersOpenOncePerHandle)
{
    auto job = open();
    foundation::Logger *fromWorker = nullptr;
    // Both threads may ask for the logger at the same moment, and they must get the same object,
    // so opening it has to be guarded inside the handle.
    std::thread worker([&] { fromWorker = job->getRipLogger(); });
    foundation::Logger *fromHere = job->getRipLogger();
    // The join comes before any ASSERT: it makes fromWorker readable here, and leaving the test
    // with an unjoined thread would end the whole program.
    worker.join();
    ASSERT_NE(fromHere, nullptr);
    EXPECT_EQ(fromHere, fromWorker);
    EXPECT_NE(job->getPreRipLogger(), nullptr);
    EXPECT_NE(job->getVqxLogger(), nullptr);
    job->disposeRipLogger();
    job->disposePreRipLogger();
    job->disposeVqxLogger();
}

TEST_F(JobDirTest, DisposeAllForgetsEverything)
{
    auto job = open();
    // None of these documents is saved, so after disposeAll the getters have no file to load them
    // from again.
    job->createSpoolInfo();
    job->createRipInfo();
    job->createTileInfo(1, 1);
    // The spot document is available without a create call, in contrast to the spool document.
    ASSERT_NE(job->getSpotInfo(), nullptr);
    job->disposeAll();
    EXPECT_EQ(job->getPropDir(), nullptr);
    EXPECT_EQ(job->getSpoolInfo(), nullptr);
    EXPECT_EQ(job->getRipInfo(), nullptr);
    EXPECT_FALSE(job->isExistTileInfo(1, 1));
    // The property document is gone by now, so the printer number must fall back to 0 instead of
    // reading through a null pointer.
    EXPECT_EQ(job->getPrinterNo(), 0);
}

} // namespace
} // namespace kelp::jobstore
