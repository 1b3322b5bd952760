#include "shell/JobTabler.h"

#include "shell/IfTablerMediator.h"
#include "shell/JobInfo.h"
#include "shell/JobRowReader.h"
#include "shell/MpEditableListTableModel.h"
#include "shell/MpVqxListTableModel.h"

#include "jobstore/AbEditableDirControler.h"
#include "jobstore/JobDir.h"
#include "jobstore/JobInput.h"
#include "jobstore/LayoutDir.h"
#include "jobstore/VersionUpProcessor.h"
#include "settings/PropAppValue.h"
#include "settings/XmlEnv.h"

#include "foundation/logging/AppLogger.h"
#include "foundation/logging/GuiThreadCall.h"
#include "foundation/logging/LogLevel.h"
#include "foundation/logging/Logger.h"
#include "foundation/files/DurableFile.h"
#include "foundation/lang/MemoryReclaimScope.h"
#include "foundation/logging/MethodLiteral.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtConcurrent/QtConcurrentRun>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QThreadPool>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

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
    // Whether each layout's print document was found of the current version (the version check
    // has nothing to do for it), by the index of its name; a byte each, as the readers set
    // their own entries at once.
    std::vector<char> layoutCurrent;
    // Whether the method's folders were entered; a method that could not be is not listed.
    bool bKeysEntered = false;
    bool bLayoutsEntered = false;
    bool bEntered = false;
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
        if (std::optional<Listing> listing = _prepareListing(method))
            listings.push_back(std::move(*listing));
    }
    _readListings(listings);
    for (const Listing &listing : listings)
        if (listing.bEntered)
            _listupJobs(listing);
    foundation::MemoryReclaimScope::request();
}

std::optional<JobTabler::Listing> JobTabler::_prepareListing(int method)
{
    try {
        _getMediator().showQuietInfo(foundation::MsgLocalizer::getFormatString(
            QStringLiteral("IJ1_APP006_CHK_DIR"), MethodLiteral::getMethodName(method)));
        Listing listing;
        listing.iMethod = method;
        listing.pControler = &JobRowReader::requireControler(method);
        listing.pEditable = dynamic_cast<jobstore::AbEditableDirControler *>(listing.pControler);
        return listing;
    } catch (...) {
        jobTablerHandle();
    }
    return std::nullopt;
}

void JobTabler::_listupKeys(Listing &listing)
{
    try {
        listing.pControler->listupJobKeys();
        listing.sKey_l = listing.pControler->getJobKeySet();
        std::sort(listing.sKey_l.begin(), listing.sKey_l.end());
        listing.found.resize(size_t(listing.sKey_l.size()));
        listing.bKeysEntered = true;
    } catch (...) {
        jobTablerHandle();
    }
}

void JobTabler::_listupLayoutKeys(Listing &listing)
{
    try {
        listing.pEditable->listupLayoutKeys();
        listing.sLayout_l = listing.pEditable->getLayoutKeySet();
        std::sort(listing.sLayout_l.begin(), listing.sLayout_l.end());
        listing.layoutCurrent.assign(size_t(listing.sLayout_l.size()), 0);
        listing.bLayoutsEntered = true;
    } catch (...) {
        jobTablerHandle();
    }
}

// The listing's work on every core: the reads of the methods' folders first, then the reads of
// their jobs and layouts, a method's as soon as its folders are entered, so the cores that find
// no folder left to read start on the jobs of a method already entered instead of waiting for
// the last folder.
class JobTabler::ListingWork {
public:
    explicit ListingWork(std::vector<Listing> &listings) : i_listing_l(listings)
    {
        i_progress_l = std::make_unique<Progress[]>(listings.size());
        for (size_t n = 0; n < listings.size(); ++n) {
            i_scan_l.push_back({n, false});
            if (listings[n].pEditable)
                i_scan_l.push_back({n, true});
            else
                listings[n].bLayoutsEntered = true;
            i_progress_l[n].nScansLeft = listings[n].pEditable ? 2 : 1;
        }
        i_nPending = int(listings.size());
    }

    // Returns when every folder, job and layout has been read: this thread works along with
    // as many pooled ones as the pool runs at once.
    void run()
    {
        std::vector<QFuture<void>> helpers;
        const int cores = std::max(1, QThreadPool::globalInstance()->maxThreadCount());
        for (int n = 0; n < cores; ++n)
            helpers.push_back(QtConcurrent::run([this] { _work(); }));
        _work();
        for (QFuture<void> &helper : helpers)
            helper.waitForFinished();
    }

private:
    struct Scan {
        size_t iListing;
        bool bLayouts;
    };
    struct Progress {
        std::atomic<int> nScansLeft{0};
        // Set once the folders are entered, with the number of jobs and layouts to read.
        std::atomic<bool> bReady{false};
        qsizetype nSteps = 0;
        std::atomic<qsizetype> nNextStep{0};
    };

    void _work()
    {
        for (size_t n = i_nNextScan++; n < i_scan_l.size(); n = i_nNextScan++)
            _scan(i_scan_l[n]);
        for (;;) {
            const int pending = i_nPending.load();
            if (_stepAny())
                continue;
            std::unique_lock<std::mutex> guard(i_oLock);
            // Every method entered and every step taken: what others still read is theirs.
            if (pending == 0)
                return;
            i_oEntered.wait(guard, [this, pending] { return i_nPending.load() != pending; });
        }
    }

    void _scan(const Scan &scan)
    {
        Listing &listing = i_listing_l[scan.iListing];
        if (scan.bLayouts)
            _listupLayoutKeys(listing);
        else
            _listupKeys(listing);
        Progress &progress = i_progress_l[scan.iListing];
        if (--progress.nScansLeft > 0)
            return;
        listing.bEntered = listing.bKeysEntered && listing.bLayoutsEntered;
        progress.nSteps = listing.bEntered ? listing.sKey_l.size() + listing.sLayout_l.size() : 0;
        progress.bReady.store(true);
        {
            const std::scoped_lock guard(i_oLock);
            --i_nPending;
        }
        i_oEntered.notify_all();
    }

    // Reads one job or layout of the first method entered that has any left; false when none
    // has.
    bool _stepAny()
    {
        for (size_t n = 0; n < i_listing_l.size(); ++n) {
            Progress &progress = i_progress_l[n];
            if (!progress.bReady.load())
                continue;
            const qsizetype step = progress.nNextStep++;
            if (step >= progress.nSteps)
                continue;
            Listing &listing = i_listing_l[n];
            if (step < listing.sKey_l.size())
                _readJob(listing, step);
            else
                _readLayout(listing, step - listing.sKey_l.size());
            return true;
        }
        return false;
    }

    static void _readJob(Listing &listing, qsizetype index)
    {
        try {
            const QString &key = listing.sKey_l.at(index);
            listing.pControler->fileListedStatus(key);
            Checked &checked = listing.found[size_t(index)];
            checked = _checkJob(*listing.pControler, key);
            // A listed job's row holds all the list shows: its documents go now, on this core,
            // not all at once on the GUI thread at the end.
            if (checked.eKind == Checked::Kind::Listed)
                listing.pControler->disposeJobDir(key);
        } catch (...) {
            jobTablerHandle();
        }
    }

    static void _readLayout(Listing &listing, qsizetype index)
    {
        // The version check after the listing looks at the layouts' print documents: the ones
        // that may need an upgrade are read here (the controller keeps them), and the check
        // skips the layouts whose print document is of the current version.
        try {
            const std::shared_ptr<jobstore::LayoutDir> layout =
                listing.pEditable->getLayoutDir(listing.sLayout_l.at(index));
            if (layout && layout->isExistPrintParam()) {
                if (layout->isPrintParamCurrent())
                    listing.layoutCurrent[size_t(index)] = 1;
                else
                    layout->getPrintParam();
            }
        } catch (...) {
            jobTablerHandle();
        }
    }

    std::vector<Listing> &i_listing_l;
    std::vector<Scan> i_scan_l;
    std::atomic<size_t> i_nNextScan{0};
    std::unique_ptr<Progress[]> i_progress_l;
    std::mutex i_oLock;
    std::condition_variable i_oEntered;
    // The methods whose folders are not entered yet; changed under i_oLock.
    std::atomic<int> i_nPending{0};
};

void JobTabler::_readListings(std::vector<Listing> &listings)
{
    // Reading the folders is most of the work and each job's and layout's is its own: every
    // method's are read in one pass on every core, so no core waits for the end of one method
    // before the next starts. Listing, reporting and deleting follow in key order on this
    // thread. A reader that meets a damaged document asks the operator on the GUI thread, which
    // serves such calls while it waits.
    foundation::GuiThreadCall::whileServing([&listings] { ListingWork(listings).run(); });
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
        const settings::XmlEnv *takenEnv = settings::XmlEnv::getInstance();
        // A file taken from a hot folder goes back there: the job never got as far as
        // keeping it. One that cannot go back stays in the job's folder, in the error folder
        // with the job when incomplete jobs go there.
        if (takenEnv) {
            QString file;
            if (jobstore::JobInput::giveBackTaken(takenEnv->getOrgDir_(controler.getMethod())
                                                      + subDir,
                                                  &file)
                == jobstore::JobInput::Taken::RETURNED)
                _getMediator().showQuietInfo(foundation::MsgLocalizer::getFormatString(
                    QStringLiteral("IJ2_JOB036_TAKEN_BACK"),
                    {QFileInfo(file).fileName(),
                     QDir::toNativeSeparators(QFileInfo(file).path())}));
        }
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
                if (listing.layoutCurrent[size_t(i)])
                    continue;
                // Each layout on its own: one that cannot be upgraded stays as it is stored,
                // to be tried again at the next start, and the others are still upgraded.
                try {
                    jobstore::VersionUpProcessor::getInstance().upgradeLayout(
                        listing.sLayout_l.at(i), *listing.pEditable);
                } catch (...) {
                    jobTablerHandle();
                }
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
