// The thumbnail lists at the left of the image edit pane: the jobs of the layout (select with a
// click, Ctrl-click adds; drag an entry onto another to change the stacking order; Delete or the
// popup removes the selected jobs from the group), the pages of one job and the four plates of a
// RIP-separated job (a click switches printing of that page or plate; the last printed one
// stays). Each reports to the pane. GUI thread only; owned by the pane.
#pragma once

#include "editor/IfImageEditColleague.h"
#include "editor/ui/AbThumbnailListPanel.h"

#include <QtCore/QObject>
#include <QtCore/QPoint>

class QMenu;

namespace kelp::jobmodel {
class XmlPrint;
}

namespace kelp::editor {

class IfImageEditListMediator;
class ImageEditJobMapper;
struct ImageEditState;

class AbImageEditListPanel : public AbThumbnailListPanel, public IfImageEditColleague {
    Q_OBJECT

public:
    ~AbImageEditListPanel() override;
    gui::ImageListPane *getList() const { return _getList(); }

protected:
    AbImageEditListPanel(ImageEditState *state, IfImageEditListMediator *mediator, int selection,
                         int selImage, QWidget *parent);

    IfImageEditListMediator *i_mdtrList;
    ImageEditState *i_staImageEdit;
};

class JobsImageEditListPanel : public AbImageEditListPanel {
    Q_OBJECT

public:
    JobsImageEditListPanel(ImageEditState *state, IfImageEditListMediator *mediator,
                           QWidget *parent = nullptr);
    ~JobsImageEditListPanel() override;
    virtual void forceSetTarget(const QList<std::shared_ptr<EditJobStructure>> &jobs,
                                ImageEditJobMapper *selection);
    void forceDisp() override;
    void forceSetPopupMenu(QMenu *menu) { i_oPmn = menu; }

    // From the adapters; points in the list viewport's coordinates.
    void processMousePressed(const QPoint &point);
    void processMouseDragged(const QPoint &point);
    void processMouseExited(const QPoint &point);
    void processMouseReleased(const QPoint &point);
    void processDeleteKeyPressed();
    // True when the popup was shown (a menu is set, some but not every job selected).
    bool showPopup(QWidget *component, int x, int y);
    bool canShowPopup() const;

protected:
    void _changeSelect(const gui::ComponentEvent &event) override;

private:
    // The entry whose cell holds the point, or -1.
    int _indexAt(const QPoint &point) const;

    ImageEditJobMapper *i_mprImageEditJob = nullptr;
    QObject *i_lsnrMouse = nullptr;
    QObject *i_lsnrKey = nullptr;
    int i_idxZOrderChangeJob = -1;
    QMenu *i_oPmn = nullptr;
};

class PagesImageEditListPanel : public AbImageEditListPanel {
    Q_OBJECT

public:
    PagesImageEditListPanel(ImageEditState *state, IfImageEditListMediator *mediator,
                            QWidget *parent = nullptr);
    ~PagesImageEditListPanel() override;
    virtual void forceSetTarget(const QList<std::shared_ptr<EditJobStructure>> &jobs,
                                const jobmodel::XmlPrint *print);
    void forceDisp() override;
    int _getPrintPageCount() const;

protected:
    void _changeSelect(const gui::ComponentEvent &event) override;

private:
    const jobmodel::XmlPrint *i_prmPrint = nullptr;
};

class RpImageEditListPanel : public AbImageEditListPanel {
    Q_OBJECT

public:
    RpImageEditListPanel(ImageEditState *state, IfImageEditListMediator *mediator,
                         QWidget *parent = nullptr);
    ~RpImageEditListPanel() override;
    virtual void forceSetTarget(const QList<std::shared_ptr<EditJobStructure>> &jobs,
                                jobmodel::XmlPrint *print);
    void forceDisp() override;
    int _getPrintPageCount() const;

protected:
    void _changeSelect(const gui::ComponentEvent &event) override;

private:
    bool _plate(int index) const;
    void _setPlate(int index, bool flag);
    jobmodel::XmlPrint *i_prmPrint = nullptr;
};

// Delete on the job list, once per press: automatic repeats are ignored.
class JobsListKeyAdapter : public QObject {
    Q_OBJECT

public:
    explicit JobsListKeyAdapter(JobsImageEditListPanel *list);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    JobsImageEditListPanel *i_obsvJobsList;
    bool i_bKeyPress = false;
};

// Drag for the stacking order and the popup of the job list.
class JobsListMouseInputAdapter : public QObject {
    Q_OBJECT

public:
    explicit JobsListMouseInputAdapter(JobsImageEditListPanel *list);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    JobsImageEditListPanel *i_obsvJobsList;
};

} // namespace kelp::editor
