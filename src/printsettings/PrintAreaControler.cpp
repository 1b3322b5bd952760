/*
 * Chooses the preset class for a printer model by building a class name from its codes and looking
 * it up in a fixed table of makers. The constructor refuses a model that has no entry, then sets
 * up the folder and the default preset. User presets and the default both come from _newProperty
 * and differ only in the removable flag.
 */
#include "printsettings/PrintAreaControler.h"

#include "printsettings/PropArea030201.h"
#include "printsettings/PropArea030202.h"
#include "printsettings/PropArea030203.h"
#include "printsettings/PropArea030204.h"
#include "printsettings/PropArea040201.h"
#include "printsettings/PropArea040202.h"
#include "printsettings/PropArea040203.h"
#include "printsettings/PropArea060101.h"
#include "printsettings/PropArea060102.h"
#include "printsettings/PropArea060103.h"
#include "printsettings/PropArea060104.h"
#include "printsettings/PropArea060105.h"
#include "printsettings/PropArea060106.h"
#include "printsettings/PropArea060201.h"

#include "settings/XmlEnv.h"

#include "foundation/lang/ClassNotFoundException.h"
#include "foundation/logging/LiteralLocalizer.h"

#include <QtCore/QHash>

#include <functional>

namespace kelp::printsettings {

namespace {

using PrintAreaMaker = std::function<std::shared_ptr<AbPropArea>(
    AbAdjustControler *, const QString &, bool, const settings::ModelItem &)>;

// Gives each preset class a maker of the same signature returning the common base, so that one
// table can hold them all.
template <class Area> PrintAreaMaker printAreaMaker()
{
    return [](AbAdjustControler *controler, const QString &name, bool removable,
              const settings::ModelItem &model) -> std::shared_ptr<AbPropArea> {
        return std::make_shared<Area>(controler, name, removable, model);
    };
}

// The compiled table of the preset classes: a model code names a class only through it.
const QHash<QString, PrintAreaMaker> &printAreaClasses()
{
    // Built on the first call and not changed afterwards. A further model needs its entry here,
    // with a key that matches printAreaClassName exactly; without one, isKnownModel answers false
    // and the constructor throws.
    static const QHash<QString, PrintAreaMaker> c_oClasses{
        {QStringLiteral("PropArea030201"), printAreaMaker<PropArea030201>()},
        {QStringLiteral("PropArea030202"), printAreaMaker<PropArea030202>()},
        {QStringLiteral("PropArea030203"), printAreaMaker<PropArea030203>()},
        {QStringLiteral("PropArea030204"), printAreaMaker<PropArea030204>()},
        {QStringLiteral("PropArea040201"), printAreaMaker<PropArea040201>()},
        {QStringLiteral("PropArea040202"), printAreaMaker<PropArea040202>()},
        {QStringLiteral("PropArea040203"), printAreaMaker<PropArea040203>()},
        {QStringLiteral("PropArea060101"), printAreaMaker<PropArea060101>()},
        {QStringLiteral("PropArea060102"), printAreaMaker<PropArea060102>()},
        {QStringLiteral("PropArea060103"), printAreaMaker<PropArea060103>()},
        {QStringLiteral("PropArea060104"), printAreaMaker<PropArea060104>()},
        {QStringLiteral("PropArea060105"), printAreaMaker<PropArea060105>()},
        {QStringLiteral("PropArea060106"), printAreaMaker<PropArea060106>()},
        {QStringLiteral("PropArea060201"), printAreaMaker<PropArea060201>()},
    };
    return c_oClasses;
}

QString printAreaClassName(const settings::ModelItem &model)
{
    // Code "0302" with sub code "04" gives "PropArea030204". The codes are joined as they stand,
    // so leading zeros count.
    return QLatin1String(AbPropArea::CLASS_PREFIX) + model.getCode() + model.getSubCode();
}

} // namespace

PrintAreaControler::PrintAreaControler(const settings::ModelItem &model)
    : AbDefaultAdjustControler(model)
{
    // Checked before _initialize, so that no folder is made for a model that cannot have presets.
    if (!isKnownModel(model))
        throw foundation::ClassNotFoundException(printAreaClassName(model));
    // The virtual hooks of this class are reachable only now that the base constructor has
    // finished.
    _initialize();
    _checkDefaultProperty();
}

PrintAreaControler::~PrintAreaControler() = default;

bool PrintAreaControler::isKnownModel(const settings::ModelItem &model)
{
    return printAreaClasses().contains(printAreaClassName(model));
}

void PrintAreaControler::_initConcrete()
{
    i_sDirProp = i_envApp->queryPrintAreaDir();
}

std::shared_ptr<AbPropArea> PrintAreaControler::newProperty(const QString &name)
{
    // The unchecked cast holds because _createProperty and the default maker both go through
    // _newProperty, which yields AbPropArea objects.
    return std::static_pointer_cast<AbPropArea>(_newUserProperty(name));
}

std::shared_ptr<AbPropArea> PrintAreaControler::getProperty(const QString &name)
{
    return std::static_pointer_cast<AbPropArea>(_openProperty(name));
}

std::shared_ptr<settings::AbTextProperty> PrintAreaControler::getAreaProperty(const QString &name)
{
    // The same lookup as getProperty, but returning the general preset type, so callers of the
    // interface need not know AbPropArea.
    return _openProperty(name);
}

bool PrintAreaControler::isExistProperty(const QString &name)
{
    // The base must be named: an unqualified call would reach this override again and recurse
    // without end.
    return AbDefaultAdjustControler::isExistProperty(name);
}

QString PrintAreaControler::getDefaultPropertyName() const
{
    return AbDefaultAdjustControler::getDefaultPropertyName();
}

std::shared_ptr<AbPropArea> PrintAreaControler::_newProperty(const QString &name, bool removable)
{
    // One lookup serves both the test and the call; the iterator stays valid because the table
    // does not change.
    const auto found = printAreaClasses().constFind(printAreaClassName(i_itmModel));
    if (found == printAreaClasses().constEnd())
        throw foundation::ClassNotFoundException(printAreaClassName(i_itmModel));
    // The preset receives this controller as a plain pointer, which does not keep the controller
    // alive.
    return found.value()(this, name, removable, i_itmModel);
}

std::shared_ptr<settings::AbTextProperty> PrintAreaControler::_createProperty(const QString &name)
{
    return _newProperty(name, true);
}

void PrintAreaControler::_checkDefaultProperty()
{
    const QString name =
        foundation::LiteralLocalizer::getString(QString::fromLatin1(DEFAULT_LITERAL));
    _ensureDefault(name, [this, name] { return _newProperty(name, false); });
    // Taken after _ensureDefault has returned and held to the end of the method, so it guards just
    // the default name.
    std::scoped_lock guard(i_oLock);
    i_sPropDefault = name;
}

} // namespace kelp::printsettings
