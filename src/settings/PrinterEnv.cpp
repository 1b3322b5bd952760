#include "settings/PrinterEnv.h"

#include "settings/AbModelControler.h"
#include "settings/AbPropModel.h"
#include "settings/Controlers.h"
#include "settings/XmlEnv.h"

namespace kelp::settings {

PrinterEnv::PrinterEnv(int printerNo, const QString &printerName, const ModelItem &item)
    : i_sPrinterName(printerName),
      i_sCode(item.getCode()),
      i_sSubCode(item.getSubCode()),
      i_sInnerCode(item.getInnerCode()),
      i_sModel(item.getModel()),
      i_nmPrn(printerNo),
      i_sInnerModel(item.getInnerModel())
{
}

ModelItem PrinterEnv::getModelItem() const
{
    return ModelItem(getCode(), getSubCode(), getInnerCode(), getModel(), i_sInnerModel);
}

std::unique_ptr<XmlEnv> PrinterEnv::getAppEnvClone() const
{
    const XmlEnv *env = XmlEnv::getInstance();
    if (env == nullptr)
        return nullptr;
    std::unique_ptr<AbXmlProperty> copy = env->clone();
    auto *clone = dynamic_cast<XmlEnv *>(copy.get());
    if (clone == nullptr)
        return nullptr;
    copy.release();
    std::unique_ptr<XmlEnv> result(clone);
    result->changeModel(getModelItem());
    return result;
}

std::shared_ptr<AbPropModel> PrinterEnv::getPropModel() const
{
    const AbModelControler *controler = Controlers::getModelControler();
    if (controler == nullptr)
        return nullptr;
    return controler->getModelProperty(getCode(), getSubCode());
}

} // namespace kelp::settings
