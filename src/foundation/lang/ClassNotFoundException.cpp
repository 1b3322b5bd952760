/*
 * Keeps a UTF-8 copy of the class name for what() to return.
 */
#include "foundation/lang/ClassNotFoundException.h"

namespace kelp::foundation {

ClassNotFoundException::ClassNotFoundException(const QString &className)
    : i_sClassName(className), i_aWhat(className.toStdString())
{
}

} // namespace kelp::foundation
