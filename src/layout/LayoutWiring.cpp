#include "layout/LayoutWiring.h"

#include "layout/MarkPainters.h"
#include "layout/TrimmingJobPainter.h"
#include "layout/ui/LayoutPreviewFactory.h"

#include "editor/ui/IfTrimmingPainters.h"

namespace kelp::layout {

namespace {

// The trimming view's painters: the job's source page and the trim frame of the previews.
class LayoutTrimmingPainters final : public editor::IfTrimmingPainters {
public:
    PainterPtr createJobPainter(const jobmodel::XmlPrint *print,
                                const std::shared_ptr<editor::EditJobStructure> &job) override
    {
        return std::make_shared<TrimmingJobPainter>(print, job);
    }
    PainterPtr createFramePainter(const std::shared_ptr<editor::EditJobStructure> &job) override
    {
        return std::make_shared<PainterTrimming>(job);
    }
};

} // namespace

void LayoutWiring::install()
{
    static LayoutTrimmingPainters c_oTrimmingPainters;
    // A test that installed its own painters before the wiring keeps them.
    if (editor::IfTrimmingPainters *previous = editor::IfTrimmingPainters::setInstance(&c_oTrimmingPainters))
        editor::IfTrimmingPainters::setInstance(previous);
    // The image edit pane's layout preview, made by class name per model.
    LayoutPreviewFactory::registerClasses();
    if (editor::IfLayoutPreviewFactory *previous =
            editor::IfLayoutPreviewFactory::setInstance(&LayoutPreviewFactory::getInstance()))
        editor::IfLayoutPreviewFactory::setInstance(previous);
}

} // namespace kelp::layout
