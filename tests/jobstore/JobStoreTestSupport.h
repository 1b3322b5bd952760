// Fixture of the job store tests: an installation in the test's own folder (registry stand-in,
// environment document with its job root at "<dir>/Jobs"), every job document class installed
// as the loader's registry, a printer registry of the test's own, and quiet profile and preset
// seams. Every guard puts the process-wide seam back.
#pragma once

#include "../jobmodel/EditParamTestSupport.h"
#include "../settings/XmlEnvTestSupport.h"
#include "TestSupport.h"

#include "jobmodel/IfPrintProfiles.h"
#include "jobmodel/PositionJob.h"
#include "jobmodel/PositionTile.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlAreaF.h"
#include "jobmodel/XmlAreaV.h"
#include "jobmodel/XmlPrint.h"
#include "jobmodel/XmlRip.h"
#include "jobmodel/XmlSpool.h"
#include "jobmodel/XmlVqx.h"

#include "jobstore/ApDirControler.h"
#include "jobstore/ClDirControler.h"
#include "jobstore/RpDirControler.h"
#include "jobstore/VqDirControler.h"

#include "settings/AbModelControler.h"
#include "settings/AccessXml.h"
#include "settings/BeanRegistry.h"
#include "settings/Controlers.h"
#include "settings/DeviceProfile.h"
#include "settings/ModelControler.h"
#include "settings/ModelItem.h"
#include "settings/PrinterEnv.h"
#include "settings/XmlEnv.h"

#include "foundation/lang/ClassRegistry.h"
#include "foundation/native/OrbRip.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMap>
#include <QtGui/QImage>

#include <memory>
#include <vector>

namespace kelp::jobstore::jobstoretest {

// A 32 x 16 picture for the settings tests, saved at path: the left quarter blank (no ink); rows
// 0 to 3 a gray ramp (black ink alone); the rest runs through many values of every ink.
inline bool saveSettingsPicture(const QString &path, int dotsPerMeter)
{
    QImage picture(32, 16, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const int g = 250 - (x - 8) * 10;
            picture.setPixel(x, y, x < 8   ? qRgb(255, 255, 255)
                                   : y < 4 ? qRgb(g, g, g)
                                           : qRgb(x * 7, y * 15, 230 - x * 6));
        }
    }
    picture.setDotsPerMeterX(dotsPerMeter);
    picture.setDotsPerMeterY(dotsPerMeter);
    return picture.save(path);
}

// A RIP that records the library's errors ("<id in hex> <detail>"); the disk check always finds
// space.
class RecordingRip final : public foundation::OrbRip {
public:
    using OrbRip::OrbRip;
    void notifyError(int id, int, const QString &add, const QString &, int) override
    {
        i_sError_l.append(QStringLiteral("%1 %2").arg(id & 0xFFF, 0, 16).arg(add));
    }
    QStringList i_sError_l;

protected:
    bool _checkWorkSpace() override { return true; }
};

inline const settings::BeanRegistry &jobStoreRegistry()
{
    static const settings::BeanRegistry r = [] {
        settings::BeanRegistry reg;
        reg.add(settings::XmlEnv::xmlEnvClass());
        reg.add(jobmodel::XmlSpool::xmlSpoolClass());
        reg.add(jobmodel::XmlVqx::xmlVqxClass());
        reg.add(jobmodel::XmlRip::xmlRipClass());
        reg.add(jobmodel::XmlLayout::xmlLayoutClass());
        reg.add(jobmodel::PositionJob::positionJobClass());
        reg.add(jobmodel::PositionTile::positionTileClass());
        reg.add(jobmodel::XmlEdit::xmlEditClass());
        reg.add(jobmodel::XmlPrint::xmlPrintClass());
        reg.add(jobmodel::XmlAreaF::xmlAreaFClass());
        reg.add(jobmodel::XmlAreaV::xmlAreaVClass());
        return reg;
    }();
    return r;
}

// Device profiles by name (letter case ignored), none until a test adds one.
class TestPrintProfiles final : public jobmodel::IfPrintProfiles {
public:
    // A profile of that code and name; the caller fills its ink sets.
    std::shared_ptr<settings::DeviceProfile> add(int code, const QString &name)
    {
        std::shared_ptr<settings::DeviceProfile> p(settings::DeviceProfile::createEmpty().release());
        p->setCode(code);
        oByName_m.insert(name, p);
        return p;
    }

    std::shared_ptr<const settings::DeviceProfile>
    getProfileByName(int, const QString &name) const override
    {
        for (auto it = oByName_m.cbegin(); it != oByName_m.cend(); ++it)
            if (it.key().compare(name, Qt::CaseInsensitive) == 0)
                return it.value();
        return nullptr;
    }
    std::shared_ptr<const settings::DeviceProfile>
    getProfileByCode(int printerNo, std::optional<int> code) const override
    {
        const QString name = getProfileName(printerNo, code);
        return name.isEmpty() ? nullptr : getProfileByName(printerNo, name);
    }
    QString getProfileName(int, std::optional<int> code) const override
    {
        for (auto it = oByName_m.cbegin(); it != oByName_m.cend(); ++it)
            if (code && it.value()->getCode() == code)
                return it.key();
        return QString();
    }
    std::optional<int> getProfileCode(int printerNo, const QString &name) const override
    {
        const auto p = getProfileByName(printerNo, name);
        return p ? p->getCode() : std::nullopt;
    }
    bool isProfileInstalled(int printerNo, int, const QString &name) const override
    {
        return getProfileByName(printerNo, name) != nullptr;
    }
    bool isProfileExist(int printerNo, int, const QString &name) const override
    {
        return getProfileByName(printerNo, name) != nullptr;
    }

    QMap<QString, std::shared_ptr<settings::DeviceProfile>> oByName_m;
};

class JobStoreFixture : public settings::xmlenvtest::EnvFixture {
protected:
    JobStoreFixture()
        : i_pPrevRegistry(settings::AccessXml::setRegistry(&jobStoreRegistry())),
          i_pPrevModels(settings::Controlers::getModelControler()),
          i_pPrevInput(jobmodel::IfInputProfileRegistry::setInstance(&i_oInputProfiles)),
          i_pPrevAdjust(jobmodel::IfAdjustPresetRegistry::setInstance(&i_oAdjustPresets)),
          i_pPrevPrint(jobmodel::IfPrintProfiles::setInstance(&i_oPrintProfiles))
    {
        i_oAdjustPresets.sDeviceDefault = QStringLiteral("Std");
        i_pEnv = std::make_unique<settings::XmlEnv>();
        i_pEnv->setDefaults();
        i_pEnv->setJobRootDirectory(i_oDir.path() + QStringLiteral("/Jobs"));
        settings::Controlers::setModelControler(&i_oModels);
    }
    ~JobStoreFixture() override
    {
        settings::Controlers::setModelControler(i_pPrevModels);
        jobmodel::IfPrintProfiles::setInstance(i_pPrevPrint);
        jobmodel::IfAdjustPresetRegistry::setInstance(i_pPrevAdjust);
        jobmodel::IfInputProfileRegistry::setInstance(i_pPrevInput);
        i_pEnv.reset();
        settings::XmlEnv::resetForTest();
        settings::AccessXml::setRegistry(i_pPrevRegistry);
    }

    // Registers printer printerNo of the 6-digit model key ("010501") and makes its Env folder.
    void addPrinter(int printerNo, const QString &modelKey,
                    const QString &innerCode = QStringLiteral("01"))
    {
        const settings::ModelItem item(modelKey.left(4), modelKey.mid(4, 2), innerCode,
                                       QStringLiteral("Model ") + modelKey);
        ASSERT_TRUE(i_oModels.registerPrinter(std::make_shared<const settings::PrinterEnv>(
            printerNo, QStringLiteral("Printer %1").arg(printerNo), item)));
        QDir().mkpath(i_pEnv->queryPrinterEnvDir(printerNo));
    }

    QString jobRoot() const { return i_pEnv->getJobRootDirectory(); }
    QString orgDir(int method) const { return i_pEnv->getOrgDir(method); }
    QString layoutDir(int method) const { return i_pEnv->getLayoutDir(method); }
    QString errDir(int method) const { return i_pEnv->getErrDir(method); }

    // A job folder (with its work folder) of the method, by key; its path.
    QString makeJobFolder(int method, const QString &key) const
    {
        const QString path = i_pEnv->getOrgDir_(method) + key;
        QDir().mkpath(path + QStringLiteral("/wrk"));
        return path;
    }
    QString makeLayoutFolder(int method, const QString &name) const
    {
        const QString path = i_pEnv->getLayoutDir_(method) + name;
        QDir().mkpath(path + QStringLiteral("/wrk"));
        return path;
    }

    static void writeFile(const QString &path, const QByteArray &bytes = QByteArray("x"))
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        f.write(bytes);
    }
    static bool exists(const QString &path) { return QFileInfo::exists(path); }
    static QByteArray readBytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The names of the plain files of a folder, sorted.
    static QStringList filesOf(const QString &folder)
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    std::unique_ptr<settings::XmlEnv> i_pEnv;
    settings::ModelControler i_oModels;
    jobmodel::editparamtest::FakeProfiles i_oInputProfiles;
    jobmodel::editparamtest::FakePresets i_oAdjustPresets;
    TestPrintProfiles i_oPrintProfiles;
    const settings::BeanRegistry *i_pPrevRegistry;
    settings::AbModelControler *i_pPrevModels;
    const jobmodel::IfInputProfileRegistry *i_pPrevInput;
    const jobmodel::IfAdjustPresetRegistry *i_pPrevAdjust;
    jobmodel::IfPrintProfiles *i_pPrevPrint;
};

// A job store whose RIP runs the built stand-in engine on an installation of its own (its
// "Install/Profile" folder made), with no failure put in.
class RipEngineFixture : public JobStoreFixture {
protected:
    RipEngineFixture()
        : i_oNative("KELP_NATIVE_DIR", test::nativeBuildDir()),
          i_oInstall("KELP_INSTALL_DIR", i_oDir.path() + QStringLiteral("/Install")),
          i_oFail("KELP_VEX_FAIL", QString())
    {
        QDir().mkpath(i_oDir.path() + QStringLiteral("/Install/Profile"));
    }

    test::ScopedEnv i_oNative;
    test::ScopedEnv i_oInstall;
    test::ScopedEnv i_oFail;
};

// The four directory controllers entered in the class registry under their names for one test
// (whatever held the names before is taken out), and at its end the names hold again what they
// held before: a test program whose wiring entered them once keeps them for its later tests.
class RegisteredDirControlers {
public:
    RegisteredDirControlers()
    {
        for (const char *name : c_sName_a)
            i_oBefore_l.push_back(foundation::ClassRegistry::getInstance().findDirControler(
                QString::fromLatin1(name)));
        _unregister();
        i_bRegistered = ClDirControler::registerClass() && ApDirControler::registerClass() &&
                        RpDirControler::registerClass() && VqDirControler::registerClass();
    }
    ~RegisteredDirControlers()
    {
        _unregister();
        for (std::size_t i = 0; i < i_oBefore_l.size(); ++i)
            if (i_oBefore_l[i])
                foundation::ClassRegistry::getInstance().registerDirControler(
                    QString::fromLatin1(c_sName_a[i]), i_oBefore_l[i]);
    }
    RegisteredDirControlers(const RegisteredDirControlers &) = delete;
    RegisteredDirControlers &operator=(const RegisteredDirControlers &) = delete;

    bool isRegistered() const { return i_bRegistered; }

private:
    static constexpr const char *c_sName_a[] = {"ClDirControler", "ApDirControler",
                                                "RpDirControler", "VqDirControler"};
    static void _unregister()
    {
        for (const char *name : c_sName_a)
            foundation::ClassRegistry::getInstance().unregisterClass(QString::fromLatin1(name));
    }

    std::vector<foundation::ClassRegistry::DirControlerAccessor> i_oBefore_l;
    bool i_bRegistered = false;
};

} // namespace kelp::jobstore::jobstoretest
