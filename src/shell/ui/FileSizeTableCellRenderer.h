// Draws a size in bytes as the job lists show file sizes (KB, MB or GB); nothing for a job
// without a size. GUI thread; owned by its column model.
#pragma once

#include <QtWidgets/QStyledItemDelegate>

namespace kelp::shell {

class FileSizeTableCellRenderer final : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant &value, const QLocale &locale) const override;
};

} // namespace kelp::shell
