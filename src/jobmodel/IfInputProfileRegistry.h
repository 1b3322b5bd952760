// What the edit parameters ask of the RGB and CMYK input-profile registries: names by code,
// codes by name and the installed checks. The default forwards to the process-wide profile
// controllers; tests install their own (setInstance) and put the previous one back. Any thread.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace kelp::jobmodel {

class IfInputProfileRegistry {
public:
    enum class Kind { Rgb, Cmyk };

    virtual ~IfInputProfileRegistry() = default;

    // The profile's name for the code; an empty text when the registry has none.
    virtual QString getProfileName(Kind kind, std::optional<int> code) const = 0;
    // The code of the name (any letter case); none for an empty or unknown name.
    virtual std::optional<int> getProfileCode(Kind kind, const QString &name) const = 0;
    // Whether the registry knows a profile of that name.
    virtual bool isProfileKnown(Kind kind, const QString &name) const = 0;
    // Whether the registry reports the profile of that name as installed.
    virtual bool isProfileInstalled(Kind kind, const QString &name) const = 0;

    // The installed registry, or the one backed by the profile controllers.
    static const IfInputProfileRegistry &getInstance();
    // Installs registry (nullptr: the default); answers the previous one. Kept alive by the caller.
    static const IfInputProfileRegistry *setInstance(const IfInputProfileRegistry *registry);
};

// The RGB and CMYK input-profile controllers of the settings.
class ControlerInputProfiles final : public IfInputProfileRegistry {
public:
    QString getProfileName(Kind kind, std::optional<int> code) const override;
    std::optional<int> getProfileCode(Kind kind, const QString &name) const override;
    bool isProfileKnown(Kind kind, const QString &name) const override;
    bool isProfileInstalled(Kind kind, const QString &name) const override;
};

} // namespace kelp::jobmodel
