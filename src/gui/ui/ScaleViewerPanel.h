// A viewer canvas with a horizontal and a vertical ruler and two indicator strips, fitted to a
// size in millimetres on a background panel that can show a focus frame (the editors' ruled
// previews). GUI thread only; owned by its container.
#pragma once

#include "foundation/values/DimDouble.h"

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

namespace kelp::gui {

class StrategicViewer;

class ScaleViewerPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int INSET_SIZE = 5;
    static constexpr int SCALE_H_HEIGHT = 25;
    static constexpr int SCALE_V_WIDTH = 25;
    static constexpr int INDICATOR_H_HEIGHT = 25;
    static constexpr int INDICATOR_V_WIDTH = 25;
    static QColor colorFocus();
    static QColor colorDefault();

    explicit ScaleViewerPanel(QWidget *parent = nullptr);

    StrategicViewer *getViewer() const { return i_oViewer; }
    StrategicViewer *getScaleV() const { return i_oScaleV; }
    StrategicViewer *getScaleH() const { return i_oScaleH; }
    StrategicViewer *getIndicatorV() const { return i_oIndicatorV; }
    StrategicViewer *getIndicatorH() const { return i_oIndicatorH; }
    QWidget *getPanel() const { return i_oBackPanel; }
    int getInsetSize() const { return INSET_SIZE; }

    // Passed on to the viewer, both rulers and both indicators.
    void setDpi(const foundation::DimDouble &dpi);
    foundation::DimDouble getDpi() const { return i_dmDpi; }
    // The viewer takes the name and the indicators name + "IV" / "IH".
    void setName(const QString &name);
    QString getName() const;

    // Fits sizeMm into the panel less the rulers, indicators and insets; false (and nothing
    // changed) for a size that is not positive and finite.
    bool setBackPanelSize(const foundation::DimDouble &sizeMm);

    // Only records the wish; dispBackPanel shows it.
    void setFocusImage(bool focus);
    bool isFocusImage() const { return i_bFocus; }
    void dispBackPanel();

private:
    friend class ScaleViewerBackPanel;
    bool _showsFocusFrame() const;

    bool i_bFocus = false;
    StrategicViewer *i_oViewer;
    StrategicViewer *i_oScaleV;
    StrategicViewer *i_oScaleH;
    StrategicViewer *i_oIndicatorV;
    StrategicViewer *i_oIndicatorH;
    QWidget *i_oBackPanel;
    foundation::DimDouble i_dmDpi;
};

} // namespace kelp::gui
