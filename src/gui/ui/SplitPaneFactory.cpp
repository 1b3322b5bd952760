/*
 * Builds splitters whose size hint includes their dividers. The shorter create overloads fill in
 * defaults and end in the last one, which names the pane, attaches a divider forwarder for the
 * observer and adds the given panes.
 */
#include "gui/ui/SplitPaneFactory.h"

#include "gui/ui/DividerForwarder.h"

#include <QtWidgets/QSplitter>

namespace kelp::gui {

namespace {

// A split pane asks for its panes and the dividers between them.
class SplitPane final : public QSplitter {
public:
    using QSplitter::QSplitter;

    // Adds the width of the visible dividers to the base hint, along the splitter's direction.
    // Three visible panes with a handle width of 5 add 10; one pane or none adds nothing.
    QSize sizeHint() const override
    {
        QSize hint = QSplitter::sizeHint();
        int dividers = 0;
        bool first = true;
        for (int i = 0; i < count(); ++i) {
            // Tests isHidden and not isVisible, so panes still count while their window has not
            // been shown.
            if (widget(i)->isHidden())
                continue;
            if (!first)
                dividers += handleWidth();
            first = false;
        }
        if (orientation() == Qt::Horizontal)
            hint.rwidth() += dividers;
        else
            hint.rheight() += dividers;
        return hint;
    }
};

} // namespace

std::shared_ptr<SplitPaneFactory> SplitPaneFactory::getInstance()
{
    return _getInstance(c_snglThis);
}

void SplitPaneFactory::disposeInstance()
{
    _disposeInstance(c_snglThis);
}

QSplitter *SplitPaneFactory::create(const QString &key, IfComponentObserver *observer) const
{
    return create(key, observer, Qt::Horizontal, false, nullptr, nullptr);
}

QSplitter *SplitPaneFactory::create(const QString &key, IfComponentObserver *observer,
                                    Qt::Orientation orientation) const
{
    return create(key, observer, orientation, false, nullptr, nullptr);
}

QSplitter *SplitPaneFactory::create(const QString &key, IfComponentObserver *observer,
                                    Qt::Orientation orientation, bool continuousLayout) const
{
    return create(key, observer, orientation, continuousLayout, nullptr, nullptr);
}

QSplitter *SplitPaneFactory::create(const QString &key, IfComponentObserver *observer,
                                    Qt::Orientation orientation, QWidget *left,
                                    QWidget *right) const
{
    return create(key, observer, orientation, false, left, right);
}

QSplitter *SplitPaneFactory::create(const QString &key, IfComponentObserver *observer,
                                    Qt::Orientation orientation, bool continuousLayout,
                                    QWidget *left, QWidget *right) const
{
    auto *pane = new SplitPane(orientation);
    _setDesc(pane, key);
    // When false, the panes keep their sizes during a drag and are laid out once the divider is
    // released.
    pane->setOpaqueResize(continuousLayout);
    // Dividers come and go with the panes added later, so the forwarder adopts each one.
    auto *dividers = new DividerForwarder(pane, observer);
    // The order of adding is the order on screen. A null pane is skipped, so a right pane given
    // alone comes first. Added panes become children of the splitter.
    if (left)
        pane->addWidget(left);
    if (right)
        pane->addWidget(right);
    // Called after both panes are in, so the handles that came with them already exist.
    dividers->adoptDividers();
    return pane;
}

} // namespace kelp::gui
