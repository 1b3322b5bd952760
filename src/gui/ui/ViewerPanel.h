// One viewer canvas fitted to a size in millimetres, at the top centre of the panel (the
// editors' plain previews). GUI thread only; owned by its container.
#pragma once

#include "foundation/values/DimDouble.h"

#include <QtWidgets/QWidget>

namespace kelp::gui {

class StrategicViewer;

class ViewerPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int INSET_SIZE = 5;

    explicit ViewerPanel(QWidget *parent = nullptr);

    StrategicViewer *getViewer() const { return i_oViewer; }
    void setDpi(const foundation::DimDouble &dpi);
    foundation::DimDouble getDpi() const { return i_dmDpi; }
    // The viewer takes the name; the panel reports it as its own.
    void setName(const QString &name);
    QString getName() const;

    // Picks one resolution for both axes that shows sizeMm whole within the panel's width and
    // a height derived from that width, and sizes the viewer to it. A size that is not positive
    // and finite is refused (false) and changes nothing.
    bool setViewerSize(const foundation::DimDouble &sizeMm);

private:
    StrategicViewer *i_oViewer;
    foundation::DimDouble i_dmDpi;
};

} // namespace kelp::gui
