// A count spinner with its times label; every operation goes to the spinner. GUI thread only;
// owned by its container.
#pragma once
#include <QtWidgets/QWidget>
#include <optional>
class QLabel;
class QLineEdit;
namespace kelp::gui {
class TimesSpinner;
class TimesSpinnerPanel : public QWidget {
    Q_OBJECT
public:
    explicit TimesSpinnerPanel(int columns, QWidget *parent = nullptr);
    TimesSpinnerPanel() : TimesSpinnerPanel(0) {}
    virtual void stopListener();
    virtual void startListener();
    virtual void setValue(std::optional<double> value);
    virtual void setTimes(int count);
    virtual void setMinimum(double minimum);
    virtual void setMaximum(double maximum);
    virtual void setDecimal(int decimal);
    virtual void setColumns(int columns);
    virtual int getTimes();
    virtual QLineEdit *getTextField() const;
    virtual TimesSpinner *getSpinner() const { return i_spiTimes; }
    virtual double getNumber() const;
    virtual double getMinimum() const;
    virtual double getMaximum() const;
    virtual int getDecimal() const;
    // The spinner only: a disabled panel would grey its unit label as well.
    void setEnabled(bool flag);
    void setToolTipText(const QString &text);
    QLabel *getUnitLabel() const { return i_lblUnit; }
private:
    TimesSpinner *i_spiTimes;
    QLabel *i_lblUnit;
};
} // namespace kelp::gui
