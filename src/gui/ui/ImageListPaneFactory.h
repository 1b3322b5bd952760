// Makes image-list panes named by their key; a plain left press on the inner list reaches the
// observer after the pane has updated its marks. Singleton; create on the GUI thread only. The
// caller owns what it gets.
#pragma once

#include "gui/AbComponentFactory.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/Qt>

#include <memory>

namespace kelp::gui {

class IfComponentObserver;
class ImageListModel;
class ImageListPane;

class ImageListPaneFactory : public AbComponentFactory {
public:
    static std::shared_ptr<ImageListPaneFactory> getInstance();
    static void disposeInstance();

    // One-selection mode, rectangle selection mark, no decoration.
    ImageListPane *create(const QString &key, IfComponentObserver *observer,
                          ImageListModel *model) const;
    ImageListPane *create(const QString &key, IfComponentObserver *observer, ImageListModel *model,
                          int selection, int selImage, int decorateImage) const;
    // With a new empty model of the pane's own.
    ImageListPane *create(const QString &key, IfComponentObserver *observer, int selection,
                          int selImage, int decorateImage) const;

private:
    friend class AbComponentFactory;
    ImageListPaneFactory() = default;

    static inline std::shared_ptr<ImageListPaneFactory> c_snglThis;
};

} // namespace kelp::gui
