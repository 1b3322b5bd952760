// What the foundation reads of a registered printer: its name and model codes, for window
// titles, native error texts and the class names built from model codes. Implemented by the
// settings subsystem's printer record (settings::IfPrinterEnv). Immutable once built, so any
// thread may read a shared instance.
#pragma once

#include <QtCore/QString>

namespace kelp::foundation {

class IfPrinterEnv {
public:
    virtual ~IfPrinterEnv() = default;

    // The operator's name of the printer (window titles, native error texts).
    virtual QString getPrinterName() const = 0;
    // The 4-digit model code ("0102").
    virtual QString getCode() const = 0;
    // The 2-digit model sub code ("01").
    virtual QString getSubCode() const = 0;
    virtual QString getInnerCode() const = 0;
    // The model name.
    virtual QString getModel() const = 0;

protected:
    IfPrinterEnv() = default;
    IfPrinterEnv(const IfPrinterEnv &) = default;
    IfPrinterEnv &operator=(const IfPrinterEnv &) = default;
};

} // namespace kelp::foundation
