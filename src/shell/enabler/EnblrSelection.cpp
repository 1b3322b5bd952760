#include "shell/enabler/EnblrSelection.h"

#include "shell/AbJobTabler.h"
#include "shell/AbJobTableModel.h"
#include "shell/ExecListTableModel.h"
#include "shell/IfMainWindowMediator.h"

#include "jobstore/AbEditableDirControler.h"
#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"

#include "jobmodel/PositionJob.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlPrint.h"

#include "settings/AbModelControler.h"
#include "settings/AbPropModel.h"
#include "settings/Controlers.h"

#include "foundation/lang/ExceptionUtil.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/logging/SimpleExceptionHandler.h"

namespace kelp::shell {

using foundation::ExceptionUtil;

EnblrSelection::EnblrSelection() : i_oMediator(IfMainWindowMediator::getInstance())
{
    AbJobTabler *tabler = i_oMediator ? i_oMediator->getTabler() : nullptr;
    if (!tabler)
        return;
    i_tmdActive = tabler->getActiveTableModel();
    if (!i_tmdActive)
        return;
    i_iRow_l = tabler->getSelectedRows();
    i_idxMethod = i_oMediator->getMethod();
    i_ctlrDir = jobstore::AbDirControler::forMethod(i_idxMethod);
}

ExecListTableModel *EnblrSelection::getExecModel() const
{
    return qobject_cast<ExecListTableModel *>(i_tmdActive);
}

jobstore::AbEditableDirControler *EnblrSelection::getEditableDirControler() const
{
    return dynamic_cast<jobstore::AbEditableDirControler *>(i_ctlrDir);
}

QList<JobInfo> EnblrSelection::requireSelectedJobs() const
{
    QList<JobInfo> jobs;
    for (int row : i_iRow_l) {
        const std::optional<JobInfo> job = i_tmdActive ? i_tmdActive->getJob(row) : std::nullopt;
        if (!job)
            ExceptionUtil::abnormalReturn(QStringLiteral("no job in row %1").arg(row));
        jobs.append(*job);
    }
    return jobs;
}

std::shared_ptr<jobstore::JobDir> EnblrSelection::requireJobDir(const QString &subDir) const
{
    std::shared_ptr<jobstore::JobDir> job = i_ctlrDir ? i_ctlrDir->getJobDir(subDir) : nullptr;
    if (!job)
        ExceptionUtil::abnormalReturn(subDir + QStringLiteral(": no job folder"));
    return job;
}

std::shared_ptr<jobstore::LayoutDir> EnblrSelection::requireLayoutDir(jobstore::JobDir &job) const
{
    jobstore::AbEditableDirControler *editable = getEditableDirControler();
    if (!editable)
        ExceptionUtil::abnormalReturn(job.getSubDir() + QStringLiteral(": no layouts here"));
    std::shared_ptr<jobstore::LayoutDir> layout = editable->getLayoutDir(job.getLayoutDir());
    if (!layout)
        ExceptionUtil::abnormalReturn(job.getSubDir() + QStringLiteral(": no layout folder"));
    return layout;
}

jobmodel::XmlLayout &EnblrSelection::requireLayoutParam(jobstore::LayoutDir &layout)
{
    jobmodel::XmlLayout *document = layout.getLayoutParam();
    if (!document)
        ExceptionUtil::abnormalReturn(layout.getSubDir() + QStringLiteral(": no layout document"));
    return *document;
}

jobmodel::XmlPrint &EnblrSelection::requirePrintParam(jobstore::LayoutDir &layout)
{
    jobmodel::XmlPrint *document = layout.getPrintParam();
    if (!document)
        ExceptionUtil::abnormalReturn(layout.getSubDir() + QStringLiteral(": no print document"));
    return *document;
}

bool EnblrSelection::refuseAnyLayout(
    bool showMessage, const char *key,
    const std::function<bool(const jobmodel::XmlLayout &)> &refused)
{
    const EnblrSelection selection;
    if (!selection.isReady())
        return false;
    if (!selection.getEditableDirControler())
        return true;
    try {
        for (const JobInfo &job : selection.requireSelectedJobs()) {
            const auto jobDir = selection.requireJobDir(job.getSubDir());
            const auto layout = selection.requireLayoutDir(*jobDir);
            if (refused(requireLayoutParam(*layout)))
                return refuse(showMessage, key);
        }
    } catch (...) {
        return refuseOnFailure();
    }
    return true;
}

bool EnblrSelection::isAnyJobComposingSpecial(const jobmodel::XmlLayout &layout) const
{
    for (const std::shared_ptr<jobmodel::PositionJob> &position : layout.queryJobIterator()) {
        if (!position)
            continue;
        std::shared_ptr<jobstore::JobDir> job = requireJobDir(position->getSubDir());
        const jobmodel::XmlEdit *edit = job->getEditParam();
        if (!edit)
            ExceptionUtil::abnormalReturn(job->getSubDir() + QStringLiteral(": no edit document"));
        if (edit->querySpecialColorComposition() || edit->queryClearComposition())
            return true;
    }
    return false;
}

std::shared_ptr<settings::AbPropModel> EnblrSelection::findModelProperty(int printerNo)
{
    const settings::AbModelControler *models = settings::Controlers::getModelControler();
    return models ? models->getModelProperty(printerNo) : nullptr;
}

bool EnblrSelection::isSpecialColorCompositionable(int printerNo)
{
    const std::shared_ptr<settings::AbPropModel> model = findModelProperty(printerNo);
    return model && (model->isSimultaneouslyCompositionable() || model->isLayeredCompositionable());
}

QString EnblrSelection::messageText(const char *key, const QVariantList &args)
{
    const QString name = QString::fromLatin1(key);
    return args.isEmpty() ? foundation::MsgLocalizer::getString(name)
                          : foundation::MsgLocalizer::getFormatString(name, args);
}

bool EnblrSelection::refuse(bool showMessage, const char *key, const QVariantList &args)
{
    if (showMessage) {
        if (IfMainWindowMediator *mediator = IfMainWindowMediator::getInstance())
            mediator->showAdvice(messageText(key, args));
    }
    return false;
}

bool EnblrSelection::refuseOnFailure()
{
    foundation::SimpleExceptionHandler::handleCurrent();
    return false;
}

} // namespace kelp::shell
