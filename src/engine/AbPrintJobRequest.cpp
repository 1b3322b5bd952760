/*
 * Runs one print pass as a request: execute starts it, gathers the wrapper, environment, layout
 * settings and port, lets the subclass print through _runPrint, and finishes with the result. The
 * progress contents are the shared state; they are read and replaced under the monitor, while
 * PrintPassLine works on a copy. _setStart has to come before the print, because it puts the line
 * on the current pass before percentages arrive.
 */
#include "engine/AbPrintJobRequest.h"

#include "engine/PrgrsCmdPrn.h"
#include "engine/PrgrsLayerPrn.h"
#include "engine/PrintPassLine.h"

#include "jobstore/LayoutDir.h"

#include "jobmodel/XmlPrint.h"

#include "settings/AbPropOutPort.h"
#include "settings/XmlEnv.h"

#include "foundation/native/CommandPrint.h"

namespace kelp::engine {

AbPrintJobRequest::AbPrintJobRequest(int printerNo,
                                     const std::shared_ptr<AbJobStructure> &structure,
                                     std::shared_ptr<AbMethodRequest> previous,
                                     std::unique_ptr<foundation::CommandPrint> wrapper,
                                     std::shared_ptr<jobstore::LayoutDir> layout, Port port,
                                     int curPrint, int nPrints, Line line, bool separateWhenChained)
    : AbNativeRequest(printerNo, structure, previous, std::move(wrapper)),
      i_dirLay(std::move(layout)), i_propPort(std::move(port)), i_curPrint(curPrint),
      i_nPrints(nPrints)
{
    i_bReqPrint = true;
    if (i_curPrint != 1)
        return;
    // The base received a copy of previous, not the moved pointer, so it can still be tested here.
    const bool separate = separateWhenChained && previous != nullptr;
    std::shared_ptr<AbProgressContent> content;
    if (line == Line::LAYER)
        content = std::make_shared<PrgrsLayerPrn>(AbProgressContent::Counter::TIMES, separate);
    else
        content = std::make_shared<PrgrsCmdPrn>(AbProgressContent::Counter::TIMES, separate);
    std::scoped_lock guard(_monitor());
    i_ctntPrgrs_a = PrintPassLine::make(std::move(content), i_nPrints);
}

AbPrintJobRequest::~AbPrintJobRequest() = default;

bool AbPrintJobRequest::isLastPrint() const
{
    return i_curPrint == i_nPrints;
}

QString AbPrintJobRequest::queryProcessLiteralKey() const
{
    return QStringLiteral("s333");
}

QString AbPrintJobRequest::_formatProgressKey(const char *pattern) const
{
    // With the folder "A7", the pattern "Print {0}" becomes "Print A7"; without a layout the
    // placeholder is replaced by nothing.
    return QString::fromLatin1(pattern).replace(QLatin1String("{0}"),
                                                i_dirLay ? i_dirLay->getSubDir() : QString());
}

AbMethodRequest::ProgressContents AbPrintJobRequest::_contents() const
{
    std::scoped_lock guard(_monitor());
    return i_ctntPrgrs_a;
}

void AbPrintJobRequest::_setStart()
{
    AbNativeRequest::_setStart();
    // The monitor is not held across startPass by this method; it is taken once for the copy and
    // again to store the answer.
    ProgressContents contents = PrintPassLine::startPass(*this, _contents(), i_curPrint);
    std::scoped_lock guard(_monitor());
    i_ctntPrgrs_a = std::move(contents);
}

int AbPrintJobRequest::execute()
{
    _setStart();
    // Stays in force when a prerequisite is missing, so such a pass still goes through _setFinish
    // and ends failed.
    int result = METHOD_FAILED;
    // The cast holds because the constructor accepts only a CommandPrint as wrapper. The pointer
    // must not be used after _setFinish, which destroys the object.
    auto *command = static_cast<foundation::CommandPrint *>(_getNative());
    const std::unique_ptr<settings::XmlEnv> env = _getAppEnvClone();
    // Read afresh: the operator may have changed the print settings since the job was built.
    jobmodel::XmlPrint *print = i_dirLay ? i_dirLay->getPrintParam() : nullptr;
    // A layout whose settings cannot be read has nothing to print: the pass fails.
    if (command && env && print && i_propPort)
        result = _runPrint(*command, *env, *print, *i_propPort);
    return _setFinish(result);
}

void AbPrintJobRequest::notifyPercentChanged(int percent)
{
    PrintPassLine::showPercent(_contents(), percent);
}

} // namespace kelp::engine
