/*
 * Gives a printer's set-up table its file path and its first content, and maps slot and heater
 * numbers to numbered keys. The constructor only prepares header, version and path; the leaf class
 * then runs _init(), which loads the file or falls back to defaults in memory. Setters change only
 * the table, so an edit reaches the disk when the caller saves.
 */
#include "settings/AbPropPrnSetup.h"

#include "settings/ModelDefaultTable.h"

#include "foundation/values/BOOLEAN.h"
#include "foundation/lang/JavaMessageFormat.h"

#include <QtCore/QVariantList>

namespace kelp::settings {

using foundation::JavaMessageFormat;

AbPropPrnSetup::AbPropPrnSetup(const QString &folder, const PrinterEnv &env) : i_envPrn(env)
{
    i_sHeader = JavaMessageFormat::format(QStringLiteral("Model setting({0})"),
                                          QVariantList{env.getModel()});
    i_sPropVersion = QString::fromLatin1(MY_VERSION);
    // Folder "D:/Env", code "12" and sub code "A" give "D:/Env/Setup12A.properties".
    i_sMyFullPath = JavaMessageFormat::format(
        QStringLiteral("{0}{1}{2}{3}{4}.{5}"),
        QVariantList{folder, QStringLiteral("/"), QString::fromLatin1(FILE_PREFIX), env.getCode(),
                     env.getSubCode(), QString::fromLatin1(FILE_EXTENSION)});
}

AbPropPrnSetup::~AbPropPrnSetup() = default;

void AbPropPrnSetup::_init()
{
    foundation::BOOLEAN exists;
    // If the test itself fails, the table is left without defaults. A lone backup counts as
    // existing, since the test tries to copy it back first.
    if (!_isExistProperty(exists))
        return;
    if (!exists.booleanValue()) {
        _setDefaults();
        return;
    }
    // A refused file (unreadable, or no version) leaves no half table behind: the printer
    // starts from its model's set-up as if it had no file.
    if (!_loadProperty()) {
        // Defaults replace only the keys they name, so other keys must go first.
        clear();
        _setDefaults();
    }
}

void AbPropPrnSetup::_setModelDefaults(const QString &modelKey)
{
    // The order matters: a key in both sections ends with the inner model's value.
    const QStringList sections{
        QString::fromLatin1(ModelDefaultTable::SECTION_SETUP),
        QString::fromLatin1(ModelDefaultTable::SECTION_SETUP_INNER) + i_envPrn.getInnerCode()};
    for (const QString &section : sections) {
        for (const auto &[key, value] : ModelDefaultTable::getRows(modelKey, section))
            set(key, value);
    }
}

void AbPropPrnSetup::setInktype(int slot, int code)
{
    set(_key(PTN_INKTYPE, slot), code);
}

void AbPropPrnSetup::setHeaterTemp(int heater, int value)
{
    set(_key(PTN_TEMP_HEATER, heater), value);
}

void AbPropPrnSetup::setHeaterSpecify(int heater, int value)
{
    set(_key(PTN_SPECIFY_HEATER, heater), value);
}

void AbPropPrnSetup::setColorset(int slot, int code)
{
    set(_key(PTN_COLORSET, slot), code);
}

int AbPropPrnSetup::getInktype(int slot) const
{
    return _getSlotCode(PTN_INKTYPE, slot);
}

int AbPropPrnSetup::getHeaterTemp(int heater) const
{
    // Unlike a slot code, a missing value here is reported before it reads 0.
    return getInteger(_key(PTN_TEMP_HEATER, heater));
}

int AbPropPrnSetup::getHeaterSpecify(int heater) const
{
    return getInteger(_key(PTN_SPECIFY_HEATER, heater));
}

int AbPropPrnSetup::getColorset(int slot) const
{
    return _getSlotCode(PTN_COLORSET, slot);
}

int AbPropPrnSetup::_getSlotCode(const char *pattern, int slot) const
{
    // Most models name no ink set for a slot: a missing or empty value is no code, not a fault.
    const QString key = _key(pattern, slot);
    if (getString(key).isEmpty())
        return 0;
    return getInteger(key);
}

QString AbPropPrnSetup::_key(const char *pattern, int number)
{
    // PTN_INKTYPE with number 3 gives "Inktype3".
    return JavaMessageFormat::format(QString::fromLatin1(pattern), QVariantList{number});
}

} // namespace kelp::settings
