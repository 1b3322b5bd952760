// Ink names as the printer models' ink sets give them, read from the demo installation's own
// profile database: a device profile's inks and its special ink set's name their codes (the
// placeholder 131 of a white set "White", the 136 of a clear set "Clear"); a code no set names
// keeps the Literal name of its code; an ink set's colour table names its rows' codes.

#include "ProfileTestSupport.h"

#include "settings/DbRecords.h"
#include "settings/DeviceProfile.h"
#include "settings/InkNames.h"

#include "foundation/logging/LiteralLocalizer.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace kelp::settings {
namespace {

class InkNamesTest : public profiletest::ProfileFixture {
protected:
    InkNamesTest()
    {
        QDir().mkpath(profileDir());
        QFile::remove(dbPath());
        EXPECT_TRUE(QFile::copy(test::sourcePath(QStringLiteral("install/Profile/Profile.mdb")),
                                dbPath()));
        QFile(dbPath()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        const QString literal = i_oDir.path() + QStringLiteral("/Localize/Literal.properties");
        QFile::remove(literal);
        EXPECT_TRUE(QFile::copy(
            test::sourcePath(QStringLiteral("install/Localize/Literal.properties")), literal));
        foundation::LiteralLocalizer::resetForTest();
    }

    std::shared_ptr<const XmlEnv> env(const char *model, const char *sub) const
    {
        i_pEnv->setModelCode(QString::fromLatin1(model));
        i_pEnv->setModelSubCode(QString::fromLatin1(sub));
        i_pEnv->setModelInnerCode(QStringLiteral("00"));
        return std::shared_ptr<const XmlEnv>(i_pEnv.get(), [](const XmlEnv *) {});
    }
};

TEST_F(InkNamesTest, AProfileAndItsSpecialSetNameTheirInks)
{
    const struct {
        const char *sModel;
        int iProfile;
        std::optional<int> iSet;
        std::map<int, QString> oName_m;
    } cases[] = {
        // White-ink flatbed: the profile's own fifth ink and its "White" set name 131 "White";
        // an ink the printer reports loaded (11) and a clear ink no set of the job has keep
        // their Literal names.
        {"0402", 1119, 1,
         {{1, "Cyan"}, {4, "Black"}, {131, "White"}, {11, "White"}, {136, "Clear"}}},
        {"0402", 1119, 3, {{131, "White"}, {136, "Clear"}}},
        {"0402", 1119, std::nullopt, {{131, "White"}}},
        // The model's four-colour profile names no white: the generic placeholder name stays.
        {"0402", 1117, std::nullopt, {{3, "Yellow"}, {131, "Special"}}},
        // Roll model, its "Clear" set.
        {"0105", 1029, 2, {{5, "Light cyan"}, {6, "Light magenta"}, {136, "Clear"}}},
        {"0105", 1029, 0, {{136, "Clear"}, {131, "Special"}}},
    };
    for (const auto &c : cases) {
        const DeviceProfile profile(c.iProfile, env(c.sModel, "01"));
        ASSERT_TRUE(profile.isBuilt()) << c.iProfile;
        const InkNames names = InkNames::ofProfile(&profile, c.iSet);
        for (const auto &[code, name] : c.oName_m)
            EXPECT_EQ(test::str(names.nameOf(code)), test::str(name))
                << c.sModel << " profile " << c.iProfile << " set " << c.iSet.value_or(-1)
                << " ink " << code;
    }
    EXPECT_EQ(test::str(InkNames::ofProfile(nullptr, 1).nameOf(131)), "Special");
}

TEST_F(InkNamesTest, AColourTableNamesItsRowsAndTheFirstNameOfACodeStays)
{
    DbRecords table;
    for (const auto &[code, name] : {std::pair{1, "Cyan"}, {131, "White"}, {131, "Other"},
                                     {7, ""}}) {
        table.addRecord();
        table.set(QStringLiteral("InkColorCode"), std::int32_t(code));
        table.set(QStringLiteral("InkColorName"), QString::fromLatin1(name));
    }
    table.addRecord();
    table.set(QStringLiteral("InkColorName"), QStringLiteral("No code"));
    const InkNames names = InkNames::ofColorTable(table);
    EXPECT_EQ(test::str(names.nameOf(131)), "White");
    EXPECT_EQ(test::str(names.nameOf(1)), "Cyan");
    // An empty name names nothing: the Literal name of the code shows.
    EXPECT_EQ(test::str(names.nameOf(7)), "Orange");
    EXPECT_EQ(names.getNames().size(), 2);
}

} // namespace
} // namespace kelp::settings
