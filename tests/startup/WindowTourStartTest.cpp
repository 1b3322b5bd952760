// Every window and dialog the main window and the job editor reach, opened on the demo
// installation as an operator opens them on a first start: none looks up a text the
// installation lacks ("NO RESOURCE" in the log), every picture the windows name can be read,
// and each opens at least at the size its content asks for. Pictures of every window are saved
// when KELP_SCREENSHOT_DIR is set.
#include "DemoProgramTest.h"

#include "conditions/AbEditableConditionControler.h"
#include "conditionwindow/ui/AbConditionWindowFrame.h"

#include "gui/ResourceLoader.h"
#include "gui/ui/WindowSizing.h"
#include "settings/ModelControler.h"
#include "settings/ModelItem.h"

#include "foundation/AppStat.h"
#include "foundation/ClassUtil.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QAbstractItemDelegate>
#include <QtWidgets/QDialog>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QStyleOptionViewItem>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>

#include <algorithm>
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

class WindowTourStartTest : public DemoProgramTest {
protected:
    // A window as it opened: its picture saved, its size checked against its content.
    void look(QWidget *window, const QString &name)
    {
        ASSERT_NE(window, nullptr) << test::str(name);
        QCoreApplication::processEvents();
        snapWindow(window, QStringLiteral("tour-") + name);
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
    }

    // Every tab of the window's tab panes, each shown and looked at, and so every tab of the
    // tab panes inside them.
    void lookAtTabs(QWidget *window, const QString &name)
    {
        for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
            if (tabs->isVisibleTo(window) && !gui::WindowSizing::isNestedTabPane(*tabs, *window))
                lookAtTabsOf(window, tabs, name);
        }
    }
    void lookAtTabsOf(QWidget *window, QTabWidget *tabs, const QString &name)
    {
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QCoreApplication::processEvents();
            QWidget *page = tabs->widget(i);
            const QString shown =
                QStringLiteral("%1-%2-%3").arg(name, tabs->objectName(), page->objectName());
            snapWindow(window, QStringLiteral("tour-") + shown);
            for (QTabWidget *inner : page->findChildren<QTabWidget *>()) {
                if (inner->isVisibleTo(window) && !gui::WindowSizing::isNestedTabPane(*inner, *page))
                    lookAtTabsOf(window, inner, shown);
            }
        }
        tabs->setCurrentIndex(0);
    }

    // Runs a main-window command that opens a modal dialog; looks at the dialog and closes it.
    void dialogOf(const char *command, const QString &name)
    {
        auto shown = std::make_shared<bool>(false);
        auto tries = std::make_shared<int>(0);
        auto *poll = new QTimer();
        poll->setInterval(20);
        QObject::connect(poll, &QTimer::timeout, [this, poll, shown, tries, name] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog && ++*tries < 1500)
                return;
            poll->stop();
            poll->deleteLater();
            if (!dialog)
                return;
            *shown = true;
            look(dialog, name);
            lookAtTabs(dialog, name);
            dialog->reject();
        });
        poll->start();
        i_pWindow->getActionMapper()->forceCommand(QString::fromLatin1(command), std::nullopt);
        ASSERT_TRUE(test::waitUntil([shown] { return *shown; })) << command << test::str(said());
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

    QStringList logLines(const QString &what) const
    {
        QFile log(demo() + QStringLiteral("/Log/APPLICATION.log.0"));
        if (!log.open(QIODevice::ReadOnly))
            return {QStringLiteral("(no log)")};
        return QString::fromUtf8(log.readAll()).split(u'\n').filter(what);
    }

    void tour();

    QStringList i_sSeen_l;
    QStringList i_sTitle_l;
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
    EditorSteps steps(*i_pWindow, *i_pList);
    QItemSelectionModel *selection = i_pWindow->getTabler()->getActiveTable();
    selection->select(i_pList->index(steps.rowOf(QStringLiteral("poster.pdf")), 0),
                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    look(i_pWindow, QStringLiteral("main-window"));
    lookAtColumns(i_pWindow->getListTable());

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
    lookAtTabs(editor, QStringLiteral("editor"));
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
    if (conditions)
        lookAtTabs(conditions, QStringLiteral("condition-window"));
    editor->reportCancelEdit();
    ASSERT_TRUE(test::waitUntil([] { return EditorSteps::openEditor() == nullptr; }))
        << test::str(said());
}

TEST_F(WindowTourStartTest, EveryWindowHasItsTextsPicturesAndSize)
{
    runProgram([this] { tour(); });
    EXPECT_EQ(test::str(i_sSeen_l.join(u' ')),
              "main-window job-properties add-files options about backup restore editor "
              "condition-window");
    EXPECT_EQ(test::str(logLines(QStringLiteral("NO RESOURCE")).join(u'\n')), "");
    EXPECT_EQ(test::str(logLines(QStringLiteral("cannot be read")).join(u'\n')), "");
    // Titles that name the product's version show it.
    for (const QString &title : i_sTitle_l)
        EXPECT_FALSE(title.contains(QStringLiteral("[v]"))) << test::str(title);
}

} // namespace
} // namespace kelp::startuptest
