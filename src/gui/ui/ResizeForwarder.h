// Tells a listener whenever the widget it watches is resized (the resize listener of the viewer
// panels). Child of the watched widget; GUI thread only.
#pragma once

#include <QtCore/QObject>

#include <memory>

class QWidget;

namespace kelp::gui {

class IfComponentListener;

class ResizeForwarder : public QObject {
    Q_OBJECT
public:
    // The command of the StateChanged events the viewer panels send when they are resized.
    static constexpr const char *CMD_RESIZED = "componentResized";
    // ... and when the visible part or size of a scrolled view changed.
    static constexpr const char *CMD_VIEW_CHANGED = "viewportChanged";

    ResizeForwarder(QWidget *watched, std::shared_ptr<IfComponentListener> listener);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::shared_ptr<IfComponentListener> i_lsnr;
};

} // namespace kelp::gui
