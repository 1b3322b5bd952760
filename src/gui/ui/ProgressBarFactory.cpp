/*
 * Builds progress bars by two paths: the overload without a colour leaves the bar's palette alone,
 * while those with one end in the longest create, which sets it.
 */
#include "gui/ui/ProgressBarFactory.h"

#include "gui/ui/SafetyProgressBar.h"

#include <QtGui/QColor>
#include <QtGui/QPalette>

namespace kelp::gui {

std::shared_ptr<ProgressBarFactory> ProgressBarFactory::getInstance()
{
    return _getInstance(c_snglThis);
}

void ProgressBarFactory::disposeInstance()
{
    _disposeInstance(c_snglThis);
}

// Does not pass on to the longest overload, since that one needs a colour and would override the
// style's own.
SafetyProgressBar *ProgressBarFactory::create(const QString &key) const
{
    auto *bar = new SafetyProgressBar(Qt::Horizontal, 0, 100);
    _setDesc(bar, key);
    return bar;
}

SafetyProgressBar *ProgressBarFactory::create(const QString &key, const QColor &foreground) const
{
    return create(key, Qt::Horizontal, 0, 100, foreground);
}

SafetyProgressBar *ProgressBarFactory::create(const QString &key, int minimum, int maximum,
                                              const QColor &foreground) const
{
    return create(key, Qt::Horizontal, minimum, maximum, foreground);
}

SafetyProgressBar *ProgressBarFactory::create(const QString &key, Qt::Orientation orientation,
                                              int minimum, int maximum,
                                              const QColor &foreground) const
{
    auto *bar = new SafetyProgressBar(orientation, minimum, maximum);
    _setDesc(bar, key);
    // Works on a copy of the bar's palette and changes the highlight role alone, so the other
    // colours stay as they were; the change takes effect through setPalette.
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Highlight, foreground);
    bar->setPalette(palette);
    return bar;
}

} // namespace kelp::gui
