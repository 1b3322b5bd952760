/*
 * Ties a document to the shared objects of one printer, so that code working on the document can
 * ask it for model, status and print-area data without looking them up again.
 */
#include "settings/AbPrnDependXmlProperty.h"

#include "settings/AbModelControler.h"
#include "settings/AbPropModel.h"
#include "settings/Controlers.h"
#include "settings/IfPrintAreaControler.h"
#include "settings/PrnStatControlers.h"

namespace kelp::settings {

AbPrnDependXmlProperty::AbPrnDependXmlProperty() = default;

AbPrnDependXmlProperty::AbPrnDependXmlProperty(const AbPrnDependXmlProperty &other) = default;

AbPrnDependXmlProperty::~AbPrnDependXmlProperty() = default;

void AbPrnDependXmlProperty::setPrinter(int printerNo)
{
    i_nmPrn = printerNo;
    const AbModelControler *models = Controlers::getModelControler();
    // Without a model controller the table stays empty, and the null table then leaves the
    // print-area controller empty as well.
    i_propModel = models ? models->getModelProperty(printerNo) : nullptr;
    i_ctlrStat = PrnStatControlers::getInstance().getControler(printerNo);
    // Only flatbed models have print-area presets.
    i_ctlrArea = i_propModel && i_propModel->isFlat()
                     ? IfPrintAreaControler::getControler(printerNo)
                     : nullptr;
}

} // namespace kelp::settings
