// Base of every job table model: the rows (`JobInfo`) of one table in display order, the column
// keys, titles and value types of its kind of table, and one sort direction per column that
// flips with each sort. Rows change on the thread the model lives on (the GUI thread) only;
// getJob, getJobs and the other readers may be called from any thread and read under the row
// lock, so a command running on a worker sees a whole row or none.
#pragma once

#include "shell/JobInfo.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

namespace kelp::shell {

class AbJobTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // One column of a kind of table: its key and the type of its values.
    struct Column {
        const char *sKey;
        JobInfo::ValueType cType;
    };
    // data() and headerData() answer the raw value and the column key under this role.
    static constexpr int RAW_ROLE = Qt::UserRole;

    ~AbJobTableModel() override;

    // Qt's table model.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // A cell editor's commit: the copies column stores a whole number from 1 to 999 and tells
    // cellEdited; the printer column only tells cellEdited, because moving a job to another
    // printer is the job tabler's decision. Other columns refuse.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    int getRowCount() const { return rowCount(); }
    int getColumnCount() const { return columnCount(); }
    QString getColumnName(int column) const;
    JobInfo::ValueType getColumnClass(int column) const;
    // The model index of the column with that key; -1 when the table has none.
    int findColumn(const QString &key) const;

    // The row's value under the column's key; invalid past the end.
    QVariant getValueAt(int row, int column) const;
    // Stores a valid value; an invalid (null) value or a cell outside the table changes nothing.
    void setValueAt(const QVariant &value, int row, int column);
    // The printer and copies columns only.
    bool isCellEditable(int row, int column) const;

    void addJob(const JobInfo &info);
    // Appends many rows with one announcement (the start-up listing).
    void addJobs(const QList<JobInfo> &infos);
    // -1 and indices past the end are ignored.
    void removeJob(int index);
    void updateJob(int index, const JobInfo &info);
    // Changes one row in place and announces it; false when the index is outside the rows.
    bool changeJob(int index, const std::function<void(JobInfo &)> &change);
    // None for -1 or an index past the end.
    std::optional<JobInfo> getJob(int index) const;
    // The first row of that job folder; -1 when none.
    int getJobIndex(const QString &subDir) const;
    bool isExistJob(const QString &subDir) const;
    // A copy of all rows, in display order.
    QList<JobInfo> getJobs() const;

    // Stable sort by the column in its current direction, then that direction flips. Selections
    // and other persistent indexes follow their rows.
    void sort(int column);
    // Announces that every cell may have changed (statuses, marks); row selections stay.
    void fireTableStatusChanged();

    QStringList getTitles() const { return i_sClm_a; }
    QStringList getKeys() const { return i_sKey_a; }
    QList<JobInfo::ValueType> getClasses() const { return i_cClm_a; }
    QList<bool> getDirections() const;

signals:
    // An editable cell was committed by its editor (row, column key, value).
    void cellEdited(int row, const QString &key, const QVariant &value);

protected:
    AbJobTableModel(const QList<Column> &columns, QObject *parent);

    // Whether the caller runs on the model's thread (where rows may change).
    bool _isOwnThread() const;

private:
    void _announceRow(int row);

    QStringList i_sKey_a;
    QStringList i_sClm_a;
    QList<JobInfo::ValueType> i_cClm_a;
    mutable QMutex i_oRowLock;
    // Guarded by i_oRowLock; written on the model's thread only.
    QList<JobInfo> i_infJob_l;
    QList<bool> i_bDrc_a;
};

} // namespace kelp::shell
