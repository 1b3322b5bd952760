// Fixture of the edit parameters tests: the settings stand-ins, a class table with the edit
// parameters installed as the loader's registry, and recording input-profile and adjustment
// preset registries in place of the real ones. Every guard puts the process-wide seam back.
#pragma once

#include "../settings/TextPropertyTestSupport.h"

#include "jobmodel/IfAdjustPresetRegistry.h"
#include "jobmodel/IfInputProfileRegistry.h"
#include "jobmodel/XmlEdit.h"

#include "settings/AccessXml.h"
#include "settings/BeanRegistry.h"

#include <QtCore/QMap>
#include <QtCore/QStringList>

#include <initializer_list>
#include <memory>

namespace kelp::jobmodel::editparamtest {

// Tile rotations by column; every column present (a null column is written out where needed).
inline EditInts2 tileRows(std::initializer_list<QList<std::optional<int>>> columns)
{
    // Each plain list is turned into an EditInts as it is appended, so {{0, 90}, {180}} gives two
    // columns, the first with two rows and the second with one.
    QList<EditInts> out;
    for (const QList<std::optional<int>> &column : columns)
        out.append(column);
    return out;
}

// Knows the edit parameters class alone. Being static, the table outlives each fixture that
// installs it.
inline const settings::BeanRegistry &editRegistry()
{
    static const settings::BeanRegistry r = [] {
        settings::BeanRegistry reg;
        reg.add(XmlEdit::xmlEditClass());
        return reg;
    }();
    return r;
}

// Profiles by code; names match in any letter case like the real registries.
class FakeProfiles final : public IfInputProfileRegistry {
public:
    QMap<int, QString> oRgb_m;
    QMap<int, QString> oCmyk_m;

    QString getProfileName(Kind kind, std::optional<int> code) const override
    {
        // A missing code and a code not in the table both give a null text.
        return code ? table(kind).value(*code) : QString();
    }
    // Goes through the codes in ascending order and returns the first match. With 3 = "sRGB" and 7
    // = "SRGB", asking for "srgb" gives 3.
    std::optional<int> getProfileCode(Kind kind, const QString &name) const override
    {
        // table returns a reference, so both calls give iterators of the same map; with a copy the
        // end would never be a valid one to compare with.
        for (auto it = table(kind).cbegin(); it != table(kind).cend(); ++it) {
            // An empty name is refused here, as it would otherwise match a profile stored with an
            // empty name.
            if (!name.isEmpty() && it.value().compare(name, Qt::CaseInsensitive) == 0)
                return it.key();
        }
        return std::nullopt;
    }
    bool isProfileKnown(Kind kind, const QString &name) const override
    {
        return getProfileCode(kind, name).has_value();
    }
    bool isProfileInstalled(Kind kind, const QString &name) const override
    {
        return isProfileKnown(kind, name);
    }

private:
    // Any kind other than Rgb reads the CMYK table.
    const QMap<int, QString> &table(Kind kind) const { return kind == Kind::Rgb ? oRgb_m : oCmyk_m; }
};

// Knows the presets listed in oKnown_l ("kind:key:name") and records every question.
class FakePresets final : public IfAdjustPresetRegistry {
public:
    // Compared as whole strings and in exact letter case, unlike the profile names above.
    QStringList oKnown_l;
    // Mutable because the questions arrive through const methods. Path and existence questions
    // leave the same text, so an entry does not tell which of the two was asked.
    mutable QStringList oAsked_l;
    // The device adjust default's name; a null text keeps the interface's own answer.
    QString sDeviceDefault;

    // The printer number is dropped here and in the other path and existence methods, so a preset
    // is known for every printer or for none.
    QString getColorAdjustPath(int, const QString &key, const QString &name) const override
    {
        return path("cl", key, name);
    }
    bool isExistColorAdjust(int, const QString &key, const QString &name) const override
    {
        return exists("cl", key, name);
    }
    QString getSeparationAdjustPath(int, const QString &key, const QString &name) const override
    {
        return path("sp", key, name);
    }
    bool isExistSeparationAdjust(int, const QString &key, const QString &name) const override
    {
        return exists("sp", key, name);
    }
    QString getSpecialColorAdjustPath(int, int set, const QString &name) const override
    {
        // The set number takes the place of the key: set 3 with name "A" is asked as
        // "special:3:A".
        return path("special", QString::number(set), name);
    }
    bool isExistSpecialColorAdjust(int, int set, const QString &name) const override
    {
        return exists("special", QString::number(set), name);
    }
    QString getColorReplacePath(int, const QString &key, int inkset,
                                const QString &name) const override
    {
        // Key and ink set are joined into one field, so key "K", ink set 4 and name "A" become
        // "replace:K_4:A". isExistColorReplace has to build the same text for an oKnown_l entry to
        // match.
        return path("replace", key + QLatin1Char('_') + QString::number(inkset), name);
    }
    bool isExistColorReplace(int, const QString &key, int inkset,
                             const QString &name) const override
    {
        return exists("replace", key + QLatin1Char('_') + QString::number(inkset), name);
    }
    QString getDeviceAdjustDefaultName(int printerNo) const override
    {
        // Tests for null, not for empty: setting sDeviceDefault to an empty but non-null text
        // makes the answer an empty name.
        return sDeviceDefault.isNull() ? IfAdjustPresetRegistry::getDeviceAdjustDefaultName(printerNo)
                                       : sDeviceDefault;
    }

private:
    // Gives a path for unknown presets too; only exists looks at oKnown_l.
    QString path(const char *kind, const QString &key, const QString &name) const
    {
        const QString entry = QString::fromLatin1(kind) + QLatin1Char(':') + key +
                              QLatin1Char(':') + name;
        oAsked_l.append(entry);
        return QStringLiteral("/presets/") + entry;
    }
    bool exists(const char *kind, const QString &key, const QString &name) const
    {
        const QString entry = QString::fromLatin1(kind) + QLatin1Char(':') + key +
                              QLatin1Char(':') + name;
        oAsked_l.append(entry);
        return oKnown_l.contains(entry);
    }
};

class EditParamFixture : public settings::textproptest::SettingsFixture {
protected:
    EditParamFixture()
        : i_pPreviousRegistry(settings::AccessXml::setRegistry(&editRegistry())),
          i_pPreviousProfiles(IfInputProfileRegistry::setInstance(&i_oProfiles)),
          i_pPreviousPresets(IfAdjustPresetRegistry::setInstance(&i_oPresets))
    {
    }
    ~EditParamFixture() override
    {
        IfAdjustPresetRegistry::setInstance(i_pPreviousPresets);
        IfInputProfileRegistry::setInstance(i_pPreviousProfiles);
        settings::AccessXml::setRegistry(i_pPreviousRegistry);
    }

    // Only puts the text together; no folder is created here.
    QString jobPath(const QString &name) const
    {
        return i_oDir.path() + QStringLiteral("/Jobs/Org/Cl/20240102_030405_006/") + name;
    }

    static std::unique_ptr<XmlEdit> newEdit()
    {
        auto edit = std::make_unique<XmlEdit>();
        edit->setDefaults();
        return edit;
    }

    // Gives null when nothing was loaded or the file holds another class. In the second case doc
    // still owns the object and deletes it, since release is called only after a successful cast.
    static std::unique_ptr<XmlEdit> load(const QString &path)
    {
        std::unique_ptr<settings::AbXmlProperty> doc = settings::AccessXml::loadProperty(path);
        auto *typed = dynamic_cast<XmlEdit *>(doc.get());
        if (typed == nullptr)
            return nullptr;
        doc.release();
        return std::unique_ptr<XmlEdit>(typed);
    }

    FakeProfiles i_oProfiles;
    FakePresets i_oPresets;
    const settings::BeanRegistry *i_pPreviousRegistry;
    const IfInputProfileRegistry *i_pPreviousProfiles;
    const IfAdjustPresetRegistry *i_pPreviousPresets;
};

} // namespace kelp::jobmodel::editparamtest
