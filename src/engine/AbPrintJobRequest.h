// The base of every print request: one pass of a layout (or of a tile) sent to the printer from
// raster data already on disk, through the request's own print library object and the output
// port fixed when the job was built. Only pass 1 makes the progress line; later passes take it
// from their structure, so all passes of a job share one line whose pass counter moves on. While
// it runs the printer's status controller reports printing (the base request sets the flag).
// Runs on the printer's print channel; owned as every request (AbMethodRequest).
#pragma once

#include "engine/AbNativeRequest.h"

#include <memory>

namespace kelp::foundation {
class CommandPrint;
class IfOutPortProperty;
} // namespace kelp::foundation

namespace kelp::jobmodel {
class XmlPrint;
}

namespace kelp::settings {
class AbPropOutPort;
class XmlEnv;
} // namespace kelp::settings

namespace kelp::jobstore {
class LayoutDir;
}

namespace kelp::engine {

class AbPrintJobRequest : public AbNativeRequest {
public:
    using Port = std::shared_ptr<settings::AbPropOutPort>;

    ~AbPrintJobRequest() override;

    // The pass number equals the cycle count.
    virtual bool isLastPrint() const;
    int getCurrentPrint() const { return i_curPrint; }
    int getPrintCount() const { return i_nPrints; }
    std::shared_ptr<jobstore::LayoutDir> getLayoutDir() const { return i_dirLay; }

    // The environment and the layout's print settings as they are now, the print operation,
    // then the finish; answers the result.
    int execute() override;
    // The pass's percentage, which the line spreads over the passes.
    void notifyPercentChanged(int percent) override;
    StepKind queryStepKind() const override { return StepKind::PRINT; }
    QString queryProcessLiteralKey() const override;

protected:
    // The progress line a family shows: a print line or a layer-print line; with a separator
    // above it when the first pass follows another step of the job.
    enum class Line { PRINT, LAYER };

    AbPrintJobRequest(int printerNo, const std::shared_ptr<AbJobStructure> &structure,
                      std::shared_ptr<AbMethodRequest> previous,
                      std::unique_ptr<foundation::CommandPrint> wrapper,
                      std::shared_ptr<jobstore::LayoutDir> layout, Port port, int curPrint,
                      int nPrints, Line line, bool separateWhenChained);

    // The concrete request's print operation.
    virtual int _runPrint(foundation::CommandPrint &command, const settings::XmlEnv &env,
                          jobmodel::XmlPrint &print, foundation::IfOutPortProperty &port) = 0;
    // "{0}" of the pattern replaced by the layout's folder name.
    QString _formatProgressKey(const char *pattern) const;

    void _setStart() override;

    std::shared_ptr<jobstore::LayoutDir> i_dirLay;
    Port i_propPort;
    const int i_curPrint;
    const int i_nPrints;

private:
    ProgressContents _contents() const;
};

} // namespace kelp::engine
