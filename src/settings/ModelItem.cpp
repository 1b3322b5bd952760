/*
 * Fills a printer model record from its codes and names, and compares two records field by field.
 */
#include "settings/ModelItem.h"

namespace kelp::settings {

ModelItem::ModelItem(const QString &code, const QString &subCode, const QString &innerCode,
                     const QString &model, const QString &innerModel)
    : i_sCode(code),
      i_sSubCode(subCode),
      i_sInnerCode(innerCode),
      i_sModel(model),
      i_sInnerModel(innerModel)
{
}

bool ModelItem::operator==(const ModelItem &other) const
{
    // Inner models compare as lists, so the same entries in another order make two records
    // unequal.
    return i_sCode == other.i_sCode && i_sSubCode == other.i_sSubCode
        && i_sInnerCode == other.i_sInnerCode && i_sModel == other.i_sModel
        && i_sInnerModel == other.i_sInnerModel && i_itmInner_a == other.i_itmInner_a;
}

} // namespace kelp::settings
