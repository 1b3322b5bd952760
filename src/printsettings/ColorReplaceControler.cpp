#include "printsettings/ColorReplaceControler.h"

#include "printsettings/PropColorReplace.h"
#include "printsettings/SpecialInksetKeys.h"

#include "settings/DeviceProfile.h"
#include "settings/ProfileUtil.h"
#include "settings/SpecialInksetItem.h"
#include "settings/XmlEnv.h"

#include "foundation/ExceptionUtil.h"
#include "foundation/NameCheck.h"
#include "foundation/SimpleExceptionHandler.h"

namespace kelp::printsettings {

ColorReplaceControler::ColorReplaceControler(const settings::ModelItem &model)
    : AbSubDirAdjustControler(model)
{
    _initialize();
}

ColorReplaceControler::~ColorReplaceControler() = default;

void ColorReplaceControler::_initConcrete()
{
    i_sDirProp = i_envApp->queryColorReplaceDir();
}

bool ColorReplaceControler::_listupProperties()
{
    return _listupWith([this](const QString &name) { PropColorReplace moved(this, name); },
                       [](const QString &subName) {
                           const QString profile = _getProfileNameFromKey(subName);
                           return !profile.isNull() &&
                                  settings::ProfileUtil::isExistDeviceProfile(profile);
                       });
}

QString ColorReplaceControler::getSubKey(const QString &profileName, int inksetCode)
{
    return profileName + QLatin1Char('_') + SpecialInksetKeys::codeText(inksetCode);
}

QString ColorReplaceControler::_getProfileNameFromKey(const QString &key)
{
    const qsizetype at = key.lastIndexOf(QLatin1Char('_'));
    return at < 0 ? QString() : key.left(at);
}

bool ColorReplaceControler::removeProperty(const QString &profileName, const Inkset &inkset,
                                           const QString &name)
{
    return _removeProperty(getSubKey(profileName, SpecialInksetKeys::codeOf(inkset)), name);
}

std::shared_ptr<PropColorReplace>
ColorReplaceControler::newProperty(const QString &name, const settings::DeviceProfile &profile,
                                   const Inkset &inkset)
{
    std::shared_ptr<PropColorReplace> result;
    try {
        if (!foundation::NameCheck::isSingleComponent(name) ||
            !foundation::NameCheck::isSingleComponent(profile.getName()))
            foundation::ExceptionUtil::abnormalReturn(QStringLiteral("no preset can be named ") +
                                                      name);
        result = std::make_shared<PropColorReplace>(this, name, profile, inkset);
        _addProperty(getSubKey(profile.getName(), SpecialInksetKeys::codeOf(inkset)), name, result);
    } catch (...) {
        result.reset();
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

bool ColorReplaceControler::isExistProperty(const QString &profileName, const Inkset &inkset,
                                            const QString &name)
{
    return isExistProperty(profileName, SpecialInksetKeys::codeOf(inkset), name);
}

bool ColorReplaceControler::isExistProperty(const QString &profileName, int inksetCode,
                                            const QString &name)
{
    return _isExistProperty(getSubKey(profileName, inksetCode), name);
}

QString ColorReplaceControler::getPropertyPath(const QString &profileName, const Inkset &inkset,
                                               const QString &name) const
{
    return getPropertyPath(profileName, SpecialInksetKeys::codeOf(inkset), name);
}

QString ColorReplaceControler::getPropertyPath(const QString &profileName, int inksetCode,
                                               const QString &name) const
{
    return _getPropertyPath(getSubKey(profileName, inksetCode), name);
}

QStringList ColorReplaceControler::getPropertyIterator(const QString &profileName,
                                                       const Inkset &inkset) const
{
    return _getPropertyIterator(getSubKey(profileName, SpecialInksetKeys::codeOf(inkset)));
}

std::shared_ptr<PropColorReplace> ColorReplaceControler::getProperty(const QString &profileName,
                                                                     const Inkset &inkset,
                                                                     const QString &name)
{
    const int code = SpecialInksetKeys::codeOf(inkset);
    return std::static_pointer_cast<PropColorReplace>(_getProperty(
        getSubKey(profileName, code), name, [this, &profileName, code](const QString &listed) {
            return std::make_shared<PropColorReplace>(this, profileName, code, listed);
        }));
}

void ColorReplaceControler::disposeProperty(const PropColorReplace *preset)
{
    _disposeObject(preset);
}

} // namespace kelp::printsettings
