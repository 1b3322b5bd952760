// Special colour composition end to end, on `make run`'s demo installation made for a 040202
// printer (a flatbed that composes special colours in layers) on the File port: a PDF spooled
// through the hot folder is RIPped and printed once as it comes. Then, in the job editor opened
// from the main window, the operator picks the device profile with special ink sets and the set
// "White" (ink 131) in the conditions tab, turns CMYK matching on with an installed CMYK input
// profile in the colour tab's matching tab, switches special colour composition on at 30 % and
// adds a special-colour limit preset with the default curve; Update, then the editor's Update.
// RIPped and printed again, the print carries other CMYK plates than before and a special
// plate of 77 wherever ink is laid; with the preset's curve lowered to half, half that.
#include "DemoInstallation.h"
#include "DemoProgramTest.h"
#include "EditorSteps.h"
#include "SpecialSetSteps.h"
#include "TestSupport.h"
#include "VexPrintImage.h"

#include "color/ui/AbCurvePanel.h"
#include "color/ui/ColorEditFrames.h"
#include "color/ui/ColorMatchingPanel.h"
#include "color/ui/MatchingPanels.h"
#include "color/ui/SpecialColorAdjustGroup.h"
#include "color/ui/SpecialColorAdjustPanel.h"
#include "color/ui/SpecialInkLimitCurvePanel.h"
#include "color/ui/SpecialInkPanels.h"

#include "printcondition/AbProfileTableModel.h"
#include "printsettings/PropSpecialColorAdjust.h"
#include "printcondition/ui/AbConditionsPanel.h"
#include "printcondition/ui/AbPrintModePanel.h"
#include "printcondition/ui/AbProfileTabler.h"
#include "printcondition/ui/DeviceProfilePanel.h"

#include "program/ProgramWiring.h"
#include "shell/MainWindowHolder.h"
#include "shell/ui/StartupUi.h"

#include "engine/JobControler.h"

#include "jobstore/AbDirControler.h"
#include "jobstore/JobDir.h"
#include "jobmodel/IfJobEditorState.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlPrint.h"
#include "jobmodel/XmlRip.h"

#include "gui/ObservableAction.h"
#include "gui/ui/NumberSpinner.h"
#include "gui/ui/StoppableCheckBox.h"
#include "gui/ui/StoppableComboBox.h"
#include "gui/ui/StoppableList.h"
#include "gui/ui/StoppableTabbedPane.h"

#include "foundation/logging/JobStatLiteral.h"
#include "foundation/logging/MethodLiteral.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/logging/ThreadOwner.h"

#include "vex/VexRaster.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace kelp::startuptest::specialstart {
namespace {

constexpr int SPECIAL_INK = 131;
const char *const SPECIAL_PROFILE = "04020200_Full_Glossyvinyl_600x600_v3_GB_Sp";

class SpecialColorStartTest : public DemoProgramTest {
protected:
    SpecialColorStartTest()
        : i_oModel("KELP_DEMO_MODEL", QStringLiteral("040202"))
    {
    }


    // The editor opened on the job of that input file, at a size that shows every tab.
    // (steps closes an editor left open when it goes.)
    QPointer<editor::AbJobEditor> openEditor(EditorSteps &steps, const QString &file)
    {
        steps.edit({file});
        EXPECT_TRUE(test::waitUntil([] { return EditorSteps::openEditor() != nullptr; }))
            << test::str(said());
        QPointer<editor::AbJobEditor> window = EditorSteps::openEditor();
        if (window)
            window->resize(1280, 900);
        return window;
    }

    // The editor's colour tab brought to the front, with its tab in front.
    static color::AbClColorEditPanel *colourTab(editor::AbJobEditor &window, QWidget *tab = nullptr)
    {
        auto *frame =
            qobject_cast<color::AbClColorEditPanel *>(EditorSteps::showTab(window, "pl___t201"));
        if (!frame)
            return nullptr;
        window.findChild<QTabWidget *>(QStringLiteral("tp_______"))->setCurrentWidget(frame);
        QCoreApplication::processEvents();
        if (tab) {
            frame->getTabPane()->setCurrentWidget(tab);
            QCoreApplication::processEvents();
        }
        return frame;
    }

    // Update of the editor; it closes.
    void updateEditor(editor::AbJobEditor &window)
    {
        window.reportUpdateParam();
        ASSERT_TRUE(test::waitUntil(
            [] { return !jobmodel::IfJobEditorState::getInstance().isJobEditorAlive(); }))
            << test::str(said()) << test::str(EditorSteps::guidanceOf(window));
        QCoreApplication::processEvents();
    }

    // The contone rasters the job's last RIP wrote for its layers. With the default order,
    // "special colour first", the special layer is layer 1, under the colour layer 2.
    void layers(const QString &job, std::optional<vex::VexRaster> &colour,
                std::optional<vex::VexRaster> &special)
    {
        const std::shared_ptr<jobstore::JobDir> dir = i_pStore->getJobDir(job);
        ASSERT_NE(dir, nullptr);
        const jobmodel::XmlRip *info = dir->getRipInfo();
        ASSERT_NE(info, nullptr);
        special = vex::vexReadRaster(dir->getThisDir() + QLatin1Char('/') + info->queryCmykFileName(1));
        colour = vex::vexReadRaster(dir->getThisDir() + QLatin1Char('/') + info->queryCmykFileName(2));
        ASSERT_TRUE(colour.has_value());
        ASSERT_TRUE(special.has_value());
    }

    // The value the special layer lays wherever the colour layer has ink (0 elsewhere); -1 when
    // it is not one value.
    static int specialValue(const vex::VexRaster &colour, const vex::VexRaster &special)
    {
        if (special.iWidth != colour.iWidth || special.iHeight != colour.iHeight)
            return -1;
        const int plane = special.planeOf(SPECIAL_INK);
        if (plane < 0)
            return -1;
        int value = -1;
        qint64 inked = 0;
        for (int y = 0; y < colour.iHeight; ++y) {
            for (int x = 0; x < colour.iWidth; ++x) {
                int ink = 0;
                for (int p = 0; p < colour.planes(); ++p)
                    ink += colour.value(p, x, y);
                const int laid = special.value(plane, x, y);
                if (ink == 0) {
                    if (laid != 0)
                        return -1;
                    continue;
                }
                ++inked;
                if (value >= 0 && laid != value)
                    return -1;
                value = laid;
            }
        }
        return inked > 0 ? value : -1;
    }

    void steps();

    test::ScopedEnv i_oModel;
};

void SpecialColorStartTest::steps()
{
    const QString poster = QStringLiteral("poster.pdf");
    std::optional<test::VexPrintData> plain;
    printedOnce(poster, plain);
    if (HasFatalFailure())
        return;
    const std::map<int, qint64> plainDots = inkedDots(*plain);
    EXPECT_FALSE(plainDots.count(SPECIAL_INK));
    EditorSteps editing(*i_pWindow, *i_pList);
    const QString job = editing.subDirOf(poster);

    QPointer<editor::AbJobEditor> window = openEditor(editing, poster);
    ASSERT_NE(window, nullptr);

    // Conditions tab: the device profile with special ink sets, then the set "White".
    chooseSpecialSet(*window, QString::fromLatin1(SPECIAL_PROFILE), QStringLiteral("White"));
    if (HasFatalFailure())
        return;
    jobmodel::XmlPrint *printParam = window->getEditingPrintParam();
    ASSERT_EQ(printParam->querySpecialColorsetInkCode(), QList<int>{SPECIAL_INK});
    snapWindow(window, QStringLiteral("special-1-conditions"));

    // Matching tab: CMYK matching with the standard CMYK input profile.
    color::AbClColorEditPanel *frame = colourTab(*window);
    ASSERT_NE(frame, nullptr);
    color::ColorMatchingPanel *matching = frame->getMatchingTab();
    ASSERT_NE(matching, nullptr);
    colourTab(*window, matching);
    auto *enable = matching->findChild<gui::StoppableCheckBox *>(
        QLatin1String(color::MatchingEnablePanel::CHK_ENBL));
    ASSERT_NE(enable, nullptr);
    if (!enable->isChecked())
        enable->click();
    auto *cmyk = matching->findChild<gui::StoppableCheckBox *>(
        QLatin1String(color::InputProfilePanel::CHK_CMYK));
    auto *cmykProfiles = matching->findChild<gui::StoppableComboBox *>(
        QLatin1String(color::InputProfilePanel::CMB_CMYK));
    ASSERT_TRUE(cmyk && cmykProfiles);
    if (!cmyk->isChecked())
        cmyk->click();
    const int talvor = cmykProfiles->findText(QStringLiteral("TalvorCMYK"));
    ASSERT_GE(talvor, 0);
    cmykProfiles->setCurrentIndex(talvor);
    QCoreApplication::processEvents();
    jobmodel::XmlEdit *edit = window->getEditingEditParam(job);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(test::str(edit->queryCmykProfile()), "TalvorCMYK.icm");
    snapWindow(window, QStringLiteral("special-2-matching"));

    // Special tab: composition on at 30 %, and a limit preset "Limit" with the default curve.
    color::SpecialColorAdjustPanel *special = frame->getSpecialTab();
    ASSERT_NE(special, nullptr);
    colourTab(*window, special);
    ASSERT_GE(frame->getTabPane()->indexOf(special), 0) << "no special tab for the set";
    color::SpecialColorCompositionPanel *composition = special->getCompositionTab();
    ASSERT_NE(composition, nullptr);
    ASSERT_GE(special->getTabPane()->indexOf(composition), 0) << "no composition tab";
    special->getTabPane()->setCurrentWidget(composition);
    QCoreApplication::processEvents();
    auto *compose = composition->findChild<gui::StoppableCheckBox *>(
        QLatin1String(color::SpecialColorCompositionPanel::CHK_COMPOSITION));
    ASSERT_NE(compose, nullptr);
    ASSERT_TRUE(compose->isEnabled());
    if (!compose->isChecked())
        compose->click();
    ASSERT_NE(composition->getRowSpinner(0), nullptr);
    composition->getRowSpinner(0)->setValue(30.0);
    // Composed under the ink only ("Valid area"), so the plate follows where the colour lays ink.
    auto *valid = composition->findChild<QAbstractButton *>(
        QLatin1String(color::SpecialColorCompositionPanel::RDO_AREA_VALID));
    ASSERT_NE(valid, nullptr);
    valid->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(edit->querySpecialColorComposition());
    EXPECT_EQ(edit->querySpecialColorCompositionArea(), 2);
    EXPECT_EQ(edit->querySpecialColorCompositionDensity(), QList<int>{77});
    snapWindow(window, QStringLiteral("special-3-composition"));

    color::SpecialColorAdjustGroup *limits = special->getLimitGroup();
    ASSERT_NE(limits, nullptr);
    special->getTabPane()->setCurrentWidget(limits);
    QCoreApplication::processEvents();
    color::SpecialColorAdjustListPanel *list = limits->getListPanel();
    list->getNameField()->setText(QStringLiteral("Limit"));
    ASSERT_TRUE(list->getAddButton()->isEnabled());
    list->getAddButton()->click();
    QCoreApplication::processEvents();
    ASSERT_NE(list->getOpenProperty(), nullptr) << test::str(said());
    color::SpecialInkLimitCurvePanel *limit = limits->getLimitPanel();
    auto *standard = limit->findChild<QPushButton *>(QLatin1String(color::AbCurvePanel::BTN_DEFAULT));
    ASSERT_NE(standard, nullptr);
    if (standard->isEnabled())
        standard->click();
    if (limits->getUpdateButton()->isEnabled())
        limits->getUpdateButton()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(test::str(edit->getSpecialColorAdjustFile()), "Limit");
    snapWindow(window, QStringLiteral("special-4-limit"));
    updateEditor(*window);
    if (HasFatalFailure())
        return;

    // Printed again: other CMYK plates, and the special plate at 77 wherever ink is laid.
    std::optional<test::VexPrintData> composed;
    print(poster, composed);
    if (HasFatalFailure())
        return;
    const std::map<int, qint64> composedDots = inkedDots(*composed);
    bool cmykDiffers = false;
    for (int ink : {1, 2, 3, 4}) {
        ASSERT_TRUE(composedDots.count(ink)) << ink;
        cmykDiffers = cmykDiffers || composedDots.at(ink) != plainDots.at(ink);
    }
    EXPECT_TRUE(cmykDiffers);
    ASSERT_TRUE(composedDots.count(SPECIAL_INK));
    std::optional<vex::VexRaster> colour, layer;
    layers(job, colour, layer);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(specialValue(*colour, *layer), 77);
    // Halftoned, 77 lays 19 dots of every 64 where the colour lays ink.
    qint64 inked = 0;
    for (int y = 0; y < colour->iHeight; ++y)
        for (int x = 0; x < colour->iWidth; ++x)
            inked += colour->value(0, x, y) + colour->value(1, x, y) + colour->value(2, x, y)
                         + colour->value(3, x, y)
                     > 0;
    ASSERT_GT(inked, 0);
    EXPECT_NEAR(double(composedDots.at(SPECIAL_INK)) / inked, 19.0 / 64, 0.02);

    // The preset's curve lowered to half (its end point from 255 to 128): half the special ink.
    window = openEditor(editing, poster);
    ASSERT_NE(window, nullptr);
    frame = colourTab(*window);
    ASSERT_NE(frame, nullptr);
    special = frame->getSpecialTab();
    ASSERT_NE(special, nullptr);
    colourTab(*window, special);
    limits = special->getLimitGroup();
    special->getTabPane()->setCurrentWidget(limits);
    QCoreApplication::processEvents();
    ASSERT_NE(limits->getListPanel()->getOpenProperty(), nullptr);
    EXPECT_EQ(test::str(limits->getListPanel()->getOpenProperty()->getName()), "Limit");
    limit = limits->getLimitPanel();
    limit->getInkList()->selectAll();
    QCoreApplication::processEvents();
    limit->setControlPoint({255, 255});
    limit->movingControlPoint({255, 128});
    limit->releaseControlPoint();
    const std::optional<color::CurveData> halved = limit->getCurveData(SPECIAL_INK, false);
    ASSERT_TRUE(halved.has_value());
    EXPECT_NEAR(halved->at(255) / 257.0, 128, 1);
    ASSERT_TRUE(limits->getUpdateButton()->isEnabled());
    limits->getUpdateButton()->click();
    QCoreApplication::processEvents();
    snapWindow(window, QStringLiteral("special-5-halved"));
    updateEditor(*window);
    if (HasFatalFailure())
        return;

    std::optional<test::VexPrintData> half;
    print(poster, half);
    if (HasFatalFailure())
        return;
    layers(job, colour, layer);
    if (HasFatalFailure())
        return;
    const int halfValue = specialValue(*colour, *layer);
    EXPECT_NEAR(halfValue, 77 / 2.0, 1);
    const std::map<int, qint64> halfDots = inkedDots(*half);
    ASSERT_TRUE(halfDots.count(SPECIAL_INK));
    EXPECT_LT(halfDots.at(SPECIAL_INK), composedDots.at(SPECIAL_INK) * 0.6);
    for (int ink : {1, 2, 3, 4})
        EXPECT_EQ(halfDots.at(ink), composedDots.at(ink)) << ink;

    // Printed again from the RIPped layers alone: their plates pass the print check and the
    // print is the same.
    std::optional<test::VexPrintData> again;
    print(poster, again, QStringLiteral("ac013o120"));
    if (HasFatalFailure())
        return;
    EXPECT_FALSE(said().contains(foundation::MsgLocalizer::getFormatString(
        QStringLiteral("EJ1_JOB429_INVALID_RIPPED_DATA"), {poster})))
        << test::str(said());
    EXPECT_EQ(inkedDots(*again), halfDots);
}

TEST_F(SpecialColorStartTest, CompositionAtThirtyPercentPrintsASpecialPlateOf77ThroughItsLimitCurve)
{
    runProgram([this] { steps(); });
}

} // namespace
} // namespace kelp::startuptest::specialstart
