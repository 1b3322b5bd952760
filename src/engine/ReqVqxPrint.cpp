/*
 * Sends a job's command file to the output port and keeps its progress line up to date. execute()
 * brackets the library call with _setStart and _setFinish, while notifyPercentChanged passes
 * percentages to the line. Both sides share i_ctntPrgrs_a, which is read and replaced under the
 * monitor.
 */
#include "engine/ReqVqxPrint.h"

#include "engine/PrgrsPrint.h"
#include "engine/PrintPassLine.h"

#include "jobstore/JobDir.h"

#include "jobmodel/XmlVqx.h"

#include "settings/AbPropOutPort.h"
#include "settings/XmlEnv.h"

#include "foundation/native/CommandPrint.h"

namespace kelp::engine {

ReqVqxPrint::ReqVqxPrint(int printerNo, const std::shared_ptr<AbJobStructure> &structure,
                         std::shared_ptr<AbMethodRequest> previous,
                         std::unique_ptr<foundation::CommandPrint> wrapper,
                         std::shared_ptr<jobstore::JobDir> job, Port port, int curPrint,
                         int nPrints)
    : AbVqxJobRequest(printerNo, structure, std::move(previous), std::move(wrapper), std::move(job),
                      std::move(port), curPrint, nPrints)
{
    // A virtual call inside a constructor runs this class's version, even when the object being
    // built is of a derived class.
    _initProgressContents();
}

ReqVqxPrint::~ReqVqxPrint() = default;

void ReqVqxPrint::_initProgressContents()
{
    // Only pass 1 has a line of its own; the structure files it for the later passes.
    if (i_curPrint != 1)
        return;
    std::scoped_lock guard(_monitor());
    i_ctntPrgrs_a = PrintPassLine::make(
        std::make_shared<PrgrsPrint>(AbProgressContent::Counter::TIMES), i_nPrints);
}

QString ReqVqxPrint::_getProgressKey() const
{
    return QString::fromLatin1(PROGRESS_KEY)
        .replace(QLatin1String("{0}"), i_dirJob ? i_dirJob->getSubDir() : QString());
}

// Returns a copy taken under the lock, so callers can use it after the lock is released.
AbMethodRequest::ProgressContents ReqVqxPrint::_contents() const
{
    std::scoped_lock guard(_monitor());
    return i_ctntPrgrs_a;
}

void ReqVqxPrint::_setStart()
{
    AbVqxJobRequest::_setStart();
    // startPass works on a copy with no lock held here; its result is then stored, so that later
    // percentages go to the line it returned.
    ProgressContents contents = PrintPassLine::startPass(*this, _contents(), i_curPrint);
    std::scoped_lock guard(_monitor());
    i_ctntPrgrs_a = std::move(contents);
}

int ReqVqxPrint::execute()
{
    _setStart();
    // Stays the result when the wrapper, settings, job document or port is missing; _setFinish
    // still runs, so a started pass is also finished.
    int result = METHOD_FAILED;
    // The unchecked cast relies on the constructor accepting nothing but a CommandPrint wrapper.
    auto *command = static_cast<foundation::CommandPrint *>(_getNative());
    const std::unique_ptr<settings::XmlEnv> env = _getAppEnvClone();
    if (command && env && i_infVqx && i_propPort)
        result = _runPrint(*command, *env, *i_infVqx, *i_propPort);
    return _setFinish(result);
}

int ReqVqxPrint::_runPrint(foundation::CommandPrint &command, const settings::XmlEnv &env,
                           jobmodel::XmlVqx &vqx, foundation::IfOutPortProperty &port)
{
    return command.vqxPrint(env, vqx, port);
}

void ReqVqxPrint::notifyPercentChanged(int percent)
{
    PrintPassLine::showPercent(_contents(), percent);
}

} // namespace kelp::engine
