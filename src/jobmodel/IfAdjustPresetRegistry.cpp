/*
 * Base-class answers for adjustment presets, and the process-wide slot that can replace them. Path
 * lookups give a null text and existence checks give false, except for device adjustment, where
 * the default preset's name is accepted. Callers go through getInstance(), which reads one atomic
 * pointer and falls back to a static base object, so they need no null check. setInstance() swaps
 * that pointer without taking ownership. presetKindOf() stands apart: it uses no installed object,
 * only a fixed folder table.
 */
#include "jobmodel/IfAdjustPresetRegistry.h"

#include "foundation/logging/LiteralLocalizer.h"

#include <atomic>

namespace kelp::jobmodel {

namespace {
std::atomic<const IfAdjustPresetRegistry *> c_pIfAdjustPresetRegistryInstalled{nullptr};
}

QString IfAdjustPresetRegistry::getColorAdjustPath(int, const QString &, const QString &) const
{
    return QString();
}

bool IfAdjustPresetRegistry::isExistColorAdjust(int, const QString &, const QString &) const
{
    return false;
}

QString IfAdjustPresetRegistry::getSeparationAdjustPath(int, const QString &,
                                                        const QString &) const
{
    return QString();
}

bool IfAdjustPresetRegistry::isExistSeparationAdjust(int, const QString &, const QString &) const
{
    return false;
}

QString IfAdjustPresetRegistry::getSpecialColorAdjustPath(int, int, const QString &) const
{
    return QString();
}

bool IfAdjustPresetRegistry::isExistSpecialColorAdjust(int, int, const QString &) const
{
    return false;
}

QString IfAdjustPresetRegistry::getColorReplacePath(int, const QString &, int,
                                                    const QString &) const
{
    return QString();
}

bool IfAdjustPresetRegistry::isExistColorReplace(int, const QString &, int, const QString &) const
{
    return false;
}

QString IfAdjustPresetRegistry::getDeviceAdjustDefaultName(int) const
{
    return foundation::LiteralLocalizer::getString(
        QString::fromLatin1(DEVICE_ADJUST_DEFAULT_LITERAL));
}

// Goes through the virtual getDeviceAdjustDefaultName(), so a subclass that overrides only the
// name changes this answer too. The empty check comes first so that an empty name is refused
// whatever text the default has.
bool IfAdjustPresetRegistry::isExistDeviceAdjust(int printerNo, const QString &name) const
{
    return !name.isEmpty() &&
           name.compare(getDeviceAdjustDefaultName(printerNo), Qt::CaseInsensitive) == 0;
}

QString IfAdjustPresetRegistry::getDeviceAdjustPath(int, const QString &) const
{
    return QString();
}

QString IfAdjustPresetRegistry::getPrintAreaPath(int, const QString &) const
{
    return QString();
}

std::optional<IfAdjustPresetRegistry::PresetKind>
IfAdjustPresetRegistry::presetKindOf(const QString &adjustRelative)
{
    static const struct {
        const char *folder;
        PresetKind kind;
    } c_aFolder[] = {
        {"Color", PresetKind::ColorAdjust},       {"Separation", PresetKind::SeparationAdjust},
        {"Device", PresetKind::DeviceAdjust},     {"Area", PresetKind::PrintArea},
        {"Replace", PresetKind::ColorReplace},    {"SpecialColor", PresetKind::SpecialColorAdjust},
    };
    // The whole first component is compared, not a prefix, so "SpecialColor/1/x" cannot be taken
    // for "Color". "separation/0105/x" yields "separation" and matches despite its case; a leading
    // slash makes the first component empty and gives no kind.
    const QString first = adjustRelative.section(QLatin1Char('/'), 0, 0);
    for (const auto &entry : c_aFolder)
        if (first.compare(QLatin1String(entry.folder), Qt::CaseInsensitive) == 0)
            return entry.kind;
    return std::nullopt;
}

void IfAdjustPresetRegistry::disposePreset(int, PresetKind, const QString &) const {}

void IfAdjustPresetRegistry::listupPresets(int, PresetKind) const {}

const IfAdjustPresetRegistry &IfAdjustPresetRegistry::getInstance()
{
    static const IfAdjustPresetRegistry empty;
    // Loaded once into a local, so the test and the dereference use the same pointer even if
    // setInstance() runs in between.
    const IfAdjustPresetRegistry *installed = c_pIfAdjustPresetRegistryInstalled.load();
    return installed ? *installed : empty;
}

const IfAdjustPresetRegistry *
IfAdjustPresetRegistry::setInstance(const IfAdjustPresetRegistry *registry)
{
    return c_pIfAdjustPresetRegistryInstalled.exchange(registry);
}

} // namespace kelp::jobmodel
