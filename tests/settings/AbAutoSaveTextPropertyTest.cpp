// Auto-saving setters: a change writes the file at once, the value already stored writes nothing.
#include "TextPropertyTestSupport.h"

#include <QtCore/QFileInfo>

#include <cmath>

namespace kelp::settings {
namespace {

class AbAutoSaveTextPropertyTest : public textproptest::SettingsFixture {};

TEST_F(AbAutoSaveTextPropertyTest, WritesOnlyWhenTheValueChanges)
{
    const QString file = path(QStringLiteral("Auto.properties"));
    textproptest::TestAutoSaveProperty property(file);
    property.setDefaults();
    property.set(QStringLiteral("Flag"), true);
    property.set(QStringLiteral("Count"), 3);
    property.set(QStringLiteral("Size"), qint64(5));
    property.set(QStringLiteral("Ratio"), 1.5);
    property.set(QStringLiteral("Scale"), 0.5f);
    property.set(QStringLiteral("Name"), QStringLiteral("a"));
    property.set(QStringLiteral("When"), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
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
            EXPECT_TRUE(reread.getProperty().equals(property.getProperty()));
        } else {
            textproptest::writeBytes(file, "placeholder");
        }
    }
}

} // namespace
} // namespace kelp::settings
