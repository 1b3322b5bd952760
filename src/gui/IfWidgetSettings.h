// What the look-and-feel set-up reads of the GUI look settings ("Widget.properties"): the look
// and feel and the font of each UI key. The settings store installs its file here; until then
// nothing is set, so the toolkit keeps its own look. Read on the GUI thread during start-up.
#pragma once

#include <QtCore/QString>
#include <QtGui/QFont>

#include <optional>

namespace kelp::gui {

class IfWidgetSettings {
public:
    virtual ~IfWidgetSettings() = default;

    // Full path of the settings file, for messages.
    virtual QString getFullPath() const = 0;
    // The "LookAndFeel" setting; empty when absent.
    virtual QString getLookAndFeel() const = 0;
    // The font stored under key; none when the settings hold no valid font for it.
    virtual std::optional<QFont> getFont(const QString &key) const = 0;

    // The installed object, or one with no settings while none is.
    static const IfWidgetSettings &getInstance();
    // Installs (or, with nullptr, removes) the object and returns the one installed before. The
    // caller keeps ownership and keeps it alive until it is removed again.
    static const IfWidgetSettings *setInstance(const IfWidgetSettings *instance);
};

} // namespace kelp::gui
