// The layout preview of a flatbed printer: the model's table, the print area, the origin cross,
// the jobs with their selection frames and, by the model, the LED pointer or register mark. GUI thread; owned by the pane that shows it.
#pragma once

#include "layout/ui/AbLayoutPreviewPanel.h"

namespace kelp::layout {

class AbInfArea;
class PainterLedPointer;
class PainterOrigin;
class PainterRegisterMark;
class PainterPrintArea;
class PainterTableArea;

class AbFlLayoutPreviewPanel : public AbLayoutPreviewPanel {
    Q_OBJECT
public:
    AbFlLayoutPreviewPanel(const QString &key, int mode);
    ~AbFlLayoutPreviewPanel() override;

    QList<PainterPtr> _createViewerPainterList() override;
    const AbInfArea *getInfArea() const { return i_infArea.get(); }
    // Passed on to the LED-pointer and register-mark painters; none redisplays.
    virtual void forceSetRegisterMarkState(int state);
    virtual void forceSetLedState(int state);
    virtual void forceSetImageOriginPoint(double scan, double feed);
    virtual void forceGetRegisterMark();
    virtual void forceGetLed();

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
    std::shared_ptr<PainterLedPointer> i_painterLedPointer;
    std::shared_ptr<PainterRegisterMark> i_painterRegisterMark;
};

} // namespace kelp::layout
