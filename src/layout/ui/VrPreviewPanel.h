// The viewer of a roll layout preview: fits the media width ("bt400o016"); without media
// (width 0) the magnification is unset (72 dpi) and the zoom and fit buttons are off. GUI
// thread; owned by its layout preview.
#pragma once

#include "layout/ui/AbPreviewPanel.h"

namespace kelp::layout {

class VrPreviewPanel final : public AbPreviewPanel {
    Q_OBJECT
public:
    static constexpr const char *BTN_FIT = "bt400o016";

    VrPreviewPanel(AbLayoutPreviewPanel *owner, const QString &key);

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;
    void forceDisp() override;
    void _processFitMediaWidth() { _processFit(); }
    std::optional<double> _getMediaMagnification() const { return _getFitMagnification(); }

protected:
    void _setEnabled() override;
    std::optional<double> _getFitMagnification() const override;
};

} // namespace kelp::layout
