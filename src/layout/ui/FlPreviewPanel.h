// The viewer of a flatbed layout preview: fits the table width ("bt401o031") of the model's
// table geometry. GUI thread; owned by its layout preview.
#pragma once

#include "layout/ui/AbPreviewPanel.h"

namespace kelp::layout {

class AbInfArea;

class FlPreviewPanel final : public AbPreviewPanel {
    Q_OBJECT
public:
    static constexpr const char *BTN_FIT = "bt401o031";

    FlPreviewPanel(AbLayoutPreviewPanel *owner, const QString &key, const AbInfArea *infArea);

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;
    void forceDisp() override;
    void _processFitTableWidth() { _processFit(); }
    std::optional<double> _getTableMagnification() const { return _getFitMagnification(); }

protected:
    void _setEnabled() override;
    std::optional<double> _getFitMagnification() const override;

private:
    const AbInfArea *i_infArea;
};

} // namespace kelp::layout
