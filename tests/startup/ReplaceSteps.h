// The job editor's colour replacement tab worked as an operator works it: a new preset, a colour
// clicked in the job preview, its output set per ink row. Shared by the whole-program tests that
// replace a colour.
#pragma once

#include "EditorSteps.h"
#include "TestSupport.h"
#include "VexPrintImage.h"

#include "color/ReplaceTabler.h"
#include "color/ui/ColorEditFrames.h"
#include "color/ui/ReplaceGroup.h"
#include "color/ui/ReplaceInterfaces.h"
#include "color/ui/ReplaceModePanels.h"
#include "color/ui/ReplacePanel.h"
#include "color/ui/ReplacePreviewPanel.h"
#include "color/ui/ReplaceSetupPanels.h"
#include "color/ui/ReplaceTablePanel.h"

#include "gui/ui/NumberSpinner.h"
#include "gui/ui/StoppableTabbedPane.h"
#include "gui/ui/StoppableComboBox.h"
#include "gui/ui/StrategicViewer.h"

#include <QtCore/QRect>
#include <QtTest/QTest>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTableView>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace kelp::startuptest {

// One printed plate, or an empty one when the print has no plate of that ink.
inline QByteArray plateOf(const test::VexPrintedSheet &sheet, int ink)
{
    const qsizetype index = sheet.raster.inks.indexOf(char(ink));
    const qsizetype plane = qsizetype(sheet.raster.iWidth) * sheet.raster.iHeight;
    return index < 0 ? QByteArray(plane, '\0') : sheet.raster.data.mid(index * plane, plane);
}

// The smallest rectangle holding every inked dot of a plate.
inline QRect inkedBounds(const QByteArray &plate, int width)
{
    QRect bounds;
    for (qsizetype i = 0; i < plate.size(); ++i)
        if (plate.at(i) != 0)
            bounds |= QRect(int(i % width), int(i / width), 1, 1);
    return bounds;
}

// Lets the replacement tab's workers finish: no colour reading, no listing, the editor usable.
inline bool replaceSettled(color::ReplaceGroup &group, editor::AbJobEditor &window)
{
    return test::waitUntil([&] {
        const auto lists = window.findChildren<color::ReplaceListPanel *>();
        return !group.isReading() && !group.getMultiPanel()->getTabler()->isListing()
            && !group.getGradationPanel()->getTabler()->isListing() && window.isEnabled()
            && std::none_of(lists.cbegin(), lists.cend(),
                            [](const color::ReplaceListPanel *list) {
                                return list->isOpening() || list->isStoring();
                            });
    });
}

// In the open editor: the colour tab and its replacement tab in front; tab comes back.
inline void openReplaceTab(editor::AbJobEditor &window, color::ReplacePanel *&tab)
{
    auto *tabs = window.findChild<QTabWidget *>(QStringLiteral("tp_______"));
    ASSERT_NE(tabs, nullptr);
    auto *frame = qobject_cast<color::AbClColorEditPanel *>(EditorSteps::showTab(window, "pl___t201"));
    ASSERT_NE(frame, nullptr) << "the editor has no colour tab";
    tabs->setCurrentWidget(frame);
    QCoreApplication::processEvents();
    tab = frame->getReplaceTab();
    ASSERT_NE(tab, nullptr) << "the colour tab has no replacement tab";
    frame->getTabPane()->setCurrentWidget(tab);
    QCoreApplication::processEvents();
}

// In the open editor: the replacement tab in front, a new preset of that name added, the colour
// kcmy of the page's patch (preview pixels) clicked in the job preview and each ink row given
// output(ink) percent, then Set. group and preset come back.
inline void replacePatchColour(editor::AbJobEditor &window, const QString &name,
                               const QRect &patch, int kcmy,
                               const std::function<double(int)> &output,
                               color::ReplaceGroup *&group, color::ReplacePresetPtr &preset)
{
    color::ReplacePanel *tab = nullptr;
    openReplaceTab(window, tab);
    if (::testing::Test::HasFatalFailure())
        return;
    group = tab->getGroup();
    ASSERT_TRUE(replaceSettled(*group, window));
    ASSERT_TRUE(group->hasPreviewRaster());
    EXPECT_EQ(group->getColors().vectorColors.count(kcmy), 1u) << "the patch is no replaceable colour";

    color::ReplaceListPanel *list = tab->getListPanel();
    list->getComboBox()->setEditText(name);
    ASSERT_TRUE(list->getAddButton()->isEnabled());
    list->getAddButton()->click();
    // The new preset is saved on a worker.
    ASSERT_TRUE(replaceSettled(*group, window));
    preset = list->getOpenProperty();
    ASSERT_NE(preset, nullptr) << test::str(EditorSteps::guidanceOf(window));

    // The patch clicked in the job preview.
    color::ReplacePreviewPanel *preview = group->getPreviewPanel();
    group->getPreviewTabs()->setCurrentWidget(preview);
    QCoreApplication::processEvents();
    auto *viewer = preview->findChild<gui::StrategicViewer *>();
    ASSERT_NE(viewer, nullptr);
    const double scale = preview->getMagnification();
    ASSERT_GT(scale, 0);
    const QPoint centre(int(patch.center().x() * scale), int(patch.center().y() * scale));
    ASSERT_EQ(preview->toImagePoint(centre), patch.center());
    QTest::mouseClick(viewer, Qt::LeftButton, Qt::NoModifier, centre);
    QCoreApplication::processEvents();
    ASSERT_EQ(group->getSelectedKcmy(), std::optional<int>(kcmy));
    EXPECT_FALSE(group->getSelectedSpot().value_or(0) > 0);

    // Its output per ink row, then Set.
    color::MultiColorReplacePanel *multi = group->getMultiPanel();
    group->getReplaceTabs()->setCurrentWidget(multi);
    QCoreApplication::processEvents();
    color::MultiColorSetupPanel *setup = multi->getMultiSetupPanel();
    ASSERT_NE(setup, nullptr);
    const QList<int> inks = multi->getInks();
    for (qsizetype row = 0; row < inks.size(); ++row)
        setup->getInkSpinner(int(row))->setValue(output(inks.at(row)));
    ASSERT_TRUE(setup->getSetupButton()->isEnabled());
    setup->getSetupButton()->click();
    QCoreApplication::processEvents();
    ASSERT_TRUE(replaceSettled(*group, window));
}

// What the operator sees of the multi-colour tab without scrolling or widening anything: the
// output field of every ink and Set inside the shown part of their pane, and every text of the
// entry table (titles and cells) whole in its column. where names the look in the messages.
inline void expectMultiTabInSight(color::ReplaceGroup &group, const std::string &where)
{
    color::MultiColorReplacePanel *multi = group.getMultiPanel();
    color::MultiColorSetupPanel *setup = multi->getMultiSetupPanel();
    ASSERT_NE(setup, nullptr);
    QScrollArea *pane = nullptr;
    for (QWidget *at = setup->parentWidget(); at && !pane; at = at->parentWidget())
        pane = qobject_cast<QScrollArea *>(at);
    ASSERT_NE(pane, nullptr);
    const QWidget *shown = pane->viewport();
    QList<std::pair<std::string, QWidget *>> wanted{{"Set", setup->getSetupButton()}};
    for (int row = 0; row < multi->getInks().size(); ++row)
        wanted.append({"output field " + std::to_string(row + 1), setup->getInkSpinner(row)});
    for (const auto &[name, widget] : wanted) {
        ASSERT_NE(widget, nullptr) << where << " " << name;
        const QRect at(widget->mapTo(shown, QPoint(0, 0)), widget->size());
        EXPECT_TRUE(widget->isVisible() && shown->rect().contains(at))
            << where << ": " << name << " at " << at.x() << "," << at.y() << " " << at.width()
            << "x" << at.height() << " outside the shown " << shown->width() << "x"
            << shown->height() << " of its pane";
    }

    QTableView *table = multi->getTablePanel()->getTable();
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->model(), nullptr);
    const QHeaderView *header = table->horizontalHeader();
    // A cell's text has the column less its grid line; the view measures it in its own font.
    const int grid = table->showGrid() ? 1 : 0;
    for (int column = 0; column < table->model()->columnCount(); ++column) {
        const QString title = table->model()->headerData(column, Qt::Horizontal).toString();
        EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column))
            << where << ": the title \"" << test::str(title) << "\"";
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            const QModelIndex cell = table->model()->index(row, column);
            const QString text = cell.data().toString();
            if (text.isEmpty())
                continue;
            EXPECT_GE(header->sectionSize(column) - grid, table->sizeHintForIndex(cell).width())
                << where << ": \"" << test::str(text) << "\" in column \"" << test::str(title)
                << "\"";
        }
    }
}

} // namespace kelp::startuptest
