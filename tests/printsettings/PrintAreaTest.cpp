// The print-area presets of the flatbed models and their registry: the default entry made from
// the model table (corner and centred models), the upgrade of 040201's 1.00 files, the read-only
// default, and the flat-bed area document reading its preset through the registry.
#include "PresetTestSupport.h"

#include "printsettings/AdjustPresetRegistry.h"
#include "printsettings/PropArea040203.h"

#include "jobmodel/XmlAreaF.h"

#include "foundation/values/RectDouble.h"

#include <gtest/gtest.h>

namespace kelp::printsettings {
namespace {

// Printers 6, 7 and 8 stand for models 030202, 040203 and 040201. The three tables have the same
// size, so differences between their presets come from the preset classes and not from the tables.
class PrintAreaTest : public presettest::PresetFixture {
protected:
    PrintAreaTest()
    {
        i_oModels.bAllModels = true;
        i_oModels.addPrinter(6, QStringLiteral("0302"), QStringLiteral("02"), QStringLiteral("00"));
        i_oModels.addPrinter(7, QStringLiteral("0402"), QStringLiteral("03"), QStringLiteral("00"));
        i_oModels.addPrinter(8, QStringLiteral("0402"), QStringLiteral("01"), QStringLiteral("00"));
        // The area of both flatbed tables: 1860 mm across, 1010 mm along.
        for (const char *model : {"030202", "040203", "040201"})
            writeFile(i_oDir.path() +
                          QStringLiteral("/Env/Model%1.properties").arg(QLatin1String(model)),
                      "_VERSION=1.26\nAreaScan=1860\nAreaFeed=1010\n");
    }
    QString areaPath(const char *model, const QString &name) const
    {
        // The name is joined on after arg() has run, so a percent sign in a preset name is not
        // taken for a place marker.
        return i_oDir.path() + QStringLiteral("/Adjust/Area/%1/").arg(QLatin1String(model)) + name +
               QStringLiteral(".properties");
    }
};

TEST_F(PrintAreaTest, DefaultPresetFollowsTheModelTable)
{
    // bytes is the whole expected file, so key order, line ends and number format are checked
    // along with the values.
    struct Case {
        int printerNo;
        const char *model;
        QByteArray bytes;
    };
    // Model 030202 has its origin in the corner, 0 and 0, with both policies 0. The other two have
    // it in the centre of the table, 1860 / 2 = 930 and 1010 / 2 = 505, with both policies 1. Of
    // these, 040201 writes version 1.01, which the upgrade test below relies on.
    const Case cases[] = {
        {6, "030202",
         "#Print area setting\r\nAreaFeed=1010.0\r\nAreaScan=1860.0\r\nAreaX=0\r\nAreaY=0\r\n"
         "OrgX=0\r\nOrgY=0\r\nPlcyFeed=0\r\nPlcyScan=0\r\nRemovable=false\r\n_VERSION=1.00\r\n"},
        {7, "040203",
         "#Print area setting\r\nAreaFeed=1010.0\r\nAreaScan=1860.0\r\nAreaX=0\r\nAreaY=0\r\n"
         "FixOrgFeed=0\r\nFixOrgScan=2\r\nOrgX=930.0\r\nOrgY=505.0\r\nPlcyFeed=1\r\n"
         "PlcyScan=1\r\nRemovable=false\r\n_VERSION=1.00\r\n"},
        {8, "040201",
         "#Print area setting\r\nAreaFeed=1010.0\r\nAreaScan=1860.0\r\nAreaX=0\r\nAreaY=0\r\n"
         "FixOrgFeed=0\r\nFixOrgScan=2\r\nOrgX=930.0\r\nOrgY=505.0\r\nPlcyFeed=1\r\n"
         "PlcyScan=1\r\nRemovable=false\r\n_VERSION=1.01\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model);
        const auto controler = PrintAreaControlers::getInstance().getControler(c.printerNo);
        ASSERT_NE(controler, nullptr);
        EXPECT_EQ(controler->getDefaultPropertyName(), QStringLiteral("Standard"));
        // No save is called here: getting the controller and its default name is enough for the
        // Standard file to be on disk.
        EXPECT_EQ(test::readAll(areaPath(c.model, QStringLiteral("Standard"))), c.bytes);
        // Preset names are matched without regard to case, so "STANDARD" is the read-only default
        // and "standard" cannot be made beside it. newProperty() answers null for such a name.
        EXPECT_TRUE(controler->isReadonlyProperty(QStringLiteral("STANDARD")));
        EXPECT_EQ(controler->newProperty(QStringLiteral("standard")), nullptr);
        EXPECT_FALSE(controler->removeProperty(QStringLiteral("Standard")));
        // A new preset is removable and otherwise the same.
        const auto preset = controler->newProperty(QStringLiteral("Mine"));
        ASSERT_NE(preset, nullptr);
        // Removable is false in the default file above, so a new preset is not a plain copy of it.
        EXPECT_TRUE(preset->getBoolean(QStringLiteral("Removable")));
        EXPECT_EQ(preset->getString(QStringLiteral("OrgX")),
                  c.printerNo == 6 ? QStringLiteral("0") : QStringLiteral("930.0"));
    }
}

TEST_F(PrintAreaTest, Version100FilesOf040201TakeTheCentredArea)
{
    // The file is written before the first request for this controller. It holds a small area of
    // 300 by 200 at 10, 20, which differs from the table's area in every value that the upgrade
    // replaces.
    writeFile(areaPath("040201", QStringLiteral("Operator")),
              "_VERSION=1.00\nAreaX=10\nAreaY=20\nAreaScan=300.0\nAreaFeed=200.0\nOrgX=0\n"
              "OrgY=0\nPlcyScan=0\nPlcyFeed=0\nRemovable=true\n");
    // Reading is enough to upgrade: the file on disk is compared below without any save in
    // between.
    const auto preset =
        PrintAreaControlers::getInstance().getControler(8)->getProperty(QStringLiteral("Operator"));
    ASSERT_NE(preset, nullptr);
    // The operator's offsets and size are gone: the area is the full 1860 by 1010 again with the
    // origin at 930, 505. Removable=true survives, so the preset can still be deleted.
    EXPECT_EQ(test::readAll(areaPath("040201", QStringLiteral("Operator"))),
              QByteArray("#Print area setting\r\nAreaFeed=1010.0\r\nAreaScan=1860.0\r\nAreaX=0\r\n"
                         "AreaY=0\r\nFixOrgFeed=0\r\nFixOrgScan=2\r\nOrgX=930.0\r\nOrgY=505.0\r\n"
                         "PlcyFeed=1\r\nPlcyScan=1\r\nRemovable=true\r\n_VERSION=1.01\r\n"));
    // 040203 has no upgrade: an operator's area of an older file stays.
    writeFile(areaPath("040203", QStringLiteral("Operator")),
              "_VERSION=0.90\nAreaX=10\nAreaScan=300.0\n");
    const auto kept =
        PrintAreaControlers::getInstance().getControler(7)->getProperty(QStringLiteral("Operator"));
    ASSERT_NE(kept, nullptr);
    // Values that the file holds are kept and missing ones are filled in. OrgX is not in the file
    // and becomes 930.0, half the table's 1860 and not half the preset's own width of 300.
    EXPECT_EQ(kept->getString(QStringLiteral("AreaX")), QStringLiteral("10"));
    EXPECT_EQ(kept->getString(QStringLiteral("AreaScan")), QStringLiteral("300.0"));
    EXPECT_EQ(kept->getString(QStringLiteral("OrgX")), QStringLiteral("930.0"));
}

TEST_F(PrintAreaTest, ModelsWithoutPresetClassesHaveNoRegistry)
{
    // Callers must expect null here. The request also leaves the disk alone: no empty preset
    // folder is made for the model.
    EXPECT_EQ(PrintAreaControlers::getInstance().getControler(1), nullptr);
    EXPECT_FALSE(QFileInfo::exists(i_oDir.path() + QStringLiteral("/Adjust/Area/010501")));
}

TEST_F(PrintAreaTest, TheAreaDocumentReadsItsPresetThroughTheRegistry)
{
    // The document reaches the presets through the installed hook, so this has to come before the
    // document is used. The fixture's destructor takes the hook away again.
    AdjustPresetRegistry::install();
    jobmodel::XmlAreaF area;
    area.setPrinter(6);
    area.setDefaults();
    ASSERT_NE(area.getPrintAreaControler(), nullptr);
    EXPECT_EQ(area.getPrintAreaName(), QStringLiteral("Standard"));
    EXPECT_TRUE(area.isExistPrintAreaFile());
    // The rectangle starts at AreaX, AreaY and takes AreaScan before AreaFeed, here the full
    // table.
    EXPECT_EQ(area.getPrintArea(), foundation::RectDouble(0.0, 0.0, 1860.0, 1010.0));
    EXPECT_EQ(area.getPlacePolicyScan(), 0);

    // A later change of the preset shows at the next request.
    const auto controler = PrintAreaControlers::getInstance().getControler(6);
    const auto preset = controler->newProperty(QStringLiteral("Half"));
    ASSERT_NE(preset, nullptr);
    // Half of 1860. AreaFeed is not set and keeps the default 1010, which gives the 930 by 1010
    // expected below.
    preset->set(QStringLiteral("AreaScan"), 930.0);
    preset->set(QStringLiteral("PlcyScan"), 1);
    // Saving goes by name, so it is the registry's own object of that name that is written, with
    // the two values just set.
    ASSERT_TRUE(controler->saveProperty(QStringLiteral("Half")));
    // The lower-case name finds the preset saved as "Half".
    area.setPrintAreaName(QStringLiteral("half"));
    EXPECT_TRUE(area.isExistPrintAreaFile());
    EXPECT_EQ(area.getPrintArea(), foundation::RectDouble(0.0, 0.0, 930.0, 1010.0));
    EXPECT_EQ(area.getPlacePolicyScan(), 1);
    // A name that would leave the preset folder reads the default preset.
    area.setPrintAreaName(QStringLiteral("../Half"));
    // The fallback is silent: getPrintArea() gives Standard's width of 1860, not Half's 930, and
    // no error. A caller that needs to know whether the named preset was found has to ask
    // isExistPrintAreaFile().
    EXPECT_FALSE(area.isExistPrintAreaFile());
    EXPECT_EQ(area.getPrintArea(), foundation::RectDouble(0.0, 0.0, 1860.0, 1010.0));
}

} // namespace
} // namespace kelp::printsettings
