/*
 * Creates text areas without a parent; the shorter overloads end in the last one, with a null
 * observer or zero sizes for what they lack.
 */
#include "gui/ui/TextAreaFactory.h"

#include "gui/ui/FocusLossForwarder.h"

#include <QtWidgets/QPlainTextEdit>

namespace kelp::gui {

std::shared_ptr<TextAreaFactory> TextAreaFactory::getInstance()
{
    return _getInstance(c_snglThis);
}

void TextAreaFactory::disposeInstance()
{
    _disposeInstance(c_snglThis);
}

QPlainTextEdit *TextAreaFactory::create(const QString &key) const
{
    return create(key, nullptr, 0, 0);
}

QPlainTextEdit *TextAreaFactory::create(const QString &key, int rows, int columns) const
{
    return create(key, nullptr, rows, columns);
}

QPlainTextEdit *TextAreaFactory::create(const QString &key, IfComponentObserver *observer) const
{
    return create(key, observer, 0, 0);
}

QPlainTextEdit *TextAreaFactory::create(const QString &key, IfComponentObserver *observer, int rows,
                                        int columns) const
{
    auto *area = new QPlainTextEdit();
    _setDesc(area, key);
    const QFontMetrics metrics = area->fontMetrics();
    // Sizes are minimums, measured once with the font the area has now: 10 columns of an 'm' 12
    // pixels wide give 128. Zero or less sets no minimum, and width and height are decided
    // independently. A later font change does not adjust them.
    if (columns > 0)
        area->setMinimumWidth(columns * metrics.horizontalAdvance(QLatin1Char('m')) + 8);
    if (rows > 0)
        area->setMinimumHeight(rows * metrics.lineSpacing() + 8);
    if (observer)
        new FocusLossForwarder(area, observer);
    return area;
}

} // namespace kelp::gui
