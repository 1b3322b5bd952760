/*
 * Exercises the table models behind the job lists without a tabler or any stored jobs. The tests
 * fill a model with rows built by jobTableRow, whose sub directory name identifies the row, then
 * sort, edit or mark it and read the rows back in model order. Column places are looked up by key
 * with findColumn, since they differ from one kind of table to the next. JobComparator is also
 * tested directly, as the source of the text order.
 */
#include "shell/ExecListTableModel.h"
#include "shell/JobComparator.h"
#include "shell/MpEditableListTableModel.h"
#include "shell/MpVqxListTableModel.h"

#include "foundation/logging/JobStatLiteral.h"
#include "foundation/logging/MethodLiteral.h"

#include <QtCore/QItemSelectionModel>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

namespace kelp::shell {
namespace {

// The size is put only when given, so a row can lack the value altogether, which sorts differently
// from a size of some number.
JobInfo jobTableRow(const QString &subDir, const QString &file, int cycle,
                    std::optional<qint64> size = std::nullopt)
{
    JobInfo info(subDir, 1, foundation::MethodLiteral::IDX_COLOR);
    info.put(QString::fromLatin1(JobInfo::FILE), file);
    info.put(QString::fromLatin1(JobInfo::CYCLE), cycle);
    if (size)
        info.put(QString::fromLatin1(JobInfo::FILESIZE), *size);
    QImage thumb(2, 2, QImage::Format_RGB32);
    thumb.fill(cycle);
    info.put(QString::fromLatin1(JobInfo::THUMB), thumb);
    return info;
}

// Sub directory names in the model's current row order, which makes the outcome of a sort readable
// as a list.
QStringList jobTableOrder(const AbJobTableModel &model)
{
    QStringList names;
    for (const JobInfo &info : model.getJobs())
        names << info.getSubDir();
    return names;
}

TEST(JobTableModelTest, EachKindOfTableHasItsColumnsInOrder)
{
    MpEditableListTableModel editable(0);
    MpVqxListTableModel vqx;
    ExecListTableModel exec(1);
    EditableListTableModel plainEditable(0);
    VqxListTableModel plainVqx;
    struct Row {
        const char *name;
        const AbJobTableModel *model;
        QStringList keys;
    };
    // The Mp models are their base models with the printer column a102 in front; the last two rows
    // pin the base lists.
    const Row rows[] = {
        {"EditableList",
         &editable,
         {"a102", "c415", "c402", "c403", "c404", "c830", "u030", "c413", "c829", "c407"}},
        {"CommandFileList", &vqx, {"a102", "c402", "c830", "u030", "c829", "c407"}},
        {"ExecutingList", &exec, {"c402", "c404", "c830", "c829", "c205"}},
        {"EditableBaseHasNoPrinter",
         &plainEditable,
         {"c415", "c402", "c403", "c404", "c830", "u030", "c413", "c829", "c407"}},
        {"CommandFileBaseHasNoPrinter", &plainVqx, {"c402", "c830", "u030", "c829", "c407"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.model->getKeys(), row.keys);
        for (int column = 0; column < row.keys.size(); ++column) {
            EXPECT_EQ(row.model->headerData(column, Qt::Horizontal, AbJobTableModel::RAW_ROLE),
                      row.keys.at(column));
            const bool editable = row.keys.at(column) == QLatin1String("c407") ||
                                  row.keys.at(column) == QLatin1String("a102");
            // The models hold no rows here, so whether a cell can be edited is decided by its
            // column alone: the copies c407 and the printer a102.
            EXPECT_EQ(row.model->isCellEditable(0, column), editable) << column;
        }
        // Directions start as ascending, which is why the first sort of a column in the next test
        // is ascending.
        EXPECT_EQ(row.model->getDirections(), QList<bool>(row.keys.size(), true));
    }
}

TEST(JobTableModelTest, SortingIsStableAndFlipsItsDirection)
{
    MpEditableListTableModel model(0);
    // The tester watches the signals and indexes of the model during every change; in this mode it
    // logs a violation as a warning.
    QAbstractItemModelTester tester(&model,
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    model.addJob(jobTableRow(QStringLiteral("a"), QStringLiteral("b.ps"), 2, 300));
    model.addJob(jobTableRow(QStringLiteral("b"), QStringLiteral("B.ps"), 1));
    model.addJob(jobTableRow(QStringLiteral("c"), QStringLiteral("A.ps"), 2, 100));
    model.addJob(jobTableRow(QStringLiteral("d"), QStringLiteral("a.ps"), 1, 100));
    const int file = model.findColumn(QStringLiteral("c402"));
    const int cycle = model.findColumn(QStringLiteral("c407"));
    const int size = model.findColumn(QStringLiteral("u030"));
    const int thumb = model.findColumn(QStringLiteral("c404"));

    struct Step {
        const char *name;
        int column;
        QStringList order;
    };
    // The steps run on one model, so each order builds on the one before. Copies are a 2, b 1, c
    // 2, d 1: ascending gives b d a c, and the second sort gives a c b d, where the ties a c and b
    // d keep their order. A descending sort is therefore not the ascending list reversed: by size,
    // c and d (both 100) stay c before d in both directions.
    const Step steps[] = {
        {"CopiesAscendingKeepsTiesInPlace", cycle, {"b", "d", "a", "c"}},
        {"CopiesAgainIsDescending", cycle, {"a", "c", "b", "d"}},
        {"ThumbnailsLeaveTheOrder", thumb, {"a", "c", "b", "d"}},
        {"NamesByCodeUnitUpperCaseFirst", file, {"c", "b", "d", "a"}},
        {"AbsentSizeSortsFirstTiesKeepThePreviousOrder", size, {"b", "c", "d", "a"}},
        {"SizeAgainDescending", size, {"a", "c", "d", "b"}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        model.sort(step.column);
        EXPECT_EQ(jobTableOrder(model), step.order);
    }
}

TEST(JobTableModelTest, TextsCompareByUtf16CodeUnits)
{
    struct Row {
        const char *name;
        QString first;
        QString second;
        int sign;
    };
    // U+1F600 is stored as the surrogates D83D DE00 and D83D is less than FF21, so it comes first
    // although its code point is the larger one.
    const Row rows[] = {
        {"LowerAfterUpper", QStringLiteral("a"), QStringLiteral("Z"), 1},
        {"SurrogateBeforeFullWidth", QString::fromUtf16(u"\U0001F600"),
         QString::fromUtf16(u"\uFF21"), -1},
        {"PrefixFirst", QStringLiteral("ab"), QStringLiteral("abc"), -1},
        {"AbsentIsEmpty", QString(), QStringLiteral("a"), -1},
        {"Equal", QStringLiteral("x"), QStringLiteral("x"), 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        JobInfo first(QStringLiteral("1"), 1, 0);
        JobInfo second(QStringLiteral("2"), 1, 0);
        // A null string means the job gets no value under the key at all, which must compare like
        // an empty text.
        if (!row.first.isNull())
            first.put(QStringLiteral("c402"), row.first);
        second.put(QStringLiteral("c402"), row.second);
        const JobComparator up(QStringLiteral("c402"), JobInfo::ValueType::Text, true);
        const JobComparator down(QStringLiteral("c402"), JobInfo::ValueType::Text, false);
        // Only the sign of a comparison is checked, not its size; swapping the direction must
        // negate it, and equal texts give 0 both ways.
        const auto sign = [](int value) { return (value > 0) - (value < 0); };
        EXPECT_EQ(sign(up.compare(first, second)), row.sign);
        EXPECT_EQ(sign(down.compare(first, second)), -row.sign);
    }
}

TEST(JobTableModelTest, SelectionsFollowTheirJobsThroughASort)
{
    ExecListTableModel model(1);
    for (const char *name : {"c", "a", "b"})
        model.addJob(jobTableRow(QString::fromLatin1(name), QString::fromLatin1(name), 1));
    QItemSelectionModel selection(&model);
    // The selection model holds persistent indexes, so the sort has to move them along with the
    // rows. The rows c, a, b become a, b, c, and the selected job c goes from row 0 to row 2.
    selection.select(model.index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    model.sort(model.findColumn(QStringLiteral("c402")));
    ASSERT_EQ(selection.selectedRows().size(), 1);
    EXPECT_EQ(model.getJob(selection.selectedRows().first().row())->getSubDir(),
              QStringLiteral("c"));
    // Announcing changed status values must not reset the model, since a reset would clear the
    // selection.
    model.fireTableStatusChanged();
    EXPECT_EQ(selection.selectedRows().first().row(), 2);
}

TEST(JobTableModelTest, OutOfRangeAndNullValuesChangeNothing)
{
    MpEditableListTableModel model(0);
    model.addJob(jobTableRow(QStringLiteral("a"), QStringLiteral("a.ps"), 2));
    const int file = model.findColumn(QStringLiteral("c402"));
    const int cycle = model.findColumn(QStringLiteral("c407"));
    const int printer = model.findColumn(QStringLiteral("a102"));
    // With one row, -1 and 1 are the first indexes outside on either side; reading there gives an
    // empty result and writing or removing there does nothing.
    EXPECT_FALSE(model.getJob(-1));
    EXPECT_FALSE(model.getJob(1));
    EXPECT_FALSE(model.getValueAt(1, file).isValid());
    model.setValueAt(QVariant(), 0, file);
    model.setValueAt(QStringLiteral("x"), 5, file);
    model.removeJob(-1);
    model.removeJob(1);
    EXPECT_EQ(model.getRowCount(), 1);
    EXPECT_EQ(model.getValueAt(0, file), QStringLiteral("a.ps"));
    EXPECT_EQ(model.findColumn(QStringLiteral("c205")), -1);

    // The spy is created after the direct setValueAt calls, so it counts the edits made through
    // setData.
    QSignalSpy edits(&model, &AbJobTableModel::cellEdited);
    struct Row {
        const char *name;
        int column;
        QVariant value;
        bool accepted;
        QVariant stored;
    };
    // The rows share one job, so the stored copies stay 2 until 999 is accepted. For the printer,
    // setData accepts the value and emits cellEdited but the cell stays empty: storing a printer
    // is left to the listener.
    const Row rows[] = {
        {"CopiesBelowOne", cycle, 0, false, 2},
        {"CopiesAbove999", cycle, 1000, false, 2},
        {"CopiesNotANumber", cycle, QStringLiteral("x"), false, 2},
        {"Copies999", cycle, 999, true, 999},
        {"NotEditable", file, QStringLiteral("y"), false, QStringLiteral("a.ps")},
        {"PrinterIsTheTablersToStore", printer, QStringLiteral("P2"), true, QVariant()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        edits.clear();
        EXPECT_EQ(model.setData(model.index(0, row.column), row.value), row.accepted);
        EXPECT_EQ(model.getValueAt(0, row.column), row.stored);
        EXPECT_EQ(edits.size(), row.accepted ? 1 : 0);
    }
}

TEST(JobTableModelTest, GroupMarksMoveFromTheLastGroupToTheNew)
{
    ExecListTableModel model(1);
    for (const char *name : {"a", "b", "c", "d"})
        model.addJob(jobTableRow(QString::fromLatin1(name), QString::fromLatin1(name), 1));
    const auto marks = [&] {
        QStringList values;
        for (const JobInfo &info : model.getJobs())
            values << info.getString(QStringLiteral("c415"));
        return values;
    };
    const QString arranged = foundation::JobStatLiteral::getGroupStatusName(1);
    const QString layered = foundation::JobStatLiteral::getGroupStatusName(2);
    // Row 7 does not exist in a table of four and is skipped, while the valid rows are still
    // marked.
    model.updateGroup(1, {0, 1, 2, 7});
    EXPECT_EQ(marks(), QStringList({arranged, arranged, arranged, QString()}));
    // Marking a new group first takes the marks off the previous one, so a table shows one marked
    // group at a time.
    model.updateGroup(2, {3});
    EXPECT_EQ(marks(), QStringList({QString(), QString(), QString(), layered}));
}

} // namespace
} // namespace kelp::shell
