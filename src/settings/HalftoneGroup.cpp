/*
 * Loads the codes and names of one halftone group by a query in the constructor and keeps them as
 * two parallel lists, where one position means the same halftone in both.
 */
#include "settings/HalftoneGroup.h"

#include "settings/DbRecords.h"
#include "settings/ProfileUtil.h"
#include "settings/XmlEnv.h"

#include "foundation/native/ProfileDbAccess.h"
#include "foundation/logging/SimpleExceptionHandler.h"

namespace kelp::settings {

HalftoneGroup::HalftoneGroup(std::optional<int> groupCode, std::shared_ptr<const XmlEnv> env)
    : i_cdGroup(groupCode), i_envApp(std::move(env))
{
    bool failed = true;
    try {
        DbRecords rows;
        const int result = foundation::ProfileDbAccess::getInstance().enumHalftone(
            ProfileUtil::queryDbEnv(i_envApp.get()), i_cdGroup.value_or(0), rows);
        if (result == foundation::AbRipNativeParent::NATIVE_SUCCESS) {
            QList<int> codes;
            QList<QString> names;
            for (int i = 0; i < rows.size(); ++i) {
                codes.append(rows.getRecord(i).getInteger(QLatin1String(DbRecord::HALF_TONE_CODE)));
                names.append(rows.getRecord(i).getString(QLatin1String(DbRecord::HALF_TONE_NAME)));
            }
            // Assigned only after every row was read, so a row that throws leaves both lists empty
            // instead of unequal in length.
            i_cdHalf_a = codes;
            i_sHalf_a = names;
            failed = false;
        }
    } catch (...) {
        foundation::SimpleExceptionHandler::getInstance().handleException(
            std::current_exception());
    }
    if (failed)
        ProfileUtil::abortOnNativeFailure();
}

QString HalftoneGroup::getHalftoneName(int code) const
{
    // With codes {5, 9}, code 9 gives position 1 and so the second name; a code not found gives -1
    // and a null string.
    const qsizetype index = i_cdHalf_a.indexOf(code);
    return index < 0 ? QString() : i_sHalf_a.value(index);
}

int HalftoneGroup::getHalftoneCode(int index) const
{
    return i_cdHalf_a.value(index, -1);
}

} // namespace kelp::settings
