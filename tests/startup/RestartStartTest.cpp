// The job tables across a real restart: the program started twice on one demo installation, each
// start in a process of its own as an operator starts it again, shows the job list's and the
// printer tab's columns as wide as the first start left them, and the "Method", "File name" and
// "File size" cells whole on one line in both starts.
#include "DemoProgramTest.h"

#include "engine/ui/ExecJobPanel.h"
#include "settings/ModelControler.h"
#include "shell/AbJobTableModel.h"
#include "shell/JobInfo.h"

#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtWidgets/QAbstractItemDelegate>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionViewItem>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>

#include <algorithm>

namespace kelp::startuptest {
namespace {

// Where one start writes what it saw, and the installation and stores it starts on.
constexpr const char *RECORD = "KELP_RESTART_RECORD";
constexpr const char *KEPT_DEMO = "KELP_RESTART_DEMO";
constexpr const char *KEPT_STORES = "KELP_RESTART_STORES";
// The test that makes one such start.
constexpr const char *ONE_START = "RestartStartTest.DISABLED_OneStartOfTheKeptInstallation";

class RestartStartTest : public DemoProgramTest {
protected:

    // The "Method", "File name" and "File size" cells of table each on one line: their column
    // is as wide as the text beside the margins the style keeps when it lays out a wrapping text.
    void expectWholeCells(QTableView *table, const QString &name)
    {
        const auto *model = dynamic_cast<const shell::AbJobTableModel *>(table->model());
        ASSERT_NE(model, nullptr) << test::str(name);
        const int margin =
            4 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
        QStyleOptionViewItem option;
        option.initFrom(table);
        for (const char *key : {shell::JobInfo::METHOD, shell::JobInfo::FILE,
                                shell::JobInfo::FILESIZE}) {
            const int column = model->getKeys().indexOf(QString::fromLatin1(key));
            if (column < 0 || table->isColumnHidden(column))
                continue;
            QAbstractItemDelegate *renderer = table->itemDelegateForColumn(column);
            if (!renderer)
                renderer = table->itemDelegate();
            for (int row = 0; row < model->rowCount(); ++row) {
                const QModelIndex cell = model->index(row, column);
                const QString text = cell.data(Qt::DisplayRole).toString();
                const int needed =
                    std::max(renderer->sizeHint(option, cell).width(),
                             table->fontMetrics().horizontalAdvance(text) + margin);
                EXPECT_GE(table->horizontalHeader()->sectionSize(column), needed)
                    << test::str(name) << " \""
                    << test::str(model->headerData(column, Qt::Horizontal).toString())
                    << "\" cell \"" << test::str(text) << "\"";
            }
        }
    }

    // One start: the poster spooled unless an earlier start left it; each job table shown as
    // the operator shows it, its cells looked at and its column widths written to the record,
    // one line a table.
    void lookAndRecord(const QString &record)
    {
        started();
        if (HasFatalFailure())
            return;
        EditorSteps steps(*i_pWindow, *i_pList);
        if (steps.rowOf(QStringLiteral("poster.pdf")) < 0)
            spool(QStringLiteral("poster.pdf"));
        if (HasFatalFailure())
            return;
        QStringList lines;
        QTabWidget *tabs = i_pWindow->getTabbedPane();
        for (const auto &[name, table] : jobTables()) {
            showTabOf(table);
            ASSERT_TRUE(test::waitUntil([table = table] { return table->isVisible(); }))
                << test::str(name);
            QCoreApplication::processEvents();
            snapWindow(i_pWindow, QStringLiteral("restart-%1-%2")
                                      .arg(qEnvironmentVariable("KELP_RESTART_START"), name));
            expectWholeCells(table, name);
            QStringList widths{name};
            for (int column = 0; column < table->model()->columnCount(); ++column)
                widths << QString::number(table->horizontalHeader()->sectionSize(column));
            lines << widths.join(u' ');
        }
        tabs->setCurrentIndex(0);
        QFile out(record);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(lines.join(u'\n').toUtf8());
    }

    // This test program run once more, as a process of its own, to start the program on this
    // test's installation; the widths it recorded, one line a table.
    QStringList startInAProcess(int start)
    {
        const QString record = store("restart-%1.txt").arg(start);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(RECORD), record);
        env.insert(QString::fromLatin1(KEPT_DEMO), demo());
        env.insert(QString::fromLatin1(KEPT_STORES), i_oStore.path());
        env.insert(QStringLiteral("KELP_RESTART_START"), QString::number(start));
        return runOneStart(ONE_START, env, record, start);
    }
};

TEST_F(RestartStartTest, JobTablesKeepTheirColumnsAcrossARestart)
{
    makeDemoInstallation(demo());
    if (HasFatalFailure())
        return;
    const QStringList first = startInAProcess(1);
    if (HasFailure())
        return;
    EXPECT_EQ(first.size(), 2) << test::str(first.join(u'\n'));
    const QStringList second = startInAProcess(2);
    EXPECT_EQ(test::str(second.join(u'\n')), test::str(first.join(u'\n')));
}

// One start of the program on an installation a test above kept, run by that test in a process
// of its own; skipped in a plain run of the suite.
TEST_F(RestartStartTest, DISABLED_OneStartOfTheKeptInstallation)
{
    const QString record = qEnvironmentVariable(RECORD);
    ASSERT_FALSE(record.isEmpty());
    adoptInstallation(qEnvironmentVariable(KEPT_DEMO), qEnvironmentVariable(KEPT_STORES));
    program::ProgramWiring::install();
    startProgram({}, [&] {
        lookAndRecord(record);
        QCoreApplication::exit(0);
    });
}

} // namespace
} // namespace kelp::startuptest
