/*
 * Blanks the group cell of the jobs remembered from the last call, then marks the given rows and
 * remembers those that changeJob() accepted.
 */
#include "shell/AbGroupJobTableModel.h"

#include "foundation/logging/JobStatLiteral.h"

namespace kelp::shell {

void AbGroupJobTableModel::updateGroup(int groupKind, const QList<int> &rows)
{
    const QString group = QString::fromLatin1(JobInfo::GROUP);
    const QSet<QString> last = std::exchange(i_rowLastGrp_s, {});
    // A job that has left the table gives index -1, which changeJob() refuses.
    for (const QString &subDir : last)
        changeJob(getJobIndex(subDir), [&](JobInfo &info) { info.put(group, QString()); });
    const QString text = foundation::JobStatLiteral::getGroupStatusName(groupKind);
    for (const int row : rows) {
        if (changeJob(row, [&](JobInfo &info) { info.put(group, text); }))
            i_rowLastGrp_s.insert(getJob(row)->getSubDir());
    }
}

} // namespace kelp::shell
