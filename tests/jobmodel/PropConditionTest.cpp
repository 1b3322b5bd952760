/*
 * Exercises the settings table of a condition folder together with the spool, edit, print and area
 * documents kept beside it. A getter loads a document and then holds it, a create call makes and
 * holds one without writing, a save writes what is held, and a dispose lets go of it. The tests
 * tell memory from disk by disposing, by deleting a file or by opening a second PropCondition on
 * the same folder. Comparing shared pointers shows whether an object was held or loaded again.
 */
#include "AreaDocsTestSupport.h"

#include "jobmodel/PropCondition.h"

#include <QtCore/QFile>

#include <thread>

namespace kelp::jobmodel::areatest {
namespace {

class PropConditionTest : public AreaFixture {
protected:
    // The folder exists before a test starts, so a missing file in it is down to PropCondition and
    // not to a missing directory.
    PropConditionTest()
    {
        i_sFolder = i_oDir.path() + QStringLiteral("/Condition/Cl/Proof");
        QDir().mkpath(i_sFolder);
    }
    // Reads i_sFolder at the time of the call, so a test that points it elsewhere gets paths in
    // the new folder.
    QString inFolder(const QString &name) const { return i_sFolder + QStringLiteral("/") + name; }
    static QString key(const char *name) { return QString::fromLatin1(name); }

    QString i_sFolder;
};

TEST_F(PropConditionTest, NewConditionHasDefaultsAndWritesNothing)
{
    struct Case {
        const char *name;
        // Empty selects the constructor without the flag; that case expects the flag to read true.
        std::optional<bool> bRemovable;
        bool bExpected;
    };
    // The three cases share one folder, which works because constructing writes nothing. A stored
    // flag left by one case would outrank the flag passed in the next.
    const Case cases[] = {{"WithoutFlag", std::nullopt, true},
                          {"Removable", true, true},
                          {"DefaultCondition", false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto condition =
            c.bRemovable ? std::make_unique<PropCondition>(PRN_ROLL, i_sFolder, *c.bRemovable)
                         : std::make_unique<PropCondition>(PRN_ROLL, i_sFolder);
        EXPECT_EQ(condition->getBoolean(key(PropCondition::KEY_REMOVABLE)), c.bExpected);
        EXPECT_EQ(condition->getString(key(PropCondition::KEY_HOT_FOLDER)),
                  QStringLiteral("false"));
        EXPECT_EQ(condition->getString(key(PropCondition::KEY_PORT_NO)), QStringLiteral("0"));
        EXPECT_EQ(condition->getString(key("_VERSION")), QStringLiteral("1.00"));
        EXPECT_FALSE(QFile::exists(inFolder(PropCondition::getFileName())));
        EXPECT_EQ(condition->getPath(), inFolder(QStringLiteral("Condition.properties")));
    }
}

TEST_F(PropConditionTest, NameIsTheLastFolderComponent)
{
    // The forms cover both separators and a trailing one, which must not yield an empty name.
    // getDir still has to return the text exactly as given, backslashes and trailing slash
    // included.
    const QString folders[] = {QStringLiteral("/x/Condition/Cl/Proof"),
                               QStringLiteral("C:\\Jobs\\Condition\\Cl\\Proof"),
                               QStringLiteral("/x/Condition/Cl/Proof/")};
    for (const QString &folder : folders) {
        SCOPED_TRACE(folder.toStdString());
        const PropCondition condition(PRN_ROLL, folder);
        EXPECT_EQ(condition.getName(), QStringLiteral("Proof"));
        EXPECT_EQ(condition.getDir(), folder);
    }
}

TEST_F(PropConditionTest, StoredFileIsLoadedAndALoneBackupRestored)
{
    {
        // Stores false for the removable flag. The later constructor call passes no flag, which
        // would give true on an empty folder, so reading false proves the value came from the
        // file.
        PropCondition first(PRN_ROLL, i_sFolder, false);
        first.set(key(PropCondition::KEY_HOT_FOLDER), true);
        first.set(key(PropCondition::KEY_PORT_NO), 3);
        ASSERT_TRUE(first.saveProperty());
    }
    const QString file = inFolder(PropCondition::getFileName());
    {
        const PropCondition loaded(PRN_ROLL, i_sFolder);
        EXPECT_FALSE(loaded.getBoolean(key(PropCondition::KEY_REMOVABLE)))
            << "a stored value is not replaced by the constructor's flag";
        EXPECT_TRUE(loaded.getBoolean(key(PropCondition::KEY_HOT_FOLDER)));
        EXPECT_EQ(loaded.getInteger(key(PropCondition::KEY_PORT_NO)), 3);
    }
    ASSERT_TRUE(QFile::exists(file + QStringLiteral(".bak")));
    // With the main file gone, the backup is the sole source of the port number 3.
    ASSERT_TRUE(QFile::remove(file));
    // No save follows, so the file that exists again was put back by the constructor itself.
    const PropCondition restored(PRN_ROLL, i_sFolder);
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(restored.getInteger(key(PropCondition::KEY_PORT_NO)), 3);
}

TEST_F(PropConditionTest, SpoolInfoIsMadeAndWrittenOnFirstUseThenHeld)
{
    PropCondition condition(PRN_ROLL, i_sFolder);
    const QString file = inFolder(XmlSpool::getFileName());
    const std::shared_ptr<XmlSpool> first = condition.getSpoolInfo();
    ASSERT_TRUE(first);
    EXPECT_TRUE(QFile::exists(file));

    // Deleting the file exposes a second look at the disk: a getter that did not hold the object
    // would make and write the document again.
    ASSERT_TRUE(QFile::remove(file));
    EXPECT_EQ(condition.getSpoolInfo(), first) << "the held object, without touching the disk";
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(PropConditionTest, MissingDocumentStaysAbsentUntilItsFileExists)
{
    PropCondition condition(PRN_ROLL, i_sFolder);
    EXPECT_FALSE(condition.getPrintParam());
    // Asked twice on purpose: the first failed load must neither create a document nor change the
    // next answer.
    EXPECT_FALSE(condition.getPrintParam());
    EXPECT_FALSE(condition.getEditParam());
    EXPECT_FALSE(condition.getAreaParam());

    // A second instance writes the file, so the first one still holds nothing and has to find it
    // on disk. This also shows that its earlier misses were not remembered as final.
    PropCondition writer(PRN_ROLL, i_sFolder);
    ASSERT_TRUE(writer.createPrintParam());
    ASSERT_TRUE(writer.savePrintParam());
    const std::shared_ptr<XmlPrint> loaded = condition.getPrintParam();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->getPrinterNo(), PRN_ROLL);
}

TEST_F(PropConditionTest, CreatedDocumentsRoundTripThroughTheFolder)
{
    struct Case {
        const char *name;
        int iPrinter;
        const char *areaClass;
    };
    const Case cases[] = {{"Roll", PRN_ROLL, "rip.properties.XmlAreaV"},
                          {"Flatbed", PRN_FLAT, "rip.properties.XmlAreaF"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each printer kind gets its own folder, so the flatbed case cannot pick up documents
        // saved by the roll case.
        i_sFolder = i_oDir.path() + QStringLiteral("/Condition/Cl/") + QString::fromLatin1(c.name);
        QDir().mkpath(i_sFolder);
        PropCondition condition(c.iPrinter, i_sFolder);
        ASSERT_TRUE(condition.createSpoolInfo());
        ASSERT_TRUE(condition.createEditParam());
        ASSERT_TRUE(condition.createPrintParam());
        const std::shared_ptr<AbXmlArea> area = condition.createAreaParam();
        ASSERT_TRUE(area);
        EXPECT_EQ(area->beanClass().getJavaName(), QString::fromLatin1(c.areaClass));
        EXPECT_EQ(area->getPrinterNo(), c.iPrinter);
        EXPECT_EQ(condition.getAreaParam(), area) << "the created document is held";
        EXPECT_FALSE(QFile::exists(inFolder(AbXmlArea::getFileName()))) << "create writes nothing";

        EXPECT_TRUE(condition.saveSpoolInfo());
        EXPECT_TRUE(condition.saveEditParam());
        EXPECT_TRUE(condition.savePrintParam());
        EXPECT_TRUE(condition.saveAreaParam());
        // Dropping all held documents forces the getters below to read the files just saved.
        condition.disposeParams();

        const std::shared_ptr<AbXmlArea> again = condition.getAreaParam();
        ASSERT_TRUE(again);
        // The test still owns the old object, so its address cannot be reused and different
        // pointers mean a real reload. Equality of the values is checked separately.
        EXPECT_NE(again, area);
        EXPECT_TRUE(again->equals(area.get()));
        ASSERT_TRUE(condition.getEditParam());
        ASSERT_TRUE(condition.getSpoolInfo());
    }
}

TEST_F(PropConditionTest, DisposeForgetsUnsavedChanges)
{
    PropCondition condition(PRN_ROLL, i_sFolder);
    auto area = condition.createAreaParam();
    // The pointer is the held document itself, so this change is what the save writes. The file
    // gets 2, and the later 1 exists in memory alone.
    area->setPlacePolicyFeed(2);
    ASSERT_TRUE(condition.saveAreaParam());
    area->setPlacePolicyFeed(1);

    // Letting go drops the condition's share of the object but not the test's. The reload gives 2
    // from the file while the old object keeps its 1.
    condition.disposeAreaParam();
    const std::shared_ptr<AbXmlArea> reloaded = condition.getAreaParam();
    ASSERT_TRUE(reloaded);
    EXPECT_NE(reloaded, area);
    EXPECT_EQ(reloaded->getPlacePolicyFeed(), 2);
    EXPECT_EQ(area->getPlacePolicyFeed(), 1) << "an old holder keeps a live object";
}

TEST_F(PropConditionTest, SaveWithNothingHeldFailsAndWritesNothing)
{
    PropCondition condition(PRN_ROLL, i_sFolder);
    // Unlike getSpoolInfo, saving the spool information does not make a missing document first; it
    // reports failure like the other three.
    EXPECT_FALSE(condition.saveSpoolInfo());
    EXPECT_FALSE(condition.saveEditParam());
    EXPECT_FALSE(condition.savePrintParam());
    EXPECT_FALSE(condition.saveAreaParam());
    EXPECT_TRUE(QDir(i_sFolder).entryList(QDir::Files).isEmpty());
}

TEST_F(PropConditionTest, SaveWithDocumentReplacesTheHeldOne)
{
    PropCondition condition(PRN_ROLL, i_sFolder);
    auto spool = std::make_shared<XmlSpool>();
    spool->setDefaults();
    spool->setTitle(QStringLiteral("Given"));
    // Saving a given document both writes it and makes that same object the held one.
    ASSERT_TRUE(condition.saveSpoolInfo(spool));
    EXPECT_EQ(condition.getSpoolInfo(), spool);
    // After the dispose the title has to come from the file, which shows the given document was
    // written and not merely held.
    condition.disposeSpoolInfo();
    ASSERT_TRUE(condition.getSpoolInfo());
    EXPECT_EQ(condition.getSpoolInfo()->getTitle(), QStringLiteral("Given"));
}

TEST_F(PropConditionTest, CopiesForNewJobsLeaveTheConditionUnchanged)
{
    PropCondition condition(PRN_ROLL, i_sFolder);
    condition.createAreaParam()->setPlacePolicyFeed(2);
    ASSERT_TRUE(condition.saveAreaParam());
    const std::shared_ptr<AbXmlArea> held = condition.getAreaParam();

    // The copy belongs to the caller. Setting its feed policy to 0 and saving it under a path
    // outside the condition folder must leave the held 2 alone.
    std::unique_ptr<AbXmlArea> copy = condition.cloneAreaParam();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getPrinterNo(), PRN_ROLL);
    copy->setPlacePolicyFeed(0);
    const QString jobFile = i_oDir.path() + QStringLiteral("/AreaParam.xml");
    ASSERT_TRUE(copy->saveProperty(jobFile));

    EXPECT_EQ(held->getPlacePolicyFeed(), 2);
    EXPECT_EQ(condition.getAreaParam(), held);
    // Disposing makes the next getter read the condition's own file, so the 2 is checked on disk
    // as well as in memory.
    condition.disposeAreaParam();
    EXPECT_EQ(condition.getAreaParam()->getPlacePolicyFeed(), 2) << "the condition's file stays";

    // A document that cannot be loaded gives no copy.
    EXPECT_FALSE(condition.clonePrintParam());
    EXPECT_TRUE(condition.cloneSpoolInfo()) << "the spool information is made on first use";
}

TEST_F(PropConditionTest, CopyMovesTableAndFolderButKeepsTargetIdentity)
{
    PropCondition source(PRN_ROLL, i_sFolder, false);
    source.set(key(PropCondition::KEY_PORT_NO), 7);
    const QString other = i_oDir.path() + QStringLiteral("/Condition/Cl/Other");
    PropCondition target(PRN_FLAT, other);
    // Held before the copy, so the last check can tell that copying the table leaves the target's
    // documents in place.
    auto area = target.createAreaParam();

    // The target takes over the port number and the folder, but its name stays "Other" although
    // its folder now ends in "Proof". After a copy the name can therefore not be derived from
    // getDir.
    source.copy(&target);
    EXPECT_EQ(target.getInteger(key(PropCondition::KEY_PORT_NO)), 7);
    EXPECT_EQ(target.getDir(), i_sFolder);
    EXPECT_EQ(target.getPath(), source.getPath());
    EXPECT_EQ(target.getName(), QStringLiteral("Other"));
    EXPECT_EQ(target.getPrinterNo(), PRN_FLAT);
    EXPECT_EQ(target.getAreaParam(), area);
}

TEST_F(PropConditionTest, FirstUseOnTwoThreadsHandsOutOneObject)
{
    // The file is written beforehand by another instance, so both threads start from a condition
    // that holds nothing and has something to load.
    PropCondition writer(PRN_ROLL, i_sFolder);
    ASSERT_TRUE(writer.createEditParam());
    ASSERT_TRUE(writer.saveEditParam());

    PropCondition condition(PRN_ROLL, i_sFolder);
    std::shared_ptr<XmlEdit> a;
    std::shared_ptr<XmlEdit> b;
    std::thread other([&] { a = condition.getEditParam(); });
    b = condition.getEditParam();
    // The join must come before a is read: it ends the other thread's write to it. Two separate
    // loads would have given two different pointers.
    other.join();
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
}

} // namespace
} // namespace kelp::jobmodel::areatest
