// A colour replaced by a special ink, end to end on `make run`'s demo installation made for a
// 040202 printer (special ink set "White", ink 131) on the File port. A PDF holding a flat red
// patch (M and Y full) is spooled through the hot folder; in the job editor the operator picks
// the device profile with special ink sets and the set "White" and prints once. Then, in the
// replacement tab, a preset gives the patch no process ink and the special ink at 100 %; printed
// again, the sheet carries a white plate exactly where the patch was (and where the job preview
// shows it) and no process ink there, the rest as before. Composition stays off: the
// replacement alone lays the special ink.
#include "DemoInstallation.h"
#include "DemoProgramTest.h"
#include "EditorSteps.h"
#include "ReplaceSteps.h"
#include "SpecialSetSteps.h"
#include "TestSupport.h"
#include "VexPrintImage.h"

#include "color/ColorUtil.h"
#include "color/ReplaceTableModel.h"
#include "color/ReplaceTabler.h"
#include "color/ui/ReplaceGroup.h"
#include "color/ui/ReplaceModePanels.h"
#include "color/ui/ReplaceTablePanel.h"

#include "jobmodel/IfJobEditorState.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlPrint.h"
#include "jobstore/AbDirControler.h"
#include "jobstore/JobDir.h"
#include "printsettings/PropColorReplace.h"

#include <QtCore/QPointer>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

#include <gtest/gtest.h>

namespace kelp::startuptest::specialreplace {
namespace {

constexpr int kWhite = 131;
const char *const kProfile = "04020200_Full_Glossyvinyl_600x600_v3_GB_Sp";
// The fixture page (144 x 108 points, previewed at 72 dpi): the red patch spans x 36 .. 107 and
// y 48 .. 83 of the preview, top row first.
const QRect kPatch(36, 48, 72, 36);
constexpr int kRed = color::ColorUtil::toKcmy(0, 0, 255, 255);

class SpecialReplaceStartTest : public DemoProgramTest {
protected:
    SpecialReplaceStartTest() : i_oModel("KELP_DEMO_MODEL", QStringLiteral("040202")) {}

    QPointer<editor::AbJobEditor> openEditor(EditorSteps &steps, const QString &file)
    {
        steps.edit({file});
        EXPECT_TRUE(test::waitUntil([] { return EditorSteps::openEditor() != nullptr; }))
            << test::str(said());
        return QPointer<editor::AbJobEditor>(EditorSteps::openEditor());
    }

    void updateEditor(editor::AbJobEditor &window)
    {
        window.reportUpdateParam();
        ASSERT_TRUE(test::waitUntil(
            [] { return !jobmodel::IfJobEditorState::getInstance().isJobEditorAlive(); }))
            << test::str(said()) << test::str(EditorSteps::guidanceOf(window));
        QCoreApplication::processEvents();
    }

    void steps();

    test::ScopedEnv i_oModel;
};

void SpecialReplaceStartTest::steps()
{
    started();
    if (HasFatalFailure())
        return;
    const QString poster = QStringLiteral("patch.pdf");
    spool(poster, QStringLiteral("rip/red-patch.pdf"));
    if (HasFatalFailure())
        return;
    // The page's CMYK as it is, so the patch is the page's only magenta.
    cmykAsItIs(poster);
    if (HasFatalFailure())
        return;
    EditorSteps editing(*i_pWindow, *i_pList);
    const QString job = editing.subDirOf(poster);

    // The special ink set chosen, nothing replaced: no white plate.
    QPointer<editor::AbJobEditor> window = openEditor(editing, poster);
    ASSERT_NE(window, nullptr);
    chooseSpecialSet(*window, QString::fromLatin1(kProfile), QStringLiteral("White"));
    if (HasFatalFailure())
        return;
    ASSERT_EQ(window->getEditingPrintParam()->querySpecialColorsetInkCode(), QList<int>{kWhite});
    ASSERT_FALSE(window->getEditingEditParam(job)->querySpecialColorComposition());
    updateEditor(*window);
    if (HasFatalFailure())
        return;
    std::optional<test::VexPrintData> plain;
    print(poster, plain);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(inkedDots(*plain).count(kWhite), 0u);
    // Nor any other plane beside the process inks: no empty white or clear layer either.
    for (const auto &[ink, dots] : inkedDots(*plain))
        EXPECT_TRUE(ink >= 1 && ink <= 4) << "a plane of ink " << ink << " with " << dots << " dots";

    // The patch replaced by the special ink alone.
    window = openEditor(editing, poster);
    ASSERT_NE(window, nullptr);
    color::ReplaceGroup *group = nullptr;
    color::ReplacePresetPtr preset;
    replacePatchColour(*window, QStringLiteral("White patch"), kPatch, kRed,
                       [](int ink) { return ink >= 1 && ink <= 4 ? 0.0 : 100.0; }, group, preset);
    if (HasFatalFailure())
        return;
    const QList<int> inks = group->getMultiPanel()->getInks();
    ASSERT_TRUE(inks.contains(kWhite)) << "no row of the special ink";
    QList<int> expected;
    for (int ink : inks)
        expected << (ink >= 1 && ink <= 4 ? 0 : 255);
    EXPECT_EQ(preset->getColorValueToInk(kRed), std::optional<QList<int>>(expected));
    // The table of the colours on the page lists the patch with its colour and new inks.
    color::ReplaceTablePanel *table = group->getMultiPanel()->getTablePanel();
    ASSERT_EQ(table->getDisplayMode(), color::ReplaceTablePanel::DSP_IMAGE_USED);
    QAbstractItemModel *shown = table->getTable()->model();
    ASSERT_NE(shown, nullptr);
    const color::ReplaceTableModel *rows = group->getMultiPanel()->getTabler()->getShownTable();
    ASSERT_NE(rows, nullptr);
    const int row = rows->getReplaceIndex(std::nullopt, kRed);
    ASSERT_GE(row, 0) << "the colours on the page: " << shown->rowCount();
    EXPECT_GE(shown->rowCount(), 1);
    for (int column = 1; column < shown->columnCount(); ++column)
        EXPECT_FALSE(shown->index(row, column).data().toString().isEmpty()) << column;
    // At the size the editor opened at: the output fields and Set in sight, "White:100" whole.
    expectMultiTabInSight(*group, "white patch set");
    snapWindow(window, QStringLiteral("special-replace-tab"));
    QPushButton *update = group->getUpdateButton();
    ASSERT_TRUE(update->isEnabled());
    update->click();
    QCoreApplication::processEvents();
    updateEditor(*window);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(test::str(i_pStore->getJobDir(job)->getEditParam()->getColorReplaceFile()),
              "White patch");

    std::optional<test::VexPrintData> white;
    print(poster, white);
    if (HasFatalFailure())
        return;
    const test::VexPrintedSheet &before = plain->sheets.first();
    const test::VexPrintedSheet &after = white->sheets.first();
    ASSERT_EQ(after.raster.iWidth, before.raster.iWidth);
    ASSERT_EQ(after.raster.iHeight, before.raster.iHeight);
    const int width = before.raster.iWidth;
    // Where the patch printed before, its magenta.
    const QRect patch = inkedBounds(plateOf(before, 2), width);
    ASSERT_FALSE(patch.isEmpty()) << "the plain print has no red patch";
    ASSERT_TRUE(after.raster.inks.contains(char(kWhite)))
        << "no white plate: " << test::str(QString::fromLatin1(after.raster.inks.toHex(',')));
    // The white plate lies exactly on the patch, and fills it.
    const QByteArray whitePlate = plateOf(after, kWhite);
    EXPECT_EQ(inkedBounds(whitePlate, width), patch);
    qint64 whiteDots = 0;
    for (const char dot : whitePlate)
        whiteDots += dot != 0;
    EXPECT_EQ(whiteDots, qint64(patch.width()) * patch.height());
    // The patch is the page's preview patch at the print resolution.
    EXPECT_NEAR(patch.width(), kPatch.width() * white->dScanDpi / 72, 2);
    EXPECT_NEAR(patch.height(), kPatch.height() * white->dFeedDpi / 72, 2);
    // No process ink on the patch; every process plate outside it as before.
    for (int ink : {1, 2, 3, 4}) {
        SCOPED_TRACE(ink);
        const QByteArray was = plateOf(before, ink);
        const QByteArray is = plateOf(after, ink);
        qint64 changedOutside = 0;
        qint64 inkedInside = 0;
        for (qsizetype i = 0; i < was.size(); ++i) {
            if (patch.contains(int(i % width), int(i / width)))
                inkedInside += is.at(i) != 0;
            else
                changedOutside += was.at(i) != is.at(i);
        }
        EXPECT_EQ(changedOutside, 0);
        EXPECT_EQ(inkedInside, 0);
    }
}

TEST_F(SpecialReplaceStartTest, AColourReplacedByWhitePrintsAWhitePlateWhereThePatchWas)
{
    runProgram([this] { steps(); });
}

} // namespace
} // namespace kelp::startuptest::specialreplace
