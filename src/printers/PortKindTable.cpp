/*
 * Keeps a fixed table of port kinds and answers lookups from it, by port code or by what a printer
 * model offers. The entries last as long as the program, so the pointers and spans handed out stay
 * valid.
 */
#include "printers/PortKindTable.h"

#include "foundation/logging/OutPortLiteral.h"
#include "settings/AbPropModel.h"

#include <array>

namespace kelp::printers {

namespace {

using foundation::OutPortLiteral;

constexpr std::array<PortKindTable::Kind, 5> c_aPortKind{{
    {OutPortLiteral::PORT_USB2, "P_USB2", "Usb2", "pl___c507"},
    {OutPortLiteral::PORT_1394, "P_1394", "1394", "pl___c501"},
    {OutPortLiteral::PORT_1284, "P_1284", "1284", "pl___c502"},
    {OutPortLiteral::PORT_USB_PARA, "P_USB_PARA", "UsbPara", "pl___c504"},
    {OutPortLiteral::PORT_FILE, "P_FILE", "File", "pl___c505"},
}};

} // namespace

std::span<const PortKindTable::Kind> PortKindTable::getKinds()
{
    return c_aPortKind;
}

const PortKindTable::Kind *PortKindTable::find(int portCode)
{
    for (const Kind &kind : c_aPortKind) {
        if (kind.iCode == portCode)
            return &kind;
    }
    return nullptr;
}

bool PortKindTable::isSupported(const settings::AbPropModel &model, const Kind &kind)
{
    const QString key = QString::fromLatin1(kind.sCapability);
    // containsKey comes first, so a model without the key counts as not offering the port.
    return model.containsKey(key) && model.getBoolean(key);
}

} // namespace kelp::printers
