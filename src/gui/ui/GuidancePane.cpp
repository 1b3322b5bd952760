#include "gui/ui/GuidancePane.h"

#include "gui/ui/WidgetUtil.h"

#include <QtCore/QEvent>
#include <QtCore/QThread>
#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTextEdit>

#include <cmath>

namespace kelp::gui {

namespace {

// The text pane asks for no width of its own, so the window decides the pane's width, and for
// the height the window gave the pane.
class GuideTextPane final : public QTextEdit {
public:
    GuideTextPane(int height, QWidget *parent) : QTextEdit(parent), i_iHeight(height) {}

    QSize sizeHint() const override { return QSize(0, i_iHeight); }
    QSize minimumSizeHint() const override { return QSize(0, 0); }

private:
    int i_iHeight;
};

// One message is one paragraph of the document: its own line breaks become line separators,
// which break the row but not the paragraph, so trimming takes the message whole.
QString asOneLine(const QString &text)
{
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    line.replace(QLatin1Char('\r'), QChar::LineSeparator);
    line.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return line;
}

} // namespace

GuidancePane::GuidancePane(int maxLines, int height, QWidget *parent)
    : QScrollArea(parent), i_maxLine(std::max(0, maxLines)),
      i_txpGuide(new GuideTextPane(height, this))
{
    i_txpGuide->setReadOnly(true);
    i_txpGuide->setFrameShape(QFrame::NoFrame);
    i_txpGuide->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    i_txpGuide->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    i_txpGuide->setLineWrapMode(QTextEdit::WidgetWidth);
    // A log that runs for days must not keep every removed line for undo.
    i_txpGuide->document()->setUndoRedoEnabled(false);
    setWidgetResizable(true);
    setWidget(i_txpGuide);

    // The text pane grows with its document and the scroll pane scrolls it; whenever the
    // scrollable range changes (a line was added, the window was resized) the newest line is
    // brought into view, also when the operator had scrolled up.
    connect(i_txpGuide->document()->documentLayout(),
            &QAbstractTextDocumentLayout::documentSizeChanged, this, &GuidancePane::_fitTextHeight);
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, &GuidancePane::_scrollToNewest);
    _fitTextHeight();
}

GuidancePane::~GuidancePane() = default;

int GuidancePane::getLine() const
{
    // Writers change the count under the pane lock, from whichever thread adds a line.
    std::scoped_lock lock(i_oPaneLock);
    return i_curLine;
}

void GuidancePane::clear()
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this] { _clear(); }, Qt::QueuedConnection);
        return;
    }
    _clear();
}

void GuidancePane::addMessage(const QString &text, const QColor &color)
{
    // Workers report through the message service; the document belongs to the GUI thread, so
    // their lines are posted to it in the order they come. The pane is the context object: a
    // line posted to a pane that is gone is dropped.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, text, color] { _addMessage(text, color); }, Qt::QueuedConnection);
        return;
    }
    _addMessage(text, color);
}

std::recursive_mutex &GuidancePane::getPaneLock()
{
    return i_oPaneLock;
}

void GuidancePane::setToolTipText(const QString &text)
{
    WidgetUtil::setToolTipText(this, text);
}

bool GuidancePane::event(QEvent *event)
{
    // The localisation sets the tool tip on the pane itself; pass it on to the text.
    if (event->type() == QEvent::ToolTipChange)
        WidgetUtil::setToolTipText(this, toolTip());
    return QScrollArea::event(event);
}

void GuidancePane::_addMessage(const QString &text, const QColor &color)
{
    std::scoped_lock lock(i_oPaneLock);
    QTextDocument *document = i_txpGuide->document();
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat format = cursor.charFormat();
    format.setForeground(color);
    if (i_curLine > 0)
        cursor.insertBlock(cursor.blockFormat(), format);
    cursor.insertText(asOneLine(text), format);
    ++i_curLine;

    if (i_curLine > i_maxLine) {
        // The oldest line goes with the break that ends it, so the next line loses nothing.
        QTextCursor oldest(document->begin());
        if (!oldest.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor))
            oldest.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        oldest.removeSelectedText();
        --i_curLine;
    }
}

void GuidancePane::_clear()
{
    std::scoped_lock lock(i_oPaneLock);
    i_txpGuide->document()->clear();
    i_curLine = 0;
}

void GuidancePane::_fitTextHeight()
{
    const QSizeF size = i_txpGuide->document()->size();
    const QMargins margins = i_txpGuide->contentsMargins();
    i_txpGuide->setMinimumHeight(static_cast<int>(std::ceil(size.height())) + margins.top() +
                                 margins.bottom());
}

void GuidancePane::_scrollToNewest(int minimum, int maximum)
{
    Q_UNUSED(minimum);
    verticalScrollBar()->setValue(maximum);
}

} // namespace kelp::gui
