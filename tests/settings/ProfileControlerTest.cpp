// The profile controllers and their registries: building from the database, the cache in
// "Profile/Cache" and its rule (newer database, backup database, unreadable or foreign files),
// lookups, shared and separate controllers per model, and the input-profile controllers.

#include "ProfileTestSupport.h"

#include "settings/ClProfileControler.h"
#include "settings/DeviceProfile.h"
#include "settings/HalftoneGroup.h"
#include "settings/InputProfile.h"
#include "settings/ProfileCache.h"
#include "settings/SpProfileControler.h"
#include "settings/ProfileUtil.h"
#include "settings/SpecialInksetItem.h"

#include "foundation/ClassUtil.h"

#include <gtest/gtest.h>

namespace kelp::settings {
namespace {

using foundation::ProfileDbAccess;

class ProfileControlerTest : public profiletest::ProfileFixture {
protected:
    ProfileControlerTest() { useDatabase(QStringLiteral("OneModel.mdb")); }

    // The cache file of printer 1's separation controller, which printer 2 shares. Printer 3 has
    // another one, ending in 01050101.
    QString spCache() const { return cacheDir() + QStringLiteral("SeparationProfile_01050100.xml"); }

    // A fresh registry, so the next request builds the controller again, with counted calls.
    std::shared_ptr<SpProfileControler> rebuildSeparation(int printerNo = 1)
    {
        // The registry has to go first, or the controller it holds would be answered and nothing
        // built. The counts are cleared after that and before the request, so calls() tells what
        // this one construction asked of the database.
        SpProfileControlers::resetForTest();
        ProfileDbAccess::resetCallCountsForTest();
        return SpProfileControlers::getInstance().getControler(printerNo);
    }
};

TEST_F(ProfileControlerTest, FirstConstructionReadsEveryProfileAndWritesTheCache)
{
    const auto controler = rebuildSeparation();
    ASSERT_NE(controler, nullptr);
    // One read for each of the three installed profiles 11, 12 and 13. Together with the 0 in the
    // next test this number shows whether the cache was used.
    EXPECT_EQ(calls("selectDeviceProfile"), 3);
    EXPECT_TRUE(QFileInfo::exists(spCache()));
    EXPECT_EQ(controler->getInstallCount(), 3);
    EXPECT_EQ(controler->getKeyIterator(), (QList<int>{11, 12, 13}));
    EXPECT_EQ(controler->getDefaultProfileCode(), 12);

    // Names are found whatever their case: "matte_V3_gb" finds profile 12, which is stored as
    // Matte_v3_GB.
    EXPECT_EQ(controler->getProfileCode(QStringLiteral("matte_V3_gb")), 12);
    EXPECT_FALSE(controler->getProfileCode(QString()).has_value());
    EXPECT_FALSE(controler->getProfileCode(QStringLiteral("Retired_v2")).has_value());
    EXPECT_TRUE(controler->isProfileInstalled(QStringLiteral("BANNER_V3")));
    EXPECT_FALSE(controler->isProfileInstalled(QString()));
    // The optional is written out to choose the overload that takes a code, apart from the one
    // that takes a name.
    EXPECT_TRUE(controler->isProfileInstalled(std::optional<int>(13)));
    EXPECT_FALSE(controler->isProfileInstalled(std::optional<int>(14)));
    EXPECT_EQ(controler->getProfileName(11), QStringLiteral("Glossy_v2"));
    // An unknown code gives an empty name, whereas the lookup of its profile information below
    // gives null.
    EXPECT_EQ(controler->getProfileName(99), QString(QLatin1String("")));
    ASSERT_NE(controler->getProfileInfo(QStringLiteral("glossy_v2")), nullptr);
    EXPECT_EQ(controler->getProfileInfo(QStringLiteral("glossy_v2"))->getCode(), 11);
    EXPECT_EQ(controler->getProfileInfo(std::optional<int>(99)), nullptr);
    EXPECT_TRUE(controler->isProfileExist(std::optional<int>(12)));
    EXPECT_FALSE(controler->isProfileExist(std::optional<int>(14)));
    EXPECT_EQ(i_oEpilogue.iExit, 0);
}

TEST_F(ProfileControlerTest, SecondConstructionAsksOnlyForTheInstalledCodes)
{
    // Fills the cache for the second construction. Its own calls do not matter, as the next
    // rebuild clears the counts.
    rebuildSeparation();
    const QByteArray written = test::readAll(spCache());
    const QDateTime writtenAt = QFileInfo(spCache()).lastModified();

    const auto controler = rebuildSeparation();
    // The installed codes and the default are asked for even with a current cache, since both may
    // change without it. Only the details of the profiles come from the file.
    EXPECT_EQ(calls("countInstalledSeparationProfile"), 1);
    EXPECT_EQ(calls("enumInstalledSeparationProfileID"), 1);
    EXPECT_EQ(calls("getDefaultSeparationProfile"), 1);
    for (const char *operation : {"selectDeviceProfile", "enumProfilePass", "enumProfileInk",
                                  "enumProfileSpecialInkset", "getRecomendedFeedCorrection"}) {
        SCOPED_TRACE(operation);
        EXPECT_EQ(calls(operation), 0);
    }
    // Unchanged installed codes leave the cache as it was.
    EXPECT_EQ(test::readAll(spCache()), written);
    // The bytes alone would also match after writing the same content again; the unchanged time
    // shows that the file was not written at all.
    EXPECT_EQ(QFileInfo(spCache()).lastModified(), writtenAt);
    ASSERT_NE(controler->getProfileInfo(std::optional<int>(12)), nullptr);
    // The database was not asked for inks in this construction, so the three found here were read
    // from the cache.
    EXPECT_EQ(controler->getProfileInfo(std::optional<int>(12))->getProfileInks().size(), 3);
    EXPECT_EQ(controler->getProfileCode(QStringLiteral("Banner_v3")), 13);
}

TEST_F(ProfileControlerTest, UninstalledProfileLeavesTheMapAndTheCacheIsRewritten)
{
    rebuildSeparation();
    // This database lacks the installed profile 13. Putting it in place changes the file's time,
    // so the time is set back below; otherwise the cache would count as outdated and be rebuilt
    // from scratch.
    useDatabase(QStringLiteral("OneModelUninstalled.mdb"));
    // The database as old as the cache: the cache stays current and is read.
    setModifiedRelative(dbPath(), spCache(), 0);
    const QByteArray before = test::readAll(spCache());

    const auto controler = rebuildSeparation();
    // No profile is read again although the set has changed: the controller drops the entry for 13
    // from what the cache gave and writes the remaining two back.
    EXPECT_EQ(calls("selectDeviceProfile"), 0);
    EXPECT_EQ(controler->getKeyIterator(), (QList<int>{11, 12}));
    EXPECT_FALSE(controler->getProfileCode(QStringLiteral("Banner_v3")).has_value());
    const QByteArray after = test::readAll(spCache());
    EXPECT_NE(after, before);
    EXPECT_FALSE(after.contains("Banner_v3"));
    EXPECT_TRUE(after.contains("Matte_v3_GB"));
}

TEST_F(ProfileControlerTest, CacheRuleDecidesWhetherTheCacheIsRead)
{
    struct Case {
        const char *name;
        // Seconds after the cache's time when positive, before it when negative.
        int dbSeconds;     // Profile.mdb's time relative to the cache
        int backupSeconds; // Profile_Backup.mdb's, 0 = no backup database
        int expectedReads;
        // Rows that leave this out get no padding.
        qsizetype padding = 0; // blanks added to the cache written, past what a settings file holds
    };
    // Three reads mean a rebuild, none means that the cache was used. In the third row the newer
    // Profile.mdb alone would force a rebuild, but once a backup database exists its time is the
    // one compared. In the fourth row the same rule works the other way round.
    const Case cases[] = {
        {"database touched after the cache: rebuilt", 10, 0, 3},
        {"database as old as the cache: current", 0, 0, 0},
        {"older backup database decides, newer database ignored", 10, -10, 0},
        {"newer backup database: rebuilt", -10, 10, 3},
        {"a current cache of many profiles' size: read", 0, 0, 0, qsizetype(10) << 20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A backup left by the row before would decide this row as well.
        QFile::remove(profileDir() + QStringLiteral("Profile_Backup.mdb"));
        rebuildSeparation();
        if (c.padding > 0) {
            QByteArray cache = test::readAll(spCache());
            const qsizetype end = cache.lastIndexOf("</java>");
            ASSERT_GT(end, 0);
            // Blanks before the closing tag keep the XML well formed and its content the same, so
            // only the size differs: 10 << 20 is 10,485,760 bytes.
            cache.insert(end, QByteArray(c.padding, ' '));
            textproptest::writeBytes(spCache(), cache);
        }
        // The times are set last, since writing the padded cache has just changed the time they
        // are measured against.
        setModifiedRelative(dbPath(), spCache(), c.dbSeconds);
        if (c.backupSeconds != 0) {
            useDatabase(QStringLiteral("OneModel.mdb"), QStringLiteral("Profile_Backup.mdb"));
            setModifiedRelative(profileDir() + QStringLiteral("Profile_Backup.mdb"), spCache(),
                                c.backupSeconds);
        }
        const auto controler = rebuildSeparation();
        EXPECT_EQ(calls("selectDeviceProfile"), c.expectedReads);
        // Rebuilt or read, the controller must come out with the same three profiles.
        EXPECT_EQ(controler->getInstallCount(), 3);
        EXPECT_TRUE(QFileInfo::exists(spCache()));
    }
    QFile::remove(profileDir() + QStringLiteral("Profile_Backup.mdb"));
}

TEST_F(ProfileControlerTest, UnreadableOrForeignCacheIsRebuiltSilently)
{
    // Three kinds of failure: text that is no XML, well-formed XML naming a class that has no
    // place in a cache, and a proper cache whose entry is of the wrong profile type.
    const QByteArray contents[] = {
        QByteArray("not xml at all"),
        QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<java version=\"17\" "
                   "class=\"java.beans.XMLDecoder\">\n <object class=\"java.lang.Runtime\"/>\n"
                   "</java>\n"),
        // A cache of input profiles where device profiles belong.
        QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<java version=\"17\" "
                   "class=\"java.beans.XMLDecoder\">\n <object class=\"rip.profile.ProfileCache\">\n"
                   "  <void property=\"profiles\">\n   <void method=\"put\">\n    <int>11</int>\n"
                   "    <object class=\"rip.profile.InputProfile\"/>\n   </void>\n  </void>\n"
                   " </object>\n</java>\n"),
    };
    for (const QByteArray &content : contents) {
        SCOPED_TRACE(content.left(60).toStdString());
        rebuildSeparation();
        textproptest::writeBytes(spCache(), content);
        // The database is made older than the cache, so by its time the file is current and only
        // its content can cause the rebuild.
        setModifiedRelative(dbPath(), spCache(), -10);
        // Forgets what the presenter was given so far, so the checks below cover this rebuild
        // alone.
        i_oPresenter.forget();
        const auto controler = rebuildSeparation();
        EXPECT_EQ(calls("selectDeviceProfile"), 3);
        EXPECT_EQ(controler->getInstallCount(), 3);
        // The bad file must be replaced, otherwise the next start would have to read all profiles
        // again.
        EXPECT_NE(test::readAll(spCache()), content);
        EXPECT_TRUE(i_oPresenter.messages().isEmpty());
        EXPECT_TRUE(i_oPresenter.questions().isEmpty());
    }
    EXPECT_EQ(i_oEpilogue.iExit, 0);
}

TEST_F(ProfileControlerTest, ControlersArePerModelSubCodeAndInnerCode)
{
    SpProfileControlers &registry = SpProfileControlers::getInstance();
    EXPECT_FALSE(registry.isExistControler(1));
    const auto first = registry.getControler(1);
    // Asking for printer 1 made the controller that printer 2 uses too, since both have the same
    // model codes.
    EXPECT_TRUE(registry.isExistControler(2));
    EXPECT_EQ(registry.getControler(2), first);
    const auto plus = registry.getControler(3);
    ASSERT_NE(plus, nullptr);
    EXPECT_NE(plus, first);
    EXPECT_EQ(plus->getKeyIterator(), (QList<int>{31}));
    EXPECT_TRUE(QFileInfo::exists(cacheDir() + QStringLiteral("SeparationProfile_01050101.xml")));
    // The registry's own lookup needs no printer number: it finds the name in the controller made
    // for printer 3.
    ASSERT_NE(registry.getProfileInfo(QStringLiteral("plus_v2")), nullptr);
    EXPECT_EQ(registry.getProfileInfo(QStringLiteral("plus_v2"))->getCode(), 31);
    EXPECT_EQ(registry.getProfileInfo(QStringLiteral("nobody")), nullptr);
    // An unregistered printer has no controller.
    EXPECT_EQ(registry.getControler(9), nullptr);
    EXPECT_FALSE(registry.isExistControler(9));
    // Disposing of the controller by way of printer 1 takes it from printer 2 as well, while
    // printer 3 keeps its own.
    registry.disposeControler(1);
    EXPECT_FALSE(registry.isExistControler(2));
    EXPECT_TRUE(registry.isExistControler(3));
}

TEST_F(ProfileControlerTest, ModelWithoutInstalledProfilesAsksNoDefault)
{
    const QString cache = cacheDir() + QStringLiteral("SeparationProfile_01990100.xml");
    // No controller has been built yet in this test, so the cache folder may not exist and is made
    // here.
    QDir().mkpath(cacheDir());
    const QByteArray empty = ProfileCache::encode({});
    textproptest::writeBytes(cache, empty);
    // With an older database the empty cache counts as current, so the test can check that it is
    // left as it is.
    setModifiedRelative(dbPath(), cache, -10);
    const auto controler = rebuildSeparation(4);
    ASSERT_NE(controler, nullptr);
    // An installed count of 0 ends the questions: neither the list of codes nor the default is
    // asked for, and the abort sequence does not run.
    EXPECT_EQ(calls("getDefaultSeparationProfile"), 0);
    EXPECT_EQ(calls("enumInstalledSeparationProfileID"), 0);
    EXPECT_EQ(controler->getInstallCount(), 0);
    EXPECT_FALSE(controler->getDefaultProfileCode().has_value());
    EXPECT_FALSE(controler->getProfileCode(QStringLiteral("Glossy_v2")).has_value());
    EXPECT_FALSE(controler->isProfileInstalled(std::optional<int>(11)));
    EXPECT_EQ(test::readAll(cache), empty);
    EXPECT_EQ(i_oEpilogue.iExit, 0);
}

TEST_F(ProfileControlerTest, FailedQueriesReportAndRunTheAbortSequence)
{
    const char *operations[] = {"countInstalledSeparationProfile",
                                "enumInstalledSeparationProfileID", "getDefaultSeparationProfile",
                                "selectDeviceProfile"};
    int expected = 0;
    for (const char *operation : operations) {
        SCOPED_TRACE(operation);
        // With a cache in place the profiles would not be read from the database, and the failure
        // of selectDeviceProfile could not occur.
        QFile::remove(spCache());
        // Names the one library call that is to fail, such as "VexPdbAccs7.selectDeviceProfile".
        // The guard belongs to the loop body, so every round sets its own.
        textproptest::EnvGuard fail("KELP_VEX_FAIL",
                                    QStringLiteral("VexPdbAccs7.") + QLatin1String(operation));
        rebuildSeparation();
        // One failing operation may run the abort sequence more than once, so the count is checked
        // as a minimum. If the first row raises it from 0 to 3, expected becomes 3 and the next
        // row must reach at least 4.
        EXPECT_GE(i_oEpilogue.iExit, ++expected);
        expected = i_oEpilogue.iExit;
        EXPECT_TRUE(i_oPresenter.messages().contains(QStringLiteral("Profile database failed.")));
    }
}

TEST_F(ProfileControlerTest, RemoveCacheDeletesOnlyThisControlersFile)
{
    const auto controler = rebuildSeparation();
    ASSERT_TRUE(QFileInfo::exists(spCache()));
    EXPECT_EQ(controler->queryCachePath(), spCache());
    EXPECT_TRUE(controler->removeCache());
    EXPECT_FALSE(QFileInfo::exists(spCache()));
    // A second removal finds no file and still succeeds: the answer says that no cache is left,
    // not that one was deleted.
    EXPECT_TRUE(controler->removeCache());
}

TEST_F(ProfileControlerTest, ColourControlerReadsHalftonesAndSpecialInksets)
{
    ClProfileControlers &registry = ClProfileControlers::getInstance();
    const auto controler = registry.getControler(1);
    ASSERT_NE(controler, nullptr);
    // Colour and separation profiles of the same model have separate cache files, told apart by
    // the prefix.
    EXPECT_TRUE(QFileInfo::exists(cacheDir() + QStringLiteral("ColorProfile_01050100.xml")));
    EXPECT_EQ(controler->getKeyIterator(), (QList<int>{21}));
    EXPECT_EQ(controler->getDefaultProfileCode(), 21);
    const auto group = controler->getHalftoneGroup(1);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->getHalftoneName(2), QStringLiteral("Dither"));
    EXPECT_EQ(controler->getHalftoneGroup(2), nullptr);

    ASSERT_TRUE(registry.getSpecialInksetItem(QStringLiteral("7,9")).has_value());
    EXPECT_EQ(registry.getSpecialInksetItem(QStringLiteral("7,9"))->getCode(), 5);
    EXPECT_FALSE(registry.getSpecialInksetItem(QString()).has_value());
    // The inks are compared as written, so their order counts: "7,9" finds the inkset with code 5
    // and "9,7" finds none.
    EXPECT_FALSE(registry.getSpecialInksetItem(QStringLiteral("9,7")).has_value());
    ASSERT_NE(registry.getProfileInfo(std::optional<int>(21)), nullptr);
    // Code 11 is a separation profile, which the colour registry does not know.
    EXPECT_EQ(registry.getProfileInfo(std::optional<int>(11)), nullptr);
    ASSERT_NE(registry.getProfileInfo(QStringLiteral("FULL_V3")), nullptr);
    EXPECT_EQ(registry.getProfileInfo(QStringLiteral("FULL_V3"))->getCode(), 21);
}

TEST_F(ProfileControlerTest, InputControlersAnswerModelDefaultsWhenInstalled)
{
    // There is one controller for all printers here, and the printer number is passed only when
    // the default is asked for.
    RgbProfileControler &rgb = RgbProfileControler::getInstance();
    EXPECT_EQ(rgb.getInstallCount(), 2);
    EXPECT_EQ(rgb.getProfileCode(QStringLiteral("SRGB.ICM")), 2);
    EXPECT_EQ(rgb.getProfileName(1), QStringLiteral("AdobeRGB1998.icc"));
    EXPECT_TRUE(QFileInfo::exists(cacheDir() + QStringLiteral("RgbProfile.xml")));
    EXPECT_TRUE(rgb.getProfilePath(QStringLiteral("sRGB.icm"))
                    .endsWith(QStringLiteral("/Profile/Input/sRGB.icm")));
    // The model's "sRGB.icm" is installed; the database's own default would be 1.
    EXPECT_EQ(rgb.getDefaultProfileCode(1), 2);
    // No table for model 0199: the database's default.
    EXPECT_EQ(rgb.getDefaultProfileCode(4), 1);

    CmykProfileControler &cmyk = CmykProfileControler::getInstance();
    EXPECT_EQ(cmyk.getKeyIterator(), (QList<int>{101}));
    // The model names "WideTalvorCMYK.icm", which is not installed.
    EXPECT_EQ(cmyk.getDefaultProfileCode(1), 101);
    ASSERT_NE(cmyk.getProfileInfo(std::optional<int>(101)), nullptr);
    ASSERT_NE(cmyk.getProfileInfo(QStringLiteral("talvorcmyk.icm")), nullptr);
    EXPECT_EQ(cmyk.getProfileInfo(QStringLiteral("talvorcmyk.icm"))->getCode(), 101);
    EXPECT_EQ(i_oEpilogue.iExit, 0);
}

TEST_F(ProfileControlerTest, ProfileFileChecksStayInsideTheProfileFolder)
{
    // One file lies in the folder for device profiles and one a level above it, so both names
    // refer to files that exist.
    QDir().mkpath(profileDir() + QStringLiteral("Device"));
    textproptest::writeBytes(profileDir() + QStringLiteral("Device/Glossy_v2.icc"), "icc");
    textproptest::writeBytes(profileDir() + QStringLiteral("Outside.icc"), "icc");
    const auto controler = rebuildSeparation();
    EXPECT_TRUE(controler->isProfileExist(QStringLiteral("Glossy_v2.icc")));
    EXPECT_FALSE(controler->isProfileExist(QStringLiteral("Missing.icc")));
    // The file is there, so false can only come from refusing a path that leaves the folder,
    // unlike the missing name in the line before.
    EXPECT_FALSE(controler->isProfileExist(QStringLiteral("../Outside.icc")));
    EXPECT_TRUE(ProfileUtil::isExistDeviceProfile(QStringLiteral("Glossy_v2.icc")));
    EXPECT_FALSE(ProfileUtil::isExistDeviceProfile(QStringLiteral("../Outside.icc")));
    // Input profiles have their own folder, so a device profile is not found among them.
    EXPECT_FALSE(ProfileUtil::isExistInputProfile(QStringLiteral("Glossy_v2.icc")));
}

} // namespace
} // namespace kelp::settings

namespace kelp::settings {
namespace {

TEST_F(ProfileControlerTest, ClassUtilHandsOutTheRegisteredControlers)
{
    // The answers are ignored, because another test in the same process may have registered the
    // classes already. After these calls the name is taken in any case, so the next attempt must
    // answer false.
    ClProfileControlers::registerClass();
    SpProfileControlers::registerClass();
    EXPECT_FALSE(ClProfileControlers::registerClass());
    const auto color = ClProfileControlers::getInstance().getControler(1);
    const auto separation = SpProfileControlers::getInstance().getControler(1);
    ASSERT_NE(color, nullptr);
    ASSERT_NE(separation, nullptr);
    using foundation::ClassUtil;
    // The kind picks the registry: 0 for colour and 2 for separation. The raw pointer is compared
    // with the controller that the registry handed out.
    EXPECT_EQ(ClassUtil::getDeviceProfileControlerInstance(1, 0), color.get());
    EXPECT_EQ(ClassUtil::getDeviceProfileControlerInstance(1, 2), separation.get());
    // Here no kind is given: the profile's name decides, whatever its case, so full_v3 leads to
    // the colour controller and Glossy_v2 to the separation one.
    EXPECT_EQ(ClassUtil::getDeviceProfileControlerInstance(1, QStringLiteral("full_v3")),
              color.get());
    EXPECT_EQ(ClassUtil::getDeviceProfileControlerInstance(1, QStringLiteral("Glossy_v2")),
              separation.get());
    EXPECT_EQ(ClassUtil::getDeviceProfileControlerInstance(1, std::optional<int>(21)), color.get());

    // A caller holding only the factory's interface gets the settings controllers' answers.
    const std::pair<std::shared_ptr<AbDeviceProfileControler>, int> kinds[] = {{color, 0},
                                                                               {separation, 2}};
    for (const auto &[controler, kind] : kinds) {
        const foundation::IfDeviceProfileControler *held =
            ClassUtil::getDeviceProfileControlerInstance(1, kind);
        ASSERT_EQ(held, controler.get());
        // Every installed code is turned into its name and back, also in capitals, and both the
        // interface and the controller must agree on each answer.
        for (int code : controler->getKeyIterator()) {
            SCOPED_TRACE(code);
            const QString name = controler->getProfileName(code);
            EXPECT_FALSE(name.isEmpty());
            EXPECT_EQ(held->getProfileName(code), name);
            EXPECT_EQ(held->getProfileCode(name), std::optional<int>(code));
            EXPECT_EQ(held->getProfileCode(name.toUpper()), std::optional<int>(code));
            EXPECT_EQ(held->isProfileInstalled(name), controler->isProfileInstalled(name));
            EXPECT_EQ(held->isProfileInstalled(std::optional<int>(code)),
                      controler->isProfileInstalled(std::optional<int>(code)));
            EXPECT_EQ(held->isProfileExist(name), controler->isProfileExist(name));
        }
        // Through the interface too, an unknown name gives no code and an unknown code gives an
        // empty name.
        EXPECT_EQ(held->getProfileCode(QStringLiteral("no such profile")), std::nullopt);
        EXPECT_EQ(held->getProfileName(std::optional<int>(999)), QString());
    }
}

} // namespace
} // namespace kelp::settings
