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

} // namespace kelp::settings
