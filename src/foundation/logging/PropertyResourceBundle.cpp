/*
 * Reads a properties file in one go, decodes it into a table and answers lookups from memory, so
 * the file is not needed after load.
 */
#include "foundation/logging/PropertyResourceBundle.h"

#include <QtCore/QFile>

namespace kelp::foundation {

PropertyResourceBundle::PropertyResourceBundle(PropertiesCodec::Table table,
                                               const QString &bundleName)
    : i_oTable(std::move(table)), i_sBundleName(bundleName)
{
}

std::shared_ptr<const PropertyResourceBundle>
PropertyResourceBundle::load(const QString &path, const QString &bundleName)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    std::optional<PropertiesCodec::Table> table = PropertiesCodec::read(file.readAll());
    // readAll does not report a read error through its result, so the file's state is checked too;
    // otherwise a partly read table could pass as complete.
    if (!table || file.error() != QFileDevice::NoError)
        return nullptr;
    return std::make_shared<const PropertyResourceBundle>(std::move(*table), bundleName);
}

std::optional<QString> PropertyResourceBundle::handleGetObject(const QString &key) const
{
    const auto found = i_oTable.constFind(key);
    // A key with an empty value is still found and returns an empty string; only an absent key
    // gives nullopt.
    if (found == i_oTable.constEnd())
        return std::nullopt;
    return found.value();
}

} // namespace kelp::foundation
