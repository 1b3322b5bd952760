/*
 * Keeps the method text also as std::string, which backs what().
 */
#include "foundation/lang/NoSuchMethodException.h"

namespace kelp::foundation {

NoSuchMethodException::NoSuchMethodException(const QString &method)
    : i_sMethod(method), i_aWhat(method.toStdString())
{
}

} // namespace kelp::foundation
