// The job editor's colour tab on the demo installation, reached as an operator reaches it: a PDF
// spooled through the hot folder is RIPped and printed to the File port; then in the editor's
// colour-adjust tab the operator adds the preset "Dark", selects every ink in the single-limit
// tab and drags the curve at input 128 up to 192, updates the preset and the editor; RIPped and
// printed again, every plate of the print carries more ink than before.
#include "ConditionWindowSteps.h"
#include "DemoInstallation.h"
#include "DemoProgramTest.h"
#include "EditorSteps.h"
#include "TestSupport.h"
#include "VexPrintImage.h"

#include "color/ui/AbCurvePanel.h"
#include "color/ui/ColorAdjustGroups.h"
#include "color/ui/ColorAdjustPanels.h"
#include "color/ui/ColorCurvePanels.h"
#include "color/ui/ColorCurveAdapters.h"
#include "color/ui/ColorEditFrames.h"
#include "conditionwindow/ui/AbPropColorPanel.h"
#include "foundation/logging/MsgLocalizer.h"

#include "program/ProgramWiring.h"
#include "shell/MainWindowHolder.h"
#include "shell/ui/StartupUi.h"

#include "engine/JobControler.h"

#include "jobstore/AbDirControler.h"
#include "jobstore/JobDir.h"
#include "jobmodel/IfJobEditorState.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlPrint.h"

#include "printsettings/AbColorAdjustControler.h"

#include "gui/ComponentEvent.h"
#include "gui/ObservableAction.h"
#include "gui/ui/StoppableTabbedPane.h"
#include "gui/ui/StoppableList.h"
#include "gui/ui/StrategicViewer.h"

#include "foundation/logging/JobStatLiteral.h"
#include "foundation/logging/MethodLiteral.h"
#include "foundation/logging/ThreadOwner.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <map>

namespace kelp::startuptest::colorstart {
namespace {

class ColorEditStartTest : public DemoProgramTest {
protected:
    void makeDarkPreset(editor::AbJobEditor &window, const QString &profile,
                        std::map<int, color::CurveData> &dragged, QString &presetPath);
    void darkPresetSteps();
    void darkConditionSteps();

};

// In the open editor's colour tab: a new colour-adjust preset "Dark" whose single-limit curves of
// every ink are dragged at input 128 up to 192, then saved with Update. The curves as dragged and
// the preset's file come back.
void ColorEditStartTest::makeDarkPreset(editor::AbJobEditor &window, const QString &profile,
                                        std::map<int, color::CurveData> &dragged,
                                        QString &presetPath)
{
    // The colour tab, its colour-adjust tab.
    auto *tabs = window.findChild<QTabWidget *>(QStringLiteral("tp_______"));
    ASSERT_NE(tabs, nullptr);
    auto *frame = qobject_cast<color::AbClColorEditPanel *>(EditorSteps::showTab(window, "pl___t201"));
    ASSERT_NE(frame, nullptr) << "the editor has no colour tab";
    tabs->setCurrentWidget(frame);
    QCoreApplication::processEvents();
    color::AbColorAdjustPanel *adjust = frame->getAdjustTab();
    ASSERT_NE(adjust, nullptr);
    frame->getTabPane()->setCurrentWidget(adjust);
    QCoreApplication::processEvents();

    // A new preset "Dark".
    color::AbColorAdjustListPanel *list = adjust->getListPanel();
    EXPECT_FALSE(adjust->getGroup()->getUpdateButton()->isEnabled()) << "no preset open yet";
    list->getNameField()->setText(QStringLiteral("Dark"));
    ASSERT_TRUE(list->getAddButton()->isEnabled());
    list->getAddButton()->click();
    QCoreApplication::processEvents();
    ASSERT_NE(list->getOpenProperty(), nullptr) << test::str(said());
    EXPECT_EQ(test::str(list->getList()->currentIndex().data().toString()), "Dark");

    // The single-limit tab: every ink selected, the curve at input 128 dragged up to 192.
    auto *group = dynamic_cast<color::ClColorAdjustGroup *>(adjust->getGroup());
    ASSERT_NE(group, nullptr);
    auto *limit = dynamic_cast<color::LimitCurvePanel *>(
        group->getContent(QLatin1String(color::ClColorAdjustGroup::PNL_C_LMT)));
    ASSERT_NE(limit, nullptr);
    group->getTabPane()->setCurrentWidget(group->getCurveTabs()->parentWidget());
    group->getCurveTabs()->setCurrentWidget(limit);
    QCoreApplication::processEvents();
    limit->getInkList()->selectAll();
    QCoreApplication::processEvents();
    const QList<int> inks = limit->getTargets();
    ASSERT_EQ(inks.size(), limit->getInkNames().size());
    ASSERT_GE(inks.size(), 4);
    const int top = limit->getMouseAdapter()->getArea().height();
    ASSERT_EQ(top, 255);
    gui::StrategicViewer *viewer = limit->_getViewer();
    // The standard limit curves, which the new preset starts from.
    std::map<int, color::CurveData> standard;
    for (int ink : inks) {
        ASSERT_TRUE(limit->getCurveData(ink, false).has_value()) << ink;
        standard[ink] = *limit->getCurveData(ink, false);
        ASSERT_LT(standard[ink].at(128), 192) << ink;
    }
    const int from = standard.at(inks.first()).at(128);
    QTest::mousePress(viewer, Qt::LeftButton, Qt::NoModifier, QPoint(128, top - from));
    QMouseEvent move(QEvent::MouseMove, QPointF(128, top - 192),
                     viewer->mapToGlobal(QPointF(128, top - 192)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(viewer, &move);
    QTest::mouseRelease(viewer, Qt::LeftButton, Qt::NoModifier, QPoint(128, top - 192));
    for (int ink : inks) {
        SCOPED_TRACE(ink);
        const std::optional<color::CurveData> curve = limit->getCurveData(ink, false);
        ASSERT_TRUE(curve.has_value());
        ASSERT_EQ(curve->size(), standard.at(ink).size());
        EXPECT_EQ(curve->at(128), 192);
        // Interpolated through the new point: raised around it, nowhere lowered.
        EXPECT_GT(curve->at(100), standard.at(ink).at(100));
        EXPECT_GT(curve->at(160), standard.at(ink).at(160));
        for (qsizetype i = 0; i < curve->size(); ++i)
            ASSERT_GE(curve->at(i), standard.at(ink).at(i)) << "input " << i;
        dragged[ink] = *curve;
    }
    snapWindow(&window, QStringLiteral("color-tab-dark"));

    // Update saves the preset.
    QPushButton *update = group->getUpdateButton();
    ASSERT_TRUE(update->isEnabled());
    update->click();
    QCoreApplication::processEvents();
    printsettings::AbColorAdjustControler *presets = adjust->getSources().adjust;
    ASSERT_NE(presets, nullptr);
    EXPECT_TRUE(presets->isExistProperty(profile, QStringLiteral("Dark")));
    presetPath = presets->getPropertyPath(profile, QStringLiteral("Dark"));
}

void ColorEditStartTest::darkPresetSteps()
{
    const QString poster = QStringLiteral("poster.pdf");
    std::optional<test::VexPrintData> plain;
    printedOnce(poster, plain);
    if (HasFatalFailure())
        return;
    const std::map<int, qint64> plainDots = inkedDots(*plain);
    ASSERT_GE(plainDots.size(), 4u);
    for (const auto &[ink, dots] : plainDots)
        EXPECT_GT(dots, 0) << "ink " << ink << " carries no mid-tones to darken";

    EditorSteps steps(*i_pWindow, *i_pList);
    const QString job = steps.subDirOf(poster);
    steps.edit({poster});
    ASSERT_TRUE(test::waitUntil([] { return EditorSteps::openEditor() != nullptr; }))
        << test::str(said());
    QPointer<editor::AbJobEditor> window = EditorSteps::openEditor();
    window->resize(1280, 900);
    const QString profile = window->getEditingPrintParam()->getDeviceProfileName();
    EXPECT_TRUE(profile.endsWith(QStringLiteral("_v2"))) << test::str(profile);

    std::map<int, color::CurveData> dragged;
    QString presetPath;
    makeDarkPreset(*window, profile, dragged, presetPath);
    if (HasFatalFailure())
        return;
    window->reportUpdateParam();
    ASSERT_TRUE(test::waitUntil(
        [] { return !jobmodel::IfJobEditorState::getInstance().isJobEditorAlive(); }))
        << test::str(said());
    QCoreApplication::processEvents();

    // The job names the preset; the preset, read back, holds the interpolated curves.
    EXPECT_EQ(test::str(i_pStore->getJobDir(job)->getEditParam()->getColorAdjustFile()), "Dark");
    QFile editParam(i_pStore->getJobDir(job)->getThisDir() + QStringLiteral("/EditParam.xml"));
    ASSERT_TRUE(editParam.open(QIODevice::ReadOnly)) << test::str(editParam.fileName());
    EXPECT_TRUE(editParam.readAll().contains("Dark"));
    QFile saved(presetPath);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << test::str(presetPath);
    const QStringList lines = QString::fromLatin1(saved.readAll()).split(QLatin1Char('\n'));
    for (const auto &[ink, curve] : dragged) {
        SCOPED_TRACE(ink);
        const QString key = QStringLiteral("LimitCurve_%1=").arg(ink, 4, 10, QLatin1Char('0'));
        QString stored;
        for (const QString &line : lines)
            if (line.startsWith(key))
                stored = line.mid(key.size()).trimmed();
        QStringList shown;
        for (int value : curve)
            shown << QString::number(value);
        EXPECT_EQ(test::str(stored.split(QRegularExpression(QStringLiteral("[,\\s]+")),
                                         Qt::SkipEmptyParts).join(u',')),
                  test::str(shown.join(u',')));
    }

    // Printed again: more ink in every plate.
    std::optional<test::VexPrintData> dark;
    print(poster, dark);
    if (HasFatalFailure())
        return;
    const std::map<int, qint64> darkDots = inkedDots(*dark);
    EXPECT_EQ(darkDots.size(), plainDots.size());
    for (const auto &[ink, dots] : plainDots)
        EXPECT_GT(darkDots.count(ink) ? darkDots.at(ink) : 0, dots) << "ink " << ink;
}

// The condition window moves the editor's colour settings into a saved condition: with the
// preset "Dark" chosen in the colour tab, the Condition button's window adds the condition "Dark"
// and its colour tab's Update takes the colours; its hot folder made, the editor closes with
// Cancel (the first job stays as it was). A PDF copied into "Hot/Dark" is spooled with the
// condition and, RIPped and printed beside the first job, carries more ink in every plate.
void ColorEditStartTest::darkConditionSteps()
{
    started();
    if (HasFatalFailure())
        return;
    const QString first = QStringLiteral("first.pdf");
    spool(first);
    if (HasFatalFailure())
        return;
    EditorSteps steps(*i_pWindow, *i_pList);
    const QString firstJob = steps.subDirOf(first);
    ASSERT_FALSE(firstJob.isEmpty());
    const QString standard = i_pStore->getJobDir(firstJob)->getEditParam()->getColorAdjustFile();
    steps.edit({first});
    ASSERT_TRUE(test::waitUntil([] { return EditorSteps::openEditor() != nullptr; }))
        << test::str(said());
    QPointer<editor::AbJobEditor> window = EditorSteps::openEditor();
    window->resize(1280, 900);
    const QString profile = window->getEditingPrintParam()->getDeviceProfileName();
    std::map<int, color::CurveData> dragged;
    QString presetPath;
    makeDarkPreset(*window, profile, dragged, presetPath);
    if (HasFatalFailure())
        return;
    ASSERT_NE(window->getEditingEditParam(firstJob), nullptr);
    EXPECT_EQ(test::str(window->getEditingEditParam(firstJob)->getColorAdjustFile()), "Dark");

    // The Condition button's window: a new condition "Dark" takes the colours.
    auto *conditionButton =
        window->findChild<QAbstractButton *>(QString::fromLatin1(editor::EditorGeneralPanel::BTN_CONDITION));
    ASSERT_NE(conditionButton, nullptr);
    conditionButton->click();
    const int printerNo = editor::EditorControler::getInstance().getPrinterNo();
    auto *controler = dynamic_cast<conditions::AbEditableConditionControler *>(
        foundation::ClassUtil::getConditionControlerInstance(printerNo, 0));
    ASSERT_NE(controler, nullptr);
    auto *conditionWindow =
        dynamic_cast<conditionwindow::AbConditionWindowFrame *>(controler->getConditionWindow());
    ASSERT_NE(conditionWindow, nullptr) << test::str(said());
    conditionWindow->findChild<QLineEdit *>(conditionwindow::ConditionListPanel::TXF_NAME)
        ->setText(QStringLiteral("Dark"));
    conditionWindow->findChild<QPushButton *>(conditionwindow::ConditionListPanel::BTN_ADD)->click();
    ASSERT_TRUE(test::waitUntil(
        [] { return !foundation::AppStat::getInstance().isHotFolderChanging(); }));
    QCoreApplication::processEvents();
    conditionWindow->getListPanel()->selectCondition(QStringLiteral("Dark"));
    conditionwindow::AbPropAppliablePanel *colour =
        conditionWindow->getPropGroup()->getTab(conditionwindow::ConditionPropGroup::PNL_COLOR);
    ASSERT_NE(colour, nullptr);
    conditionWindow->getPropGroup()->getTabbedPane()->setCurrentWidget(colour);
    QPushButton *update = colour->getButton(conditionwindow::AbPropColorPanel::BTN_UPDATE);
    ASSERT_NE(update, nullptr);
    ASSERT_TRUE(update->isEnabled());
    update->click();
    QCoreApplication::processEvents();
    const QString saved = foundation::MsgLocalizer::getFormatString(
        QStringLiteral("IJ1_CND045_UPDATE_COLOR"), {QStringLiteral("Dark")});
    EXPECT_TRUE(conditionGuidance(conditionWindow).contains(saved))
        << test::str(conditionGuidance(conditionWindow));
    std::shared_ptr<jobmodel::PropCondition> condition =
        controler->getProperty(QStringLiteral("Dark"));
    ASSERT_NE(condition, nullptr);
    EXPECT_EQ(test::str(condition->getEditParam()->getColorAdjustFile()), "Dark");
    snapWindow(conditionWindow, QStringLiteral("condition-window-colour-updated"));

    // Its hot folder.
    conditionwindow::PropHotPanel *hot = conditionWindow->getPropGroup()->getHotPanel();
    conditionWindow->getPropGroup()->getTabbedPane()->setCurrentWidget(hot);
    hot->findChild<QPushButton *>(conditionwindow::PropHotPanel::BTN_CREATE)->click();
    ASSERT_TRUE(test::waitUntil(
        [] { return !foundation::AppStat::getInstance().isHotFolderChanging(); }));
    QCoreApplication::processEvents();
    const QString hotDir = demo() + QStringLiteral("/Hot/Dark");
    ASSERT_TRUE(QDir(hotDir).exists()) << test::str(said());

    // Cancel: the first job keeps its colours, the condition window closes with the editor.
    window->reportCancelEdit();
    ASSERT_TRUE(test::waitUntil([] { return EditorSteps::openEditor() == nullptr; }))
        << test::str(said());
    QCoreApplication::processEvents();
    EXPECT_FALSE(controler->isConditionWindowAlive());
    EXPECT_EQ(test::str(i_pStore->getJobDir(firstJob)->getEditParam()->getColorAdjustFile()),
              test::str(standard));

    // The PDF dropped into "Hot/Dark" is spooled with the condition's colours.
    const int before = i_pList->rowCount();
    ASSERT_TRUE(QFile::copy(test::fixturePath(QStringLiteral("rip/mid-tones.pdf")),
                            hotDir + QStringLiteral("/dark.pdf")));
    ASSERT_TRUE(test::waitUntil([&] { return idle() && i_pList->rowCount() == before + 1; }))
        << test::str(said());
    const QString darkJob = steps.subDirOf(QStringLiteral("dark.pdf"));
    ASSERT_FALSE(darkJob.isEmpty());
    EXPECT_EQ(test::str(i_pStore->getJobDir(darkJob)->getEditParam()->getColorAdjustFile()), "Dark");

    // Both RIPped and printed: the hot-folder job carries more ink in every plate.
    std::optional<test::VexPrintData> plain;
    print(first, plain);
    if (HasFatalFailure())
        return;
    std::optional<test::VexPrintData> dark;
    print(QStringLiteral("dark.pdf"), dark);
    if (HasFatalFailure())
        return;
    const std::map<int, qint64> plainDots = inkedDots(*plain);
    const std::map<int, qint64> darkDots = inkedDots(*dark);
    ASSERT_GE(plainDots.size(), 4u);
    EXPECT_EQ(darkDots.size(), plainDots.size());
    for (const auto &[ink, dots] : plainDots)
        EXPECT_GT(darkDots.count(ink) ? darkDots.at(ink) : 0, dots) << "ink " << ink;
}

TEST_F(ColorEditStartTest, DarkAdjustPresetFromTheColourTabPrintsMoreInkInEveryPlate)
{
    runProgram([this] { darkPresetSteps(); });
}

TEST_F(ColorEditStartTest, ConditionWindowTakesTheDarkColoursIntoAHotFolderCondition)
{
    runProgram([this] { darkConditionSteps(); });
}

} // namespace
} // namespace kelp::startuptest::colorstart
