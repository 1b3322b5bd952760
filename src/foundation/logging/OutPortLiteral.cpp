/*
 * Maps port codes to descriptors and display names through one constant table that both lookups
 * search, and fills a device port number into the IEEE 1394 path patterns. Descriptors are fixed
 * text, whereas most names are looked up in the Literal table at each call.
 */
#include "foundation/logging/OutPortLiteral.h"

#include "foundation/lang/JavaMessageFormat.h"
#include "foundation/logging/LiteralLocalizer.h"

namespace kelp::foundation {

namespace {

struct Port {
    int iCode;
    const char *sDesc;
    // Literal key of the display name; nullptr where the descriptor is the name.
    const char *sNameKey;
};

constexpr Port c_aPort[] = {
    {OutPortLiteral::PORT_NULL, OutPortLiteral::DESC_NULL, nullptr},
    {OutPortLiteral::PORT_1284, OutPortLiteral::DESC_1284, "c502"},
    {OutPortLiteral::PORT_1394, OutPortLiteral::DESC_1394, "c501"},
    {OutPortLiteral::PORT_FILE, OutPortLiteral::DESC_FILE, "c505"},
    {OutPortLiteral::PORT_USB, OutPortLiteral::DESC_USB, "c503"},
    {OutPortLiteral::PORT_USB2, OutPortLiteral::DESC_USB2, "c507"},
    {OutPortLiteral::PORT_USB_PARA, OutPortLiteral::DESC_USB_PARA, "c504"},
    {OutPortLiteral::PORT_PSVR, OutPortLiteral::DESC_PSVR, "c508"},
};

// The codes are sparse, from 0 to 95080000, so the rows are searched and not indexed. PORT_NONE
// has no row and yields nullptr like any unknown code.
const Port *findPort(int code)
{
    for (const Port &port : c_aPort) {
        if (port.iCode == code)
            return &port;
    }
    return nullptr;
}

} // namespace

QString OutPortLiteral::getOutPortName(int code)
{
    const Port *port = findPort(code);
    if (!port)
        return QString();
    if (!port->sNameKey)
        return QString::fromLatin1(port->sDesc);
    return LiteralLocalizer::getString(QString::fromLatin1(port->sNameKey));
}

QString OutPortLiteral::getOutPortDesc(int code)
{
    const Port *port = findPort(code);
    return port ? QString::fromLatin1(port->sDesc) : QString();
}

QString OutPortLiteral::get1394StatusPath(const QString &devicePortNo)
{
    // With "5" the pattern's {0} becomes 5 and each quoted brace loses its quotes, so the path
    // ends in "#5#{...}".
    return JavaMessageFormat::format(QString::fromLatin1(PATH_1394_STAT), {devicePortNo});
}

QString OutPortLiteral::get1394PlotPath(const QString &devicePortNo)
{
    return JavaMessageFormat::format(QString::fromLatin1(PATH_1394_PLOT), {devicePortNo});
}

} // namespace kelp::foundation
