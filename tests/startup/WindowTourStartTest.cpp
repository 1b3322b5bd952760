// Every window and dialog the main window and the job editor reach, opened three times on the
// demo installations of a roll, a flatbed and a white-ink printer as an operator opens them: none
// looks up a text the installation lacks ("NO RESOURCE" in the log), every picture the windows
// name can be read, each opens at least at the size its content asks for, every text field,
// list and column is wide enough for its text, a text field is as wide as the others of its
// column, every table shows three rows, the job list's texts sit in the middle of their rows,
// panes of fields (the editor's layout pane, the property dialog's tabs) need no sideways
// scrolling on a desktop screen, and no window or divider moves between one open and the next.
// In the editor's colour replacement tab, after a Set the output fields and Set are in sight and
// every text of the entry tables whole. The printer management window and its File port settings
// are opened the same way. The job editor's Print conditions tab, opened with a click on its
// title as an operator opens it, keeps its device-profile columns and its divider from one open
// to the next; the mouse wheel over the editor's layout column scrolls the column and changes no
// field under the pointer; the layout preview opens with the job in sight, fitted to the media's
// (table's) width. The condition window is looked at with the demo's condition chosen;
// information panels stacked in one tab start their fields at one line; the job list's and the
// printer tab's columns show their titles whole.
// Pictures of every window are saved when KELP_SCREENSHOT_DIR is set.
#include "DemoProgramTest.h"
#include "ReplaceSteps.h"

#include "conditions/AbEditableConditionControler.h"
#include "conditions/ui/AbPropertyInfoPanel.h"
#include "editor/ui/AbImageEditPanel.h"
#include "editor/ui/IfLayoutPreviewPanel.h"
#include "engine/ui/ExecJobPanel.h"
#include "layout/AbJobPainter.h"
#include "layout/JobPainterMapper.h"
#include "layout/ui/AbLayoutPreviewPanel.h"
#include "layout/ui/AbPreviewPanel.h"
#include "layout/ui/FlPreviewPanel.h"
#include "layout/ui/VrPreviewPanel.h"
#include "conditionwindow/ui/AbConditionWindowFrame.h"
#include "conditionwindow/ui/ConditionListPanel.h"
#include "printers/ui/AbPortDialog.h"
#include "printers/ui/PrinterPropertyDialog.h"
#include "printers/ui/PrnManageWindow.h"
#include "printcondition/AbProfileTableModel.h"
#include "printcondition/ProfileInfo.h"
#include "printcondition/ui/AbConditionsPanel.h"
#include "printcondition/ui/DeviceAdjustListPanel.h"
#include "printcondition/ui/DeviceAdjustPanel.h"
#include "printcondition/ui/DeviceProfilePanel.h"

#include "gui/ResourceLoader.h"
#include "gui/StrategicCanvas.h"
#include "gui/ui/ScaleViewerSpnPanel.h"
#include "gui/ui/StrategicViewer.h"
#include "gui/ui/WindowSizing.h"
#include "settings/ModelControler.h"
#include "settings/AbPropPrnSetup.h"
#include "settings/DeviceProfile.h"
#include "settings/ModelItem.h"
#include "settings/PrinterEnv.h"
#include "settings/PropPortFile.h"

#include "foundation/logging/AppStat.h"
#include "foundation/ClassUtil.h"
#include "foundation/logging/InkLiteral.h"
#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/OutPortLiteral.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtGui/QScreen>
#include <QtGui/QWheelEvent>
#include <QtTest/QSpontaneKeyEvent>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QAbstractItemDelegate>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionComboBox>
#include <QtWidgets/QStyleOptionViewItem>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTreeView>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

namespace kelp::startuptest {
namespace {

// The size a window's content asks for, as far as the screen holds it.
QSize wantedSize(const QWidget &window)
{
    QSize wanted = window.sizeHint().expandedTo(window.minimumSizeHint());
    if (const QScreen *screen = window.screen())
        wanted = wanted.boundedTo(screen->availableGeometry().size());
    return wanted;
}

// Where a widget sits in its window, by the names of the widgets around it.
QString pathOf(const QWidget *widget, const QWidget *window)
{
    QStringList names;
    for (const QWidget *at = widget; at && at != window; at = at->parentWidget())
        if (!at->objectName().isEmpty())
            names.prepend(at->objectName());
    return names.join(u'/');
}

// The room a text field gives its text.
int textRoom(const QLineEdit &field)
{
    const QMargins margins = field.textMargins();
    const int frame =
        field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &field)
                         : 0;
    // The field keeps two pixels beside its text.
    return field.width() - margins.left() - margins.right() - 2 * frame - 4;
}

// The text fields of a grid that nothing stands beside, each with the right edge of the widest
// such field starting in its column: a field that ends short of it looks cut off.
struct ShortField {
    const QLineEdit *pField;
    int iWidest;
};
std::vector<ShortField> shortFieldsOf(const QGridLayout &grid)
{
    struct Placed {
        const QLineEdit *pField;
        int iRow;
        int iColumn;
    };
    std::vector<Placed> placed;
    for (int i = 0; i < grid.count(); ++i) {
        const auto *field = qobject_cast<const QLineEdit *>(grid.itemAt(i)->widget());
        // A field the grid keeps at its own width is drawn so on purpose.
        if (!field || !field->isVisible() || (grid.itemAt(i)->alignment() & Qt::AlignHorizontal_Mask))
            continue;
        int row = 0, column = 0, rows = 0, columns = 0;
        grid.getItemPosition(i, &row, &column, &rows, &columns);
        bool beside = false;
        for (int j = 0; j < grid.count() && !beside; ++j) {
            const QWidget *other = grid.itemAt(j)->widget();
            int r = 0, c = 0, rs = 0, cs = 0;
            grid.getItemPosition(j, &r, &c, &rs, &cs);
            beside = other && other->isVisible() && r <= row && row < r + rs &&
                     c >= column + columns;
        }
        if (!beside)
            placed.push_back({field, row, column});
    }
    std::map<int, int> widest;
    for (const Placed &at : placed)
        widest[at.iColumn] = std::max(widest[at.iColumn], at.pField->geometry().right());
    std::vector<ShortField> shorter;
    for (const Placed &at : placed) {
        if (at.pField->geometry().right() < widest[at.iColumn])
            shorter.push_back({at.pField, widest[at.iColumn]});
    }
    return shorter;
}

// Where the fields of an information panel's value column start, -1 when it shows none.
int valueColumnOf(const QWidget &panel)
{
    const auto *grid = qobject_cast<const QGridLayout *>(panel.layout());
    if (!grid)
        return -1;
    int start = -1;
    for (int i = 0; i < grid->count(); ++i) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(i, &row, &column, &rows, &columns);
        const auto *field = qobject_cast<const QLineEdit *>(grid->itemAt(i)->widget());
        if (column == 1 && field && field->isVisible()
            && (start < 0 || field->geometry().left() < start))
            start = field->geometry().left();
    }
    return start;
}

// How far the drawn text of a cell lies from the middle of the cell, in pixels: the rows of the
// cell's picture that hold text pixels (rows drawn across most of the cell, as a frame, and the
// cell's edges do not count).
int textOffMiddle(const QImage &shot, const QRect &cell)
{
    const QRect inner = cell.adjusted(3, 2, -4, -3) & shot.rect();
    std::map<QRgb, int> colours;
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x)
            ++colours[shot.pixel(x, y)];
    QRgb background = 0;
    int most = -1;
    for (const auto &[colour, count] : colours) {
        if (count > most) {
            most = count;
            background = colour;
        }
    }
    const QColor back(background);
    int top = -1;
    int bottom = -1;
    for (int y = inner.top(); y <= inner.bottom(); ++y) {
        int ink = 0;
        for (int x = inner.left(); x <= inner.right(); ++x) {
            const QColor at(shot.pixel(x, y));
            ink += std::abs(at.red() - back.red()) + std::abs(at.green() - back.green()) +
                       std::abs(at.blue() - back.blue()) > 120;
        }
        if (ink == 0 || ink > inner.width() * 7 / 10)
            continue;
        if (top < 0)
            top = y;
        bottom = y;
    }
    if (top < 0)
        return 0;
    return (top + bottom) / 2 - (cell.top() + cell.bottom()) / 2;
}

// Where a window stood and where its dividers were when it was looked at.
struct Placement {
    QRect oBounds;
    std::map<QString, QList<int>> oDivider_m;
};

class WindowTourStartTest : public DemoProgramTest,
                            public ::testing::WithParamInterface<const char *> {
protected:
    WindowTourStartTest() : i_oModel("KELP_DEMO_MODEL", QString::fromLatin1(GetParam())) {}

    // What the operator reads in the widgets shown now: every text field, list item and column
    // title whole, and three rows of every table.
    void lookAtContent(QWidget *window, const QString &name)
    {
        for (const QLineEdit *field : window->findChildren<QLineEdit *>()) {
            if (!field->isVisible() || field->text().isEmpty())
                continue;
            EXPECT_GE(textRoom(*field), field->fontMetrics().horizontalAdvance(field->text()))
                << test::str(name) << " field " << test::str(pathOf(field, window)) << " \""
                << test::str(field->text()) << "\"";
        }
        // A field as wide as the others of its column where nothing stands beside it.
        for (const QWidget *holder : window->findChildren<QWidget *>()) {
            const auto *grid = qobject_cast<const QGridLayout *>(holder->layout());
            if (!grid || !holder->isVisible())
                continue;
            for (const ShortField &cut : shortFieldsOf(*grid)) {
                ADD_FAILURE() << test::str(name) << " field " << test::str(pathOf(cut.pField, window))
                              << " \"" << test::str(cut.pField->text()) << "\" ends at "
                              << cut.pField->geometry().right() << ", the others of its column at "
                              << cut.iWidest;
            }
        }
        // Panels of fields stacked one above the other start their fields at one line.
        for (QWidget *holder : window->findChildren<QWidget *>()) {
            const QList<conditions::AbPropertyInfoPanel *> panels =
                holder->findChildren<conditions::AbPropertyInfoPanel *>(
                    Qt::FindDirectChildrenOnly);
            std::map<int, QString> starts;
            for (const conditions::AbPropertyInfoPanel *panel : panels) {
                if (const int start = valueColumnOf(*panel); panel->isVisible() && start >= 0)
                    starts.emplace(panel->mapTo(holder, QPoint(start, 0)).x(),
                                   panel->objectName());
            }
            if (starts.size() > 1) {
                ADD_FAILURE() << test::str(name) << " " << test::str(pathOf(holder, window))
                              << ": the fields of " << test::str(starts.begin()->second)
                              << " start at " << starts.begin()->first << ", those of "
                              << test::str(starts.rbegin()->second) << " at "
                              << starts.rbegin()->first;
            }
        }
        // A pane of fields scrolls down, never sideways, where the screen has room (the
        // editor's layout pane, the property dialog's tabs).
        for (const QScrollArea *pane : window->findChildren<QScrollArea *>()) {
            const QScreen *screen = pane->screen();
            if (pane->widgetResizable() && pane->widget() && pane->isVisible() && screen &&
                screen->availableGeometry().width() >= 1600) {
                EXPECT_FALSE(pane->horizontalScrollBar()->isVisible())
                    << test::str(name) << " " << test::str(pathOf(pane, window)) << ": "
                    << pane->viewport()->width() << " px for a view of "
                    << pane->widget()->minimumSizeHint().width() << " px, open " << i_iOpen;
            }
        }
        for (QComboBox *box : window->findChildren<QComboBox *>()) {
            // The file dialog's folder history shows the end of a long path as the platform's
            // dialog does.
            if (!box->isVisible() || box->currentText().isEmpty() || box->isEditable()
                || box->objectName() == QLatin1String("lookInCombo"))
                continue;
            QStyleOptionComboBox option;
            option.initFrom(box);
            option.currentText = box->currentText();
            const QRect text = box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                            QStyle::SC_ComboBoxEditField, box);
            EXPECT_GE(text.width(), box->fontMetrics().horizontalAdvance(box->currentText()))
                << test::str(name) << " choice " << test::str(pathOf(box, window)) << " \""
                << test::str(box->currentText()) << "\"";
        }
        for (QListView *list : window->findChildren<QListView *>()) {
            if (!list->isVisible() || !list->model() || list->viewMode() != QListView::ListMode
                || qobject_cast<QComboBox *>(list->parentWidget()))
                continue;
            QStyleOptionViewItem option;
            option.initFrom(list);
            for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row) {
                const QModelIndex item = list->model()->index(row, 0, list->rootIndex());
                EXPECT_GE(list->viewport()->width(),
                          list->itemDelegate()->sizeHint(option, item).width())
                    << test::str(name) << " list " << test::str(pathOf(list, window)) << " \""
                    << test::str(item.data().toString()) << "\"";
            }
        }
        // A file dialog's detail list shows every title whole, every size, type and date too,
        // without sideways scrolling where the screen has room (a file name may be longer than
        // any list).
        for (QTreeView *details : window->findChildren<QTreeView *>()) {
            if (!details->isVisible() || !details->model() || details->header()->isHidden())
                continue;
            const QHeaderView *titles = details->header();
            const QAbstractItemView &view = *details;
            for (int column = 0; column < titles->count(); ++column) {
                if (titles->isSectionHidden(column))
                    continue;
                EXPECT_GE(titles->sectionSize(column),
                          column == 0 ? titles->sectionSizeHint(column)
                                      : std::max(titles->sectionSizeHint(column),
                                                 view.sizeHintForColumn(column)))
                    << test::str(name) << " list " << test::str(pathOf(details, window))
                    << " column \""
                    << test::str(details->model()->headerData(column, Qt::Horizontal).toString())
                    << "\"";
            }
            const QScreen *screen = details->screen();
            if (screen && screen->availableGeometry().width() >= 1600) {
                EXPECT_LE(titles->length(), details->viewport()->width())
                    << test::str(name) << " list " << test::str(pathOf(details, window))
                    << " scrolls sideways, open " << i_iOpen;
            }
        }
        for (QTableView *table : window->findChildren<QTableView *>()) {
            if (!table->isVisible() || !table->model())
                continue;
            const int rowHeight = table->model()->rowCount() > 0
                ? table->rowHeight(0)
                : table->verticalHeader()->defaultSectionSize();
            EXPECT_GE(table->viewport()->height(), 3 * rowHeight)
                << test::str(name) << " table " << test::str(pathOf(table, window));
            const QHeaderView *header = table->horizontalHeader();
            if (header->isHidden())
                continue;
            for (int column = 0; column < table->model()->columnCount(); ++column) {
                if (header->isSectionHidden(column))
                    continue;
                EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column))
                    << test::str(name) << " table " << test::str(pathOf(table, window))
                    << " column \""
                    << test::str(table->model()->headerData(column, Qt::Horizontal).toString())
                    << "\"";
            }
        }
        // Each divider as this open shows it first.
        Placement &placement = i_oPlaced_m[i_sLooking].back();
        for (const QSplitter *split : window->findChildren<QSplitter *>()) {
            if (split->isVisible())
                placement.oDivider_m.emplace(pathOf(split, window), split->sizes());
        }
    }

    // Every window looked at so often stood where it stood the first time, its dividers too.
    void expectNothingMoved() const
    {
        for (const auto &[name, opens] : i_oPlaced_m) {
            for (std::size_t open = 1; open < opens.size(); ++open) {
                EXPECT_EQ(opens.at(open).oBounds, opens.front().oBounds)
                    << test::str(name) << " open " << open + 1;
                for (const auto &[split, sizes] : opens.at(open).oDivider_m) {
                    const auto first = opens.front().oDivider_m.find(split);
                    if (first != opens.front().oDivider_m.end()) {
                        EXPECT_EQ(sizes, first->second) << test::str(name) << " divider "
                                                        << test::str(split) << " open "
                                                        << open + 1;
                    }
                }
            }
        }
    }

    // A window as it opened: its picture saved, its size checked against its content.
    void look(QWidget *window, const QString &name)
    {
        ASSERT_NE(window, nullptr) << test::str(name);
        QCoreApplication::processEvents();
        snapWindow(window, QStringLiteral("tour-%1-%2-%3").arg(QString::fromLatin1(GetParam()), name)
                               .arg(i_iOpen));
        i_sLooking = name;
        i_oPlaced_m[name].push_back(Placement{window->geometry(), {}});
        lookAtContent(window, name);
        const QSize wanted = wantedSize(*window);
        EXPECT_GE(window->width(), wanted.width()) << test::str(name);
        EXPECT_GE(window->height(), wanted.height()) << test::str(name);
        // Every title of the window's own tab panes is shown, none scrolled away.
        for (const QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
            if (tabs->isVisibleTo(window) && !gui::WindowSizing::isNestedTabPane(*tabs, *window)) {
                EXPECT_GE(tabs->tabBar()->width(), tabs->tabBar()->sizeHint().width())
                    << test::str(name) << " " << test::str(tabs->objectName());
            }
        }
        i_sSeen_l << name;
        i_sTitle_l << window->windowTitle();
        i_sTitle_m[name] << window->windowTitle();
    }

    // Every tab of the window's tab panes, each shown and looked at, and so every tab of the
    // tab panes inside them.
    void lookAtTabs(QWidget *window, const QString &name)
    {
        EditorSteps::showEveryTab(*window, name, [this, window](const QString &shown) {
            snapWindow(window, QStringLiteral("tour-%1-%2-%3")
                                   .arg(QString::fromLatin1(GetParam()), shown)
                                   .arg(i_iOpen));
            lookAtContent(window, shown);
            lookAtWheelOverFields(window, shown);
        });
    }

    // Three notches of the wheel over the middle of field, delivered as the window system
    // delivers them.
    static void turnWheel(QWidget &field, int delta)
    {
        const QPoint at = field.rect().center();
        for (int notch = 0; notch < 3; ++notch) {
            QWheelEvent wheel(at, field.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QSpontaneKeyEvent::setSpontaneous(&wheel);
            QWidget *under = field.childAt(at) ? field.childAt(at) : &field;
            qApp->notify(under, &wheel);
            QCoreApplication::processEvents();
        }
    }

    // The wheel turned three notches each way over every spin box and choice in sight that has
    // no focus changes none of them: it scrolls the pane around them.
    void lookAtWheelOverFields(QWidget *window, const QString &name)
    {
        const auto valueOf = [](const QWidget *field) {
            if (const auto *box = qobject_cast<const QComboBox *>(field))
                return box->currentText();
            return static_cast<const QAbstractSpinBox *>(field)->text();
        };
        for (QWidget *field : window->findChildren<QWidget *>()) {
            if ((!qobject_cast<QAbstractSpinBox *>(field) && !qobject_cast<QComboBox *>(field))
                || !field->isVisible() || !field->isEnabled() || field->hasFocus())
                continue;
            const QString before = valueOf(field);
            for (const int delta : {120, -120}) {
                turnWheel(*field, delta);
                EXPECT_EQ(test::str(valueOf(field)), test::str(before))
                    << test::str(name) << " " << test::str(pathOf(field, window)) << " turned "
                    << delta << ", open " << i_iOpen;
            }
        }
    }

    // Whether a file dialog's detail list, if shown, lists its folder with every size, type and
    // date whole: the operator looks at the files, not at the list while it fills.
    static bool filesListed(const QDialog &dialog)
    {
        const auto *details = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
        if (!qobject_cast<const QFileDialog *>(&dialog) || !details || !details->isVisible())
            return true;
        if (details->model()->rowCount(details->rootIndex()) == 0)
            return false;
        const QAbstractItemView &view = *details;
        for (int column = 1; column < details->header()->count(); ++column)
            if (details->header()->sectionSize(column) < view.sizeHintForColumn(column))
                return false;
        return true;
    }

    // Runs a main-window command that opens a modal dialog; looks at the dialog and closes it.
    void dialogOf(const char *command, const QString &name)
    {
        dialogFrom(
            [this, command] {
                i_pWindow->getActionMapper()->forceCommand(QString::fromLatin1(command),
                                                           std::nullopt);
            },
            name, command);
    }
    // Runs open, which opens a modal dialog; looks at the dialog and closes it.
    void dialogFrom(const std::function<void()> &open, const QString &name, const char *what,
                    const std::function<void(QDialog &)> &check = {})
    {
        auto shown = std::make_shared<bool>(false);
        auto still = std::make_shared<test::StillWatch>();
        auto *poll = new QTimer();
        poll->setInterval(20);
        QObject::connect(poll, &QTimer::timeout, [this, poll, shown, still, name, check] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if ((!dialog || !filesListed(*dialog)) && !still->stoodStill())
                return;
            poll->stop();
            poll->deleteLater();
            if (!dialog)
                return;
            *shown = true;
            look(dialog, name);
            lookAtTabs(dialog, name);
            if (check)
                check(*dialog);
            dialog->reject();
        });
        poll->start();
        open();
        ASSERT_TRUE(test::waitUntil([shown] { return *shown; })) << what << test::str(said());
        ASSERT_TRUE(test::waitUntil([] { return QApplication::activeModalWidget() == nullptr; }));
    }

    // Each column of a table is as wide as its title and every cell it holds; a window whose
    // content the screen holds shows every column.
    void lookAtColumns(QTableView *table)
    {
        ASSERT_NE(table, nullptr);
        const QHeaderView *header = table->horizontalHeader();
        QStyleOptionViewItem option;
        option.initFrom(table);
        for (int column = 0; column < table->model()->columnCount(); ++column) {
            int needed = header->sectionSizeHint(column);
            QAbstractItemDelegate *renderer = table->itemDelegateForColumn(column);
            if (!renderer)
                renderer = table->itemDelegate();
            for (int row = 0; row < table->model()->rowCount(); ++row) {
                const QModelIndex cell = table->model()->index(row, column);
                // Texts only: a thumbnail is drawn to the cell's size.
                if (cell.data(Qt::DisplayRole).isValid())
                    needed = std::max(needed, renderer->sizeHint(option, cell).width());
            }
            EXPECT_GE(header->sectionSize(column), needed)
                << test::str(table->model()->headerData(column, Qt::Horizontal).toString());
        }
        const QWidget *window = table->window();
        if (window->sizeHint() == wantedSize(*window)) {
            EXPECT_LE(header->length(), table->viewport()->width());
        }
    }

    // Every text of a table's first row sits in the middle of its cell, as its neighbours do.
    void lookAtRowTexts(QTableView *table)
    {
        ASSERT_NE(table, nullptr);
        const QAbstractItemModel *model = table->model();
        ASSERT_GT(model->rowCount(), 0);
        const QImage shot = table->viewport()->grab().toImage();
        const int leeway = table->fontMetrics().height() / 4;
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex cell = model->index(0, column);
            // Texts only: a thumbnail fills its cell.
            if (cell.data(Qt::DisplayRole).toString().isEmpty() || table->isColumnHidden(column))
                continue;
            EXPECT_LE(std::abs(textOffMiddle(shot, table->visualRect(cell))), leeway)
                << test::str(model->headerData(column, Qt::Horizontal).toString()) << " \""
                << test::str(cell.data().toString()) << "\"";
        }
    }

    // The printer management window: its table's columns as wide as what they show, and the
    // File port settings of the demo printer with an output folder longer than most.
    void lookAtPrinterManagement()
    {
        settings::ModelControler &registry = settings::ModelControler::getInstance();
        QPointer<QWidget> manage = qobject_cast<QWidget *>(registry.createPrnManageWindow());
        ASSERT_NE(manage, nullptr);
        manage->show();
        QCoreApplication::processEvents();
        look(manage, QStringLiteral("printer-management"));
        lookAtColumns(manage->findChild<QTableView *>(QStringLiteral("tl_______")));
        const auto printer = registry.getPrinterEnv(registry.getPrinterNo(QStringLiteral("Demo")));
        ASSERT_NE(printer, nullptr);
        std::shared_ptr<settings::PrinterEnv> copy = printer->clone();
        copy->getPropFile()->set(
            QString::fromLatin1(settings::PropPortFile::KEY_DIRECTORY),
            demo() + QStringLiteral("/Output/the prints of the demo printer, kept for the tour"));
        dialogFrom(
            [&manage, copy] {
                printers::AbPortDialog::openForPort(foundation::OutPortLiteral::PORT_FILE, manage,
                                                    copy);
            },
            QStringLiteral("file-port"), "the File port settings");
        // The printer's settings, as its Properties button opens them: the Color list names the
        // printer's colour (inner model) as the table does, chosen, also where the model has one.
        dialogFrom(
            [&manage, copy] { printers::PrinterPropertyDialog dialog(manage, copy); },
            QStringLiteral("printer-settings"), "the printer settings",
            [copy](QDialog &dialog) {
                const auto *colours = dialog.findChild<QListWidget *>(
                    printers::AbPrinterSettingDialog::LST_INER);
                ASSERT_NE(colours, nullptr);
                EXPECT_FALSE(copy->getInnerModel().isEmpty());
                EXPECT_EQ(test::str(colours->currentItem() ? colours->currentItem()->text()
                                                           : QStringLiteral("(none chosen)")),
                          test::str(copy->getInnerModel()));
            });
        // Closing the window would end the program: it is put away as the program would at its
        // end.
        manage->hide();
        delete manage.data();
    }

    // The layout preview opens showing the job being edited, whole.
    void lookAtJob(editor::AbJobEditor *editor, const QString &key)
    {
        auto *tabs = editor->findChild<QTabWidget *>(QStringLiteral("tp_______"));
        ASSERT_NE(tabs, nullptr);
        auto *pane = qobject_cast<editor::AbImageEditPanel *>(tabs->currentWidget());
        ASSERT_NE(pane, nullptr);
        auto *preview = dynamic_cast<layout::AbLayoutPreviewPanel *>(pane->getLayoutPreview());
        ASSERT_NE(preview, nullptr);
        gui::StrategicViewer *viewer = preview->getPreviewPanel()->_getViewer();
        const gui::StrategicCanvas &canvas = viewer->getCanvas();
        const QPointF shift =
            canvas.isUseClip() ? QPointF(canvas.getDrawArea().topLeft()) : QPointF();
        const std::shared_ptr<layout::AbJobPainter> job =
            preview->getJobPainterMapper().getJobPainter(key);
        ASSERT_NE(job, nullptr);
        const QRect shown = job->getJobRect(true, canvas).translated(shift).toAlignedRect();
        EXPECT_TRUE(viewer->visibleRegion().boundingRect().contains(shown))
            << "the job at " << shown.x() << "," << shown.y() << " " << shown.width() << "x"
            << shown.height() << " lies outside the shown part of the preview "
            << test::str(QStringLiteral("%1,%2 %3x%4 of %5x%6")
                             .arg(viewer->visibleRegion().boundingRect().x())
                             .arg(viewer->visibleRegion().boundingRect().y())
                             .arg(viewer->visibleRegion().boundingRect().width())
                             .arg(viewer->visibleRegion().boundingRect().height())
                             .arg(viewer->width())
                             .arg(viewer->height()))
            << ", open " << i_iOpen;
        // Each ruler shows its labels whole in the part of it in sight: no label runs past either
        // end (a label cut there reads as another number, "40" for 400).
        gui::ScaleViewerSpnPanel *rulers = preview->getPreviewPanel()->_getViewerSpnPanel();
        const struct {
            const char *sRuler;
            gui::StrategicViewer *pRuler;
            bool bVertical;
        } scales[] = {{"feed", rulers->getScaleV(), true}, {"scan", rulers->getScaleH(), false}};
        for (const auto &[ruler, scale, vertical] : scales) {
            QWidget *sight = scale ? scale->parentWidget() : nullptr;
            ASSERT_NE(sight, nullptr) << ruler;
            const QImage shot = sight->grab().toImage();
            const auto isLabel = [&shot](int x, int y) {
                const QColor at(shot.pixel(x, y));
                return at.green() > at.red() + 60 && at.green() > at.blue() + 60;
            };
            const int along = vertical ? shot.height() : shot.width();
            const int across = vertical ? shot.width() : shot.height();
            for (const int end : {0, along - 1}) {
                int inked = 0;
                for (int i = 0; i < across; ++i)
                    inked += vertical ? isLabel(i, end) : isLabel(end, i);
                EXPECT_EQ(inked, 0) << "the " << ruler << " ruler's label runs past its end at "
                                    << end << " of " << along << ", open " << i_iOpen;
            }
        }
        // It opens fitted to the width of the media (the printer's table) in the viewport as it
        // is shown: the fit button changes nothing.
        layout::AbPreviewPanel *panel = preview->getPreviewPanel();
        QAbstractButton *fit =
            panel->_getButton(QString::fromLatin1(layout::VrPreviewPanel::BTN_FIT));
        if (!fit)
            fit = panel->_getButton(QString::fromLatin1(layout::FlPreviewPanel::BTN_FIT));
        ASSERT_NE(fit, nullptr);
        const double opened = panel->getMagnification();
        const QSize viewport = panel->_getViewerSpnPanel()->getViewport()->size();
        ASSERT_GT(opened, 0.0) << "open " << i_iOpen;
        fit->click();
        QCoreApplication::processEvents();
        EXPECT_NEAR(panel->getMagnification(), opened, opened * 1e-6)
            << "opened at " << opened << " in a viewport of " << viewport.width() << "x"
            << viewport.height() << ", fitted " << panel->getMagnification() << " in "
            << panel->_getViewerSpnPanel()->getViewport()->width() << "x"
            << panel->_getViewerSpnPanel()->getViewport()->height() << ", open " << i_iOpen;
    }

    QStringList logLines(const QString &what) const
    {
        QFile log(demo() + QStringLiteral("/Log/APPLICATION.log.0"));
        if (!log.open(QIODevice::ReadOnly))
            return {QStringLiteral("(no log)")};
        return QString::fromUtf8(log.readAll()).split(u'\n').filter(what);
    }

    // The colour replacement tab as an operator first uses it, in the editor at the size it
    // opened at: the colours of the page listed, the first one given the last output ink at
    // full (the special ink of a white-ink set) and Set. Then the output fields and Set are in
    // sight and every text of the entry table is whole.
    void lookAtReplacement(editor::AbJobEditor *editor)
    {
        color::ReplacePanel *tab = nullptr;
        openReplaceTab(*editor, tab);
        if (HasFatalFailure())
            return;
        color::ReplaceGroup *group = tab->getGroup();
        ASSERT_TRUE(replaceSettled(*group, *editor)) << test::str(said());
        color::MultiColorReplacePanel *multi = group->getMultiPanel();
        group->getReplaceTabs()->setCurrentWidget(multi);
        QCoreApplication::processEvents();
        const std::string where = "replacement tab, open " + std::to_string(i_iOpen);
        // "Colors on the page" lists a colour of the page once the preset replaces it.
        QTableView *table = multi->getTablePanel()->getTable();
        ASSERT_EQ(multi->getTablePanel()->getDisplayMode(),
                  color::ReplaceTablePanel::DSP_IMAGE_USED);
        ASSERT_FALSE(group->getColors().vectorColors.empty()) << where;
        const int colour = *group->getColors().vectorColors.begin();

        color::ReplaceListPanel *list = tab->getListPanel();
        list->getComboBox()->setEditText(QStringLiteral("Tour %1").arg(i_iOpen));
        ASSERT_TRUE(list->getAddButton()->isEnabled());
        list->getAddButton()->click();
        ASSERT_TRUE(replaceSettled(*group, *editor));
        ASSERT_NE(list->getOpenProperty(), nullptr) << test::str(EditorSteps::guidanceOf(*editor));
        // The colour picked as a click on the preview picks it.
        multi->reportSelecteReplaceInfo();
        multi->reportSelecteReplaceInfoChanged(std::nullopt, colour, true);
        QCoreApplication::processEvents();
        ASSERT_EQ(group->getSelectedKcmy(), std::optional<int>(colour)) << where;
        color::MultiColorSetupPanel *setup = multi->getMultiSetupPanel();
        const int inks = int(multi->getInks().size());
        for (int row = 0; row < inks; ++row)
            setup->getInkSpinner(row)->setValue(row == inks - 1 ? 100.0 : 0.0);
        ASSERT_TRUE(setup->getSetupButton()->isEnabled()) << where;
        setup->getSetupButton()->click();
        ASSERT_TRUE(replaceSettled(*group, *editor));
        QCoreApplication::processEvents();
        snapWindow(editor, QStringLiteral("tour-%1-replace-set-%2")
                               .arg(QString::fromLatin1(GetParam()))
                               .arg(i_iOpen));
        EXPECT_FALSE(table->model()->index(0, 2).data().toString().isEmpty()) << where;
        expectMultiTabInSight(*group, where);
        // The gradation tab's titles whole too.
        group->getReplaceTabs()->setCurrentWidget(group->getGradationPanel());
        QCoreApplication::processEvents();
        QTableView *tones = group->getGradationPanel()->getTablePanel()->getTable();
        for (int column = 0; column < tones->model()->columnCount(); ++column)
            EXPECT_GE(tones->horizontalHeader()->sectionSize(column),
                      tones->horizontalHeader()->sectionSizeHint(column))
                << where << ": gradation title \""
                << test::str(tones->model()->headerData(column, Qt::Horizontal).toString())
                << "\"";
        // Their columns in sight, as far as the previews beside them leave room.
        const QWidget *previews = group->getPreviewTabs();
        EXPECT_TRUE(tones->horizontalHeader()->length() <= tones->viewport()->width()
                    || previews->width() <= previews->minimumSizeHint().width())
            << where << ": the gradation titles run " << tones->horizontalHeader()->length()
            << " px in a table " << tones->viewport()->width() << " px wide, beside previews "
            << previews->width() << " px wide (at least " << previews->minimumSizeHint().width()
            << ")";
        group->getReplaceTabs()->setCurrentWidget(multi);
        if (auto *tabs = editor->findChild<QTabWidget *>(QStringLiteral("tp_______")))
            tabs->setCurrentIndex(0);
        QCoreApplication::processEvents();
    }

    // The editor's Print conditions tab opened as an operator opens it, with a click on its
    // title: its device-profile columns and its divider as it shows them.
    void lookAtPrintConditions(editor::AbJobEditor *editor)
    {
        auto *tabs = editor->findChild<QTabWidget *>(QString::fromLatin1(editor::AbJobEditor::TAB_FUNC));
        ASSERT_NE(tabs, nullptr);
        // Made when first shown: found by its key.
        const int index = EditorSteps::tabIndexOf(*editor, editor::AbJobEditor::PNL_CONDITIONS);
        ASSERT_GE(index, 0);
        tabs->setCurrentIndex(0);
        QCoreApplication::processEvents();
        // Pressed and released through the window, as the mouse does: the tab changes while the
        // button is down.
        QTabBar *titles = tabs->tabBar();
        const QPoint at = titles->mapTo(editor, titles->tabRect(index).center());
        QTest::mousePress(editor->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        QCoreApplication::processEvents();
        QTest::mouseRelease(editor->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        QCoreApplication::processEvents();
        ASSERT_EQ(tabs->currentIndex(), index);
        auto *conditions = qobject_cast<printcondition::AbConditionsPanel *>(tabs->widget(index));
        ASSERT_NE(conditions, nullptr);
        snapWindow(editor, QStringLiteral("tour-%1-print-conditions-%2")
                               .arg(QString::fromLatin1(GetParam()))
                               .arg(i_iOpen));
        auto *split = conditions->findChild<QSplitter *>(
            QString::fromLatin1(printcondition::AbConditionsPanel::SPL_VERTICAL));
        auto *table = conditions->findChild<QTableView *>(
            QString::fromLatin1(printcondition::DeviceProfilePanel::TBL_PROFILE));
        ASSERT_NE(split, nullptr);
        ASSERT_NE(table, nullptr);
        // The job's profile, chosen in the table, is one the ink set the printer is set up with
        // prints.
        const auto *profiles = dynamic_cast<const printcondition::AbProfileTableModel *>(table->model());
        ASSERT_NE(profiles, nullptr);
        const std::optional<printcondition::ProfileInfo> chosen = profiles->getCurrentProfile();
        ASSERT_TRUE(chosen && chosen->getProfileProperty()) << "open " << i_iOpen;
        const auto printer = settings::ModelControler::getInstance().getPrinterEnv(
            editor::EditorControler::getInstance().getPrinterNo());
        ASSERT_TRUE(printer && printer->getPropSetup());
        const settings::DeviceProfile &profile = *chosen->getProfileProperty();
        EXPECT_TRUE(foundation::InkLiteral::isSpecifiableInkset(
            profile.getInteger(QStringLiteral("InkTypeCode")), printer->getPropSetup()->getInktype(0),
            profile.getInteger(QStringLiteral("ColorsetCode")),
            printer->getPropSetup()->getColorset(0)))
            << test::str(chosen->getName()) << " on the loaded ink set "
            << printer->getPropSetup()->getInktype(0) << "/" << printer->getPropSetup()->getColorset(0);
        QList<int> widths;
        for (int column = 0; column < table->model()->columnCount(); ++column)
            widths << table->horizontalHeader()->sectionSize(column);
        i_oPrintConditions.push_back({widths, split->sizes()});
        const auto &[firstWidths, firstSizes] = i_oPrintConditions.front();
        EXPECT_EQ(widths, firstWidths) << "device-profile columns, open " << i_iOpen;
        EXPECT_EQ(split->sizes(), firstSizes) << "Print conditions divider, open " << i_iOpen;
        i_sLooking = QStringLiteral("editor-print-conditions");
        i_oPlaced_m[i_sLooking].push_back(Placement{editor->geometry(), {}});
        lookAtContent(editor, i_sLooking);
        lookAtDeviceAdjustment(*conditions);
        tabs->setCurrentIndex(0);
        QCoreApplication::processEvents();
    }

    // The Device Adjustment tab, where the model has one, with its divider pushed as far
    // towards the preset list as it goes (as a divider left so, or a narrow window, places it):
    // the list shows each preset's name whole and the name field beside Add has room for one.
    void lookAtDeviceAdjustment(printcondition::AbConditionsPanel &conditions)
    {
        auto *adjust = conditions.findChild<printcondition::DeviceAdjustPanel *>();
        if (!adjust)
            return;
        auto *pages = qobject_cast<QTabWidget *>(adjust->parentWidget()
                                                     ? adjust->parentWidget()->parentWidget()
                                                     : nullptr);
        ASSERT_NE(pages, nullptr);
        const int shownBefore = pages->currentIndex();
        pages->setCurrentWidget(adjust);
        QCoreApplication::processEvents();
        auto *split = adjust->findChild<QSplitter *>(
            QString::fromLatin1(printcondition::DeviceAdjustPanel::SPL_SIDE));
        auto *list = adjust->findChild<QListView *>(
            QString::fromLatin1(printcondition::DeviceAdjustListPanel::LST_PRESET));
        auto *name = adjust->findChild<QLineEdit *>(
            QString::fromLatin1(printcondition::DeviceAdjustListPanel::TXT_NAME));
        ASSERT_TRUE(split && list && name);
        const QList<int> left = split->sizes();
        split->setSizes({1, left.value(0) + left.value(1) - 1});
        QCoreApplication::processEvents();
        snapWindow(adjust->window(), QStringLiteral("tour-%1-device-adjustment-narrow-%2")
                                         .arg(QString::fromLatin1(GetParam()))
                                         .arg(i_iOpen));
        QStyleOptionViewItem option;
        option.initFrom(list);
        int widest = 0;
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QModelIndex item = list->model()->index(row, 0);
            widest = std::max(widest, name->fontMetrics().horizontalAdvance(item.data().toString()));
            EXPECT_GE(list->viewport()->width(), list->itemDelegate()->sizeHint(option, item).width())
                << "device adjustment list \"" << test::str(item.data().toString()) << "\", open "
                << i_iOpen;
        }
        EXPECT_GE(textRoom(*name), widest) << "device adjustment name field, open " << i_iOpen;
        split->setSizes(left);
        pages->setCurrentIndex(shownBefore);
        QCoreApplication::processEvents();
    }

    // The mouse wheel turned over a field of the editor's layout column that has no focus:
    // the column scrolls, the field keeps its value.
    void lookAtWheel(editor::AbJobEditor *editor)
    {
        auto *tabs = editor->findChild<QTabWidget *>(QString::fromLatin1(editor::AbJobEditor::TAB_FUNC));
        ASSERT_NE(tabs, nullptr);
        tabs->setCurrentIndex(0);
        QCoreApplication::processEvents();
        auto *column = tabs->currentWidget()->findChild<QScrollArea *>(
            QString::fromLatin1(editor::AbImageEditPanel::SCP_EDIT));
        ASSERT_NE(column, nullptr);
        QScrollBar *bar = column->verticalScrollBar();
        bar->setValue(bar->minimum());
        QCoreApplication::processEvents();
        // The lowest field in sight, so that the column has room to scroll past it.
        QAbstractSpinBox *field = nullptr;
        for (QAbstractSpinBox *box : column->widget()->findChildren<QAbstractSpinBox *>()) {
            if (!box->isVisible() || !box->isEnabled())
                continue;
            const QRect shown(box->mapTo(column->viewport(), QPoint()), box->size());
            if (column->viewport()->rect().contains(shown)
                && (!field || box->mapTo(column->viewport(), QPoint()).y()
                                  > field->mapTo(column->viewport(), QPoint()).y()))
                field = box;
        }
        ASSERT_NE(field, nullptr);
        if (QWidget *focused = QApplication::focusWidget(); focused && field->isAncestorOf(focused))
            focused->clearFocus();
        field->clearFocus();
        const QString before = field->text();
        const int scrolled = bar->value();
        // Turned up, then down three notches each (a field at an end of its range takes only
        // one way), delivered as the window system delivers it.
        for (const int delta : {120, -120}) {
            turnWheel(*field, delta);
            EXPECT_EQ(test::str(field->text()), test::str(before))
                << test::str(pathOf(field, editor)) << " turned " << delta << ", open " << i_iOpen;
        }
        snapWindow(editor, QStringLiteral("tour-%1-layout-wheel-%2")
                               .arg(QString::fromLatin1(GetParam()))
                               .arg(i_iOpen));
        EXPECT_FALSE(field->hasFocus()) << "the wheel gives no focus, open " << i_iOpen;
        if (bar->maximum() > scrolled) {
            EXPECT_GT(bar->value(), scrolled) << "the layout column scrolls, open " << i_iOpen;
        }
        bar->setValue(bar->minimum());
        QCoreApplication::processEvents();
    }

    // The job tables, each shown as the operator shows it: every title and value whole (the
    // printer tab's "Method" too).
    void lookAtJobTables()
    {
        QTabWidget *tabs = i_pWindow->getTabbedPane();
        for (const auto &[name, table] : jobTables()) {
            showTabOf(table);
            QCoreApplication::processEvents();
            snapWindow(i_pWindow, QStringLiteral("tour-%1-%2")
                                      .arg(QString::fromLatin1(GetParam()), name)
                                      .replace(u' ', u'-'));
            lookAtColumns(table);
        }
        tabs->setCurrentIndex(0);
        QCoreApplication::processEvents();
    }

    // Each job clicked in the job list as an operator clicks it: the Group column names the
    // group kind of the clicked job's group, which for a job laid out alone is its own row, and
    // is blank on every other row.
    void lookAtGroupColumn(EditorSteps &steps)
    {
        QTableView *table = i_pWindow->getListTable();
        const int group = i_pList->findColumn(QString::fromLatin1(shell::JobInfo::GROUP));
        ASSERT_GE(group, 0);
        ASSERT_GE(i_pList->rowCount(), 2);
        // The poster last: the tour goes on with it chosen.
        for (const QString &file : {QStringLiteral("leaflet.pdf"), QStringLiteral("poster.pdf")}) {
            const QRect cell = table->visualRect(i_pList->index(steps.rowOf(file), 0));
            QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
            QCoreApplication::processEvents();
            QStringList shown;
            for (int row = 0; row < i_pList->rowCount(); ++row)
                shown << i_pList->index(row, group).data().toString();
            const int clicked = steps.rowOf(file);
            for (int row = 0; row < shown.size(); ++row) {
                EXPECT_EQ(shown.value(row).isEmpty(), row != clicked)
                    << "the Group column after a click on " << test::str(file) << ": \""
                    << test::str(shown.join(QStringLiteral("\", \""))) << "\"";
            }
        }
    }

    void tour();
    // Opens each window and dialog once more and looks at it.
    void openAll(EditorSteps &steps);

    // Opened this many times so far.
    int i_iOpen = 0;
    // The window looked at now.
    QString i_sLooking;
    QStringList i_sSeen_l;
    QStringList i_sTitle_l;
    // The titles of each window, each open.
    std::map<QString, QStringList> i_sTitle_m;
    std::map<QString, std::vector<Placement>> i_oPlaced_m;
    // The device-profile column widths and the divider of the Print conditions tab, each open.
    std::vector<std::pair<QList<int>, QList<int>>> i_oPrintConditions;
    test::ScopedEnv i_oModel;
};

void WindowTourStartTest::tour()
{
    started();
    if (HasFatalFailure())
        return;
    // Every model the demo can register has its picture and its window icon.
    const gui::ResourceLoader &pictures = gui::ResourceLoader::getInstance();
    const QList<settings::ModelItem> models =
        settings::ModelControler::getInstance().getSupportedModels();
    EXPECT_FALSE(models.isEmpty());
    for (const settings::ModelItem &model : models) {
        EXPECT_TRUE(pictures.getModelImage(model.getCode(), model.getSubCode()))
            << test::str(model.getModelKey());
        EXPECT_TRUE(pictures.getModelIconImage(model.getCode(), model.getSubCode()))
            << test::str(model.getModelKey());
    }
    EXPECT_TRUE(pictures.getVersionImage(foundation::AppStat::getInstance().getVendor()));

    spool(QStringLiteral("poster.pdf"));
    if (HasFatalFailure())
        return;
    spool(QStringLiteral("leaflet.pdf"));
    if (HasFatalFailure())
        return;
    EditorSteps steps(*i_pWindow, *i_pList);
    lookAtGroupColumn(steps);
    QItemSelectionModel *selection = i_pWindow->getTabler()->getActiveTable();
    selection->select(i_pList->index(steps.rowOf(QStringLiteral("poster.pdf")), 0),
                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    look(i_pWindow, QStringLiteral("main-window"));
    lookAtColumns(i_pWindow->getListTable());
    lookAtRowTexts(i_pWindow->getListTable());
    // The slider beside the job list says what it sets.
    const auto *rowHeight = i_pWindow->findChild<QSlider *>(QStringLiteral("sd000____"));
    ASSERT_NE(rowHeight, nullptr);
    EXPECT_FALSE(rowHeight->toolTip().isEmpty());
    for (i_iOpen = 1; i_iOpen <= 3; ++i_iOpen) {
        openAll(steps);
        if (HasFatalFailure())
            return;
    }
    expectNothingMoved();
    lookAtJobTables();
}

void WindowTourStartTest::openAll(EditorSteps &steps)
{
    // The main window's dialogs, with the job selected.
    const struct {
        const char *sCommand;
        const char *sName;
    } dialogs[] = {
        {"ac005o122", "job-properties"}, {"ac000o102", "add-files"}, {"ac023o128", "options"},
        {"ac028o136", "about"},          {"ac026o134", "backup"},    {"ac027o135", "restore"},
    };
    for (const auto &dialog : dialogs) {
        dialogOf(dialog.sCommand, QString::fromLatin1(dialog.sName));
        if (HasFatalFailure())
            return;
    }

    // The job editor, each of its tabs, and the condition window it opens.
    steps.edit({QStringLiteral("poster.pdf")});
    ASSERT_TRUE(test::waitUntil([] { return EditorSteps::openEditor() != nullptr; }))
        << test::str(said());
    editor::AbJobEditor *editor = EditorSteps::openEditor();
    look(editor, QStringLiteral("editor"));
    lookAtJob(editor, steps.subDirOf(QStringLiteral("poster.pdf")));
    lookAtWheel(editor);
    if (HasFatalFailure())
        return;
    lookAtPrintConditions(editor);
    if (HasFatalFailure())
        return;
    lookAtTabs(editor, QStringLiteral("editor"));
    lookAtReplacement(editor);
    if (HasFatalFailure())
        return;
    auto *conditionButton = editor->findChild<QAbstractButton *>(
        QString::fromLatin1(editor::EditorGeneralPanel::BTN_CONDITION));
    ASSERT_NE(conditionButton, nullptr);
    conditionButton->click();
    auto *controler = dynamic_cast<conditions::AbEditableConditionControler *>(
        foundation::ClassUtil::getConditionControlerInstance(
            editor::EditorControler::getInstance().getPrinterNo(), 0));
    ASSERT_NE(controler, nullptr);
    auto *conditions =
        dynamic_cast<conditionwindow::AbConditionWindowFrame *>(controler->getConditionWindow());
    look(conditions, QStringLiteral("condition-window"));
    if (conditions) {
        // The demo's condition chosen, as an operator chooses one: its tabs show its values.
        conditions->getListPanel()->selectCondition(QStringLiteral("Demo"));
        QCoreApplication::processEvents();
        ASSERT_NE(conditions->getListPanel()->getSelectedCondition(), nullptr);
        lookAtTabs(conditions, QStringLiteral("condition-window"));
    }
    editor->reportCancelEdit();
    ASSERT_TRUE(test::waitUntil([] { return EditorSteps::openEditor() == nullptr; }))
        << test::str(said());

    lookAtPrinterManagement();
}

TEST_P(WindowTourStartTest, EveryWindowHasItsTextsPicturesAndSize)
{
    runProgram([this] { tour(); });
    const QString once = QStringLiteral(
        "job-properties add-files options about backup restore editor condition-window "
        "printer-management file-port printer-settings");
    EXPECT_EQ(test::str(i_sSeen_l.join(u' ')),
              test::str(QStringLiteral("main-window %1 %1 %1").arg(once)));
    EXPECT_EQ(test::str(logLines(QStringLiteral("NO RESOURCE")).join(u'\n')), "");
    EXPECT_EQ(test::str(logLines(QStringLiteral("cannot be read")).join(u'\n')), "");
    // An empty set-up entry is no fault worth a report.
    EXPECT_EQ(test::str(logLines(QStringLiteral("is no integer")).join(u'\n')), "");
    // Every driver file the version record looks at has its version.
    EXPECT_EQ(test::str(logLines(QStringLiteral("version of the file")).join(u'\n')), "");
    // Titles that name the product's version show it.
    for (const QString &title : i_sTitle_l)
        EXPECT_FALSE(title.contains(QStringLiteral("[v]"))) << test::str(title);
    // The file dialogs of the File menu are titled as their commands, on every open.
    const struct {
        const char *sWindow;
        const char *sCommand;
    } named[] = {{"add-files", "o102"}, {"backup", "o134"}, {"restore", "o135"}};
    for (const auto &[window, command] : named) {
        QString title = foundation::LiteralLocalizer::getString(QString::fromLatin1(command));
        title.remove(QRegularExpression(QStringLiteral("\\.+$")));
        const QStringList expected{title, title, title};
        EXPECT_EQ(test::str(i_sTitle_m[QString::fromLatin1(window)].join(u'|')),
                  test::str(expected.join(u'|')))
            << window;
    }
}

// A roll printer, a flatbed and a flatbed with white ink.
INSTANTIATE_TEST_SUITE_P(Models, WindowTourStartTest,
                         ::testing::Values("010501", "060101", "040202"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             return std::string(info.param);
                         });

} // namespace
} // namespace kelp::startuptest
