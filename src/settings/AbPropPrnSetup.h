// The set-up table of one registered printer ("Setup<code><sub>.properties" in the printer's
// Env folder): media width and margins, ink set per slot, heater values. The model's data
// table gives the defaults. Held by the printer's status controller; read and edited on the GUI
// thread.
#pragma once

#include "settings/AbTextProperty.h"
#include "settings/PrinterEnv.h"

#include <QtCore/QString>

namespace kelp::settings {

class AbPropPrnSetup : public AbTextProperty {
public:
    static constexpr const char *MY_VERSION = "1.01";
    static constexpr const char *FILE_PREFIX = "Setup";
    // The package prefix of the class names the registry builds ("rip.properties.PropSetup"
    // followed by model code and sub code).
    static constexpr const char *CLASS_PREFIX = "rip.properties.PropSetup";

    static constexpr const char *KEY_AUTO_MEDIA_WIDTH = "AutoMediaWidth";
    static constexpr const char *KEY_USER_MEDIA_WIDTH = "UserMediaWidth";
    static constexpr const char *KEY_MARGIN_RIGHT = "MarginRight";
    static constexpr const char *KEY_MARGIN_LEFT = "MarginLeft";
    static constexpr const char *KEY_AUTO_INKSET = "AutoInkset";
    static constexpr const char *PTN_INKTYPE = "Inktype{0,number}";
    static constexpr const char *PTN_COLORSET = "Colorset{0,number}";
    static constexpr const char *PTN_TEMP_HEATER = "TempHeater{0,number}";
    static constexpr const char *PTN_SPECIFY_HEATER = "SpecifyHeater{0,number}";

    ~AbPropPrnSetup() override;

    virtual void setInktype(int slot, int code);
    virtual void setHeaterTemp(int heater, int value);
    virtual void setHeaterSpecify(int heater, int value);
    virtual void setColorset(int slot, int code);
    // getInktype and getColorset read 0, with no fault logged, for a slot that holds no code (a
    // missing or empty value); any other text that is no integer is reported and reads 0.
    virtual int getInktype(int slot) const;
    virtual int getHeaterTemp(int heater) const;
    virtual int getHeaterSpecify(int heater) const;
    virtual int getColorset(int slot) const;

    const PrinterEnv &getPrinterEnv() const { return i_envPrn; }

protected:
    // folder: the printer's Env folder. Sets header, version and path only; the leaf class
    // calls _init() at the end of its own constructor so that its own defaults run.
    AbPropPrnSetup(const QString &folder, const PrinterEnv &env);
    AbPropPrnSetup(const AbPropPrnSetup &other) = default;

    // Loads the file when it (or its backup) exists, without completing it; otherwise sets the
    // model's defaults in memory. Never writes, except the upgrade of another version.
    void _init();
    // Sets every key of the model's data table (ModelDefaultTable), then those of the printer's
    // inner model, replacing stored values.
    void _setModelDefaults(const QString &modelKey);

private:
    static QString _key(const char *pattern, int number);
    int _getSlotCode(const char *pattern, int slot) const;

    PrinterEnv i_envPrn;
};

} // namespace kelp::settings
