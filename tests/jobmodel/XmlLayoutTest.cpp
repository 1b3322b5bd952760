/*
 * Checks a layout document that keeps an ordered list of job entries, each with a folder name, an
 * offset, a z-order and an optional list of tiles. The tests build documents through the add,
 * remove and set calls, or write them to a temporary folder and load them back, then compare
 * values, messages and sometimes raw bytes. A group kind is kept beside the list: adding or
 * removing a job works it out again from the count, so tests that need another kind set it after
 * the last such call. Absent lists and empty lists are different states throughout, in comparison
 * as well as in storage. The last tests cover a single entry by itself: finding tiles and turning
 * offsets into dots.
 */
#include "LayoutDocsTestSupport.h"

#include "settings/BeanXmlEncoder.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <functional>

namespace kelp::jobmodel {
namespace {

using foundation::PtDouble;
using kelp::test::str;
using layoutdocstest::LayoutDocsFixture;

// Entries are looked up by these folder names. They differ in the last digit alone, so a lookup
// that matched on less than the full name would find the wrong job.
const QString jobA = QStringLiteral("20240102_030405_006");
const QString jobB = QStringLiteral("20240102_030405_007");
const QString jobC = QStringLiteral("20240102_030405_008");

class XmlLayoutTest : public LayoutDocsFixture {
protected:
    // Common starting point: jobA and jobB in that order with z-orders 1 and 2, zero offsets,
    // empty tile lists and the group kind that two jobs give.
    static std::unique_ptr<XmlLayout> twoJobs()
    {
        auto layout = std::make_unique<XmlLayout>();
        layout->setDefaults();
        layout->addJob(jobA);
        layout->addJob(jobB);
        return layout;
    }

    // Gives the folder names in list order, which is independent of z-order, so one comparison
    // shows both which jobs are left and where they stand.
    static QStringList names(const XmlLayout &layout)
    {
        QStringList out;
        for (const auto &job : layout.queryJobIterator())
            out.append(job->getSubDir());
        return out;
    }

    // Copies a Java-made fixture into the test's folder, so loading may rewrite it.
    QString javaFixture(const char *name) const
    {
        const QString target =
            i_oDir.path() + QStringLiteral("/Layout/Cl/") + QString::fromLatin1(name);
        // QFile::copy does not create folders, so the target folder has to exist first.
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(
            kelp::test::fixturePath(QStringLiteral("jobmodel/") + QString::fromLatin1(name)),
            target);
        // The copy takes over the permissions of its source. A read-only fixture would otherwise
        // give a read-only copy, and a load that upgrades the document could not write it back.
        QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }
};

TEST_F(XmlLayoutTest, NewDocumentByNameIsAnEmptySingleLayout)
{
    std::unique_ptr<XmlLayout> layout = newDocument<XmlLayout>("XmlLayout");
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(str(layout->get_VERSION()), "1.02");
    EXPECT_EQ(layout->getGroupKind(), 0);
    // A new document has a list that is present but empty. The absent list is a separate state,
    // used further down for damaged documents.
    ASSERT_TRUE(layout->getPositions().has_value());
    EXPECT_TRUE(layout->getPositions()->isEmpty());
    EXPECT_EQ(layout->queryJobCounts(), 0);
    EXPECT_EQ(str(layout->getFirstJobDir()), "");
    // An index past the end gives a null pointer, here already at 0 because the list is empty.
    EXPECT_EQ(layout->getPosition(0), nullptr);
}

TEST_F(XmlLayoutTest, AddingAndRemovingJobsKeepsZOrdersAndGroupKind)
{
    std::unique_ptr<XmlLayout> layout = newDocument<XmlLayout>("XmlLayout");
    layout->addJob(jobA);
    EXPECT_EQ(layout->queryGroupKind(), XmlLayout::GROUP_KIND_SINGLE);
    layout->addJob(jobB);
    EXPECT_EQ(layout->getPosition(jobA)->getZOrder(), 1);
    EXPECT_EQ(layout->getPosition(jobB)->getZOrder(), 2);
    EXPECT_EQ(layout->getPosition(jobB)->getOffset(), PtDouble(0.0, 0.0));
    EXPECT_EQ(layout->queryGroupKind(), XmlLayout::GROUP_KIND_GROUP);

    layout->removeJob(jobA);
    EXPECT_EQ(layout->queryGroupKind(), XmlLayout::GROUP_KIND_SINGLE);
    EXPECT_EQ(names(*layout), QStringList{jobB});
    // Removing a job does not renumber the rest: jobB moves to index 0 but keeps z-order 2.
    EXPECT_EQ(layout->getPosition(0)->queryZOrder(), 2);
    EXPECT_EQ(str(layout->getFirstJobDir()), str(jobB));

    // The next job goes on top of the highest one left, not after the count.
    layout->addJob(jobC, PtDouble(5.0, 6.0));
    EXPECT_EQ(layout->getPosition(jobC)->queryZOrder(), 3);
    EXPECT_EQ(layout->getPosition(jobC)->getOffset(), PtDouble(5.0, 6.0));
    // An explicit z-order is taken as given and does not affect the place in the list: jobA goes
    // to the end, at index 2, with z-order 7.
    layout->addJob(jobA, PtDouble(), 7);
    EXPECT_EQ(str(layout->getJobDir(2)), str(jobA));
    EXPECT_EQ(layout->getPosition(2)->queryZOrder(), 7);
    // Indexes on either side of the valid range 0 to 2 give an empty name.
    EXPECT_EQ(str(layout->getJobDir(3)), "");
    EXPECT_EQ(str(layout->getJobDir(-1)), "");
}

// A job added without a z-order gets the highest existing one plus 1. The highest must be taken
// from the entries themselves: with -9, -3 and -7 it is -3, so the new job gets -2, while a search
// starting at 0 would wrongly give 1. Just the empty list counts as 0.
TEST_F(XmlLayoutTest, NextZOrderIsOneAboveTheHighestInTheList)
{
    struct Case {
        const char *what;
        QList<int> zOrders; // of the jobs already in the list
        int expected;
    };
    const Case cases[] = {
        {"empty list counts as 0", {}, 1},
        {"only job below 0", {-5}, -4},
        {"all below 0", {-9, -3, -7}, -2},
        {"mixed signs", {-2, 4, 0}, 5},
        {"gap kept", {1, 10}, 11},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        XmlLayout layout;
        layout.setDefaults();
        // The z-orders are passed explicitly, so the list holds exactly the values of the case
        // before the job under test is added.
        for (int i = 0; i < c.zOrders.size(); ++i)
            layout.addJob(QStringLiteral("job%1").arg(i), PtDouble(), c.zOrders[i]);
        layout.addJob(jobA);
        EXPECT_EQ(layout.getPosition(jobA)->queryZOrder(), c.expected);
    }
}

// The composite kind survives changes to the entries but not changes to the list. Adding or
// removing a job replaces it with group for two or more jobs and single for one.
TEST_F(XmlLayoutTest, CompositeKindFollowsTheNumberOfJobs)
{
    std::unique_ptr<XmlLayout> layout = twoJobs();
    layout->setGroupKind(XmlLayout::GROUP_KIND_COMPOSITE);

    // Moving a job or changing its z-order goes through the entry, not the document, so the kind
    // is left alone.
    layout->getPosition(jobA)->setOffset(PtDouble(10.0, 20.0));
    layout->getPosition(jobB)->setZOrder(0);
    EXPECT_EQ(layout->queryGroupKind(), XmlLayout::GROUP_KIND_COMPOSITE);
    EXPECT_EQ(layout->getPosition(jobA)->getOffset(), PtDouble(10.0, 20.0));

    layout->removeJob(QStringLiteral("unknown")); // a caller's error: nothing changes
    EXPECT_EQ(layout->queryGroupKind(), XmlLayout::GROUP_KIND_COMPOSITE);
    EXPECT_EQ(layout->queryJobCounts(), 2);

    // Three jobs give group. Taking jobA away leaves two, still group, and taking jobC away leaves
    // one, which is single.
    layout->addJob(jobC);
    EXPECT_EQ(layout->queryGroupKind(), XmlLayout::GROUP_KIND_GROUP);
    layout->removeJob(jobA);
    EXPECT_EQ(layout->queryGroupKind(), XmlLayout::GROUP_KIND_GROUP);
    layout->removeJob(jobC);
    EXPECT_EQ(layout->queryGroupKind(), XmlLayout::GROUP_KIND_SINGLE);

    layout->setGroupKind(XmlLayout::GROUP_KIND_COMPOSITE);
    // Clearing also resets the kind, and an empty list counts as single, the same as one job.
    layout->clearJobs();
    EXPECT_EQ(layout->queryJobCounts(), 0);
    EXPECT_EQ(layout->queryGroupKind(), XmlLayout::GROUP_KIND_SINGLE);
}

TEST_F(XmlLayoutTest, JavaMadeDocumentReadsBackWithItsValues)
{
    const QString file = javaFixture("LayoutParam.xml");
    // The bytes are kept so that the comparison after loading can prove that a document already at
    // the class version is not written back.
    const QByteArray before = kelp::test::readAll(file);
    std::unique_ptr<XmlLayout> layout = load<XmlLayout>(file);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(str(layout->get_VERSION()), "1.02");
    // Stored at the class version: no upgrade, so the composite kind stays as stored.
    EXPECT_EQ(layout->getGroupKind(), XmlLayout::GROUP_KIND_COMPOSITE);
    EXPECT_EQ(kelp::test::readAll(file), before);
    ASSERT_EQ(layout->queryJobCounts(), 2);

    const std::shared_ptr<PositionJob> first = layout->getPosition(0);
    EXPECT_EQ(str(first->getSubDir()), str(jobA));
    EXPECT_EQ(first->getOffset(), PtDouble(12.5, -3.25));
    EXPECT_EQ(first->getZOrder(), 1);
    ASSERT_TRUE(first->getPositions().has_value());
    ASSERT_EQ(first->queryTileCounts(), 1);
    EXPECT_EQ(first->getTileNumber(0), QPoint(3, 4));
    ASSERT_NE(first->getPosition(QPoint(3, 4)), nullptr);
    EXPECT_EQ(first->getPosition(QPoint(3, 4))->getOffset(), PtDouble(5.5, 6.5));

    const std::shared_ptr<PositionJob> second = layout->getPosition(1);
    EXPECT_EQ(str(second->getSubDir()), str(jobB));
    EXPECT_EQ(second->getOffset(), PtDouble(100.0, 0.0));
    EXPECT_EQ(second->getZOrder(), 2);
    // The second job was stored without a tile list, and it must come back as absent rather than
    // as an empty list.
    EXPECT_FALSE(second->getPositions().has_value());
    EXPECT_TRUE(i_oPresenter.messages().isEmpty());
}

// Rebuilds by hand the values the fixture holds and expects the encoder to produce the identical
// bytes, so a change in property order, number format or white space shows up here even if loading
// still works.
TEST_F(XmlLayoutTest, EncodingTheSameValuesGivesJavasBytes)
{
    XmlLayout layout;
    layout.set_VERSION(QStringLiteral("1.02"));
    layout.setGroupKind(XmlLayout::GROUP_KIND_COMPOSITE);
    layout.setPositions(XmlLayout::JobList{});
    layout.addJob(jobA, PtDouble(12.5, -3.25), 1);
    layout.addJob(jobB, PtDouble(100.0, 0.0), 2);
    layout.getPosition(jobA)->addTile(QPoint(3, 4), PtDouble(5.5, 6.5));
    // The kind has to be set again here, because the two addJob calls above replaced the composite
    // kind with group.
    layout.setGroupKind(XmlLayout::GROUP_KIND_COMPOSITE);
    // An entry made by addJob starts with an empty tile list. The fixture has none for this job,
    // so the list is taken away before encoding.
    layout.getPosition(jobB)->setPositions(std::nullopt);
    EXPECT_EQ(
        settings::BeanXmlEncoder().encode(layout),
        kelp::test::readAll(kelp::test::fixturePath(QStringLiteral("jobmodel/LayoutParam.xml"))));
}

TEST_F(XmlLayoutTest, OlderLayoutsGetTheirGroupKindWhenLoaded)
{
    {
        SCOPED_TRACE("Java-made 1.01 with two jobs");
        const QString file = javaFixture("LayoutParam_1_01.xml");
        std::unique_ptr<XmlLayout> layout = load<XmlLayout>(file);
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->getGroupKind(), XmlLayout::GROUP_KIND_GROUP);
        // The version found in the stored document stays available after the upgrade has raised
        // the current one.
        EXPECT_EQ(str(layout->getPreVersion()), "1.01");
        // The upgraded document was written back at the class version.
        std::unique_ptr<XmlLayout> again = load<XmlLayout>(file);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(str(again->get_VERSION()), "1.02");
        EXPECT_EQ(again->getGroupKind(), XmlLayout::GROUP_KIND_GROUP);
    }
    struct Case {
        const char *name;
        const char *version;
        int jobs;
        // The kind written to the document before loading, where nullopt leaves it unset, as in a
        // document from before the property existed.
        std::optional<int> storedKind;
        int expected;
    };
    // Below 1.02 the kind is worked out from the job count, even over a stored value: 1.01 with
    // one job and kind 2 loads as 0. At 1.20 the stored kind 2 is kept although two jobs would
    // give 1.
    const Case cases[] = {
        {"OneJobBecomesSingle", "1.01", 1, std::nullopt, 0},
        {"TwoJobsBecomeGroup", "1.00", 2, std::nullopt, 1},
        {"StoredKindBelow102IsWorkedOutAgain", "1.01", 1, 2, 0},
        {"NewerFileKeepsItsKind", "1.20", 2, 2, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file =
            i_oDir.path() +
            QStringLiteral("/Layout/%1/LayoutParam.xml").arg(QString::fromLatin1(c.name));
        XmlLayout stored;
        stored.set_VERSION(QString::fromLatin1(c.version));
        for (int i = 0; i < c.jobs; ++i)
            stored.addJob(QStringLiteral("job%1").arg(i));
        // This must follow the addJob calls, which set a kind of their own and would overwrite the
        // one the case asks for.
        stored.setGroupKind(c.storedKind);
        ASSERT_TRUE(stored.saveProperty(file));
        std::unique_ptr<XmlLayout> layout = load<XmlLayout>(file);
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->getGroupKind(), c.expected);
        // The loaded document carries the class version in each case, also when the stored one was
        // the higher 1.20.
        EXPECT_EQ(str(layout->get_VERSION()), "1.02");
        EXPECT_EQ(layout->queryJobCounts(), c.jobs);
    }
}

TEST_F(XmlLayoutTest, SaveAndLoadGiveAnEqualDocumentWithTiles)
{
    std::unique_ptr<XmlLayout> layout = twoJobs();
    const std::shared_ptr<PositionJob> tiled = layout->getPosition(jobB);
    // 0.1 has no exact binary form and 1e-4 is a value that Java writes with an exponent, so both
    // must survive the way through text without losing a digit.
    tiled->setOffset(PtDouble(0.1, 1e-4));
    tiled->addTile(QPoint(1, 1));
    tiled->addTile(QPoint(2, 1), PtDouble(300.5, 0.0));
    // An encoder that leaves out default values has nothing to write inside this tile, yet the
    // tile itself must still come back as the third in the list.
    tiled->addTile(QPoint(0, 0), PtDouble(-1.0, -2.0)); // the point's own default values
    // Together with the tiled jobB this puts an absent and a filled tile list into one document.
    layout->getPosition(jobA)->setPositions(std::nullopt);

    const QString file =
        i_oDir.path() + QStringLiteral("/Layout/Cl/") + jobA + QStringLiteral("/LayoutParam.xml");
    ASSERT_TRUE(layout->saveProperty(file));
    std::unique_ptr<XmlLayout> loaded = load<XmlLayout>(file);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->equals(layout.get()));
    const std::shared_ptr<PositionJob> back = loaded->getPosition(jobB);
    ASSERT_EQ(back->queryTileCounts(), 3);
    EXPECT_EQ(back->getTileNumber(1), QPoint(2, 1));
    EXPECT_EQ(back->getPosition(1)->getOffset(), PtDouble(300.5, 0.0));
    EXPECT_EQ(back->getTileNumber(2), QPoint(0, 0));
    EXPECT_FALSE(loaded->getPosition(jobA)->getPositions().has_value());
    EXPECT_TRUE(i_oPresenter.messages().isEmpty());
}

// Job places past what a sound document holds: the list is left out as damage with one message,
// and the next save and load hold without a word. The bounds themselves load as stored.
TEST_F(XmlLayoutTest, PlacesPastTheirBoundsAreRefusedAtLoad)
{
    const QString file =
        i_oDir.path() + QStringLiteral("/Layout/Cl/") + jobA + QStringLiteral("/LayoutParam.xml");
    // Numbers the tiles row by row in a grid 30 wide, counting from 1, so no number repeats. Index
    // 0 gives (1, 1), 29 gives (30, 1), 30 gives (1, 2) and 899 gives (30, 30); a tile 901 falls
    // on (1, 31).
    const auto tiles = [](PositionJob &job, int count, const PtDouble &offset) {
        for (int i = 0; i < count; ++i)
            job.addTile(QPoint(i % 30 + 1, i / 30 + 1), offset);
    };
    // Each case breaks one bound and leaves the others intact. Offsets are in millimetres, so a
    // kilometre is 1.0e6, and the sign and the axis differ between the two offset cases.
    const struct {
        const char *name;
        std::function<void(XmlLayout &)> damage;
    } cases[] = {
        {"MoreJobsThanADocumentHolds",
         [](XmlLayout &l) {
             // With the two jobs already there this makes 257 entries. The suffixes run from 100
             // to 354, so no folder name clashes with jobA or jobB.
             for (int i = 0; i < 255; ++i)
                 l.addJob(QStringLiteral("20240102_030405_%1").arg(100 + i));
         }},
        {"JobFolderNameTooLong",
         [](XmlLayout &l) { l.addJob(QString(256, QLatin1Char('j'))); }},
        {"MoreTilesThanAJobHas",
         [tiles](XmlLayout &l) { tiles(*l.getPosition(jobB), 901, PtDouble(1.0, 2.0)); }},
        {"JobOffsetPastAKilometre",
         [](XmlLayout &l) { l.getPosition(jobB)->setOffset(PtDouble(-2.0e6, 0.0)); }},
        {"TileOffsetPastAKilometre",
         [tiles](XmlLayout &l) { tiles(*l.getPosition(jobB), 2, PtDouble(0.0, 2.0e6)); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<XmlLayout> layout = twoJobs();
        c.damage(*layout);
        // Written as another writer would: the save's own read-back refuses such a document.
        EXPECT_FALSE(layout->saveProperty(file));
        settings::textproptest::writeBytes(file, settings::BeanXmlEncoder().encode(*layout));
        // Later rounds find a backup left by saves of the round before. It is removed so that the
        // damaged bytes are all the load has to work with.
        QFile::remove(file + QStringLiteral(".bak"));
        // Drops what the refused save may have reported, so the count below covers the load alone.
        i_oPresenter.forget();

        std::unique_ptr<XmlLayout> loaded = load<XmlLayout>(file);
        ASSERT_NE(loaded, nullptr);
        // The list is dropped as a whole, not cut down to the entries that are within bounds.
        EXPECT_FALSE(loaded->getPositions().has_value());
        EXPECT_EQ(i_oPresenter.messages().size(), 1);
        // A failed EXPECT does not stop the test, so the emptiness check is repeated here to keep
        // front() from being called on an empty list.
        EXPECT_TRUE(!i_oPresenter.messages().isEmpty()
                    && i_oPresenter.messages().front().contains(QStringLiteral("Damaged")));
        // What is left after the damage was dropped is a valid document: it saves, and it loads
        // again with the list still absent and no further message.
        ASSERT_TRUE(loaded->saveProperty(file));
        i_oPresenter.forget();
        std::unique_ptr<XmlLayout> again = load<XmlLayout>(file);
        ASSERT_NE(again, nullptr);
        EXPECT_TRUE(again->equals(loaded.get()));
        EXPECT_TRUE(i_oPresenter.messages().isEmpty());
    }

    // The bounds themselves are sound, also in a document well past the 4 MiB of a settings
    // document: many jobs tiled as far as a job can be.
    std::unique_ptr<XmlLayout> layout = twoJobs();
    // 2 jobs, 252 here and the one with the long name make 255, the highest count accepted.
    for (int i = 0; i < 252; ++i)
        layout->addJob(QStringLiteral("20240102_030405_%1").arg(100 + i));
    // 255 characters is the longest folder name accepted; the damage case above uses 256.
    layout->addJob(QString(255, QLatin1Char('j')));
    tiles(*layout->getPosition(jobB), 900, PtDouble(-1.0e6, 1.0e6));
    // Twelve more jobs get a full grid, so with jobB 13 * 900 = 11,700 tiles are stored, with
    // offsets at both ends of the allowed range.
    for (int i = 0; i < 12; ++i)
        tiles(*layout->getPosition(QStringLiteral("20240102_030405_%1").arg(100 + i)), 900,
              PtDouble(1.0e6, -1.0e6));
    ASSERT_TRUE(layout->saveProperty(file));
    // 8 << 20 is 8,388,608 bytes, twice the 4 MiB mentioned above. Without this check the test
    // could shrink below that size unnoticed.
    EXPECT_GT(QFileInfo(file).size(), qint64(8) << 20);
    i_oPresenter.forget();
    std::unique_ptr<XmlLayout> loaded = load<XmlLayout>(file);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->equals(layout.get()));
    EXPECT_EQ(loaded->getPositions()->size(), 255);
    EXPECT_TRUE(i_oPresenter.messages().isEmpty());
}

TEST_F(XmlLayoutTest, EqualsComparesKindAndEveryEntry)
{
    const std::unique_ptr<XmlLayout> base = twoJobs();
    // Gives jobA one tile with values other than the defaults, so the tile cases below have
    // something to change.
    base->getPosition(jobA)->addTile(QPoint(1, 2), PtDouble(3.0, 4.0));
    struct Change {
        const char *name;
        std::function<void(XmlLayout &)> apply;
    };
    const Change changes[] = {
        {"GroupKind", [](XmlLayout &l) { l.setGroupKind(2); }},
        {"GroupKindAbsent", [](XmlLayout &l) { l.setGroupKind(std::nullopt); }},
        {"Order",
         [](XmlLayout &l) {
             l.removeJob(jobA);
             l.addJob(jobA, PtDouble(), 1);
             l.setGroupKind(1);
         }},
        {"SubDir", [](XmlLayout &l) { l.getPosition(jobB)->setSubDir(jobC); }},
        {"Offset", [](XmlLayout &l) { l.getPosition(jobB)->setOffset(PtDouble(0.0, 1.0)); }},
        {"ZOrder", [](XmlLayout &l) { l.getPosition(jobB)->setZOrder(std::nullopt); }},
        {"TileOffset",
         [](XmlLayout &l) { l.getPosition(jobA)->getPosition(0)->setOffset(PtDouble()); }},
        {"TileNumber",
         [](XmlLayout &l) { l.getPosition(jobA)->getPosition(0)->setTileNumber(QPoint(2, 1)); }},
        {"TileListAbsent", [](XmlLayout &l) { l.getPosition(jobB)->setPositions(std::nullopt); }},
        {"ListAbsent", [](XmlLayout &l) { l.setPositions(std::nullopt); }},
    };
    for (const Change &c : changes) {
        SCOPED_TRACE(c.name);
        // A fresh clone for each case keeps the changes from adding up. It must equal the base
        // first, or the inequality below would prove nothing.
        std::unique_ptr<settings::AbXmlProperty> other = base->clone();
        ASSERT_TRUE(other->equals(base.get()));
        c.apply(static_cast<XmlLayout &>(*other));
        // Both directions are checked, because equals runs on a different object each time and an
        // absent value on one side must count as a difference either way.
        EXPECT_FALSE(other->equals(base.get()));
        EXPECT_FALSE(base->equals(other.get()));
    }
}

TEST_F(XmlLayoutTest, CloneOwnsItsEntriesWhileCopySharesThem)
{
    const std::unique_ptr<XmlLayout> base = twoJobs();
    std::unique_ptr<settings::AbXmlProperty> cloned = base->clone();
    auto &clone = static_cast<XmlLayout &>(*cloned);
    // Changes one entry and the list of the clone; neither may reach the base, so cloning has to
    // duplicate the entries and not just the pointers to them.
    clone.getPosition(jobA)->setOffset(PtDouble(9.0, 9.0));
    clone.addJob(jobC);
    EXPECT_EQ(base->getPosition(jobA)->getOffset(), PtDouble(0.0, 0.0));
    EXPECT_EQ(base->queryJobCounts(), 2);

    XmlLayout target;
    base->copy(&target);
    EXPECT_TRUE(target.equals(base.get()));
    // The entries are the same objects: moving a job through one document shows in the other.
    base->getPosition(jobB)->setOffset(PtDouble(1.0, 2.0));
    EXPECT_EQ(target.getPosition(jobB)->getOffset(), PtDouble(1.0, 2.0));
    // The list is not: adding to the copy leaves the original as it was.
    target.addJob(jobC);
    EXPECT_EQ(base->queryJobCounts(), 2);

    XmlRip other;
    // Copying into a document of another class is a programming error and throws instead of
    // copying the properties the two have in common.
    EXPECT_THROW(base->copy(&other), std::logic_error);
}

TEST(PositionJobTest, TilesAreFoundByNumber)
{
    PositionJob job(jobA);
    // A search without a match gives -1, here because no tile has been added yet.
    EXPECT_EQ(job.getTileIndex(2, 1), -1);
    job.addTile(QPoint(1, 1));
    job.addTile(QPoint(2, 1), PtDouble(5.0, 0.0));
    // Duplicate numbers are accepted. Lookups by number return the first match, so index 1 and
    // offset 5.0 are found, and the tile with 6.0 shows up once the first is removed.
    job.addTile(QPoint(2, 1), PtDouble(6.0, 0.0));
    EXPECT_EQ(job.getTileIndex(2, 1), 1);
    EXPECT_EQ(job.getTileIndex(QPoint(1, 2)), -1);
    EXPECT_EQ(job.getPosition(QPoint(2, 1))->getOffset(), PtDouble(5.0, 0.0));
    EXPECT_EQ(job.getPosition(QPoint(1, 1))->getOffset(), PtDouble(0.0, 0.0));
    // Valid indexes are 0 to 2. Outside them an entry is returned as a null pointer and a tile
    // number as an empty optional.
    EXPECT_EQ(job.getPosition(3), nullptr);
    EXPECT_FALSE(job.getTileNumber(-1).has_value());

    job.removeTile(QPoint(2, 1)); // the first of the two
    EXPECT_EQ(job.queryTileCounts(), 2);
    EXPECT_EQ(job.getPosition(QPoint(2, 1))->getOffset(), PtDouble(6.0, 0.0));
    // Removing a number that is not in the list changes nothing.
    job.removeTile(QPoint(7, 7));
    EXPECT_EQ(job.queryTileCounts(), 2);
    job.clearTile();
    EXPECT_EQ(job.queryTileCounts(), 0);

    PositionJob bare; // as the decoder makes it: no tile list yet
    EXPECT_EQ(bare.getTileIndex(1, 1), -1);
    EXPECT_EQ(bare.queryTileCounts(), 0);
    // The first tile added creates the missing list, so callers need not set one up beforehand.
    bare.addTile(QPoint(1, 1));
    EXPECT_EQ(bare.queryTileCounts(), 1);
}

TEST(PositionJobTest, OffsetsInDots)
{
    struct Case {
        const char *name;
        PtDouble offset;
        int dpi;
        int scan;
        int feed;
    };
    // Dots are millimetres * dpi / 25.4, cut toward zero. 0.07 mm at 360 dpi is 0.99 dots and
    // gives 0, where rounding would give 1. 100 mm at 72 dpi is 283.46, so -100 mm gives -283,
    // where rounding down would give -284. Converting a double outside the int range is undefined
    // in C++, so 1e300 has to be held at the largest int.
    const Case cases[] = {
        {"OneInch", PtDouble(25.4, 50.8), 360, 360, 720},
        {"BelowOneDotIsZero", PtDouble(0.05, 0.07), 360, 0, 0},
        {"CutTowardZero", PtDouble(100.0, -100.0), 72, 283, -283},
        {"HugeSaturates", PtDouble(1e300, 0.0), 720, 2147483647, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PositionJob job(jobA, c.offset, 1);
        EXPECT_EQ(job.queryOffsetScan(c.dpi), c.scan);
        EXPECT_EQ(job.queryOffsetFeed(c.dpi), c.feed);
    }
    // An entry without values of its own still answers these queries, with 0 for the offset and
    // the z-order, so callers need no check for absent values.
    const PositionJob bare;
    EXPECT_EQ(bare.queryOffsetScan(360), 0);
    EXPECT_EQ(bare.queryZOrder(), 0);
}

} // namespace
} // namespace kelp::jobmodel
