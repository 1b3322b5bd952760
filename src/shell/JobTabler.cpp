#include "shell/JobTabler.h"

#include "shell/IfTablerMediator.h"
#include "shell/JobInfo.h"
#include "shell/JobRowReader.h"
#include "shell/MpEditableListTableModel.h"
#include "shell/MpVqxListTableModel.h"

#include "jobstore/AbEditableDirControler.h"
#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"
#include "jobmodel/XmlPrint.h"
#include "jobstore/VersionUpProcessor.h"
#include "settings/PropAppValue.h"
#include "settings/XmlEnv.h"

#include "foundation/AppLogger.h"
#include "foundation/GuiThreadCall.h"
#include "foundation/LogLevel.h"
#include "foundation/Logger.h"
#include "foundation/DurableFile.h"
#include "foundation/MemoryReclaimScope.h"
#include "foundation/MethodLiteral.h"
#include "foundation/MsgLocalizer.h"
#include "foundation/SimpleExceptionHandler.h"

#include <QtConcurrent/QtConcurrentMap>
#include <QtCore/QFileInfo>

#include <algorithm>

namespace kelp::shell {

namespace {

using foundation::MethodLiteral;

void jobTablerHandle()
{
    foundation::SimpleExceptionHandler::getInstance().handleException(std::current_exception());
}

// Raises the main window's progress to i of n when that is more than it shows.
class JobTablerProgress {
public:
    JobTablerProgress(IfTablerMediator &mediator, qsizetype total)
        : i_mdtr(mediator), i_nTotal(total)
    {
        i_mdtr.setProgress(0);
    }
    void step(qsizetype done)
    {
        const int percent = i_nTotal > 0 ? int(done * 100 / i_nTotal) : 100;
        if (percent > i_iShown) {
            i_iShown = percent;
            i_mdtr.setProgress(percent);
        }
    }

private:
    IfTablerMediator &i_mdtr;
    qsizetype i_nTotal;
    int i_iShown = 0;
};

} // namespace

// What reading one stored job found.
struct JobTabler::Checked {
    enum class Kind { None, Listed, Incomplete, RemovedPrinter };
    Kind eKind = Kind::None;
    JobInfo oRow;
    // The name shown in the message: the input file name, or the folder when none can be read.
    QString sName;
};

JobTabler::JobTabler(IfTablerMediator &mediator, const QList<int> &printerNos, QObject *parent)
    : AbJobTabler(mediator, printerNos, parent)
{
    _initTableModel();
    i_pPrevTabler = jobstore::IfJobTabler::setInstance(this);
}

JobTabler::~JobTabler()
{
    jobstore::IfJobTabler::setInstance(i_pPrevTabler);
}

void JobTabler::_initTableModel()
{
    // The listing is one operation: the documents it reads ask for no reclaim of their own,
    // the forced one at its end covers them.
    const foundation::MemoryReclaimScope reclaimOnce;
    // Each folder is looked at once for what a killed save left, not once per document.
    const foundation::DurableFile::LeftoverScope leftoversOnce;
    QList<int> methods = {MethodLiteral::IDX_COLOR};
    if (_isSeparationable())
        methods << MethodLiteral::IDX_APP_SEP << MethodLiteral::IDX_RIP_SEP;
    methods << MethodLiteral::IDX_VQX;
    for (const int method : methods) {
        if (method == MethodLiteral::IDX_VQX)
            _addListModel(method, new MpVqxListTableModel(this));
        else
            _addListModel(method, new MpEditableListTableModel(method, this));
        _listupJobs(method);
    }
    foundation::MemoryReclaimScope::request();
}

JobTabler::Checked JobTabler::_checkJob(jobstore::AbDirControler &controler, const QString &subDir)
{
    Checked checked;
    try {
        const std::shared_ptr<jobstore::JobDir> jobDir = controler.getJobDir(subDir);
        if (!jobDir)
            return checked;
        // Nothing runs yet: whatever an engine step left half-made was cut off by the last end.
        const QStringList leftovers = jobDir->removeInterruptedWork();
        if (!leftovers.isEmpty())
            foundation::AppLogger::getLogger()->log(
                foundation::LogLevel::INFO,
                QStringLiteral("Removed what interrupted work left : ") + jobDir->getThisDir()
                    + QStringLiteral(" : ") + leftovers.join(QStringLiteral(", ")));
        if (!controler.isCompleteDir(subDir)) {
            checked.eKind = Checked::Kind::Incomplete;
            checked.sName = jobDir->getInputFileName();
            if (checked.sName.isEmpty())
                checked.sName = jobDir->getThisDir();
            return checked;
        }
        if (!jobDir->isRegisteredPrinterDir()) {
            checked.eKind = Checked::Kind::RemovedPrinter;
            checked.sName = jobDir->getInputFileName();
            return checked;
        }
        checked.oRow = JobRowReader::makeListRow(*jobDir);
        checked.eKind = Checked::Kind::Listed;
    } catch (...) {
        jobTablerHandle();
    }
    return checked;
}

void JobTabler::_applyChecked(jobstore::AbDirControler &controler, const QString &subDir,
                              const Checked &checked, QList<JobInfo> &rows)
{
    switch (checked.eKind) {
    case Checked::Kind::None:
        break;
    case Checked::Kind::Listed:
        rows.append(checked.oRow);
        break;
    case Checked::Kind::Incomplete: {
        if (settings::PropAppValue::getInstance().getBoolean(
                QStringLiteral("DeleteOnSpoolError"))) {
            _getMediator().showWarning(foundation::MsgLocalizer::getFormatString(
                QStringLiteral("IJ1_JOB023_DEL_BAD_INF"), checked.sName));
            controler.removeIncompleteJob(subDir);
        }
        const settings::XmlEnv *env = settings::XmlEnv::getInstance();
        foundation::AppLogger::getLogger()->log(
            foundation::LogLevel::WARNING,
            QStringLiteral("Incomplete job : ") +
                (env ? env->getOrgDir_(controler.getMethod()) : QString()) + subDir);
        break;
    }
    case Checked::Kind::RemovedPrinter:
        _getMediator().showInformation(foundation::MsgLocalizer::getFormatString(
            QStringLiteral("IJ1_JOB024_DEL_REMOVED_PRN"), checked.sName));
        controler.removeIncompleteJob(subDir);
        break;
    }
}

int JobTabler::_listupJobs(int method)
{
    int listed = 0;
    try {
        const QString methodName = MethodLiteral::getMethodName(method);
        _getMediator().showQuietInfo(foundation::MsgLocalizer::getFormatString(
            QStringLiteral("IJ1_APP006_CHK_DIR"), methodName));
        jobstore::AbDirControler &controler = JobRowReader::requireControler(method);
        controler.listupDirs();
        QStringList keys = controler.getJobKeySet();
        std::sort(keys.begin(), keys.end());
        // Reading the folders is most of the work and each job's is its own: read them on every
        // core, then list, report and delete in key order on this thread.
        // A reader that meets a damaged document asks the operator on the GUI thread, which
        // serves such calls while it waits.
        QList<Checked> found;
        foundation::GuiThreadCall::whileServing([&] {
            found = QtConcurrent::blockingMapped<QList<Checked>>(
                keys, [&controler](const QString &key) { return _checkJob(controler, key); });
        });
        QList<JobInfo> rows;
        JobTablerProgress progress(_getMediator(), keys.size());
        for (qsizetype i = 0; i < keys.size(); ++i) {
            progress.step(i + 1);
            _applyChecked(controler, keys.at(i), found.at(i), rows);
        }
        listed = int(rows.size());
        if (AbJobTableModel *model = getListModel(method))
            model->addJobs(rows);
        if (auto *editable = dynamic_cast<jobstore::AbEditableDirControler *>(&controler)) {
            QStringList layouts = editable->getLayoutKeySet();
            std::sort(layouts.begin(), layouts.end());
            // The version check below runs in layout order on this thread; the print documents
            // it looks at are read beforehand on every core (the controller keeps them).
            foundation::GuiThreadCall::whileServing([&layouts, editable] {
                QtConcurrent::blockingMap(layouts, [editable](const QString &name) {
                    try {
                        const std::shared_ptr<jobstore::LayoutDir> layout =
                            editable->getLayoutDir(name);
                        if (layout && QFileInfo::exists(layout->getThisDir() + QLatin1Char('/') +
                                                        QString::fromLatin1(
                                                            jobmodel::XmlPrint::MY_FILE_NAME)))
                            layout->getPrintParam();
                    } catch (...) {
                        jobTablerHandle();
                    }
                });
            });
            JobTablerProgress layoutProgress(_getMediator(), layouts.size());
            for (qsizetype i = 0; i < layouts.size(); ++i) {
                layoutProgress.step(i + 1);
                jobstore::VersionUpProcessor::getInstance().upgradeLayout(layouts.at(i), *editable);
            }
        }
        _getMediator().showQuietInfo(foundation::MsgLocalizer::getFormatString(
            QStringLiteral("IJ2_APP007_DETECT_JOB"), listed, methodName));
        controler.disposeDirs();
        _getMediator().updateJobCount();
    } catch (...) {
        jobTablerHandle();
    }
    return listed;
}

} // namespace kelp::shell
