// The rows of the printer-management table: one PrinterInfo per registered printer, in the
// columns number, name, model, inner model and port. Cells are read-only. Rows change on the GUI
// thread only (the management window's workers post their changes there); the lock keeps a
// reader on another thread consistent.
#pragma once

#include "printers/PrinterInfo.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QList>
#include <QtCore/QStringList>

#include <mutex>

namespace kelp::printers {

class PrinterTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit PrinterTableModel(QObject *parent = nullptr);
    ~PrinterTableModel() override;

    void addPrinter(const PrinterInfo &row);
    void removePrinter(int index);
    // Replaces the row at index; an index out of range changes nothing.
    void updatePrinter(const PrinterInfo &row, int index);
    PrinterInfo getPrinter(int index) const;
    // The first row of that number or name; -1 when none.
    int getPrinterIndex(int number) const;
    int getPrinterIndex(const QString &name) const;
    bool isExistPrinter(int number) const;

    static QStringList getKeys();
    // The localised column titles.
    static QStringList getTitles();
    int findColumn(const QString &key) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    mutable std::recursive_mutex i_oLock;
    QList<PrinterInfo> i_oRow_l;
};

} // namespace kelp::printers
