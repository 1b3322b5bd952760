// The profile database wrapper with its SQLite stand-in: typed rows, scalar answers, curves,
// parameter binding of printer-reported names, the failure switch and the sample database.

#include "foundation/values/BOOLEAN.h"
#include "TestSupport.h"
#include "foundation/native/IfDbRecords.h"
#include "foundation/values/INTEGER.h"
#include "foundation/logging/ModelLiteral.h"
#include "foundation/native/ProfileDbAccess.h"

#include "NativeTestSupport.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QVariant>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <map>
#include <vector>

namespace kelp::foundation {
namespace {

using nativetest::EnvGuard;
using nativetest::NativeDirGuard;
using Env = ProfileDbAccess::Env;

// Rows as the library hands them over: each value with the overload it arrived through.
class RecordingRows final : public IfDbRecords {
public:
    // One map per row. A column that was never set has no key, which keeps a value left out apart
    // from one stored as empty or zero.
    std::vector<std::map<QString, QVariant>> oRow_l;
    int iOrphanSets = 0;

    int size() const override { return int(oRow_l.size()); }
    void set(const QString &c, bool v) override { _put(c, QVariant(v)); }
    void set(const QString &c, const QString &v) override { _put(c, QVariant(v)); }
    // The cast picks the qlonglong constructor, since std::int64_t may be plain long, for which
    // QVariant has no constructor of its own. It also gives the value a type other than int, so
    // the two integer overloads can be told apart.
    void set(const QString &c, std::int64_t v) override { _put(c, QVariant(qlonglong(v))); }
    void set(const QString &c, int y, int mo, int d, int h, int mi, int s) override
    {
        _put(c, QVariant(QDateTime(QDate(y, mo, d), QTime(h, mi, s))));
    }
    void set(const QString &c, std::int32_t v) override { _put(c, QVariant(int(v))); }
    void set(const QString &c, float v) override { _put(c, QVariant(v)); }
    void set(const QString &c, double v) override { _put(c, QVariant(v)); }
    void clear() override { oRow_l.clear(); }
    void addRecord() override { oRow_l.emplace_back(); }

    QVariant at(int row, const char *column) const
    {
        // A row out of range throws from the vector's at(), while a column that isn't there gives
        // an invalid QVariant, which is what the tests compare with for NULL.
        const auto found = oRow_l.at(row).find(QString::fromLatin1(column));
        return found == oRow_l.at(row).end() ? QVariant() : found->second;
    }

private:
    void _put(const QString &column, const QVariant &value)
    {
        // A value set before the first addRecord() has no row to go to, and back() on an empty
        // vector is undefined. It is counted and dropped so that a test can assert that this never
        // happened.
        if (oRow_l.empty()) {
            ++iOrphanSets;
            return;
        }
        oRow_l.back()[column] = value;
    }
};

// An installation folder holding one database file, the stand-in pointed at it.
class ProfileDbAccessTest : public ::testing::Test {
protected:
    ProfileDbAccessTest()
        : i_oInstall("KELP_INSTALL_DIR", i_oDir.path()), i_oFail("KELP_VEX_FAIL", QString()),
          i_oFailFile("KELP_VEX_FAIL_FILE", QString())
    {
        // The guards are members and so are already set when this body runs; the library is reset
        // with the test's environment in place.
        ProfileDbAccess::resetLibraryForTest();
        // QFile::copy doesn't create folders, so useDatabase() relies on this one being there.
        QDir(i_oDir.path()).mkpath(QStringLiteral("Profile"));
    }
    // Runs before the members are destroyed, while the temporary folder and the guarded variables
    // still exist.
    ~ProfileDbAccessTest() override { ProfileDbAccess::resetLibraryForTest(); }

    void useDatabase(const QString &source)
    {
        const QString target = i_oDir.path() + QStringLiteral("/Profile/Profile.mdb");
        // QFile::copy refuses to overwrite, so an earlier database is removed first. The result of
        // remove() doesn't matter: on the first call there is nothing to remove.
        QFile::remove(target);
        ASSERT_TRUE(QFile::copy(source, target));
    }
    static QString fixtureDb() { return test::fixturePath(QStringLiteral("profile/OneModel.mdb")); }
    // The three parts are the model code, the sub code and the inner code, in the order in which
    // the sample database test fills them from a model key.
    static Env fixtureModel() { return {QStringLiteral("0105"), QStringLiteral("01"), QStringLiteral("00")}; }
    static ProfileDbAccess &db() { return ProfileDbAccess::getInstance(); }

    // Has to stay declared before i_oInstall, whose initialiser uses its path; members are
    // initialised in the order of declaration.
    QTemporaryDir i_oDir;
    NativeDirGuard i_oNative;
    EnvGuard i_oInstall;
    EnvGuard i_oFail;
    EnvGuard i_oFailFile;
};

TEST_F(ProfileDbAccessTest, RowsArriveTypedInTheirStoredOrder)
{
    useDatabase(fixtureDb());
    RecordingRows rows;
    ASSERT_EQ(db().selectDeviceProfile(fixtureModel(), 12, rows), 0);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.iOrphanSets, 0);
    struct Case {
        const char *column;
        QVariant expected;
    };
    // The expected QVariant fixes the type as well as the value: QVariant(12) stands for the
    // 32-bit overload, QVariant(true) for the bool one, and an empty QVariant for a column that
    // must not have been set.
    const Case cases[] = {
        {"DeviceProfileCode", QVariant(12)},
        {"DeviceProfileName", QVariant(QStringLiteral("Matte_v3_GB"))},
        {"MajorVersion", QVariant(3)},
        {"IsGrayBalance", QVariant(true)},
        {"IsPreHeaterTemp", QVariant(false)},
        {"ModelCode", QVariant(QStringLiteral("0105"))},
        {"CreateDate", QVariant(QDateTime(QDate(2007, 1, 31), QTime(12, 0)))},
        // NULL leaves the column out; the library's own columns never reach the caller.
        {"OutputName", QVariant()},
        {"RecFeedCorrection", QVariant()},
        {"Installed", QVariant()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.column);
        const QVariant value = rows.at(0, c.column);
        // The type is compared separately because QVariant's equality converts between number
        // types: an int 12 equals a 64-bit 12.
        EXPECT_EQ(value.typeId(), c.expected.typeId());
        EXPECT_EQ(value, c.expected);
    }

    // addRecord() appends, so without clearing, the device profile row would still be row 0 of the
    // halftone answer.
    rows.clear();
    ASSERT_EQ(db().enumHalftone(fixtureModel(), 1, rows), 0);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.at(0, "HalfToneName").toString(), QStringLiteral("Error diffusion"));
    EXPECT_EQ(rows.at(2, "HalfToneCode").toInt(), 3);
}

TEST_F(ProfileDbAccessTest, ScalarAnswersFollowTheModelAndTheInstalledFlag)
{
    useDatabase(fixtureDb());
    INTEGER count;
    ASSERT_EQ(db().countInstalledSeparationProfile(fixtureModel(), count), 0);
    EXPECT_EQ(count.getInteger(), 3); // the uninstalled profile 14 and the other inner model's are not counted
    RecordingRows rows;
    ASSERT_EQ(db().enumInstalledSeparationProfileID(fixtureModel(), rows), 0);
    // Has to agree with the count above: the same three profiles, this time as rows, with code 13
    // as the last.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.at(2, "DeviceProfileCode").toInt(), 13);

    INTEGER code;
    ASSERT_EQ(db().getDefaultSeparationProfile(fixtureModel(), code), 0);
    EXPECT_EQ(code.getInteger(), 12);
    // Starts as true so that the false checked below must have been written by the call.
    BOOLEAN installed(true);
    // Profile 14 is known but not installed. That is a successful answer of false, not a failure.
    ASSERT_EQ(db().isDeviceProfileInstalled(fixtureModel(), 14, installed), 0);
    EXPECT_FALSE(installed.booleanValue());

    // The inner model "01" has no default: a failure, and the box keeps its value.
    INTEGER none;
    EXPECT_NE(db().getDefaultFullColorProfile(
                  {QStringLiteral("0105"), QStringLiteral("01"), QStringLiteral("01")}, none),
              0);
    EXPECT_FALSE(none.getInteger().has_value());

    std::array<INTEGER, 3> dots;
    // For the same profile 11 the dot sizes and the print heater temperature are refused while the
    // pre-heater temperature is answered, so a missing recommendation fails for itself alone.
    EXPECT_NE(db().getRecomendedDotSize(fixtureModel(), 11, dots), 0);
    INTEGER heater;
    ASSERT_EQ(db().getRecomendedPreHeaterTemperature(fixtureModel(), 11, heater), 0);
    EXPECT_EQ(heater.getInteger(), 35);
    EXPECT_NE(db().getRecomendedPrintHeaterTemperature(fixtureModel(), 11, heater), 0);
}

TEST_F(ProfileDbAccessTest, PrinterReportedNamesAreValuesNotStatementText)
{
    useDatabase(fixtureDb());
    // Each name would change the statement if it were pasted into the text. The first, for
    // example, would close the quote after ES3 and add a condition that is true for every row.
    const QString names[] = {
        QStringLiteral("ES3' OR '1'='1"),
        QStringLiteral("x'; DROP TABLE Inkset; --"),
        QStringLiteral("ES3\" OR \"\"=\""),
    };
    for (const QString &name : names) {
        SCOPED_TRACE(test::str(name));
        RecordingRows rows;
        // An unknown name is a successful query with no rows, so 0 together with an empty list
        // shows that the whole text was compared as a name.
        EXPECT_EQ(db().selectInkset(fixtureModel(), name, rows), 0);
        EXPECT_EQ(rows.size(), 0);
    }
    RecordingRows rows;
    // The plain name still finds its two rows: the table is still there, and the empty answers
    // above aren't simply what this query always gives.
    ASSERT_EQ(db().selectInkset(fixtureModel(), QStringLiteral("ES3"), rows), 0);
    EXPECT_EQ(rows.size(), 2);
}

TEST_F(ProfileDbAccessTest, CurvesPreferTheMostSpecificRowAndRefuseMalformedOnes)
{
    useDatabase(fixtureDb());
    std::array<int, ProfileDbAccess::CURVE_SIZE> curve{};
    ASSERT_EQ(db().getLinearizationCurve256(fixtureModel(), 11, 4, curve), 0);
    // This curve falls from 255 at index 0 to 0 at index 255, while the one read next has 10 at
    // index 10, so mixing up the two keys 4 and 1 would show.
    EXPECT_EQ(curve[0], 255);
    EXPECT_EQ(curve[255], 0);
    ASSERT_EQ(db().getLinearizationCurve256(fixtureModel(), 11, 1, curve), 0);
    EXPECT_EQ(curve[10], 10);
    ASSERT_EQ(db().getMultitInkLimitCurve256(fixtureModel(), 11, 1, 2, curve), 0);
    EXPECT_EQ(curve[200], 7);

    // Three values where 256 belong, a kind nobody stored, and a too short caller array.
    curve.fill(-5);
    EXPECT_NE(db().getGrayBalanceCurve256(fixtureModel(), 11, 1, curve), 0);
    EXPECT_EQ(curve[0], -5);
    // The same request with 2 as the last key was answered above; only the 3 makes this one fail.
    EXPECT_NE(db().getMultitInkLimitCurve256(fixtureModel(), 11, 1, 3, curve), 0);
    // The parameter accepts arrays of other lengths than CURVE_SIZE, so the length has to be
    // checked at run time. Ten places can't take 256 values, and the call must refuse instead of
    // writing past the end.
    std::array<int, 10> shortCurve{};
    EXPECT_NE(db().getInkLimitCurve256(fixtureModel(), 11, 1, shortCurve), 0);
}

TEST_F(ProfileDbAccessTest, FailsWhenToldOrWithoutDatabaseAndCountsEveryCall)
{
    // The counters are static and can hold calls of earlier tests, so they are cleared before the
    // exact numbers are checked below.
    ProfileDbAccess::resetCallCountsForTest();
    INTEGER count;
    // Nothing has been copied yet: the Profile folder exists but is empty, and the call fails for
    // want of a database.
    EXPECT_EQ(db().countInstalledRgbProfile(fixtureModel(), count),
              AbRipNativeParent::NATIVE_FAILED);

    useDatabase(fixtureDb());
    ASSERT_EQ(db().countInstalledRgbProfile(fixtureModel(), count), 0);
    EXPECT_EQ(count.getInteger(), 2);
    i_oFail.set(QStringLiteral("VexPdbAccs7.countInstalledRgbProfile"));
    EXPECT_EQ(db().countInstalledRgbProfile(fixtureModel(), count),
              AbRipNativeParent::NATIVE_FAILED);
    // The switch names one call only, so the neighbouring query on the same database still
    // succeeds.
    EXPECT_EQ(db().countInstalledCmykProfile(fixtureModel(), count), 0);
    // Three calls: one without a database, one that succeeded and one made to fail. Failed calls
    // count like the others.
    EXPECT_EQ(ProfileDbAccess::queryCallCountForTest(QStringLiteral("countInstalledRgbProfile")),
              3);
    EXPECT_EQ(ProfileDbAccess::queryCallCountForTest(QStringLiteral("countInstalledCmykProfile")),
              1);
}

// A database put in the place of the one read before, or written again in place, is the one
// the next call reads; one gone is missing again.
TEST_F(ProfileDbAccessTest, ReadsTheDatabaseAtItsPlaceOnEveryCall)
{
    const QString target = i_oDir.path() + QStringLiteral("/Profile/Profile.mdb");
    const QString sample = kelp::test::sourcePath(QStringLiteral("install/Profile/Profile.mdb"));
    // Folds both results into one number: the row count on success, or -1 when the call fails. An
    // empty database (0) and a missing one (-1) stay apart.
    const auto models = [] {
        RecordingRows rows;
        return db().enumPrinter({}, rows) == 0 ? rows.size() : -1;
    };
    useDatabase(fixtureDb());
    ASSERT_EQ(models(), 1);

    // Replaced by renaming another file over it, as an update does.
    const QString next = target + QStringLiteral(".next");
    // The new file is put beside the target so that the rename stays within one folder and file
    // system.
    ASSERT_TRUE(QFile::copy(sample, next));
    // std::rename replaces an existing target on POSIX systems, which QFile::rename refuses to do.
    // The path then leads to a different file from the one read before.
    ASSERT_EQ(std::rename(QFile::encodeName(next).constData(),
                          QFile::encodeName(target).constData()),
              0);
    EXPECT_EQ(models(), int(std::size(ModelLiteral::MODEL_ALL)));

    // Written again in place: the same file with other content.
    QFile fixture(fixtureDb());
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    // useDatabase() would remove the file and create another. Truncating and rewriting keeps the
    // same file, which is the case a check on the file's identity alone would miss.
    QFile inPlace(target);
    ASSERT_TRUE(inPlace.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(inPlace.write(fixture.readAll()), fixture.size());
    // QFile buffers its writes, so the file has to be closed before the next query reads it.
    inPlace.close();
    EXPECT_EQ(models(), 1);

    ASSERT_TRUE(QFile::remove(target));
    EXPECT_EQ(models(), -1);
}

// The shipped sample database: every model knows its inner models and ink sets and has device
// profiles for each inner model.
TEST_F(ProfileDbAccessTest, SampleDatabaseServesEveryModel)
{
    useDatabase(kelp::test::sourcePath(QStringLiteral("install/Profile/Profile.mdb")));
    RecordingRows models;
    // The empty Env ties the query to no model, so every printer is listed.
    ASSERT_EQ(db().enumPrinter({}, models), 0);
    EXPECT_EQ(models.size(), int(std::size(ModelLiteral::MODEL_ALL)));
    for (const char *key : ModelLiteral::MODEL_ALL) {
        SCOPED_TRACE(key);
        const QString modelKey = QString::fromLatin1(key);
        // The first four characters are the model code and the rest is the sub code: a key 010501
        // would split into 0105 and 01.
        const QString code = modelKey.left(4);
        const QString sub = modelKey.mid(4);
        RecordingRows inner;
        ASSERT_EQ(db().enumInnerPrinter({}, code, sub, inner), 0);
        // Without this the loop below would pass for a model that has no inner models, having
        // checked nothing.
        ASSERT_GE(inner.size(), 1);
        for (int i = 0; i < inner.size(); ++i) {
            const Env env{code, sub, inner.at(i, "ModelInnerCode").toString()};
            RecordingRows rows;
            ASSERT_EQ(db().enumInkset(env, rows), 0);
            EXPECT_GE(rows.size(), 1);
            // The rows are collected by appending, so the ink sets have to go before exactly one
            // ink slot row can be expected.
            rows.clear();
            ASSERT_EQ(db().selectInkSlot(env, rows), 0);
            EXPECT_EQ(rows.size(), 1);
            INTEGER separation;
            INTEGER full;
            ASSERT_EQ(db().countInstalledSeparationProfile(env, separation), 0);
            ASSERT_EQ(db().countInstalledFullColorProfile(env, full), 0);
            EXPECT_GE(separation.intValue(), 1);
            EXPECT_GE(full.intValue(), 1);
            INTEGER defaultCode;
            // The default is followed to its profile: the code must not only be answered but also
            // select exactly one device profile of the same inner model.
            ASSERT_EQ(db().getDefaultFullColorProfile(env, defaultCode), 0);
            rows.clear();
            ASSERT_EQ(db().selectDeviceProfile(env, defaultCode.intValue(), rows), 0);
            EXPECT_EQ(rows.size(), 1);
        }
    }
    INTEGER rgb;
    // The default RGB profile and the input profile are both asked for with an empty Env, so they
    // depend on no model.
    ASSERT_EQ(db().getDefaultRgbProfile({}, rgb), 0);
    RecordingRows input;
    ASSERT_EQ(db().selectInputProfile({}, rgb.intValue(), input), 0);
    EXPECT_EQ(input.at(0, "InputProfileName").toString(), QStringLiteral("sRGB.icm"));
}

} // namespace
} // namespace kelp::foundation
