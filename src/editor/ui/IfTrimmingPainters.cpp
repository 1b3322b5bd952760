/*
 * Hands out the trimming view's painters through one replaceable pointer: getInstance answers with
 * what setInstance stored last, or with a plain fallback while that pointer is null.
 */
#include "editor/ui/IfTrimmingPainters.h"

#include "editor/ui/TrimmingFramePainter.h"
#include "editor/ui/TrimmingPreviewPainter.h"

namespace kelp::editor {

namespace {

class PlainTrimmingPainters final : public IfTrimmingPainters {
public:
    // The print document is not used: the preview painter is built from the job alone.
    PainterPtr createJobPainter(const jobmodel::XmlPrint *,
                                const std::shared_ptr<EditJobStructure> &job) override
    {
        return std::make_shared<TrimmingPreviewPainter>(job);
    }
    PainterPtr createFramePainter(const std::shared_ptr<EditJobStructure> &job) override
    {
        return std::make_shared<TrimmingFramePainter>(job);
    }
};

IfTrimmingPainters *c_pInstalledTrimmingPainters = nullptr;

} // namespace

IfTrimmingPainters &IfTrimmingPainters::getInstance()
{
    static PlainTrimmingPainters c_oPlain;
    return c_pInstalledTrimmingPainters ? *c_pInstalledTrimmingPainters : c_oPlain;
}

// Takes no ownership, so an installed object must stay alive until it is replaced or removed.
IfTrimmingPainters *IfTrimmingPainters::setInstance(IfTrimmingPainters *painters)
{
    IfTrimmingPainters *previous = c_pInstalledTrimmingPainters;
    c_pInstalledTrimmingPainters = painters;
    return previous;
}

} // namespace kelp::editor
