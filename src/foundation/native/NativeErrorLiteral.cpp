/*
 * Translates the source field of a native error identifier into the short name that message keys
 * are built from. The masked field must equal one constant exactly: 0x02088002 gives 0x02000000
 * and so DRV, while a field with two source bits set counts as unknown.
 */
#include "foundation/native/NativeErrorLiteral.h"

namespace kelp::foundation {

QString NativeErrorLiteral::getSourceName(std::int32_t id)
{
    switch (getSource(id)) {
    case DDK_ERR:
        return QStringLiteral("DDK");
    case ORB_ERR:
        return QStringLiteral("ORB");
    case DRV_ERR:
        return QStringLiteral("DRV");
    case NTL_ERR:
        return QStringLiteral("NTL");
    case VEX_ERR:
        return QStringLiteral("VEX");
    case CMN_ERR:
        return QStringLiteral("CMN");
    case ANS_ERR:
        return QStringLiteral("ANS");
    case W32_ERR:
        return QStringLiteral("W32");
    case ADO_ERR:
        return QStringLiteral("ADO");
    default:
        return QString(""); // an unknown source has an empty, not a null, name
    }
}

} // namespace kelp::foundation
