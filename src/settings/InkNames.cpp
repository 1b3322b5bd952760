/*
 * Collects ink names by code from a device profile or a colour table and answers nameOf() from
 * that map, with ColorLiteral as the fallback. The first name for a code wins, so the order of the
 * add() calls matters.
 */
#include "settings/InkNames.h"

#include "settings/DbRecord.h"
#include "settings/DbRecords.h"
#include "settings/DeviceProfile.h"
#include "settings/InkItem.h"
#include "settings/SpecialInksetItem.h"

#include "foundation/logging/ColorLiteral.h"

namespace kelp::settings {

InkNames InkNames::ofProfile(const DeviceProfile *profile, std::optional<int> specialColorset)
{
    InkNames names;
    if (!profile)
        return names;
    // Added before the special set, so the profile's own name wins for a code found in both.
    names.add(profile->getProfileInks());
    if (specialColorset && *specialColorset != 0) {
        if (const std::optional<SpecialInksetItem> set =
                profile->getSpecialInksetItem(specialColorset))
            names.add(set->getInks());
    }
    return names;
}

InkNames InkNames::ofColorTable(const DbRecords &table)
{
    InkNames names;
    const QString code = QString::fromLatin1(DbRecord::INK_COLOR_CODE);
    const QString name = QString::fromLatin1(DbRecord::INK_COLOR_NAME);
    for (int i = 0; i < table.size(); ++i) {
        const DbRecord &row = table.getRecord(i);
        try {
            names.add(row.getInteger(code), row.getString(name));
        } catch (...) {
            // A row without a code names no ink.
        }
    }
    return names;
}

void InkNames::add(int code, const QString &name)
{
    // An empty name does not claim its code, so a later ink with the same code can still name it.
    if (!name.isEmpty() && !i_sName_m.contains(code))
        i_sName_m.insert(code, name);
}

void InkNames::add(const QList<InkItem> &inks)
{
    for (const InkItem &ink : inks) {
        if (ink.getCode())
            add(*ink.getCode(), ink.getName());
    }
}

QString InkNames::nameOf(int code) const
{
    const auto found = i_sName_m.constFind(code);
    return found != i_sName_m.cend() ? *found : foundation::ColorLiteral::getColorName(code);
}

} // namespace kelp::settings
