/*
 * Keeps one source and one value per adjustment under text keys, so a preset is nothing more than
 * its property table plus the controller pointer. Construction either loads the existing file or
 * fills the table from one source argument. The heater accessors all build their key from the
 * heater number, and the defaults and the upgrade of older files go through the same setters, so
 * the key spelling lives in one place.
 */
#include "printsettings/PropDeviceAdjust.h"

#include "printsettings/AbAdjustControler.h"

#include "foundation/values/BOOLEAN.h"

namespace kelp::printsettings {

namespace {

QString deviceAdjustKey(const char *key)
{
    return QString::fromLatin1(key);
}

} // namespace

PropDeviceAdjust::PropDeviceAdjust(AbAdjustControler *controler, const QString &name, int source,
                                   bool removable)
    : i_ctlrAdj(controler)
{
    // Version, header and path are set before the existence check and the load, which take no
    // arguments and so depend on the object's own state.
    i_sPropVersion = QString::fromLatin1(MY_VERSION);
    i_sHeader = QString::fromLatin1(HEADER);
    i_sMyFullPath = i_ctlrAdj->getPropertyPath(name);
    foundation::BOOLEAN exists;
    if (isExistProperty(exists) && exists.booleanValue()) {
        loadProperty();
    } else {
        // The two-argument _setDefaults is an overload, not an override, so the base defaults
        // never reach it and both calls are needed. The base goes first so that the preset's own
        // items have the last word.
        AbTextProperty::_setDefaults();
        _setDefaults(source, removable);
    }
}

PropDeviceAdjust::PropDeviceAdjust(AbAdjustControler *controler, const QString &name)
    : PropDeviceAdjust(controler, name, TYPE_USER, true)
{
}

std::unique_ptr<settings::AbTextProperty> PropDeviceAdjust::clone() const
{
    // The copy constructor is protected, so std::make_unique could not call it. The copy points to
    // the same controller.
    return std::unique_ptr<settings::AbTextProperty>(new PropDeviceAdjust(*this));
}

QString PropDeviceAdjust::_getHeaterWhichUseKey(int heater)
{
    return QStringLiteral("Heater%1[WhichUse]").arg(heater);
}

QString PropDeviceAdjust::_getHeaterValueKey(int heater)
{
    return QStringLiteral("Heater%1[Value]").arg(heater);
}

void PropDeviceAdjust::setHeaterValue(int heater, int value)
{
    set(_getHeaterValueKey(heater), value);
}

void PropDeviceAdjust::setHeaterMethod(int heater, int source)
{
    set(_getHeaterWhichUseKey(heater), source);
}

int PropDeviceAdjust::getHeaterValue(int heater) const
{
    return getInteger(_getHeaterValueKey(heater));
}

int PropDeviceAdjust::getHeaterMethod(int heater) const
{
    return getInteger(_getHeaterWhichUseKey(heater));
}

void PropDeviceAdjust::_setDefaults(int source, bool removable)
{
    set(deviceAdjustKey(KEY_REMOVABLE), removable);
    set(deviceAdjustKey(KEY_FEED_ADJUST_WHICH), source);
    set(deviceAdjustKey(KEY_FEED_ADJUST_VALUE), 0);
    for (int heater = HEATER_PRE; heater <= HEATER_AFTER; ++heater) {
        setHeaterMethod(heater, source);
        setHeaterValue(heater, 0);
    }
    set(deviceAdjustKey(KEY_MEDIA_FEED_SPEED_WHICH), source);
    set(deviceAdjustKey(KEY_MEDIA_FEED_SPEED_VALUE), 0);
}

void PropDeviceAdjust::_versionChange(const QString &storedVersion, const QString &classVersion)
{
    if (_isVersionBelow(storedVersion, 1.02)) {
        // The default "profile" preset of older files is the one not removable that takes the
        // profile's feed correction: its new items follow the profile too.
        const QString feedWhich = deviceAdjustKey(KEY_FEED_ADJUST_WHICH);
        // Must be worked out before the new items are written. A stored Removable of false with
        // FeedAdjust[WhichUse] 1 gives source 1; a removable preset, or one without the feed key,
        // gives source 0 and leaves the panel setting in force.
        const bool profileDefault = !getBoolean(deviceAdjustKey(KEY_REMOVABLE)) &&
                                    containsKey(feedWhich) && getInteger(feedWhich) == TYPE_PROF;
        const int source = profileDefault ? TYPE_PROF : TYPE_OPNL;
        // After heater items already in the file are kept, each key checked by itself, whereas the
        // media feed speed below is overwritten in either case.
        if (!containsKey(_getHeaterWhichUseKey(HEATER_AFTER)))
            setHeaterMethod(HEATER_AFTER, source);
        if (!containsKey(_getHeaterValueKey(HEATER_AFTER)))
            setHeaterValue(HEATER_AFTER, 0);
        set(deviceAdjustKey(KEY_MEDIA_FEED_SPEED_WHICH), source);
        set(deviceAdjustKey(KEY_MEDIA_FEED_SPEED_VALUE), 0);
    }
    AbTextProperty::_versionChange(storedVersion, classVersion);
}

} // namespace kelp::printsettings
