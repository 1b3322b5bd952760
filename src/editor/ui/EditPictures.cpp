/*
 * Turns a picture file name into a pixmap or icon, asking the image resource whether the file
 * exists before loading it.
 */
#include "editor/ui/EditPictures.h"

#include "gui/IfImageResource.h"

#include <QtGui/QIcon>
#include <QtGui/QPixmap>

namespace kelp::editor {

QPixmap EditPictures::pixmap(const QString &fileName)
{
    const gui::IfImageResource &images = gui::IfImageResource::getInstance();
    if (!images.isExistImage(fileName))
        return QPixmap();
    const std::optional<QImage> image = images.loadImage(fileName);
    // An image that fails to load gives the same null pixmap as a missing one.
    return image && !image->isNull() ? QPixmap::fromImage(*image) : QPixmap();
}

QIcon EditPictures::icon(const QString &fileName)
{
    const QPixmap picture = pixmap(fileName);
    return picture.isNull() ? QIcon() : QIcon(picture);
}

} // namespace kelp::editor
