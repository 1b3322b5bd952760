/*
 * Describes one service to AbPropService by description, name and version, and lets callers share
 * the single settings table through a holder.
 */
#include "settings/PropSvcSiroccoRip.h"

#include "settings/TextPropertySingleton.h"

namespace kelp::settings {

namespace {

TextPropertySingleton<PropSvcSiroccoRip> &propSvcSiroccoRipHolder()
{
    static TextPropertySingleton<PropSvcSiroccoRip> c_oHolder;
    return c_oHolder;
}

} // namespace

PropSvcSiroccoRip::PropSvcSiroccoRip()
    : AbPropService(QString::fromLatin1(MY_DESC), QString::fromLatin1(MY_SERVICE_NAME),
                    QString::fromLatin1(MY_VERSION))
{
}

PropSvcSiroccoRip &PropSvcSiroccoRip::getInstance()
{
    return propSvcSiroccoRipHolder().get();
}

void PropSvcSiroccoRip::disposeInstance()
{
    // References from an earlier getInstance must not be used after this, since the holder drops
    // the object they point to.
    propSvcSiroccoRipHolder().dispose();
}

std::unique_ptr<AbTextProperty> PropSvcSiroccoRip::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropSvcSiroccoRip(*this));
}

} // namespace kelp::settings
