// What the foundation reads of a registered printer: its name and model codes. The printer
// management's own printer record derives from this and adds the rest (environment copy, port
// templates). Immutable once built, so any thread may read a shared instance.
#pragma once

#include <QtCore/QString>

namespace kelp::foundation {

class PrinterEnv {
public:
    PrinterEnv() = default;
    PrinterEnv(const QString &printerName, const QString &code, const QString &subCode,
               const QString &innerCode = QString(), const QString &model = QString());
    virtual ~PrinterEnv() = default;

    // The operator's name of the printer (window titles, native error texts).
    QString getPrinterName() const { return i_sPrinterName; }
    // The 4-digit model code ("0102").
    QString getCode() const { return i_sCode; }
    // The 2-digit model sub code ("01").
    QString getSubCode() const { return i_sSubCode; }
    QString getInnerCode() const { return i_sInnerCode; }
    // The model name.
    QString getModel() const { return i_sModel; }

protected:
    PrinterEnv(const PrinterEnv &) = default;
    PrinterEnv &operator=(const PrinterEnv &) = default;

private:
    QString i_sPrinterName;
    QString i_sCode;
    QString i_sSubCode;
    QString i_sInnerCode;
    QString i_sModel;
};

} // namespace kelp::foundation
