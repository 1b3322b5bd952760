// The single owner of the rows of every job table: the executing list of each printer and (in
// JobTabler) the job list of each method, with one selection per table. The job store and the
// engine reach it through jobstore::IfJobTabler from any thread: documents are read on the
// calling thread and the finished rows are posted to the tabler's (GUI) thread in call order,
// so models change there only. Operator operations (groups, copies, printer) run on the GUI
// thread. Owned by the main window; lives as long as it.
#pragma once

#include "jobstore/IfJobTabler.h"

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <atomic>
#include <functional>
#include <memory>

class QItemSelectionModel;

namespace kelp::jobstore {
class JobDir;
}

namespace kelp::shell {

class AbJobTableModel;
class EditableListTableModel;
class ExecListTableModel;
class IfTablerMediator;
class JobInfo;

class AbJobTabler : public QObject, public jobstore::IfJobTabler {
    Q_OBJECT

public:
    // Makes the executing model of every printer number given.
    AbJobTabler(IfTablerMediator &mediator, const QList<int> &printerNos,
                QObject *parent = nullptr);
    ~AbJobTabler() override;

    // Models and selections.
    AbJobTableModel *getListModel(int method) const;
    ExecListTableModel *getExecModel(int printerNo) const;
    QItemSelectionModel *getSelectionModel(const AbJobTableModel *model) const;
    // The list of the method becomes the active table; listModelChanged tells the list view.
    void setListModel(int method);
    // The model (a list or an executing list) the operator last made active.
    void setActiveTable(AbJobTableModel *model);
    AbJobTableModel *getActiveTableModel() const { return i_tmdActive; }
    QItemSelectionModel *getActiveTable() const;
    // The selected rows of the active table, ascending.
    QList<int> getSelectedRows() const;
    // Printer names for the printer cell: every registered printer, or while an application- or
    // RIP-separated list is active only those whose model can separate colours.
    QStringList getComboBoxItems(const QString &printerName) const;

    // Rows of the job lists (any thread).
    void addJob(const std::shared_ptr<jobstore::JobDir> &jobDir);
    void removeListJob(const std::shared_ptr<jobstore::JobDir> &jobDir);
    void removeJob(const std::shared_ptr<jobstore::JobDir> &jobDir);
    void changeJobStatus(const std::shared_ptr<jobstore::JobDir> &jobDir);
    void changeThumbnail(const std::shared_ptr<jobstore::JobDir> &jobDir);
    void changeDocumentInfo(const std::shared_ptr<jobstore::JobDir> &jobDir);
    // Rows of the executing lists (any thread).
    void addSpoolJob(const std::shared_ptr<jobstore::JobDir> &jobDir, qint64 execKey);
    void addRipJob(const std::shared_ptr<jobstore::JobDir> &jobDir, qint64 execKey);
    void addVqxJob(const std::shared_ptr<jobstore::JobDir> &jobDir, qint64 execKey);
    void removeExecJob(const std::shared_ptr<jobstore::JobDir> &jobDir);

    // Groups and the editable columns (GUI thread).
    void updateListGroupByRow(int row);
    void updateListGroupByMethod(int method);
    void updateListGroup(AbJobTableModel *model, int row);
    // A copies count typed into the spinner, taken over when a header click interrupts the
    // edit: ignored unless a whole number within minimum..maximum.
    void updateCycle(const QString &text, int row, int minimum, int maximum);

    // jobstore::IfJobTabler: the same by (method, job key).
    void addJob(int method, const QString &key) override;
    void removeListJob(int method, const QString &key) override;
    void changeJobStatus(int method, const QString &key) override;
    void addSpoolJob(int method, const QString &key, qint64 execKey) override;
    void addRipJob(int method, const QString &key, qint64 execKey) override;
    void addVqxJob(int method, const QString &key, qint64 execKey) override;
    void removeExecJob(int method, const QString &key) override;
    void changeThumbnail(int method, const QString &key) override;
    void changeDocumentInfo(int method, const QString &key) override;
    void showQuietInfo(const QString &text) override;
    void showWarning(const QString &text) override;

signals:
    // The job list shows another method's model.
    void listModelChanged(kelp::shell::AbJobTableModel *model);

protected:
    // Files a list model with its selection; the tabler owns both.
    void _addListModel(int method, AbJobTableModel *model);
    // Runs change on the tabler's thread: at once when called there with nothing pending,
    // otherwise queued behind what other threads posted before.
    void _post(std::function<void()> change);
    IfTablerMediator &_getMediator() const { return i_mdtrRoot; }
    bool _isSeparationable() const;

private:
    void _addJob(const std::shared_ptr<jobstore::JobDir> &jobDir);
    void _addExecRow(const std::shared_ptr<jobstore::JobDir> &jobDir, qint64 execKey,
                     bool withThumbnail, bool listFirst);
    void _showExecRow(const JobInfo &row);
    void _changeJobStatus(const std::shared_ptr<jobstore::JobDir> &jobDir);
    void _removeExecJob(const std::shared_ptr<jobstore::JobDir> &jobDir);
    void _removeExecRow(int printerNo, const QString &subDir);
    void _powerOffAfter(const std::shared_ptr<jobstore::JobDir> &jobDir);
    // Sets values of the job's row in its list and, when present, its executing row.
    // listOnly: values the executing row does not show.
    void _setRowValues(int method, int printerNo, const QString &subDir,
                       const QList<QPair<QString, QVariant>> &values, bool listRequired,
                       const QList<QPair<QString, QVariant>> &listOnly = {});
    void _onCellEdited(AbJobTableModel *model, int row, const QString &key, const QVariant &value);
    void _updateListGroup(AbJobTableModel *model, int row);
    void _updateListGroupCycle(AbJobTableModel *model, int row, int cycle);
    bool _isPrinterChangeable(AbJobTableModel *model, int printerNo, int row);
    void _updateListGroupPrinter(AbJobTableModel *model, const QString &name, int printerNo,
                                 int row);
    // The job folder of a row; an abnormal return when it cannot be had.
    static std::shared_ptr<jobstore::JobDir> _requireJobDir(int method, const QString &subDir);
    // The folder names of the jobs placed in the layout of the row's job.
    static QStringList _queryGroupMembers(int method, const QString &subDir, int *groupKind);
    static QList<int> _rowsOf(const AbJobTableModel &model, const QStringList &subDirs);
    void _watchEdits(AbJobTableModel *model);

    IfTablerMediator &i_mdtrRoot;
    QMap<int, AbJobTableModel *> i_tmdList_m;
    QMap<int, ExecListTableModel *> i_tmdPrn_m;
    QMap<const AbJobTableModel *, QItemSelectionModel *> i_selTable_m;
    AbJobTableModel *i_tmdActive = nullptr;
    std::atomic<int> i_cntPosted{0};
    // Where printer commands report, taken from the main window on the GUI thread at start.
    QPointer<QObject> i_oGuidancePane;
};

} // namespace kelp::shell
