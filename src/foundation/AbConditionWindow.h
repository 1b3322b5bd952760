// Base of the print-condition windows, one class per method, which ClassUtil creates by class
// name with the printer number. The conditions subsystem's windows derive from it. GUI thread.
#pragma once

namespace kelp::foundation {

class AbConditionWindow {
public:
    virtual ~AbConditionWindow() = default;
    AbConditionWindow(const AbConditionWindow &) = delete;
    AbConditionWindow &operator=(const AbConditionWindow &) = delete;

    int getPrinterNo() const { return i_noPrinter; }
    // Enables or disables the whole window (shut-down disables every open one).
    virtual void forceEnabled(bool on) { (void)on; }

protected:
    explicit AbConditionWindow(int printerNo) : i_noPrinter(printerNo) {}

private:
    const int i_noPrinter;
};

} // namespace kelp::foundation
