// Base of the page and copies counters: "n / total" (or "n" without a total) in a read-only
// field, with a unit label. GUI thread only; owned by its parent widget.
#pragma once

#include <QtWidgets/QWidget>

#include <optional>

class QLabel;

namespace kelp::gui {

class ColumnTextField;

class AbCountPanel : public QWidget {
    Q_OBJECT
public:
    // Shown from the next count on.
    virtual void setTotal(std::optional<int> total) { i_nmTotal = total; }
    void setToolTipText(const QString &text);
    // Empties the text only: the unit label and the total stay.
    virtual void clear();

    ColumnTextField *getCountField() const { return i_txtCount; }
    QLabel *getUnitLabel() const { return i_lblUnit; }

protected:
    AbCountPanel(int columns, const QString &unitKey, QWidget *parent);
    // Absent empties the text and the unit label; a later number brings the unit back.
    void _setCount(std::optional<int> count);

    ColumnTextField *i_txtCount = nullptr;
    std::optional<int> i_nmTotal;
    QLabel *i_lblUnit = nullptr;

private:
    QString i_sUnit;
};

} // namespace kelp::gui
