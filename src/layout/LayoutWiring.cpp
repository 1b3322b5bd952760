#include "layout/LayoutWiring.h"

#include "layout/AbInfArea.h"
#include "layout/InfAreaFactory.h"
#include "layout/MarkPainters.h"
#include "layout/TrimmingJobPainter.h"
#include "layout/ui/AbPrintAreaPanel.h"
#include "layout/ui/AbTileEditPanel.h"
#include "layout/ui/LayoutPreviewFactory.h"
#include "layout/ui/PrintAreaFactory.h"

#include "editor/EditorTabFactory.h"
#include "editor/IfTableGeometry.h"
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

// The position adjustment panels' table: the max area of the editor printer's table geometry.
class LayoutTableGeometry final : public editor::IfTableGeometry {
public:
    std::optional<foundation::DimDouble> queryMaxArea() const override
    {
        const std::unique_ptr<AbInfArea> table = InfAreaFactory::getInstance().create();
        return table ? std::optional(table->getMaxArea()) : std::nullopt;
    }
};

} // namespace

void LayoutWiring::install()
{
    static const LayoutTableGeometry c_oTableGeometry;
    editor::IfTableGeometry::setInstance(&c_oTableGeometry);
    static LayoutTrimmingPainters c_oTrimmingPainters;
    editor::IfTrimmingPainters::setInstance(&c_oTrimmingPainters);
    // The flatbed editors' print-area tab, made for the editor's printer.
    editor::EditorTabFactory::registerTab(
        QStringLiteral("PrintAreaFactory"),
        [](editor::AbJobEditor &editor, const QString &key, int) -> QWidget * {
            return PrintAreaFactory::getInstance().create(&editor, key, nullptr);
        });
    // The colour editors' tile edit panes (roll and flatbed).
    registerTileEditPanes();
    // The image edit pane's layout preview, made by class name per model.
    LayoutPreviewFactory::registerClasses();
    editor::IfLayoutPreviewFactory::setInstance(&LayoutPreviewFactory::getInstance());
}

} // namespace kelp::layout
