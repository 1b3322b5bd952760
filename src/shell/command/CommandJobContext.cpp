/*
 * Gathers the folders and documents behind one job into fields, then answers questions and runs
 * checks on those fields. A read has to come first: readJob goes from the job to the layout it
 * names, readLayout from the layout to its first job, through the same private readers in opposite
 * order. A failed read leaves through abnormalReturn, while a failed check answers false to its
 * caller. The edit, spool, print, area and layout documents are loaded only for methods with
 * editable folders, so the checks on them are meant for those methods.
 */
#include "shell/command/CommandJobContext.h"

#include "shell/IfMainWindowMediator.h"
#include "shell/command/CommandSupport.h"

#include "jobstore/AbEditableDirControler.h"
#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"

#include "jobmodel/PositionJob.h"
#include "jobmodel/XmlAreaF.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlPrint.h"
#include "jobmodel/XmlSpool.h"

#include "settings/AbModelControler.h"
#include "settings/AbPrnStatControler.h"
#include "settings/AbPropModel.h"
#include "settings/Controlers.h"
#include "settings/PrinterEnv.h"
#include "settings/PrnStatControlers.h"
#include "settings/XmlEnv.h"

#include "foundation/lang/ExceptionUtil.h"

namespace kelp::shell {

void CommandJobContext::_readDirs(int method)
{
    iMethod = method;
    pDirs = jobstore::AbDirControler::forMethod(method);
    // The readers that follow use pDirs without another test, so they depend on abnormalReturn not
    // coming back here.
    if (!pDirs)
        foundation::ExceptionUtil::abnormalReturn(
            QStringLiteral("no job folders of method %1").arg(method));
    // The cast gives null when the method's folders are not editable; that null is what later
    // makes the readers skip the edit and layout documents.
    pEditDirs = dynamic_cast<jobstore::AbEditableDirControler *>(pDirs);
}

void CommandJobContext::_readJobDocuments(const QString &subDir)
{
    pJob = pDirs->getJobDir(subDir);
    if (!pJob)
        foundation::ExceptionUtil::abnormalReturn(QStringLiteral("no job folder ") + subDir);
    // Printer number and model are read before the early return below, so the capability queries
    // also work for methods without editable folders.
    iPrinterNo = pJob->getPrinterNo();
    // pModel is assigned only when both the controller and the printer's environment are found.
    // While it is null, isLayered, isFlat and isCompositionable answer false.
    if (settings::AbModelControler *models = settings::Controlers::getModelControler())
        if (std::shared_ptr<const settings::PrinterEnv> printer = models->getPrinterEnv(iPrinterNo))
            pModel = printer->getPropModel();
    if (!pEditDirs)
        return;
    pEdit = pJob->getEditParam();
    pSpool = pJob->getSpoolInfo();
    if (!pEdit || !pSpool)
        foundation::ExceptionUtil::abnormalReturn(QStringLiteral("unreadable job ") + subDir);
}

void CommandJobContext::_readLayoutDocuments(const QString &layoutName)
{
    sLayoutName = layoutName;
    pLayout = pEditDirs->getLayoutDir(layoutName);
    if (!pLayout)
        foundation::ExceptionUtil::abnormalReturn(QStringLiteral("no layout ") + layoutName);
    pPrint = pLayout->getPrintParam();
    pArea = pLayout->getAreaParam();
    pLayoutParam = pLayout->getLayoutParam();
    // pArea is left out of this test: a layout without an area document is accepted, and checkArea
    // copes with the null.
    if (!pPrint || !pLayoutParam)
        foundation::ExceptionUtil::abnormalReturn(QStringLiteral("unreadable layout ") +
                                                  layoutName);
}

void CommandJobContext::readJob(int method, const QString &subDir)
{
    _readDirs(method);
    // The job must be read before the layout, because the layout's name comes from the job folder.
    _readJobDocuments(subDir);
    if (pEditDirs)
        _readLayoutDocuments(pJob->getLayoutDir());
}

void CommandJobContext::readLayout(int method, const QString &layoutName)
{
    _readDirs(method);
    if (!pEditDirs)
        foundation::ExceptionUtil::abnormalReturn(
            QStringLiteral("no layouts of method %1").arg(method));
    // The reverse of readJob: the layout document has to be there first, since it names the first
    // job, whose documents are read next.
    _readLayoutDocuments(layoutName);
    _readJobDocuments(pLayoutParam->getFirstJobDir());
}

QString CommandJobContext::getInputName() const
{
    return pJob ? pJob->getInputFileName() : QString();
}

bool CommandJobContext::isTiled() const
{
    return pEdit && pEdit->queryTiling();
}

bool CommandJobContext::isLayered() const
{
    return pModel && pModel->isLayeredCompositionable();
}

bool CommandJobContext::isFlat() const
{
    return pModel && pModel->isFlat();
}

bool CommandJobContext::isCompositionable() const
{
    return pModel && (pModel->isSimultaneouslyCompositionable() || isLayered());
}

// Asks in steps, each needing more than the last: the model, the print settings of the layout,
// then the edit document of each job. One job is enough: with three jobs of which only the second
// composes clear, the answer is true and the third is not looked at.
bool CommandJobContext::isSpecialColorComposition() const
{
    if (!isCompositionable())
        return false;
    // A setting that is absent counts as off, and the search goes on with the jobs.
    if (pPrint && pPrint->getSpecialColorOverPrint().value_or(false))
        return true;
    if (!pLayoutParam || !pDirs)
        return false;
    for (const auto &position : pLayoutParam->queryJobIterator()) {
        // A job whose folder or edit document cannot be had is passed over, not treated as a
        // failure. The shared pointer keeps the folder object held while its raw edit pointer is
        // in use.
        std::shared_ptr<jobstore::JobDir> job = pDirs->getJobDir(position->getSubDir());
        const jobmodel::XmlEdit *edit = job ? job->getEditParam() : nullptr;
        if (edit && (edit->querySpecialColorComposition() || edit->queryClearComposition()))
            return true;
    }
    return false;
}

// Needs only pJob, so it can be called after any successful read, with or without editable
// folders.
bool CommandJobContext::checkFile() const
{
    if (pJob->isExistInputFile())
        return true;
    CommandSupport::warning("EJ1_JOB424_NO_FILE", {pJob->getInputFilePath()});
    CommandSupport::advice("AJ0_JOB425_RESTORE_FILE");
    return false;
}

bool CommandJobContext::checkProfile() const
{
    // The profile is looked up by method as well as by print settings, so the same settings can
    // pass for one method and fail for another.
    if (pPrint->isExistProfile(iMethod))
        return true;
    CommandSupport::warning("EJ1_JOB422_NO_DEV_PROFILE", {getInputName()});
    return false;
}

// Stops at the first missing item, so one call shows at most one warning; an operator who lacks
// two presets learns of the second on the next try.
bool CommandJobContext::checkColor() const
{
    const QString name = getInputName();
    if (!pEdit->isExistColorAdjustFile(pPrint)) {
        CommandSupport::warning("EJ2_JOB410_NO_ADJ_COLOR", {pEdit->getColorAdjustFile(), name});
        return false;
    }
    if (!pEdit->isExistColorReplaceFile(pPrint)) {
        CommandSupport::warning("EJ2_JOB413_NO_ADJ_REPLACE", {pEdit->getColorReplaceFile(), name});
        return false;
    }
    if (!pEdit->isExistSpecialColorAdjustFile(pPrint)) {
        CommandSupport::warning("EJ2_JOB414_NO_ADJ_SPECIAL_COLOR",
                                {pEdit->getSpecialColorAdjustFile(), name});
        return false;
    }
    if (!pEdit->isExistRgbProfile()) {
        CommandSupport::warning("EJ1_JOB420_NO_RGB_PROFILE", {name});
        return false;
    }
    if (!pEdit->isExistCmykProfile()) {
        CommandSupport::warning("EJ1_JOB421_NO_CMYK_PROFILE", {name});
        return false;
    }
    return true;
}

bool CommandJobContext::checkSeparation() const
{
    if (pEdit->isExistSeparationAdjustFile(pPrint))
        return true;
    // Uses the same message key as the colour adjustment in checkColor; a change to that text
    // shows up in both checks.
    CommandSupport::warning("EJ2_JOB410_NO_ADJ_COLOR",
                            {pEdit->getSeparationAdjustFile(), getInputName()});
    return false;
}

bool CommandJobContext::checkOnline() const
{
    settings::XmlEnv *env = settings::XmlEnv::getInstance();
    // Without an environment, or with the setting absent or off, the check passes and the printer
    // is not asked.
    if (!env || !env->getCheckPrintOnline().value_or(false))
        return true;
    settings::AbPrnStatControler *status =
        settings::PrnStatControlers::getInstance().getControler(iPrinterNo);
    // A printer without a status controller is refused, and no guidance line is shown from here.
    if (!status)
        return false;
    IfMainWindowMediator *mediator = CommandSupport::getMediator();
    return status->isOnline(mediator ? mediator->getGuidance() : nullptr);
}

bool CommandJobContext::checkDevice() const
{
    if (pPrint->isExistDeviceAdjustFile())
        return true;
    CommandSupport::warning("EJ2_JOB411_NO_ADJ_DEVICE",
                            {pPrint->getDeviceAdjustSet(), getInputName()});
    return false;
}

bool CommandJobContext::checkArea() const
{
    // A null pArea and an area document of another type both give null here and pass; only
    // XmlAreaF has a print area file to look for.
    const auto *flat = dynamic_cast<const jobmodel::XmlAreaF *>(pArea);
    if (!flat || flat->isExistPrintAreaFile())
        return true;
    CommandSupport::warning("EJ2_JOB412_NO_ADJ_AREA", {flat->getPrintAreaName(), getInputName()});
    return false;
}

bool CommandJobContext::checkLayeredComposition(bool grouped) const
{
    // The layered RIPs (special colour or clear composition in layers, automatic white) make
    // the layers of one page: a job of several pages would print its first page alone.
    const bool layeredRip = (isLayered() && isSpecialColorComposition())
        || pEdit->queryAutoWhiteComposition() != 0;
    // Automatic white counts whatever the model can do: a job of 3 pages with it set is refused
    // even when isLayered is false. With 1 page the check goes on below.
    if (layeredRip && pSpool->queryPages() > 1) {
        CommandSupport::warning("EJ1_JOB427_PAGES_JOB_SP_CL_COMPOSITION", {getInputName()});
        return false;
    }
    if (!isFlat() || !isLayered() || !isSpecialColorComposition())
        return true;
    // The job count matters only when the caller passes grouped. A layout of 2 jobs is refused
    // with grouped true and accepted with grouped false.
    if (grouped && pLayoutParam->queryJobCounts() > 1) {
        CommandSupport::warning("EJ1_JOB428_GROUPED_JOB_SP_CL_COMPOSITION", {getInputName()});
        return false;
    }
    return true;
}

} // namespace kelp::shell
