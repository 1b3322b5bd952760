// Base of the length text field panels: a length field with its unit label beside it; every
// operation forwards to the field. GUI thread only; owned by its parent widget.
#pragma once

#include <QtWidgets/QWidget>

class QLabel;

namespace kelp::gui {

class AbLengthTextField;

class AbLengthTextFieldPanel : public QWidget {
    Q_OBJECT
public:
    void setMinimum(double mm);
    void setMaximum(double mm);
    void setLength(double mm);
    void setEditable(bool editable);
    void setDecimal(int decimal);
    AbLengthTextField *getTextField() const { return i_txtLen; }
    double getMinimum() const;
    double getMaximum() const;
    double getLength();
    int getDecimal() const;

    // Enables or disables the field only: the unit label keeps its state, and a disabled
    // panel in this toolkit would disable the label with it.
    void setEnabled(bool flag);
    bool isPanelEnabled() const { return i_bEnabled; }
    // The tool tip of the panel and of all its children.
    void setToolTipText(const QString &text);

protected:
    explicit AbLengthTextFieldPanel(QWidget *parent);
    // Subclass constructors call this: creates the field and label, then lays them out.
    void _build(int decimal, int columns);
    void _layoutComponents();
    virtual void _createComponents(int decimal, int columns) = 0;

    AbLengthTextField *i_txtLen = nullptr;
    QLabel *i_lblUnit = nullptr;

private:
    bool i_bEnabled = true;
};

} // namespace kelp::gui
