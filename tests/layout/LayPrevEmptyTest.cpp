// The job-less layout previews: display-only, the media or table and the rulers, no job even
// when jobs are handed over.
#include "LayoutTestSupport.h"

#include "layout/JobPainterMapper.h"
#include "layout/ui/AbPreviewPanel.h"
#include "layout/ui/LayPrevEmpty.h"

#include <gtest/gtest.h>

#include <QtWidgets/QApplication>

namespace kelp::layout {
namespace {

using namespace layouttest;

// Hands a placed job to each job-less preview and checks by the painter list that it is not drawn.
// Each test sets up a roll or a flatbed table, builds its preview and calls the shared helper,
// which shows the preview, sets the target, redraws and reads the painters. The painter count then
// tells what is left on display, and the empty painter mapper confirms that the job was dropped.
class LayPrevEmptyTest : public LayoutFixture {
protected:
    // Shows the preview with one job handed over; returns its painters.
    QList<AbLayoutPreviewPanel::PainterPtr> showWithAJob(AbLayoutPreviewPanel &preview)
    {
        preview.resize(700, 600);
        preview.show();
        QApplication::processEvents();
        auto job = makeImageJob(QStringLiteral("20240103_000000_001"), 150.0, 100.0,
                                {QColor(250, 200, 60)}, QSize(150, 100));
        // On the 1000 mm roll this 150 mm wide job would span 20 to 170 mm in scan, so its absence
        // cannot come from lying beside the media.
        place(job, 20.0, 30.0);
        preview.forceSetTarget(&i_oPrint, &i_oArea, {job});
        preview.forceDisp();
        QApplication::processEvents();
        return preview._createViewerPainterList();
    }
};

TEST_F(LayPrevEmptyTest, RollPreviewShowsTheMediaOnly)
{
    setArea(1000.0, -1.0);
    VrLayPrevEmpty preview(QStringLiteral("pl_____lp"));
    // The meta object names the most derived class that declares Q_OBJECT, so a preview class
    // without the macro would show its base class's name here.
    EXPECT_STREQ(preview.metaObject()->className(), "kelp::layout::VrLayPrevEmpty");
    EXPECT_EQ(preview.getMode(), AbLayoutPreviewPanel::MODE_REFER);
    const auto painters = showWithAJob(preview);
    EXPECT_EQ(painters.size(), 1) << "the media";
    EXPECT_TRUE(preview.getJobPainterMapper().getPainter().isEmpty());
    EXPECT_EQ(preview._getKeyMovValue(), 0.0);
    EXPECT_GT(preview.getPreviewPanel()->getMagnification(), 0.0);
}

TEST_F(LayPrevEmptyTest, FlatbedPreviewShowsTheTableAndPrintAreaOnly)
{
    useFlatbedTable();
    FlLayPrevEmpty preview(QStringLiteral("pl_____lp"));
    EXPECT_STREQ(preview.metaObject()->className(), "kelp::layout::FlLayPrevEmpty");
    EXPECT_EQ(preview.getMode(), AbLayoutPreviewPanel::MODE_REFER);
    ASSERT_NE(preview.getInfArea(), nullptr);
    const auto painters = showWithAJob(preview);
    EXPECT_EQ(painters.size(), 3) << "the table, the print area and the origin";
    EXPECT_TRUE(preview.getJobPainterMapper().getPainter().isEmpty());
    EXPECT_GT(preview.getPreviewPanel()->getMagnification(), 0.0);
}

} // namespace
} // namespace kelp::layout
