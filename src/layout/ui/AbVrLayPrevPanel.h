// The editing layout preview of a roll printer: the roll preview on which the operator selects
// and moves jobs (LayPrevEditing), with the seal reference line of a single seal-paneled job.
// Without media width it reports the printer's invalid media once, shows nothing and clears
// the selection until a valid width is seen again. The per-model classes LayPrev<code> add
// nothing to it. GUI thread; owned by the pane that shows it.
#pragma once

#include "layout/ui/AbVrLayoutPreviewPanel.h"
#include "layout/ui/IfLayoutPreviewObserver.h"

#include "editor/ui/IfLayoutPreviewPanel.h"

#include <memory>

namespace kelp::layout {

class LayPrevEditing;
class PainterReferenceLine;

class AbVrLayPrevPanel : public AbVrLayoutPreviewPanel,
                         public editor::IfLayoutPreviewPanel,
                         public IfLayoutPreviewObserver {
    Q_OBJECT
public:
    // The working form, reporting to the mediator.
    AbVrLayPrevPanel(editor::IfLayoutMediator *mediator, const QString &key);
    // The display-only form.
    explicit AbVrLayPrevPanel(const QString &key);
    ~AbVrLayPrevPanel() override;

    QWidget *asWidget() override { return this; }
    void forceSetTarget(jobmodel::XmlPrint *print, jobmodel::AbXmlArea *area, const AbLayoutPreviewPanel::JobList &jobs,
                        editor::ImageEditJobMapper *selection) override;
    void forceSetTarget(jobmodel::XmlPrint *print, jobmodel::AbXmlArea *area,
                        const AbLayoutPreviewPanel::JobList &jobs) override;
    void forceSetScaleScanLimit(double min, double max) override;
    void forceSetScaleFeedLimit(double min, double max) override;
    void forceSetPopupMenu(QMenu *menu) override;
    void forceDisp() override;

    void showPopup(QWidget *component, int x, int y) override;
    void reportKeyPressed(int key) override;
    void reportFocusLost() override;
    void reportFocusGet() override;
    void changeSelected(const QPoint &point, Qt::MouseButton button,
                        Qt::KeyboardModifiers modifiers, gui::StrategicViewer *viewer) override;
    void changeScale(const QPoint &, gui::StrategicViewer *) override {}
    void changeOffset(const QPoint &point, gui::StrategicViewer *viewer) override;
    void changeEnd() override;

    QList<PainterPtr> _createViewerPainterList() override;
    LayPrevEditing &getEditing() const { return *i_oEditing; }
    const std::shared_ptr<PainterReferenceLine> &getReferenceLinePainter() const
    {
        return i_painterReferenceLine;
    }

protected:
    void _createJobPainter() override;
    void _setupPainter() override;
    void _disp() override;
    // The one job under edit when it is seal-paneled.
    std::shared_ptr<editor::EditJobStructure> _getSealJob() const;

    std::unique_ptr<LayPrevEditing> i_oEditing;
    std::shared_ptr<PainterReferenceLine> i_painterReferenceLine;
};

} // namespace kelp::layout
