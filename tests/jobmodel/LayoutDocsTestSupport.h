// Fixture of the RIP and layout document tests: the settings stand-ins of the settings tests,
// a class table holding these documents installed as the loader's registry, and save/load
// helpers. Every guard puts the process-wide seam back.
#pragma once

#include "../settings/TextPropertyTestSupport.h"

#include "jobmodel/AwtBeans.h"
#include "jobmodel/PositionJob.h"
#include "jobmodel/PositionTile.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlRip.h"

#include "settings/AccessXml.h"
#include "settings/BeanRegistry.h"

#include <memory>

namespace kelp::jobmodel::layoutdocstest {

inline const settings::BeanRegistry &layoutDocsRegistry()
{
    static const settings::BeanRegistry r = [] {
        settings::BeanRegistry reg;
        reg.add(XmlRip::xmlRipClass());
        reg.add(XmlLayout::xmlLayoutClass());
        reg.add(PositionJob::positionJobClass());
        reg.add(PositionTile::positionTileClass());
        return reg;
    }();
    return r;
}

class LayoutDocsFixture : public settings::textproptest::SettingsFixture {
protected:
    LayoutDocsFixture()
        : i_pPreviousRegistry(settings::AccessXml::setRegistry(&layoutDocsRegistry()))
    {
    }
    ~LayoutDocsFixture() override { settings::AccessXml::setRegistry(i_pPreviousRegistry); }

    QString jobPath(const QString &name) const
    {
        return i_oDir.path() + QStringLiteral("/Jobs/Org/Cl/20240102_030405_006/") + name;
    }

    // A new document of that kind, made by name as the job folders make them.
    template <typename Doc> static std::unique_ptr<Doc> newDocument(const char *name)
    {
        std::unique_ptr<settings::AbXmlProperty> doc =
            settings::AccessXml::newProperty(QString::fromLatin1(name));
        auto *typed = dynamic_cast<Doc *>(doc.get());
        if (typed == nullptr)
            return nullptr;
        doc.release();
        return std::unique_ptr<Doc>(typed);
    }

    template <typename Doc> static std::unique_ptr<Doc> load(const QString &path)
    {
        std::unique_ptr<settings::AbXmlProperty> doc = settings::AccessXml::loadProperty(path);
        auto *typed = dynamic_cast<Doc *>(doc.get());
        if (typed == nullptr)
            return nullptr;
        doc.release();
        return std::unique_ptr<Doc>(typed);
    }

    const settings::BeanRegistry *i_pPreviousRegistry;
};

} // namespace kelp::jobmodel::layoutdocstest
