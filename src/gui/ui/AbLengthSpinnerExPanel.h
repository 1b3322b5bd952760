// Base of the panels pairing an extended length spinner with its unit label; every operation
// goes to the spinner, lengths in millimetres. GUI thread only; owned by its container.
#pragma once
#include <QtWidgets/QWidget>
#include <memory>
#include <optional>
class QLabel;
class QLineEdit;
namespace kelp::gui {
class AbLengthSpinnerEx;
class IfComponentListener;
class AbLengthSpinnerExPanel : public QWidget {
    Q_OBJECT
public:
    explicit AbLengthSpinnerExPanel(QWidget *parent = nullptr);
    virtual void stopListener();
    virtual void startListener();
    virtual void setValue(std::optional<double> value);
    virtual void setStepSize(double step);
    virtual void setMinimum(double mm);
    virtual void setMaximum(double mm);
    virtual void setLength(double mm);
    virtual void setDecimal(int decimal);
    virtual void setColumns(int columns);
    virtual QLineEdit *getTextField() const;
    virtual double getStepSize() const;
    virtual AbLengthSpinnerEx *getSpinner() const { return i_spiLen; }
    virtual double getNumber() const;
    virtual double getMinimum() const;
    virtual double getMaximum() const;
    virtual double getLength();
    virtual int getDecimal() const;
    // Enabling is the toolkit's setEnabled, however it is called: the spinner follows the
    // panel, and the unit label keeps its own state.
    void setToolTipText(const QString &text);
    QLabel *getUnitLabel() const { return i_lblUnit; }
protected:
    void changeEvent(QEvent *event) override;
    // Creates the parts, lays them out and shows 0 mm; called by the concrete constructor.
    void _build(int decimal, int columns);
    virtual void _layoutComponents();
    virtual void _createComponents(int decimal, int columns) = 0;
    AbLengthSpinnerEx *i_spiLen = nullptr;
    QLabel *i_lblUnit = nullptr;

private:
    void _keepUnitLabelEnabled();
};
} // namespace kelp::gui
