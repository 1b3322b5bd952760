/*
 * Holds the process-wide look settings in an atomic pointer, with a fallback whose answers are
 * empty.
 */
#include "gui/IfWidgetSettings.h"

#include <atomic>

namespace kelp::gui {

namespace {

class NoSettings final : public IfWidgetSettings {
public:
    QString getFullPath() const override { return {}; }
    QString getLookAndFeel() const override { return {}; }
    std::optional<QFont> getFont(const QString &) const override { return std::nullopt; }
};

std::atomic<const IfWidgetSettings *> c_pIfWidgetSettings{nullptr};

} // namespace

const IfWidgetSettings &IfWidgetSettings::getInstance()
{
    static const NoSettings c_oNone;
    // The pointer is read once into a local, so a removal between the test and the return cannot
    // lead to dereferencing null.
    const IfWidgetSettings *installed = c_pIfWidgetSettings.load();
    return installed ? *installed : c_oNone;
}

const IfWidgetSettings *IfWidgetSettings::setInstance(const IfWidgetSettings *instance)
{
    return c_pIfWidgetSettings.exchange(instance);
}

} // namespace kelp::gui
