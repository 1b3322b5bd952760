// The adjustment preset fixture: an installation in the test's own folder with the environment
// document, the sample profile database of install/Profile, the device-profile folders of the
// profiles the tests use, printers of models 0105/01 (two inner codes) and 0601/05, and the
// adjustment registries forgotten before and after.
#pragma once

#include "../settings/ProfileTestSupport.h"
#include "TestSupport.h"

#include "printsettings/AbPropCurve.h"
#include "printsettings/ClColorAdjustControlers.h"
#include "printsettings/ColorReplaceControlers.h"
#include "printsettings/DeviceAdjustControlers.h"
#include "printsettings/PrintAreaControlers.h"
#include "printsettings/SpColorAdjustControlers.h"
#include "printsettings/SpecialColorAdjustControlers.h"

#include "jobmodel/IfAdjustPresetRegistry.h"

#include "settings/ClProfileControlers.h"
#include "settings/IfPrintAreaControler.h"
#include "settings/DeviceProfile.h"
#include "settings/SpProfileControlers.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace kelp::printsettings::presettest {

using settings::textproptest::writeBytes;

// Colour profiles of model 0105/01 inner code 00 in the sample database.
inline const QString kV2Profile = QStringLiteral("01050100_Full_Banner_1440x1440_v2");
inline const QString kV3Profile = QStringLiteral("01050100_Full_Backlitfilm_720x1440_v3_GB");
// Separation profile of the same model.
inline const QString kSepProfile = QStringLiteral("01050100_Sep_Glossyvinyl_720x720_v2");

// The base fixture supplies the folder and the model table; the constructor fills them and then
// forgets the registries, so that the first getInstance() of a test starts from this installation.
// Tests write their preset files before they ask for a controller.
class PresetFixture : public settings::profiletest::ProfileFixture {
protected:
    PresetFixture()
    {
        // QFile::copy() does not overwrite, so a database already at this path has to be removed
        // or the copy would fail.
        QDir().mkpath(profileDir());
        QFile::remove(dbPath());
        // EXPECT and not ASSERT, because the fatal form returns from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(QFile::copy(
            kelp::test::sourcePath(QStringLiteral("install/Profile/Profile.mdb")), dbPath()));
        // The copy takes over the permissions of its source, so a read-only source would leave a
        // database that cannot be written.
        QFile(dbPath()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        for (const QString &name : {kV2Profile, kV3Profile, kSepProfile})
            QDir().mkpath(profileDir() + QStringLiteral("Device/") + name);
        // Appending keeps the texts that the file may already hold; the same goes for the literals
        // below.
        QFile messages(i_oDir.path() + QStringLiteral("/Localize/Message.properties"));
        if (messages.open(QIODevice::Append))
            messages.write("EJ0_PRP000_NO_NAME=No name.\n"
                           "EJ0_PRP001_TOO_LONG=Too long.\n"
                           "EJ1_PRP002_INVALID_CHAR=Invalid [{0}].\n"
                           "EJ1_PRP002_NO_PROFILE=No profile {0}.\n"
                           "CJ0_FLE005_OVERWRITE=Overwrite?\n");
        QFile literals(i_oDir.path() + QStringLiteral("/Localize/Literal.properties"));
        if (literals.open(QIODevice::Append))
            literals.write("v006=Standard\nv016=Printer Setting\nv017=Profile Setting\n");
        // The localizers are reset after the texts are added, so that texts loaded by an earlier
        // test do not hide the new lines.
        foundation::MsgLocalizer::resetForTest();
        foundation::LiteralLocalizer::resetForTest();
        i_oModels.addPrinter(5, QStringLiteral("0601"), QStringLiteral("05"), QStringLiteral("00"));
        _disposeRegistries();
    }
    ~PresetFixture() override
    {
        // Registries are static and outlive the test. Left in place, they would hand the next test
        // presets that belong to this test's folder.
        _disposeRegistries();
        // These hooks are shared by the whole process as well; a test that called
        // AdjustPresetRegistry::install() must not leave them set.
        jobmodel::IfAdjustPresetRegistry::setInstance(nullptr);
        settings::IfPrintAreaControler::setLookup(nullptr);
    }

    // Runs at both ends of a test: before it, against what other tests left behind, and after it,
    // to leave nothing itself.
    static void _disposeRegistries()
    {
        ClColorAdjustControlers::disposeInstance();
        SpColorAdjustControlers::disposeInstance();
        SpecialColorAdjustControlers::disposeInstance();
        ColorReplaceControlers::disposeInstance();
        DeviceAdjustControlers::disposeInstance();
        PrintAreaControlers::disposeInstance();
    }

    QString colorDir() const { return i_oDir.path() + QStringLiteral("/Adjust/Color/010501"); }
    QString sepDir() const { return i_oDir.path() + QStringLiteral("/Adjust/Separation/010501"); }

    // Printer 1 is of model 0105/01, so its presets lie in the 010501 folder that colorDir()
    // names.
    std::shared_ptr<ClColorAdjustControler> color()
    {
        return ClColorAdjustControlers::getInstance().getControler(1);
    }
    std::shared_ptr<SpColorAdjustControler> separation()
    {
        return SpColorAdjustControlers::getInstance().getControler(1);
    }
    // The colour (separation) profile of that name, known once the printer's controller exists.
    std::shared_ptr<const settings::DeviceProfile> colorProfile(const QString &name)
    {
        // The call is made for its effect and its result is dropped. getProfileInfo() takes just a
        // name, so without this step the profile might not be known yet.
        settings::ClProfileControlers::getInstance().getControler(1);
        return settings::ClProfileControlers::getInstance().getProfileInfo(name);
    }
    std::shared_ptr<const settings::DeviceProfile> sepProfile(const QString &name)
    {
        settings::SpProfileControlers::getInstance().getControler(1);
        return settings::SpProfileControlers::getInstance().getProfileInfo(name);
    }

    // Writes a file, making its folder first.
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        // mkpath() makes the missing parents as well and succeeds when the folder is already
        // there, so several files can go into one folder.
        QDir().mkpath(QFileInfo(path).absolutePath());
        writeBytes(path, bytes);
    }

    // "0,1,...,n-1" with each value multiplied by step.
    static QString ramp(int n, int step)
    {
        // ramp(4, 257) gives "0,257,514,771", and ramp(256, 257) ends at 255 * 257 = 65535. With n
        // = 0 the text is empty.
        QStringList values;
        for (int i = 0; i < n; ++i)
            values.append(QString::number(i * step));
        return values.join(QLatin1Char(','));
    }
};

} // namespace kelp::printsettings::presettest
