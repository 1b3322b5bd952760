/*
 * Manages one printer model's special colour presets in groups keyed by the code of their special
 * ink set. Overloads taking a print document fetch its ink set and forward to the overload taking
 * the set, which turns it into a sub-folder key and leaves the table work to the base class.
 * Adding, finding and removing all use getSubKey(), so a preset is found again under the key it
 * was entered with.
 */
#include "printsettings/SpecialColorAdjustControler.h"

#include "printsettings/PropSpecialColorAdjust.h"
#include "printsettings/SpecialInksetKeys.h"

#include "jobmodel/XmlPrint.h"

#include "settings/SpecialInksetItem.h"
#include "settings/XmlEnv.h"

#include "foundation/lang/ExceptionUtil.h"
#include "foundation/lang/NameCheck.h"
#include "foundation/logging/SimpleExceptionHandler.h"

namespace kelp::printsettings {

SpecialColorAdjustControler::SpecialColorAdjustControler(const settings::ModelItem &model)
    : AbSubDirAdjustControler(model)
{
    // Run from this constructor because virtual calls made during the base constructor would not
    // reach the overrides below.
    _initialize();
}

SpecialColorAdjustControler::~SpecialColorAdjustControler() = default;

void SpecialColorAdjustControler::_initConcrete()
{
    i_sDirProp = i_envApp->querySpecialColorAdjustDir();
}

bool SpecialColorAdjustControler::_listupProperties()
{
    return _listupWith(nullptr, nullptr);
}

QString SpecialColorAdjustControler::getSubKey(const Inkset &inkset)
{
    // No set, a set without a code and a set with code 0 all give 0000 and so share one
    // sub-folder. The preset builds its own path from the same two calls, which keeps table key
    // and file folder in step; change both together.
    return SpecialInksetKeys::codeText(SpecialInksetKeys::codeOf(inkset));
}

bool SpecialColorAdjustControler::removeProperty(const jobmodel::XmlPrint &print,
                                                 const QString &name)
{
    return removeProperty(print._getSpecialInksetItem(), name);
}

bool SpecialColorAdjustControler::removeProperty(const Inkset &inkset, const QString &name)
{
    return _removeProperty(getSubKey(inkset), name);
}

std::shared_ptr<PropSpecialColorAdjust>
SpecialColorAdjustControler::newProperty(const jobmodel::XmlPrint &print, const QString &name)
{
    return newProperty(print._getSpecialInksetItem(), name);
}

std::shared_ptr<PropSpecialColorAdjust>
SpecialColorAdjustControler::newProperty(const Inkset &inkset, const QString &name)
{
    std::shared_ptr<PropSpecialColorAdjust> result;
    try {
        // Checked before anything is built, because the name becomes part of the file path and a
        // separator in it would lead out of the set's sub-folder.
        if (!foundation::NameCheck::isSingleComponent(name))
            foundation::ExceptionUtil::abnormalReturn(QStringLiteral("no preset can be named ") +
                                                      name);
        result = std::make_shared<PropSpecialColorAdjust>(this, name, inkset, true);
        // Entered only once construction has succeeded, so a constructor that throws leaves no
        // entry behind.
        _addProperty(getSubKey(inkset), name, result);
    } catch (...) {
        // When _addProperty() throws, result already holds the preset; the reset makes the caller
        // see nullptr instead of a preset whose entry failed.
        result.reset();
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

std::shared_ptr<PropSpecialColorAdjust>
SpecialColorAdjustControler::newStandardView(const jobmodel::XmlPrint &print, const QString &name)
{
    std::shared_ptr<PropSpecialColorAdjust> result;
    try {
        if (!foundation::NameCheck::isSingleComponent(name))
            foundation::ExceptionUtil::abnormalReturn(QStringLiteral("no standard curves for ") +
                                                      name);
        // Each call builds a separate object from defaults, even when a saved preset has the same
        // name.
        result = std::make_shared<PropSpecialColorAdjust>(this, name,
                                                          print._getSpecialInksetItem(), true);
    } catch (...) {
        result.reset();
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

bool SpecialColorAdjustControler::isExistProperty(const jobmodel::XmlPrint &print,
                                                  const QString &name)
{
    return isExistProperty(print._getSpecialInksetItem(), name);
}

bool SpecialColorAdjustControler::isExistProperty(const Inkset &inkset, const QString &name)
{
    return _isExistProperty(getSubKey(inkset), name);
}

QString SpecialColorAdjustControler::getPropertyPath(const Inkset &inkset,
                                                     const QString &name) const
{
    return _getPropertyPath(getSubKey(inkset), name);
}

QString SpecialColorAdjustControler::getPropertyPath(const jobmodel::XmlPrint &print,
                                                     const QString &name) const
{
    return getPropertyPath(print._getSpecialInksetItem(), name);
}

QStringList SpecialColorAdjustControler::getPropertyIterator(const jobmodel::XmlPrint &print) const
{
    return getPropertyIterator(print._getSpecialInksetItem());
}

QStringList SpecialColorAdjustControler::getPropertyIterator(const Inkset &inkset) const
{
    return _getPropertyIterator(getSubKey(inkset));
}

std::shared_ptr<PropSpecialColorAdjust>
SpecialColorAdjustControler::getProperty(const jobmodel::XmlPrint &print, const QString &name)
{
    return getProperty(print._getSpecialInksetItem(), name);
}

std::shared_ptr<PropSpecialColorAdjust>
SpecialColorAdjustControler::getProperty(const Inkset &inkset, const QString &name)
{
    // The cast is unchecked and relies on this table holding only PropSpecialColorAdjust objects,
    // as newProperty() and the loader here provide. Entering another type would make it undefined
    // behaviour.
    return std::static_pointer_cast<PropSpecialColorAdjust>(
        _getProperty(getSubKey(inkset), name, [this, &inkset](const QString &listed) {
            // The loader captures inkset by reference, so it may run only during this call and
            // must not be kept.
            return std::make_shared<PropSpecialColorAdjust>(this, listed, inkset, false);
        }));
}

void SpecialColorAdjustControler::disposeProperty(const PropSpecialColorAdjust *preset)
{
    // Goes by the object and not by its name, so a preset from newStandardView() has no entry to
    // set back.
    _disposeObject(preset);
}

} // namespace kelp::printsettings
