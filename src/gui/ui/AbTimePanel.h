// Base of the elapsed and remaining time panels: a read-only number field and its unit label,
// fed with milliseconds by the job progress view. GUI thread only; owned by its parent widget.
#pragma once

#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

#include <memory>
#include <optional>

class QLabel;

namespace kelp::foundation {
class JavaDecimalFormat;
}

namespace kelp::gui {

class ColumnTextField;

class AbTimePanel : public QWidget {
    Q_OBJECT
public:
    ~AbTimePanel() override;

    // Absent empties the value and the unit label.
    virtual void setTime(std::optional<qint64> ms);
    virtual void setTime(qint64 ms) { setTime(std::optional<qint64>(ms)); }
    // Empties the value and shows the minutes unit.
    virtual void clear();
    void setToolTipText(const QString &text);

    ColumnTextField *getTimeField() const { return i_txtTime; }
    QLabel *getUnitLabel() const { return i_lblUnit; }

protected:
    AbTimePanel(int columns, QWidget *parent);
    void changeEvent(QEvent *event) override;

    ColumnTextField *i_txtTime = nullptr;
    QLabel *i_lblUnit = nullptr;
    // seconds, minutes, hours
    QStringList i_sUnit_a;

private:
    // Keeps the unit label at the width of its widest unit.
    void _fitUnitLabel();

    std::unique_ptr<foundation::JavaDecimalFormat> i_fmtDecimal;
};

} // namespace kelp::gui
