// The colour replace presets and their registry: how entries are written, ordered, renumbered
// and read back (malformed ones skipped), the upgrade of 1.01 files, the load check of the
// profile, the sub-folders per profile and ink set, and presets of the older flat layout.
#include "PresetTestSupport.h"

#include "printsettings/AdjustPresetRegistry.h"
#include "printsettings/PropColorReplace.h"

#include "settings/SortedProperties.h"
#include "settings/SpecialInksetItem.h"

#include <functional>

#include <gtest/gtest.h>

namespace kelp::printsettings {
namespace {

using presettest::kV2Profile;
using Inks = PropColorReplace::Inks;

class ColorReplaceTest : public presettest::PresetFixture {
protected:
    QString replaceDir() const { return i_oDir.path() + QStringLiteral("/Adjust/Replace/010501"); }
    QString presetPath(const QString &sub, const QString &name) const
    {
        return replaceDir() + QLatin1Char('/') + sub + QLatin1Char('/') + name +
               QStringLiteral(".properties");
    }
    std::shared_ptr<ColorReplaceControler> replace()
    {
        return ColorReplaceControlers::getInstance().getControler(1);
    }
    // A preset of kV2Profile without an ink set and with two ink columns, holding body.
    std::shared_ptr<PropColorReplace> presetWith(const QByteArray &body,
                                                 const QByteArray &version = "1.03")
    {
        writeFile(presetPath(kV2Profile + QStringLiteral("_0000"), QStringLiteral("T")),
                  "_VERSION=" + version + "\nProfileName=" + kV2Profile.toLatin1() +
                      "\nSpecialInkset=0\nMultiColorInk=1,2\nMultiColorInkCount=2\n" + body);
        return replace()->getProperty(kV2Profile, std::nullopt, QStringLiteral("T"));
    }
    static QString entry(const PropColorReplace &preset, PropColorReplace::Kind kind, int index)
    {
        return preset.getString(PropColorReplace::entryKey(kind, index));
    }
};

TEST_F(ColorReplaceTest, ValueEntriesAreSortedAndRenumbered)
{
    using Kind = PropColorReplace::Kind;
    const auto preset = presetWith("");
    ASSERT_NE(preset, nullptr);
    preset->setColorValueToInk(PropColorReplace::colorValue(1, 2, 3, 4), Inks{10, 20});
    EXPECT_EQ(entry(*preset, Kind::ColorValueToInk, 0), QStringLiteral("1,2,3,4;10,20"));
    EXPECT_EQ(preset->getString(QStringLiteral("ColorValueToInkCount")), QStringLiteral("1"));

    // K of 128 or more is negative as a signed value, so it comes first.
    preset->setColorValueToInk(PropColorReplace::colorValue(10, 0, 0, 0), Inks{1, 1});
    preset->setColorValueToInk(PropColorReplace::colorValue(200, 0, 0, 0), Inks{2, 2});
    EXPECT_EQ(entry(*preset, Kind::ColorValueToInk, 0), QStringLiteral("200,0,0,0;2,2"));
    EXPECT_EQ(entry(*preset, Kind::ColorValueToInk, 1), QStringLiteral("1,2,3,4;10,20"));
    EXPECT_EQ(entry(*preset, Kind::ColorValueToInk, 2), QStringLiteral("10,0,0,0;1,1"));

    preset->deleteColorValueToInk(PropColorReplace::colorValue(200, 0, 0, 0));
    EXPECT_EQ(entry(*preset, Kind::ColorValueToInk, 0), QStringLiteral("1,2,3,4;10,20"));
    EXPECT_EQ(entry(*preset, Kind::ColorValueToInk, 1), QStringLiteral("10,0,0,0;1,1"));
    EXPECT_FALSE(preset->containsKey(PropColorReplace::entryKey(Kind::ColorValueToInk, 2)));
    EXPECT_EQ(preset->getString(QStringLiteral("ColorValueToInkCount")), QStringLiteral("2"));

    // Gradations write their start and end amounts as two parts; Lab targets as numbers.
    preset->setGradationValueToInk(PropColorReplace::colorValue(0, 0, 0, 9), Inks{1, 2, 3, 4});
    EXPECT_EQ(entry(*preset, Kind::GradationValueToInk, 0), QStringLiteral("0,0,0,9;1,2;3,4"));
    preset->setColorNameToLab(QStringLiteral("Red"), PropColorReplace::Lab{50.0f, -12.5f, 3.0f});
    EXPECT_EQ(entry(*preset, Kind::ColorNameToLab, 0), QStringLiteral("Red;50.0,-12.5,3.0"));
    // An entry whose amounts do not fit the ink columns is not written.
    preset->setColorNameToInk(QStringLiteral("Short"), Inks{1});
    EXPECT_EQ(preset->getString(QStringLiteral("ColorNameToInkCount")), QStringLiteral("0"));
}

// Single entries set and deleted in any order leave the keys a rewrite of the whole kind would
// write, also when the file held its entries in another form (leading zeros, a missing count).
TEST_F(ColorReplaceTest, SingleChangesStoreWhatARewriteStores)
{
    using Kind = PropColorReplace::Kind;
    const auto value = [](int n) { return PropColorReplace::colorValue(n % 3 * 100, n, 7, 0); };
    struct Case {
        const char *body;
    } cases[] = {
        {""},
        {"ColorValueToInkCount=2\nColorValueToInk_0000=0,0,7,0;1,2\nColorValueToInk_0001=0,1,7,0;3,4\n"},
        {"ColorValueToInkCount=2\nColorValueToInk_0000=0,0,7,0;01,2\nColorValueToInk_0001=0,1,7,0;3,4\n"},
        {"ColorValueToInk_0000=0,0,7,0;1,2\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body);
        const auto preset = presetWith(c.body);
        ASSERT_NE(preset, nullptr);
        // Inserts before, between and after, changes in place, deletes of present and missing.
        for (int n : {5, 1, 9, 3, 7, 0, 8, 2})
            preset->setColorValueToInk(value(n), Inks{n, 2 * n});
        for (int n : {3, 9, 4, 0})
            preset->deleteColorValueToInk(value(n));
        preset->setColorValueToInk(value(5), Inks{50, 51});
        preset->setColorValueToInk(value(4), Inks{40, 41});
        const auto entries = preset->getColorValueToInks();
        const std::unique_ptr<settings::AbTextProperty> copy(preset->clone());
        auto &rewritten = static_cast<PropColorReplace &>(*copy);
        rewritten.setColorValueToInks(entries);
        QStringList got, wanted;
        for (int i = 0; i <= entries.size(); ++i) {
            got.append(entry(*preset, Kind::ColorValueToInk, i));
            wanted.append(entry(rewritten, Kind::ColorValueToInk, i));
        }
        EXPECT_EQ(got, wanted);
        EXPECT_EQ(preset->getString(QStringLiteral("ColorValueToInkCount")),
                  QString::number(entries.size()));
        for (int n = 0; n < 10; ++n)
            EXPECT_EQ(entries.contains(value(n)), n != 0 && n != 3 && n != 6 && n != 9) << n;
        EXPECT_EQ(entries.value(value(4)), (Inks{40, 41}));
        // The parsed entries are those a fresh read of the table finds (a preset made from the
        // table, not a copy, which takes the parsed entries over).
        PropColorReplace fresh(replace().get(), kV2Profile, 0, QStringLiteral("T"),
                               preset->getProperty());
        ASSERT_TRUE(fresh.isLoadedAsStored());
        EXPECT_EQ(fresh.getColorValueToInks(), entries);
        replace()->disposeProperty(preset.get());
    }
}

TEST_F(ColorReplaceTest, MalformedEntriesAreSkippedAndDropOutAtTheNextChange)
{
    const auto preset = presetWith("ColorValueToInkCount=6\n"
                                   "ColorValueToInk_0000=1,2,3,4;10,20\n"
                                   "ColorValueToInk_0001=1,2,3,5;10,20,30\n"
                                   "ColorValueToInk_0002=5,6,7,8\n"
                                   "ColorValueToInk_0003=1,2,x,4;10,20\n"
                                   "ColorValueToInk_0004=1,2,3;10,20\n"
                                   "ColorValueToInk_0005=9,9,9,9;1,2\n"
                                   "ColorNameToInkCount=3\n"
                                   "ColorNameToInk_0000=Spot;A;10,20\n"
                                   "ColorNameToInk_0001=NoAmounts\n"
                                   "ColorNameToInk_0002=B;1,y\n"
                                   "GradationNameToInkCount=1\n"
                                   "GradationNameToInk_0000=Ink;Blue;1,2;3,4\n");
    ASSERT_NE(preset, nullptr);
    const auto values = preset->getColorValueToInks();
    EXPECT_EQ(values.keys(), (QList<qint32>{PropColorReplace::colorValue(1, 2, 3, 4),
                                            PropColorReplace::colorValue(9, 9, 9, 9)}));
    // Names are split from the right: a spot name may hold ";".
    const auto names = preset->getColorNameToInks();
    EXPECT_EQ(names.keys(), QStringList{QStringLiteral("Spot;A")});
    EXPECT_EQ(names.value(QStringLiteral("Spot;A")), (Inks{10, 20}));
    EXPECT_EQ(preset->getGradationNameToInk(QStringLiteral("Ink;Blue")), (Inks{1, 2, 3, 4}));
    // The stored text stays until the kind changes; then only the readable entries remain.
    EXPECT_EQ(preset->getEntryCount(), 10);
    preset->setColorValueToInk(PropColorReplace::colorValue(0, 0, 0, 1), Inks{5, 5});
    EXPECT_EQ(preset->getString(QStringLiteral("ColorValueToInkCount")), QStringLiteral("3"));
    EXPECT_FALSE(preset->containsKey(QStringLiteral("ColorValueToInk_0003")));
    preset->setColorNameToInk(QStringLiteral("C;D"), Inks{7, 8});
    EXPECT_EQ(preset->getString(QStringLiteral("ColorNameToInk_0000")), QStringLiteral("C;D;7,8"));
    EXPECT_EQ(preset->getColorNameToInk(QStringLiteral("C;D")), (Inks{7, 8}));
}

TEST_F(ColorReplaceTest, EntriesAreReadAgainAfterAnyChangeOfTheTable)
{
    using Kind = PropColorReplace::Kind;
    const qint32 first = PropColorReplace::colorValue(0, 0, 0, 1);
    const qint32 middle = PropColorReplace::colorValue(0, 0, 0, 2);
    const auto opened = presetWith("ColorValueToInkCount=3\n"
                                   "ColorValueToInk_0000=0,0,0,1;1,1\n"
                                   "ColorValueToInk_0001=0,0,0,2;2,2\n"
                                   "ColorValueToInk_0002=0,0,0,3;3,3\n");
    ASSERT_NE(opened, nullptr);
    struct Case {
        const char *name;
        std::function<void(PropColorReplace &)> edit;
        qint32 value;
        std::optional<Inks> expected;
    };
    const Case cases[] = {
        {"TextSetByKey",
         [](PropColorReplace &p) {
             p.set(PropColorReplace::entryKey(Kind::ColorValueToInk, 1), QStringLiteral("0,0,0,2;7,7"));
         },
         middle, Inks{7, 7}},
        {"CountLowered", [](PropColorReplace &p) { p.set(QStringLiteral("ColorValueToInkCount"), 1); },
         middle, std::nullopt},
        {"InkColumnsChanged",
         [](PropColorReplace &p) {
             p.set(QLatin1String(PropColorReplace::KEY_MULTI_COLOR_INK_COUNT), 3);
         },
         first, std::nullopt},
        {"ChangedInPlace", [&](PropColorReplace &p) { p.setColorValueToInk(middle, Inks{9, 9}); },
         middle, Inks{9, 9}},
        {"Deleted", [&](PropColorReplace &p) { p.deleteColorValueToInk(middle); }, middle,
         std::nullopt},
        {"Cleared", [](PropColorReplace &p) { p.clear(); }, first, std::nullopt},
        // An object sharing the table (copy) changes it under the other's feet.
        {"ChangedThroughASharer",
         [&](PropColorReplace &p) {
             const std::unique_ptr<settings::AbTextProperty> sharer = p.clone();
             p.copy(sharer.get());
             static_cast<PropColorReplace &>(*sharer).setColorValueToInk(first, Inks{4, 4});
         },
         first, Inks{4, 4}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<settings::AbTextProperty> copy = opened->clone();
        auto &preset = static_cast<PropColorReplace &>(*copy);
        // Read once, so the entries are parsed before the change.
        ASSERT_TRUE(preset.getColorValueToInk(c.value));
        c.edit(preset);
        EXPECT_EQ(preset.getColorValueToInk(c.value), c.expected);
        EXPECT_EQ(preset.getColorValueToInks().value(c.value), c.expected.value_or(Inks()));
    }
    // The opened preset is another table: none of that reached it.
    EXPECT_EQ(opened->getColorValueToInk(middle), (Inks{2, 2}));

    // An entry changed in place is stored as a rewrite of the whole kind stores it.
    const std::unique_ptr<settings::AbTextProperty> rewritten = opened->clone();
    auto &whole = static_cast<PropColorReplace &>(*rewritten);
    auto entries = whole.getColorValueToInks();
    entries.insert(middle, Inks{5, 6});
    whole.setColorValueToInks(entries);
    opened->setColorValueToInk(middle, Inks{5, 6});
    EXPECT_EQ(opened->getProperty().getTable(), whole.getProperty().getTable());
    EXPECT_EQ(entry(*opened, Kind::ColorValueToInk, 1), QStringLiteral("0,0,0,2;5,6"));
}

TEST_F(ColorReplaceTest, APresetOpenedAgainIsReadAgainWhenSavedOrChangedOnDisk)
{
    const QString path = presetPath(kV2Profile + QStringLiteral("_0000"), QStringLiteral("T"));
    const QString bak = path + QStringLiteral(".bak");
    const qint32 color = PropColorReplace::colorValue(0, 0, 0, 1);
    // The first open writes the missing backup; the second takes the file as stored.
    auto preset = presetWith("ColorValueToInkCount=1\nColorValueToInk_0000=0,0,0,1;1,1\n");
    ASSERT_NE(preset, nullptr);
    const auto controler = replace();
    const auto reopen = [&] {
        return controler->getProperty(kV2Profile, std::nullopt, QStringLiteral("T"));
    };
    controler->disposeProperty(preset.get());
    preset = reopen();
    ASSERT_TRUE(QFile::exists(bak));
    struct Case {
        const char *name;
        std::function<void(PropColorReplace &)> change;
        Inks expected;
    };
    const Case cases[] = {
        // Edits given back unsaved are gone.
        {"EditedNotSaved", [&](PropColorReplace &p) { p.setColorValueToInk(color, Inks{5, 5}); },
         Inks{1, 1}},
        // A file of the same size: the save tells, whatever the file times say.
        {"Saved",
         [&](PropColorReplace &p) {
             p.setColorValueToInk(color, Inks{2, 2});
             ASSERT_TRUE(p.saveProperty());
         },
         Inks{2, 2}},
        {"WrittenByAnotherProgram",
         [&](PropColorReplace &) {
             QByteArray text = test::readAll(path);
             text.replace("0,0,0,1;2,2", "0,0,0,1;33,33");
             writeFile(path, text);
         },
         Inks{33, 33}},
        {"Unchanged", [](PropColorReplace &) {}, Inks{33, 33}},
        {"BackupDeleted", [&](PropColorReplace &) { ASSERT_TRUE(QFile::remove(bak)); },
         Inks{33, 33}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.change(*preset);
        controler->disposeProperty(preset.get());
        const auto again = reopen();
        ASSERT_NE(again, nullptr);
        EXPECT_NE(again, preset);
        EXPECT_EQ(again->getColorValueToInk(color), c.expected);
        // Whatever was kept, the file and its backup are there and the same after an open.
        EXPECT_EQ(test::readAll(bak), test::readAll(path));
        preset = again;
    }
}

TEST_F(ColorReplaceTest, EntryCountSumsTheKinds)
{
    const auto preset = presetWith("ColorNameToInkCount=2\nColorValueToLabCount=3\n");
    ASSERT_NE(preset, nullptr);
    EXPECT_EQ(preset->getEntryCount(), 5);
}

TEST_F(ColorReplaceTest, Version101ValueEntriesBecomeGradationsEndingAtZero)
{
    const auto preset = presetWith("ColorValueToInkCount=2\n"
                                   "ColorValueToInk_0000=0,0,0,0;5,6\n"
                                   "ColorValueToInk_0001=0,0,0,1;5,6,7\n",
                                   "1.01");
    ASSERT_NE(preset, nullptr);
    const QByteArray saved =
        test::readAll(presetPath(kV2Profile + QStringLiteral("_0000"), QStringLiteral("T")));
    for (const QByteArray &line :
         {QByteArray("\r\nGradationValueToInk_0000=0,0,0,0;5,6;0,0\r\n"),
          QByteArray("\r\nGradationValueToInkCount=1\r\n"),
          QByteArray("\r\nColorValueToInkCount=0\r\n"), QByteArray("\r\n_VERSION=1.03\r\n"),
          QByteArray("\r\nReplaceMode=0\r\n"), QByteArray("\r\nMonoColorDst=4\r\n")}) {
        SCOPED_TRACE(line.constData());
        EXPECT_TRUE(saved.contains(line));
    }
    EXPECT_FALSE(saved.contains("ColorValueToInk_"));
}

TEST_F(ColorReplaceTest, NewPresetLandsInItsProfileAndInksetFolder)
{
    const auto profile = colorProfile(kV2Profile);
    ASSERT_NE(profile, nullptr);
    const settings::SpecialInksetItem inkset(3, QStringLiteral("Set"),
                                             {settings::InkItem(129, QStringLiteral("W"), 0),
                                              settings::InkItem(136, QStringLiteral("Cl"), 0)});
    const auto controler = replace();
    const auto preset = controler->newProperty(QStringLiteral("Swap"), *profile, inkset);
    ASSERT_NE(preset, nullptr);
    ASSERT_TRUE(preset->saveProperty());
    const QString path = presetPath(kV2Profile + QStringLiteral("_0003"), QStringLiteral("Swap"));
    EXPECT_EQ(preset->getPath(), path);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(preset->getSpInks(), (QList<int>{129, 136}));
    // The clear ink is no column of the multi-colour table; the special ink is the last one.
    const QList<int> columns = preset->getMultiColorInk();
    ASSERT_FALSE(columns.isEmpty());
    EXPECT_EQ(columns.last(), 129);
    EXPECT_FALSE(columns.contains(136));
    EXPECT_EQ(preset->getMonoColorDst(), QList<int>{4});

    EXPECT_TRUE(controler->isExistProperty(kV2Profile, 3, QStringLiteral("swap")));
    EXPECT_EQ(controler->getPropertyIterator(kV2Profile, inkset),
              QStringList{QStringLiteral("Swap")});
    AdjustPresetRegistry::install();
    EXPECT_EQ(jobmodel::IfAdjustPresetRegistry::getInstance().getColorReplacePath(
                  1, kV2Profile, 3, QStringLiteral("Swap")),
              path);
    EXPECT_TRUE(jobmodel::IfAdjustPresetRegistry::getInstance().isExistColorReplace(
        1, kV2Profile, 3, QStringLiteral("Swap")));
    EXPECT_FALSE(jobmodel::IfAdjustPresetRegistry::getInstance().isExistColorReplace(
        1, kV2Profile, 4, QStringLiteral("Swap")));
}

// A profile of a "4 colors + White" ink set carries the white among its own inks; its special set
// is that white. The white is one column of the multi-colour table, not two.
TEST_F(ColorReplaceTest, SpecialInkTheProfileCarriesIsOneColumn)
{
    const auto stored = colorProfile(kV2Profile);
    ASSERT_NE(stored, nullptr);
    settings::DeviceProfile profile(*stored);
    QList<settings::InkItem> inks = profile.getProfileInks();
    inks.append(settings::InkItem(131, QStringLiteral("White"), 16));
    profile.setProfileInks(inks);
    const settings::SpecialInksetItem white(1, QStringLiteral("White"),
                                            {settings::InkItem(131, QStringLiteral("White"), 0)});
    const auto preset = replace()->newProperty(QStringLiteral("W"), profile, white);
    ASSERT_NE(preset, nullptr);
    EXPECT_EQ(preset->getMultiColorInk(), (QList<int>{1, 2, 3, 4, 131}));
}

TEST_F(ColorReplaceTest, SubFolderKeysAndTheirProfiles)
{
    struct Case {
        const char *key;
        const char *profile;
    };
    const Case cases[] = {{"A_B_0007", "A_B"}, {"PROFILE-A_0003", "PROFILE-A"}, {"NoKey", nullptr}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ColorReplaceControler::_getProfileNameFromKey(QString::fromLatin1(c.key)),
                  c.profile ? QString::fromLatin1(c.profile) : QString());
    }
    EXPECT_EQ(ColorReplaceControler::getSubKey(QStringLiteral("A_B"), 7),
              QStringLiteral("A_B_0007"));
    EXPECT_EQ(ColorReplaceControler::getSubKey(QStringLiteral("P"), 12345),
              QStringLiteral("P_12345"));
}

TEST_F(ColorReplaceTest, ListingTakesInstalledProfilesAndMovesFlatPresets)
{
    QDir().mkpath(replaceDir() + QStringLiteral("/Missing_v2_0000"));
    writeFile(presetPath(QStringLiteral("Missing_v2_0000"), QStringLiteral("Kept")),
              "_VERSION=1.03\nProfileName=Missing_v2\n");
    writeFile(replaceDir() + QStringLiteral("/Old.properties"),
              "_VERSION=1.03\nProfileName=" + kV2Profile.toLatin1() +
                  "\nSpecialInkset=3\nMultiColorInkCount=0\n");
    const auto controler = replace();
    const QString moved = presetPath(kV2Profile + QStringLiteral("_0003"), QStringLiteral("Old"));
    EXPECT_TRUE(QFile::exists(moved));
    EXPECT_FALSE(QFile::exists(replaceDir() + QStringLiteral("/Old.properties")));
    EXPECT_EQ(
        controler->getPropertyIterator(kV2Profile, settings::SpecialInksetItem(3, QString(), {})),
        QStringList{QStringLiteral("Old")});
    // The folder of a profile that is not installed is left alone and not listed.
    EXPECT_TRUE(
        controler->getPropertyIterator(QStringLiteral("Missing_v2"), std::nullopt).isEmpty());
    EXPECT_TRUE(
        QFile::exists(presetPath(QStringLiteral("Missing_v2_0000"), QStringLiteral("Kept"))));
}

TEST_F(ColorReplaceTest, APresetOfAnUninstalledProfileDoesNotLoad)
{
    writeFile(presetPath(kV2Profile + QStringLiteral("_0000"), QStringLiteral("Gone")),
              "_VERSION=1.03\nProfileName=Missing_v2\nColorNameToInkCount=1\n");
    const auto preset = replace()->getProperty(kV2Profile, std::nullopt, QStringLiteral("Gone"));
    ASSERT_NE(preset, nullptr);
    EXPECT_FALSE(preset->containsKey(QStringLiteral("ColorNameToInkCount")));
    ASSERT_FALSE(i_oPresenter.messages().isEmpty());
    EXPECT_TRUE(i_oPresenter.messages().last().endsWith(QStringLiteral("No profile Missing_v2.")));
}

// A count far beyond the entries of the file reaches only as far as the last entry present:
// the first change renumbers what is there at once.
TEST_F(ColorReplaceTest, AHugeCountReachesOnlyTheEntriesPresent)
{
    using Kind = PropColorReplace::Kind;
    const auto preset = presetWith("ColorNameToInkCount=2147483647\nColorNameToInk_0000=Red;1,2\n"
                                   "ColorNameToInk_0003=Blue;3,4\n");
    ASSERT_NE(preset, nullptr);
    EXPECT_EQ(preset->getEntryCount(), 4);
    EXPECT_EQ(preset->getColorNameToInks().keys(),
              (QStringList{QStringLiteral("Blue"), QStringLiteral("Red")}));
    preset->setColorNameToInk(QStringLiteral("Green"), Inks{5, 6});
    EXPECT_EQ(preset->getString(QStringLiteral("ColorNameToInkCount")), QStringLiteral("3"));
    EXPECT_EQ(entry(*preset, Kind::ColorNameToInk, 0), QStringLiteral("Blue;3,4"));
    EXPECT_EQ(entry(*preset, Kind::ColorNameToInk, 1), QStringLiteral("Green;5,6"));
    EXPECT_EQ(entry(*preset, Kind::ColorNameToInk, 2), QStringLiteral("Red;1,2"));
    EXPECT_FALSE(preset->containsKey(PropColorReplace::entryKey(Kind::ColorNameToInk, 3)));
}

// A preset whose file was refused (here its profile line is torn) is not saved over that file:
// the edits of the session fail to save and the file stays whole until the operator removes it.
TEST_F(ColorReplaceTest, ARefusedFileIsNotWrittenOver)
{
    const QString path = presetPath(kV2Profile + QStringLiteral("_0000"), QStringLiteral("Torn"));
    const QByteArray torn = "_VERSION=1.03\nProfileNa\nSpecialInkset=0\nMultiColorInk=1,2\n"
                            "MultiColorInkCount=2\nColorNameToInkCount=1\n"
                            "ColorNameToInk_0000=Red;1,2\n";
    writeFile(path, torn);
    const auto preset = replace()->getProperty(kV2Profile, std::nullopt, QStringLiteral("Torn"));
    ASSERT_NE(preset, nullptr);
    EXPECT_TRUE(preset->isDamaged());
    preset->setColorNameToInk(QStringLiteral("Green"), Inks{5, 6});
    i_oPresenter.forget();
    EXPECT_FALSE(preset->saveProperty());
    EXPECT_EQ(test::readAll(path), torn);
    EXPECT_EQ(i_oPresenter.messages(), QStringList{QStringLiteral("Cannot save %1.").arg(path)});

    // Once the file is gone the preset can be written again.
    ASSERT_TRUE(QFile::remove(path));
    preset->set(QStringLiteral("ProfileName"), kV2Profile);
    EXPECT_TRUE(preset->saveProperty());
    EXPECT_FALSE(preset->isDamaged());
    EXPECT_TRUE(test::readAll(path).contains("ProfileName=" + kV2Profile.toLatin1()));
}

} // namespace
} // namespace kelp::printsettings
