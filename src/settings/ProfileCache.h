// The bean-XML form of a profile cache file ("Profile/Cache"): one sorted map from profile code
// to profile (device or input profile with their records and items). Knows the closed set of
// classes a cache may hold. Encode and decode on any thread, under the caller's XML lock.
#pragma once

#include "settings/Bean.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <map>
#include <memory>
#include <optional>

namespace kelp::settings {

class BeanClass;
class BeanRegistry;

class ProfileCache : public Bean {
public:
    static constexpr const char *JAVA_NAME = "rip.profile.ProfileCache";

    using ProfileMap = std::map<int, std::shared_ptr<Bean>>;

    ProfileCache() = default;
    explicit ProfileCache(ProfileMap profiles) : i_propProf_m(std::move(profiles)) {}
    ~ProfileCache() override;

    static const BeanClass &profileCacheClass();
    const BeanClass &beanClass() const override { return profileCacheClass(); }
    // The classes a cache file may name: the cache itself, both profile kinds, records and items.
    static const BeanRegistry &registry();

    const ProfileMap &getProfiles() const { return i_propProf_m; }
    void setProfiles(ProfileMap profiles) { i_propProf_m = std::move(profiles); }

    // The file content for the map. Throws what a profile's getter throws.
    static QByteArray encode(const ProfileMap &profiles);
    // The map of a file, or none with why in error. Properties the classes no longer have are
    // listed in warnings and skipped.
    static std::optional<ProfileMap> decode(const QByteArray &bytes, QString &error,
                                            QStringList &warnings);

private:
    ProfileMap i_propProf_m;
};

} // namespace kelp::settings
