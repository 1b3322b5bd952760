// Every window names an ink as the printer model's ink sets name it, on `make run`'s demo
// installation for the roll (010501), flatbed (060101) and white-ink flatbed (040202) models on
// the File port (no printer status): the printer's ink tab, and, with the job's device profile
// and special ink set chosen in the editor's conditions tab, the editor's colour tabs and the
// job property dialog after a RIP and print with ink counting on. A white set's ink reads
// "White" and a clear set's "Clear" everywhere, never the generic "Special".
#include "DemoInstallation.h"
#include "DemoProgramTest.h"
#include "EditorSteps.h"
#include "SpecialSetSteps.h"
#include "TestSupport.h"

#include "color/ui/ColorEditFrames.h"
#include "color/ui/SpecialColorAdjustPanel.h"
#include "color/ui/SpecialInkPanels.h"

#include "gui/ui/StoppableCheckBox.h"

#include "jobinfo/ui/JobPropertyDialog.h"
#include "jobmodel/IfJobEditorState.h"
#include "jobmodel/XmlPrint.h"

#include "printers/ui/AbInkPanel.h"
#include "printers/ui/AbPrnStatPanel.h"
#include "printers/ui/InkComponent.h"

#include "settings/AbPrnStatControler.h"
#include "settings/PrnStatControlers.h"
#include "settings/XmlEnv.h"

#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

namespace kelp::startuptest::inknames {
namespace {

struct ModelCase {
    const char *sModel;
    // The device profile with special ink sets and the set chosen for the job.
    const char *sProfile;
    const char *sSet;
    // The name of the set's ink in every window.
    const char *sInk;
    // Whether the printer's ink tab lists that ink (the ink set the demo printer is loaded with,
    // one its model's default profile prints with, has a slot for it).
    bool bOnInkTab;
    // Whether the model composes the special ink (its editor has the composition tab).
    bool bComposed;
};

const ModelCase c_aCase[] = {
    // "ES3 6 colors + Clear": the roll model's clear profile; its printer is loaded with the
    // default profile's "SS21 4 colors", which has no clear slot.
    {"010501", "01050100_Full_Acrylicboard_1440x1440_v3_GB_Sp", "Clear", "Clear", false, false},
    {"060101", "06010100_Full_Glossyvinyl_600x600_v3_GB_Sp", "White", "White", true, true},
    {"040202", "04020200_Full_Glossyvinyl_600x600_v3_GB_Sp", "White", "White", true, true},
};

void PrintTo(const ModelCase &c, std::ostream *os)
{
    *os << c.sModel;
}

// The texts of a window's labels and check boxes whose keys name an ink beyond the process
// inks ("...i131..."), by key.
std::map<QString, QString> specialInkTexts(const QWidget &window)
{
    static const QRegularExpression key(QStringLiteral("^(lb|cb)\\w*i(\\d{3})\\d*$"));
    std::map<QString, QString> texts;
    const auto take = [&](const QWidget *widget, const QString &text) {
        const QRegularExpressionMatch match = key.match(widget->objectName());
        if (match.hasMatch() && match.captured(2).toInt() > 8)
            texts[widget->objectName()] = text;
    };
    for (const QLabel *label : window.findChildren<QLabel *>())
        take(label, label->text());
    for (const QAbstractButton *box : window.findChildren<QAbstractButton *>())
        take(box, box->text());
    return texts;
}

class InkNamesStartTest : public DemoProgramTest,
                          public ::testing::WithParamInterface<ModelCase> {
protected:
    InkNamesStartTest() : i_oModel("KELP_DEMO_MODEL", QString::fromLatin1(GetParam().sModel)) {}

    QString snapName(const QString &what) const
    {
        return QStringLiteral("ink-names-%1-%2").arg(QString::fromLatin1(GetParam().sModel), what);
    }

    void expectNamed(const std::map<QString, QString> &texts, const char *where) const
    {
        for (const auto &[key, text] : texts)
            EXPECT_EQ(test::str(text), GetParam().sInk) << where << " " << test::str(key);
    }

    void inkTabSteps();
    void editorSteps();
    void propertySteps();
    void steps();

    test::ScopedEnv i_oModel;
};

void InkNamesStartTest::inkTabSteps()
{
    const int printerNo = i_pWindow->getPrinterNos().value(0, -1);
    settings::AbPrnStatControler *status =
        settings::PrnStatControlers::getInstance().getControler(printerNo);
    ASSERT_NE(status, nullptr);
    auto *panel = qobject_cast<printers::AbPrnStatPanel *>(status->getStatusView());
    ASSERT_NE(panel, nullptr);
    auto *inks = dynamic_cast<printers::AbInkPanel *>(
        panel->getTabPanel(QString::fromLatin1(printers::AbPrnStatPanel::PNL_INK)));
    ASSERT_NE(inks, nullptr);
    i_pWindow->getTabbedPane()->setCurrentWidget(i_pWindow->getPrinterPanel(printerNo));
    panel->changeCurrentTab(QString::fromLatin1(printers::AbPrnStatPanel::PNL_INK));
    QCoreApplication::processEvents();
    QStringList names;
    for (const printers::InkComponent *row : inks->getInkRows())
        if (const QString name = row->queryLook().sName; !name.isEmpty())
            names << name;
    snapWindow(i_pWindow, snapName(QStringLiteral("ink-tab")));
    EXPECT_FALSE(names.isEmpty());
    EXPECT_FALSE(names.contains(QStringLiteral("Special"))) << test::str(names.join(u','));
    EXPECT_EQ(names.contains(QString::fromLatin1(GetParam().sInk)), GetParam().bOnInkTab)
        << test::str(names.join(u','));
    i_pWindow->getTabbedPane()->setCurrentIndex(0);
    QCoreApplication::processEvents();
}

void InkNamesStartTest::editorSteps()
{
    EditorSteps steps(*i_pWindow, *i_pList);
    steps.edit({QStringLiteral("poster.pdf")});
    ASSERT_TRUE(test::waitUntil([] { return EditorSteps::openEditor() != nullptr; }))
        << test::str(said());
    QPointer<editor::AbJobEditor> window = EditorSteps::openEditor();
    window->resize(1280, 900);
    chooseSpecialSet(*window, QString::fromLatin1(GetParam().sProfile),
                     QString::fromLatin1(GetParam().sSet));
    if (HasFatalFailure())
        return;
    // Every tab of the editor and of the tab panes inside it shown once, its ink rows named.
    std::map<QString, QString> texts;
    std::set<QTabWidget *> walked;
    std::function<void(QTabWidget *)> walk = [&](QTabWidget *tabs) {
        if (!walked.insert(tabs).second)
            return;
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QCoreApplication::processEvents();
            const std::map<QString, QString> shown = specialInkTexts(*window);
            bool onPage = false;
            for (const auto &entry : shown) {
                texts.insert(entry);
                const QWidget *row = window->findChild<QWidget *>(entry.first);
                onPage = onPage || (row && row->isVisible() && tabs->widget(i)->isAncestorOf(row));
            }
            // A picture of each page that shows an ink row.
            if (onPage && tabs->widget(i)->findChildren<QTabWidget *>().isEmpty())
                snapWindow(window, snapName(QStringLiteral("editor-%1")
                                                .arg(tabs->widget(i)->objectName())));
            for (QTabWidget *inner : tabs->widget(i)->findChildren<QTabWidget *>())
                walk(inner);
        }
    };
    walk(window->findChild<QTabWidget *>(QStringLiteral("tp_______")));
    expectNamed(texts, "editor");
    // Where the model composes its special ink, composition on: the print lays the set's ink
    // and the RIP result counts it.
    if (GetParam().bComposed) {
        composeSpecialColour(*window);
        if (HasFatalFailure())
            return;
    }
    window->reportUpdateParam();
    ASSERT_TRUE(test::waitUntil(
        [] { return !jobmodel::IfJobEditorState::getInstance().isJobEditorAlive(); }))
        << test::str(said()) << test::str(EditorSteps::guidanceOf(*window));
    QCoreApplication::processEvents();
}

void InkNamesStartTest::propertySteps()
{
    EditorSteps steps(*i_pWindow, *i_pList);
    steps.select({QStringLiteral("poster.pdf")});
    std::map<QString, QString> texts;
    steps.showProperties([&](jobinfo::JobPropertyDialog &dialog) {
        auto *pane = dialog.findChild<QTabWidget *>(QStringLiteral("tp_______"));
        if (!pane)
            return;
        for (int i = 0; i < pane->count(); ++i) {
            pane->setCurrentIndex(i);
            QCoreApplication::processEvents();
            snapWindow(&dialog, snapName(QStringLiteral("job-properties-%1").arg(i)));
        }
        texts = specialInkTexts(dialog);
    });
    ASSERT_TRUE(test::waitUntil([] { return QApplication::activeModalWidget() == nullptr; }));
    EXPECT_FALSE(texts.empty()) << "the set's ink is shown in the job property dialog";
    // The RIP result counts the composed ink under its name.
    if (GetParam().bComposed) {
        EXPECT_TRUE(texts.count(QStringLiteral("lb____i131"))) << "no ink row for the set's ink";
    }
    expectNamed(texts, "job properties");
}

void InkNamesStartTest::steps()
{
    started();
    if (HasFatalFailure())
        return;
    settings::XmlEnv::getInstance()->setCalculateInkConsumption(true);
    std::optional<test::VexPrintData> printed;
    printedOnce(QStringLiteral("poster.pdf"), printed);
    if (HasFatalFailure())
        return;
    inkTabSteps();
    if (HasFatalFailure())
        return;
    editorSteps();
    if (HasFatalFailure())
        return;
    print(QStringLiteral("poster.pdf"), printed);
    if (HasFatalFailure())
        return;
    propertySteps();
}

TEST_P(InkNamesStartTest, EveryWindowNamesTheInkAsItsInkSetDoes)
{
    runProgram([this] { steps(); });
}

INSTANTIATE_TEST_SUITE_P(Models, InkNamesStartTest, ::testing::ValuesIn(c_aCase),
                         [](const ::testing::TestParamInfo<ModelCase> &info) {
                             return std::string("Model") + info.param.sModel;
                         });

} // namespace
} // namespace kelp::startuptest::inknames
