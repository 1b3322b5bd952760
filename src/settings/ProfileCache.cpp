/*
 * Converts a map of profiles to bean XML and back. encode wraps the map in a temporary
 * ProfileCache for the encoder, while decode lets the decoder build beans from the registry's
 * classes and takes the map out of the root bean. Both directions go through the one "profiles"
 * property described in profileCacheClass, whose two lambdas translate between ProfileMap and the
 * generic BeanMap.
 */
#include "settings/ProfileCache.h"

#include "settings/BeanClass.h"
#include "settings/BeanRegistry.h"
#include "settings/BeanXmlDecoder.h"
#include "settings/BeanXmlEncoder.h"
#include "settings/DbRecord.h"
#include "settings/DeviceProfile.h"
#include "settings/InkItem.h"
#include "settings/InputProfile.h"
#include "settings/SpecialInksetItem.h"

#include <QtCore/QStringList>

namespace kelp::settings {

ProfileCache::~ProfileCache() = default;

const BeanClass &ProfileCache::profileCacheClass()
{
    // Values may be of either profile class: the cache's own kind is checked by its reader.
    static const BeanClass c_oClass(
        QString::fromLatin1(JAVA_NAME), [] { return std::make_unique<ProfileCache>(); },
        {{QStringLiteral("profiles"),
          BeanType::map(BeanType::of(BeanKind::Integer), BeanType::bean(QString())),
          [](const Bean &b) {
              // Walks the sorted std::map, so the entries are written in ascending code order.
              BeanMap map;
              for (const auto &[code, profile] : static_cast<const ProfileCache &>(b).getProfiles())
                  map.append({QVariant(code), QVariant::fromValue(BeanPtr(profile))});
              return QVariant::fromValue(map);
          },
          [](Bean &b, const QVariant &v) {
              // An entry without a valid key is dropped, because toInt would otherwise file it
              // under 0. If a code occurs twice, the later entry replaces the earlier one.
              ProfileMap profiles;
              for (const auto &[code, profile] : v.value<BeanMap>()) {
                  if (code.isValid())
                      profiles[code.toInt()] = profile.value<BeanPtr>();
              }
              static_cast<ProfileCache &>(b).setProfiles(std::move(profiles));
          }}},
        // Tens of thousands of profiles with their records and ink lists.
        qint64(64) << 20);
    return c_oClass;
}

const BeanRegistry &ProfileCache::registry()
{
    static const BeanRegistry c_oRegistry = [] {
        BeanRegistry r;
        r.add(profileCacheClass());
        r.add(DeviceProfile::deviceProfileClass());
        r.add(InputProfile::inputProfileClass());
        r.add(DbRecord::dbRecordClass());
        r.add(InkItem::inkItemClass());
        r.add(SpecialInksetItem::specialInksetItemClass());
        return r;
    }();
    return c_oRegistry;
}

QByteArray ProfileCache::encode(const ProfileMap &profiles)
{
    BeanXmlEncoder encoder;
    // Copying the map into the temporary copies only shared pointers, so the profiles themselves
    // are not duplicated.
    return encoder.encode(ProfileCache(profiles));
}

std::optional<ProfileCache::ProfileMap> ProfileCache::decode(const QByteArray &bytes,
                                                             QString &error,
                                                             QStringList &warnings)
{
    BeanXmlDecoder decoder(registry());
    const std::unique_ptr<Bean> root = decoder.decode(bytes);
    // Taken before the root is checked, so the caller gets the warnings of a failed decode too.
    warnings = decoder.getWarnings();
    const auto *cache = dynamic_cast<const ProfileCache *>(root.get());
    // Null in two cases: nothing was decoded, or the root is another registered class, such as a
    // lone InkItem.
    if (!cache) {
        error = root ? QStringLiteral("the file holds no profile map") : decoder.getError();
        return std::nullopt;
    }
    return cache->getProfiles();
}

} // namespace kelp::settings
