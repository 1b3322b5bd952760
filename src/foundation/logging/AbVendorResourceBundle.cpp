/*
 * Finds a vendor table by comparing a class name with a fixed list of names, each paired with the
 * function that builds its table around the given parent.
 */
#include "foundation/logging/AbVendorResourceBundle.h"

#include "foundation/logging/Hollin_ja_JP_ResourceBundle.h"

namespace kelp::foundation {

namespace {

using Factory = std::unique_ptr<AbVendorResourceBundle> (*)(std::shared_ptr<const ResourceBundle>);

struct VendorClass {
    const char *pName;
    Factory pMake;
};

const VendorClass c_aVendorClass[] = {
    {"rip.localize.Hollin_ja_JP_ResourceBundle",
     [](std::shared_ptr<const ResourceBundle> parent) -> std::unique_ptr<AbVendorResourceBundle> {
         // The parent is moved, so the new table takes over the caller's share without another
         // reference count.
         return std::make_unique<Hollin_ja_JP_ResourceBundle>(std::move(parent));
     }},
};

} // namespace

AbVendorResourceBundle::AbVendorResourceBundle(std::shared_ptr<const ResourceBundle> parent)
    : i_oParent(std::move(parent))
{
}

std::unique_ptr<AbVendorResourceBundle>
AbVendorResourceBundle::forName(const QString &className,
                                std::shared_ptr<const ResourceBundle> parent)
{
    // The key methods dereference the parent unchecked, so null is turned away before any table is
    // built.
    if (!parent)
        return nullptr;
    for (const VendorClass &entry : c_aVendorClass) {
        if (className == QLatin1String(entry.pName))
            return entry.pMake(std::move(parent));
    }
    return nullptr;
}

} // namespace kelp::foundation
