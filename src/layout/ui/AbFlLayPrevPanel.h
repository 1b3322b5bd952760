// The editing layout preview of a flatbed printer: the flatbed preview on which the operator
// selects and moves jobs (LayPrevEditing); the image edit pane drives its LED pointer and
// register mark. The per-model classes LayPrev<code> add nothing to it. GUI thread; owned by
// the pane that shows it.
#pragma once

#include "layout/ui/AbFlLayoutPreviewPanel.h"
#include "layout/ui/IfLayoutPreviewObserver.h"

#include "editor/ui/IfLayoutPreviewPanel.h"

#include <memory>

namespace kelp::layout {

class LayPrevEditing;

class AbFlLayPrevPanel : public AbFlLayoutPreviewPanel,
                         public editor::IfLayoutPreviewPanel,
                         public editor::IfFlLayoutPreviewPanel,
                         public IfLayoutPreviewObserver {
    Q_OBJECT
public:
    AbFlLayPrevPanel(editor::IfLayoutMediator *mediator, const QString &key);
    explicit AbFlLayPrevPanel(const QString &key);
    ~AbFlLayPrevPanel() override;

    QWidget *asWidget() override { return this; }
    void forceSetTarget(jobmodel::XmlPrint *print, jobmodel::AbXmlArea *area, const AbLayoutPreviewPanel::JobList &jobs,
                        editor::ImageEditJobMapper *selection) override;
    void forceSetTarget(jobmodel::XmlPrint *print, jobmodel::AbXmlArea *area,
                        const AbLayoutPreviewPanel::JobList &jobs) override;
    void forceSetScaleScanLimit(double min, double max) override;
    void forceSetScaleFeedLimit(double min, double max) override;
    void forceSetPopupMenu(QMenu *menu) override;
    void forceDisp() override;

    void forceSetRegisterMarkState(int state) override;
    void forceSetLedState(int state) override;
    void forceSetImageOriginPoint(double scan, double feed) override;
    void forceGetRegisterMark() override;
    void forceGetLed() override;

    void showPopup(QWidget *component, int x, int y) override;
    void reportKeyPressed(int key) override;
    void reportFocusLost() override;
    void reportFocusGet() override;
    void changeSelected(const QPoint &point, Qt::MouseButton button,
                        Qt::KeyboardModifiers modifiers, gui::StrategicViewer *viewer) override;
    void changeScale(const QPoint &, gui::StrategicViewer *) override {}
    void changeOffset(const QPoint &point, gui::StrategicViewer *viewer) override;
    void changeEnd() override;

    LayPrevEditing &getEditing() const { return *i_oEditing; }
    PainterLedPointer &getLedPointerPainter() const { return *i_painterLedPointer; }
    PainterRegisterMark &getRegisterMarkPainter() const { return *i_painterRegisterMark; }

protected:
    void _createJobPainter() override;

    std::unique_ptr<LayPrevEditing> i_oEditing;
};

} // namespace kelp::layout
