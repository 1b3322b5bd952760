// The printer table's rows: lookups by number and name, replacement only at a valid index.
#include "printers/PrinterTableModel.h"

#include <gtest/gtest.h>

namespace kelp::printers {
namespace {

// Fills in just the number and the name, the two values the lookups are checked with.
PrinterInfo printerRow(int number, const QString &name)
{
    PrinterInfo row;
    row.set(QString::fromLatin1(PrinterInfo::NUMBER), number);
    row.set(QString::fromLatin1(PrinterInfo::NAME), name);
    return row;
}

TEST(PrinterTableModel, FindsRowsByNumberAndNameAndIgnoresInvalidIndexes)
{
    PrinterTableModel model;
    model.addPrinter(printerRow(3, QStringLiteral("Roll A")));
    model.addPrinter(printerRow(1, QStringLiteral("Roll B")));
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.columnCount(), 5);
    // Numbers are not positions: printer 1 was added second and is found at index 1, while 7 was
    // not added and gives -1.
    EXPECT_EQ(model.getPrinterIndex(1), 1);
    EXPECT_EQ(model.getPrinterIndex(QStringLiteral("Roll A")), 0);
    EXPECT_EQ(model.getPrinterIndex(7), -1);
    EXPECT_FALSE(model.isExistPrinter(2));
    // Two rows make index 5 invalid. The call must neither overwrite a row nor append one, so
    // number 9 stays unknown.
    model.updatePrinter(printerRow(9, QStringLiteral("X")), 5);
    EXPECT_FALSE(model.isExistPrinter(9));
    model.updatePrinter(printerRow(4, QStringLiteral("Roll C")), 1);
    EXPECT_EQ(model.data(model.index(1, model.findColumn(QStringLiteral("a102")))).toString(),
              QStringLiteral("Roll C"));
    EXPECT_FALSE(model.flags(model.index(0, 0)).testFlag(Qt::ItemIsEditable));
    // The row replaced at index 1 moves up, so number 4 is then found at index 0.
    model.removePrinter(0);
    EXPECT_EQ(model.getPrinterIndex(4), 0);
}

} // namespace
} // namespace kelp::printers
