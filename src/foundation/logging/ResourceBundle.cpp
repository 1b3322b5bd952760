/*
 * Fetches a text through the derived table's handleGetObject and turns a missing one into a
 * MissingResourceException carrying bundle name and key; an empty text still counts as found.
 */
#include "foundation/logging/ResourceBundle.h"

#include "foundation/lang/MissingResourceException.h"

namespace kelp::foundation {

QString ResourceBundle::getString(const QString &key) const
{
    const std::optional<QString> text = handleGetObject(key);
    if (!text) {
        throw MissingResourceException(QStringLiteral("Can't find resource for bundle ") +
                                           _getBundleName() + QStringLiteral(", key ") + key,
                                       _getBundleName(), key);
    }
    return *text;
}

} // namespace kelp::foundation
