/*
 * Adds the device profile as a second key to preset handling: each call names a profile and a
 * preset, and the sub-folder base class does the table and file work. This class supplies what
 * depends on the profile, creating or loading curve presets through the kind's _createNew and
 * _createLoaded. New presets must have a single-component name and complete curves before they are
 * entered. Failures while creating presets are reported to the central handler and come back as
 * nullptr.
 */
#include "printsettings/AbColorAdjustControler.h"

#include "printsettings/AbPropCurve.h"

#include "settings/DeviceProfile.h"
#include "settings/ProfileUtil.h"

#include "foundation/lang/ExceptionUtil.h"
#include "foundation/lang/NameCheck.h"
#include "foundation/logging/SimpleExceptionHandler.h"

namespace kelp::printsettings {

using foundation::ExceptionUtil;

AbColorAdjustControler::AbColorAdjustControler(const settings::ModelItem &model)
    : AbSubDirAdjustControler(model)
{
}

AbColorAdjustControler::~AbColorAdjustControler() = default;

bool AbColorAdjustControler::removeProperty(const QString &profileName, const QString &name)
{
    return _removeProperty(profileName, name);
}

std::shared_ptr<AbPropCurve>
AbColorAdjustControler::newProperty(const QString &name,
                                    std::shared_ptr<const settings::DeviceProfile> profile)
{
    return _newProperty(name, std::move(profile));
}

std::shared_ptr<AbPropCurve>
AbColorAdjustControler::_newProperty(const QString &name,
                                     std::shared_ptr<const settings::DeviceProfile> profile)
{
    std::shared_ptr<AbPropCurve> result;
    try {
        // The name becomes part of a file path, so one with several path components is turned away
        // before any preset is made.
        if (!profile || !foundation::NameCheck::isSingleComponent(name))
            ExceptionUtil::abnormalReturn(QStringLiteral("no preset can be named ") + name);
        std::shared_ptr<AbPropCurve> preset = _createNew(name, profile);
        // Tested before the preset is entered, so one with incomplete curves never gets into the
        // profile's table.
        if (!preset || !preset->isComplete())
            ExceptionUtil::abnormalReturn(QStringLiteral("no defaults for ") + name);
        _addProperty(profile->getName(), name, preset);
        // Assigned only after entering has succeeded; if _addProperty throws, the caller gets
        // nullptr.
        result = std::move(preset);
    } catch (...) {
        result.reset();
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

std::shared_ptr<AbPropCurve>
AbColorAdjustControler::newStandardView(const QString &name,
                                        std::shared_ptr<const settings::DeviceProfile> profile)
{
    std::shared_ptr<AbPropCurve> result;
    try {
        if (!profile || !foundation::NameCheck::isSingleComponent(name))
            ExceptionUtil::abnormalReturn(QStringLiteral("no standard curves for ") + name);
        std::shared_ptr<AbPropCurve> preset = _createNew(name, profile);
        // Incomplete curves give nullptr without a report here, unlike in _newProperty, and
        // nothing is entered in either case.
        if (preset && preset->isComplete())
            result = std::move(preset);
    } catch (...) {
        result.reset();
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

bool AbColorAdjustControler::isExistProperty(const QString &profileName, const QString &name)
{
    return _isExistProperty(profileName, name);
}

QString AbColorAdjustControler::getPropertyPath(const QString &profileName,
                                                const QString &name) const
{
    return _getPropertyPath(profileName, name);
}

QStringList AbColorAdjustControler::getPropertyIterator(const QString &profileName) const
{
    return _getPropertyIterator(profileName);
}

std::shared_ptr<AbPropCurve>
AbColorAdjustControler::getProperty(std::shared_ptr<const settings::DeviceProfile> profile,
                                    const QString &name)
{
    if (!profile) {
        // Thrown and caught on the spot so that the missing profile reaches the central handler
        // like other failures, while the caller simply gets nullptr.
        try {
            ExceptionUtil::abnormalReturn(QStringLiteral("no profile for preset ") + name);
        } catch (...) {
            foundation::SimpleExceptionHandler::handleCurrent();
        }
        return nullptr;
    }
    // The cast is unchecked and relies on the profile tables holding AbPropCurve objects only, as
    // _newProperty and the loader below put in.
    return std::static_pointer_cast<AbPropCurve>(
        _getProperty(profile->getName(), name, [this, profile](const QString &listed) {
            // The loader uses the name handed to it, not the one the caller typed, and captures
            // the profile by value so that it stays alive while the preset loads.
            return std::shared_ptr<settings::AbTextProperty>(_createLoaded(listed, profile));
        }));
}

void AbColorAdjustControler::disposeProperty(const AbPropCurve *preset)
{
    _disposeObject(preset);
}

bool AbColorAdjustControler::_listupProperties()
{
    // The first function handles presets found directly in the model folder; the second decides by
    // name which sub-folders belong to an installed profile.
    return _listupWith([this](const QString &name) { _migrate(name); },
                       [](const QString &profileName) {
                           return settings::ProfileUtil::isExistDeviceProfile(profileName);
                       });
}

} // namespace kelp::printsettings
