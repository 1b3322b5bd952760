// What the foundation knows of the main window: one class per vendor edition, which ClassUtil
// creates by class name with the vendor. The shell's main windows implement it and show the
// texts in their guidance pane. GUI thread.
#pragma once

#include <QtCore/QString>

namespace kelp::foundation {

class IfMainWindow {
public:
    virtual ~IfMainWindow() = default;
    IfMainWindow(const IfMainWindow &) = delete;
    IfMainWindow &operator=(const IfMainWindow &) = delete;

    // Shows the text as a warning or as advice in the guidance pane, without a modal dialog.
    virtual void showWarning(const QString &text) = 0;
    virtual void showAdvice(const QString &text) = 0;

    QString getVendor() const { return i_sVendor; }

protected:
    explicit IfMainWindow(const QString &vendor) : i_sVendor(vendor) {}

private:
    const QString i_sVendor;
};

} // namespace kelp::foundation
