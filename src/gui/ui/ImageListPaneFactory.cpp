/*
 * Makes an image-list pane, gives it its key and, if there is an observer, turns the pane's mouse
 * signal into a component event for it. The shorter overloads fill in defaults or a null model and
 * end in the longest one, where the work is done. The pane updates its marks before it emits the
 * signal, so the observer reads the new selection when the event arrives.
 */
#include "gui/ui/ImageListPaneFactory.h"

#include "gui/ComponentEvent.h"
#include "gui/ObserverRef.h"
#include "gui/ui/ImageListPane.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QListView>

namespace kelp::gui {

std::shared_ptr<ImageListPaneFactory> ImageListPaneFactory::getInstance()
{
    return _getInstance(c_snglThis);
}

void ImageListPaneFactory::disposeInstance()
{
    _disposeInstance(c_snglThis);
}

ImageListPane *ImageListPaneFactory::create(const QString &key, IfComponentObserver *observer,
                                            ImageListModel *model) const
{
    return create(key, observer, model, ImageListPane::ONE_SELECTION, ImageListPane::SELECT_RECT,
                  ImageListPane::DECORATE_NONE);
}

ImageListPane *ImageListPaneFactory::create(const QString &key, IfComponentObserver *observer,
                                            int selection, int selImage, int decorateImage) const
{
    return create(key, observer, nullptr, selection, selImage, decorateImage);
}

ImageListPane *ImageListPaneFactory::create(const QString &key, IfComponentObserver *observer,
                                            ImageListModel *model, int selection, int selImage,
                                            int decorateImage) const
{
    // Without a model the pane comes from its default constructor, which takes no modes, so the
    // setters below must bring in the caller's three values.
    auto *pane =
        model ? new ImageListPane(model, selection, selImage, decorateImage) : new ImageListPane();
    if (!model) {
        pane->setSelection(selection);
        pane->setSelImage(selImage);
        pane->setDecorateImage(decorateImage);
    }
    _setDesc(pane, key);
    // The pane is also the connection's context object, so the connection ends with it and the
    // captured pointer cannot dangle.
    if (observer) {
        // The image list's mouse adapter: a single left press while the pane selects at all.
        QObject::connect(pane, &ImageListPane::mousePressed, pane,
                         [pane, ref = ObserverRef(observer)](QListView *list, QMouseEvent *mouse) {
                             // The mode is read at each press, so a later setSelection takes
                             // effect without reconnecting. A double click reaches the observer
                             // once, through its first press.
                             if (pane->getSelection() == ImageListPane::NO_SELECTION ||
                                 !(mouse->buttons() & Qt::LeftButton) ||
                                 mouse->type() == QEvent::MouseButtonDblClick) {
                                 return;
                             }
                             ComponentEvent event =
                                 ComponentEvent::of(ComponentEvent::Type::MousePressed);
                             event.eButton = mouse->button();
                             event.eButtons = mouse->buttons();
                             event.oPos = mouse->position().toPoint();
                             event.eModifiers = mouse->modifiers();
                             event.iClickCount = 1;
                             // The source is the inner list, not the pane, because the list
                             // carries the key.
                             ref.forward(list, event);
                         });
    }
    return pane;
}

} // namespace kelp::gui
