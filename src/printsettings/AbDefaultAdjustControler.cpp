/*
 * Hands out presets from the base's entry table and keeps a set of default names that cannot be
 * removed or newly made by a user. Lookups first check that the name is a single file name, then
 * swap it for the spelling held in the table, and only then reach the base. A preset object is
 * made when first opened and entered in the table, where later openings find it. The name set, the
 * default name and the entry table are read here under i_oLock, while preset objects are created
 * with that lock released.
 */
#include "printsettings/AbDefaultAdjustControler.h"

#include "settings/AbTextProperty.h"

#include "foundation/lang/ExceptionUtil.h"
#include "foundation/lang/NameCheck.h"
#include "foundation/logging/SimpleExceptionHandler.h"

namespace kelp::printsettings {

using foundation::ExceptionUtil;

AbDefaultAdjustControler::AbDefaultAdjustControler(const settings::ModelItem &model)
    : AbAdjustControler(model)
{
}

AbDefaultAdjustControler::~AbDefaultAdjustControler() = default;

bool AbDefaultAdjustControler::isReadonlyProperty(const QString &name) const
{
    std::scoped_lock guard(i_oLock);
    return i_sReadonly_s.count(name) != 0;
}

QString AbDefaultAdjustControler::getDefaultPropertyName() const
{
    std::scoped_lock guard(i_oLock);
    return i_sPropDefault;
}

bool AbDefaultAdjustControler::removeProperty(const QString &name)
{
    // A default name in any letter case is turned away here, so the base is not asked to remove
    // it.
    if (isReadonlyProperty(name))
        return false;
    return AbAdjustControler::removeProperty(name);
}

bool AbDefaultAdjustControler::isExistProperty(const QString &name)
{
    return foundation::NameCheck::isSingleComponent(name) &&
           AbAdjustControler::isExistProperty(_listedName(name));
}

QString AbDefaultAdjustControler::getPropertyPath(const QString &name) const
{
    if (!foundation::NameCheck::isSingleComponent(name))
        return QString();
    return AbAdjustControler::getPropertyPath(_listedName(name));
}

QString AbDefaultAdjustControler::_listedName(const QString &name) const
{
    // With an entry "Plain", asking for "PLAIN" gives "Plain"; an unlisted name comes back
    // unchanged.
    std::scoped_lock guard(i_oLock);
    const auto found = i_propAdj_m.find(name);
    return found == i_propAdj_m.end() ? name : found->first;
}

std::shared_ptr<settings::AbTextProperty>
AbDefaultAdjustControler::_openProperty(const QString &name)
{
    std::shared_ptr<settings::AbTextProperty> result;
    try {
        if (!foundation::NameCheck::isSingleComponent(name))
            ExceptionUtil::abnormalReturn(QStringLiteral("no preset can be named ") + name);
        QString listed = name;
        {
            std::scoped_lock guard(i_oLock);
            const auto found = i_propAdj_m.find(name);
            if (found != i_propAdj_m.end()) {
                // An entry may hold a null pointer: the name is listed but its object has not been
                // made yet.
                if (found->second)
                    return found->second;
                // The file is opened under the spelling found on disk.
                listed = found->first;
            }
        }
        result = _createProperty(listed);
        _addProperty(listed, result);
    } catch (...) {
        // If _addProperty throws, result already holds the new object; dropping it keeps callers
        // from working on a preset that may not be in the table.
        result.reset();
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

std::shared_ptr<settings::AbTextProperty>
AbDefaultAdjustControler::_newUserProperty(const QString &name)
{
    try {
        if (isReadonlyProperty(name))
            ExceptionUtil::abnormalReturn(QStringLiteral("a default preset is read-only: ") + name);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
        return nullptr;
    }
    // An existing user preset of this name is not refused: _openProperty returns it, so the result
    // need not be a fresh object.
    return _openProperty(name);
}

void AbDefaultAdjustControler::_ensureDefault(
    const QString &name, const std::function<std::shared_ptr<settings::AbTextProperty>()> &make)
{
    // The name is a localised text: one that cannot name a file here makes no entry.
    if (!foundation::NameCheck::isSingleComponent(name)) {
        try {
            ExceptionUtil::abnormalReturn(QStringLiteral("no default preset can be named ") + name);
        } catch (...) {
            foundation::SimpleExceptionHandler::handleCurrent();
        }
        return;
    }
    if (!AbAdjustControler::isExistProperty(name)) {
        // A null result from make enters and saves nothing, yet the name still becomes read-only
        // below.
        std::shared_ptr<settings::AbTextProperty> preset = make();
        if (preset) {
            _addProperty(name, preset);
            // The built-in preset is read-only and made again from the model's values at every
            // start: a failed write (told to the operator by the save) loses nothing.
            (void)preset->saveProperty();
        }
    }
    std::scoped_lock guard(i_oLock);
    i_sReadonly_s.insert(name);
}

} // namespace kelp::printsettings
