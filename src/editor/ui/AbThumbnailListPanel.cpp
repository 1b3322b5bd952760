/*
 * Shows the images of several jobs as one flat list and turns a mouse press into a list index for
 * the subclass. forceSetTarget refills the model that _createComponents made, and update works out
 * the pressed row before calling _changeSelect.
 */
#include "editor/ui/AbThumbnailListPanel.h"

#include "editor/EditJobStructure.h"

#include "gui/ComponentEvent.h"
#include "gui/ImageListModel.h"
#include "gui/ui/ImageListPane.h"
#include "gui/ui/ImageListPaneFactory.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QListView>

namespace kelp::editor {

// Virtual calls made during this constructor reach this class's versions, so a subclass's override
// of the create or layout step would not be used.
AbThumbnailListPanel::AbThumbnailListPanel(QWidget *parent) : gui::AbMappablePanel(parent)
{
    // Subclasses add nothing of their own to the list, so the base can build the panel here.
    _buildPanel();
}

AbThumbnailListPanel::~AbThumbnailListPanel() = default;

void AbThumbnailListPanel::_createComponents()
{
    auto *model = new gui::ImageListModel(this);
    i_lstThumbnail = gui::ImageListPaneFactory::getInstance()->create(
        QString::fromLatin1(LST_THUMBNAIL), this, model);
    i_oModel = model;
    i_mprCmp.addComponent(i_lstThumbnail);
}

void AbThumbnailListPanel::_layoutComponents()
{
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(i_lstThumbnail, 0, 0);
}

gui::ImageListPane *AbThumbnailListPanel::_getList() const
{
    return i_lstThumbnail;
}

void AbThumbnailListPanel::forceSetTarget(const QList<std::shared_ptr<EditJobStructure>> &jobs)
{
    i_strctEditJob_l = jobs;
    i_oModel->removeAllElements();
    for (const auto &job : jobs) {
        // A null job stays in the stored list but adds no rows: jobs with 2 images, null and 3
        // images fill rows 0 to 4, and row 2 is the third job's first. The lambda holds its own
        // reference to the job, and i + 1 turns the zero-based row into the job's one-based image
        // number.
        if (job)
            i_oModel->addImages(job->getThumbnailImageCount(),
                                [job](int i) { return job->getThumbnailImage(i + 1); });
    }
}

void AbThumbnailListPanel::update(QObject *source, const gui::ComponentEvent &event)
{
    if (source == nullptr || event.eType != gui::ComponentEvent::Type::MousePressed ||
        source->objectName() != QLatin1String(LST_THUMBNAIL))
        return;
    gui::ComponentEvent located = event;
    located.iIndex = i_lstThumbnail->getList()->indexAt(event.oPos).row();
    _changeSelect(located);
}

} // namespace kelp::editor
