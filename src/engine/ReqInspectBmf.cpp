/*
 * Runs the native inspection of a spooled job, reading by its spool info and writing through a
 * BmfIo. The constructor makes a first writer and the progress line, setPages replaces the writer
 * for the final page count, and execute does the work between _setStart and _setFinish. The notify
 * methods move the same progress line that the contents list holds.
 */
#include "engine/ReqInspectBmf.h"

#include "engine/PrgrsInspectBmf.h"

#include "jobstore/BmfIo.h"
#include "jobstore/JobDir.h"

#include "jobmodel/XmlSpool.h"

#include "settings/XmlEnv.h"

#include "foundation/native/BmfAccess.h"

namespace kelp::engine {

ReqInspectBmf::ReqInspectBmf(int printerNo, const std::shared_ptr<AbJobStructure> &structure,
                             std::shared_ptr<AbMethodRequest> previous,
                             std::unique_ptr<foundation::BmfAccess> wrapper,
                             std::shared_ptr<jobstore::JobDir> job)
    : AbNativeRequest(printerNo, structure, std::move(previous), std::move(wrapper)),
      i_dirJob(std::move(job))
{
    i_infSpool = i_dirJob ? i_dirJob->getSpoolInfo() : nullptr;
    if (i_dirJob)
        i_ioBmf = std::make_unique<jobstore::BmfIo>(*i_dirJob);
    // Called in this constructor because a virtual call from a base constructor would not reach
    // this class's version.
    _initProgressContents();
}

ReqInspectBmf::~ReqInspectBmf() = default;

void ReqInspectBmf::_initProgressContents()
{
    std::scoped_lock guard(_monitor());
    i_ctntInspect = std::make_shared<PrgrsInspectBmf>();
    i_ctntPrgrs_a = {i_ctntInspect};
}

QString ReqInspectBmf::_getProgressKey() const
{
    return QString::fromLatin1(PROGRESS_KEY)
        .replace(QLatin1String("{0}"), i_dirJob ? i_dirJob->getSubDir() : QString());
}

QString ReqInspectBmf::queryProcessLiteralKey() const
{
    return QStringLiteral("s313");
}

void ReqInspectBmf::setPages(int pages)
{
    std::scoped_lock guard(_monitor());
    i_nPages = pages;
    // A BmfIo sizes its page arrays when it is made, from the page count the job's documents hold
    // then. Spooling settles that count after the constructor ran, so the writer made there may
    // be too small for the pages now coming: make it again.
    if (i_dirJob)
        i_ioBmf = std::make_unique<jobstore::BmfIo>(*i_dirJob);
    i_ctntInspect->setTotalPages(pages);
}

int ReqInspectBmf::getPages() const
{
    std::scoped_lock guard(_monitor());
    return i_nPages;
}

int ReqInspectBmf::execute()
{
    _setStart();
    int result = METHOD_FAILED;
    // Asked for again so that the run uses what the job returns now, not the pointer taken at
    // construction.
    i_infSpool = i_dirJob ? i_dirJob->getSpoolInfo() : nullptr;
    auto *access = static_cast<foundation::BmfAccess *>(_getNative());
    const std::unique_ptr<settings::XmlEnv> env = _getAppEnvClone();
    jobstore::BmfIo *writer = nullptr;
    {
        // The monitor is held only to fetch the pointer, not during the inspection. setPages
        // destroys the old writer, so it must not be called while execute is still using this one.
        std::scoped_lock guard(_monitor());
        writer = i_ioBmf.get();
    }
    // If any of the four is missing, METHOD_FAILED stands and still goes through _setFinish.
    if (access && env && i_infSpool && writer)
        result = access->inspectBmf(*env, *i_infSpool, *writer);
    return _setFinish(result);
}

void ReqInspectBmf::_setStart()
{
    AbNativeRequest::_setStart();
    i_ctntInspect->start();
}

void ReqInspectBmf::notifyPercentChanged(int percent)
{
    i_ctntInspect->notifyPercent(percent);
}

void ReqInspectBmf::notifyPageChanged(int page)
{
    i_ctntInspect->notifyPage(page);
    // The percentage restarts with the page, so page 3 begins at 0 and not where page 2 stopped.
    i_ctntInspect->notifyPercent(0);
}

} // namespace kelp::engine
