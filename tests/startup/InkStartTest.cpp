// The inks of the demo printer from the colour tab to the printed sheet and the job's RIP result,
// on the demo installation as `make run` makes it (File port, no printer status):
// - the colour-adjust tab's standard entry lists the profile's inks with their curves (greyed);
//   a preset added from it is printed, then, with its cyan curve alone raised at input 128,
//   prints more cyan and leaves the other plates as they were;
// - with ink counting switched on in the options, the job property dialog's RIP result shows
//   the ink of the print in plausible millilitres,
//   and the times of the steps that ran: RIP and print after "RIP, then Print", the combined
//   time after "RIP and Print".
#include "DemoInstallation.h"
#include "DemoProgramTest.h"
#include "EditorSteps.h"
#include "TestSupport.h"
#include "VexPrintImage.h"

#include "color/ui/AbCurvePanel.h"
#include "color/ui/ColorAdjustGroups.h"
#include "color/ui/ColorAdjustPanels.h"
#include "color/ui/ColorCurveAdapters.h"
#include "color/ui/ColorCurvePanels.h"
#include "color/ui/ColorEditFrames.h"
#include "jobinfo/ui/JobPropertyDialog.h"
#include "jobmodel/IfJobEditorState.h"
#include "jobmodel/XmlPrint.h"
#include "jobmodel/XmlRip.h"
#include "jobstore/JobDir.h"
#include "settings/XmlEnv.h"

#include "gui/ui/StoppableList.h"
#include "gui/ui/StoppableTabbedPane.h"
#include "gui/ui/StrategicViewer.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

namespace kelp::startuptest::inkstart {
namespace {

// The RIP result of the job property dialog: every field by its name, as shown.
using Fields = std::map<QString, QString>;

class InkStartTest : public DemoProgramTest {
protected:
    void curveSteps();
    void resultSteps();

    // The job editor opened on the job of that file, its colour tab's ink-limit curves in front.
    struct LimitTab {
        QPointer<editor::AbJobEditor> window;
        color::AbColorAdjustPanel *adjust = nullptr;
        color::ClColorAdjustGroup *group = nullptr;
        color::LimitCurvePanel *limit = nullptr;
    };
    void openLimitTab(EditorSteps &steps, const QString &file, LimitTab &tab);

    // Opens the job property dialog on the job of that file, shows each of its tabs once and
    // reads the result fields; the dialog is closed with OK.
    Fields ripResult(const QString &file, const QString &snap = QString());
};

Fields InkStartTest::ripResult(const QString &file, const QString &snap)
{
    EditorSteps steps(*i_pWindow, *i_pList);
    steps.select({file});
    Fields fields;
    steps.showProperties([&](jobinfo::JobPropertyDialog &dialog) {
        if (auto *pane = dialog.findChild<QTabWidget *>(QStringLiteral("tp_______"))) {
            for (int i = 0; i < pane->count(); ++i) {
                pane->setCurrentIndex(i);
                QCoreApplication::processEvents();
                if (pane->widget(i)->findChild<QLineEdit *>(QStringLiteral("xf____806")))
                    snapWindow(snap.isEmpty() ? nullptr : &dialog, snap);
            }
        }
        for (const QLineEdit *field : dialog.findChildren<QLineEdit *>())
            if (field->objectName().startsWith(QStringLiteral("xf____")))
                fields[field->objectName()] = field->text();
    });
    return fields;
}

// "1,234.567 ml" as millilitres; -1 when it is no such text.
double millilitres(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(' '));
    if (parts.size() != 2 || parts.at(1) != QStringLiteral("ml"))
        return -1;
    bool ok = false;
    const double value = QString(parts.at(0)).remove(QLatin1Char(',')).toDouble(&ok);
    return ok ? value : -1;
}

void InkStartTest::openLimitTab(EditorSteps &steps, const QString &file, LimitTab &tab)
{
    steps.edit({file});
    ASSERT_TRUE(test::waitUntil([] { return EditorSteps::openEditor() != nullptr; }))
        << test::str(said());
    tab.window = EditorSteps::openEditor();
    tab.window->resize(1280, 900);
    auto *tabs = tab.window->findChild<QTabWidget *>(QStringLiteral("tp_______"));
    auto *frame =
        qobject_cast<color::AbClColorEditPanel *>(EditorSteps::showTab(*tab.window, "pl___t201"));
    ASSERT_NE(tabs, nullptr);
    ASSERT_NE(frame, nullptr) << "the editor has no colour tab";
    tabs->setCurrentWidget(frame);
    QCoreApplication::processEvents();
    tab.adjust = frame->getAdjustTab();
    ASSERT_NE(tab.adjust, nullptr);
    frame->getTabPane()->setCurrentWidget(tab.adjust);
    tab.group = dynamic_cast<color::ClColorAdjustGroup *>(tab.adjust->getGroup());
    ASSERT_NE(tab.group, nullptr);
    tab.limit = dynamic_cast<color::LimitCurvePanel *>(
        tab.group->getContent(QLatin1String(color::ClColorAdjustGroup::PNL_C_LMT)));
    ASSERT_NE(tab.limit, nullptr);
    tab.group->getTabPane()->setCurrentWidget(tab.group->getCurveTabs()->parentWidget());
    tab.group->getCurveTabs()->setCurrentWidget(tab.limit);
    QCoreApplication::processEvents();
}

void InkStartTest::curveSteps()
{
    const QString poster = QStringLiteral("poster.pdf");
    std::optional<test::VexPrintData> plain;
    printedOnce(poster, plain);
    if (HasFatalFailure())
        return;
    const std::map<int, qint64> plainDots = inkedDots(*plain);
    ASSERT_GE(plainDots.size(), 4u);

    EditorSteps steps(*i_pWindow, *i_pList);
    LimitTab tab;
    openLimitTab(steps, poster, tab);
    if (HasFatalFailure())
        return;
    QPointer<editor::AbJobEditor> window = tab.window;
    color::LimitCurvePanel *limit = tab.limit;

    // The standard entry: the printer reports no status, the profile names the inks.
    const QMap<int, QString> inks = limit->getInkNames();
    EXPECT_GE(inks.size(), 4) << "the standard entry lists the profile's inks";
    EXPECT_EQ(limit->getInkList()->model()->rowCount(), inks.size());
    ASSERT_TRUE(inks.contains(1));
    ASSERT_TRUE(limit->getCurveData(1, false).has_value()) << "the standard curves are drawn";
    EXPECT_FALSE(limit->isEnabled()) << "the standard curves are not edited in place";
    snapWindow(window, QStringLiteral("ink-colour-tab-standard"));

    // A preset of its own, first as it starts, printed as the baseline.
    color::AbColorAdjustListPanel *list = tab.adjust->getListPanel();
    list->getNameField()->setText(QStringLiteral("Cyan"));
    list->getAddButton()->click();
    QCoreApplication::processEvents();
    ASSERT_NE(list->getOpenProperty(), nullptr) << test::str(said());
    ASSERT_TRUE(limit->isEnabled());
    window->reportUpdateParam();
    ASSERT_TRUE(test::waitUntil(
        [] { return !jobmodel::IfJobEditorState::getInstance().isJobEditorAlive(); }))
        << test::str(said());
    QCoreApplication::processEvents();
    std::optional<test::VexPrintData> baseline;
    print(poster, baseline);
    if (HasFatalFailure())
        return;
    const std::map<int, qint64> baseDots = inkedDots(*baseline);

    // Reopened on that preset: the cyan curve alone raised at input 128.
    openLimitTab(steps, poster, tab);
    if (HasFatalFailure())
        return;
    window = tab.window;
    limit = tab.limit;
    ASSERT_NE(tab.adjust->getListPanel()->getOpenProperty(), nullptr) << "the job names its preset";
    ASSERT_TRUE(limit->isEnabled());
    const int cyanRow = int(inks.keys().indexOf(1));
    limit->getInkList()->selectionModel()->select(
        limit->getInkList()->model()->index(cyanRow, 0), QItemSelectionModel::ClearAndSelect);
    QCoreApplication::processEvents();
    ASSERT_EQ(limit->getTargets(), QList<int>{1});
    const color::CurveData before = *limit->getCurveData(1, false);
    const int top = limit->getMouseAdapter()->getArea().height();
    const int from = before.at(128);
    ASSERT_LT(from, 192);
    gui::StrategicViewer *viewer = limit->_getViewer();
    QTest::mousePress(viewer, Qt::LeftButton, Qt::NoModifier, QPoint(128, top - from));
    QMouseEvent move(QEvent::MouseMove, QPointF(128, top - 192),
                     viewer->mapToGlobal(QPointF(128, top - 192)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(viewer, &move);
    QTest::mouseRelease(viewer, Qt::LeftButton, Qt::NoModifier, QPoint(128, top - 192));
    EXPECT_EQ(limit->getCurveData(1, false)->at(128), 192);
    for (int ink : inks.keys()) {
        if (ink != 1) {
            EXPECT_EQ(*limit->getCurveData(ink, false), before) << "ink " << ink << " untouched";
        }
    }
    snapWindow(window, QStringLiteral("ink-colour-tab-cyan-raised"));
    ASSERT_TRUE(tab.group->getUpdateButton()->isEnabled());
    tab.group->getUpdateButton()->click();
    window->reportUpdateParam();
    ASSERT_TRUE(test::waitUntil(
        [] { return !jobmodel::IfJobEditorState::getInstance().isJobEditorAlive(); }))
        << test::str(said());
    QCoreApplication::processEvents();

    // Printed again: more cyan than the baseline, the other plates as they were.
    std::optional<test::VexPrintData> cyan;
    print(poster, cyan);
    if (HasFatalFailure())
        return;
    const std::map<int, qint64> cyanDots = inkedDots(*cyan);
    ASSERT_EQ(cyanDots.size(), baseDots.size());
    for (const auto &[ink, dots] : baseDots) {
        if (ink == 1)
            EXPECT_GT(cyanDots.at(ink), dots * 21 / 20) << "cyan gains at least 5 %";
        else
            EXPECT_EQ(cyanDots.at(ink), dots) << "ink " << ink;
    }
}

void InkStartTest::resultSteps()
{
    // Ink is counted only with the Options check box on (off by default); the environment is
    // there once the program has started.
    started();
    if (HasFatalFailure())
        return;
    settings::XmlEnv::getInstance()->setCalculateInkConsumption(true);
    const QString poster = QStringLiteral("poster.pdf");
    std::optional<test::VexPrintData> printed;
    printedOnce(poster, printed);
    if (HasFatalFailure())
        return;
    const Fields after = ripResult(poster, QStringLiteral("ink-rip-result"));
    ASSERT_TRUE(after.count(QStringLiteral("xf____004"))) << "no ink section";

    // Every ink in millilitres, the total their sum: a page of mid-tones takes a little ink of
    // each, some hundredths of a millilitre, never thousands.
    EditorSteps steps(*i_pWindow, *i_pList);
    const std::shared_ptr<jobstore::JobDir> job = i_pStore->getJobDir(steps.subDirOf(poster));
    ASSERT_NE(job, nullptr);
    const std::optional<jobmodel::XmlRip::InkMap> stored = job->getRipInfo()->getInkUsed();
    ASSERT_TRUE(stored.has_value());
    double sum = 0;
    double factor = 0;  // copies x layers, the same for every ink
    for (const auto &[ink, amount] : *stored) {
        const QString key = QStringLiteral("xf____i%1").arg(ink, 3, 10, QLatin1Char('0'));
        ASSERT_TRUE(after.count(key)) << test::str(key);
        const double ml = millilitres(after.at(key));
        SCOPED_TRACE(test::str(after.at(key)));
        EXPECT_GE(ml, 0);
        EXPECT_LT(ml, 5) << "ink " << ink;
        // Stored in microlitres for one copy; shown times the copies and layers.
        ASSERT_GT(amount, 0);
        if (factor == 0)
            factor = std::round(ml * 1000 / amount);
        EXPECT_GE(factor, 1);
        EXPECT_LE(factor, 4);
        EXPECT_NEAR(ml, amount * factor / 1000.0, 1e-9) << "ink " << ink;
        sum += ml;
    }
    EXPECT_GT(sum, 0.001);
    EXPECT_NEAR(millilitres(after.at(QStringLiteral("xf____004"))), sum, 0.0005);

    // "RIP, then Print" times the RIP and the print; the combined step did not run.
    EXPECT_FALSE(after.at(QStringLiteral("xf____806")).isEmpty()) << "RIP time";
    EXPECT_FALSE(after.at(QStringLiteral("xf____846")).isEmpty()) << "print time";
    EXPECT_TRUE(after.at(QStringLiteral("xf____118")).isEmpty()) << "no combined step ran";

    // "RIP and Print" runs the combined step, and its time shows.
    std::optional<test::VexPrintData> again;
    print(poster, again, QStringLiteral("ac010o118"));
    if (HasFatalFailure())
        return;
    const Fields combined = ripResult(poster);
    ASSERT_TRUE(combined.count(QStringLiteral("xf____118")));
    EXPECT_FALSE(combined.at(QStringLiteral("xf____118")).isEmpty()) << "RIP and print time";
    EXPECT_EQ(combined.at(QStringLiteral("xf____004")), after.at(QStringLiteral("xf____004")))
        << "the same page takes the same ink";
}

TEST_F(InkStartTest, OneInksCurveEditedFromTheStandardCurvesMovesOnlyThatPlate)
{
    runProgram([this] { curveSteps(); });
}

TEST_F(InkStartTest, RipResultShowsMillilitresOfOneCopyAndTheTimesOfTheStepsRun)
{
    runProgram([this] { resultSteps(); });
}

} // namespace
} // namespace kelp::startuptest::inkstart
