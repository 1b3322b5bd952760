// The registration file of one printer, "Printer_NN.properties" in the installation's
// "Printer" folder: which model it is, its name and its output port. Made by the printer
// registry at start and at registration; read and written on the registry's threads.
#pragma once

#include "settings/AbTextProperty.h"

#include <QtCore/QString>

#include <memory>

namespace kelp::settings {

class PropPrinter : public AbTextProperty {
public:
    static constexpr const char *MY_VERSION = "1.00";
    static constexpr const char *MY_HEADER = "Printer({0}) setting";
    static constexpr const char *FILE_PREFIX = "Printer_";
    static constexpr const char *MY_FILE_NAME = "Printer_{0,number,##00}.properties";

    static constexpr const char *KEY_MODEL_CODE = "ModelCode";
    static constexpr const char *KEY_MODEL_SUB_CODE = "ModelSubCode";
    static constexpr const char *KEY_MODEL_INNER_CODE = "ModelInnerCode";
    static constexpr const char *KEY_MODEL_NAME = "ModelName";
    static constexpr const char *KEY_MODEL_INNER_NAME = "ModelInnerName";
    static constexpr const char *KEY_PRINTER_NAME = "PrinterName";
    static constexpr const char *KEY_PORT_CODE = "PortCode";

    // Binds the file of that printer in the environment document's printer root folder: an
    // existing file (or its backup copy, restored) is loaded; otherwise the defaults are set and
    // written at once.
    explicit PropPrinter(int printerNo);
    // Binds a registration file the registry found on disk under that name (its letter case
    // may differ from the one getFileName makes): the file, or its backup copy, is loaded; when
    // neither is there any more the defaults stay in memory and nothing is written.
    PropPrinter(int printerNo, const QString &path);
    ~PropPrinter() override;

    // The file name of a printer number ("Printer_03.properties").
    static QString getFileName(int printerNo);

    int getPrinterNo() const { return i_nmPrn; }
    std::unique_ptr<AbTextProperty> clone() const override;

    // The key's text; null when the key is missing.
    QString getModelCode() const { return _text(KEY_MODEL_CODE); }
    QString getModelSubCode() const { return _text(KEY_MODEL_SUB_CODE); }
    QString getModelInnerCode() const { return _text(KEY_MODEL_INNER_CODE); }
    QString getModelName() const { return _text(KEY_MODEL_NAME); }
    QString getModelInnerName() const { return _text(KEY_MODEL_INNER_NAME); }
    QString getPrinterName() const { return _text(KEY_PRINTER_NAME); }
    // "PortCode" as a number; 0 (the null port) when missing or not a number.
    int getOutputPort() const;

    // In memory only; savePrinterProperty writes them.
    void setModelCode(const QString &value) { set(QString::fromLatin1(KEY_MODEL_CODE), value); }
    void setModelSubCode(const QString &value)
    {
        set(QString::fromLatin1(KEY_MODEL_SUB_CODE), value);
    }
    void setModelInnerCode(const QString &value)
    {
        set(QString::fromLatin1(KEY_MODEL_INNER_CODE), value);
    }
    void setModelName(const QString &value) { set(QString::fromLatin1(KEY_MODEL_NAME), value); }
    void setModelInnerName(const QString &value)
    {
        set(QString::fromLatin1(KEY_MODEL_INNER_NAME), value);
    }
    void setPrinterName(const QString &value)
    {
        set(QString::fromLatin1(KEY_PRINTER_NAME), value);
    }
    void setOutputPort(int portCode) { set(QString::fromLatin1(KEY_PORT_CODE), portCode); }

    // Writes the file through the verified save; true on success.
    bool savePrinterProperty();

protected:
    PropPrinter(const PropPrinter &other) = default;
    void _setDefaults() override;

private:
    void _setHeader(int printerNo);
    QString _text(const char *key) const;

    int i_nmPrn;
};

} // namespace kelp::settings
