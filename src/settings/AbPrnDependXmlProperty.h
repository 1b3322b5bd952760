// Base of the bean-XML documents that belong to one registered printer (print and edit
// parameters, print areas). The printer bindings are run-time only, never stored: the loader
// sets them after reading or creating a document. Owned like any document (its job folder or
// saved condition); the bindings point at process-wide objects that outlive it.
#pragma once

#include "settings/AbXmlProperty.h"

#include <memory>

namespace kelp::settings {

class AbPropModel;
class AbPrnStatControler;
class IfPrintAreaControler;

class AbPrnDependXmlProperty : public AbXmlProperty {
public:
    ~AbPrnDependXmlProperty() override;

    // Binds the document to printer printerNo: its model's capability table, its status
    // controller and, for a flatbed model, its model's print-area controller. A binding that
    // does not exist (yet) stays empty.
    virtual void setPrinter(int printerNo);

    int getPrinterNo() const { return i_nmPrn; }
    const std::shared_ptr<AbPropModel> &getPropModel() const { return i_propModel; }
    AbPrnStatControler *getPrnStatControler() const { return i_ctlrStat; }
    IfPrintAreaControler *getPrintAreaControler() const { return i_ctlrArea; }

protected:
    AbPrnDependXmlProperty();
    // Copies the document and keeps the printer bindings, so a clone stays bound to the same
    // printer as its original.
    AbPrnDependXmlProperty(const AbPrnDependXmlProperty &other);

private:
    int i_nmPrn = 0;
    std::shared_ptr<AbPropModel> i_propModel;
    AbPrnStatControler *i_ctlrStat = nullptr;
    IfPrintAreaControler *i_ctlrArea = nullptr;
};

} // namespace kelp::settings
