// The device adjust presets and their registry: the two read-only default entries that are
// always there, what a preset holds and in which order it is written, the upgrade of files
// before 1.02, and what the job documents are told.
#include "PresetTestSupport.h"

#include "printsettings/AdjustPresetRegistry.h"
#include "printsettings/PropDeviceAdjust.h"

#include <gtest/gtest.h>

namespace kelp::printsettings {
namespace {

// Every item from source, value 0, not removable.
QByteArray defaultPresetBytes(int source)
{
    // The result is compared byte for byte with the stored file, so the leading comment line, the
    // CRLF line ends and the order of the keys all count. The same source number goes into the
    // five WhichUse entries.
    const QByteArray which = QByteArray::number(source);
    return "#Device adjust setting\r\n"
           "FeedAdjust[Value]=0\r\nFeedAdjust[WhichUse]=" +
           which +
           "\r\n"
           "Heater1[Value]=0\r\nHeater1[WhichUse]=" +
           which +
           "\r\n"
           "Heater2[Value]=0\r\nHeater2[WhichUse]=" +
           which +
           "\r\n"
           "Heater3[Value]=0\r\nHeater3[WhichUse]=" +
           which +
           "\r\n"
           "MediaFeedSpeed[Value]=0\r\nMediaFeedSpeed[WhichUse]=" +
           which +
           "\r\n"
           "Removable=false\r\n_VERSION=1.02\r\n";
}

// Presets are reached in two ways here: through the controller, and as raw files under the path
// helpers. Tests write or read the files directly to check what the controller really stores, so
// the helpers must name the same folder that controller 1 uses.
class DeviceAdjustTest : public presettest::PresetFixture {
protected:
    QString deviceDir() const { return i_oDir.path() + QStringLiteral("/Adjust/Device/010501"); }
    QString presetPath(const QString &name) const
    {
        return deviceDir() + QLatin1Char('/') + name + QStringLiteral(".properties");
    }
    std::shared_ptr<DeviceAdjustControler> device()
    {
        // The registry is asked anew on each call and nothing is kept in the fixture. After
        // disposeInstance() the next call therefore gets a newly made controller, which works from
        // what is on disk.
        return DeviceAdjustControlers::getInstance().getControler(1);
    }
};

TEST_F(DeviceAdjustTest, DefaultPresetsAreMadeAndRemadeReadOnly)
{
    const QString panel = presetPath(QStringLiteral("Printer Setting"));
    const QString profile = presetPath(QStringLiteral("Profile Setting"));
    // Both rounds expect the same result: the first starts without the two files, the second after
    // the end of round one has deleted them and dropped the controllers.
    for (const char *round : {"first start", "files and backups deleted"}) {
        SCOPED_TRACE(round);
        const auto controler = device();
        ASSERT_NE(controler, nullptr);
        EXPECT_EQ(controler->getDefaultPropertyName(), QStringLiteral("Printer Setting"));
        // The test saves nothing itself, so these bytes show that getting the controller is enough
        // to have both default files written.
        EXPECT_EQ(test::readAll(panel), defaultPresetBytes(PropDeviceAdjust::TYPE_OPNL));
        EXPECT_EQ(test::readAll(profile), defaultPresetBytes(PropDeviceAdjust::TYPE_PROF));
        EXPECT_EQ(
            controler->getPropertyIterator(),
            (QStringList{QStringLiteral("Printer Setting"), QStringLiteral("Profile Setting")}));
        // The backups go too, so that the second round cannot draw on them and the defaults have
        // to be made from nothing.
        for (const QString &path : {panel, profile}) {
            QFile::remove(path);
            QFile::remove(path + QStringLiteral(".bak"));
        }
        // Without this the second round would be handed the controller made before the deletion,
        // and the files would not be made again.
        DeviceAdjustControlers::disposeInstance();
    }
}

TEST_F(DeviceAdjustTest, DefaultNamesAreReadOnlyInAnyLetterCase)
{
    const auto controler = device();
    ASSERT_NE(controler, nullptr);
    struct Case {
        const char *name;
        bool readonly;
    };
    // Three spellings of the two defaults must be refused; Gloss is the counter-example that shows
    // an ordinary name is still accepted.
    const Case cases[] = {
        {"Printer Setting", true},
        {"PRINTER SETTING", true},
        {"profile setting", true},
        {"Gloss", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(controler->isReadonlyProperty(name), c.readonly);
        // A default cannot be created over (in any spelling) or removed.
        EXPECT_EQ(controler->newProperty(name) == nullptr, c.readonly);
        // The lookup ignores letter case as well: "PRINTER SETTING" finds the default although it
        // is stored as "Printer Setting".
        if (c.readonly) {
            EXPECT_NE(controler->getProperty(name), nullptr);
            EXPECT_FALSE(controler->removeProperty(name));
        }
    }
    EXPECT_EQ(test::readAll(presetPath(QStringLiteral("Printer Setting"))),
              defaultPresetBytes(PropDeviceAdjust::TYPE_OPNL));
    // On a file system that tells letter case apart, a preset created under the other spelling
    // would have left a file of its own.
    EXPECT_FALSE(QFile::exists(presetPath(QStringLiteral("PRINTER SETTING"))));
    // The two defaults plus Gloss, which newProperty() made in the last case: a new preset is
    // listed before it has been saved.
    EXPECT_EQ(controler->getPropertyIterator().size(), 3);
}

TEST_F(DeviceAdjustTest, NewPresetTakesThePanelSettingAndIsRemovable)
{
    const auto controler = device();
    const auto preset = controler->newProperty(QStringLiteral("Gloss"));
    ASSERT_NE(preset, nullptr);
    preset->setHeaterMethod(PropDeviceAdjust::HEATER_PRINT, PropDeviceAdjust::TYPE_USER);
    preset->setHeaterValue(PropDeviceAdjust::HEATER_PRINT, 40);
    // Saving by name writes the edits made through the pointer above, so the controller holds the
    // same preset object that newProperty() returned.
    ASSERT_TRUE(controler->saveProperty(QStringLiteral("Gloss")));
    const QByteArray bytes = test::readAll(presetPath(QStringLiteral("Gloss")));
    // The print heater is stored as Heater2 and the user source as 2. Value and source can be
    // matched as one run of text because their keys sort next to each other.
    EXPECT_TRUE(bytes.contains("\r\nHeater2[Value]=40\r\nHeater2[WhichUse]=2\r\n"));
    // A heater that was not touched keeps source 0, with which a new preset starts.
    EXPECT_TRUE(bytes.contains("\r\nHeater1[WhichUse]=0\r\n"));
    EXPECT_TRUE(bytes.contains("\r\nRemovable=true\r\n"));

    // Dropping the controllers makes the 40 below come from the file and not from the object still
    // in memory.
    DeviceAdjustControlers::disposeInstance();
    const auto again = device()->getProperty(QStringLiteral("gloss"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getHeaterValue(PropDeviceAdjust::HEATER_PRINT), 40);
    EXPECT_TRUE(device()->removeProperty(QStringLiteral("Gloss")));
    EXPECT_FALSE(QFile::exists(presetPath(QStringLiteral("Gloss"))));
}

// A preset whose file cannot be tested (a link that leads to itself) is not removed: the
// operator declines the retry, the removal fails and the preset stays listed with its file.
TEST_F(DeviceAdjustTest, PresetWhoseFileCannotBeTestedIsNotReportedRemoved)
{
    const auto controler = device();
    ASSERT_NE(controler->newProperty(QStringLiteral("Gloss")), nullptr);
    ASSERT_TRUE(controler->saveProperty(QStringLiteral("Gloss")));
    const QString path = presetPath(QStringLiteral("Gloss"));
    // The file has to go first, since QFile::link() does not replace an existing name.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::link(path, path));
    EXPECT_FALSE(controler->removeProperty(QStringLiteral("Gloss")));
    EXPECT_TRUE(controler->getPropertyIterator().contains(QStringLiteral("Gloss")));
    // QFile::exists() follows links and would report this one as missing, so the check asks for
    // the link itself.
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    QFile::remove(path);
}

// A file where the model's preset folder belongs: the folder cannot be listed, so no controller
// is made (and none kept), rather than one that lists nothing.
TEST_F(DeviceAdjustTest, NoControlerWhenThePresetFolderCannotBeListed)
{
    // Only the parent folder is made, which leaves the last path part free for a plain file of
    // that name.
    QDir().mkpath(QFileInfo(deviceDir()).path());
    presettest::writeBytes(deviceDir(), "not a folder");
    EXPECT_EQ(device(), nullptr);
    // The failed attempt must leave no entry behind: the last call of this test uses the same
    // registry, without disposeInstance(), and succeeds once the file is gone.
    EXPECT_FALSE(DeviceAdjustControlers::getInstance().isExistControler(1));
    ASSERT_TRUE(QFile::remove(deviceDir()));
    EXPECT_NE(device(), nullptr);
}

TEST_F(DeviceAdjustTest, FilesBefore102GainTheAfterHeaterAndFeedSpeed)
{
    struct Case {
        const char *name;
        QByteArray content;
        int heater3Which;
        int heater3Value;
        int feedSpeedWhich;
    };
    // Source 1 is taken over only when the preset is not removable and its FeedAdjust source is 1.
    // "Removable" also has FeedAdjust 1 but ends at 0. In the last case the after heater keeps 2
    // and 45, while feed speed 2 with value 7 becomes 1 with value 0.
    const Case cases[] = {
        {"ProfileDefault", "Removable=false\nFeedAdjust[WhichUse]=1\n", 1, 0, 1},
        {"Removable", "Removable=true\nFeedAdjust[WhichUse]=1\n", 0, 0, 0},
        {"PanelDefault", "Removable=false\nFeedAdjust[WhichUse]=0\n", 0, 0, 0},
        // A stored after heater stays; the feed speed is always rewritten.
        {"KeepsItsAfterHeater",
         "Removable=false\nFeedAdjust[WhichUse]=1\nHeater3[WhichUse]=2\nHeater3[Value]=45\n"
         "MediaFeedSpeed[WhichUse]=2\nMediaFeedSpeed[Value]=7\n",
         2, 45, 1},
    };
    // The old files are in place before the controller is first asked for, so it meets them as
    // presets already stored.
    QDir().mkpath(deviceDir());
    for (const Case &c : cases)
        writeFile(presetPath(QString::fromLatin1(c.name)), "_VERSION=1.01\n" + c.content);
    const auto controler = device();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto preset = controler->getProperty(QString::fromLatin1(c.name));
        ASSERT_NE(preset, nullptr);
        EXPECT_EQ(preset->getHeaterMethod(PropDeviceAdjust::HEATER_AFTER), c.heater3Which);
        EXPECT_EQ(preset->getHeaterValue(PropDeviceAdjust::HEATER_AFTER), c.heater3Value);
        EXPECT_EQ(
            preset->getInteger(QString::fromLatin1(PropDeviceAdjust::KEY_MEDIA_FEED_SPEED_WHICH)),
            c.feedSpeedWhich);
        // Zero holds in each case, also for the one whose file said 7.
        EXPECT_EQ(
            preset->getInteger(QString::fromLatin1(PropDeviceAdjust::KEY_MEDIA_FEED_SPEED_VALUE)),
            0);
        // The upgrade is saved at once.
        EXPECT_TRUE(
            test::readAll(presetPath(QString::fromLatin1(c.name))).contains("_VERSION=1.02"));
    }
}

TEST_F(DeviceAdjustTest, JobDocumentsAskTheRegistry)
{
    // The job documents see only the interface, so the registry behind it has to be installed
    // before it is asked.
    AdjustPresetRegistry::install();
    const auto &registry = jobmodel::IfAdjustPresetRegistry::getInstance();
    EXPECT_EQ(registry.getDeviceAdjustDefaultName(1), QStringLiteral("Printer Setting"));
    ASSERT_NE(device()->newProperty(QStringLiteral("Gloss")), nullptr);
    ASSERT_TRUE(device()->saveProperty(QStringLiteral("Gloss")));
    struct Case {
        const char *name;
        bool exists;
    };
    // Letter case is ignored here too, as "profile setting" shows. A name with a path part and the
    // empty name are answered with false.
    const Case cases[] = {
        {"profile setting", true}, {"Gloss", true}, {"Matte", false},
        {"../Gloss", false},       {"", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(registry.isExistDeviceAdjust(1, QString::fromLatin1(c.name)), c.exists);
    }
    // A printer that is not registered has no registry: the default's name still answers.
    EXPECT_EQ(registry.getDeviceAdjustDefaultName(9), QStringLiteral("Printer Setting"));
}

} // namespace
} // namespace kelp::printsettings
