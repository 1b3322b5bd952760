// Draws a date (a spool date, or an executing job's key) in the list form of the dates;
// nothing for no date. GUI thread; owned by its column model.
#pragma once

#include <QtWidgets/QStyledItemDelegate>

namespace kelp::shell {

class DateTableCellRenderer final : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant &value, const QLocale &locale) const override;
};

} // namespace kelp::shell
