// Base of the print-condition windows, one class per method, which ClassUtil creates by class
// name with the printer number. The conditions subsystem's windows derive from it; their
// controller reaches them through the operations below, which do nothing until a window class
// gives them a body. GUI thread.
#pragma once

#include <QtCore/QString>

class QObject;

namespace kelp::foundation {

class AbConditionWindow {
public:
    virtual ~AbConditionWindow() = default;
    AbConditionWindow(const AbConditionWindow &) = delete;
    AbConditionWindow &operator=(const AbConditionWindow &) = delete;

    int getPrinterNo() const { return i_noPrinter; }
    // Enables or disables the whole window (shut-down disables every open one).
    virtual void forceEnabled(bool on) { (void)on; }
    // Brings the window in front of the others.
    virtual void forceToFront() {}
    // The window's guidance pane, where the controller's messages go; nullptr when it has none.
    virtual QObject *getGuidance() const { return nullptr; }

    // Messages of each kind in the window's guidance pane.
    virtual void showWarning(const QString &text) { (void)text; }
    virtual void showQuietInfo(const QString &text) { (void)text; }
    virtual void showInfo(const QString &text) { (void)text; }
    virtual void showError(const QString &text) { (void)text; }
    virtual void showAdvice(const QString &text) { (void)text; }
    // The window's progress bar: busy or idle, and its animations.
    virtual void startProgress() {}
    virtual void stopProgress() {}
    virtual void showForwardAnimation() {}
    virtual void showReverseAnimation() {}
    virtual void showForwardReverseAnimation() {}
    virtual void showReverseForwardAnimation() {}

protected:
    explicit AbConditionWindow(int printerNo) : i_noPrinter(printerNo) {}

private:
    const int i_noPrinter;
};

} // namespace kelp::foundation
