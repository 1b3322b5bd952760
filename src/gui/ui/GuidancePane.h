// The scrolling log of coloured message lines at the bottom of the main window, the job
// editors, the printer management window and the start-up window. Keeps at most a fixed number
// of lines and always shows the newest. Lives on the GUI thread, owned by its window; the
// message service may call addMessage and clear from any thread (they are queued).
#pragma once

#include "foundation/logging/IfGuidancePane.h"

#include <QtWidgets/QScrollArea>

#include <mutex>

class QTextEdit;

namespace kelp::gui {

class GuidancePane : public QScrollArea, public foundation::IfGuidancePane {
    Q_OBJECT

public:
    // maxLines: most lines kept; height: preferred height of the text in pixels.
    GuidancePane(int maxLines, int height, QWidget *parent = nullptr);
    ~GuidancePane() override;

    // The current line count. A line is one message, also when its text spans several rows.
    virtual int getLine() const;
    // Removes every line; the next message is the first line again.
    virtual void clear();
    // Appends text as a new line in color, dropping the oldest line once there are more than
    // the maximum. Line breaks inside text stay inside the line, so the line is trimmed whole.
    void addMessage(const QString &text, const QColor &color) override;
    std::recursive_mutex &getPaneLock() override;

    // Tool tips reach the text the mouse actually hovers.
    virtual void setToolTipText(const QString &text);

protected:
    bool event(QEvent *event) override;

private:
    void _addMessage(const QString &text, const QColor &color);
    void _clear();
    void _fitTextHeight();
    void _scrollToNewest(int minimum, int maximum);

    int i_maxLine;
    int i_curLine = 0;
    QTextEdit *i_txpGuide;
    mutable std::recursive_mutex i_oPaneLock;
};

} // namespace kelp::gui
