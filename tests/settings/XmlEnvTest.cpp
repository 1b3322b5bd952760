// The environment document: defaults of a new installation, upgrades of old ignore words, the
// process-wide instance and its environment seam, load with restore from the backup, clone and
// copy, and the engine-core registry values.
#include "XmlEnvTestSupport.h"

#include "settings/DocumentBounds.h"

#include "foundation/native/IfPrinterEnv.h"

#include "TestPrinterEnv.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace kelp::settings::xmlenvtest {
namespace {

using textproptest::readBytes;
using textproptest::writeBytes;

// Follows the environment document through its life: creation, save, load, upgrade, restore from
// the backup, clone and copy. The first XmlEnv alive becomes the process-wide instance and its
// destruction clears that again, so the tests put a writing document in its own block or reset it
// before they load. Files are produced by a real save and then edited as bytes, which keeps them
// in the saved format except for the part under test. What the user was told is read back from the
// presenter, and the retries from the recorded log.
class XmlEnvTest : public EnvFixture {
protected:
    // Reads a property through the class table that the XML code is given, not through the typed
    // getter. An unknown name yields a marker text that matches no expected value, so a misspelled
    // property fails instead of passing as null.
    static QVariant value(const XmlEnv &document, const char *property)
    {
        const BeanProperty *p = XmlEnv::xmlEnvClass().findProperty(QString::fromLatin1(property));
        return p ? p->get(document) : QVariant(QStringLiteral("<no such property>"));
    }
    // Writes a stored document as an older version would have left it: the given ignore words
    // (none: no set at all), no preview size, and the given version.
    void writeOldDocument(const QString &version, const std::optional<XmlEnv::WordSet> &words)
    {
        // The writer lives only as long as this helper, which leaves the place of the instance
        // free for the document the caller loads.
        XmlEnv written;
        written.setDefaults();
        // This replaces the set that setDefaults filled in. A null pointer, unlike an empty set,
        // stands for a file without the property.
        written.setIgnoreHotDetectionWords(words ? std::make_shared<XmlEnv::WordSet>(*words)
                                                 : nullptr);
        // With no size in the file, the 428 seen after the load can only come from the defaults.
        written.setLongEdgePreviewSize(std::nullopt);
        // The version is set last, so that no step above can put the current one back.
        written.set_VERSION(version);
        // A failed ASSERT returns from this helper only, and the calling test goes on; it is also
        // the reason why the helper returns void.
        ASSERT_TRUE(written.saveProperty());
        // With no backup beside it, the load can draw on nothing but the old file.
        QFile::remove(AbXmlProperty::bakPathOf(envFile()));
    }
};

TEST_F(XmlEnvTest, NewDocumentHasTheDefaultsAndBecomesTheEnvironmentSeam)
{
    // Kept to check at the end that the seam returns to what it was before the document, whether
    // that was null or not.
    foundation::IfAppEnv *before = foundation::IfAppEnv::get();
    ASSERT_EQ(XmlEnv::getInstance(), nullptr);
    {
        std::unique_ptr<AbXmlProperty> created = AccessXml::newProperty(QStringLiteral("XmlEnv"));
        XmlEnv *document = env(created);
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(XmlEnv::getInstance(), document);
        EXPECT_EQ(foundation::IfAppEnv::get(), document);
        EXPECT_EQ(document->getXmlPath(), envFile());
        EXPECT_EQ(document->get_VERSION(), QStringLiteral("1.15"));

        // The ignore words are expected as a list in ascending text order: the backslash (0x5C)
        // sorts before the caret (0x5E), and "^AI Temp" comes before "^\." because "A" (0x41) is
        // below the backslash.
        const struct {
            const char *property;
            QVariant expected;
        } defaults[] = {
            {"modelCode", QString("")},
            {"modelSubCode", QString("")},
            {"modelInnerCode", QString("00")},
            {"modelName", QString("")},
            {"modelInnerName", QString("")},
            {"outputPort", -1},
            {"jobRootDirectory", QString("")},
            {"diskKeepGb", 1},
            {"longEdgePreviewSize", 428},
            {"cpsiMemoryLevel", 0},
            {"cpsiMemoryUnit", 20},
            {"jobThreading", 2},
            {"jobMaxPreRipParallel", 1},
            {"jobMaxRipParallel", 1},
            {"jobMaxPrintParallel", 1},
            {"checkPrintOnline", false},
            {"jobDeleteFlags", 0},
            {"ripPrintCreateCmyk", false},
            {"ripPrintCreateBinary", false},
            {"calculateInkConsumption", false},
            {"lengthUnit", XmlEnv::IDX_UNIT_LEN_INCH}, // the tests run in en_US
            {"temperatureUnit", 0},
            {"printerStatusInterval", 10},
            {"showToolTip", true},
            {"printerSendErrorRetryCounts", 3},
            {"printerSendErrorRetryInterval", 300},
            {"conditionPrintFontSize", 10},
            {"ignoreHotDetectionWords",
             QVariantList{QStringLiteral("\\.tmp$"), QStringLiteral("^AI Temp"),
                          QStringLiteral("^\\.")}},
            {"printerPowerOffTimer", 5},
            {"ripNotifySleep", 0},
        };
        for (const auto &d : defaults) {
            SCOPED_TRACE(d.property);
            EXPECT_EQ(value(*document, d.property), d.expected);
        }
        // The same values are asked through the interface, which shows that callers knowing only
        // IfAppEnv reach this document.
        EXPECT_EQ(foundation::IfAppEnv::get()->getLengthUnit(), XmlEnv::IDX_UNIT_LEN_INCH);
        EXPECT_EQ(foundation::IfAppEnv::get()->queryLocalizeDir_(),
                  i_oDir.path() + QStringLiteral("/Localize/"));

        // Later objects are bare documents for the decoder, never a second instance.
        XmlEnv second;
        EXPECT_EQ(XmlEnv::getInstance(), document);
        EXPECT_TRUE(second.getRootDirectory().isEmpty());
        EXPECT_TRUE(second.getXmlPath().isEmpty());

        // Saving runs while the bare second object is still alive, so the path must come from the
        // document itself.
        ASSERT_TRUE(document->saveProperty());
        EXPECT_TRUE(QFile::exists(envFile()));
    }
    // A destroyed instance leaves neither the instance nor the seam dangling.
    EXPECT_EQ(XmlEnv::getInstance(), nullptr);
    EXPECT_EQ(foundation::IfAppEnv::get(), before);
}

TEST_F(XmlEnvTest, MissingInstallDirRefusesTheDocumentAndRegistersNothing)
{
    // The two passes are told apart by isNull: the first has a text that is empty but not null and
    // stores it, the second has a null text and deletes the registry entry that the fixture wrote.
    for (const QString &dir : {QString(""), QString()}) {
        SCOPED_TRACE(dir.isNull() ? "removed" : "empty");
        if (dir.isNull())
            i_oRegistry.delEntry(foundation::RegistryAccess::HKEY_LOCAL_MACHINE,
                                 QString::fromLatin1(foundation::RegistryLiteral::RKEY_MP_ROOT),
                                 QStringLiteral("InstallDir"));
        else
            setInstallDir(dir);
        // C++ runs no destructor for an object whose constructor throws. Had the constructor
        // registered itself before it refused, nothing would take the pointer back, which is what
        // the next check looks for.
        EXPECT_THROW(XmlEnv(), std::runtime_error);
        EXPECT_EQ(XmlEnv::getInstance(), nullptr);
    }
}

TEST_F(XmlEnvTest, OldIgnoreWordsBecomeAnchoredPatternsAndTheDefaultsFill)
{
    using Words = std::optional<XmlEnv::WordSet>;
    // For 1.08 the plain words become patterns: "AI Temp" turns into "^AI Temp" and ".tmp" into
    // "\.tmp$", "draft" stays as it is, and "^\." is added although the file lacks it. For 1.09
    // the words already have their anchors, so just the dots are escaped, and the missing "^AI
    // Temp" is not added.
    const struct {
        const char *version;
        Words stored;
        XmlEnv::WordSet expected;
    } cases[] = {
        {"1.08", XmlEnv::WordSet{"AI Temp", ".tmp", "draft"},
         {"^AI Temp", "\\.tmp$", "^\\.", "draft"}},
        {"1.09", XmlEnv::WordSet{"^.", ".tmp$"}, {"^\\.", "\\.tmp$"}},
        // A file of 1.10 or later is not converted again.
        {"1.10", XmlEnv::WordSet{"^.", ".tmp$"}, {"^.", ".tmp$"}},
        {"1.12", XmlEnv::WordSet{"^.", "x"}, {"^.", "x"}},
        // A file without the set has nothing to convert; the defaults give the patterns.
        {"1.08", std::nullopt, {"^AI Temp", "\\.tmp$", "^\\."}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.version) + (c.stored ? "" : " without set"));
        writeOldDocument(QString::fromLatin1(c.version), c.stored);
        // A loaded document becomes the instance only while there is none, so the writer and the
        // document of the previous row must both be gone by now.
        ASSERT_EQ(XmlEnv::getInstance(), nullptr);

        std::unique_ptr<AbXmlProperty> loaded = AccessXml::loadProperty(envFile());

        ASSERT_NE(env(loaded), nullptr);
        EXPECT_EQ(XmlEnv::getInstance(), env(loaded));
        ASSERT_NE(env(loaded)->getIgnoreHotDetectionWords(), nullptr);
        EXPECT_EQ(*env(loaded)->getIgnoreHotDetectionWords(), c.expected);
        EXPECT_EQ(env(loaded)->get_VERSION(), QStringLiteral("1.15"));
        // The version found in the file stays readable after the upgrade, while the document's own
        // version has moved on to the current one.
        EXPECT_EQ(env(loaded)->getPreVersion(), QString::fromLatin1(c.version));
        EXPECT_EQ(env(loaded)->getLongEdgePreviewSize(), 428);
        // The upgraded document is written back at once, with the new version.
        const QString onDisk = QString::fromUtf8(kelp::test::readAll(envFile()));
        EXPECT_TRUE(onDisk.contains(QStringLiteral("<string>1.15</string>"))) << onDisk.toStdString();
        // The whole element is searched for, not the bare number, so a longer text that merely
        // contains the old version cannot match.
        EXPECT_FALSE(onDisk.contains(QStringLiteral("<string>%1</string>").arg(c.version)));
    }
}

// An empty text is stored as <string></string> and reads back as the empty text, which the
// null-safe comparison tells apart from null.
TEST_F(XmlEnvTest, EmptyTextSurvivesSaveAndLoadAndDiffersFromNull)
{
    {
        XmlEnv written;
        written.setDefaults();
        // Built from an empty Latin-1 text, the string is empty but not null; a plain QString()
        // would be null and test the other case.
        written.setJobRootDirectory(QString(QLatin1String("")));
        ASSERT_TRUE(written.saveProperty());
    }
    std::unique_ptr<AbXmlProperty> loaded = AccessXml::loadProperty(envFile());
    ASSERT_NE(env(loaded), nullptr);
    EXPECT_FALSE(env(loaded)->getJobRootDirectory().isNull());
    EXPECT_TRUE(env(loaded)->getJobRootDirectory().isEmpty());

    // The clone starts out equal, so the null job root set below is the single difference that the
    // second comparison can find.
    std::unique_ptr<AbXmlProperty> other = loaded->clone();
    ASSERT_NE(env(other), nullptr);
    EXPECT_TRUE(loaded->equals(other.get()));
    env(other)->setJobRootDirectory(QString());
    EXPECT_FALSE(loaded->equals(other.get()));
}

TEST_F(XmlEnvTest, TruncatedFileWithBackupLoadsAfterTheRetriesWithoutAsking)
{
    {
        XmlEnv written;
        written.setDefaults();
        written.setJobRootDirectory(QStringLiteral("/data/jobs"));
        ASSERT_TRUE(written.saveProperty());
    }
    // The sound bytes are taken before the damage, as they serve both as the backup and as the
    // expected content of the restored file.
    const QByteArray good = readBytes(envFile());
    writeBytes(AbXmlProperty::bakPathOf(envFile()), good);
    // Half of the document lacks its closing tags, so it can't be parsed however often the load
    // tries again.
    writeBytes(envFile(), good.left(good.size() / 2));
    // Messages recorded so far are dropped, because the list compared below must hold those of
    // this load alone.
    i_oPresenter.forget();

    std::unique_ptr<AbXmlProperty> loaded = AccessXml::loadProperty(envFile());

    ASSERT_NE(env(loaded), nullptr);
    EXPECT_EQ(XmlEnv::getInstance(), env(loaded));
    EXPECT_EQ(env(loaded)->getJobRootDirectory(), QStringLiteral("/data/jobs"));
    // The restore repairs the file on disk too, byte for byte, and not just the document in
    // memory.
    EXPECT_EQ(readBytes(envFile()), good);
    EXPECT_TRUE(i_oPresenter.questions().isEmpty());
    EXPECT_EQ(i_oPresenter.messages(), QStringList{QStringLiteral("Restored %1.").arg(envFile())});
    QStringList expected;
    // One line is expected for each retry, counted from 1 to MAX_LOAD_RETRY and in that order.
    // Filtering by the path leaves out retries logged for other files.
    for (int n = 1; n <= AccessXml::MAX_LOAD_RETRY; ++n)
        expected.append(QStringLiteral("XML load retry (%1) [%2].").arg(n).arg(envFile()));
    EXPECT_EQ(i_pLog->linesStartingWith(QStringLiteral("XML load retry")).filter(envFile()),
              expected);
}

// The job root no longer than the longest path, the model's codes and names no longer than the
// longest name a document keeps: a longer one written into the file is refused at load, the sound
// backup taking the file's place, else the value's default with the damaged-file message. A text
// at its bound loads as stored.
TEST_F(XmlEnvTest, TextsPastTheirBoundsAreRefusedAtLoad)
{
    // The field most is the longest text accepted, counted in characters, and byDefault is the
    // value expected once a longer one is refused with no backup to fall back on.
    struct Case {
        const char *property;
        qsizetype most;
        const char *byDefault;
    };
    const Case cases[] = {
        {"jobRootDirectory", 4096, ""}, {"modelCode", 255, ""},
        {"modelSubCode", 255, ""},      {"modelInnerCode", 255, "00"},
        {"modelName", 255, ""},         {"modelInnerName", 255, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.property);
        const BeanProperty *p = XmlEnv::xmlEnvClass().findProperty(QString::fromLatin1(c.property));
        ASSERT_NE(p, nullptr);
        QByteArray good;
        {
            XmlEnv written;
            written.setDefaults();
            // The marker goes in through the property table, so one body serves all six
            // properties.
            p->set(written, QStringLiteral("Kept"));
            ASSERT_TRUE(written.saveProperty());
            good = readBytes(envFile());
        }
        // The replacement below changes every match, so the marker has to occur exactly once;
        // otherwise another property would be altered too.
        ASSERT_EQ(good.count("<string>Kept</string>"), 1);
        // Works on a copy, since replace changes the array it is called on and the sound bytes are
        // needed again. For modelCode, withText(256) holds 256 times "n" where "Kept" stood.
        const auto withText = [&](qsizetype length) {
            return QByteArray(good).replace("<string>Kept</string>",
                                            "<string>" + QByteArray(length, 'n') + "</string>");
        };
        // Sets up both files anew for each load: an earlier load may have rewritten the document
        // or left a backup, and either would change the outcome of the next one.
        const auto load = [&](const QByteArray &bytes, bool backup) {
            writeBytes(envFile(), bytes);
            if (backup)
                writeBytes(AbXmlProperty::bakPathOf(envFile()), good);
            else
                QFile::remove(AbXmlProperty::bakPathOf(envFile()));
            i_oPresenter.forget();
            return AccessXml::loadProperty(envFile());
        };

        std::unique_ptr<AbXmlProperty> atBound = load(withText(c.most), false);
        ASSERT_NE(env(atBound), nullptr);
        EXPECT_EQ(value(*env(atBound), c.property).toString().size(), c.most);
        EXPECT_TRUE(i_oPresenter.messages().isEmpty());
        // Destroying the document gives up the instance before the next load creates its own.
        atBound.reset();

        // One character past the bound, 4097 for the job root and 256 for the others, with the
        // sound backup present: the stored "Kept" comes back and the file is put right.
        std::unique_ptr<AbXmlProperty> restored = load(withText(c.most + 1), true);
        ASSERT_NE(env(restored), nullptr);
        EXPECT_EQ(value(*env(restored), c.property), QVariant(QStringLiteral("Kept")));
        EXPECT_EQ(readBytes(envFile()), good);
        restored.reset();

        // The same text without a backup: the document still loads, just this property falls to
        // its default, and a single message reports the damage.
        std::unique_ptr<AbXmlProperty> alone = load(withText(c.most + 1), false);
        ASSERT_NE(env(alone), nullptr);
        EXPECT_EQ(value(*env(alone), c.property), QVariant(QString::fromLatin1(c.byDefault)));
        ASSERT_EQ(i_oPresenter.messages().size(), 1);
        EXPECT_TRUE(i_oPresenter.messages().front().contains(QStringLiteral("Damaged")));
    }
}

// The hot-folder ignore patterns are bounded like any list: up to their bound they load as
// stored; past it the load keeps the three default patterns and shows the damaged-file message,
// whether the document is still of a sound size or larger than any sound one (a million patterns,
// never read).
TEST_F(XmlEnvTest, IgnorePatternsPastTheirBoundAreRefusedAtLoad)
{
    QByteArray good;
    {
        // A set with one marker word gives exactly one add call in the file, which is then cut out
        // and replaced by as many as a case needs.
        XmlEnv written;
        written.setDefaults();
        written.setIgnoreHotDetectionWords(
            std::make_shared<XmlEnv::WordSet>(XmlEnv::WordSet{QStringLiteral("marker")}));
        ASSERT_TRUE(written.saveProperty());
        good = readBytes(envFile());
    }
    const qsizetype word = good.indexOf("<string>marker</string>");
    ASSERT_GE(word, 0);
    // Searching backwards from the marker finds the add call that encloses it. All before this
    // position is the head of the generated file.
    const qsizetype from = good.lastIndexOf("<void method=\"add\">", word);
    // The position just behind the closing tag. sizeof counts the terminating zero as well, so for
    // "</void>" it is 8, and 1 is taken off to get the 7 characters.
    const qsizetype to = good.indexOf("</void>", word) + qsizetype(sizeof "</void>") - 1;
    ASSERT_GE(from, 0);
    // Seven digits with leading zeros make text order equal to number order: 12 gives "^w0000012".
    // The largest case needs numbers up to 999999, which fit.
    const auto pattern = [](qint64 i) {
        return QStringLiteral("^w%1").arg(i, 7, 10, QLatin1Char('0'));
    };
    const XmlEnv::WordSet defaults{QStringLiteral("^AI Temp"), QStringLiteral("\\.tmp$"),
                                   QStringLiteral("^\\.")};
    const struct {
        const char *name;
        qint64 count;
        bool kept;
    } cases[] = {
        {"AtTheBound", DocumentBounds::MAX_IGNORE_PATTERNS, true},
        {"OnePastTheBound", DocumentBounds::MAX_IGNORE_PATTERNS + 1, false},
        {"AMillion", 1000000, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Written in reverse order: the load puts them in order.
        ASSERT_TRUE(xmlproptest::writeEntries(
            envFile(), good.left(from), c.count,
            [&](qint64 i) {
                // Entry 0 writes the highest pattern and the last entry writes pattern 0.
                return "<void method=\"add\"><string>" + pattern(c.count - 1 - i).toUtf8()
                       + "</string></void>";
            },
            good.mid(to)));
        // A backup would be restored on refusal and hide whether the defaults take over.
        QFile::remove(AbXmlProperty::bakPathOf(envFile()));
        i_oPresenter.forget();

        std::unique_ptr<AbXmlProperty> loaded = AccessXml::loadProperty(envFile());

        ASSERT_NE(env(loaded), nullptr);
        const auto words = env(loaded)->getIgnoreHotDetectionWords();
        ASSERT_NE(words, nullptr);
        if (c.kept) {
            // The expected set is built from the same pattern function, so a lost, doubled or
            // altered entry shows up as a difference.
            XmlEnv::WordSet stored;
            for (qint64 i = 0; i < c.count; ++i)
                stored.insert(pattern(i));
            EXPECT_EQ(*words, stored);
            EXPECT_TRUE(i_oPresenter.messages().isEmpty());
        } else {
            // Refusal drops the whole list: not even the patterns up to the bound are kept.
            EXPECT_EQ(*words, defaults);
            ASSERT_EQ(i_oPresenter.messages().size(), 1);
            EXPECT_TRUE(i_oPresenter.messages().front().contains(QStringLiteral("Damaged")));
        }
    }
}

TEST_F(XmlEnvTest, WithNeitherFileNorBackupANewDocumentIsCreatedAndSaved)
{
    // A missing file gives a null document, not an exception or a document of defaults. Creating a
    // new one is left to the caller, as done below.
    EXPECT_EQ(AccessXml::loadProperty(envFile()), nullptr);
    EXPECT_EQ(XmlEnv::getInstance(), nullptr);

    std::unique_ptr<AbXmlProperty> created = AccessXml::newProperty(QStringLiteral("XmlEnv"));
    ASSERT_NE(env(created), nullptr);
    ASSERT_TRUE(created->saveProperty());
    // The created document must be gone before the load, or the loaded one could not become the
    // instance.
    created.reset();

    std::unique_ptr<AbXmlProperty> loaded = AccessXml::loadProperty(envFile());
    ASSERT_NE(env(loaded), nullptr);
    EXPECT_EQ(env(loaded)->get_VERSION(), QStringLiteral("1.15"));
    EXPECT_EQ(env(loaded)->getPrinterSendErrorRetryInterval(), 300);
}

TEST_F(XmlEnvTest, CloneIsIndependentAndCopyMakesTheInstanceEqual)
{
    // Constructed first, so this object is the process-wide instance; the clone made from it must
    // not take that place, as checked below.
    XmlEnv instance;
    instance.setDefaults();
    std::unique_ptr<AbXmlProperty> edited = instance.clone();
    XmlEnv *clone = env(edited);
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(instance.equals(clone));
    EXPECT_EQ(XmlEnv::getInstance(), &instance);

    // The insert goes straight into the clone's set through the returned pointer. The instance
    // still has its 3 words afterwards, which shows that cloning copies the set and not merely the
    // pointer.
    clone->getIgnoreHotDetectionWords()->insert(QStringLiteral("\\.part$"));
    clone->setDiskKeepGb(3);
    clone->changeModel(test::TestPrinterEnv(QStringLiteral("P"), QStringLiteral("0102"),
                                            QStringLiteral("01"), QStringLiteral("07"),
                                            QStringLiteral("Model X")));
    EXPECT_EQ(instance.getIgnoreHotDetectionWords()->size(), 3u);
    EXPECT_FALSE(instance.equals(clone));
    EXPECT_EQ(clone->queryModelCodes(), QStringLiteral("010201"));
    // The reserve counts binary gigabytes: 3 * 1024 * 1024 * 1024 = 3221225472, which is more than
    // 32 bits can hold.
    EXPECT_EQ(clone->queryDiskKeepByte(), Q_INT64_C(3221225472));

    // The direction is from the object to the argument: the edited clone overwrites the instance.
    clone->copy(&instance);
    EXPECT_TRUE(instance.equals(clone));
    EXPECT_EQ(instance.getModelName(), QStringLiteral("Model X"));
    EXPECT_EQ(instance.getModelInnerCode(), QStringLiteral("07"));
    // Comparing shared pointers compares addresses. Unlike clone, copy leaves both documents with
    // the same set object, so an insert through one of them would show in the other.
    EXPECT_EQ(instance.getIgnoreHotDetectionWords(), clone->getIgnoreHotDetectionWords());
}

// Options' OK copies the edited document into the live one while the hot-folder watcher and the
// jobs read it on their threads: every read sees the old value or the new one (the
// ThreadSanitizer build checks that no read races a write).
TEST_F(XmlEnvTest, ReadersOnOtherThreadsSeeTheOldValueOrTheNew)
{
    // The two sources differ in the job root, the reserve and the model, and their job roots
    // differ in length, so a half-written value would match neither.
    XmlEnv live;
    live.setDefaults();
    std::unique_ptr<AbXmlProperty> firstDocument = live.clone();
    std::unique_ptr<AbXmlProperty> secondDocument = live.clone();
    XmlEnv *first = env(firstDocument);
    XmlEnv *second = env(secondDocument);
    first->setJobRootDirectory(QStringLiteral("/first/jobs"));
    second->setJobRootDirectory(QStringLiteral("/the/second/job/root"));
    second->setDiskKeepGb(7);
    second->changeModel(test::TestPrinterEnv(QStringLiteral("P"), QStringLiteral("0102"),
                                             QStringLiteral("01"), QStringLiteral("07"),
                                             QStringLiteral("Model X")));
    // Gives the live document a sound state before the readers start. The defaults have an empty
    // job root and so no drive letter, which the check below would count as wrong.
    first->copy(&live);
    const QStringList roots{first->getJobRootDirectory(), second->getJobRootDirectory()};
    const QStringList models{first->getModelName(), second->getModelName()};

    std::atomic<bool> done{false};
    std::atomic<int> wrong{0};
    auto read = [&] {
        while (!done.load()) {
            // Each getter is a read of its own and a copy may fall between two of them. The values
            // are therefore checked one by one against both documents, never for belonging
            // together.
            const QString root = live.getJobRootDirectory();
            const QString org = live.getOrgDir_(0);
            const QString drive = live.getJobDrive();
            const QString model = live.getModelName();
            const QString codes = live.queryModelCodes();
            const int reserve = live.queryDiskKeepGb();
            // Holding the shared pointer keeps this set alive while it is examined, even if a copy
            // replaces the one in the document.
            const std::shared_ptr<XmlEnv::WordSet> words = live.getIgnoreHotDetectionWords();
            // section cuts the last three parts off the folder: "/first/jobs/Org/Cl/" ends in
            // "Org", "Cl" and an empty part after the final slash, which leaves "/first/jobs". The
            // drive is "/" for both roots. The codes are empty or "010201", so 6 characters at
            // most.
            const bool sound = roots.contains(root) && roots.contains(org.section(u'/', 0, -4))
                && drive.size() == 1 && models.contains(model) && codes.size() <= 6
                && (reserve == 7 || reserve == first->queryDiskKeepGb()) && words && !words->empty();
            wrong += sound ? 0 : 1;
        }
    };
    std::thread hotFolder(read);
    std::thread job(read);
    // Odd rounds copy the first document and even rounds the second. The last round is 19999, an
    // odd one, so the live document must equal the first when the threads have ended.
    for (int n = 0; n < 20000; ++n)
        (n % 2 ? first : second)->copy(&live);
    // The readers loop until they see this flag, so it has to be set before the joins, or those
    // would wait forever.
    done = true;
    hotFolder.join();
    job.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_TRUE(live.equals(first));
}

TEST_F(XmlEnvTest, UpdateRegistryWritesTheEngineMemorySettings)
{
    XmlEnv document;
    document.setDefaults();
    // Both values differ from the defaults of 0 and 20, so finding them in the registry proves
    // that the document's own settings were written.
    document.setCpsiMemoryLevel(2);
    document.setCpsiMemoryUnit(64);
    ASSERT_TRUE(document.updateRegistry());
    const QString key =
        QString::fromLatin1(foundation::RegistryLiteral::RKEY_MP_ROOT_) + QStringLiteral("CPSI");
    const int hkcu = foundation::RegistryAccess::HKEY_CURRENT_USER;
    EXPECT_EQ(i_oRegistry.getDwordEntry(hkcu, key, QStringLiteral("MemoryLevel")), 2);
    EXPECT_EQ(i_oRegistry.getDwordEntry(hkcu, key, QStringLiteral("MemoryUnitMb")), 64);

    // Either write failing alone fails the update.
    for (const char *failing : {"VexReg7.setDwordEntry", "VexReg7.setDwordEntry.MemoryLevel",
                                "VexReg7.setDwordEntry.MemoryUnitMb"}) {
        // The name without an entry covers both writes, the other two names a single entry. In
        // those two cases the other write can succeed, and the update must report failure all the
        // same.
        SCOPED_TRACE(failing);
        i_oFail.set(QString::fromLatin1(failing));
        EXPECT_FALSE(document.updateRegistry());
    }
}

} // namespace
} // namespace kelp::settings::xmlenvtest
