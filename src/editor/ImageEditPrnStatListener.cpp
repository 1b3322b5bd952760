/*
 * Passes a media-status change on to the registered objects; an exception from one is handled
 * inside the loop, so the next ones still get the call.
 */
#include "editor/ImageEditPrnStatListener.h"

#include "editor/IfMediaStatusChanged.h"

#include "foundation/logging/SimpleExceptionHandler.h"

namespace kelp::editor {

void ImageEditPrnStatListener::_add(const void *object, IfMediaStatusChanged *media)
{
    // An object without the media interface is kept too, with a null pMedia, and counts as
    // registered.
    if (object)
        i_oPrnStatRel_l.append({object, media});
}

void ImageEditPrnStatListener::removePrnStatRelatedObject(const void *object)
{
    // Compares bare addresses, so pass the pointer as it was registered; duplicate entries go as
    // well.
    i_oPrnStatRel_l.removeIf([object](const Related &related) { return related.pObject == object; });
}

void ImageEditPrnStatListener::mediaStatusChanged(const settings::PrnStatEvent &)
{
    // A copy: a panel may register or leave while it redisplays.
    const QList<Related> related = i_oPrnStatRel_l;
    for (const Related &entry : related) {
        if (!entry.pMedia)
            continue;
        try {
            entry.pMedia->mediaStatusChanged();
        } catch (...) {
            foundation::SimpleExceptionHandler::handleCurrent();
        }
    }
}

} // namespace kelp::editor
