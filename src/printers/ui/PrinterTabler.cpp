/*
 * Keeps the printer table in step with the registry and its column layout in step with the window
 * settings. Construction applies the stored layout first, then starts listening for width changes,
 * then fills the rows. Later updates come in by printer number: the record is read again from the
 * registry and the row is found through the model, so the registry must be changed before the
 * table is told. Widths are written to the settings object only; saving that object is left to its
 * owner.
 */
#include "printers/ui/PrinterTabler.h"
#include "printers/PrinterRegistryAccess.h"

#include "printers/PrinterInfo.h"
#include "printers/PrinterTableModel.h"

#include "foundation/lang/JavaMessageFormat.h"
#include "gui/ui/WindowSizing.h"
#include "settings/AbTextProperty.h"
#include "settings/ModelControler.h"
#include "settings/PrinterEnv.h"

#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>

namespace kelp::printers {

PrinterTabler::PrinterTabler(QTableView *table, settings::AbTextProperty &settings)
    : i_tblPrn(table), i_tmdPrn(new PrinterTableModel(table)), i_oSettings(settings)
{
    i_tblPrn->setModel(i_tmdPrn);
    i_tblPrn->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Single selection of whole rows lets getSelectedPrinterNo() take the first selected row as
    // the only one.
    i_tblPrn->setSelectionMode(QAbstractItemView::SingleSelection);
    i_tblPrn->setEditTriggers(QAbstractItemView::NoEditTriggers);
    i_tblPrn->verticalHeader()->hide();
    i_tblPrn->horizontalHeader()->setSectionsMovable(true);
    i_tblPrn->horizontalHeader()->setStretchLastSection(true);
    // Must come before the connection below: storeWidths() writes the widths of the whole table,
    // so resizing column 0 would overwrite the stored width of column 1 before it was read.
    _applyStored();
    // A width change stores every column's width; moving a column stores nothing.
    QObject::connect(i_tblPrn->horizontalHeader(), &QHeaderView::sectionResized, i_tblPrn,
                     [this] { storeWidths(); });
    const settings::ModelControler &registry = PrinterRegistryAccess::get();
    for (int printerNo : registry.getPrinterNoIterator())
        addPrinter(printerNo);
}

PrinterTabler::~PrinterTabler() = default;

// The pattern pads the column to at least two digits, so column 3 gives TableW03.
QString PrinterTabler::widthKey(int column)
{
    return foundation::JavaMessageFormat::format(QString::fromLatin1(PTN_WIDTH), {column});
}

QString PrinterTabler::positionKey(int column)
{
    return foundation::JavaMessageFormat::format(QString::fromLatin1(PTN_POSITION), {column});
}

// Column 0 stands for the whole set: without its width key no width is restored, and without its
// position key no column is moved. Past that test, a single missing key leaves just that column as
// it is.
void PrinterTabler::_applyStored()
{
    QHeaderView *header = i_tblPrn->horizontalHeader();
    const int columns = i_tmdPrn->columnCount();
    // Without stored widths every column keeps the default width.
    if (i_oSettings.containsKey(widthKey(0))) {
        for (int i = 0; i < columns; ++i) {
            if (i_oSettings.containsKey(widthKey(i)))
                header->resizeSection(i, i_oSettings.getInteger(widthKey(i)));
        }
    }
    if (i_oSettings.containsKey(positionKey(0))) {
        for (int i = 0; i < columns; ++i) {
            if (!i_oSettings.containsKey(positionKey(i)))
                continue;
            // The stored value is the visual place of logical column i.
            const int target = i_oSettings.getInteger(positionKey(i));
            // A place outside the table is ignored; with five columns, 0 to 4 are accepted.
            if (target >= 0 && target < columns)
                header->moveSection(header->visualIndex(i), target);
        }
    }
}

// Both the keys and sectionSize() go by logical column, so a column dragged to another place keeps
// its own key.
void PrinterTabler::storeWidths()
{
    QHeaderView *header = i_tblPrn->horizontalHeader();
    for (int i = 0; i < i_tmdPrn->columnCount(); ++i)
        i_oSettings.set(widthKey(i), header->sectionSize(i));
}

void PrinterTabler::addPrinter(int printerNo)
{
    const auto env = PrinterRegistryAccess::get().getPrinterEnv(printerNo);
    // A number the registry does not know adds no row.
    if (env)
        i_tmdPrn->addPrinter(PrinterInfo::fromEnv(*env));
    // A new row's texts are shown whole, as the others are.
    gui::WindowSizing::fitColumns(*i_tblPrn);
}

void PrinterTabler::removePrinter(int printerNo)
{
    // Rows are addressed by index, which need not equal the printer number, so the model
    // translates it first.
    i_tmdPrn->removePrinter(i_tmdPrn->getPrinterIndex(printerNo));
}

void PrinterTabler::changePrinter(int printerNo)
{
    const int index = i_tmdPrn->getPrinterIndex(printerNo);
    const auto env = PrinterRegistryAccess::get().getPrinterEnv(printerNo);
    if (index < 0 || !env)
        return;
    // Starts from the row as it stands and replaces only the two values named below; the other
    // values of the row stay as they were.
    PrinterInfo row = i_tmdPrn->getPrinter(index);
    const PrinterInfo fresh = PrinterInfo::fromEnv(*env);
    row.set(QString::fromLatin1(PrinterInfo::COLOR), fresh.get(QString::fromLatin1(PrinterInfo::COLOR)));
    row.set(QString::fromLatin1(PrinterInfo::PORT), fresh.get(QString::fromLatin1(PrinterInfo::PORT)));
    i_tmdPrn->updatePrinter(row, index);
    gui::WindowSizing::fitColumns(*i_tblPrn);
}

// The null test covers a view without a selection model. The selected index can be used on the
// printer model directly, because the view shows that model without a proxy in between.
int PrinterTabler::getSelectedPrinterNo() const
{
    const QModelIndexList rows = i_tblPrn->selectionModel()
        ? i_tblPrn->selectionModel()->selectedRows()
        : QModelIndexList();
    if (rows.isEmpty())
        return -1;
    return i_tmdPrn->getPrinter(rows.first().row()).getInteger(QString::fromLatin1(PrinterInfo::NUMBER));
}

} // namespace kelp::printers
