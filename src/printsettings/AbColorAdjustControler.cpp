#include "printsettings/AbColorAdjustControler.h"

#include "printsettings/AbPropCurve.h"

#include "settings/DeviceProfile.h"
#include "settings/ProfileUtil.h"

#include "foundation/ExceptionUtil.h"
#include "foundation/FileOperation.h"
#include "foundation/NameCheck.h"
#include "foundation/SimpleExceptionHandler.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace kelp::printsettings {

using foundation::ExceptionUtil;

namespace {

bool colorAdjustHandleCurrent()
{
    return foundation::SimpleExceptionHandler::getInstance().handleException(
        std::current_exception());
}

} // namespace

AbColorAdjustControler::AbColorAdjustControler(const settings::ModelItem &model)
    : AbAdjustControler(model)
{
}

AbColorAdjustControler::~AbColorAdjustControler() = default;

QString AbColorAdjustControler::getDefaultPropertyName() const
{
    return QString();
}

bool AbColorAdjustControler::checkPropertyCount() const
{
    std::scoped_lock guard(i_oLock);
    std::size_t count = 0;
    for (const auto &profile : i_oProp_mm)
        count += profile.second.size();
    return count < std::size_t(MAX_PROPERTY);
}

void AbColorAdjustControler::disposeProperty(const QString &name)
{
    if (name.isNull())
        return;
    std::scoped_lock guard(i_oLock);
    for (auto &profile : i_oProp_mm) {
        const auto found = profile.second.find(name);
        if (found != profile.second.end())
            found->second.reset();
    }
}

void AbColorAdjustControler::_refuseNameOnly(const char *operation)
{
    try {
        ExceptionUtil::bugAbort(
            QStringLiteral("%1 needs a device profile").arg(QLatin1String(operation)));
    } catch (...) {
        colorAdjustHandleCurrent();
    }
}

bool AbColorAdjustControler::removeProperty(const QString &)
{
    _refuseNameOnly("removeProperty");
    return false;
}

bool AbColorAdjustControler::isExistProperty(const QString &)
{
    _refuseNameOnly("isExistProperty");
    return false;
}

QString AbColorAdjustControler::getPropertyPath(const QString &) const
{
    _refuseNameOnly("getPropertyPath");
    return QString();
}

void AbColorAdjustControler::_addProperty(const QString &,
                                          std::shared_ptr<settings::AbTextProperty>)
{
    _refuseNameOnly("_addProperty");
}

QString AbColorAdjustControler::getSubDirPath(const QString &subName) const
{
    std::scoped_lock guard(i_oLock);
    const auto found = i_oProp_mm.find(subName);
    return AbAdjustControler::getSubDirPath(found == i_oProp_mm.end() ? subName : found->first);
}

bool AbColorAdjustControler::removeProperty(const QString &profileName, const QString &name)
{
    bool result = false;
    try {
        std::shared_ptr<AbPropCurve> preset;
        bool lastOfProfile = false;
        {
            std::scoped_lock guard(i_oLock);
            const auto profile = i_oProp_mm.find(profileName);
            if (profile != i_oProp_mm.end()) {
                const auto entry = profile->second.find(name);
                if (entry != profile->second.end()) {
                    preset = entry->second;
                    profile->second.erase(entry);
                }
                if (profile->second.empty()) {
                    i_oProp_mm.erase(profile);
                    lastOfProfile = true;
                }
            }
        }
        // A preset that was only listed keeps its file: callers open a preset before removing
        // it.
        if (!preset)
            return true;
        bool existed = false;
        if (!_removeFiles(*preset, existed))
            ExceptionUtil::abnormalReturn(QStringLiteral("not removed: ") + preset->getPath());
        if (lastOfProfile && existed)
            foundation::FileOperation::removePathsLater(
                QFileInfo(preset->getPath()).absolutePath(),
                foundation::SimpleExceptionHandler::getInstance());
        result = true;
    } catch (...) {
        result = colorAdjustHandleCurrent();
    }
    return result;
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
        if (!profile || !foundation::NameCheck::isSingleComponent(name))
            ExceptionUtil::abnormalReturn(QStringLiteral("no preset can be named ") + name);
        std::shared_ptr<AbPropCurve> preset = _createNew(name, profile);
        if (!preset || !preset->isComplete())
            ExceptionUtil::abnormalReturn(QStringLiteral("no defaults for ") + name);
        _addProperty(profile->getName(), name, preset);
        result = std::move(preset);
    } catch (...) {
        result.reset();
        colorAdjustHandleCurrent();
    }
    return result;
}

bool AbColorAdjustControler::isExistProperty(const QString &profileName, const QString &name)
{
    const QString path = _getPropertyPath(profileName, name);
    return !path.isNull() && _isExistOrRestore(path);
}

QString AbColorAdjustControler::getPropertyPath(const QString &profileName,
                                                const QString &name) const
{
    return _getPropertyPath(profileName, name);
}

QString AbColorAdjustControler::_getPropertyPath(const QString &profileName,
                                                 const QString &name) const
{
    // Both names may come from documents that arrived inside a restored job archive.
    if (!foundation::NameCheck::isSingleComponent(profileName) ||
        !foundation::NameCheck::isSingleComponent(name))
        return QString();
    QString profile = profileName;
    QString preset = name;
    {
        std::scoped_lock guard(i_oLock);
        const auto table = i_oProp_mm.find(profileName);
        if (table != i_oProp_mm.end()) {
            profile = table->first;
            const auto entry = table->second.find(name);
            if (entry != table->second.end())
                preset = entry->first;
        }
    }
    return _pathOf(AbAdjustControler::getSubDirPath(profile), preset);
}

QStringList AbColorAdjustControler::getPropertyIterator(const QString &profileName) const
{
    std::scoped_lock guard(i_oLock);
    QStringList names;
    const auto table = i_oProp_mm.find(profileName);
    if (table != i_oProp_mm.end()) {
        for (const auto &entry : table->second)
            names.append(entry.first);
    }
    return names;
}

std::shared_ptr<AbPropCurve>
AbColorAdjustControler::getProperty(std::shared_ptr<const settings::DeviceProfile> profile,
                                    const QString &name)
{
    std::shared_ptr<AbPropCurve> result;
    try {
        if (!profile || !foundation::NameCheck::isSingleComponent(name))
            ExceptionUtil::abnormalReturn(QStringLiteral("no preset ") + name);
        QString listedName = name;
        {
            std::scoped_lock guard(i_oLock);
            const auto table = i_oProp_mm.find(profile->getName());
            if (table == i_oProp_mm.end())
                ExceptionUtil::abnormalReturn(QStringLiteral("no presets of ") +
                                              profile->getName());
            const auto entry = table->second.find(name);
            if (entry != table->second.end()) {
                if (entry->second)
                    return entry->second;
                // The file is opened under the spelling found on disk.
                listedName = entry->first;
            }
        }
        result = _loadProperty(listedName, profile);
    } catch (...) {
        result.reset();
        colorAdjustHandleCurrent();
    }
    return result;
}

std::shared_ptr<AbPropCurve>
AbColorAdjustControler::_loadProperty(const QString &name,
                                      std::shared_ptr<const settings::DeviceProfile> profile)
{
    std::shared_ptr<AbPropCurve> preset = _createLoaded(name, profile);
    if (preset)
        _addProperty(profile->getName(), name, preset);
    return preset;
}

void AbColorAdjustControler::disposeProperty(const AbPropCurve *preset)
{
    if (!preset)
        return;
    std::scoped_lock guard(i_oLock);
    for (auto &profile : i_oProp_mm) {
        for (auto &entry : profile.second) {
            if (entry.second.get() == preset)
                entry.second.reset();
        }
    }
}

bool AbColorAdjustControler::_listupProperties()
{
    bool result = false;
    try {
        const std::optional<QStringList> flat = _listPresetNames(i_sDirProp);
        if (!flat)
            ExceptionUtil::abnormalReturn(QStringLiteral("cannot list ") + i_sDirProp);
        // Older installations kept the presets directly in the model folder.
        for (const QString &name : *flat)
            _migrate(name);
        if (!_listupSubDirs())
            ExceptionUtil::abnormalReturn(QStringLiteral("cannot list the profiles of ") +
                                          i_sDirProp);
        result = true;
    } catch (...) {
        result = colorAdjustHandleCurrent();
    }
    std::scoped_lock guard(i_oLock);
    i_propAdj_m.clear();
    return result;
}

bool AbColorAdjustControler::_listupSubDirs()
{
    const std::optional<QStringList> dirs = foundation::FileOperation::getDirList(
        i_sDirProp, foundation::SimpleExceptionHandler::getInstance());
    if (!dirs)
        return false;
    std::map<QString, CurveTable, foundation::IgnoreCaseComparator> profiles;
    for (const QString &profileName : *dirs) {
        // Folders of profiles that are not installed stay on disk untouched.
        if (!settings::ProfileUtil::isExistDeviceProfile(profileName))
            continue;
        const std::optional<QStringList> names =
            _listPresetNames(AbAdjustControler::getSubDirPath(profileName));
        if (!names)
            continue;
        CurveTable &table = profiles[profileName];
        for (const QString &name : *names)
            table.emplace(name, nullptr);
    }
    std::scoped_lock guard(i_oLock);
    i_oProp_mm = std::move(profiles);
    return true;
}

void AbColorAdjustControler::_addProperty(const QString &profileName, const QString &name,
                                          std::shared_ptr<AbPropCurve> preset)
{
    std::scoped_lock guard(i_oLock);
    CurveTable &table = i_oProp_mm[profileName];
    const auto found = table.find(name);
    // The table keeps the letter case of the latest creation.
    if (found != table.end() && found->first != name)
        table.erase(found);
    table[name] = std::move(preset);
}

} // namespace kelp::printsettings
