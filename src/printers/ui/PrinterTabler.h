// Binds the printer table: its model, the stored column widths and positions of the window
// settings, one row per registered printer in number order, and the row updates of
// registration, removal and property changes. GUI thread only.
#pragma once

#include <QtCore/QString>

class QTableView;

namespace kelp::settings {
class AbTextProperty;
}

namespace kelp::printers {

class PrinterTableModel;

class PrinterTabler {
public:
    static constexpr const char *PTN_WIDTH = "TableW{0,number,##00}";
    static constexpr const char *PTN_POSITION = "TableC{0,number,##00}";

    // settings: the window settings holding the column widths and positions.
    PrinterTabler(QTableView *table, settings::AbTextProperty &settings);
    ~PrinterTabler();

    // Rows of the registry's printers.
    void addPrinter(int printerNo);
    void removePrinter(int printerNo);
    // Refreshes the inner model and port of that printer's row.
    void changePrinter(int printerNo);
    // The number of the selected row's printer; -1 with no selection.
    int getSelectedPrinterNo() const;
    PrinterTableModel *getModel() const { return i_tmdPrn; }
    QTableView *getTable() const { return i_tblPrn; }
    // Writes every column's width under its key (in memory).
    void storeWidths();

    static QString widthKey(int column);
    static QString positionKey(int column);

private:
    void _applyStored();

    QTableView *i_tblPrn;
    PrinterTableModel *i_tmdPrn;
    settings::AbTextProperty &i_oSettings;
};

} // namespace kelp::printers
