// A duration spinner with its seconds label; every operation goes to the spinner. GUI thread
// only; owned by its container.
#pragma once
#include <QtWidgets/QWidget>
#include <optional>
class QLabel;
class QLineEdit;
namespace kelp::gui {
class MsecSpinnerEx;
class MsecSpinnerExPanel : public QWidget {
    Q_OBJECT
public:
    MsecSpinnerExPanel(int decimal, int columns, QWidget *parent = nullptr);
    explicit MsecSpinnerExPanel(int decimal) : MsecSpinnerExPanel(decimal, 0) {}
    MsecSpinnerExPanel() : MsecSpinnerExPanel(0, 0) {}
    virtual void stopListener();
    virtual void startListener();
    virtual void setValue(std::optional<double> value);
    virtual void setStepSize(double step);
    virtual void setSecond(double seconds);
    virtual void setMinimum(double minimum);
    virtual void setMaximum(double maximum);
    virtual void setDecimal(int decimal);
    virtual void setColumns(int columns);
    virtual QLineEdit *getTextField() const;
    virtual double getStepSize() const;
    virtual MsecSpinnerEx *getSpinner() const { return i_spiSec; }
    virtual double getSecond();
    virtual double getNumber() const;
    virtual double getMinimum() const;
    virtual double getMaximum() const;
    virtual int getDecimal() const;
    // The spinner only: a disabled panel would grey its unit label as well.
    void setEnabled(bool flag);
    void setToolTipText(const QString &text);
    QLabel *getUnitLabel() const { return i_lblUnit; }
private:
    MsecSpinnerEx *i_spiSec;
    QLabel *i_lblUnit;
};
} // namespace kelp::gui
