// Every kind of adjustment preset cut at every length with its complete backup beside it: the
// load takes the backup's content, the file gets the backup back, and the backup is never
// replaced by the cut file.
#include "PresetTestSupport.h"

#include "printsettings/AbPropArea.h"
#include "printsettings/AbPropColorAdjust.h"
#include "printsettings/PropColorAdjustV1_2.h"
#include "printsettings/PropColorAdjustV3.h"
#include "printsettings/PropColorReplace.h"
#include "printsettings/PropDeviceAdjust.h"
#include "printsettings/PropSeparationAdjust.h"
#include "printsettings/PropSpecialColorAdjust.h"

#include "settings/SortedProperties.h"
#include "settings/SpecialInksetItem.h"

#include <QtCore/QElapsedTimer>

#include <cstdio>
#include <functional>

#include <gtest/gtest.h>

namespace kelp::printsettings {
namespace {

using presettest::kSepProfile;
using presettest::kV2Profile;
using presettest::kV3Profile;
using presettest::writeBytes;

// Every cut is restored from its backup with synced copies, which a busy disk makes slow: the
// installation of the sweep is made in memory where the system has such a folder.
struct TempInMemory {
    // Member initialisers run before the constructor body, so both members hold the state from
    // before TMPDIR is changed.
    const bool bHad = qEnvironmentVariableIsSet("TMPDIR");
    const QByteArray sPrevious = qgetenv("TMPDIR");
    TempInMemory()
    {
        // Where the folder is missing or not writable, TMPDIR stays as it was and the sweep runs
        // in the usual temporary folder.
        if (QFileInfo(QStringLiteral("/dev/shm")).isWritable())
            qputenv("TMPDIR", "/dev/shm");
    }
    void putBack() const
    {
        // qgetenv() answers an empty array both for an unset and for an empty variable. bHad tells
        // the two apart, so an unset TMPDIR is unset again instead of being left empty.
        if (bHad)
            qputenv("TMPDIR", sPrevious);
        else
            qunsetenv("TMPDIR");
    }
};

// The order of the bases matters: TempInMemory is constructed first, so TMPDIR already points to
// memory when PresetFixture sets up its installation folder. With the bases swapped the folder
// would be made in the old place.
class PresetCutTest : private TempInMemory, public presettest::PresetFixture {
protected:
    PresetCutTest()
    {
        // Both bases are complete here and the installation folder exists, so TMPDIR can go back
        // before the test body runs and later tests see the environment they had.
        putBack();
        // A flatbed printer for the print-area presets.
        i_oModels.bAllModels = true;
        // Model code 0402 and sub code 03 make the 040203 in the name of the table file below.
        // Both have to be in place before kinds() asks for the controller of printer 7.
        i_oModels.addPrinter(7, QStringLiteral("0402"), QStringLiteral("03"), QStringLiteral("00"));
        writeFile(i_oDir.path() + QStringLiteral("/Env/Model040203.properties"),
                  "_VERSION=1.26\nAreaScan=1860\nAreaFeed=1010\n");
    }

    // One kind of preset as a pair of calls, so that the same sweep runs over classes whose
    // constructors and registries differ.
    struct Kind {
        const char *name;
        // Saves a preset with values other than the defaults; answers it.
        std::function<std::shared_ptr<settings::AbTextProperty>()> save;
        // Reads the preset's file again, into a new object.
        std::function<std::unique_ptr<settings::AbTextProperty>()> load;
    };

    // The lambdas outlive this call, so they capture by value. The copied shared pointers keep
    // controllers and profiles alive, which matters because several load functions hand a raw
    // controller pointer to the object they make.
    std::vector<Kind> kinds()
    {
        const auto v2 = colorProfile(kV2Profile);
        const auto v3 = colorProfile(kV3Profile);
        const auto sep = sepProfile(kSepProfile);
        const auto colour = color();
        const auto plates = separation();
        const auto special = SpecialColorAdjustControlers::getInstance().getControler(1);
        const auto replace = ColorReplaceControlers::getInstance().getControler(1);
        const auto device = DeviceAdjustControlers::getInstance().getControler(1);
        const auto area = PrintAreaControlers::getInstance().getControler(7);
        // Limit keys are made from ink codes: the SpecialColour kind below changes the curve of
        // ink 129, which has to be in this set.
        const settings::SpecialInksetItem inkset(3, QStringLiteral("Set"),
                                                 {settings::InkItem(129, QStringLiteral("W"), 0),
                                                  settings::InkItem(130, QStringLiteral("S"), 0)});
        // Shared by the two colour adjust kinds. The cast is to a reference, so a preset of
        // another class throws std::bad_cast instead of being saved with its defaults.
        const auto dense = [](settings::AbTextProperty &preset) {
            auto &adjust = dynamic_cast<AbPropColorAdjust &>(preset);
            adjust.setDensityAll(4);
            adjust.setImgColorDensity(AbPropColorAdjust::COLOR_CYAN, 30);
            adjust.setControl(AbPropColorAdjust::getImgRatioCtrlKey(130), QPoint(128, 100));
        };
        const QString name = QStringLiteral("Cut");
        return {
            {"Curve",
             [=] {
                 auto preset = colour->newProperty(name, v2);
                 dense(*preset);
                 return preset;
             },
             [=] { return std::make_unique<PropColorAdjustV1_2>(colour.get(), v2, name); }},
            {"ColourAdjust",
             [=] {
                 auto preset = colour->newProperty(name, v3);
                 dense(*preset);
                 return preset;
             },
             [=] { return std::make_unique<PropColorAdjustV3>(colour.get(), v3, name); }},
            {"Separation",
             [=] {
                 auto preset = plates->newProperty(name, sep);
                 preset->setControl(AbPropCurve::getLimitCtrlKey(4), QPoint(200, 180));
                 return preset;
             },
             [=] { return std::make_unique<PropSeparationAdjust>(plates.get(), sep, name); }},
            {"SpecialColour",
             [=] {
                 auto preset = special->newProperty(inkset, name);
                 preset->setControl(PropSpecialColorAdjust::getLimitCtrlKey(129),
                                    QPoint(100, 30000));
                 return preset;
             },
             [=] {
                 return std::make_unique<PropSpecialColorAdjust>(special.get(), name, inkset,
                                                                 false);
             }},
            {"PrintArea",
             [=] {
                 auto preset = area->newProperty(name);
                 preset->set(QStringLiteral("AreaX"), 12.5);
                 return preset;
             },
             [=] {
                 // This kind is read through its registry. The object held there is dropped first,
                 // otherwise getProperty() could answer the values in memory and the cut file
                 // would go unread. The clone gives the caller an object of its own to delete.
                 area->disposeProperty(name);
                 std::unique_ptr<settings::AbTextProperty> copy = area->getProperty(name)->clone();
                 return copy;
             }},
            {"DeviceAdjust",
             [=] {
                 auto preset = device->newProperty(name);
                 preset->setHeaterMethod(PropDeviceAdjust::HEATER_PRINT,
                                         PropDeviceAdjust::TYPE_USER);
                 preset->setHeaterValue(PropDeviceAdjust::HEATER_PRINT, 40);
                 return preset;
             },
             [=] { return std::make_unique<PropDeviceAdjust>(device.get(), name); }},
            {"Replacement",
             [=] {
                 auto preset = replace->newProperty(name, *v2, std::nullopt);
                 // The ink list takes its length from the preset itself, so it fits whatever
                 // number of inks the profile has.
                 const int inks = int(preset->getMultiColorInk().size());
                 preset->setColorNameToInk(QStringLiteral("Red"), PropColorReplace::Inks(inks, 7));
                 preset->setColorValueToLab(PropColorReplace::colorValue(1, 2, 3, 4),
                                            PropColorReplace::Lab{50.0f, -2.5f, 3.0f});
                 return preset;
             },
             [=] {
                 return std::make_unique<PropColorReplace>(replace.get(), kV2Profile, 0, name);
             }},
        };
    }
};

TEST_F(PresetCutTest, EveryCutLoadsTheBackupAndLeavesItWhole)
{
    for (const Kind &kind : kinds()) {
        SCOPED_TRACE(kind.name);
        const auto saved = kind.save();
        ASSERT_NE(saved, nullptr);
        // A failed ASSERT leaves the whole test, so the kinds after this one are not swept either.
        ASSERT_TRUE(saved->saveProperty());
        const QString path = saved->getPath();
        const QString bak = path + QStringLiteral(".bak");
        const QByteArray good = test::readAll(path);
        // The sweep rests on this: one save has to leave a backup with the same bytes as the file,
        // or there is nothing complete to restore from.
        ASSERT_EQ(test::readAll(bak), good);
        // Taken from the object that was saved, before the first cut, so the loads are compared
        // with the intended values and not with an earlier load.
        const settings::SortedProperties table = saved->getProperty();
        QElapsedTimer timer;
        timer.start();
        int wrong = 0;
        // Lengths run from 0, the empty file, to one byte short of the whole. A file of 5 bytes is
        // cut at 0, 1, 2, 3 and 4, so the number of cuts equals the size printed below.
        for (qsizetype length = 0; length < good.size(); ++length) {
            // The file is cut and the backup is left alone, which is the state the next load has
            // to recover from.
            writeBytes(path, good.left(length));
            const auto loaded = kind.load();
            // The files are read after the load because loading is what repairs them. All three
            // must hold: the values match, the backup is unchanged and the file is whole again.
            const bool ok = loaded->getProperty().equals(table) && test::readAll(bak) == good &&
                            test::readAll(path) == good;
            // wrong goes up for a failed cut and not for a good one. The first three are reported
            // singly and the rest are just counted: five failures give three messages and a total
            // of 5.
            if (!ok && ++wrong <= 3)
                ADD_FAILURE() << "cut at " << length << " of " << good.size();
            // A load that spoiled the backup would make the following lengths fail as well.
            // Writing the good bytes back keeps each result about its own cut.
            if (!ok)
                writeBytes(bak, good);
        }
        EXPECT_EQ(wrong, 0);
        // The casts make both numbers match %lld, whatever types qsizetype and qint64 are on the
        // platform.
        std::printf("[ cut sweep ] %s: %lld cuts in %lld ms\n", kind.name,
                    static_cast<long long>(good.size()), static_cast<long long>(timer.elapsed()));
    }
}

} // namespace
} // namespace kelp::printsettings
