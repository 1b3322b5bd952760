/*
 * Answers questions about adjustment presets by printer number: it takes the printer's controller
 * from the registry of the preset kind and passes the rest of the key on to it. Nothing is stored
 * here; paths, names and loaded presets stay with the controllers. A printer without a controller
 * is no error: path questions then give a null text, existence questions false, and dispose and
 * list requests do nothing. install() puts the object behind the job documents' interface.
 */
#include "printsettings/AdjustPresetRegistry.h"

#include "printsettings/ClColorAdjustControlers.h"
#include "printsettings/ColorReplaceControlers.h"
#include "printsettings/DeviceAdjustControlers.h"
#include "printsettings/PrintAreaControlers.h"
#include "printsettings/SpColorAdjustControlers.h"
#include "printsettings/SpecialColorAdjustControlers.h"

#include "settings/SpecialInksetItem.h"

namespace kelp::printsettings {

AdjustPresetRegistry &AdjustPresetRegistry::getInstance()
{
    // Made on the first call; the language lets concurrent first calls wait for the one
    // construction.
    static AdjustPresetRegistry c_snglThis;
    return c_snglThis;
}

void AdjustPresetRegistry::install()
{
    // The pointer handed over is that of a static object, so the receiver must not delete it.
    jobmodel::IfAdjustPresetRegistry::setInstance(&getInstance());
    PrintAreaControlers::install();
    ClColorAdjustControlers::registerClass();
    SpColorAdjustControlers::registerClass();
}

QString AdjustPresetRegistry::getColorAdjustPath(int printerNo, const QString &deviceProfile,
                                                 const QString &name) const
{
    // Not a pure lookup: the first request for a printer can make its controller, which creates
    // the preset folder when missing and lists it. The local shared pointer keeps the controller
    // alive until the call ends, even when the registry is cleared meanwhile.
    const auto controler = ClColorAdjustControlers::getInstance().getControler(printerNo);
    return controler ? controler->getPropertyPath(deviceProfile, name) : QString();
}

bool AdjustPresetRegistry::isExistColorAdjust(int printerNo, const QString &deviceProfile,
                                              const QString &name) const
{
    const auto controler = ClColorAdjustControlers::getInstance().getControler(printerNo);
    return controler && controler->isExistProperty(deviceProfile, name);
}

QString AdjustPresetRegistry::getSeparationAdjustPath(int printerNo, const QString &deviceProfile,
                                                      const QString &name) const
{
    const auto controler = SpColorAdjustControlers::getInstance().getControler(printerNo);
    return controler ? controler->getPropertyPath(deviceProfile, name) : QString();
}

bool AdjustPresetRegistry::isExistSeparationAdjust(int printerNo, const QString &deviceProfile,
                                                   const QString &name) const
{
    const auto controler = SpColorAdjustControlers::getInstance().getControler(printerNo);
    return controler && controler->isExistProperty(deviceProfile, name);
}

namespace {

// The sub-folders of special colour presets are keyed by the set's code only.
std::optional<settings::SpecialInksetItem> presetInksetOf(int code)
{
    // The optional is filled for every code, 0 included, so the controller gets a set here and not
    // the "no set" case. Name and list can stay empty because they do not enter the key.
    return settings::SpecialInksetItem(code, QString(), {});
}

} // namespace

QString AdjustPresetRegistry::getSpecialColorAdjustPath(int printerNo, int specialColorset,
                                                        const QString &name) const
{
    const auto controler = SpecialColorAdjustControlers::getInstance().getControler(printerNo);
    return controler ? controler->getPropertyPath(presetInksetOf(specialColorset), name)
                     : QString();
}

bool AdjustPresetRegistry::isExistSpecialColorAdjust(int printerNo, int specialColorset,
                                                     const QString &name) const
{
    const auto controler = SpecialColorAdjustControlers::getInstance().getControler(printerNo);
    return controler && controler->isExistProperty(presetInksetOf(specialColorset), name);
}

QString AdjustPresetRegistry::getColorReplacePath(int printerNo, const QString &deviceProfile,
                                                  int inkset, const QString &name) const
{
    const auto controler = ColorReplaceControlers::getInstance().getControler(printerNo);
    // The ink set goes on as its plain code, which selects the int overload; no ink set item has
    // to be built as for special colours.
    return controler ? controler->getPropertyPath(deviceProfile, inkset, name) : QString();
}

bool AdjustPresetRegistry::isExistColorReplace(int printerNo, const QString &deviceProfile,
                                               int inkset, const QString &name) const
{
    const auto controler = ColorReplaceControlers::getInstance().getControler(printerNo);
    // This can write to the disk: the controller copies a surviving backup back before it looks
    // for the file.
    return controler && controler->isExistProperty(deviceProfile, inkset, name);
}

QString AdjustPresetRegistry::getDeviceAdjustDefaultName(int printerNo) const
{
    const auto controler = DeviceAdjustControlers::getInstance().getControler(printerNo);
    // The qualified name calls the interface's own version. Without it the call would be virtual
    // and come back here without end.
    return controler ? controler->getDefaultPropertyName()
                     : IfAdjustPresetRegistry::getDeviceAdjustDefaultName(printerNo);
}

bool AdjustPresetRegistry::isExistDeviceAdjust(int printerNo, const QString &name) const
{
    const auto controler = DeviceAdjustControlers::getInstance().getControler(printerNo);
    // The key is the name alone. On controllers with sub-folders this form ends in a bug abort, so
    // those kinds need their longer forms above.
    return controler && controler->isExistProperty(name);
}

QString AdjustPresetRegistry::getDeviceAdjustPath(int printerNo, const QString &name) const
{
    const auto controler = DeviceAdjustControlers::getInstance().getControler(printerNo);
    return controler ? controler->getPropertyPath(name) : QString();
}

QString AdjustPresetRegistry::getPrintAreaPath(int printerNo, const QString &name) const
{
    const auto controler = PrintAreaControlers::getInstance().getControler(printerNo);
    return controler ? controler->getPropertyPath(name) : QString();
}

namespace {

// The printer's controller of a preset kind, as its base; nullptr when it has none.
std::shared_ptr<AbAdjustControler> presetControlerOf(int printerNo,
                                                     AdjustPresetRegistry::PresetKind kind)
{
    using Kind = AdjustPresetRegistry::PresetKind;
    // There is no default label, so a compiler can warn when a kind is added without its case.
    switch (kind) {
    case Kind::ColorAdjust:
        return ClColorAdjustControlers::getInstance().getControler(printerNo);
    case Kind::SeparationAdjust:
        return SpColorAdjustControlers::getInstance().getControler(printerNo);
    case Kind::DeviceAdjust:
        return DeviceAdjustControlers::getInstance().getControler(printerNo);
    case Kind::PrintArea:
        return PrintAreaControlers::getInstance().getControler(printerNo);
    case Kind::ColorReplace:
        return ColorReplaceControlers::getInstance().getControler(printerNo);
    case Kind::SpecialColorAdjust:
        return SpecialColorAdjustControlers::getInstance().getControler(printerNo);
    }
    // Reached only with a value outside the listed kinds; the callers then do nothing.
    return nullptr;
}

} // namespace

void AdjustPresetRegistry::disposePreset(int printerNo, PresetKind kind, const QString &name) const
{
    // Only the name is known here, so for kinds with sub-folders the loaded presets of that name
    // are dropped in every sub-folder, whatever their profile or ink set.
    if (const auto controler = presetControlerOf(printerNo, kind))
        controler->disposeProperty(name);
}

void AdjustPresetRegistry::listupPresets(int printerNo, PresetKind kind) const
{
    if (const auto controler = presetControlerOf(printerNo, kind))
        controler->listupProperties();
}

} // namespace kelp::printsettings
