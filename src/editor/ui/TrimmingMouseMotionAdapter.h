// Passes the trimming view's mouse drags to the trimming panel. Installed on the canvas as an
// event filter; owned by the panel. GUI thread only.
#pragma once

#include <QtCore/QObject>

namespace kelp::editor {

class ImgTrimmingPanel;

class TrimmingMouseMotionAdapter : public QObject {
    Q_OBJECT
public:
    explicit TrimmingMouseMotionAdapter(ImgTrimmingPanel *panel);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ImgTrimmingPanel *i_pnlTrimming;
};

} // namespace kelp::editor
