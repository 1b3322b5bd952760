// The layout preview of a roll printer: the media (one roll, or two side by side on a twin-roll
// model reporting two media), the jobs and their selection frames; scan centring shifts the
// jobs to the middle of the print area. Redisplays when the printer's media change. GUI thread;
// owned by the pane that shows it.
#pragma once

#include "layout/ui/AbLayoutPreviewPanel.h"

#include "editor/IfMediaStatusChanged.h"

namespace kelp::layout {

class PainterMediaSize;
class PainterTwinRoll;

class AbVrLayoutPreviewPanel : public AbLayoutPreviewPanel, public editor::IfMediaStatusChanged {
    Q_OBJECT
public:
    AbVrLayoutPreviewPanel(const QString &key, int mode);
    ~AbVrLayoutPreviewPanel() override;

    // Any thread: the redisplay runs on the GUI thread.
    void mediaStatusChanged() override;
    QList<PainterPtr> _createViewerPainterList() override;
    // The scan shift of a centred layout (mm); 0 without centring.
    double _getCenteringOffset() const;
    // Whether the twin-roll picture is shown.
    bool isTwinRoll() const;

protected:
    AbPreviewPanel *_createPreviewPanel() override;
    void _createPainter() override;
    void _setupPainter() override;
    void _setupJobPainter() override;
    foundation::RectDouble _getMediaRect(foundation::RectDouble &jobs) const override;
    foundation::PtDouble _getScaleOrigin() const override;
    bool _isRoll() const override { return true; }

    std::shared_ptr<PainterMediaSize> i_painterMediaSize;
    std::shared_ptr<PainterTwinRoll> i_painterTwinRoll;
    bool i_bMadiaSizeError = false;
};

} // namespace kelp::layout
