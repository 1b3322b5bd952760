/*
 * Converts the message to std::string once, at construction, so the noexcept what() only hands out
 * a pointer the exception owns.
 */
#include "foundation/lang/MissingResourceException.h"

namespace kelp::foundation {

MissingResourceException::MissingResourceException(const QString &message,
                                                   const QString &className, const QString &key)
    : i_sMessage(message), i_sClassName(className), i_sKey(key), i_aWhat(message.toStdString())
{
}

} // namespace kelp::foundation
