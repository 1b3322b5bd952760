#include "shell/JobTabler.h"

#include "shell/IfTablerMediator.h"
#include "shell/JobInfo.h"
#include "shell/JobRowReader.h"
#include "shell/MpEditableListTableModel.h"
#include "shell/MpVqxListTableModel.h"

#include "jobstore/AbEditableDirControler.h"
#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"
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

struct JobTabler::Listing {
    int iMethod = 0;
    jobstore::AbDirControler *pControler = nullptr;
    // The same controller when the method's jobs are edited (they have layouts), else null.
    jobstore::AbEditableDirControler *pEditable = nullptr;
    // Job keys and layout names in key order.
    QStringList sKey_l;
    QStringList sLayout_l;
    // What reading each job found, by the index of its key.
    std::vector<Checked> found;
};

JobTabler::JobTabler(IfTablerMediator &mediator, const QList<int> &printerNos, QObject *parent)
    : AbJobTabler(mediator, printerNos, parent)
{
    _initTableModel();
    // The tabler fills the seam itself: it is made inside the main window's construction (by the
    // vendor's window, between its tables and the start of the hot folders) and by the tests of
    // the lists, and gives the seam back to its earlier holder when it goes.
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
    std::vector<Listing> listings;
    listings.reserve(size_t(methods.size()));
    for (const int method : methods) {
        if (method == MethodLiteral::IDX_VQX)
            _addListModel(method, new MpVqxListTableModel(this));
        else
            _addListModel(method, new MpEditableListTableModel(method, this));
        if (std::optional<Listing> listing = _listupKeys(method))
            listings.push_back(std::move(*listing));
    }
    _readListings(listings);
    for (const Listing &listing : listings)
        _listupJobs(listing);
    foundation::MemoryReclaimScope::request();
}

std::optional<JobTabler::Listing> JobTabler::_listupKeys(int method)
{
    try {
        _getMediator().showQuietInfo(foundation::MsgLocalizer::getFormatString(
            QStringLiteral("IJ1_APP006_CHK_DIR"), MethodLiteral::getMethodName(method)));
        Listing listing;
        listing.iMethod = method;
        listing.pControler = &JobRowReader::requireControler(method);
        listing.pControler->listupKeys();
        listing.sKey_l = listing.pControler->getJobKeySet();
        std::sort(listing.sKey_l.begin(), listing.sKey_l.end());
        listing.found.resize(size_t(listing.sKey_l.size()));
        listing.pEditable = dynamic_cast<jobstore::AbEditableDirControler *>(listing.pControler);
        if (listing.pEditable) {
            listing.sLayout_l = listing.pEditable->getLayoutKeySet();
            std::sort(listing.sLayout_l.begin(), listing.sLayout_l.end());
        }
        return listing;
    } catch (...) {
        jobTablerHandle();
    }
    return std::nullopt;
}

void JobTabler::_readListings(std::vector<Listing> &listings)
{
    // Reading the folders is most of the work and each job's and layout's is its own: every
    // method's are read in one pass on every core, so no core waits for the end of one method
    // before the next starts. Listing, reporting and deleting follow in key order on this thread.
    struct Step {
        Listing *pListing;
        qsizetype iIndex;
        bool bLayout;
    };
    std::vector<Step> steps;
    for (Listing &listing : listings) {
        for (qsizetype i = 0; i < listing.sKey_l.size(); ++i)
            steps.push_back({&listing, i, false});
        for (qsizetype i = 0; i < listing.sLayout_l.size(); ++i)
            steps.push_back({&listing, i, true});
    }
    // A reader that meets a damaged document asks the operator on the GUI thread, which serves
    // such calls while it waits.
    foundation::GuiThreadCall::whileServing([&steps] {
        QtConcurrent::blockingMap(steps, [](const Step &step) {
            Listing &listing = *step.pListing;
            if (!step.bLayout) {
                const QString &key = listing.sKey_l.at(step.iIndex);
                listing.pControler->fileListedStatus(key);
                Checked &checked = listing.found[size_t(step.iIndex)];
                checked = _checkJob(*listing.pControler, key);
                // A listed job's row holds all the list shows: its documents go now, on this
                // core, not all at once on the GUI thread at the end.
                if (checked.eKind == Checked::Kind::Listed)
                    listing.pControler->disposeJobDir(key);
                return;
            }
            // The version check after the listing looks at the layouts' print documents: the
            // ones that may need an upgrade are read here (the controller keeps them).
            try {
                const std::shared_ptr<jobstore::LayoutDir> layout =
                    listing.pEditable->getLayoutDir(listing.sLayout_l.at(step.iIndex));
                if (layout && layout->isExistPrintParam() && !layout->isPrintParamCurrent())
                    layout->getPrintParam();
            } catch (...) {
                jobTablerHandle();
            }
        });
    });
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

int JobTabler::_listupJobs(const Listing &listing)
{
    int listed = 0;
    try {
        jobstore::AbDirControler &controler = *listing.pControler;
        QList<JobInfo> rows;
        JobTablerProgress progress(_getMediator(), listing.sKey_l.size());
        for (qsizetype i = 0; i < listing.sKey_l.size(); ++i) {
            progress.step(i + 1);
            _applyChecked(controler, listing.sKey_l.at(i), listing.found[size_t(i)], rows);
        }
        listed = int(rows.size());
        if (AbJobTableModel *model = getListModel(listing.iMethod))
            model->addJobs(rows);
        if (listing.pEditable) {
            JobTablerProgress layoutProgress(_getMediator(), listing.sLayout_l.size());
            for (qsizetype i = 0; i < listing.sLayout_l.size(); ++i) {
                layoutProgress.step(i + 1);
                jobstore::VersionUpProcessor::getInstance().upgradeLayout(listing.sLayout_l.at(i),
                                                                          *listing.pEditable);
            }
        }
        _getMediator().showQuietInfo(foundation::MsgLocalizer::getFormatString(
            QStringLiteral("IJ2_APP007_DETECT_JOB"), listed,
            MethodLiteral::getMethodName(listing.iMethod)));
        controler.disposeDirs();
        _getMediator().updateJobCount();
    } catch (...) {
        jobTablerHandle();
    }
    return listed;
}

} // namespace kelp::shell
