/*
 * Makes two kinds of scroll pane that differ only in the size they ask for; policies, step and
 * stretching come from the one setUp. The panes have no parent and no view when they are returned.
 */
#include "gui/ui/ScrollPaneFactory.h"

#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

namespace kelp::gui {

namespace {

// Replaces the toolkit's capped size hint by the view's own hint plus what the pane puts round it.
// Scroll bars are not counted. Without a view the toolkit's hint stands.
class ShowingAllScrollArea final : public QScrollArea {
public:
    QSize sizeHint() const override
    {
        const QWidget *view = widget();
        if (!view)
            return QScrollArea::sizeHint();
        const int frame = 2 * frameWidth();
        const QMargins margins = viewportMargins();
        // The larger of hint and minimum hint counts in each direction. A view asking for 300 ×
        // 200 in a frame of width 1 without margins gives 302 × 202.
        return view->sizeHint().expandedTo(view->minimumSizeHint()) +
               QSize(frame + margins.left() + margins.right(),
                     frame + margins.top() + margins.bottom());
    }
};

void setUp(QScrollArea *pane, Qt::ScrollBarPolicy horizontal, Qt::ScrollBarPolicy vertical)
{
    pane->setHorizontalScrollBarPolicy(horizontal);
    pane->setVerticalScrollBarPolicy(vertical);
    pane->horizontalScrollBar()->setSingleStep(20);
    pane->verticalScrollBar()->setSingleStep(20);
    // Java's viewport stretches a smaller view to fill it.
    pane->setWidgetResizable(true);
}

} // namespace

std::shared_ptr<ScrollPaneFactory> ScrollPaneFactory::getInstance()
{
    return _getInstance(c_snglThis);
}

void ScrollPaneFactory::disposeInstance()
{
    _disposeInstance(c_snglThis);
}

QScrollArea *ScrollPaneFactory::create(const QString &key, Qt::ScrollBarPolicy horizontal,
                                       Qt::ScrollBarPolicy vertical) const
{
    auto *pane = new QScrollArea();
    _setDesc(pane, key);
    setUp(pane, horizontal, vertical);
    return pane;
}

QScrollArea *ScrollPaneFactory::createShowingAll(const QString &key,
                                                 Qt::ScrollBarPolicy horizontal,
                                                 Qt::ScrollBarPolicy vertical) const
{
    auto *pane = new ShowingAllScrollArea();
    _setDesc(pane, key);
    setUp(pane, horizontal, vertical);
    return pane;
}

} // namespace kelp::gui
