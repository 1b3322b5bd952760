// The special colour adjust presets and their registry: one sub-folder for each special ink set, a
// default limit curve for each special ink, unreadable ink lists, and the preset limit over all
// sets.
#include "PresetTestSupport.h"

#include "printsettings/AdjustPresetRegistry.h"
#include "printsettings/PropSpecialColorAdjust.h"

#include "settings/SpecialInksetItem.h"

#include <gtest/gtest.h>

namespace kelp::printsettings {
namespace {

// Printer 1 serves all the tests here. Its presets lie one level deeper than the other kinds, in a
// folder per ink set below specialDir().
class SpecialColorAdjustTest : public presettest::PresetFixture {
protected:
    QString specialDir() const
    {
        return i_oDir.path() + QStringLiteral("/Adjust/SpecialColor/010501");
    }
    std::shared_ptr<SpecialColorAdjustControler> special()
    {
        return SpecialColorAdjustControlers::getInstance().getControler(1);
    }
    // Code 3 decides the folder, 0003, and the ink codes 129 and 130 decide the names of the curve
    // keys.
    static settings::SpecialInksetItem set3()
    {
        return settings::SpecialInksetItem(3, QStringLiteral("Set"),
                                           {settings::InkItem(129, QStringLiteral("W"), 0),
                                            settings::InkItem(130, QStringLiteral("S"), 0)});
    }
};

TEST_F(SpecialColorAdjustTest, NewPresetHoldsADefaultCurvePerSpecialInk)
{
    const auto controler = special();
    const auto preset = controler->newProperty(set3(), QStringLiteral("Vivid"));
    ASSERT_NE(preset, nullptr);
    ASSERT_TRUE(preset->saveProperty());
    const QString path = specialDir() + QStringLiteral("/0003/Vivid.properties");
    // The path is made of the set's folder, the preset name as given and the extension.
    EXPECT_EQ(preset->getPath(), path);
    const QByteArray saved = test::readAll(path);
    EXPECT_TRUE(saved.startsWith("#Special color adjust setting\r\n"));
    // The line ends on both sides make each match a whole line, so "SpecialInkset=3" cannot be
    // found inside "SpecialInkset=30". Colons are escaped with a backslash in the file. The
    // default curve is a straight line of 256 values in steps of 257, from 0 to 255 * 257 = 65535,
    // and its two control points, 0:0 and 255:65535, are the ends of that line.
    for (const QByteArray &line :
         {QByteArray("\r\nSpecialInkset=3\r\n"), QByteArray("\r\nSpecialInkCount=2\r\n"),
          QByteArray("\r\nSpecialInk=129,130\r\n"), QByteArray("\r\n_VERSION=1.00\r\n"),
          QByteArray("\r\nLimitCurve_0129=" + ramp(256, 257).toLatin1() + "\r\n"),
          QByteArray("\r\nLimitCtrl_0130=0\\:0,255\\:65535\r\n"),
          QByteArray("\r\nLimitSupp_0130=1\r\n")}) {
        SCOPED_TRACE(line.constData());
        EXPECT_TRUE(saved.contains(line));
    }
    // A point that is not there is not deleted, and the points stay as they were.
    EXPECT_FALSE(preset->deleteControl(PropSpecialColorAdjust::getLimitCtrlKey(129), 7));
    // Read through the preset, the colons have no backslash; the escape belongs to the file.
    EXPECT_EQ(preset->getString(PropSpecialColorAdjust::getLimitCtrlKey(129)),
              QStringLiteral("0:0,255:65535"));

    // Without this the registry could answer the object it still holds, and the saved file would
    // not be tested. The lower-case name below must find "Vivid".
    controler->disposeProperty(preset.get());
    const auto reloaded = controler->getProperty(set3(), QStringLiteral("vivid"));
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->getSpInks(), (QList<int>{129, 130}));
    EXPECT_EQ(reloaded->getSpecialInksetDesc(), QStringLiteral("0003"));
    AdjustPresetRegistry::install();
    // Presets are looked up within their set: the same name exists under set 3 and not under set
    // 4.
    EXPECT_TRUE(jobmodel::IfAdjustPresetRegistry::getInstance().isExistSpecialColorAdjust(
        1, 3, QStringLiteral("Vivid")));
    EXPECT_FALSE(jobmodel::IfAdjustPresetRegistry::getInstance().isExistSpecialColorAdjust(
        1, 4, QStringLiteral("Vivid")));
}

TEST_F(SpecialColorAdjustTest, WithoutAnInksetThePresetHasNoCurves)
{
    // Without a set the preset goes to folder 0000 with set code 0 and an empty ink list. The
    // comparison of the whole file shows that no limit key is written.
    const auto preset = special()->newProperty(std::nullopt, QStringLiteral("Plain"));
    ASSERT_NE(preset, nullptr);
    ASSERT_TRUE(preset->saveProperty());
    EXPECT_EQ(test::readAll(specialDir() + QStringLiteral("/0000/Plain.properties")),
              QByteArray("#Special color adjust setting\r\nSpecialInk=\r\nSpecialInkCount=0\r\n"
                         "SpecialInkset=0\r\n_VERSION=1.00\r\n"));
}

TEST_F(SpecialColorAdjustTest, AnUnreadableInkListGetsNoCurves)
{
    // A file of another version runs the defaults again; "12a" names no inks.
    writeFile(specialDir() + QStringLiteral("/0003/Odd.properties"),
              "_VERSION=0.90\nSpecialInkset=3\nSpecialInkCount=1\nSpecialInk=12a\n");
    const auto preset = special()->getProperty(set3(), QStringLiteral("Odd"));
    ASSERT_NE(preset, nullptr);
    // The list is refused as a whole. Reading the leading digits of "12a" would give ink 12 and a
    // curve for it, which the last check rules out. The version still moves to 1.00, so the
    // defaults did run.
    EXPECT_TRUE(preset->getSpInks().isEmpty());
    EXPECT_EQ(preset->getString(QStringLiteral("_VERSION")), QStringLiteral("1.00"));
    EXPECT_FALSE(preset->containsKey(PropSpecialColorAdjust::getLimitCurvKey(12)));
}

TEST_F(SpecialColorAdjustTest, SubFolderKeys)
{
    struct Case {
        std::optional<int> code;
        const char *key;
    };
    // Codes are padded with zeros to four digits: 3 becomes 0003. Longer codes are not cut, so
    // 12345 keeps its five digits and cannot fall into another set's folder.
    const Case cases[] = {{3, "0003"}, {125, "0125"}, {12345, "12345"}, {std::nullopt, "0000"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        // Both branches need one common type, hence the optional written out here. An empty code
        // becomes an empty set and not a set with code 0.
        const auto inkset = c.code ? std::optional<settings::SpecialInksetItem>(
                                         settings::SpecialInksetItem(*c.code, QString(), {}))
                                   : std::nullopt;
        EXPECT_EQ(SpecialColorAdjustControler::getSubKey(inkset), QString::fromLatin1(c.key));
    }
}

TEST_F(SpecialColorAdjustTest, TheLimitCountsEverySet)
{
    // Even numbers go to set 0002 and odd ones to 0001, which makes 150 and 149 files. Neither
    // folder comes near 300, so a count by folder would never reach the limit. The files are there
    // before the controller is asked for.
    for (int i = 0; i < 299; ++i)
        writeFile(specialDir() + QStringLiteral("/%1/P%2.properties")
                                     .arg(i % 2 ? QStringLiteral("0001") : QStringLiteral("0002"))
                                     .arg(i),
                  "_VERSION=1.00\n");
    const auto controler = special();
    EXPECT_TRUE(controler->checkPropertyCount());
    // The 300th preset may be made, in a set that held none; then the limit is reached.
    ASSERT_NE(controler->newProperty(set3(), QStringLiteral("Last")), nullptr);
    // The new preset counts at once, with no saveProperty() call: 299 + 1 = 300, and no further
    // preset is allowed.
    EXPECT_FALSE(controler->checkPropertyCount());
}

} // namespace
} // namespace kelp::printsettings
