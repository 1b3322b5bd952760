// The operator's work on an editing layout preview, shared by the roll and flatbed variants: a
// left click selects a job (Ctrl toggles), a drag moves every selected job, the arrow keys move
// them by the chosen step, the right button opens the context menu. Moves change the jobs'
// layout offsets in place, within the preview's move limits; the image edit pane hears every
// change through its layout mediator. On a roll preview scan centring and seal paneling keep
// a job's scan offset. Owned by its preview; GUI thread.
// Methods with a leading underscore keep the names the rest of the program calls them by.
#pragma once

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/Qt>

#include <memory>
#include <optional>

class QWidget;

namespace kelp::editor {
class EditJobStructure;
class IfLayoutMediator;
class ImageEditJobMapper;
} // namespace kelp::editor

namespace kelp::gui {
class StrategicViewer;
}

namespace kelp::layout {

class AbLayoutPreviewPanel;
class IfLayoutPreviewObserver;
class LayPrevFocusAdapter;
class LayPrevKeyAdapter;
class LayPrevMouseAdapter;
class LayPrevMouseMotionListener;
class LayPrevMouseWheelListener;

class LayPrevEditing {
public:
    using JobPtr = std::shared_ptr<editor::EditJobStructure>;

    LayPrevEditing(AbLayoutPreviewPanel &preview, IfLayoutPreviewObserver &observer,
                   editor::IfLayoutMediator *mediator, bool roll);
    ~LayPrevEditing();
    LayPrevEditing(const LayPrevEditing &) = delete;
    LayPrevEditing &operator=(const LayPrevEditing &) = delete;

    // In the working mode: the key and focus adapters on the scroll panel, the mouse adapter
    // alone on the viewer.
    void initialize();
    // The pane's selection model (null: the preview's own), before the painters are rebuilt.
    void setSelectionModel(editor::ImageEditJobMapper *selection);
    editor::ImageEditJobMapper &getSelectionModel() const { return *i_mprImageEditJob; }
    // After the job painters were rebuilt: selection frames as the model says.
    void createJobPainter();
    void _createSelectedJobList();
    // Deselects every job and reports the change.
    void _clearJobSelect();

    void showPopup(QWidget *component, int x, int y);
    void reportKeyPressed(int key);
    void changeSelected(const QPoint &point, Qt::MouseButton button,
                        Qt::KeyboardModifiers modifiers, gui::StrategicViewer *viewer);
    void changeOffset(const QPoint &point, gui::StrategicViewer *viewer);
    void changeEnd();

    // A distance (mm) shortened so that no selected job that moves along the axis leaves the
    // move limits.
    double _getScanDistance(double distance) const;
    double _getFeedDistance(double distance) const;

    const QList<JobPtr> &getSelectedJobs() const { return i_selectedJob_l; }
    bool isWholeSelect() const { return i_bWholeSelect; }
    bool isDragArmed() const { return i_ptMouse.has_value(); }
    editor::IfLayoutMediator *getMediator() const { return i_mdtrLayout; }

private:
    // Roll: scan centring keeps every job's scan offset, seal paneling that job's.
    bool _isScanMovable(const JobPtr &job) const;
    void _move(double scan, double feed);
    void _setDragMode(int mode);
    void _attachDragAdapters(bool attach);
    // The canvas image no longer shows the jobs or frames as they are: repaint.
    void _repaintViewer();

    AbLayoutPreviewPanel &i_pnlPreview;
    bool i_bRoll;
    bool i_bWholeSelect = false;
    bool i_bDrag = false;
    editor::IfLayoutMediator *i_mdtrLayout;
    QList<JobPtr> i_selectedJob_l;
    std::unique_ptr<editor::ImageEditJobMapper> i_mprOwn;
    editor::ImageEditJobMapper *i_mprImageEditJob;
    QPointer<LayPrevFocusAdapter> i_lsnrFocus;
    QPointer<LayPrevKeyAdapter> i_lsnrKey;
    QPointer<LayPrevMouseAdapter> i_lsnrMouse;
    QPointer<LayPrevMouseMotionListener> i_lsnrMouseMotion;
    QPointer<LayPrevMouseWheelListener> i_lsnrMouseWheel;
    IfLayoutPreviewObserver &i_obsrvr;
    std::optional<QPoint> i_ptMouse;
};

} // namespace kelp::layout
