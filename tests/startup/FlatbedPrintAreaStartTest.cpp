// The print area of a flatbed printer end to end, as an operator does it on `make run`'s demo
// installation made for a 060101 printer on the File port: a PDF through the hot folder, the
// job editor opened from the main window, a print-area preset added and edited on the editor's
// print-area tab, the editor's Update, then RIP and print; the printer data read back shows the
// sheet inside that area at its origin. Pictures of the editor are saved when
// KELP_SCREENSHOT_DIR is set.
#include "DemoProgramTest.h"

#include "layout/ui/AbPrintAreaPanel.h"
#include "layout/ui/AreaListPanel.h"

#include "printsettings/AbPropArea.h"

#include "gui/ui/AbLengthSpinnerEx.h"
#include "gui/ui/AbLengthSpinnerExPanel.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

namespace kelp::startuptest {
namespace {

class FlatbedPrintAreaStartTest : public DemoProgramTest {
protected:
    static void type(gui::AbLengthSpinnerExPanel *spinner, double mm)
    {
        ASSERT_NE(spinner, nullptr);
        spinner->getSpinner()->getTextField()->setText(QLocale().toString(mm, 'f', 2));
        spinner->getSpinner()->commitEdit();
        QCoreApplication::processEvents();
    }
    void steps();

    test::ScopedEnv i_oModel{"KELP_DEMO_MODEL", QStringLiteral("060101")};
};

void FlatbedPrintAreaStartTest::steps()
{
    started();
    if (HasFatalFailure())
        return;
    spool(QStringLiteral("table.pdf"), QStringLiteral("rip/two-pages.pdf"));
    if (HasFatalFailure())
        return;

    // The job editor of the flatbed, opened from the job list.
    EditorSteps editing(*i_pWindow, *i_pList);
    editing.edit({QStringLiteral("table.pdf")});
    ASSERT_TRUE(test::waitUntil([] { return EditorSteps::openEditor() != nullptr; }))
        << test::str(said());
    editor::AbJobEditor *editor = EditorSteps::openEditor();
    auto *tab = editor->findChild<layout::AbPrintAreaPanel *>(QStringLiteral("pl___p500"));
    ASSERT_NE(tab, nullptr) << test::str(said());
    if (auto *tabs = qobject_cast<QTabWidget *>(tab->parentWidget()->parentWidget()))
        tabs->setCurrentWidget(tab);
    QCoreApplication::processEvents();
    snapWindow(editor, QStringLiteral("flatbed-1-print-area-tab"));

    // A preset of 300 x 200 mm, 100 mm from the right edge, origin at its right-bottom corner.
    tab->getListPanel()->getNameField()->setText(QStringLiteral("Table 300x200"));
    tab->getListPanel()->getAddButton()->click();
    QCoreApplication::processEvents();
    printsettings::AbPropArea *preset = tab->getListPanel()->getProperty();
    ASSERT_NE(preset, nullptr);
    ASSERT_TRUE(preset->getBoolean(QStringLiteral("Removable"))) << test::str(said());
    QWidget *clip = tab->getGroup()->forceGetAreaTab()->widget(0);
    type(clip->findChild<gui::AbLengthSpinnerExPanel *>(QStringLiteral("sn_______1")), 300);
    type(clip->findChild<gui::AbLengthSpinnerExPanel *>(QStringLiteral("sn_______2")), 200);
    type(clip->findChild<gui::AbLengthSpinnerExPanel *>(QStringLiteral("sn_______3")), 100);
    EXPECT_DOUBLE_EQ(preset->getDouble(QStringLiteral("AreaScan")), 300);
    EXPECT_DOUBLE_EQ(preset->getDouble(QStringLiteral("AreaFeed")), 200);
    EXPECT_DOUBLE_EQ(preset->getDouble(QStringLiteral("AreaX")), 100);
    // The origin 150 mm up the area: the second page (38.1 to 76.2 mm along) reaches past its far
    // edge and is cut there. (A page wholly beyond the area fails the print instead.)
    QWidget *origin = tab->getGroup()->forceGetAreaTab()->widget(1);
    type(origin->findChild<gui::AbLengthSpinnerExPanel *>(QStringLiteral("sn_______2")), 150);
    EXPECT_DOUBLE_EQ(preset->getDouble(QStringLiteral("OrgY")), 150);
    tab->getGroup()->getUpdateButton()->click();
    snapWindow(editor, QStringLiteral("flatbed-2-preset-added"));

    // The editor's Update keeps the preset's name in the job's documents.
    editor->reportUpdateParam();
    ASSERT_TRUE(test::waitUntil([] { return EditorSteps::openEditor() == nullptr; }))
        << test::str(said());

    // RIP and print.
    std::optional<test::VexPrintData> data;
    print(QStringLiteral("table.pdf"), data);
    if (HasFatalFailure())
        return;
    const QRect sheet = data->sheets.first().rctSheet;
    const auto dotsX = [&](double mm) { return qRound(mm * data->dScanDpi / 25.4); };
    const auto dotsY = [&](double mm) { return qRound(mm * data->dFeedDpi / 25.4); };
    // Placed at the origin: 100 mm from the max area's right edge (the area's offset, the origin
    // at its right edge) and 150 mm up; as wide as a page, and cut at the area's far edge 200 mm
    // up instead of the pages' 76 mm.
    EXPECT_NEAR(sheet.x(), dotsX(100), 1);
    EXPECT_NEAR(sheet.y(), dotsY(150), 1);
    EXPECT_NEAR(sheet.width(), dotsX(50.8), 2);
    EXPECT_NEAR(sheet.y() + sheet.height(), dotsY(200), 1);
    EXPECT_LT(sheet.height(), dotsY(2 * 38.1));
    const QImage printed = test::vexPrintedSheetToImage(data->sheets.first());
    qint64 inked = 0;
    for (int y = 0; y < printed.height(); ++y)
        for (int x = 0; x < printed.width(); ++x)
            inked += (printed.pixel(x, y) & 0xffffff) != 0xffffff;
    EXPECT_GT(inked, 0) << "the sheet carries no ink";
}

TEST_F(FlatbedPrintAreaStartTest, APresetMadeOnTheTabClipsAndPlacesThePrint)
{
    runProgram([this] { steps(); });
}

} // namespace
} // namespace kelp::startuptest
