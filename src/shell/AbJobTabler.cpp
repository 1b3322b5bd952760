/*
 * Turns job folders into table rows. The calling thread reads a folder's documents through
 * JobRowReader, and the finished row or cell values then go through _post into the list model of
 * the job's method, the executing model of its printer, or both. Rows are found by folder name
 * inside the posted change, never by an index taken earlier. Errors are caught twice, once around
 * the reading on the calling thread and once around the posted change, because that change may run
 * after the caller has returned. The entries that take a method and a key look up the folder and
 * forward to the JobDir overloads, except removeListJob, where the forwarding goes the other way.
 */
#include "shell/AbJobTabler.h"

#include "shell/ExecListTableModel.h"
#include "shell/IfTablerMediator.h"
#include "shell/JobInfo.h"
#include "shell/JobRowReader.h"

#include "jobmodel/XmlSpool.h"
#include "jobstore/AbDirControler.h"
#include "jobstore/JobDir.h"
#include "settings/AbModelControler.h"
#include "settings/AbPropModel.h"
#include "settings/Controlers.h"
#include "settings/PrnCmdControler.h"
#include "settings/PrnCmdControlers.h"
#include "settings/XmlEnv.h"

#include "foundation/lang/ExceptionUtil.h"
#include "foundation/logging/MethodLiteral.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QItemSelectionModel>
#include <QtCore/QThread>

#include <algorithm>

namespace kelp::shell {

namespace {

using foundation::ExceptionUtil;

// Call this only from inside a catch block: elsewhere std::current_exception() is null and there
// is nothing to report.
void abJobTablerHandle()
{
    foundation::SimpleExceptionHandler::getInstance().handleException(std::current_exception());
}

QString abJobTablerKey(const char *key)
{
    return QString::fromLatin1(key);
}

} // namespace

// Executing models and their selections are children of the tabler, so QObject deletes them with
// it. List models are not made here; they come later through _addListModel, and until then
// getListModel returns null for their method.
AbJobTabler::AbJobTabler(IfTablerMediator &mediator, const QList<int> &printerNos, QObject *parent)
    : QObject(parent), i_mdtrRoot(mediator), i_oGuidancePane(mediator.getGuidancePane())
{
    for (const int printerNo : printerNos) {
        auto *model = new ExecListTableModel(printerNo, this);
        i_tmdPrn_m.insert(printerNo, model);
        i_selTable_m.insert(model, new QItemSelectionModel(model, this));
    }
}

AbJobTabler::~AbJobTabler() = default;

// Reparenting takes over the model, so the caller must not delete it. Edits are watched for list
// models only; the executing models made in the constructor have no such connection.
void AbJobTabler::_addListModel(int method, AbJobTableModel *model)
{
    model->setParent(this);
    i_tmdList_m.insert(method, model);
    i_selTable_m.insert(model, new QItemSelectionModel(model, this));
    _watchEdits(model);
}

void AbJobTabler::_watchEdits(AbJobTableModel *model)
{
    // With this as the context object the connection ends when either side is destroyed, so the
    // handler does not outlive the tabler or the captured model.
    connect(model, &AbJobTableModel::cellEdited, this,
            [this, model](int row, const QString &key, const QVariant &value) {
                _onCellEdited(model, row, key, value);
            });
}

AbJobTableModel *AbJobTabler::getListModel(int method) const
{
    return i_tmdList_m.value(method, nullptr);
}

ExecListTableModel *AbJobTabler::getExecModel(int printerNo) const
{
    return i_tmdPrn_m.value(printerNo, nullptr);
}

QItemSelectionModel *AbJobTabler::getSelectionModel(const AbJobTableModel *model) const
{
    return i_selTable_m.value(model, nullptr);
}

// A method without a list model leaves the active table as it was and sends no signal.
void AbJobTabler::setListModel(int method)
{
    AbJobTableModel *model = getListModel(method);
    if (!model)
        return;
    // Set before the signal, so a slot that asks for the active table or its selected rows already
    // gets the new model.
    i_tmdActive = model;
    emit listModelChanged(model);
    model->fireTableStatusChanged();
}

void AbJobTabler::setActiveTable(AbJobTableModel *model)
{
    // Only a model with a filed selection is accepted. Null or a foreign model keeps the previous
    // active table, so a model that is active has an entry in i_selTable_m.
    if (model && i_selTable_m.contains(model))
        i_tmdActive = model;
}

// Despite the name this returns the selection of the active table, and null while no table is
// active.
QItemSelectionModel *AbJobTabler::getActiveTable() const
{
    return getSelectionModel(i_tmdActive);
}

// Counts a row only when it is selected in full, as selectedRows() does, and returns an empty list
// without an active table.
QList<int> AbJobTabler::getSelectedRows() const
{
    QList<int> rows;
    if (const QItemSelectionModel *selection = getActiveTable())
        for (const QModelIndex &index : selection->selectedRows())
            rows.append(index.row());
    // Qt reports selected rows in no fixed order; picking row 5 and then row 2 must still give 2,
    // 5.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// One printer that can separate is enough. A printer without a property model counts as unable,
// and so does a missing model controler.
bool AbJobTabler::_isSeparationable() const
{
    const settings::AbModelControler *models = settings::Controlers::getModelControler();
    if (!models)
        return false;
    for (const int printerNo : models->getPrinterNoIterator()) {
        const std::shared_ptr<settings::AbPropModel> property = models->getModelProperty(printerNo);
        if (property && property->isSeparationable())
            return true;
    }
    return false;
}

QStringList AbJobTabler::getComboBoxItems(const QString &) const
{
    QStringList names;
    const settings::AbModelControler *models = settings::Controlers::getModelControler();
    if (!models)
        return names;
    // The null test on i_tmdActive matters: getListModel returns null for a method that was not
    // filed, and null compared with null would switch the filter on while no table is active.
    const bool separatedOnly =
        i_tmdActive && (i_tmdActive == getListModel(foundation::MethodLiteral::IDX_APP_SEP) ||
                        i_tmdActive == getListModel(foundation::MethodLiteral::IDX_RIP_SEP));
    for (const int printerNo : models->getPrinterNoIterator()) {
        if (separatedOnly) {
            const std::shared_ptr<settings::AbPropModel> property =
                models->getModelProperty(printerNo);
            // A printer whose properties cannot be had is left out of the filtered list, but it
            // stays in the unfiltered one.
            if (!property || !property->isSeparationable())
                continue;
        }
        names.append(JobRowReader::queryPrinterName(printerNo));
    }
    return names;
}

// On the tabler's thread the change may be done on return or may still be queued, so callers must
// not count on seeing its effect. Whatever it captures has to be held by value.
void AbJobTabler::_post(std::function<void()> change)
{
    // A queued change runs from the event loop, where the try block of the method that posted it
    // is long gone and Qt does not expect exceptions, so each change brings its own handler.
    const auto guarded = [change = std::move(change)] {
        try {
            change();
        } catch (...) {
            abJobTablerHandle();
        }
    };
    // The counter keeps call order. If a worker has posted A and the GUI thread then posts B, the
    // count is 1, so B is queued behind A instead of overtaking it.
    if (QThread::currentThread() == thread() && i_cntPosted.load() == 0) {
        guarded();
        return;
    }
    // Raised before the event is queued. The other way round, the GUI thread could read 0 while a
    // change was already waiting and run its own first.
    ++i_cntPosted;
    QMetaObject::invokeMethod(
        this,
        [this, guarded] {
            // Lowered before the change runs, so the count covers waiting changes only, and a
            // _post made from inside the last of them runs at once.
            --i_cntPosted;
            guarded();
        },
        Qt::QueuedConnection);
}

// Callers use the result without a null test: a missing folder ends in an abnormal return that
// names the folder.
std::shared_ptr<jobstore::JobDir> AbJobTabler::_requireJobDir(int method, const QString &subDir)
{
    std::shared_ptr<jobstore::JobDir> jobDir =
        JobRowReader::requireControler(method).getJobDir(subDir);
    if (!jobDir)
        ExceptionUtil::abnormalReturn(subDir + QStringLiteral(": no job folder"));
    return jobDir;
}

// ---- rows of the job lists -------------------------------------------------------------------

void AbJobTabler::addJob(const std::shared_ptr<jobstore::JobDir> &jobDir)
{
    try {
        _addJob(jobDir);
    } catch (...) {
        abJobTablerHandle();
    }
}

void AbJobTabler::_addJob(const std::shared_ptr<jobstore::JobDir> &jobDir)
{
    // Built before posting, so a folder that cannot be read posts nothing and leaves the list and
    // the job count untouched. The posted change carries the finished row, not the folder.
    const JobInfo row = JobRowReader::makeListRow(*jobDir);
    _post([this, row] {
        AbJobTableModel *model = getListModel(row.getMethod());
        if (!model)
            ExceptionUtil::abnormalReturn(
                QStringLiteral("No list of method %1").arg(row.getMethod()));
        model->addJob(row);
        i_mdtrRoot.updateJobCount();
    });
}

// Needs only the method and the folder name, so it shares the path of the key overload and opens
// no document.
void AbJobTabler::removeListJob(const std::shared_ptr<jobstore::JobDir> &jobDir)
{
    removeListJob(jobDir->getMethod(), jobDir->getSubDir());
}

void AbJobTabler::removeJob(const std::shared_ptr<jobstore::JobDir> &jobDir)
{
    removeListJob(jobDir);
    removeExecJob(jobDir);
}

void AbJobTabler::changeJobStatus(const std::shared_ptr<jobstore::JobDir> &jobDir)
{
    try {
        _changeJobStatus(jobDir);
    } catch (...) {
        abJobTablerHandle();
    }
}

// Lets exceptions out on purpose of its callers: changeJobStatus, the power-off path and the
// printer change each sit under a catch of their own.
void AbJobTabler::_changeJobStatus(const std::shared_ptr<jobstore::JobDir> &jobDir)
{
    // Only the list shows the RIP-data state.
    QList<QPair<QString, QVariant>> listOnly;
    // Without a RIP-data text the value is not put at all, so the cell keeps what it showed
    // before.
    if (const std::optional<QString> ripData = JobRowReader::queryRipDataText(*jobDir))
        listOnly.append({abJobTablerKey(JobInfo::RIPDATA), *ripData});
    _setRowValues(jobDir->getMethod(), jobDir->getPrinterNo(), jobDir->getSubDir(),
                  {{abJobTablerKey(JobInfo::STAT), JobRowReader::queryStatusText(*jobDir)}}, true,
                  listOnly);
}

void AbJobTabler::changeThumbnail(const std::shared_ptr<jobstore::JobDir> &jobDir)
{
    try {
        // Reading and decoding happen here on the calling thread; the GUI thread only stores the
        // result. The list row is optional in this call, so a job that is not listed raises no
        // error and can still get its executing row updated.
        const std::optional<JobThumbnail> thumbnail = JobRowReader::readDecodedThumbnail(*jobDir);
        if (!thumbnail)
            ExceptionUtil::abnormalReturn(jobDir->getSubDir() + QStringLiteral(": no thumbnail"));
        _setRowValues(jobDir->getMethod(), jobDir->getPrinterNo(), jobDir->getSubDir(),
                      {{abJobTablerKey(JobInfo::THUMB), QVariant::fromValue(*thumbnail)}}, false);
    } catch (...) {
        abJobTablerHandle();
    }
}

void AbJobTabler::changeDocumentInfo(const std::shared_ptr<jobstore::JobDir> &jobDir)
{
    try {
        // The spool pointer is used on the calling thread only; format and file name are taken out
        // of it before anything is posted.
        const jobmodel::XmlSpool *spool = jobDir->getSpoolInfo();
        if (!spool)
            ExceptionUtil::abnormalReturn(jobDir->getSubDir() +
                                          QStringLiteral(": no spool document"));
        _setRowValues(jobDir->getMethod(), jobDir->getPrinterNo(), jobDir->getSubDir(),
                      {{abJobTablerKey(JobInfo::FILE), jobDir->getInputFileName()},
                       {abJobTablerKey(JobInfo::FORMAT), spool->getFormat()}},
                      false);
    } catch (...) {
        abJobTablerHandle();
    }
}

void AbJobTabler::_setRowValues(int method, int printerNo, const QString &subDir,
                                const QList<QPair<QString, QVariant>> &values, bool listRequired,
                                const QList<QPair<QString, QVariant>> &listOnly)
{
    _post([this, method, printerNo, subDir, values, listRequired, listOnly] {
        AbJobTableModel *list = getListModel(method);
        // Looked up when the change runs, because rows may have been added or removed since it was
        // posted.
        const int row = list ? list->getJobIndex(subDir) : -1;
        // A required row that is missing ends the whole change, so the executing row is not
        // updated either. Without listRequired the change goes on to the executing list.
        if (row < 0 && listRequired)
            ExceptionUtil::abnormalReturn(subDir + QStringLiteral(": not listed"));
        if (row >= 0)
            list->changeJob(row, [&](JobInfo &info) {
                for (const auto &value : values + listOnly)
                    info.put(value.first, value.second);
            });
        if (ExecListTableModel *exec = getExecModel(printerNo)) {
            exec->changeJob(exec->getJobIndex(subDir), [&](JobInfo &info) {
                // The executing list may have fewer columns than the job list; values without a
                // column there are dropped instead of being stored unseen.
                for (const auto &value : values)
                    if (exec->findColumn(value.first) >= 0)
                        info.put(value.first, value.second);
            });
        }
    });
}

// ---- rows of the executing lists -------------------------------------------------------------

void AbJobTabler::addSpoolJob(const std::shared_ptr<jobstore::JobDir> &jobDir, qint64 execKey)
{
    // Of the three kinds of executing row this is the one that also adds the job to its list. The
    // RIP row is the one that loads a thumbnail.
    _addExecRow(jobDir, execKey, false, true);
}

void AbJobTabler::addRipJob(const std::shared_ptr<jobstore::JobDir> &jobDir, qint64 execKey)
{
    _addExecRow(jobDir, execKey, true, false);
}

void AbJobTabler::addVqxJob(const std::shared_ptr<jobstore::JobDir> &jobDir, qint64 execKey)
{
    _addExecRow(jobDir, execKey, false, false);
}

void AbJobTabler::_addExecRow(const std::shared_ptr<jobstore::JobDir> &jobDir, qint64 execKey,
                              bool withThumbnail, bool listFirst)
{
    try {
        // A job the list cannot take (its documents unreadable yet) still gets its executing row.
        if (listFirst)
            addJob(jobDir);
        const JobInfo row = JobRowReader::makeExecRow(*jobDir, execKey, withThumbnail);
        _post([this, row] { _showExecRow(row); });
    } catch (...) {
        abJobTablerHandle();
    }
}

void AbJobTabler::_showExecRow(const JobInfo &row)
{
    ExecListTableModel *model = getExecModel(row.getPrinterNo());
    if (!model)
        ExceptionUtil::abnormalReturn(
            QStringLiteral("No executing list of printer %1").arg(row.getPrinterNo()));
    model->addJob(row);
    // A count of 1 means the list was empty before, so nothing could be selected: the new row is
    // selected and its progress shown. Later rows leave the operator's selection and the progress
    // view alone.
    if (model->getRowCount() == 1) {
        QItemSelectionModel *selection = getSelectionModel(model);
        selection->select(model->index(0, 0),
                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // The progress view is told the row's DATE in milliseconds since the epoch; _removeExecRow
        // passes the same value when it moves the selection.
        i_mdtrRoot.setProgressView(model->getPrinterNo(),
                                   row.getDate(abJobTablerKey(JobInfo::DATE))->toMSecsSinceEpoch());
    }
    i_mdtrRoot.reportExecJobCountChanged(model->getPrinterNo());
}

void AbJobTabler::removeExecJob(const std::shared_ptr<jobstore::JobDir> &jobDir)
{
    try {
        _removeExecJob(jobDir);
    } catch (...) {
        abJobTablerHandle();
    }
}

// The power-off step comes first, so the status change it posts is queued or run before the
// removal and can still find the executing row.
void AbJobTabler::_removeExecJob(const std::shared_ptr<jobstore::JobDir> &jobDir)
{
    jobstore::AbDirControler &controler = JobRowReader::requireControler(jobDir->getMethod());
    if (controler.isJobPowerOffSpecifing(jobDir->getSubDir()))
        _powerOffAfter(jobDir);
    const int printerNo = jobDir->getPrinterNo();
    const QString subDir = jobDir->getSubDir();
    _post([this, printerNo, subDir] { _removeExecRow(printerNo, subDir); });
}

void AbJobTabler::_powerOffAfter(const std::shared_ptr<jobstore::JobDir> &jobDir)
{
    // The printer command talks to the printer: it runs on the calling thread (the ending job's
    // worker), and only its report goes to the GUI thread.
    const int printerNo = jobDir->getPrinterNo();
    const QString name = JobRowReader::queryPrinterName(printerNo);
    settings::PrnCmdControler *command =
        settings::PrnCmdControlers::getInstance().getControler(printerNo);
    // A printer without a command controler is treated like a refused command, and both end in the
    // warning. The guidance pane is held by a QPointer, so data() gives null once the pane has
    // been destroyed.
    const bool done = command && command->setPowerOff(i_oGuidancePane.data());
    QString text;
    if (done) {
        const settings::XmlEnv *env = settings::XmlEnv::getInstance();
        // With no environment or no timer value the message says 0 minutes.
        const int minutes = env ? env->getPrinterPowerOffTimer().value_or(0) : 0;
        text = foundation::MsgLocalizer::getFormatString(QStringLiteral("IJ2_JOB150_POWER_OFF"),
                                                         name, minutes);
    } else {
        text =
            foundation::MsgLocalizer::getFormatString(QStringLiteral("EJ1_JOB151_POWER_OFF"), name);
    }
    _post([this, done, text] {
        if (done)
            i_mdtrRoot.showInformation(text);
        else
            i_mdtrRoot.showWarning(text);
    });
    // The request is cleared whether or not the command succeeded, and before the status text is
    // read again, so that text comes from the folder after the reset.
    JobRowReader::requireControler(jobDir->getMethod()).resetJobPowerOff(jobDir->getSubDir());
    _changeJobStatus(jobDir);
}

void AbJobTabler::_removeExecRow(int printerNo, const QString &subDir)
{
    ExecListTableModel *model = getExecModel(printerNo);
    if (!model)
        ExceptionUtil::abnormalReturn(
            QStringLiteral("No executing list of printer %1").arg(printerNo));
    QItemSelectionModel *selection = getSelectionModel(model);
    const QModelIndexList selected = selection->selectedRows();
    int selectedRow = -1;
    for (const QModelIndex &index : selected)
        selectedRow = selectedRow < 0 ? index.row() : std::min(selectedRow, index.row());
    // The selected job is remembered by folder name, since its row number shifts when a row above
    // it is removed. Of several selected rows the topmost counts.
    const QString remembered =
        selectedRow >= 0 ? model->getJob(selectedRow)->getSubDir() : QString();
    int target = 0;
    bool clear = false;
    const int row = model->getJobIndex(subDir);
    if (row >= 0) {
        model->removeJob(row);
        if (model->getRowCount() > 0) {
            // Keeps the same job selected, or else the row that moved into its place. With A, B, C
            // and B selected, removing A finds B again at row 0; removing B gives min(1, 1) = 1,
            // which is C. Had C been selected and removed, min(2, 1) = 1 selects B. With no
            // selection the result is row 0.
            const int again = remembered.isEmpty() ? -1 : model->getJobIndex(remembered);
            target =
                again >= 0 ? again : std::min(std::max(selectedRow, 0), model->getRowCount() - 1);
        } else {
            clear = true;
        }
    }
    i_mdtrRoot.reportExecJobCountChanged(printerNo);
    // The last row has gone, so there is nothing to select and the progress view is emptied
    // instead.
    if (clear) {
        i_mdtrRoot.clearProgressView(printerNo);
        return;
    }
    // Clearing first makes the selection change visible to listeners even when the same row is
    // selected again. The test below covers an unknown job in an empty list: target 0 is not below
    // count 0, so nothing is selected.
    selection->clearSelection();
    if (target < model->getRowCount()) {
        selection->select(model->index(target, 0),
                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        const std::optional<QDateTime> key =
            model->getJob(target)->getDate(abJobTablerKey(JobInfo::DATE));
        // A row without a date leaves the progress view as it is.
        if (key)
            i_mdtrRoot.setProgressView(printerNo, key->toMSecsSinceEpoch());
    }
}

// ---- jobstore::IfJobTabler -------------------------------------------------------------------

#define KELP_TABLER_BY_KEY(call)                                                                   \
    try {                                                                                          \
        const std::shared_ptr<jobstore::JobDir> jobDir = _requireJobDir(method, key);              \
        call;                                                                                      \
    } catch (...) {                                                                                \
        abJobTablerHandle();                                                                       \
    }

// The macro relies on the parameters being called method and key, and it provides the local jobDir
// used in the call. Passing jobDir picks the JobDir overload, so this does not call itself. A
// folder that cannot be found is reported here.
void AbJobTabler::addJob(int method, const QString &key)
{
    KELP_TABLER_BY_KEY(addJob(jobDir))
}
void AbJobTabler::changeJobStatus(int method, const QString &key)
{
    KELP_TABLER_BY_KEY(changeJobStatus(jobDir))
}
void AbJobTabler::addSpoolJob(int method, const QString &key, qint64 execKey)
{
    KELP_TABLER_BY_KEY(addSpoolJob(jobDir, execKey))
}
void AbJobTabler::addRipJob(int method, const QString &key, qint64 execKey)
{
    KELP_TABLER_BY_KEY(addRipJob(jobDir, execKey))
}
void AbJobTabler::addVqxJob(int method, const QString &key, qint64 execKey)
{
    KELP_TABLER_BY_KEY(addVqxJob(jobDir, execKey))
}
// Unlike removeListJob this needs the folder, which supplies the printer number and any pending
// power-off request.
void AbJobTabler::removeExecJob(int method, const QString &key)
{
    KELP_TABLER_BY_KEY(removeExecJob(jobDir))
}
void AbJobTabler::changeThumbnail(int method, const QString &key)
{
    KELP_TABLER_BY_KEY(changeThumbnail(jobDir))
}
void AbJobTabler::changeDocumentInfo(int method, const QString &key)
{
    KELP_TABLER_BY_KEY(changeDocumentInfo(jobDir))
}

#undef KELP_TABLER_BY_KEY

void AbJobTabler::removeListJob(int method, const QString &key)
{
    // The job folder may be gone already: the row goes by its name.
    _post([this, method, key] {
        // Without a list for the method only the job count is refreshed.
        if (AbJobTableModel *model = getListModel(method))
            model->removeJob(model->getJobIndex(key));
        i_mdtrRoot.updateJobCount();
    });
}

void AbJobTabler::showQuietInfo(const QString &text)
{
    // Posted like the row changes, so a message appears in call order with them.
    _post([this, text] { i_mdtrRoot.showQuietInfo(text); });
}

void AbJobTabler::showWarning(const QString &text)
{
    _post([this, text] { i_mdtrRoot.showWarning(text); });
}

} // namespace kelp::shell
