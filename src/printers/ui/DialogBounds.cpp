/*
 * Carries a dialog's position and size between the window and its settings; apply() first lifts
 * size limits so that stored bounds can take effect.
 */
#include "printers/ui/DialogBounds.h"

#include "settings/AbTextProperty.h"
#include "settings/StoredBounds.h"
#include "gui/ui/WindowSizing.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QLayout>

namespace kelp::printers {

void DialogBounds::apply(QDialog &dialog, const settings::AbTextProperty &settings)
{
    // A layout with a fixed-size constraint would keep the dialog from being resized, so this
    // comes before the limits below.
    if (QLayout *layout = dialog.layout())
        layout->setSizeConstraint(QLayout::SetDefaultConstraint);
    dialog.setMinimumSize(dialog.minimumSizeHint());
    dialog.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    gui::WindowSizing::apply(dialog, settings::StoredBounds::of(settings),
                             settings::StoredBounds::isStored(settings));
}

bool DialogBounds::store(const QDialog &dialog, settings::AbTextProperty &settings)
{
    // geometry() leaves out the window frame.
    const QRect bounds = dialog.geometry();
    settings.set(QStringLiteral("X"), bounds.x());
    settings.set(QStringLiteral("Y"), bounds.y());
    settings.set(QStringLiteral("Width"), bounds.width());
    settings.set(QStringLiteral("Height"), bounds.height());
    return settings.saveProperty();
}

} // namespace kelp::printers
