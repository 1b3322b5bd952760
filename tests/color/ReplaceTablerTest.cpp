// The rows of the colour replacement tables: what the page's colours and the preset list in the
// job table and the preset table, the texts of the cells, keeping a row current after its entry
// is set or deleted, and the listing on a worker.
#include "ReplaceTestBench.h"

#include <QtCore/QThread>

#include <stdexcept>

namespace kelp::color::replacetest {
namespace {

class ReplaceTablerTest : public ReplaceBench {};

TEST_F(ReplaceTablerTest, NormalTableListsThePagesSpotsAndTheEntriesOfItsColours)
{
    std::shared_ptr<PropColorReplace> red = preset(QStringLiteral("R"));
    red->setColorNameToInk(QStringLiteral("Red"), Inks{128, 255, 0, 0});
    red->setColorNameToInk(QStringLiteral("Gold"), Inks{0, 0, 255, 0});
    // Both kinds for one name: the Lab entry is shown.
    red->setColorNameToInk(QStringLiteral("Blue"), Inks{1, 1, 1, 1});
    red->setColorNameToLab(QStringLiteral("Blue"), Lab{50.04f, -20.5f, -3.0f});
    red->setColorValueToInk(kVector1, Inks{0, 0, 0, 255});
    red->setColorValueToInk(kElsewhere, Inks{255, 0, 0, 0});

    RecordingTable view;
    ReplaceTabler tabler(&view, ReplaceTabler::TARGET_NORMAL);
    QSignalSpy spy(&tabler, &ReplaceTabler::listingFinished);
    tabler.forceSetInks({1, 2, 3, 4});
    tabler.forceSetReplaceInfo(spotNames(), spotColors(), {kVector1, kVector2});
    ASSERT_TRUE(listed(tabler, spy));
    tabler.forceSetProperty(red);
    ASSERT_TRUE(listed(tabler, spy));

    const ReplaceTableModel &job = *tabler.getJobTable();
    // The spots in index order, then the page colour with an entry; kVector2 has none.
    ASSERT_EQ(job.getRowCount(), 3);
    EXPECT_EQ(cell(job, 0, ReplaceInfo::SPOT), QStringLiteral("Red"));
    EXPECT_EQ(cell(job, 0, ReplaceInfo::INPUT), QStringLiteral("C:0 M:100 Y:100 K:0"));
    EXPECT_EQ(cell(job, 0, ReplaceInfo::OUTPUT), QStringLiteral("C:50 M:100 Y:0 K:0"));
    EXPECT_EQ(cell(job, 1, ReplaceInfo::OUTPUT), QStringLiteral("L*:50.0 a*:-20.5 b*:-3.0"));
    EXPECT_EQ(job.getReplace(2)->getKcmy(), kVector1);
    EXPECT_EQ(cell(job, 2, ReplaceInfo::SPOT), QString());
    EXPECT_EQ(cell(job, 2, ReplaceInfo::INPUT), QStringLiteral("C:50 M:0 Y:0 K:100"));
    EXPECT_EQ(cell(job, 2, ReplaceInfo::OUTPUT), QStringLiteral("C:0 M:0 Y:0 K:100"));
    EXPECT_FALSE(job.isExistReplace(std::nullopt, kVector2));

    // The entries whose colour is not on the page: the named one, then the valued one.
    const ReplaceTableModel &other = *tabler.getPropertyTable();
    ASSERT_EQ(other.getRowCount(), 2);
    EXPECT_EQ(cell(other, 0, ReplaceInfo::SPOT), QStringLiteral("Gold"));
    EXPECT_FALSE(other.getReplace(0)->getSpotIndex());
    EXPECT_FALSE(other.getReplace(0)->containsKey(QString::fromLatin1(ReplaceInfo::INPUT)));
    EXPECT_EQ(cell(other, 0, ReplaceInfo::OUTPUT), QStringLiteral("C:0 M:0 Y:100 K:0"));
    EXPECT_EQ(other.getReplace(1)->getKcmy(), kElsewhere);
    EXPECT_EQ(cell(other, 1, ReplaceInfo::OUTPUT), QStringLiteral("C:100 M:0 Y:0 K:0"));
    EXPECT_GE(view.nRepaint, 1);

    // Without a preset the job table keeps its spots without outputs; the preset table empties.
    tabler.forceSetProperty(nullptr);
    ASSERT_TRUE(listed(tabler, spy));
    ASSERT_EQ(job.getRowCount(), 2);
    EXPECT_FALSE(job.getReplace(0)->containsKey(QString::fromLatin1(ReplaceInfo::OUTPUT)));
    EXPECT_EQ(other.getRowCount(), 0);
}

TEST_F(ReplaceTablerTest, NormalRowsComeAndGoWithTheirEntries)
{
    std::shared_ptr<PropColorReplace> red = preset(QStringLiteral("R"));
    red->setColorNameToInk(QStringLiteral("Red"), Inks{0, 0, 0, 255});
    ReplaceTabler tabler(nullptr, ReplaceTabler::TARGET_NORMAL);
    QSignalSpy spy(&tabler, &ReplaceTabler::listingFinished);
    tabler.forceSetInks({1, 2, 3, 4});
    tabler.forceSetProperty(red);
    tabler.forceSetReplaceInfo(spotNames(), spotColors(), {kVector1, kVector2});
    ASSERT_TRUE(listed(tabler, spy));
    const ReplaceTableModel &job = *tabler.getJobTable();
    ASSERT_EQ(job.getRowCount(), 2);

    // A page colour gets its row with an entry and loses it with the entry.
    red->setColorValueToInk(kVector2, Inks{255, 0, 0, 0});
    tabler.forceReplaceDataUpdate(std::nullopt, kVector2);
    ASSERT_EQ(job.getRowCount(), 3);
    EXPECT_EQ(cell(job, 2, ReplaceInfo::OUTPUT), QStringLiteral("C:100 M:0 Y:0 K:0"));
    red->setColorValueToLab(kVector2, Lab{10.0f, 0.0f, 0.0f});
    red->deleteColorValueToInk(kVector2);
    tabler.forceReplaceDataUpdate(std::nullopt, kVector2);
    EXPECT_EQ(cell(job, 2, ReplaceInfo::OUTPUT), QStringLiteral("L*:10.0 a*:0.0 b*:0.0"));
    red->deleteColorValueToLab(kVector2);
    tabler.forceReplaceDataUpdate(std::nullopt, kVector2);
    EXPECT_EQ(job.getRowCount(), 2);

    // A spot row stays; only its output goes. A colour the page does not hold gets no row.
    red->deleteColorNameToInk(QStringLiteral("Red"));
    tabler.forceReplaceDataUpdate(1, kSpotRed);
    ASSERT_EQ(job.getRowCount(), 2);
    EXPECT_FALSE(job.getReplace(0)->containsKey(QString::fromLatin1(ReplaceInfo::OUTPUT)));
    red->setColorValueToInk(kElsewhere, Inks{1, 2, 3, 4});
    tabler.forceReplaceDataUpdate(std::nullopt, kElsewhere);
    EXPECT_EQ(job.getRowCount(), 2);
    EXPECT_EQ(tabler.getPropertyTable()->getRowCount(), 0);

    EXPECT_TRUE(tabler.containsKcmy(kVector1));
    EXPECT_FALSE(tabler.containsKcmy(kElsewhere));
    EXPECT_FALSE(tabler.containsKcmy(std::nullopt));
}

TEST_F(ReplaceTablerTest, GradationTableListsEveryToneAndKeepsItsRows)
{
    std::shared_ptr<PropColorReplace> tones = preset(QStringLiteral("G"));
    tones->setGradationValueToInk(ColorUtil::GRADATION_K, Inks{0, 0, 0, 255, 0, 0, 0, 128});
    tones->setGradationNameToInk(QStringLiteral("Red"), Inks{255, 0, 0, 0, 0, 0, 0, 0});
    ReplaceTabler tabler(nullptr, ReplaceTabler::TARGET_GRADATION);
    QSignalSpy spy(&tabler, &ReplaceTabler::listingFinished);
    tabler.forceSetInks({1, 2, 3, 4});
    tabler.forceSetProperty(tones);
    // The gradation tab gets the spot names and no spot colours.
    tabler.forceSetReplaceInfo(spotNames(), {}, {ColorUtil::GRADATION_C, ColorUtil::GRADATION_K});
    ASSERT_TRUE(listed(tabler, spy));

    // Tones in colour value order (K's key is negative), each listed with or without an entry.
    const ReplaceTableModel &job = *tabler.getJobTable();
    ASSERT_EQ(job.getRowCount(), 2);
    EXPECT_EQ(job.getReplace(1)->getKcmy(), ColorUtil::GRADATION_C);
    EXPECT_FALSE(job.getReplace(1)->containsKey(QString::fromLatin1(ReplaceInfo::OUTPUT_UPPER)));
    EXPECT_EQ(cell(job, 0, ReplaceInfo::INPUT), QStringLiteral("C:1 M:1 Y:1 K:100"));
    EXPECT_EQ(cell(job, 0, ReplaceInfo::OUTPUT_UPPER), QStringLiteral("C:0 M:0 Y:0 K:100"));
    EXPECT_EQ(cell(job, 0, ReplaceInfo::OUTPUT_LOWER), QStringLiteral("C:0 M:0 Y:0 K:50"));
    EXPECT_FALSE(job.getReplace(0)->containsKey(QString::fromLatin1(ReplaceInfo::OUTPUT)));
    // The named entry finds spot 1 but no spot row: it goes to the preset table with the index.
    ASSERT_EQ(tabler.getPropertyTable()->getRowCount(), 1);
    EXPECT_EQ(tabler.getPropertyTable()->getReplace(0)->getSpotIndex(), 1);
    EXPECT_TRUE(tabler.getPropertyTable()->isExistReplace(1, std::nullopt));
    EXPECT_FALSE(tabler.containsKcmy(ColorUtil::GRADATION_K));

    tones->deleteGradationValueToInk(ColorUtil::GRADATION_K);
    tabler.forceReplaceDataUpdate(std::nullopt, ColorUtil::GRADATION_K);
    ASSERT_EQ(job.getRowCount(), 2);
    EXPECT_FALSE(job.getReplace(0)->containsKey(QString::fromLatin1(ReplaceInfo::OUTPUT_UPPER)));
    EXPECT_EQ(cell(job, 0, ReplaceInfo::INPUT), QStringLiteral("C:1 M:1 Y:1 K:100"));
}

TEST_F(ReplaceTablerTest, ShowsTheChosenTableOnce)
{
    RecordingTable view;
    ReplaceTabler tabler(&view, ReplaceTabler::TARGET_NORMAL);
    EXPECT_EQ(view.pShown, tabler.getJobTable());
    EXPECT_EQ(view.nShown, 1);
    tabler.forceSetDsplayIndex(ReplaceTabler::DISPLAY_JOB);
    EXPECT_EQ(view.nShown, 1);
    tabler.forceSetDsplayIndex(ReplaceTabler::DISPLAY_PROPERTY);
    EXPECT_EQ(view.pShown, tabler.getPropertyTable());
    tabler.forceSetDsplayIndex(ReplaceTabler::DISPLAY_PROPERTY);
    EXPECT_EQ(view.nShown, 2);
    tabler.forceSetInks({4});
    EXPECT_EQ(view.nColumns, 1);
}

// The listing runs on a worker with the editor busy; a later preset overtakes an earlier one,
// the same preset again lists nothing, and a failed listing still frees the editor.
TEST_F(ReplaceTablerTest, ListsOnAWorkerAndAlwaysFreesTheEditor)
{
    std::shared_ptr<PropColorReplace> first = preset(QStringLiteral("A"));
    first->setColorNameToInk(QStringLiteral("Gold"), Inks{1, 1, 1, 1});
    std::shared_ptr<PropColorReplace> second = preset(QStringLiteral("B"));
    second->setColorNameToInk(QStringLiteral("Silver"), Inks{2, 2, 2, 2});

    ReplaceTabler tabler(nullptr, ReplaceTabler::TARGET_NORMAL);
    QList<bool> busy;
    QStringList warnings;
    tabler.setEditorHooks({[&busy](bool b) { busy.append(b); },
                           [&warnings](const QString &text) { warnings.append(text); }});
    QThread *worker = nullptr;
    tabler.setLister([&worker](const ReplaceTabler::Snapshot &from) {
        worker = QThread::currentThread();
        return ReplaceTabler::list(from.iTarget, from.aSpotName, from.aSpotColor,
                                   from.aColor ? *from.aColor : ReplaceTabler::Colors(),
                                   from.propRep.get(), from.oTexts);
    });
    QSignalSpy spy(&tabler, &ReplaceTabler::listingFinished);
    tabler.forceSetInks({1, 2, 3, 4});
    tabler.forceSetReplaceInfo(spotNames(), spotColors(), {});
    tabler.forceSetProperty(first);
    tabler.forceSetProperty(second);
    EXPECT_TRUE(tabler.isListing());
    ASSERT_TRUE(listed(tabler, spy));
    EXPECT_NE(worker, QThread::currentThread());
    EXPECT_EQ(busy, (QList<bool>{true, false}));
    ASSERT_EQ(tabler.getPropertyTable()->getRowCount(), 1);
    EXPECT_EQ(cell(*tabler.getPropertyTable(), 0, ReplaceInfo::SPOT), QStringLiteral("Silver"));

    tabler.forceSetProperty(second);
    EXPECT_FALSE(tabler.isListing());

    tabler.setLister([](const ReplaceTabler::Snapshot &) -> ReplaceTabler::Listing {
        throw std::runtime_error("disk gone");
    });
    tabler.forceSetProperty(first);
    ASSERT_TRUE(listed(tabler, spy));
    EXPECT_EQ(busy, (QList<bool>{true, false, true, false}));
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_FALSE(warnings.first().contains(QStringLiteral("Undefined")));
    EXPECT_EQ(spy.last().at(0).toBool(), false);
    // The tables keep what they showed.
    EXPECT_EQ(cell(*tabler.getPropertyTable(), 0, ReplaceInfo::SPOT), QStringLiteral("Silver"));
}

// While a job change waits for the new job's colours, a preset change lists nothing; the
// colours then list with the preset.
TEST_F(ReplaceTablerTest, AJobChangeWaitsForItsColours)
{
    std::shared_ptr<PropColorReplace> gold = preset(QStringLiteral("A"));
    gold->setColorNameToInk(QStringLiteral("Gold"), Inks{1, 1, 1, 1});
    ReplaceTabler tabler(nullptr, ReplaceTabler::TARGET_NORMAL);
    QSignalSpy spy(&tabler, &ReplaceTabler::listingFinished);
    tabler.forceNotifyJobChanged();
    tabler.forceSetProperty(gold);
    EXPECT_FALSE(tabler.isListing());
    tabler.forceSetReplaceInfo(spotNames(), spotColors(), {});
    ASSERT_TRUE(listed(tabler, spy));
    EXPECT_EQ(tabler.getJobTable()->getRowCount(), 2);
    EXPECT_EQ(tabler.getPropertyTable()->getRowCount(), 1);

    tabler.forceReplaceDataClear();
    EXPECT_EQ(tabler.getJobTable()->getRowCount(), 0);
    EXPECT_EQ(tabler.getPropertyTable()->getRowCount(), 0);
    tabler.forceSetReplaceInfo(spotNames(), spotColors(), {});
    EXPECT_FALSE(tabler.isListing());
}

} // namespace
} // namespace kelp::color::replacetest
