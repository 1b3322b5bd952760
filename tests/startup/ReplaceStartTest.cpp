// The job editor's colour replacement tab on the demo installation, reached as an operator
// reaches it: a PDF holding a flat red patch drawn in CMYK (M and Y full) is spooled through the
// hot folder, RIPped and printed to the File port. In the editor's replacement tab the operator
// adds a preset, clicks the patch in the job preview, sets its output to full cyan and the other
// inks to nothing, and ticks reversal; then Update, and Update of the editor. RIPped and printed
// again, the patch carries cyan only and the rest of the print is as before.
#include "DemoInstallation.h"
#include "DemoProgramTest.h"
#include "EditorSteps.h"
#include "ReplaceSteps.h"
#include "TestSupport.h"
#include "VexPrintImage.h"

#include "color/ColorUtil.h"
#include "color/ReplaceTabler.h"
#include "color/ui/ColorEditFrames.h"
#include "color/ui/ReplaceGroup.h"
#include "color/ui/ReplaceInterfaces.h"
#include "color/ui/ReplaceModePanels.h"
#include "color/ui/ReplacePanel.h"
#include "color/ui/ReplacePreviewPanel.h"
#include "color/ui/ReplaceSetupPanels.h"

#include "program/ProgramWiring.h"
#include "shell/MainWindowHolder.h"
#include "shell/ui/StartupUi.h"

#include "engine/JobControler.h"

#include "jobstore/AbDirControler.h"
#include "jobstore/BmfUtil.h"
#include "jobstore/JobDir.h"
#include "jobmodel/IfJobEditorState.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlPrint.h"

#include "printsettings/ColorReplaceControler.h"
#include "printsettings/PropColorReplace.h"
#include "settings/SpecialInksetItem.h"

#include "gui/ObservableAction.h"
#include "gui/ui/NumberSpinner.h"
#include "gui/ui/StoppableCheckBox.h"
#include "gui/ui/StoppableComboBox.h"
#include "gui/ui/StoppableTabbedPane.h"
#include "gui/ui/StrategicViewer.h"

#include "foundation/logging/JobStatLiteral.h"
#include "foundation/logging/MethodLiteral.h"
#include "foundation/logging/ThreadOwner.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace kelp::startuptest::replacestart {
namespace {

// The fixture page (144 x 108 points, previewed at 72 dpi): the red patch spans x 36 .. 107 and
// y 48 .. 83 of the preview, top row first.
const QRect kPatch(36, 48, 72, 36);
constexpr std::int32_t kRed = color::ColorUtil::toKcmy(0, 0, 255, 255);
// Ink codes of the process inks.
constexpr int kCyan = 1;
constexpr int kMagenta = 2;
constexpr int kYellow = 3;
constexpr int kBlack = 4;

class ReplaceStartTest : public DemoProgramTest {
protected:
    void replaceRedWithCyan(editor::AbJobEditor &window, QString &presetPath);
    void cyanPatchSteps();

};

// In the open editor's replacement tab: the preset "Cyan patch" added, the patch clicked in the
// job preview and given full cyan, reversal ticked, then saved with Update. The preset's file
// comes back.
void ReplaceStartTest::replaceRedWithCyan(editor::AbJobEditor &window, QString &presetPath)
{
    color::ReplaceGroup *group = nullptr;
    color::ReplacePresetPtr preset;
    // Its output: cyan 100 %, every other ink 0.
    replacePatchColour(window, QStringLiteral("Cyan patch"), kPatch, kRed,
                       [](int ink) { return ink == kCyan ? 100.0 : 0.0; }, group, preset);
    if (HasFatalFailure())
        return;
    const QList<int> inks = group->getMultiPanel()->getInks();
    ASSERT_TRUE(inks.contains(kCyan)) << "no cyan row";
    QList<int> expected;
    for (int ink : inks)
        expected << (ink == kCyan ? 255 : 0);
    EXPECT_EQ(preset->getColorValueToInk(kRed), std::optional<QList<int>>(expected));
    color::ReplacePreviewPanel *preview = group->getPreviewPanel();

    // Reversal: the highlighted preview marks exactly the patch.
    preview->getReversalBox()->click();
    ASSERT_TRUE(replaceSettled(*group, window)) << test::str(said());
    ASSERT_TRUE(preview->getPainter().hasReplaceJobImage()) << test::str(said());
    const QImage &highlight = *preview->getPainter().getReplaceJobImage();
    const QRgb mark = 0xFF000000u
        | quint32(jobstore::BmfUtil::KcmyToRgb(color::ColorUtil::getComplementaryKcmy(kRed)));
    QRect marked;
    int markedCount = 0;
    for (int y = 0; y < highlight.height(); ++y)
        for (int x = 0; x < highlight.width(); ++x)
            if (highlight.pixel(x, y) == mark) {
                marked |= QRect(x, y, 1, 1);
                ++markedCount;
            }
    EXPECT_EQ(marked, kPatch);
    EXPECT_EQ(markedCount, kPatch.width() * kPatch.height());
    EXPECT_TRUE(preview->isFlickering());
    snapWindow(&window, QStringLiteral("replace-tab-cyan-patch"));

    // Update saves the preset.
    QPushButton *update = group->getUpdateButton();
    ASSERT_TRUE(update->isEnabled());
    update->click();
    QCoreApplication::processEvents();
    printsettings::ColorReplaceControler *presets = color::ReplaceSources::get().replace;
    ASSERT_NE(presets, nullptr);
    jobmodel::XmlPrint *print = window.getEditingPrintParam();
    presetPath = presets->getPropertyPath(print->getDeviceProfileName(),
                                          print->_getSpecialInksetItem(), QStringLiteral("Cyan patch"));
}

void ReplaceStartTest::cyanPatchSteps()
{
    const QString poster = QStringLiteral("patch.pdf");
    std::optional<test::VexPrintData> plain;
    started();
    if (HasFatalFailure())
        return;
    spool(poster, QStringLiteral("rip/red-patch.pdf"));
    if (HasFatalFailure())
        return;
    // The page's CMYK as it is, so the patch is the page's only magenta and yellow.
    cmykAsItIs(poster);
    if (HasFatalFailure())
        return;
    print(poster, plain);
    if (HasFatalFailure())
        return;

    EditorSteps steps(*i_pWindow, *i_pList);
    const QString job = steps.subDirOf(poster);
    steps.edit({poster});
    ASSERT_TRUE(test::waitUntil([] { return EditorSteps::openEditor() != nullptr; }))
        << test::str(said());
    QPointer<editor::AbJobEditor> window = EditorSteps::openEditor();
    window->resize(1280, 900);
    QString presetPath;
    replaceRedWithCyan(*window, presetPath);
    if (HasFatalFailure())
        return;
    window->reportUpdateParam();
    ASSERT_TRUE(test::waitUntil(
        [] { return !jobmodel::IfJobEditorState::getInstance().isJobEditorAlive(); }))
        << test::str(said());
    QCoreApplication::processEvents();

    // The job names the preset; the preset's file holds the entry (K, C, M, Y; then the amounts).
    EXPECT_EQ(test::str(i_pStore->getJobDir(job)->getEditParam()->getColorReplaceFile()),
              "Cyan patch");
    QFile saved(presetPath);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << test::str(presetPath);
    const QString text = QString::fromLatin1(saved.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("ColorValueToInkCount=1"))) << test::str(text);
    EXPECT_TRUE(text.contains(QStringLiteral("ColorValueToInk_0000=0,0,255,255;"))) << test::str(text);

    std::optional<test::VexPrintData> cyan;
    print(poster, cyan);
    if (HasFatalFailure())
        return;

    // Before: the patch is the only magenta and yellow of the page. After: it holds cyan only,
    // and every plate outside it is as before.
    const test::VexPrintedSheet &before = plain->sheets.first();
    const test::VexPrintedSheet &after = cyan->sheets.first();
    ASSERT_EQ(after.raster.iWidth, before.raster.iWidth);
    ASSERT_EQ(after.raster.iHeight, before.raster.iHeight);
    const int width = before.raster.iWidth;
    const QRect patch = inkedBounds(plateOf(before, kMagenta), width);
    ASSERT_FALSE(patch.isEmpty()) << "the plain print has no red patch";
    EXPECT_EQ(inkedBounds(plateOf(before, kYellow), width), patch);
    for (int ink : {kMagenta, kYellow})
        EXPECT_TRUE(inkedBounds(plateOf(after, ink), width).isEmpty()) << "ink " << ink;
    for (int ink : {kCyan, kMagenta, kYellow, kBlack}) {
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
        if (ink == kCyan)
            EXPECT_GT(inkedInside, qint64(patch.width()) * patch.height() / 2);
        else
            EXPECT_EQ(inkedInside, 0);
    }
}

TEST_F(ReplaceStartTest, RedPatchReplacedWithCyanPrintsCyanOnlyThereAndTheRestAsBefore)
{
    runProgram([this] { cyanPatchSteps(); });
}

} // namespace
} // namespace kelp::startuptest::replacestart
