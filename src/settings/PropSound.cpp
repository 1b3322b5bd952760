/*
 * Keeps the switch for notification sounds and the sound file path of each message kind in a
 * property table backed by a file. The constructor prepares the table and loads or creates it, and
 * the static accessors go through one holder that owns the single instance. Changes made by
 * setNotify stay in memory until the caller saves.
 */
#include "settings/PropSound.h"

#include "settings/PropertyLoading.h"
#include "settings/TextPropertySingleton.h"
#include "settings/XmlEnv.h"



namespace kelp::settings {

namespace {

TextPropertySingleton<PropSound> &propSoundHolder()
{
    static TextPropertySingleton<PropSound> c_oHolder;
    return c_oHolder;
}

} // namespace

PropSound::PropSound()
{
    i_sPropVersion = QString::fromLatin1(MY_VERSION);
    i_sHeader = QString::fromLatin1(MY_HEADER);
    i_sMyFullPath = PropertyLoading::envPath(getFileName());
    // The loader gets nothing but the object, so the version, header and path have to be set
    // before this call.
    PropertyLoading::loadOrCreate(*this);
}

PropSound &PropSound::getInstance()
{
    return propSoundHolder().get();
}

PropSound *PropSound::peekInstance()
{
    return propSoundHolder().peek();
}

void PropSound::disposeInstance()
{
    propSoundHolder().dispose();
}

QString PropSound::getFileName()
{
    return QString::fromLatin1(MY_FILE_NAME);
}

std::unique_ptr<AbTextProperty> PropSound::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropSound(*this));
}

void PropSound::_setDefaults()
{
    AbTextProperty::_setDefaults();
    PropertyLoading::fill(*this, "Notify", true);
    // File names are appended directly, so this text has to end with a separator.
    const QString media = XmlEnv::getMediaDirectory_();
    PropertyLoading::fill(*this, "Info", media + QStringLiteral("notify.wav"));
    PropertyLoading::fill(*this, "Advice", media + QStringLiteral("chimes.wav"));
    PropertyLoading::fill(*this, "Error", media + QStringLiteral("ding.wav"));
    PropertyLoading::fill(*this, "Warning", media + QStringLiteral("chord.wav"));
    PropertyLoading::fill(*this, "Detect", media + QStringLiteral("tada.wav"));
}

bool PropSound::isNotify() const
{
    return getBoolean(QStringLiteral("Notify"));
}

void PropSound::setNotify(bool notify)
{
    set(QStringLiteral("Notify"), notify);
}

} // namespace kelp::settings
