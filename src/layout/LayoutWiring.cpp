#include "layout/LayoutWiring.h"

#include "layout/TrimmingJobPainter.h"
#include "layout/ui/AbPrintAreaPanel.h"
#include "layout/ui/PrintAreaFactory.h"

#include "editor/EditorTabFactory.h"

#include "editor/ui/IfTrimmingPainters.h"
#include "editor/ui/TrimmingFramePainter.h"

namespace kelp::layout {

namespace {

// The trimming view's painters: the job's source page drawn by the preview's trimming painter;
// the trim frame stays the editor's own until the preview's decoration painters draw it.
class LayoutTrimmingPainters final : public editor::IfTrimmingPainters {
public:
    PainterPtr createJobPainter(const jobmodel::XmlPrint *print,
                                const std::shared_ptr<editor::EditJobStructure> &job) override
    {
        return std::make_shared<TrimmingJobPainter>(print, job);
    }
    PainterPtr createFramePainter(const std::shared_ptr<editor::EditJobStructure> &job) override
    {
        return std::make_shared<editor::TrimmingFramePainter>(job);
    }
};

} // namespace

void LayoutWiring::install()
{
    static LayoutTrimmingPainters c_oTrimmingPainters;
    // A test that installed its own painters before the wiring keeps them.
    if (editor::IfTrimmingPainters *previous = editor::IfTrimmingPainters::setInstance(&c_oTrimmingPainters))
        editor::IfTrimmingPainters::setInstance(previous);
    // The flatbed editors' print-area tab, made for the editor's printer.
    editor::EditorTabFactory::registerTab(
        QStringLiteral("PrintAreaFactory"),
        [](editor::AbJobEditor &editor, const QString &key, int) -> QWidget * {
            return PrintAreaFactory::getInstance().create(&editor, key, nullptr);
        });
}

} // namespace kelp::layout
