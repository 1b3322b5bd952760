// The environment-document fixture: the registry stand-in in a file of the test's own folder with
// "InstallDir" naming that folder, the environment class installed as the loader's registry, and
// the process-wide environment document forgotten again afterwards.
#pragma once

#include "XmlPropertyTestSupport.h"

#include "settings/XmlEnv.h"

#include "foundation/native/RegistryAccess.h"
#include "foundation/native/RegistryLiteral.h"

#include <QtCore/QTemporaryDir>

namespace kelp::settings::xmlenvtest {

inline const BeanRegistry &envRegistry()
{
    static const BeanRegistry r = [] {
        BeanRegistry reg;
        reg.add(XmlEnv::xmlEnvClass());
        return reg;
    }();
    return r;
}

class EnvFixture : public xmlproptest::XmlFixture {
protected:
    EnvFixture()
        : i_oStore("KELP_REGISTRY", i_oStoreDir.path() + QStringLiteral("/registry.json")),
          i_pProbeRegistry(AccessXml::setRegistry(&envRegistry()))
    {
        XmlEnv::resetForTest();
        setInstallDir(i_oDir.path());
    }
    ~EnvFixture() override
    {
        XmlEnv::resetForTest();
        AccessXml::setRegistry(i_pProbeRegistry);
    }

    void setInstallDir(const QString &dir)
    {
        i_oRegistry.setSzEntry(foundation::RegistryAccess::HKEY_LOCAL_MACHINE,
                               QString::fromLatin1(foundation::RegistryLiteral::RKEY_MP_ROOT),
                               QStringLiteral("InstallDir"), dir);
    }
    QString envFile() const { return i_oDir.path() + QStringLiteral("/Env/AppEnv.xml"); }

    static XmlEnv *env(const std::unique_ptr<AbXmlProperty> &document)
    {
        return dynamic_cast<XmlEnv *>(document.get());
    }

    QTemporaryDir i_oStoreDir;
    textproptest::EnvGuard i_oStore;
    foundation::RegistryAccess i_oRegistry;
    const BeanRegistry *i_pProbeRegistry;
};

} // namespace kelp::settings::xmlenvtest
