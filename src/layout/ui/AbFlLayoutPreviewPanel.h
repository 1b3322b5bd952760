// The layout preview of a flatbed printer: the model's table, the print area, the origin cross
// and the jobs with their selection frames. GUI thread; owned by the pane that shows it.
#pragma once

#include "layout/ui/AbLayoutPreviewPanel.h"

namespace kelp::layout {

class AbInfArea;
class PainterOrigin;
class PainterPrintArea;
class PainterTableArea;

class AbFlLayoutPreviewPanel : public AbLayoutPreviewPanel {
    Q_OBJECT
public:
    AbFlLayoutPreviewPanel(const QString &key, int mode);
    ~AbFlLayoutPreviewPanel() override;

    QList<PainterPtr> _createViewerPainterList() override;
    const AbInfArea *getInfArea() const { return i_infArea.get(); }

protected:
    AbPreviewPanel *_createPreviewPanel() override;
    void _createPainter() override;
    void _setupPainter() override;
    void _setupJobPainter() override;
    foundation::RectDouble _getMediaRect(foundation::RectDouble &jobs) const override;
    foundation::PtDouble _getScaleOrigin() const override;
    bool _isRoll() const override { return false; }
    foundation::DimDouble _getRests() const;

    std::unique_ptr<AbInfArea> i_infArea;
    std::shared_ptr<PainterTableArea> i_painterTableArea;
    std::shared_ptr<PainterPrintArea> i_painterPrintArea;
    std::shared_ptr<PainterOrigin> i_painterOrigin;
};

} // namespace kelp::layout
