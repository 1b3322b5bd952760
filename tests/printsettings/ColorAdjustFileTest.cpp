// The colour and separation adjust files: what a new preset holds and how it is written, the
// curve encodings, loading (profile binding, upgrades, refused files) and saving (read-back,
// backup), and the files as Java's Properties reads them.
#include "PresetTestSupport.h"

#include "printsettings/PropColorAdjustV1_2.h"
#include "printsettings/PropColorAdjustV3.h"
#include "printsettings/PropSeparationAdjust.h"

#include "settings/SortedProperties.h"

#include <gtest/gtest.h>

namespace kelp::printsettings {
namespace {

using presettest::kSepProfile;
using presettest::kV2Profile;
using presettest::kV3Profile;
using presettest::writeBytes;

// Saves presets and examines the bytes on disk, or plants files and examines what loading makes of
// them. Presets come from a controller, or are constructed directly where a test needs the flat
// form or a disturbed save. The helpers work on raw lines, so escapes, key order and line ends
// stay visible. Two steps recur: disposeProperty() before getProperty(), so that the preset is
// read from disk again, and i_oPresenter.forget() before an action whose messages are compared.
class ColorAdjustFileTest : public presettest::PresetFixture {
protected:
    // The path is put together by hand instead of being asked from the preset, so comparing it
    // with getPath() really tests the folder layout.
    QString presetPath(const QString &profile, const QString &name) const
    {
        return colorDir() + QLatin1Char('/') + profile + QLatin1Char('/') + name +
               QStringLiteral(".properties");
    }
    // The lines of a written file, each checked to end in CR LF.
    static QStringList crlfLines(const QString &path)
    {
        const QByteArray data = test::readAll(path);
        EXPECT_TRUE(data.endsWith("\r\n"));
        QStringList lines = QString::fromLatin1(data).split(QStringLiteral("\r\n"));
        // Splitting text that ends in CR LF leaves an empty piece at the end: "a\r\nb\r\n" gives
        // "a", "b" and "". Dropping it keeps only real lines; any CR or LF still inside a piece is
        // a line end of another form.
        lines.removeLast();
        for (const QString &line : lines)
            EXPECT_FALSE(line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r')));
        return lines;
    }
    // The key must stand at the start of the line and be followed by "=", so a key that merely
    // begins another one does not match. The value is returned still escaped. Null means that the
    // key is missing, while a key with nothing after "=" gives an empty string that is not null,
    // so tests for absence use isNull().
    static QString lineOf(const QStringList &lines, const QString &key)
    {
        for (const QString &line : lines) {
            if (line.startsWith(key + QLatin1Char('=')))
                return line.mid(key.size() + 1);
        }
        return QString();
    }
};

// A preset whose read-back sees a different file, as when another writer gets in.
class OverwrittenAfterWrite final : public PropColorAdjustV1_2 {
public:
    using PropColorAdjustV1_2::PropColorAdjustV1_2;

protected:
    // The hook runs between writing and reading back, so the content replaced here is what the
    // save compares with its own and finds different.
    void _afterWrite(const QString &path) override { writeBytes(path, "_VERSION=9\n"); }
};

TEST_F(ColorAdjustFileTest, NewVersion2PresetIsWrittenSortedWithCrLf)
{
    const auto controler = color();
    const auto profile = colorProfile(kV2Profile);
    ASSERT_NE(profile, nullptr);
    const auto preset = controler->newProperty(QStringLiteral("Gloss"), profile);
    ASSERT_NE(preset, nullptr);
    // The profile decides the class: a version 2 profile gives this one, a version 3 profile gives
    // PropColorAdjustV3.
    EXPECT_NE(dynamic_cast<PropColorAdjustV1_2 *>(preset.get()), nullptr);
    ASSERT_TRUE(preset->saveProperty());

    const QString path = presetPath(kV2Profile, QStringLiteral("Gloss"));
    EXPECT_EQ(preset->getPath(), path);
    const QStringList lines = crlfLines(path);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), QStringLiteral("#Color adjust setting (~v2)"));
    QStringList keys;
    for (const QString &line : lines.mid(1))
        keys.append(line.section(QLatin1Char('='), 0, 0));
    QStringList sorted = keys;
    // QString sorts by character code here, so capitals come before the underscore and the
    // underscore before small letters: ProfileName, _VERSION, r_MixCurve. A sort that ignores case
    // would give another order and fail.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(keys, sorted);
    // The mix curve starts as the identity, in step with its control points 0:0 and 255:255
    // checked below, while the K curve starts flat.
    EXPECT_EQ(lineOf(lines, QStringLiteral("r_MixCurve")), ramp(256, 1));
    EXPECT_EQ(lineOf(lines, QStringLiteral("v_KCurve")), ramp(256, 0));
    // Properties files escape every colon.
    EXPECT_EQ(lineOf(lines, QStringLiteral("r_MixCtrl")), QStringLiteral("0\\:0,255\\:255"));
    EXPECT_EQ(lineOf(lines, QStringLiteral("r_CyanType")), QStringLiteral("2"));
    EXPECT_EQ(lineOf(lines, QStringLiteral("_VERSION")), QStringLiteral("1.04"));
    EXPECT_EQ(lineOf(lines, QStringLiteral("ProfileName")), kV2Profile);
    EXPECT_EQ(lineOf(lines, QStringLiteral("ProfileVersion")), QStringLiteral("2"));
    // Every one of the four inks needs its own limit curve. Only its presence is checked, but the
    // stored interpolation type must start at 1.
    for (int ink = 1; ink <= 4; ++ink) {
        SCOPED_TRACE(ink);
        EXPECT_FALSE(lineOf(lines, AbPropCurve::getLimitCurvKey(ink)).isEmpty());
        EXPECT_EQ(lineOf(lines, AbPropCurve::getLimitSuppKey(ink)), QStringLiteral("1"));
    }
    // Not a gray-balance profile: no gray curves.
    EXPECT_TRUE(lineOf(lines, PropColorAdjustV1_2::getGrayCurvKey(1)).isNull());
    // Even the first save leaves a backup, although there was no earlier file to keep.
    // LoadFallsBackOnTheBackupCopy depends on this, as it saves only once.
    EXPECT_TRUE(QFile::exists(path + QStringLiteral(".bak")));

    // Reloading gives an equal object.
    controler->disposeProperty(preset.get());
    const auto reloaded = controler->getProperty(profile, QStringLiteral("gloss"));
    ASSERT_NE(reloaded, nullptr);
    EXPECT_NE(reloaded, preset);
    EXPECT_TRUE(reloaded->isComplete());
    EXPECT_TRUE(reloaded->equals(preset.get()));
}

TEST_F(ColorAdjustFileTest, NewVersion3PresetHoldsTwoLimitsAndLinearCurves)
{
    const auto profile = colorProfile(kV3Profile);
    ASSERT_NE(profile, nullptr);
    const auto preset = color()->newProperty(QStringLiteral("Gloss"), profile);
    ASSERT_NE(dynamic_cast<PropColorAdjustV3 *>(preset.get()), nullptr);
    ASSERT_TRUE(preset->saveProperty());
    const QStringList lines = crlfLines(presetPath(kV3Profile, QStringLiteral("Gloss")));
    EXPECT_EQ(lines.first(), QStringLiteral("#Color adjust setting (v3~)"));
    // Version 3 files count their format separately, so 1.00 here is not older than the 1.04 of
    // version 2 files.
    EXPECT_EQ(lineOf(lines, QStringLiteral("_VERSION")), QStringLiteral("1.00"));
    // 255 times 257 is 65535, so this curve spans the full 16-bit range over 256 entries, where
    // the version 2 curve ends at 255. The last control point below, 255:65535, has to agree with
    // it.
    EXPECT_EQ(lineOf(lines, QStringLiteral("r_MixCurve")), ramp(256, 257));
    EXPECT_EQ(lineOf(lines, QStringLiteral("v_MixCtrl")), QStringLiteral("0\\:0,255\\:65535"));
    // Keys here carry the number of the limit before the ink, as in LimitCurve_02_0001. The first
    // and last ink stand for the range, and the single-limit form LimitCurve_0001 must not appear
    // at all.
    for (const char *key : {"LimitCurve_01_0001", "LimitCurve_02_0001", "LimitCurve_01_0006",
                            "LimitCtrl_02_0006", "LinearCurve_0001", "LinearCurve_0006"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(lineOf(lines, QString::fromLatin1(key)).isEmpty());
    }
    EXPECT_EQ(lineOf(lines, QStringLiteral("LimitSupp_02_0004")), QStringLiteral("1"));
    EXPECT_TRUE(lineOf(lines, QStringLiteral("LimitCurve_0001")).isNull());
}

TEST_F(ColorAdjustFileTest, NewSeparationPresetHoldsOnlyInkFour)
{
    const auto profile = sepProfile(kSepProfile);
    ASSERT_NE(profile, nullptr);
    const auto preset = separation()->newProperty(QStringLiteral("Plates"), profile);
    ASSERT_NE(dynamic_cast<PropSeparationAdjust *>(preset.get()), nullptr);
    // The list is compared as a whole, so a key for any ink but 4 would fail, as would an order
    // other than sorted.
    EXPECT_EQ(preset->getProperty().keys(),
              (QStringList{QStringLiteral("LimitCtrl_0004"), QStringLiteral("LimitCurve_0004"),
                           QStringLiteral("LimitSupp_0004"), QStringLiteral("ProfileCode"),
                           QStringLiteral("ProfileName"), QStringLiteral("ProfileVersion"),
                           QStringLiteral("_VERSION")}));
    EXPECT_EQ(preset->getString(QStringLiteral("_VERSION")), QStringLiteral("1.04"));
    const auto curve = preset->getCurve(QStringLiteral("LimitCurve_0004"));
    ASSERT_TRUE(curve);
    ASSERT_EQ(curve->size(), 256);
    // A new preset gets control points for the two ends of its curve only. With 256 entries the
    // last index is 255, and the heights are the curve's own first and last values.
    EXPECT_EQ(preset->getString(QStringLiteral("LimitCtrl_0004")),
              QStringLiteral("0:%1,255:%2").arg(curve->first()).arg(curve->last()));
    ASSERT_TRUE(preset->saveProperty());
    EXPECT_TRUE(QFile::exists(sepDir() + QLatin1Char('/') + kSepProfile +
                              QStringLiteral("/Plates.properties")));
}

TEST_F(ColorAdjustFileTest, CurveEncodings)
{
    const auto preset = color()->newProperty(QStringLiteral("Enc"), colorProfile(kV2Profile));
    ASSERT_NE(preset, nullptr);
    const QString curve = AbPropCurve::getLimitCurvKey(1);
    const QString ctrl = AbPropCurve::getLimitCtrlKey(1);

    preset->setCurve(curve, std::nullopt);
    EXPECT_EQ(preset->getString(curve), QString(""));
    EXPECT_FALSE(preset->getCurve(curve));

    // The points are stored in falling order on purpose. They are read into a map keyed by x, so
    // writing them back turns "255:240,0:0" into "0:0,255:240".
    preset->set(ctrl, QStringLiteral("255:240,0:0"));
    const auto points = preset->getControls(ctrl);
    ASSERT_TRUE(points);
    EXPECT_EQ(points->keys(), (QList<int>{0, 255}));
    preset->setControls(ctrl, points);
    EXPECT_EQ(preset->getString(ctrl), QStringLiteral("0:0,255:240"));
    // x identifies a point: at 255 the height 240 is replaced by 200, while 128 is new and goes
    // between its neighbours.
    preset->setControl(ctrl, QPoint(255, 200));
    preset->setControl(ctrl, QPoint(128, 100));
    EXPECT_EQ(preset->getString(ctrl), QStringLiteral("0:0,128:100,255:200"));
    // Deleting returns the point that was removed. For an x without a point, such as 7, it returns
    // none and leaves the list alone.
    EXPECT_EQ(preset->deleteControl(ctrl, 128), QPoint(128, 100));
    EXPECT_FALSE(preset->deleteControl(ctrl, 7));
    EXPECT_EQ(preset->getString(ctrl), QStringLiteral("0:0,255:200"));

    // No stored points: setControl makes none.
    preset->setControls(ctrl, std::nullopt);
    preset->setControl(ctrl, QPoint(3, 3));
    EXPECT_EQ(preset->getString(ctrl), QString(""));

    // Malformed texts read as none and stay as stored.
    for (const char *text : {"1,x,3", "1,,3", "1, 2"}) {
        // One bad entry voids the whole curve, even a blank after a comma; the good numbers around
        // it are not salvaged.
        SCOPED_TRACE(text);
        preset->set(curve, QString::fromLatin1(text));
        EXPECT_FALSE(preset->getCurve(curve));
        EXPECT_EQ(preset->getString(curve), QString::fromLatin1(text));
    }
    // A point without its height, an x that is no number and a wrong separator each make the whole
    // list unreadable.
    for (const char *text : {"0:0,255", "0:0,a:1", "0:0;1:1"}) {
        SCOPED_TRACE(text);
        preset->set(ctrl, QString::fromLatin1(text));
        EXPECT_FALSE(preset->getControls(ctrl));
    }

    const AbPropCurve::Curve ends{7, 1, 2, 9};
    // Only the ends become control points: index 0 has height 7 and index 3 has height 9, which
    // gives "0:7,3:9". The inner values 1 and 2 stay in the curve alone.
    preset->setInitialCurve(curve, ctrl, AbPropCurve::getLimitSuppKey(1), ends);
    EXPECT_EQ(preset->getString(curve), QStringLiteral("7,1,2,9"));
    EXPECT_EQ(preset->getString(ctrl), QStringLiteral("0:7,3:9"));
    EXPECT_EQ(preset->getInterpolationType(AbPropCurve::getLimitSuppKey(1)), 1);

    auto *adjust = dynamic_cast<AbPropColorAdjust *>(preset.get());
    ASSERT_NE(adjust, nullptr);
    // Ink 4 takes no density type: the call stores nothing, so no r_BlackType key turns up in the
    // file. A density asked for a number outside the inks reads as 0.
    adjust->setImgColorDensityType(4, 3);
    EXPECT_FALSE(adjust->containsKey(QStringLiteral("r_BlackType")));
    EXPECT_EQ(adjust->getImgColorDensity(5), 0);
    adjust->setIllColorDensity(2, 12);
    EXPECT_EQ(adjust->getString(QStringLiteral("v_Magenta")), QStringLiteral("12"));
    // Each part's ink-ratio flag reads true only for exactly "true".
    const struct {
        const char *key;
        bool (AbPropColorAdjust::*valid)() const;
        void (AbPropColorAdjust::*setValid)(bool);
    } flags[] = {
        {"r_InkRatio", &AbPropColorAdjust::isValidImgRatio, &AbPropColorAdjust::setValidImgRatio},
        {"v_InkRatio", &AbPropColorAdjust::isValidIllRatio, &AbPropColorAdjust::setValidIllRatio},
    };
    for (const auto &flag : flags) {
        SCOPED_TRACE(flag.key);
        adjust->set(QString::fromLatin1(flag.key), QStringLiteral("TRUE"));
        EXPECT_FALSE((adjust->*flag.valid)());
        (adjust->*flag.setValid)(true);
        EXPECT_TRUE((adjust->*flag.valid)());
        EXPECT_EQ(adjust->getString(QString::fromLatin1(flag.key)), QStringLiteral("true"));
    }
    // 130 selects the mix curve. A number that has no ratio key gives a null string, not a key
    // made up from the number.
    EXPECT_EQ(AbPropColorAdjust::getIllRaitoCurvKey(130), QStringLiteral("v_MixCurve"));
    EXPECT_TRUE(AbPropColorAdjust::getImgRatioCtrlKey(5).isNull());
}

TEST_F(ColorAdjustFileTest, LoadUpgradesVersion101AndCorrectsTheProfileCode)
{
    const QString path = presetPath(kV2Profile, QStringLiteral("Old"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    // An old file with a wrong profile code and three keys of the earlier format. It has no
    // curves, so loading must also fill in what is missing.
    writeBytes(path, "#Color adjust setting\r\n_VERSION=1.01\r\nProfileCode=99\r\n"
                     "DeviceProfileName=" +
                         kV2Profile.toLatin1() +
                         "\r\nMediaName=Banner\r\nMajorVersion=2\r\ng_TotalDensity=7\r\n");
    const auto controler = color();
    const auto preset = controler->getProperty(colorProfile(kV2Profile), QStringLiteral("Old"));
    ASSERT_NE(preset, nullptr);
    EXPECT_TRUE(preset->isComplete());
    // saveProperty() is never called here, so these lines show that loading itself writes the
    // upgraded file back.
    const QStringList lines = crlfLines(path);
    EXPECT_EQ(lineOf(lines, QStringLiteral("_VERSION")), QStringLiteral("1.04"));
    EXPECT_EQ(lineOf(lines, QStringLiteral("ProfileName")), kV2Profile);
    EXPECT_EQ(lineOf(lines, QStringLiteral("ProfileCode")), QStringLiteral("1027"));
    EXPECT_EQ(lineOf(lines, QStringLiteral("ProfileVersion")), QStringLiteral("2"));
    // The value from the old file survives the upgrade, while the absent mix curve gets the
    // default of a new preset.
    EXPECT_EQ(lineOf(lines, QStringLiteral("g_TotalDensity")), QStringLiteral("7"));
    EXPECT_EQ(lineOf(lines, QStringLiteral("r_MixCurve")), ramp(256, 1));
    for (const char *gone : {"DeviceProfileName", "MediaName", "MajorVersion"})
        EXPECT_TRUE(lineOf(lines, QString::fromLatin1(gone)).isNull()) << gone;
    // An upgrade is silent, and so is the correction of the code from 99 to 1027.
    EXPECT_TRUE(i_oPresenter.messages().isEmpty());
}

TEST_F(ColorAdjustFileTest, RefusedFilesNameTheirReason)
{
    struct Case {
        const char *name;
        QByteArray content;
        QString reason;
    };
    // Each file fails at a different step: without _VERSION it is taken as another program's file,
    // then come a profile name that is not allowed and one that is not installed. The reason is
    // the second line of the message.
    const Case cases[] = {
        {"NoVersion", "ProfileName=" + kV2Profile.toLatin1() + "\r\n",
         QStringLiteral("Written by OtherRip.")},
        // A name that is no plain component never names a folder, and the code does not help.
        {"UnsafeProfileName", "_VERSION=1.04\r\nProfileCode=1027\r\nProfileName=../../x\r\n",
         QStringLiteral("No profile ../../x.")},
        {"UninstalledProfile", "_VERSION=1.04\r\nProfileName=Missing_v2\r\n",
         QStringLiteral("No profile Missing_v2.")},
    };
    // The controller is obtained before the flat files are written, so the constructor in the loop
    // is what reads them.
    const auto controler = color();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        i_oPresenter.forget();
        // The flat form binds the profile its keys name (the load form is handed one).
        const QString path = colorDir() + QStringLiteral("/%1.properties").arg(c.name);
        writeBytes(path, c.content);
        // This constructor takes no profile and loads at once. A refusal therefore shows as an
        // incomplete object with one message, and the file stays where it is.
        PropColorAdjustV1_2 migrated(controler.get(), QString::fromLatin1(c.name));
        EXPECT_FALSE(migrated.isComplete());
        EXPECT_EQ(i_oPresenter.messages(),
                  QStringList{QStringLiteral("Cannot read %1.\n").arg(path) + c.reason});
        EXPECT_TRUE(QFile::exists(path));
    }

    // A separation file needs its name: the code alone is refused.
    const QString sepPath = sepDir() + QLatin1Char('/') + QStringLiteral("NoName.properties");
    // Called for its effect alone: the controller is there before the flat file is written, so it
    // is the constructor below that loads it.
    separation();
    writeBytes(sepPath, "_VERSION=1.04\r\nProfileCode=1025\r\n");
    i_oPresenter.forget();
    PropSeparationAdjust noName(separation().get(), QStringLiteral("NoName"));
    ASSERT_FALSE(i_oPresenter.messages().isEmpty());
    // With no name in the file, nothing stands between "profile" and the full stop.
    EXPECT_EQ(i_oPresenter.messages().last(),
              QStringLiteral("Cannot read %1.\nNo profile .").arg(sepPath));
    EXPECT_TRUE(QFile::exists(sepPath));
}

TEST_F(ColorAdjustFileTest, LoadFallsBackOnTheBackupCopy)
{
    const auto controler = color();
    const auto profile = colorProfile(kV2Profile);
    const auto preset = controler->newProperty(QStringLiteral("Gloss"), profile);
    // A density of 4 marks the saved state, so the reloaded preset can be told from one filled
    // with defaults.
    dynamic_cast<AbPropColorAdjust *>(preset.get())->setDensityAll(4);
    ASSERT_TRUE(preset->saveProperty());
    const QString path = preset->getPath();
    const QByteArray good = test::readAll(path);
    // Lacking _VERSION, this content is refused. It still carries a density of 1, so a loader that
    // accepted it would be caught by the check for 4.
    writeBytes(path, "g_TotalDensity=1\r\n");
    controler->disposeProperty(QStringLiteral("Gloss"));
    i_oPresenter.forget();

    const auto reloaded = controler->getProperty(profile, QStringLiteral("Gloss"));
    ASSERT_NE(reloaded, nullptr);
    EXPECT_TRUE(reloaded->isComplete());
    EXPECT_EQ(dynamic_cast<AbPropColorAdjust *>(reloaded.get())->getDensityAll(), 4);
    // The backup is not only read but also put back as the main file, byte for byte. The user sees
    // one message about the restoration and none about the failed read.
    EXPECT_EQ(test::readAll(path), good);
    EXPECT_EQ(i_oPresenter.messages(), QStringList{QStringLiteral("Restored %1.").arg(path)});
}

TEST_F(ColorAdjustFileTest, ReadBackMismatchPutsTheLastGoodFileBack)
{
    const auto controler = color();
    const auto profile = colorProfile(kV2Profile);
    const QString path = presetPath(kV2Profile, QStringLiteral("Gloss"));

    // Without an earlier file the new one goes.
    OverwrittenAfterWrite first(controler.get(), QStringLiteral("Gloss"), profile);
    EXPECT_FALSE(first.saveProperty());
    EXPECT_FALSE(QFile::exists(path));

    const auto good = controler->newProperty(QStringLiteral("Gloss"), profile);
    ASSERT_TRUE(good->saveProperty());
    const QByteArray saved = test::readAll(path);
    OverwrittenAfterWrite second(controler.get(), QStringLiteral("Gloss"), profile);
    // The changed density makes this content differ from the saved file, so finding the saved
    // bytes afterwards proves that the earlier file was put back and not the new one.
    second.setDensityAll(9);
    i_oPresenter.forget();
    EXPECT_FALSE(second.saveProperty());
    EXPECT_EQ(test::readAll(path), saved);
    EXPECT_EQ(i_oPresenter.messages(), QStringList{QStringLiteral("Cannot save %1.").arg(path)});
}

// Each kind as Kelp writes it, byte for byte the file Java's Properties read for the vectors
// (scripts/java/ReadPresetFixtures.java), and read back by Java with the values of the table.
// KELP_WRITE_PRESET_FIXTURES=1 rewrites the Kelp side before the vectors are made again.
TEST_F(ColorAdjustFileTest, JavaPropertiesReadsEveryKindAsWritten)
{
    struct Kind {
        const char *name;
        std::shared_ptr<AbPropCurve> preset;
    };
    const auto v2 = color()->newProperty(QStringLiteral("Gloss"), colorProfile(kV2Profile));
    const auto v3 = color()->newProperty(QStringLiteral("Gloss"), colorProfile(kV3Profile));
    const auto sep = separation()->newProperty(QStringLiteral("Gloss"), sepProfile(kSepProfile));
    ASSERT_TRUE(v2 && v3 && sep);
    // The changes add a negative number, a flag and a third control point to the defaults.
    // setControl() only edits a list that exists, which a new preset has from the start.
    for (const auto &preset : {v2, v3}) {
        auto *adjust = dynamic_cast<AbPropColorAdjust *>(preset.get());
        adjust->setDensityAll(-12);
        adjust->setImgColorDensity(AbPropColorAdjust::COLOR_CYAN, 30);
        adjust->setValidIllRatio(true);
        adjust->setControl(AbPropColorAdjust::getImgRatioCtrlKey(130), QPoint(128, 100));
    }
    sep->setControl(AbPropCurve::getLimitCtrlKey(4), QPoint(200, 180));
    const Kind kinds[] = {
        {"ColorAdjustV1_2", v2}, {"ColorAdjustV3", v3}, {"SeparationAdjust", sep}};
    // With the variable set, the fixture is written just before it is compared, so that comparison
    // holds by construction. The table read by Java must still match.
    const bool rewrite = qEnvironmentVariableIsSet("KELP_WRITE_PRESET_FIXTURES");
    for (const Kind &kind : kinds) {
        SCOPED_TRACE(kind.name);
        ASSERT_TRUE(kind.preset->saveProperty());
        const QByteArray written = test::readAll(kind.preset->getPath());
        const QString fixture =
            test::fixturePath(QStringLiteral("printsettings/%1.properties").arg(kind.name));
        if (rewrite)
            writeBytes(fixture, written);
        EXPECT_EQ(written, test::readAll(fixture));
        QMap<QString, QString> java;
        for (const QStringList &row :
             test::readJavaVectors(QStringLiteral("presets/%1.tsv").arg(kind.name))) {
            ASSERT_EQ(row.size(), 2);
            java.insert(row[0], row[1]);
        }
        const settings::SortedProperties::Table table = kind.preset->getProperty().getTable();
        // Equal counts together with a lookup of each key show that both sides hold the same keys.
        // The lookup alone would miss a key that only Java has, and value() returns an empty
        // string for a missing key, which could pass for an empty value.
        EXPECT_EQ(java.size(), qsizetype(table.size()));
        for (const QString &key : kind.preset->getProperty().keys())
            EXPECT_EQ(java.value(key), kind.preset->getString(key)) << test::str(key);
    }
}

} // namespace
} // namespace kelp::printsettings
