// Auto-saving setters: a change writes the file at once, the value already stored writes nothing.
#include "TextPropertyTestSupport.h"

#include "settings/PropertyLoading.h"

#include <QtCore/QFileInfo>

#include <cmath>

namespace kelp::settings {
namespace {

// Checks that an auto-saving settings object touches the disk for a real change and leaves it
// alone otherwise. The first test deletes the file before a setter call and takes its reappearance
// as the sign of a write. The second counts calls of an overridden saveProperty() while defaults
// are filled into a missing, a complete and an older file. Both then load the file through a new
// object, so what counts is the stored content and not just the table in memory.
class AbAutoSaveTextPropertyTest : public textproptest::SettingsFixture {};

TEST_F(AbAutoSaveTextPropertyTest, WritesOnlyWhenTheValueChanges)
{
    const QString file = path(QStringLiteral("Auto.properties"));
    // All cases share this one object, so a change made by one is still there for the next. The
    // cases that repeat Count=3 and Name=a therefore have to stand before those that change them.
    textproptest::TestAutoSaveProperty property(file);
    property.setDefaults();
    property.set(QStringLiteral("Flag"), true);
    property.set(QStringLiteral("Count"), 3);
    property.set(QStringLiteral("Size"), qint64(5));
    property.set(QStringLiteral("Ratio"), 1.5);
    property.set(QStringLiteral("Scale"), 0.5f);
    property.set(QStringLiteral("Name"), QStringLiteral("a"));
    property.set(QStringLiteral("When"), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    // NaN compares unequal to itself, so storing it a second time still counts as a change. The
    // key is set here so that the later case is a repeat and not a new key.
    property.set(QStringLiteral("Odd"), std::nan(""));
    ASSERT_TRUE(QFileInfo::exists(file));

    struct Case {
        const char *name;
        std::function<void()> set;
        bool writes;
    };
    const std::vector<Case> cases = {
        {"SameBoolean", [&] { property.set(QStringLiteral("Flag"), true); }, false},
        {"SameInteger", [&] { property.set(QStringLiteral("Count"), 3); }, false},
        {"SameLong", [&] { property.set(QStringLiteral("Size"), qint64(5)); }, false},
        {"SameDouble", [&] { property.set(QStringLiteral("Ratio"), 1.5); }, false},
        {"SameFloat", [&] { property.set(QStringLiteral("Scale"), 0.5f); }, false},
        {"SameText", [&] { property.set(QStringLiteral("Name"), QStringLiteral("a")); }, false},
        {"SameDate",
         [&] {
             property.set(QStringLiteral("When"), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
         },
         false},
        {"NaNAlwaysChanges", [&] { property.set(QStringLiteral("Odd"), std::nan("")); }, true},
        {"NewKey", [&] { property.set(QStringLiteral("Fresh"), 1); }, true},
        {"OtherInteger", [&] { property.set(QStringLiteral("Count"), 4); }, true},
        {"OtherText", [&] { property.set(QStringLiteral("Name"), QStringLiteral("b")); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Without the file any write shows, whatever its content.
        ASSERT_TRUE(QFile::remove(file));
        c.set();
        EXPECT_EQ(QFileInfo::exists(file), c.writes);
        if (c.writes) {
            textproptest::TestAutoSaveProperty reread(file);
            ASSERT_TRUE(reread.loadProperty());
            // Comparing whole tables shows that a write stores every key, not just the one that
            // was set.
            EXPECT_TRUE(reread.getProperty().equals(property.getProperty()));
        } else {
            // The next case asserts that it can remove the file, so a case that wrote nothing has
            // to leave one behind. Its content is never read.
            textproptest::writeBytes(file, "placeholder");
        }
    }
}

// A settings file with defaults of its own that counts its writes.
class CountingDefaultsProperty final : public AbAutoSaveTextProperty {
public:
    // The version is a parameter so that the same class can play the older program that left a
    // file behind.
    CountingDefaultsProperty(const QString &path, const QString &version)
    {
        i_sPropVersion = version;
        i_sHeader = QStringLiteral("Counting setting");
        i_sMyFullPath = path;
    }
    std::unique_ptr<AbTextProperty> clone() const override
    {
        return std::make_unique<CountingDefaultsProperty>(*this);
    }
    bool saveProperty() override
    {
        // Counts before the base class saves, so a save that fails is counted as well.
        ++writes;
        return AbAutoSaveTextProperty::saveProperty();
    }
    int writes = 0;

protected:
    void _setDefaults() override
    {
        AbAutoSaveTextProperty::_setDefaults();
        // fill() leaves a key that already has a value alone, which is why a stored Count=7
        // survives the default 3.
        PropertyLoading::fill(*this, "Flag", true);
        PropertyLoading::fill(*this, "Count", 3);
        PropertyLoading::fill(*this, "Name", QStringLiteral("a"));
    }
};

TEST_F(AbAutoSaveTextPropertyTest, FillingTheDefaultsWritesTheFileOnceWhole)
{
    const QString file = path(QStringLiteral("Counting.properties"));
    // What the file held before, written by the class of that version.
    const auto store = [&](const QString &version, bool withoutFlagAndName) {
        CountingDefaultsProperty old(file, version);
        old.setDefaults();
        if (withoutFlagAndName) {
            old.remove(QStringLiteral("Flag"));
            old.remove(QStringLiteral("Name"));
        }
        // The set has to come last: going from 3 to 7 is a change and writes the table, by then
        // without the removed keys.
        old.set(QStringLiteral("Count"), 7);
    };
    struct Case {
        const char *name;
        std::function<void()> before;
        std::function<void(CountingDefaultsProperty &)> act;
        int writes;
        int count;
    };
    const std::vector<Case> cases = {
        {"NoFile", [] {}, [](CountingDefaultsProperty &p) { p.setDefaults(); }, 1, 3},
        {"EveryKeyStored", [&] { store(QStringLiteral("1.01"), false); },
         [](CountingDefaultsProperty &p) {
             // A failed ASSERT in a lambda leaves just the lambda, so the checks after act() still
             // run.
             ASSERT_TRUE(p.loadProperty());
             p.setDefaults();
         },
         0, 7},
        // An older file: the load fills the keys it lacks and stores the new version.
        {"OlderVersion", [&] { store(QStringLiteral("1.00"), true); },
         [](CountingDefaultsProperty &p) { ASSERT_TRUE(p.loadProperty()); }, 1, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(file);
        c.before();
        // Created after before() has run, so the saves made while preparing the file are not in
        // its count.
        CountingDefaultsProperty property(file, QStringLiteral("1.01"));
        c.act(property);
        EXPECT_EQ(property.writes, c.writes);
        CountingDefaultsProperty reread(file, QStringLiteral("1.01"));
        ASSERT_TRUE(reread.loadProperty());
        // A load that writes nothing shows that the file was already complete and at the current
        // version.
        EXPECT_EQ(reread.writes, 0);
        EXPECT_EQ(reread.getString(QString::fromLatin1(AbTextProperty::VERSION)),
                  QStringLiteral("1.01"));
        EXPECT_TRUE(reread.getBoolean(QStringLiteral("Flag")));
        EXPECT_EQ(reread.getString(QStringLiteral("Name")), QStringLiteral("a"));
        // A stored value is never replaced by its default.
        EXPECT_EQ(reread.getInteger(QStringLiteral("Count")), c.count);
    }
}

} // namespace
} // namespace kelp::settings
