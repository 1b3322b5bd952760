// A one-line text field whose preferred width follows a column count, as the display and entry
// fields of the numeric panels are sized. GUI thread only; owned by its parent widget.
#pragma once

#include <QtWidgets/QLineEdit>

namespace kelp::gui {

class ColumnTextField : public QLineEdit {
    Q_OBJECT
public:
    explicit ColumnTextField(QWidget *parent = nullptr);

    // 0: the toolkit's own preferred width; otherwise wide enough for that many characters.
    void setColumns(int columns);
    int getColumns() const { return i_iColumns; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int i_iColumns = 0;
};

} // namespace kelp::gui
