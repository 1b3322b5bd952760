#include "editor/EditorControler.h"

#include "settings/AbModelControler.h"
#include "settings/AbPropModel.h"
#include "settings/ClProfileControlers.h"
#include "settings/Controlers.h"
#include "settings/PortControlers.h"
#include "settings/IfPrintAreaControler.h"
#include "settings/PrinterEnv.h"
#include "settings/PrnCmdControlers.h"
#include "settings/PrnStatControlers.h"
#include "settings/SpProfileControlers.h"

#include "foundation/ClassUtil.h"
#include "foundation/MethodLiteral.h"

#include <mutex>

namespace kelp::editor {

namespace {

std::mutex &editorClassLock()
{
    static std::mutex c_oLock;
    return c_oLock;
}

std::unique_ptr<EditorControler> &editorSlot()
{
    static std::unique_ptr<EditorControler> c_ctrlThis;
    return c_ctrlThis;
}

} // namespace

EditorControler &EditorControler::getInstance()
{
    std::scoped_lock guard(editorClassLock());
    std::unique_ptr<EditorControler> &slot = editorSlot();
    if (!slot)
        slot.reset(new EditorControler);
    return *slot;
}

void EditorControler::disposeInstance()
{
    std::scoped_lock guard(editorClassLock());
    // The object stays: a reference handed out before keeps working; its context is cleared.
    if (editorSlot())
        *editorSlot() = EditorControler();
}

void EditorControler::setPrinterNo(int printerNo)
{
    using foundation::MethodLiteral;
    i_nmPrn = printerNo;
    const settings::AbModelControler *models = settings::Controlers::getModelControler();
    i_envPrn = models ? models->getPrinterEnv(printerNo) : nullptr;
    i_propModel = models ? models->getModelProperty(printerNo) : nullptr;
    i_ctlrPrnStat = settings::PrnStatControlers::getInstance().getControler(printerNo);
    i_ctlrPrnCmd = settings::PrnCmdControlers::getInstance().getControler(printerNo);
    i_ctlrPort = settings::PortControlers::getInstance().getControler(printerNo);
    i_ctlrCnd = foundation::ClassUtil::getConditionControlerInstance(printerNo, i_idxMethod);
    i_ctlrArea = i_propModel && i_propModel->isFlat()
        ? settings::IfPrintAreaControler::getControler(printerNo)
        : nullptr;
    const bool color = i_idxMethod == MethodLiteral::IDX_COLOR;
    const bool separation =
        i_idxMethod == MethodLiteral::IDX_APP_SEP || i_idxMethod == MethodLiteral::IDX_RIP_SEP;
    i_ctlrClProf =
        color ? settings::ClProfileControlers::getInstance().getControler(printerNo) : nullptr;
    i_ctlrSpProf = separation
        ? settings::SpProfileControlers::getInstance().getControler(printerNo)
        : nullptr;
    i_ctlrClAdj = color
        ? foundation::ClassUtil::getColorAdjustControlerInstance(printerNo, i_idxMethod)
        : nullptr;
    i_ctlrSpAdj = separation
        ? foundation::ClassUtil::getColorAdjustControlerInstance(printerNo, i_idxMethod)
        : nullptr;
    // TODO: the device-adjustment, colour-replacement and special-colour adjustment stores join
    // the context when the print-settings subsystem registers them with ClassUtil.
}

} // namespace kelp::editor
