/*
 * Prepares a request that prints a job's command file: the constructor takes the document from the
 * job folder and writes the input file's path into it, so this is done before the request can run.
 */
#include "engine/AbVqxJobRequest.h"

#include "jobstore/JobDir.h"

#include "jobmodel/XmlVqx.h"

#include "settings/AbPropOutPort.h"

#include "foundation/native/CommandPrint.h"

namespace kelp::engine {

AbVqxJobRequest::AbVqxJobRequest(int printerNo, const std::shared_ptr<AbJobStructure> &structure,
                                 std::shared_ptr<AbMethodRequest> previous,
                                 std::unique_ptr<foundation::CommandPrint> wrapper,
                                 std::shared_ptr<jobstore::JobDir> job, Port port, int curPrint,
                                 int nPrints)
    : AbNativeRequest(printerNo, structure, std::move(previous), std::move(wrapper)),
      i_dirJob(std::move(job)), i_propPort(std::move(port)), i_curPrint(curPrint),
      i_nPrints(nPrints)
{
    // Set ahead of the null check, so a request without a job folder still counts as a print
    // request.
    i_bReqPrint = true;
    if (!i_dirJob)
        return;
    // Stays null without a job folder, and may be null with one, so users of getVqxInfo() have to
    // test it.
    i_infVqx = i_dirJob->getVqxInfo();
    // The print library reads the file to send from the document.
    if (i_infVqx)
        i_infVqx->setVqxFilePath(i_dirJob->getInputFilePath());
}

AbVqxJobRequest::~AbVqxJobRequest() = default;

QString AbVqxJobRequest::queryProcessLiteralKey() const
{
    return QStringLiteral("s334");
}

} // namespace kelp::engine
