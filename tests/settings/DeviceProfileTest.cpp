// Device and input profiles built from the profile database: versions and capabilities, inks and
// special ink sets, recommended settings, texts for the profile tables, failures, and the bean
// form the caches store.

#include "ProfileTestSupport.h"

#include "settings/DbRecords.h"
#include "settings/DeviceProfile.h"
#include "settings/InkItem.h"
#include "settings/InputProfile.h"
#include "settings/ProfileCache.h"
#include "settings/ProfileUtil.h"
#include "settings/SpecialInksetItem.h"

#include <gtest/gtest.h>

namespace kelp::settings {
namespace {

using foundation::INTEGER;

// Each test starts with the one-model database and model 0105, 01, 00 in the shared environment. A
// test that needs another database or model changes both before it builds a profile.
class DeviceProfileTest : public profiletest::ProfileFixture {
protected:
    DeviceProfileTest()
    {
        useDatabase(QStringLiteral("OneModel.mdb"));
        i_pEnv->setModelCode(QStringLiteral("0105"));
        i_pEnv->setModelSubCode(QStringLiteral("01"));
        i_pEnv->setModelInnerCode(QStringLiteral("00"));
    }

    std::shared_ptr<const XmlEnv> env() const
    {
        // The fixture keeps ownership of the environment, so the shared pointer gets a deleter
        // that does nothing; the default one would delete the object a second time. Profiles built
        // from it must therefore not outlive the fixture.
        return std::shared_ptr<const XmlEnv>(i_pEnv.get(), [](const XmlEnv *) {});
    }
    // The environment is looked up on every call, so a profile built after a change of model codes
    // sees the new ones.
    DeviceProfile build(int code) const { return DeviceProfile(code, env()); }
};

// Profile 11 is of major version 2 and profile 12 of version 3. The same questions are put to
// both, and the curve and ink-limit answers swap: version 2 has the single ink limit only, version
// 3 the multi-ink limit and linearization.
TEST_F(DeviceProfileTest, MajorVersionDecidesCurvesAndAdjustableInks)
{
    const DeviceProfile v2 = build(11);
    ASSERT_TRUE(v2.isBuilt());
    EXPECT_TRUE(v2.isSupportSingleInkLimit());
    EXPECT_FALSE(v2.isSupportMultiInkLimit());
    EXPECT_FALSE(v2.isSupportLinearization());
    // For version 2 the list is absent rather than empty, so a caller can tell "not offered" from
    // "offered, but no inks". Callers have to test for a value before using it.
    EXPECT_FALSE(v2.getAdjustableInks().has_value());
    EXPECT_EQ(v2.getVersionName(), QStringLiteral("v2.1"));
    // Passes and high speeds are parallel lists: equal indexes belong to one database row, so 4
    // goes with 0 and 8 with 1. Sorting or filtering one list alone would break the pairs.
    EXPECT_EQ(v2.getPasses(), (QList<int>{4, 8}));
    EXPECT_EQ(v2.getHighSpeeds(), (QList<int>{0, 1}));

    const DeviceProfile v3 = build(12);
    ASSERT_TRUE(v3.isBuilt());
    EXPECT_FALSE(v3.isSupportSingleInkLimit());
    EXPECT_TRUE(v3.isSupportMultiInkLimit());
    EXPECT_TRUE(v3.isSupportLinearization());
    EXPECT_TRUE(v3.isSupportGrayBalance());
    ASSERT_TRUE(v3.getAdjustableInks().has_value());
    ASSERT_EQ(v3.getAdjustableInks()->size(), 2); // the white ink is not adjustable
    EXPECT_EQ(v3.getProfileInks().size(), 3);
    EXPECT_TRUE(v3.getProfileInks()[1].equals(InkItem(5, QStringLiteral("Light cyan"), 2)));
    const QList<InkItem> gray = v3.getGrayBalanceInks();
    // The gray balance inks are a list of their own: profile 12 has three profile inks but four
    // gray balance inks.
    ASSERT_EQ(gray.size(), 4);
    EXPECT_EQ(gray[0].getCode(), 1);
    EXPECT_EQ(gray[3].getName(), QStringLiteral("Black"));
    // The exit counter stays at 0 only when no query ran the abort sequence, so this also confirms
    // that both builds went through without a reported failure.
    EXPECT_EQ(i_oEpilogue.iExit, 0);
}

TEST_F(DeviceProfileTest, SpecialInksetsCarryTheirInkCodes)
{
    const DeviceProfile profile = build(12);
    const QList<SpecialInksetItem> sets = profile.getSpecialInksets();
    ASSERT_EQ(sets.size(), 2);
    // The ink codes are joined by a comma without a space.
    EXPECT_EQ(sets[0].getInkcodesString(), QStringLiteral("7,9"));
    // A set without any ink stays in the list and gives an empty text, so code that splits the
    // text must cope with no codes at all.
    EXPECT_EQ(sets[1].getInkcodesString(), QString(QLatin1String("")));
    ASSERT_TRUE(profile.getSpecialInksetItem(6).has_value());
    EXPECT_EQ(profile.getSpecialInksetItem(6)->getName(), QStringLiteral("Empty set"));
    // An unknown code, no code at all, and a code looked up in a profile without that set give the
    // same absent result, with no error raised.
    EXPECT_FALSE(profile.getSpecialInksetItem(99).has_value());
    EXPECT_FALSE(profile.getSpecialInksetItem(std::nullopt).has_value());
    EXPECT_FALSE(build(11).getSpecialInksetItem(5).has_value());
}

TEST_F(DeviceProfileTest, RecommendedValuesFollowTheFlags)
{
    // Profile 11: feed correction, pre-, print- and after-heater flags set, media feed not; the
    // database has no print-heater value.
    const DeviceProfile profile = build(11);
    struct Case {
        const char *name;
        std::optional<INTEGER> value;
        std::optional<int> expected;
    };
    // The table separates two outcomes that are easily confused. A cleared flag gives no value at
    // all, while a set flag whose query fails gives the value 0.
    const Case cases[] = {
        {"feed correction", profile.getFeedCorrection(), 5},
        {"pre-heater", profile.getPreHeaterTemp(), 35},
        {"print heater query fails: 0, not absent", profile.getPrintHeaterTemp(), 0},
        {"after-heater", profile.getAfterHeaterTemp(), 45},
        {"media feed speed flag false: absent", profile.getMediaFeedSpeed(), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Presence is compared first, so the value is read only when both sides have one. For
        // media feed speed both are absent and the row ends here; for the print heater both are
        // present and 0 is then compared with 0.
        ASSERT_EQ(c.value.has_value(), c.expected.has_value());
        if (c.expected) {
            EXPECT_EQ(c.value->getInteger(), c.expected);
        }
    }
    // Model 010501 offers no dot sizes.
    EXPECT_FALSE(profile.getDotSize().has_value());
    // The failed print-heater query must not run the abort sequence, unlike the queries in
    // AFailedQueryReportsAndRunsTheAbortSequence.
    EXPECT_EQ(i_oEpilogue.iExit, 0);
}

TEST_F(DeviceProfileTest, TableTextsOfEachProfile)
{
    // The thousands separator in "1,440" depends on the locale, so the test sets a fixed one.
    test::ScopedDefaultLocale locale(QLocale(QLocale::English, QLocale::UnitedStates));
    struct Case {
        int code;
        const char *resolution;
        const char *conditions;
        const char *inkset;
    };
    // The rows cover passes alone, layers alone, and both joined by a comma. Profile 11 can print
    // in 4 or 8 passes, yet its text names just 8. Profile 13 shows a name where the other two
    // show dots and a suffix.
    const Case cases[] = {
        {11, "720 x 1,440 ND", "Pass:8", "ES3 4 colors"},
        {12, "720 x 720 VD", "Layers:2 times", "ES3 6 colors"},
        {13, "High quality", "Pass:16, Layers:4 times", "ES3 4 colors"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const DeviceProfile profile = build(c.code);
        EXPECT_EQ(profile.getResolutionName(), QString::fromUtf8(c.resolution));
        EXPECT_EQ(profile.getOtherConditions(), QString::fromUtf8(c.conditions));
        EXPECT_EQ(profile.getInksetName(), QString::fromUtf8(c.inkset));
    }
    EXPECT_EQ(build(14).getOtherConditions(), QStringLiteral("Pass:8"));
}

TEST_F(DeviceProfileTest, AFailedQueryReportsAndRunsTheAbortSequence)
{
    // Profile 12 is used because it reaches all six queries: it is of version 3, which has
    // adjustable inks, and it has special ink sets whose inks are read as well. One failure among
    // them is enough to leave the profile unbuilt.
    const char *operations[] = {"selectDeviceProfile", "enumProfilePass", "enumProfileInk",
                                "enumAdjustableProfileInkV3", "enumProfileSpecialInkset",
                                "enumSpecialInksetInk"};
    int expectedExits = 0;
    for (const char *operation : operations) {
        SCOPED_TRACE(operation);
        // The guard is declared inside the loop body, so it ends with each round and a single
        // operation is set to fail at a time.
        textproptest::EnvGuard fail("KELP_VEX_FAIL",
                                    QStringLiteral("VexPdbAccs7.") + QLatin1String(operation));
        EXPECT_FALSE(build(12).isBuilt());
        // The counter is not reset between rounds, so the expected value grows by one each time.
        // This pins exactly one abort per failed build: a second one for the same failure would
        // break the comparison.
        EXPECT_EQ(i_oEpilogue.iExit, ++expectedExits);
    }
    // A code the database does not know is no profile either.
    EXPECT_FALSE(build(99).isBuilt());
    // Six failed operations have brought the counter to 6, and the unknown code must raise it to
    // 7.
    EXPECT_EQ(i_oEpilogue.iExit, expectedExits + 1);
}

TEST_F(DeviceProfileTest, CacheFormRestoresAnEqualProfile)
{
    const DeviceProfile v3 = build(12);
    const DeviceProfile v2 = build(11);
    ProfileCache::ProfileMap map;
    // The map holds copies, leaving v2 and v3 untouched for the comparison after decoding.
    map[12] = std::make_shared<DeviceProfile>(v3);
    map[11] = std::make_shared<DeviceProfile>(v2);
    QString error;
    QStringList warnings;
    const auto decoded = ProfileCache::decode(ProfileCache::encode(map), error, warnings);
    ASSERT_TRUE(decoded.has_value()) << test::str(error);
    // Decoding can succeed and still collect warnings, so a result alone does not prove a clean
    // round trip.
    EXPECT_TRUE(warnings.isEmpty());
    ASSERT_EQ(decoded->size(), 2u);
    for (const int code : {11, 12}) {
        SCOPED_TRACE(code);
        const auto *restored = dynamic_cast<const DeviceProfile *>(decoded->at(code).get());
        ASSERT_NE(restored, nullptr);
        const DeviceProfile &original = code == 11 ? v2 : v3;
        EXPECT_TRUE(restored->equals(original));
        // Fields equals() leaves out come back as well.
        EXPECT_EQ(restored->getAdjustableInks().has_value(),
                  original.getAdjustableInks().has_value());
        // For the special ink sets the sizes are compared, not their contents.
        EXPECT_EQ(restored->getSpecialInksets().size(), original.getSpecialInksets().size());
        EXPECT_EQ(restored->getHighSpeeds(), original.getHighSpeeds());
        EXPECT_EQ(restored->getMediaFeedSpeed().has_value(),
                  original.getMediaFeedSpeed().has_value());
        // The creation date is read from the record inside the profile, which shows that the raw
        // database row travels through the cache along with the values derived from it.
        EXPECT_EQ(restored->getRecord().getDate(QStringLiteral("CreateDate")),
                  original.getRecord().getDate(QStringLiteral("CreateDate")));
    }
    // This guards the checks above: an equals() that accepted everything would pass them but fail
    // here.
    EXPECT_FALSE(v2.equals(v3));
}

TEST_F(DeviceProfileTest, DotSizesOnlyWhereTheModelOffersThem)
{
    // The installed database replaces the one the fixture selected, and the model codes follow,
    // all before the query environment is made from them.
    useDatabase(QStringLiteral("../../../install/Profile/Profile.mdb"));
    i_pEnv->setModelCode(QStringLiteral("0601"));
    i_pEnv->setModelSubCode(QStringLiteral("05"));
    i_pEnv->setModelInnerCode(QStringLiteral("00"));
    INTEGER code;
    // The profile code is asked from the database instead of being written into the test. A failed
    // query stops the test, because code would then hold no usable answer.
    ASSERT_EQ(foundation::ProfileDbAccess::getInstance().getDefaultFullColorProfile(
                  ProfileUtil::queryDbEnv(i_pEnv.get()), code),
              0);
    const DeviceProfile profile = build(code.intValue());
    ASSERT_TRUE(profile.getDotSize().has_value());
    ASSERT_EQ(profile.getDotSize()->size(), 3);
    EXPECT_EQ((*profile.getDotSize())[2].getInteger(), 3);
}

// Every installed profile of the sample database, colour and separation, of every model and
// inner model: each special ink set it offers holds only inks its ink set has a slot for, so no
// job is offered a plane of an ink the printer cannot carry (a clear plane on a printer loaded
// with four colours and white, or with six colours and no clear).
TEST_F(DeviceProfileTest, SampleProfilesOfferOnlySetsTheirInkSlotsCarry)
{
    useDatabase(QStringLiteral("../../../install/Profile/Profile.mdb"));
    foundation::ProfileDbAccess &db = foundation::ProfileDbAccess::getInstance();
    DbRecords models;
    ASSERT_EQ(db.enumPrinter(ProfileUtil::queryDbEnv(i_pEnv.get()), models), 0);
    ASSERT_GT(models.size(), 0);
    // Counts profiles that offer at least one special ink set. Without it the test would also pass
    // if no profile offered any, as the innermost checks would then never run.
    int offering = 0;
    for (int m = 0; m < models.size(); ++m) {
        const QString model = models.getRecord(m).getString(QStringLiteral("ModelCode"));
        const QString sub = models.getRecord(m).getString(QStringLiteral("ModelSubCode"));
        DbRecords inners;
        // Model and sub code are passed as arguments because i_pEnv is switched to them further
        // down, once the inner code is known as well.
        ASSERT_EQ(db.enumInnerPrinter(ProfileUtil::queryDbEnv(i_pEnv.get()), model, sub, inners),
                  0);
        for (int n = 0; n < inners.size(); ++n) {
            const QString inner = inners.getRecord(n).getString(QStringLiteral("ModelInnerCode"));
            SCOPED_TRACE((model + sub + inner).toStdString());
            // All three codes must be in place before dbEnv is made and before build() runs, since
            // both work from i_pEnv. Otherwise the profiles would be looked up for the model of
            // the previous round.
            i_pEnv->setModelCode(model);
            i_pEnv->setModelSubCode(sub);
            i_pEnv->setModelInnerCode(inner);
            const auto dbEnv = ProfileUtil::queryDbEnv(i_pEnv.get());
            DbRecords ids, separation;
            ASSERT_EQ(db.enumInstalledFullColorProfileID(dbEnv, ids), 0);
            ASSERT_EQ(db.enumInstalledSeparationProfileID(dbEnv, separation), 0);
            // The separation profiles are appended to the full-colour ones, so one loop checks
            // both kinds.
            for (int i = 0; i < separation.size(); ++i)
                ids.addRecord(separation.getRecord(i));
            for (int i = 0; i < ids.size(); ++i) {
                const DeviceProfile profile =
                    build(ids.getRecord(i).getInteger(QStringLiteral("DeviceProfileCode")));
                ASSERT_TRUE(profile.isBuilt());
                DbRecords inkSlots;
                // The slots are looked up by the ink type and colour set codes from the profile's
                // own record, so each profile is measured against the ink set it was made for.
                ASSERT_EQ(db.enumInksetInk(dbEnv, profile.getInteger(QStringLiteral("InkTypeCode")),
                                           profile.getInteger(QStringLiteral("ColorsetCode")),
                                           inkSlots),
                          0);
                QList<int> carried;
                for (int k = 0; k < inkSlots.size(); ++k)
                    carried.append(
                        inkSlots.getRecord(k).getInteger(QStringLiteral("InkColorCode")));
                if (!profile.getSpecialInksets().isEmpty())
                    ++offering;
                for (const SpecialInksetItem &set : profile.getSpecialInksets()) {
                    // An ink without a code is looked up as 0 and so fails unless a slot has that
                    // code. A set without inks passes, as it asks for no plane.
                    for (const InkItem &ink : set.getInks())
                        EXPECT_TRUE(carried.contains(ink.getCode().value_or(0)))
                            << profile.getName().toStdString() << " offers \""
                            << set.getName().toStdString() << "\" with ink "
                            << ink.getCode().value_or(0);
                }
            }
        }
    }
    // The walk reached the profiles that offer special ink sets.
    EXPECT_GT(offering, 0);
}

TEST_F(DeviceProfileTest, InputProfilesKeepTheirRecord)
{
    // An input profile is built from its code alone, without the model environment that a device
    // profile needs.
    const InputProfile rgb(2);
    ASSERT_TRUE(rgb.isBuilt());
    EXPECT_EQ(rgb.getName(), QStringLiteral("sRGB.icm"));
    EXPECT_EQ(rgb.getCode(), 2);
    // The other side is a second object built from the same code, so equality rests on the
    // contents and not on identity.
    EXPECT_TRUE(rgb.equals(InputProfile(2)));
    EXPECT_FALSE(rgb.equals(InputProfile(1)));
    EXPECT_EQ(i_oEpilogue.iExit, 0);
    const InputProfile missing(55);
    EXPECT_FALSE(missing.isBuilt());
    // A code the database does not know leaves the profile unbuilt and runs the abort sequence
    // once, the same rule as for device profiles.
    EXPECT_EQ(i_oEpilogue.iExit, 1);
}

} // namespace
} // namespace kelp::settings
