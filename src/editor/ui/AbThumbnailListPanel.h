// Base of the thumbnail lists that show the jobs under edit (the image pane's job, page and
// plate lists and the colour tab's job lists): one image list filling the panel, one thumbnail
// per page or plate of each job shown. A mouse press on the list reaches the subclass's
// _changeSelect with the index under the mouse. GUI thread only; owned by its parent widget.
#pragma once

#include "gui/ui/AbMappablePanel.h"

#include <QtCore/QList>

#include <memory>

namespace kelp::gui {
class ImageListModel;
class ImageListPane;
} // namespace kelp::gui

namespace kelp::editor {

class EditJobStructure;

class AbThumbnailListPanel : public gui::AbMappablePanel {
    Q_OBJECT
public:
    static constexpr const char *LST_THUMBNAIL = "lt_______";

    explicit AbThumbnailListPanel(QWidget *parent = nullptr);
    ~AbThumbnailListPanel() override;

    // Mouse presses on the list: the event's index becomes the list index under the mouse (-1
    // beside the items) before the subclass sees it.
    void update(QObject *source, const gui::ComponentEvent &event) override;
    using gui::AbMappablePanel::update;
    // Shows the thumbnails of these jobs, in list order, all unselected.
    virtual void forceSetTarget(const QList<std::shared_ptr<EditJobStructure>> &jobs);
    gui::ImageListModel *getModel() const { return i_oModel; }

protected:
    void _layoutComponents() override;
    void _createComponents() override;
    virtual gui::ImageListPane *_getList() const;
    virtual void _changeSelect(const gui::ComponentEvent &event) = 0;

    gui::ImageListModel *i_oModel = nullptr;
    QList<std::shared_ptr<EditJobStructure>> i_strctEditJob_l;

private:
    gui::ImageListPane *i_lstThumbnail = nullptr;
};

} // namespace kelp::editor
