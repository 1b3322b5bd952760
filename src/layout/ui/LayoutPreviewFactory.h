// Makes the layout preview of the job editor's printer model: the class "LayPrev" + the
// six-digit model key, found in the class registry under "rip.editor.image.preview.<name>";
// the tile form makes the tile edit pane's tile layout preview, "TileLayPrev" + the model key.
// Every model has its own class with a working form (mediator, key) and a display-only form
// (key); a model without one gives none, and the failure is logged. Installed as the image
// edit pane's preview factory by the layout wiring. Process-wide singleton; GUI thread.
#pragma once

#include "editor/ui/IfLayoutPreviewPanel.h"

#include <QtCore/QStringList>

#include <functional>

namespace kelp::layout {

class AbLayoutPreviewPanel;
class IfTileLayoutMediator;

class LayoutPreviewFactory final : public editor::IfLayoutPreviewFactory {
public:
    static constexpr const char *CLASS_PACKAGE = "rip.editor.image.preview.";

    // The registry entry of a per-model class: its two constructors.
    struct PreviewClass {
        std::function<AbLayoutPreviewPanel *(editor::IfLayoutMediator *, const QString &)> oWork;
        std::function<AbLayoutPreviewPanel *(const QString &)> oRefer;
    };

    // The registry entry of a per-model tile layout preview class.
    struct TilePreviewClass {
        std::function<AbLayoutPreviewPanel *(IfTileLayoutMediator *, const QString &)> oWork;
        std::function<AbLayoutPreviewPanel *(const QString &)> oRefer;
    };

    static LayoutPreviewFactory &getInstance();
    // Drops the instance (and uninstalls it when it is the installed factory).
    static void disposeInstance();

    // The working preview of the current printer's model; null when there is none (logged).
    editor::IfLayoutPreviewPanel *create(editor::IfLayoutMediator *mediator,
                                         const QString &key) override;
    // The working tile layout preview of the current printer's model (an AbVrTileLayPrevPanel
    // or AbFlTileLayPrevPanel); null when there is none (logged). The caller owns it.
    AbLayoutPreviewPanel *create(IfTileLayoutMediator *mediator, const QString &key);
    // The registry entry of a six-digit model key; empty functions for a model without one.
    static PreviewClass findClass(const QString &modelKey);
    static TilePreviewClass findTileClass(const QString &modelKey);

    // Registers the per-model classes of both forms; idempotent.
    static void registerClasses();
    // The six-digit model keys with a class.
    static QStringList getModelKeys();
    static QStringList getTileModelKeys();

private:
    LayoutPreviewFactory() = default;
};

} // namespace kelp::layout
