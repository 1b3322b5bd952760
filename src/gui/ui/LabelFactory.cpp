/*
 * Builds each label in layers: the fuller overloads call the simpler ones, then override or add to
 * what those set. The key is applied through _setDesc before the pixmap, frame or final alignment.
 */
#include "gui/ui/LabelFactory.h"

#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtWidgets/QLabel>

namespace kelp::gui {

std::shared_ptr<LabelFactory> LabelFactory::getInstance()
{
    return _getInstance(c_snglThis);
}

void LabelFactory::disposeInstance()
{
    _disposeInstance(c_snglThis);
}

QPixmap LabelFactory::toPixmap(const QIcon &icon)
{
    // An empty list has no first element, so it falls back to 16 x 16; a list of 32 x 32 then 16 x
    // 16 gives 32 x 32.
    const QList<QSize> sizes = icon.availableSizes();
    return icon.pixmap(sizes.isEmpty() ? QSize(16, 16) : sizes.first());
}

QLabel *LabelFactory::create(const QString &key) const
{
    return create(key, Qt::AlignLeading | Qt::AlignVCenter);
}

QLabel *LabelFactory::create(const QString &key, Qt::Alignment alignment) const
{
    auto *label = new QLabel();
    _setDesc(label, key);
    label->setAlignment(alignment);
    return label;
}

QLabel *LabelFactory::create(const QString &key, const QIcon &icon) const
{
    QLabel *label = create(key, Qt::AlignCenter);
    // QLabel shows either text or a pixmap, so this replaces any text set along with the key.
    label->setPixmap(toPixmap(icon));
    return label;
}

QLabel *LabelFactory::create(const QString &key, const QIcon &icon, int frameStyle) const
{
    QLabel *label = create(key, icon);
    label->setFrameStyle(frameStyle);
    return label;
}

QLabel *LabelFactory::create(const QString &key, const QIcon &icon, int frameStyle,
                             Qt::Alignment alignment) const
{
    QLabel *label = create(key, icon, frameStyle);
    label->setAlignment(alignment);
    return label;
}

} // namespace kelp::gui
