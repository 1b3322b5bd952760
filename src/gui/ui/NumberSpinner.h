// The numeric spin field of the editors and settings panels: limits are enforced by its own
// check after a value is taken (so an entry beyond a limit is corrected and reported), not by a
// clamping model. GUI thread only; owned by its container.
#pragma once
#include "gui/StoppableListenerList.h"
#include <QtWidgets/QAbstractSpinBox>
#include <memory>
#include <optional>
class QLineEdit;
namespace kelp::gui {
class IfComponentListener;
class NumberSpinner : public QAbstractSpinBox {
    Q_OBJECT
public:
    // The value and step holder: no limits of its own, and a step change notifies nobody.
    class IgnoreSpinnerNumberModel {
    public:
        double getValue() const { return i_dValue; }
        // True when the value changed.
        bool setValue(double value);
        double getStepSize() const { return i_dStepSize; }
        // An absent step is refused with "null stepSize" (std::invalid_argument).
        void setStepSize(std::optional<double> step);
    private:
        double i_dValue = 0.0;
        double i_dStepSize = 1.0;
    };
    NumberSpinner(int decimal, int columns, QWidget *parent = nullptr);
    explicit NumberSpinner(int decimal) : NumberSpinner(decimal, 0) {}
    NumberSpinner() : NumberSpinner(0, 0) {}
    ~NumberSpinner() override;
    virtual void stopListener();
    virtual void startListener();
    virtual void setStepSize(double step);
    virtual void setMinimum(double minimum);
    virtual void setMaximum(double maximum);
    virtual void setDecimal(int decimal);
    virtual void setColumns(int columns);
    virtual void removeListener(const std::shared_ptr<IfComponentListener> &listener);
    virtual QLineEdit *getTextField() const;
    virtual double getStepSize() const;
    virtual double getNumber() const;
    // Without a minimum: the smallest positive double; without a maximum: the largest double.
    virtual double getMinimum() const;
    virtual double getMaximum() const;
    virtual int getDecimal() const;
    // Change events: StateChanged, with the spinner as source.
    virtual void addListener(const std::shared_ptr<IfComponentListener> &listener);
    // An absent value changes nothing here; a present one also refills an emptied text.
    virtual void setValue(std::optional<double> value);
    void setName(const QString &name);
    void setToolTipText(const QString &text);
    bool isListening() const { return i_lsnrThis_l.isStarted(); }
    // Takes the typed text as the value; false (value kept, text restored on focus loss) when
    // it does not parse.
    bool commitEdit();
    // The text the value is shown as, with the spinner's decimals.
    QString formatValue(double value) const;
    // 10^(d-1) for the d digits of |x|'s integer part (saturated at the 64-bit range).
    static double magnitude(double x);
    void stepBy(int steps) override;
    QValidator::State validate(QString &input, int &pos) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
signals:
    // Sent first thing in the destructor, while the spinner is still whole: helpers that filter
    // its events let go here, as the events its children send while dying reach a half-gone
    // spinner.
    void disposing();

protected:
    virtual void _setStepSize(double step);
    virtual QLineEdit *_getTextField() const;
    virtual void _checkLimit();
    // Checks the limits, then tells the started listeners.
    virtual void fireStateChanged();
    void _showValue();
    StepEnabled stepEnabled() const override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    std::optional<double> _parse(const QString &text) const;
private:
    void _capStep();
    StoppableListenerList i_lsnrThis_l;
    IgnoreSpinnerNumberModel i_oModel;
    double i_dAdjustValue;
    int i_iDcmls = 0;
    int i_iColumns = 0;
    std::optional<double> i_dMinimum;
    std::optional<double> i_dMaximum;
};
} // namespace kelp::gui
