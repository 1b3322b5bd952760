// The README's short tour followed as a new user follows it, on `make run`'s demo installations:
// a step names the controls in the words the screen shows them with, and each control it names
// leads where the step says. Step 3: tiling is behind the "Tiles" button at the foot of the
// editor's Layout pane, which opens the tile pane. Step 9, on the white-ink flatbed: the ink
// set filter's "UV-LH 4 colors + White", the profile table's row by its media and resolution,
// the special colour set "White" on Print mode and "Automatic composition" on Color, Special
// color, Composition; the job stored then names the profile with special ink sets, the set and
// the composition. Each phrase the test clicks by is one the step's text holds.
#include "DemoProgramTest.h"
#include "EditorSteps.h"
#include "SpecialSetSteps.h"

#include "color/ui/ColorEditFrames.h"
#include "color/ui/SpecialColorAdjustPanel.h"
#include "color/ui/SpecialInkPanels.h"
#include "editor/ui/AbImageEditPanel.h"
#include "editor/ui/ImageEditInfoPanels.h"
#include "jobmodel/IfJobEditorState.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlPrint.h"
#include "jobstore/AbDirControler.h"
#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"
#include "jobstore/AbEditableDirControler.h"
#include "layout/ui/AbTileEditPanel.h"
#include "printcondition/AbProfileTableModel.h"
#include "printcondition/ProfileInfo.h"
#include "printcondition/ui/AbConditionsPanel.h"
#include "printcondition/ui/AbPrintModePanel.h"
#include "printcondition/ui/AbProfileTabler.h"
#include "printcondition/ui/DeviceProfilePanel.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/StoppableCheckBox.h"
#include "gui/ui/StoppableComboBox.h"

#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>

#include <gtest/gtest.h>

namespace kelp::startuptest::readmetour {
namespace {

// The text of step n of the README's tour, on one line: from "n. **" to the next step, or to
// the end of the tour.
QString tourStep(int n)
{
    const QString readme = QString::fromUtf8(test::readAll(test::sourcePath(QStringLiteral("README.md"))));
    const qsizetype tour = readme.indexOf(QStringLiteral("## A short tour"));
    const qsizetype from = readme.indexOf(QStringLiteral("\n%1. **").arg(n), tour);
    if (tour < 0 || from < 0)
        return {};
    qsizetype to = readme.indexOf(QRegularExpression(QStringLiteral("\n(\\d+\\. \\*\\*|## )")), from + 1);
    if (to < 0)
        to = readme.size();
    return readme.mid(from, to - from).simplified();
}

// A button's text as it reads, without its mnemonic mark.
QString shownText(const QAbstractButton &button)
{
    return QString(button.text()).remove(u'&');
}

// The tab of the tab pane whose title reads text; -1 when none does.
int tabTitled(const QTabWidget &tabs, const QString &text)
{
    for (int i = 0; i < tabs.count(); ++i)
        if (QString(tabs.tabText(i)).remove(u'&') == text)
            return i;
    return -1;
}

// Every tab title of every tab pane inside widget, for a message.
QString tabTitlesIn(const QWidget &widget)
{
    QStringList titles;
    for (const QTabWidget *tabs : widget.findChildren<QTabWidget *>())
        for (int i = 0; i < tabs->count(); ++i)
            titles << tabs->tabText(i);
    return titles.join(QStringLiteral(", "));
}

// Shows the tab titled text of the first tab pane inside widget that has one; that tab's page,
// or null.
QWidget *showTabTitled(QWidget &widget, const QString &text)
{
    for (QTabWidget *tabs : widget.findChildren<QTabWidget *>()) {
        const int index = tabTitled(*tabs, text);
        if (index >= 0 && tabs->isVisible()) {
            tabs->setCurrentIndex(index);
            QCoreApplication::processEvents();
            return tabs->widget(index);
        }
    }
    return nullptr;
}

class ReadmeTourStartTest : public DemoProgramTest {
protected:
    // Opens the editor on the job of file as step 3 says: the job selected, Job, Edit Job....
    // The editor stays open while editing lives.
    QPointer<editor::AbJobEditor> openEditorOn(EditorSteps &editing, const QString &file)
    {
        editing.edit({file});
        EXPECT_TRUE(test::waitUntil([] { return EditorSteps::openEditor() != nullptr; }))
            << test::str(said());
        return EditorSteps::openEditor();
    }

    // Closes the editor with OK, as the steps do, and waits until it is gone.
    void okay(editor::AbJobEditor &editor)
    {
        editor.reportUpdateParam();
        ASSERT_TRUE(test::waitUntil([] {
            return !jobmodel::IfJobEditorState::getInstance().isJobEditorAlive();
        })) << test::str(said());
    }
};

// Step 3 on the roll printer: at the foot of the Layout pane, scrolled to its end, the last
// control is the "Tiles" button the step names, and it opens the tile pane in the Layout tab.
TEST_F(ReadmeTourStartTest, StepThreesTilesButtonIsAtTheFootOfTheLayoutPaneAndOpensTiling)
{
    const QString step = tourStep(3);
    ASSERT_FALSE(step.isEmpty());
    for (const char *words : {"the \"Tiles\" button at the foot of the Layout pane",
                              "the Tiles tab (Setup", "Tile layout", "Cancel Tiling turns it back"})
        EXPECT_TRUE(step.contains(QLatin1String(words))) << words << " not in: " << test::str(step);
    runProgram([this] {
        started();
        if (HasFatalFailure())
            return;
        spool(QStringLiteral("tour.pdf"));
        if (HasFatalFailure())
            return;
        EditorSteps editing(*i_pWindow, *i_pList);
        QPointer<editor::AbJobEditor> editor = openEditorOn(editing, QStringLiteral("tour.pdf"));
        ASSERT_TRUE(editor);
        auto *tabs = editor->findChild<QTabWidget *>(QStringLiteral("tp_______"));
        ASSERT_NE(tabs, nullptr);
        const int layoutTab = tabTitled(*tabs, QStringLiteral("Layout"));
        ASSERT_GE(layoutTab, 0) << test::str(tabTitlesIn(*editor));
        tabs->setCurrentIndex(layoutTab);
        QCoreApplication::processEvents();
        QWidget *layout = tabs->widget(layoutTab);
        QPushButton *tiles = nullptr;
        for (QPushButton *button : layout->findChildren<QPushButton *>())
            if (shownText(*button) == QLatin1String("Tiles"))
                tiles = button;
        ASSERT_NE(tiles, nullptr) << "no \"Tiles\" button in the Layout tab";
        // The column of panels it sits in, scrolled to its end as the operator scrolls it.
        QScrollArea *column = nullptr;
        for (QWidget *up = tiles->parentWidget(); up && up != layout; up = up->parentWidget())
            if (auto *area = qobject_cast<QScrollArea *>(up))
                column = area;
        ASSERT_NE(column, nullptr);
        column->verticalScrollBar()->setValue(column->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        snapWindow(editor, QStringLiteral("readme-step-3-layout-foot"));
        const QRect shown(column->viewport()->mapTo(editor, QPoint(0, 0)), column->viewport()->size());
        const QRect at(tiles->mapTo(editor, QPoint(0, 0)), tiles->size());
        EXPECT_TRUE(shown.contains(at)) << "the button is out of sight at the foot";
        for (QWidget *other : column->widget()->findChildren<QWidget *>()) {
            if (!other->isVisible() || other == tiles || other->isAncestorOf(tiles)
                || tiles->isAncestorOf(other) || other->findChildren<QWidget *>().size() > 0)
                continue;
            const QRect rect(other->mapTo(editor, QPoint(0, 0)), other->size());
            EXPECT_LE(rect.top(), at.bottom())
                << other->metaObject()->className() << " below the button";
        }
        tiles->click();
        ASSERT_TRUE(test::waitUntil([&] {
            return qobject_cast<layout::AbTileEditPanel *>(tabs->currentWidget()) != nullptr;
        })) << "the button does not open the tile pane; " << test::str(tabTitlesIn(*editor));
        QCoreApplication::processEvents();
        snapWindow(editor, QStringLiteral("readme-step-3-tiles"));
        // The Layout tab is now the Tiles tab, with Setup and Tile layout.
        EXPECT_EQ(tabTitled(*tabs, QStringLiteral("Layout")), -1);
        EXPECT_EQ(tabTitled(*tabs, QStringLiteral("Tiles")), tabs->currentIndex())
            << test::str(tabTitlesIn(*editor));
        for (const char *inner : {"Setup", "Tile layout"})
            EXPECT_NE(showTabTitled(*tabs->currentWidget(), QLatin1String(inner)), nullptr)
                << inner << " in " << test::str(tabTitlesIn(*tabs->currentWidget()));
        // Cancel Tiling turns it back.
        QPushButton *cancel = nullptr;
        for (QPushButton *button : tabs->currentWidget()->findChildren<QPushButton *>())
            if (shownText(*button) == QLatin1String("Cancel Tiling") && button->isVisible())
                cancel = button;
        ASSERT_NE(cancel, nullptr);
        cancel->click();
        ASSERT_TRUE(test::waitUntil([&] {
            return tabTitled(*tabs, QStringLiteral("Layout")) >= 0
                && qobject_cast<editor::AbImageEditPanel *>(
                       tabs->widget(tabTitled(*tabs, QStringLiteral("Layout")))) != nullptr;
        })) << test::str(tabTitlesIn(*editor));
        editor->close();
        QCoreApplication::processEvents();
    });
}

// The demo on the white-ink flatbed.
class ReadmeTourWhiteStartTest : public ReadmeTourStartTest {
protected:
    ReadmeTourWhiteStartTest() : i_oModel("KELP_DEMO_MODEL", QStringLiteral("040202")) {}

    test::ScopedEnv i_oModel;
};

// Step 9 on the white-ink flatbed, each control found by the words the step gives it.
TEST_F(ReadmeTourWhiteStartTest, StepNineLeadsToWhiteByTheWordsOnTheScreen)
{
    const QString step = tourStep(9);
    ASSERT_FALSE(step.isEmpty());
    // The words the step leads by, in its order.
    const QString inkSet = QStringLiteral("UV-LH 4 colors + White");
    const QString media = QStringLiteral("Glossy vinyl");
    const QString resolution = QStringLiteral("High quality");
    const QString set = QStringLiteral("White");
    const QString compose = QStringLiteral("Automatic composition");
    for (const QString &words :
         {QStringLiteral("Print conditions"), QStringLiteral("\"%1\" under Ink set").arg(inkSet),
          QStringLiteral("\"%1\", \"%2\"").arg(media, resolution),
          QStringLiteral("Print Mode tab"), QStringLiteral("Special color set \"%1\"").arg(set),
          QStringLiteral("Color, Special color, Composition"),
          QStringLiteral("\"%1\"").arg(compose)})
        EXPECT_TRUE(step.contains(words)) << test::str(words) << " not in: " << test::str(step);
    runProgram([&, this] {
        started();
        if (HasFatalFailure())
            return;
        const QString file = QStringLiteral("white.pdf");
        spool(file);
        if (HasFatalFailure())
            return;
        EditorSteps editing(*i_pWindow, *i_pList);
        const QString key = editing.subDirOf(file);
        QPointer<editor::AbJobEditor> editor = openEditorOn(editing, file);
        ASSERT_TRUE(editor);
        editor->resize(1280, 900);
        QWidget *conditionsTab = showTabTitled(*editor, QStringLiteral("Print conditions"));
        ASSERT_NE(conditionsTab, nullptr) << test::str(tabTitlesIn(*editor));
        auto *conditions = qobject_cast<printcondition::AbConditionsPanel *>(conditionsTab);
        ASSERT_NE(conditions, nullptr);
        // The ink set filter: the header row's list of the table's first column.
        printcondition::AbProfileTabler *tabler = conditions->getTabler();
        QComboBox filter;
        filter.setObjectName(QLatin1String(printcondition::AbProfileTableModel::KEY_INKSET));
        const QStringList items = tabler->getComboBoxItems(&filter, QString());
        const qsizetype item = items.indexOf(inkSet);
        ASSERT_GE(item, 0) << test::str(items.join(QStringLiteral(" | ")));
        filter.addItems(items);
        filter.setCurrentIndex(int(item));
        tabler->update(&filter, gui::ComponentEvent::of(gui::ComponentEvent::Type::ItemSelected,
                                                        int(item), inkSet));
        QCoreApplication::processEvents();
        snapWindow(editor, QStringLiteral("readme-step-9-ink-set"));
        // The one row listed below the filters, which reads the step's media and resolution.
        const printcondition::AbProfileTableModel *model = tabler->getModel();
        QStringList rows;
        int chosen = -1;
        for (int row = 1; row < model->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < model->columnCount(); ++column)
                cells << model->index(row, column).data(Qt::DisplayRole).toString();
            rows << cells.join(QStringLiteral(" | "));
            if (cells.contains(inkSet) && cells.contains(media) && cells.contains(resolution))
                chosen = chosen < 0 ? row : -2;
        }
        ASSERT_EQ(rows.size(), 1) << test::str(rows.join(QStringLiteral("; ")));
        ASSERT_GE(chosen, 0) << "the row does not read the step's words: "
                             << test::str(rows.join(QStringLiteral("; ")));
        conditions->getProfilePanel()->getTable()->selectRow(chosen);
        QCoreApplication::processEvents();
        // Print mode: the special colour set by its name.
        QWidget *mode = showTabTitled(*conditions, QStringLiteral("Print Mode"));
        ASSERT_NE(mode, nullptr) << test::str(tabTitlesIn(*conditions));
        auto *sets = mode->findChild<gui::StoppableComboBox *>(QStringLiteral("lt603____"));
        ASSERT_NE(sets, nullptr);
        const int index = sets->findText(set);
        ASSERT_GT(index, 0) << "no special colour set \"White\" for " << test::str(rows.value(chosen - 1));
        sets->setCurrentIndex(index);
        QCoreApplication::processEvents();
        snapWindow(editor, QStringLiteral("readme-step-9-print-mode"));
        // Color, Special color, Composition: "Automatic composition" ticked.
        QWidget *colour = showTabTitled(*editor, QStringLiteral("Color"));
        ASSERT_NE(colour, nullptr);
        QWidget *special = showTabTitled(*colour, QStringLiteral("Special color"));
        ASSERT_NE(special, nullptr) << test::str(tabTitlesIn(*colour));
        QWidget *composition = showTabTitled(*special, QStringLiteral("Composition"));
        ASSERT_NE(composition, nullptr) << test::str(tabTitlesIn(*special));
        QAbstractButton *tick = nullptr;
        for (QAbstractButton *button : composition->findChildren<QAbstractButton *>())
            if (shownText(*button) == compose && button->isVisible())
                tick = button;
        ASSERT_NE(tick, nullptr) << "no \"Automatic composition\" on the Composition tab";
        if (!tick->isChecked())
            tick->click();
        QCoreApplication::processEvents();
        snapWindow(editor, QStringLiteral("readme-step-9-composition"));
        okay(*editor);
        if (HasFatalFailure())
            return;
        // The job stored names the profile with special ink sets, the set and the composition.
        auto *store = dynamic_cast<jobstore::AbEditableDirControler *>(i_pStore);
        ASSERT_NE(store, nullptr);
        const std::shared_ptr<jobstore::JobDir> job = store->getJobDir(key);
        ASSERT_NE(job, nullptr);
        const std::shared_ptr<jobstore::LayoutDir> layout = store->getLayoutDir(job->getLayoutDir());
        ASSERT_NE(layout, nullptr);
        const jobmodel::XmlPrint *print = layout->getPrintParam();
        ASSERT_NE(print, nullptr);
        EXPECT_EQ(test::str(print->getDeviceProfileName()),
                  "04020200_Full_Glossyvinyl_600x600_v3_GB_Sp");
        EXPECT_GT(print->getSpecialColorset().value_or(0), 0);
        ASSERT_NE(job->getEditParam(), nullptr);
        EXPECT_TRUE(job->getEditParam()->getSpecialColorComposition().value_or(false));
    });
}

} // namespace
} // namespace kelp::startuptest::readmetour
