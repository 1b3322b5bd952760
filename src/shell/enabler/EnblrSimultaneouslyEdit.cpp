#include "shell/enabler/EnblrSimultaneouslyEdit.h"

#include "shell/enabler/EnblrSelection.h"

#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"

#include "jobmodel/IfJobEditorState.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlPrint.h"
#include "jobmodel/XmlSpool.h"

#include "settings/AbPropModel.h"

#include "foundation/lang/ExceptionUtil.h"
#include "foundation/logging/InkLiteral.h"
#include "foundation/logging/JobStatLiteral.h"
#include "foundation/logging/MethodLiteral.h"

#include <set>

namespace kelp::shell {

using foundation::ExceptionUtil;
using foundation::JobStatLiteral;

namespace {

int enblrSimultaneouslyEditPages(jobstore::JobDir &job)
{
    const jobmodel::XmlSpool *spool = job.getSpoolInfo();
    if (!spool)
        ExceptionUtil::abnormalReturn(job.getSubDir() + QStringLiteral(": no spool document"));
    return spool->queryPages();
}

// Whether the printer's model composes special colours automatically and is not a vertical one.
bool enblrSimultaneouslyEditComposing(int printerNo)
{
    const auto model = EnblrSelection::findModelProperty(printerNo);
    return model && !model->isVertical() &&
           EnblrSelection::isSpecialColorCompositionable(printerNo);
}

} // namespace

EnblrSimultaneouslyEdit &EnblrSimultaneouslyEdit::getInstance()
{
    static EnblrSimultaneouslyEdit c_snglThis;
    return c_snglThis;
}

bool EnblrSimultaneouslyEdit::isEnabled(bool showMessage)
{
    try {
        return jobmodel::IfJobEditorState::getInstance().isJobEditorAlive()
                   ? _isAppendEnabled(showMessage)
                   : _isOpenEnabled(showMessage);
    } catch (...) {
        return EnblrSelection::refuseOnFailure();
    }
}

bool EnblrSimultaneouslyEdit::_isOpenEnabled(bool showMessage)
{
    const EnblrSelection selection;
    if (!selection.isReady())
        return false;
    // A single job is always editable alone.
    if (selection.getSelectedCount() == 1)
        return true;
    if (!_checkMethod(showMessage, selection.getMethod()))
        return false;
    std::set<QString> layoutNames;
    bool layered = false;
    bool first = true;
    for (const JobInfo &info : selection.requireSelectedJobs()) {
        const auto job = selection.requireJobDir(info.getSubDir());
        const auto layoutDir = selection.requireLayoutDir(*job);
        const jobmodel::XmlLayout &layout = EnblrSelection::requireLayoutParam(*layoutDir);
        const jobmodel::XmlPrint &print = EnblrSelection::requirePrintParam(*layoutDir);
        layoutNames.insert(job->getLayoutDir());
        if (layout.queryGroupKind() == JobStatLiteral::IDX_GRP_LAYERED)
            layered = true;
        const int printerNo = job->getPrinterNo();
        const bool specialColor =
            _checkSpecialColorComposition(printerNo, selection, layout, print, first);
        first = false;
        if (!_checkJob(showMessage, *job, printerNo, print, specialColor))
            return false;
    }
    if (layered && layoutNames.size() > 1)
        return EnblrSelection::refuse(showMessage, "AJ0_JOB225_EDIT_MULTI_COMPOSITIONS");
    return true;
}

bool EnblrSimultaneouslyEdit::_isAppendEnabled(bool showMessage)
{
    const EnblrSelection selection;
    if (!selection.isReady())
        return false;
    if (!_checkMethod(showMessage, selection.getMethod()))
        return false;
    const jobmodel::IfJobEditorState &editor = jobmodel::IfJobEditorState::getInstance();
    const jobmodel::XmlPrint *editorPrint = editor.getEditingPrintParam();
    QString topName;
    int topPrinterNo = -1;
    bool editorSpecialColor = false;
    const QString topDir = editor.getTopEditingJobDir();
    if (!topDir.isEmpty()) {
        const auto top = selection.requireJobDir(topDir);
        topName = top->getInputFileName();
        topPrinterNo = top->getPrinterNo();
        editorSpecialColor = _checkEditingSpecialColorComposition(
            topPrinterNo, editor.getEditingAllEditParams(), editorPrint);
        if (enblrSimultaneouslyEditPages(*top) > 1)
            return EnblrSelection::refuse(showMessage, "AJ1_JOB202_EDIT_MULTI_PAGE", {topName});
        if (_isContainClear(topPrinterNo, editorPrint))
            return EnblrSelection::refuse(showMessage, "AJ1_JOB237_EDIT_CLEAR_LIQUID", {topName});
    }
    if (const jobmodel::XmlEdit *topEdit = editor.getTopEditingJobEditParam()) {
        if (!_checkEdit(showMessage, *topEdit, editorSpecialColor, topName))
            return false;
    }
    const jobmodel::XmlLayout *editorLayout = editor.getEditingLayoutParam();
    if (editorLayout && editorLayout->queryGroupKind() == JobStatLiteral::IDX_GRP_LAYERED)
        return EnblrSelection::refuse(showMessage, "AJ0_JOB224_EDIT_COMPOSITION");
    bool layered = false;
    for (const JobInfo &info : selection.requireSelectedJobs()) {
        const auto job = selection.requireJobDir(info.getSubDir());
        const auto layoutDir = selection.requireLayoutDir(*job);
        const jobmodel::XmlLayout &layout = EnblrSelection::requireLayoutParam(*layoutDir);
        const jobmodel::XmlPrint &print = EnblrSelection::requirePrintParam(*layoutDir);
        if (layout.queryGroupKind() == JobStatLiteral::IDX_GRP_LAYERED)
            layered = true;
        const int printerNo = job->getPrinterNo();
        const bool specialColor =
            _checkSpecialColorComposition(printerNo, selection, layout, print, false);
        if (!_checkJob(showMessage, *job, printerNo, print, specialColor))
            return false;
        if (layered)
            return EnblrSelection::refuse(showMessage, "AJ0_JOB225_EDIT_MULTI_COMPOSITIONS");
        if (printerNo != topPrinterNo)
            return EnblrSelection::refuse(showMessage, "AJ0_JOB231_EDIT_DIF_PRINTER");
    }
    return true;
}

bool EnblrSimultaneouslyEdit::_checkSpecialColorComposition(int printerNo,
                                                            const EnblrSelection &selection,
                                                            const jobmodel::XmlLayout &layout,
                                                            const jobmodel::XmlPrint &print,
                                                            bool first)
{
    if (!enblrSimultaneouslyEditComposing(printerNo))
        return false;
    if (first && print.querySpecialColorOverPrint())
        return true;
    return selection.isAnyJobComposingSpecial(layout);
}

bool EnblrSimultaneouslyEdit::_checkEditingSpecialColorComposition(
    int printerNo, const QList<const jobmodel::XmlEdit *> &edits, const jobmodel::XmlPrint *print)
{
    if (!enblrSimultaneouslyEditComposing(printerNo))
        return false;
    if (print && print->querySpecialColorOverPrint())
        return true;
    for (const jobmodel::XmlEdit *edit : edits)
        if (edit && (edit->querySpecialColorComposition() || edit->queryClearComposition()))
            return true;
    return false;
}

bool EnblrSimultaneouslyEdit::_isContainClear(int printerNo, const jobmodel::XmlPrint *print)
{
    if (!print || !EnblrSelection::isSpecialColorCompositionable(printerNo))
        return false;
    for (int code : print->querySpecialColorsetInkCode())
        if (foundation::InkLiteral::isClearInk(code))
            return true;
    return false;
}

bool EnblrSimultaneouslyEdit::_checkJob(bool showMessage, jobstore::JobDir &job, int printerNo,
                                        const jobmodel::XmlPrint &print, bool specialColor)
{
    const QString name = job.getInputFileName();
    if (enblrSimultaneouslyEditPages(job) > 1)
        return EnblrSelection::refuse(showMessage, "AJ1_JOB202_EDIT_MULTI_PAGE", {name});
    if (_isContainClear(printerNo, &print))
        return EnblrSelection::refuse(showMessage, "AJ1_JOB237_EDIT_CLEAR_LIQUID", {name});
    const jobmodel::XmlEdit *edit = job.getEditParam();
    if (!edit)
        ExceptionUtil::abnormalReturn(job.getSubDir() + QStringLiteral(": no edit document"));
    return _checkEdit(showMessage, *edit, specialColor, name);
}

bool EnblrSimultaneouslyEdit::_checkEdit(bool showMessage, const jobmodel::XmlEdit &edit,
                                         bool specialColor, const QString &inputName)
{
    const char *refusal = nullptr;
    if (edit.queryDuplicate() > 1)
        refusal = "AJ1_JOB205_EDIT_DUP";
    else if (edit.queryPaneling() != 0)
        refusal = "AJ1_JOB206_EDIT_PANELING";
    else if (edit.queryTiling())
        refusal = "AJ1_JOB207_EDIT_TILING";
    else if (edit.queryAutoWhiteComposition() != 0)
        refusal = "AJ1_JOB223_EDIT_WHITE_COMPOSITION";
    else if (specialColor)
        refusal = "AJ1_JOB236_EDIT_SP_COLOR_COMPOSITION";
    return refusal ? EnblrSelection::refuse(showMessage, refusal, {inputName}) : true;
}

bool EnblrSimultaneouslyEdit::_checkMethod(bool showMessage, int method)
{
    if (method == foundation::MethodLiteral::IDX_APP_SEP)
        return EnblrSelection::refuse(showMessage, "AJ0_JOB203_EDIT_APP_SEP_JOB");
    if (method == foundation::MethodLiteral::IDX_RIP_SEP)
        return EnblrSelection::refuse(showMessage, "AJ0_JOB204_EDIT_RIP_SEP_JOB");
    return true;
}

} // namespace kelp::shell
