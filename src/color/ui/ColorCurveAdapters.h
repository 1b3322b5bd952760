// The event handlers of a curve canvas, installed as event filters on the viewer: the mouse
// (press picks or adds a point, drag moves it, release ends the drag), the keys (arrows move the
// active point, "X"/"Z" step the active point right/left, Delete/Backspace delete it) and the
// focus (the focus frame). Points go to the curve editor in display units, the canvas's bottom
// edge being output 0. GUI thread.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPoint>
#include <QtCore/QSize>

namespace kelp::color {

class IfCurveControl;

class CurveMouseAdapter final : public QObject {
    Q_OBJECT

public:
    explicit CurveMouseAdapter(IfCurveControl *control, QObject *parent = nullptr);
    void setArea(const QSize &area) { i_dimArea = area; }
    QSize getArea() const { return i_dimArea; }
    // The curve point of a canvas pixel: x and y clamped to the area, y flipped.
    QPoint toCurvePoint(const QPoint &pixel) const;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QSize i_dimArea{0, 0};
    IfCurveControl *i_mdtCurve;
    bool i_bPressed = false;
};

class CurveKeyAdapter final : public QObject {
    Q_OBJECT

public:
    explicit CurveKeyAdapter(IfCurveControl *control, QObject *parent = nullptr);
    // Runs the operation of a key name ("Up", "X", "Delete", ...); false for other names.
    bool keyPressed(const QString &keyName);
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The name of a Qt key as the handler compares it.
    static QString keyName(int key);

private:
    IfCurveControl *i_mdtCurve;
};

class CurveFocusAdapter final : public QObject {
    Q_OBJECT

public:
    explicit CurveFocusAdapter(IfCurveControl *control, QObject *parent = nullptr);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    IfCurveControl *i_mdtCurve;
};

} // namespace kelp::color
