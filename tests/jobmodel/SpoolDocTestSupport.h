// Fixture of the spool, printer-command and job-folder file tests: the environment-document
// fixture (temporary installation, registry stand-in, recording presenter) with a class table of
// the job documents installed as the loader's registry, and a running environment document.
#pragma once

#include "../settings/XmlEnvTestSupport.h"

#include "jobmodel/AwtBeans.h"
#include "jobmodel/XmlSpool.h"
#include "jobmodel/XmlVqx.h"

#include "settings/AccessXml.h"
#include "settings/BeanRegistry.h"
#include "settings/XmlEnv.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <memory>

namespace kelp::jobmodel::spooltest {

// The table is built on the first call and lives until the program ends, so the pointer given to
// the loader stays valid across fixtures.
inline const settings::BeanRegistry &jobRegistry()
{
    static const settings::BeanRegistry r = [] {
        settings::BeanRegistry reg;
        reg.add(settings::XmlEnv::xmlEnvClass());
        reg.add(XmlSpool::xmlSpoolClass());
        reg.add(XmlVqx::xmlVqxClass());
        return reg;
    }();
    return r;
}

class SpoolDocFixture : public settings::xmlenvtest::EnvFixture {
protected:
    // The registry is swapped in the initializer list, before the body makes the environment
    // document, and the previous pointer is kept for the destructor.
    SpoolDocFixture() : i_pEnvRegistry(settings::AccessXml::setRegistry(&jobRegistry()))
    {
        i_pEnv = std::make_unique<settings::XmlEnv>();
        i_pEnv->setDefaults();
        QDir(i_oDir.path()).mkpath(QStringLiteral("Jobs/Org/Cl/job"));
        i_sJobDir = i_oDir.path() + QStringLiteral("/Jobs/Org/Cl/job");
    }
    // Takes down in reverse: the environment document goes first, then its process-wide state is
    // reset, and the previous registry returns last. This body runs before the base fixture's
    // destructor, so the base never sees the job table installed.
    ~SpoolDocFixture() override
    {
        i_pEnv.reset();
        settings::XmlEnv::resetForTest();
        settings::AccessXml::setRegistry(i_pEnvRegistry);
    }

    // The folder was made by the constructor, so a test can write to this path at once.
    QString jobFile(const QString &name) const { return i_sJobDir + QLatin1Char('/') + name; }

    template <typename Doc> static std::unique_ptr<Doc> newDocument(const char *name)
    {
        std::unique_ptr<settings::AbXmlProperty> d =
            settings::AccessXml::newProperty(QString::fromLatin1(name));
        return std::unique_ptr<Doc>(dynamic_cast<Doc *>(d.release()));
    }
    template <typename Doc> static std::unique_ptr<Doc> load(const QString &path)
    {
        std::unique_ptr<settings::AbXmlProperty> d = settings::AccessXml::loadProperty(path);
        return std::unique_ptr<Doc>(dynamic_cast<Doc *>(d.release()));
    }

    // A document written as an older program wrote it: the version and the given elements.
    static QByteArray documentOf(const char *javaClass, const QString &version,
                                 const QString &elements)
    {
        // The three texts are filled in by a single arg call, so a percent sign followed by a
        // digit inside the elements is not taken for a placeholder. Nothing is escaped here:
        // callers pass elements as finished XML, indented and ending in a line break.
        return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<java version=\"1.8.0_202\" class=\"java.beans.XMLDecoder\">\n"
                               " <object class=\"%1\">\n"
                               "  <void property=\"_VERSION\">\n   <string>%2</string>\n"
                               "  </void>\n%3"
                               " </object>\n</java>\n")
                    .arg(QString::fromLatin1(javaClass), version, elements))
            .toUtf8();
    }

    // Not owned; null or not, it is handed back as it was received.
    const settings::BeanRegistry *i_pEnvRegistry;
    std::unique_ptr<settings::XmlEnv> i_pEnv;
    QString i_sJobDir;
};

} // namespace kelp::jobmodel::spooltest
