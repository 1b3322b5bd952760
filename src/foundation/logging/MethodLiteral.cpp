/*
 * Translates between the index of a job method and its descriptor, name and prefixes. One table
 * serves most lookups, and its row order must match the IDX_ constants.
 */
#include "foundation/logging/MethodLiteral.h"

#include "foundation/logging/LiteralLocalizer.h"

namespace kelp::foundation {

namespace {

struct Method {
    // The descriptor is matched as it stands, while the name key is looked up through
    // LiteralLocalizer.
    const char *sDesc;
    const char *sNameKey;
};

// Indexed by the method index.
constexpr Method c_aMethod[] = {
    {MethodLiteral::DESC_COLOR, "c206"},
    {MethodLiteral::DESC_APP_SEP, "c207"},
    {MethodLiteral::DESC_RIP_SEP, "c208"},
    {MethodLiteral::DESC_VQX, "c414"},
};

// Guards the table access: IDX_UNDEF (-1) or 4 would read outside the four rows. A method added
// after IDX_VQX must move this bound and the one in getMethodIndex().
constexpr bool isDefined(int index)
{
    return index >= MethodLiteral::IDX_COLOR && index <= MethodLiteral::IDX_VQX;
}

} // namespace

int MethodLiteral::getMethodIndex(const QString &descriptor)
{
    for (int index = IDX_COLOR; index <= IDX_VQX; ++index) {
        if (descriptor == QLatin1String(c_aMethod[index].sDesc))
            return index;
    }
    return IDX_UNDEF;
}

QString MethodLiteral::getMethodName(int index)
{
    if (!isDefined(index))
        return QString();
    return LiteralLocalizer::getString(QString::fromLatin1(c_aMethod[index].sNameKey));
}

QString MethodLiteral::getMethodPrefix(int index)
{
    return isDefined(index) ? QString::fromLatin1(c_aMethod[index].sDesc) : QString();
}

QString MethodLiteral::getKindPrefix(int index)
{
    switch (index) {
    case IDX_COLOR:
        return QString::fromLatin1(DESC_COLOR);
    case IDX_APP_SEP:
    // Indexes 1 and 2 both give "Sp" here but "Ap" and "Rp" in getMethodPrefix(). "Sp" has no
    // table row, so getMethodIndex() answers IDX_UNDEF for it.
    case IDX_RIP_SEP:
        return QString::fromLatin1(DESC_SEP);
    default:
        return QString();
    }
}

bool MethodLiteral::isRipMethod(int index)
{
    return index == IDX_COLOR || index == IDX_APP_SEP || index == IDX_RIP_SEP;
}

} // namespace kelp::foundation
