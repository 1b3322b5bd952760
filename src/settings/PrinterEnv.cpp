/*
 * Holds a printer's identity, selected port and settings objects, and copies or compares them at
 * different depths. Plain assignment shares the settings objects, while clone() gives the copy its
 * own set-up and port objects. One switch maps a port code to its member, and both reading and
 * storing by code go through it. The model table comes from the record first and from the
 * installed model controller otherwise.
 */
#include "settings/PrinterEnv.h"

#include "settings/AbModelControler.h"
#include "settings/AbPropModel.h"
#include "settings/AbPropOutPort.h"
#include "settings/AbPropPrnSetup.h"
#include "settings/Controlers.h"
#include "settings/PropPort1284.h"
#include "settings/PropPort1394.h"
#include "settings/PropPortFile.h"
#include "settings/PropPortNull.h"
#include "settings/PropPortPsvr.h"
#include "settings/PropPortUsb2.h"
#include "settings/PropPortUsbPara.h"
#include "settings/XmlEnv.h"

#include "foundation/logging/OutPortLiteral.h"

namespace kelp::settings {

using foundation::OutPortLiteral;

namespace {

// Clones through the base class and narrows the result to T. The unique_ptr keeps ownership until
// the cast has succeeded, so a clone of another type is destroyed and null is returned. Calling
// release() earlier would leak that clone.
template <class T>
std::shared_ptr<T> cloneSetting(const std::shared_ptr<T> &source)
{
    if (!source)
        return nullptr;
    std::unique_ptr<AbTextProperty> copy = source->clone();
    auto *typed = dynamic_cast<T *>(copy.get());
    if (typed == nullptr)
        return nullptr;
    copy.release();
    return std::shared_ptr<T>(typed);
}

// The same object, or null on both sides, counts as equal without a look inside, and null against
// an object is unequal. Only two distinct objects reach equals().
bool sameSetting(const AbTextProperty *a, const AbTextProperty *b)
{
    if (a == b)
        return true;
    if (a == nullptr || b == nullptr)
        return false;
    return a->equals(b);
}

} // namespace

PrinterEnv::PrinterEnv() = default;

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
    // Model and port are set on the clone only, so the process-wide document keeps its own values.
    std::unique_ptr<AbXmlProperty> copy = env->clone();
    auto *clone = dynamic_cast<XmlEnv *>(copy.get());
    if (clone == nullptr)
        return nullptr;
    copy.release();
    std::unique_ptr<XmlEnv> result(clone);
    result->changeModel(getModelItem());
    result->setOutputPort(i_cdPort);
    return result;
}

std::shared_ptr<AbPropModel> PrinterEnv::getPropModel() const
{
    // A stored table wins over the controller's. The fallback is looked up on each call and not
    // kept in the record, by code and sub code only.
    if (i_propModel)
        return i_propModel;
    const AbModelControler *controler = Controlers::getModelControler();
    if (controler == nullptr)
        return nullptr;
    return controler->getModelProperty(getCode(), getSubCode());
}

// Returns the address of the member itself, so a caller can read the slot or replace its object.
// The address is good only while this record lives.
std::shared_ptr<AbPropOutPort> *PrinterEnv::_portSlot(int portCode)
{
    switch (portCode) {
    case OutPortLiteral::PORT_NULL: return &i_propNull;
    case OutPortLiteral::PORT_1284: return &i_prop1284;
    case OutPortLiteral::PORT_1394: return &i_prop1394;
    case OutPortLiteral::PORT_FILE: return &i_propFile;
    case OutPortLiteral::PORT_USB2: return &i_propUsb2;
    case OutPortLiteral::PORT_USB_PARA: return &i_propUsbPara;
    case OutPortLiteral::PORT_PSVR: return &i_propPsvr;
    default: return nullptr;  // USB 1.1 and unknown codes have no settings object
    }
}

std::shared_ptr<AbPropOutPort> PrinterEnv::getPortProperty(int portCode) const
{
    // The cast lets the const reader share the switch with setPortProperty. The slot is only read
    // here, so the record stays unchanged.
    std::shared_ptr<AbPropOutPort> *slot = const_cast<PrinterEnv *>(this)->_portSlot(portCode);
    return slot ? *slot : nullptr;
}

std::shared_ptr<AbPropOutPort> PrinterEnv::getCurrentPortProperty() const
{
    return getPortProperty(i_cdPort);
}

void PrinterEnv::setPrinterName(const QString &name)
{
    i_sPrinterName = name;
}

void PrinterEnv::setModelItem(const ModelItem &item)
{
    i_sCode = item.getCode();
    i_sSubCode = item.getSubCode();
    i_sInnerCode = item.getInnerCode();
    i_sModel = item.getModel();
    i_sInnerModel = item.getInnerModel();
}

bool PrinterEnv::setPortProperty(std::shared_ptr<AbPropOutPort> port)
{
    if (!port)
        return false;
    // The object's own port code picks the slot and must be read before the move below empties the
    // pointer. An object already in that slot is replaced.
    std::shared_ptr<AbPropOutPort> *slot = _portSlot(port->queryPortCode());
    if (slot == nullptr)
        return false;
    *slot = std::move(port);
    return true;
}

// Overwrites slots that are already filled; the selected port code and the set-up table stay as
// they are.
void PrinterEnv::createDefaultPortProperties()
{
    i_propUsb2 = std::make_shared<PropPortUsb2>();
    i_prop1394 = std::make_shared<PropPort1394>();
    i_prop1284 = std::make_shared<PropPort1284>();
    i_propUsbPara = std::make_shared<PropPortUsbPara>();
    i_propFile = std::make_shared<PropPortFile>();
    i_propNull = std::make_shared<PropPortNull>();
    i_propPsvr = std::make_shared<PropPortPsvr>();
}

std::unique_ptr<PrinterEnv> PrinterEnv::clone() const
{
    // The copy constructor first shares every pointer; the steps below then swap the set-up and
    // port objects for clones. Without them, an edit in the copy would also change the source.
    auto copy = std::make_unique<PrinterEnv>(*this);
    copy->i_propSetup = cloneSetting(i_propSetup);
    for (std::shared_ptr<AbPropOutPort> *slot :
         {&copy->i_prop1394, &copy->i_prop1284, &copy->i_propUsbPara, &copy->i_propFile,
          &copy->i_propUsb2, &copy->i_propNull, &copy->i_propPsvr})
        *slot = (*slot) ? (*slot)->cloneOutPort() : nullptr;
    return copy;
}

void PrinterEnv::copy(PrinterEnv &target) const
{
    target = *this;
}

bool PrinterEnv::equals(const PrinterEnv &other) const
{
    // The model table is compared by address, which suits clone() because it shares the table. The
    // stored pointer counts, not the result of getPropModel(): a record relying on the fallback
    // differs from one that stores the same table.
    return getCode() == other.getCode() && getSubCode() == other.getSubCode()
        && getInnerCode() == other.getInnerCode() && getModel() == other.getModel()
        && i_sInnerModel == other.i_sInnerModel && getPrinterName() == other.getPrinterName()
        && i_nmPrn == other.i_nmPrn && i_propModel == other.i_propModel
        && i_cdPort == other.i_cdPort && sameSetting(i_prop1394.get(), other.i_prop1394.get())
        && sameSetting(i_prop1284.get(), other.i_prop1284.get())
        && sameSetting(i_propUsbPara.get(), other.i_propUsbPara.get())
        && sameSetting(i_propFile.get(), other.i_propFile.get())
        && sameSetting(i_propUsb2.get(), other.i_propUsb2.get())
        && sameSetting(i_propNull.get(), other.i_propNull.get())
        && sameSetting(i_propPsvr.get(), other.i_propPsvr.get())
        && sameSetting(i_propSetup.get(), other.i_propSetup.get());
}

} // namespace kelp::settings
