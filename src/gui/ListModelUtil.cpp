/*
 * Walks column 0 from the top, so the lowest of several matching rows wins.
 */
#include "gui/ListModelUtil.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QString>

namespace kelp::gui {

int ListModelUtil::getIndexOfIgnoreCase(const QString &text, const QAbstractItemModel *model)
{
    if (!model)
        return -1;
    const int rows = model->rowCount();
    for (int row = 0; row < rows; ++row) {
        const QVariant element = model->data(model->index(row, 0), Qt::DisplayRole);
        // Tested before toString, which would turn a number into text and let 12 match "12".
        if (element.metaType().id() != QMetaType::QString)
            continue;
        if (element.toString().compare(text, Qt::CaseInsensitive) == 0)
            return row;
    }
    return -1;
}

} // namespace kelp::gui
