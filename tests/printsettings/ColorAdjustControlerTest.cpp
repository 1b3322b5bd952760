// The colour and separation adjust registries and their controllers: folders per model and
// profile, listing (letter case, backup-only names, old flat presets), the shared preset limit,
// the name check, removal and names read from documents.
#include "PresetTestSupport.h"

#include "printsettings/AdjustPresetRegistry.h"
#include "printsettings/PropColorAdjustV1_2.h"

#include "foundation/ClassUtil.h"
#include "foundation/values/STRING.h"

#include <gtest/gtest.h>

namespace kelp::printsettings {
namespace {

using presettest::kSepProfile;
using presettest::kV2Profile;
using presettest::kV3Profile;
using presettest::writeBytes;

// Drives the preset controllers over real folders. Tests put files under colorDir() or sepDir(),
// get the controller through color() or separation(), then compare its answers with what is left
// on disk. Files in place before color() is called are found, and flat ones moved, without further
// calls; files written later count after listupProperties(). The list of names and the files are
// separate state, so a name can be listed without a file, or vanish while its file stays.
class ColorAdjustControlerTest : public presettest::PresetFixture {};

TEST_F(ColorAdjustControlerTest, OneControlerPerModelWithItsOwnFolder)
{
    const auto first = color();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPropertyDir(), colorDir());
    EXPECT_TRUE(QFileInfo(colorDir()).isDir());
    // Printer 3 differs only by its inner code: the same model key "010501".
    EXPECT_EQ(ClColorAdjustControlers::getInstance().getControler(2), first);
    EXPECT_EQ(ClColorAdjustControlers::getInstance().getControler(3), first);
    EXPECT_TRUE(ClColorAdjustControlers::getInstance().isExistControler(3));
    const auto other = ClColorAdjustControlers::getInstance().getControler(5);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, first);
    // The last path part is the model key, so printer 5 with "060105" shares no presets with the
    // printers keyed "010501".
    EXPECT_EQ(other->getPropertyDir(), i_oDir.path() + QStringLiteral("/Adjust/Color/060105"));
    EXPECT_EQ(separation()->getPropertyDir(), sepDir());
    // An unknown printer gets nothing, and nothing is kept.
    EXPECT_EQ(ClColorAdjustControlers::getInstance().getControler(9), nullptr);

    // The class-by-name factory hands out the same controllers by print method.
    AdjustPresetRegistry::install();
    // The two calls differ only in the last argument, which picks the kind: 0 gives the colour
    // controller, 2 the separation one. Comparing interface pointers proves that the very same
    // object is handed out, not an equal one.
    EXPECT_EQ(foundation::ClassUtil::getColorAdjustControlerInstance(1, 0),
              static_cast<foundation::IfColorAdjustControler *>(first.get()));
    EXPECT_EQ(foundation::ClassUtil::getColorAdjustControlerInstance(1, 2),
              static_cast<foundation::IfColorAdjustControler *>(separation().get()));
    // The registry is held statically and would outlive this test, so it is cleared here to keep
    // later tests from reaching it.
    jobmodel::IfAdjustPresetRegistry::setInstance(nullptr);
}

TEST_F(ColorAdjustControlerTest, ListingIgnoresCaseAndKeepsBackupOnlyNames)
{
    const QString dir = colorDir() + QLatin1Char('/') + kV2Profile + QLatin1Char('/');
    QDir().mkpath(dir);
    writeBytes(dir + QStringLiteral("a.properties"), "_VERSION=1.04\n");
    writeBytes(dir + QStringLiteral("b.properties.bak"), "_VERSION=1.04\n");
    writeBytes(dir + QStringLiteral("A.properties.bak"), "_VERSION=1.04\n");
    writeBytes(dir + QStringLiteral("x.y.properties"), "_VERSION=1.04\n");
    writeBytes(dir + QStringLiteral("notes.txt"), "-");
    // A folder of a profile that is not installed is not listed and stays.
    QDir().mkpath(colorDir() + QStringLiteral("/Unknown_profile"));
    writeBytes(colorDir() + QStringLiteral("/Unknown_profile/c.properties"), "_VERSION=1.04\n");

    const auto controler = color();
    ASSERT_NE(controler, nullptr);
    // Five files give three names. a.properties and A.properties.bak fold into one entry spelled
    // as the main file, b is known from its backup alone, x.y keeps its inner dot because only the
    // final ending is cut, and notes.txt is passed over.
    EXPECT_EQ(controler->getPropertyIterator(kV2Profile),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("x.y")}));
    // A profile name differing in letter case finds the folder.
    EXPECT_EQ(controler->getPropertyIterator(kV2Profile.toUpper()).size(), 3);
    EXPECT_TRUE(controler->getPropertyIterator(QStringLiteral("Unknown_profile")).isEmpty());
    EXPECT_TRUE(QFile::exists(colorDir() + QStringLiteral("/Unknown_profile/c.properties")));

    // The lost file comes back from its backup when its existence is asked.
    EXPECT_TRUE(controler->isExistProperty(kV2Profile, QStringLiteral("B")));
    // Asked for as "B", the preset comes back under its listed spelling "b". On a case-sensitive
    // file system B.properties would be a second file beside the backup.
    EXPECT_TRUE(QFile::exists(dir + QStringLiteral("b.properties")));
    EXPECT_FALSE(controler->isExistProperty(kV2Profile, QStringLiteral("missing")));
}

TEST_F(ColorAdjustControlerTest, NewNameOfAnotherCaseReplacesTheListedSpelling)
{
    const auto controler = color();
    const auto profile = colorProfile(kV2Profile);
    ASSERT_NE(profile, nullptr);
    // Neither preset is saved, so the listing must come from the names the controller holds and
    // not from files. "abc" followed by "ABC" leaves one entry, in the later spelling.
    ASSERT_NE(controler->newProperty(QStringLiteral("abc"), profile), nullptr);
    ASSERT_NE(controler->newProperty(QStringLiteral("ABC"), profile), nullptr);
    EXPECT_EQ(controler->getPropertyIterator(kV2Profile), QStringList{QStringLiteral("ABC")});
}

TEST_F(ColorAdjustControlerTest, NameCheckTexts)
{
    const auto controler = color();
    struct Case {
        const char *name;
        QString input;
        QString message; // null: accepted
    };
    // The row with several characters fixes the order of the report: "|a:b|\" holds a bar, a
    // colon, a second bar and a backslash, and the message shows backslash, colon, bar. Each is
    // named once, in the order of the checker's own list and not of the input.
    const Case cases[] = {
        {"Plain", QStringLiteral("Gloss"), QString()},
        {"Empty", QString(), QStringLiteral("No name.")},
        {"QuestionMark", QStringLiteral("a?b"), QStringLiteral("Invalid [?].")},
        {"SeveralOnceEachInListOrder", QStringLiteral("|a:b|\\"),
         QStringLiteral("Invalid [\\:|].")},
        {"Slash", QStringLiteral("a/b"), QStringLiteral("Invalid [/].")},
        {"Dot", QStringLiteral("."), QStringLiteral("Invalid [.].")},
        {"DotDot", QStringLiteral(".."), QStringLiteral("Invalid [.].")},
        {"TrailingDot", QStringLiteral("Gloss."), QStringLiteral("Invalid [.].")},
        {"TrailingBlank", QStringLiteral("Gloss "), QStringLiteral("Invalid [ ].")},
        {"TooLong", QString(300, QLatin1Char('g')), QStringLiteral("Too long.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        foundation::STRING message;
        // A null message in the table marks an accepted name, so only the "Plain" row expects
        // true. QString compares null and empty as equal, so the message check below does not
        // depend on which of the two an accepted name leaves.
        EXPECT_EQ(controler->checkPropertyName(message, c.input), c.message.isNull());
        EXPECT_EQ(message.getString(), c.message);
    }
}

TEST_F(ColorAdjustControlerTest, PresetLimitCountsEveryProfile)
{
    // 299 presets over two profiles: one more may be made; with 300 none.
    for (const QString &profile : {kV2Profile, kV3Profile})
        QDir().mkpath(colorDir() + QLatin1Char('/') + profile);
    // i runs from 0 to 298: the 150 even numbers go to the version 3 profile and the 149 odd ones
    // to version 2. Neither folder comes near 300 alone, so only a count over both can reach the
    // limit. The files are empty, which shows that counting does not depend on valid content.
    for (int i = 0; i < 299; ++i) {
        const QString profile = i % 2 ? kV2Profile : kV3Profile;
        writeBytes(colorDir() + QStringLiteral("/%1/p%2.properties").arg(profile).arg(i), "");
    }
    auto controler = color();
    EXPECT_TRUE(controler->checkPropertyCount());
    writeBytes(colorDir() + QStringLiteral("/%1/last.properties").arg(kV2Profile), "");
    // The 300th file was written without the controller, so the names must be listed again before
    // the count can include it.
    controler->listupProperties();
    EXPECT_FALSE(controler->checkPropertyCount());
    // The separation kind keeps its own count.
    EXPECT_TRUE(separation()->checkPropertyCount());
}

TEST_F(ColorAdjustControlerTest, RemovalTouchesFilesOnlyOfOpenedPresets)
{
    const auto controler = color();
    const auto v2 = colorProfile(kV2Profile);
    const auto v3 = colorProfile(kV3Profile);
    for (const auto &profile : {v2, v3}) {
        // Both presets are saved under one name, so the later removal has a twin in the other
        // profile that it could hit by mistake.
        const auto preset = controler->newProperty(QStringLiteral("Gloss"), profile);
        ASSERT_NE(preset, nullptr);
        ASSERT_TRUE(preset->saveProperty());
    }
    const QString v2Dir = colorDir() + QLatin1Char('/') + kV2Profile;
    const QString v3Dir = colorDir() + QLatin1Char('/') + kV3Profile;
    writeBytes(v2Dir + QStringLiteral("/Listed.properties"), "_VERSION=1.04\n");
    // Listing again makes the new file known by name without opening it, which is the state the
    // next removal needs.
    controler->listupProperties();

    // Listed but never opened: the name goes, the file stays.
    EXPECT_TRUE(controler->removeProperty(kV2Profile, QStringLiteral("Listed")));
    EXPECT_TRUE(QFile::exists(v2Dir + QStringLiteral("/Listed.properties")));
    EXPECT_EQ(controler->getPropertyIterator(kV2Profile), QStringList{QStringLiteral("Gloss")});

    // Opened presets of one name in two profiles are independent.
    ASSERT_NE(controler->getProperty(v2, QStringLiteral("Gloss")), nullptr);
    EXPECT_TRUE(controler->removeProperty(kV2Profile, QStringLiteral("Gloss")));
    EXPECT_FALSE(QFile::exists(v2Dir + QStringLiteral("/Gloss.properties")));
    EXPECT_FALSE(QFile::exists(v2Dir + QStringLiteral("/Gloss.properties.bak")));
    // The last preset of the profile takes its folder along, with the stray file in it.
    EXPECT_FALSE(QFileInfo::exists(v2Dir));
    EXPECT_TRUE(QFile::exists(v3Dir + QStringLiteral("/Gloss.properties")));
    EXPECT_EQ(controler->getPropertyIterator(kV3Profile), QStringList{QStringLiteral("Gloss")});
}

TEST_F(ColorAdjustControlerTest, FlatPresetsMoveIntoTheirProfileFolder)
{
    const QString profileDir = colorDir() + QLatin1Char('/') + kV2Profile;
    QDir().mkpath(profileDir);
    // ProfileName tells which profile folder a flat file belongs to. Keeping the text as bytes
    // lets the checks below tell a plain move from a rewrite.
    const QByteArray flat =
        "#Color adjust setting (~v2)\r\nProfileCode=1027\r\nProfileName=" + kV2Profile.toLatin1() +
        "\r\n_VERSION=1.04\r\n";
    // The extra line makes this content differ from the flat one, so the bytes found at the end
    // show which of the two files won.
    const QByteArray kept = flat + "g_TotalDensity=5\r\n";
    // Three situations are set up: Old has no counterpart and moves with its backup, Same meets an
    // identical file and needs no question, and Differ meets other content and must ask.
    writeBytes(colorDir() + QStringLiteral("/Old.properties"), flat);
    writeBytes(colorDir() + QStringLiteral("/Old.properties.bak"), flat);
    writeBytes(colorDir() + QStringLiteral("/Same.properties"), flat);
    writeBytes(profileDir + QStringLiteral("/Same.properties"), flat);
    writeBytes(colorDir() + QStringLiteral("/Differ.properties"), flat);
    writeBytes(profileDir + QStringLiteral("/Differ.properties"), kept);

    // The move happens while the controller is obtained, so all flat files have to be in place
    // before this call.
    const auto controler = color();
    ASSERT_NE(controler, nullptr);
    for (const char *name : {"Old", "Same", "Differ"}) {
        SCOPED_TRACE(name);
        // The flat file goes in all three cases, even for Differ, where the answer was no:
        // declining keeps the file in the profile folder but does not leave the flat one behind.
        EXPECT_FALSE(QFile::exists(colorDir() + QStringLiteral("/%1.properties").arg(name)));
        EXPECT_FALSE(QFile::exists(colorDir() + QStringLiteral("/%1.properties.bak").arg(name)));
    }
    EXPECT_EQ(test::readAll(profileDir + QStringLiteral("/Old.properties")), flat);
    EXPECT_EQ(test::readAll(profileDir + QStringLiteral("/Old.properties.bak")), flat);
    // Only the differing file asks; the answer no keeps the one in the profile folder.
    ASSERT_EQ(i_oPresenter.questions().size(), 1);
    EXPECT_TRUE(i_oPresenter.questions().first().startsWith(QStringLiteral("Overwrite?\n")));
    EXPECT_EQ(test::readAll(profileDir + QStringLiteral("/Differ.properties")), kept);
    EXPECT_EQ(
        controler->getPropertyIterator(kV2Profile),
        (QStringList{QStringLiteral("Differ"), QStringLiteral("Old"), QStringLiteral("Same")}));
    const auto moved = controler->getProperty(colorProfile(kV2Profile), QStringLiteral("Old"));
    ASSERT_NE(moved, nullptr);
    // Being listed is not enough; the moved file must also load as a full preset from its new
    // place.
    EXPECT_TRUE(moved->isComplete());
}

TEST_F(ColorAdjustControlerTest, NamesFromDocumentsStayInsideTheModelFolder)
{
    const auto controler = color();
    // A profile or preset name that would climb out of the folder gives a null path, so a caller
    // has to test for null before using the result.
    EXPECT_TRUE(controler->getPropertyPath(QStringLiteral(".."), QStringLiteral("x")).isNull());
    EXPECT_TRUE(controler->getPropertyPath(kV2Profile, QStringLiteral("../../x")).isNull());
    EXPECT_FALSE(controler->isExistProperty(kV2Profile, QStringLiteral("../x")));
    EXPECT_EQ(controler->newProperty(QStringLiteral("a/b"), colorProfile(kV2Profile)), nullptr);
    EXPECT_EQ(controler->getPropertyPath(kV2Profile, QStringLiteral("Gloss")),
              colorDir() + QLatin1Char('/') + kV2Profile + QStringLiteral("/Gloss.properties"));

    // The job documents ask through the installed registry.
    const auto *previous =
        jobmodel::IfAdjustPresetRegistry::setInstance(&AdjustPresetRegistry::getInstance());
    const auto preset = controler->newProperty(QStringLiteral("Gloss"), colorProfile(kV2Profile));
    ASSERT_NE(preset, nullptr);
    const auto &registry = jobmodel::IfAdjustPresetRegistry::getInstance();
    // A new preset lives only in memory until it is saved. The registry answers for the file, so
    // the same question gives false before saveProperty() and true after it.
    EXPECT_FALSE(registry.isExistColorAdjust(1, kV2Profile, QStringLiteral("Gloss")));
    ASSERT_TRUE(preset->saveProperty());
    EXPECT_TRUE(registry.isExistColorAdjust(1, kV2Profile, QStringLiteral("Gloss")));
    EXPECT_EQ(registry.getColorAdjustPath(1, kV2Profile, QStringLiteral("Gloss")),
              preset->getPath());
    // The colour preset of the same name must not count here, because each kind looks in its own
    // folder.
    EXPECT_FALSE(registry.isExistSeparationAdjust(1, kSepProfile, QStringLiteral("Gloss")));
    jobmodel::IfAdjustPresetRegistry::setInstance(previous);
}

} // namespace
} // namespace kelp::printsettings
