// The tile being processed, "column - row", with its caption. Fixed at construction; GUI thread
// only; owned by its parent widget.
#pragma once

#include <QtCore/QPoint>
#include <QtWidgets/QWidget>

class QLabel;

namespace kelp::gui {

class ColumnTextField;

class TileNumberPanel : public QWidget {
    Q_OBJECT
public:
    // tile: x the column, y the row. The field is sized to the text, whatever columns says.
    TileNumberPanel(const QPoint &tile, int columns, QWidget *parent = nullptr);
    explicit TileNumberPanel(const QPoint &tile) : TileNumberPanel(tile, 3) {}

    void setToolTipText(const QString &text);
    ColumnTextField *getTileField() const { return i_txtTimes; }
    QLabel *getCaptionLabel() const { return i_lblUnit; }

private:
    ColumnTextField *i_txtTimes = nullptr;
    QLabel *i_lblUnit = nullptr;
};

} // namespace kelp::gui
