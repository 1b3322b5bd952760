// The operator's edits of the job lists: group marks, and the copies and printer that every job
// of one group shares. GUI thread.
#include "shell/AbJobTabler.h"

#include "shell/EditableListTableModel.h"
#include "shell/IfTablerMediator.h"
#include "shell/JobInfo.h"
#include "shell/JobRowReader.h"

#include "jobmodel/PositionJob.h"
#include "jobmodel/XmlLayout.h"
#include "jobstore/AbEditableDirControler.h"
#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"
#include "settings/AbModelControler.h"
#include "settings/AbPropModel.h"
#include "settings/Controlers.h"
#include "settings/PrinterEnv.h"

#include "foundation/lang/ExceptionUtil.h"
#include "foundation/logging/JobStatLiteral.h"
#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/MethodLiteral.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QItemSelectionModel>

namespace kelp::shell {

namespace {

using foundation::ExceptionUtil;

void abJobTablerEditHandle()
{
    foundation::SimpleExceptionHandler::getInstance().handleException(std::current_exception());
}

// Two printers are the same model when all three codes match. If either printer is unknown the
// answer is false, which makes the printer change reset the job's conditions.
bool abJobTablerEditSameModel(int firstNo, int secondNo)
{
    const settings::AbModelControler *models = settings::Controlers::getModelControler();
    const auto first = models ? models->getPrinterEnv(firstNo) : nullptr;
    const auto second = models ? models->getPrinterEnv(secondNo) : nullptr;
    if (!first || !second)
        return false;
    return first->getCode() == second->getCode() && first->getSubCode() == second->getSubCode() &&
           first->getInnerCode() == second->getInnerCode();
}

} // namespace

// Goes from the job folder to its layout folder and on to the layout document, whose positions
// name the members. Pass null for groupKind when the kind is not wanted.
QStringList AbJobTabler::_queryGroupMembers(int method, const QString &subDir, int *groupKind)
{
    const std::shared_ptr<jobstore::JobDir> jobDir = _requireJobDir(method, subDir);
    // A controler that is not editable has no layout folders. That case, a missing layout folder
    // and a missing document all leave document null and end in the one abnormal return below.
    auto *editable =
        dynamic_cast<jobstore::AbEditableDirControler *>(&JobRowReader::requireControler(method));
    const std::shared_ptr<jobstore::LayoutDir> layout =
        editable ? editable->getLayoutDir(jobDir->getLayoutDir()) : nullptr;
    const jobmodel::XmlLayout *document = layout ? layout->getLayoutParam() : nullptr;
    if (!document)
        ExceptionUtil::abnormalReturn(subDir + QStringLiteral(": no layout document"));
    if (groupKind)
        *groupKind = document->queryGroupKind();
    QStringList members;
    // Empty positions are skipped, while a folder placed more than once is listed as often as it
    // is placed.
    for (const std::shared_ptr<jobmodel::PositionJob> &position : document->queryJobIterator())
        if (position)
            members.append(position->getSubDir());
    return members;
}

// Rows come in the order of subDirs, not ascending, and members that are not in the table are left
// out, so the result can be shorter than the input.
QList<int> AbJobTabler::_rowsOf(const AbJobTableModel &model, const QStringList &subDirs)
{
    QList<int> rows;
    for (const QString &subDir : subDirs) {
        const int row = model.getJobIndex(subDir);
        if (row >= 0)
            rows.append(row);
    }
    return rows;
}

// Does nothing while an executing list or no table is active: the cast gives null in both cases.
void AbJobTabler::updateListGroupByRow(int row)
{
    if (qobject_cast<EditableListTableModel *>(i_tmdActive))
        updateListGroup(i_tmdActive, row);
}

void AbJobTabler::updateListGroupByMethod(int method)
{
    AbJobTableModel *model = getListModel(method);
    if (!qobject_cast<EditableListTableModel *>(model))
        return;
    const QModelIndexList selected = getSelectionModel(model)->selectedRows();
    if (selected.isEmpty())
        return;
    // selectedRows() has no fixed order, so the topmost row is searched for; its job decides which
    // group is marked.
    int first = selected.first().row();
    for (const QModelIndex &index : selected)
        first = std::min(first, index.row());
    updateListGroup(model, first);
}

void AbJobTabler::updateListGroup(AbJobTableModel *model, int row)
{
    try {
        _updateListGroup(model, row);
    } catch (...) {
        abJobTablerEditHandle();
    }
}

void AbJobTabler::_updateListGroup(AbJobTableModel *model, int row)
{
    // A null model passes through the cast and the row lookup as empty, so a wrong model, a
    // missing model and a missing row share one abnormal return.
    auto *group = qobject_cast<AbGroupJobTableModel *>(model);
    const std::optional<JobInfo> job = model ? model->getJob(row) : std::nullopt;
    if (!group || !job)
        ExceptionUtil::abnormalReturn(QStringLiteral("No group row %1").arg(row));
    int kind = foundation::JobStatLiteral::IDX_GRP_NONE;
    const QStringList members = _queryGroupMembers(job->getMethod(), job->getSubDir(), &kind);
    // Kind and members are read from the layout document on each call, so the marks follow the
    // stored layout and not what the table showed before.
    group->updateGroup(kind, _rowsOf(*group, members));
    group->fireTableStatusChanged();
}

void AbJobTabler::updateCycle(const QString &text, int row, int minimum, int maximum)
{
    try {
        bool ok = false;
        // Surrounding blanks are accepted, so " 12 " counts as 12, while an empty text or "1.5"
        // fails the conversion. With limits 1 and 99, "100" converts but is dropped by the range
        // test. None of these shows a message.
        const int cycle = text.trimmed().toInt(&ok);
        if (!ok || cycle < minimum || cycle > maximum || !i_tmdActive)
            return;
        // The row's own cell is set here because _updateListGroupCycle leaves that job out and
        // writes only the other members.
        i_tmdActive->setValueAt(cycle, row,
                                i_tmdActive->findColumn(QString::fromLatin1(JobInfo::CYCLE)));
        if (qobject_cast<EditableListTableModel *>(i_tmdActive))
            _updateListGroupCycle(i_tmdActive, row, cycle);
    } catch (...) {
        abJobTablerEditHandle();
    }
}

// Runs after a cell edit in a list model. Copies and printer are the two columns with consequences
// for other rows or for the folder; an edit of another column ends here.
void AbJobTabler::_onCellEdited(AbJobTableModel *model, int row, const QString &key,
                                const QVariant &value)
{
    try {
        if (key == QLatin1String(JobInfo::CYCLE)) {
            if (qobject_cast<EditableListTableModel *>(model))
                _updateListGroupCycle(model, row, value.toInt());
            return;
        }
        if (key != QLatin1String(JobInfo::PRINTER))
            return;
        const QString name = value.toString();
        const settings::AbModelControler *models = settings::Controlers::getModelControler();
        const int printerNo = models ? models->getPrinterNo(name) : -1;
        const std::optional<JobInfo> job = model->getJob(row);
        // An unknown printer name and the printer the job already has both stop here, so choosing
        // the same printer again neither resets conditions nor stores anything.
        if (!job || printerNo <= 0 || job->getPrinterNo() == printerNo)
            return;
        // A refused change stores nothing, so the cell shows the old printer again.
        if (_isPrinterChangeable(model, printerNo, row))
            _updateListGroupPrinter(model, name, printerNo, row);
    } catch (...) {
        abJobTablerEditHandle();
    }
}

void AbJobTabler::_updateListGroupCycle(AbJobTableModel *model, int row, int cycle)
{
    const std::optional<JobInfo> job = model->getJob(row);
    auto *editable = qobject_cast<EditableListTableModel *>(model);
    if (!job || !editable)
        return;
    const QStringList members = _queryGroupMembers(job->getMethod(), job->getSubDir(), nullptr);
    // A job alone in its layout has no other rows to bring into line.
    if (members.size() <= 1)
        return;
    // The edited job is taken out, since its cell already holds the value: an edit of b in the
    // group a, b, c updates the rows of a and c.
    QStringList others = members;
    others.removeAll(job->getSubDir());
    editable->updateGroupCycle(_rowsOf(*editable, others), cycle);
    editable->fireTableStatusChanged();
}

// Checks the whole group before a folder is touched, so a refusal leaves each member on its old
// printer. In a list that is not editable the group is the job alone.
bool AbJobTabler::_isPrinterChangeable(AbJobTableModel *model, int printerNo, int row)
{
    const std::optional<JobInfo> job = model->getJob(row);
    if (!job)
        return false;
    jobstore::AbDirControler &controler = JobRowReader::requireControler(job->getMethod());
    const bool editable = qobject_cast<EditableListTableModel *>(model) != nullptr;
    int kind = foundation::JobStatLiteral::IDX_GRP_NONE;
    const QStringList members = editable
                                    ? _queryGroupMembers(job->getMethod(), job->getSubDir(), &kind)
                                    : QStringList{job->getSubDir()};
    for (const QString &member : members) {
        // One member that is not on standby blocks the change for all, because the jobs of a group
        // share one printer.
        if (!controler.isJobStandby(member)) {
            i_mdtrRoot.showAdvice(
                foundation::MsgLocalizer::getString(QStringLiteral("AJ0_JOB200_NOT_STANDBY")));
            return false;
        }
    }
    // A layered group may only move to a printer whose model has the composition flag set; a
    // printer without a property model is treated as not having it.
    if (editable && kind == foundation::JobStatLiteral::IDX_GRP_LAYERED) {
        const settings::AbModelControler *models = settings::Controlers::getModelControler();
        const std::shared_ptr<settings::AbPropModel> property =
            models ? models->getModelProperty(printerNo) : nullptr;
        if (!property ||
            !property->getBoolean(QString::fromLatin1(settings::AbPropModel::KEY_F_COMPOSITION))) {
            i_mdtrRoot.showAdvice(foundation::MsgLocalizer::getFormatString(
                QStringLiteral("AJ1_JOB233_CHANGE_TO_UNSUPPORT"),
                foundation::LiteralLocalizer::getString(QStringLiteral("o115"))));
            return false;
        }
    }
    return true;
}

// Moves the members one after another: set the number, reset the conditions if the model differs,
// store the folder. A failure stops the loop. With a, b, c and a failure at b, a stays moved, b
// gets its old number back and c is not touched.
void AbJobTabler::_updateListGroupPrinter(AbJobTableModel *model, const QString &name,
                                          int printerNo, int row)
{
    const std::optional<JobInfo> job = model->getJob(row);
    if (!job)
        return;
    const int method = job->getMethod();
    jobstore::AbDirControler &controler = JobRowReader::requireControler(method);
    auto *editable = qobject_cast<EditableListTableModel *>(model);
    const QStringList members = editable ? _queryGroupMembers(method, job->getSubDir(), nullptr)
                                         : QStringList{job->getSubDir()};
    QStringList names;
    QStringList moved;
    bool reset = false;
    // Rows follow the folders that did move, also when a later member fails.
    const auto showMoved = [&] {
        // Looked up at the moment of the call, from the folders stored so far.
        const QList<int> rows = _rowsOf(*model, moved);
        if (editable) {
            editable->updateGroupPrinter(rows, printerNo, name);
        } else {
            for (const int movedRow : rows)
                model->changeJob(movedRow, [&](JobInfo &info) {
                    // Number and name are separate values in the row and must change together, or
                    // the cell would show one printer while lookups used another.
                    info.setPrinterNo(printerNo);
                    info.put(QString::fromLatin1(JobInfo::PRINTER), name);
                });
        }
        model->fireTableStatusChanged();
    };
    for (const QString &member : members) {
        const std::shared_ptr<jobstore::JobDir> memberDir = _requireJobDir(method, member);
        names.append(memberDir->getInputFileName());
        // Kept because setPrinterNo overwrites it; it is needed for the model comparison and for
        // putting the number back after a failure.
        const int oldNo = memberDir->getPrinterNo();
        memberDir->setPrinterNo(printerNo);
        if (!abJobTablerEditSameModel(oldNo, printerNo)) {
            if (!controler.resetJobCondition(member)) {
                memberDir->setPrinterNo(oldNo);
                showMoved();
                ExceptionUtil::abnormalReturn(member + QStringLiteral(": conditions not reset"));
            }
            reset = true;
        }
        // Storing comes last, and only a stored folder is added to moved, so the table does not
        // show a printer change that was not saved.
        if (!memberDir->savePropDir()) {
            memberDir->setPrinterNo(oldNo);
            showMoved();
            ExceptionUtil::abnormalReturn(member + QStringLiteral(": printer not stored"));
        }
        moved.append(member);
        // The list row is found by method and folder name, so this works before showMoved has
        // given it the new printer number.
        _changeJobStatus(memberDir);
    }
    showMoved();
    const QString joined = names.join(QStringLiteral(", "));
    // One member that changed model is enough for this advice, and the names are those of the
    // whole group, including members whose conditions were kept.
    if (reset)
        i_mdtrRoot.showAdvice(foundation::MsgLocalizer::getFormatString(
            QStringLiteral("AJ1_JOB141_CHG_PRN"), joined));
    i_mdtrRoot.showInformation(
        foundation::MsgLocalizer::getFormatString(QStringLiteral("IJ1_JOB140_CHG_PRN"), joined));
}

} // namespace kelp::shell
