/*
 * Compares and copies code-and-name items with regard to their runtime class.
 */
#include "foundation/lang/NameItem.h"

#include <typeinfo>

namespace kelp::foundation {

NameItem::NameItem(std::optional<int> code, const QString &name) : i_iCode(code), i_sName(name) {}

bool NameItem::equals(const NameItem &other) const
{
    // Two empty codes compare equal; an empty code never equals 0.
    return typeid(*this) == typeid(other) && i_iCode == other.i_iCode && i_sName == other.i_sName;
}

std::unique_ptr<NameItem> NameItem::clone() const
{
    // Copies as plain NameItem, dropping any subclass part.
    return std::make_unique<NameItem>(*this);
}

} // namespace kelp::foundation
