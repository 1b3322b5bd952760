// A list whose selection listeners hear only what happens between startListener and
// stopListener, so selections set from code do not come back as operator changes. A mouse drag
// marks its selection changes as adjusting and ends with one that is not, as Java's list does.
// Stopped when constructed. GUI thread only; owned by its container (a list pane).
#pragma once

#include "gui/StoppableListenerList.h"

#include <QtWidgets/QListView>

#include <memory>

class QStringListModel;

namespace kelp::gui {

class IfComponentListener;

class StoppableList : public QListView {
    Q_OBJECT
public:
    explicit StoppableList(QWidget *parent = nullptr);
    // A list of the items, in order, in a text model of its own.
    explicit StoppableList(const QStringList &items, QWidget *parent = nullptr);

    // List selection events: ListSelection with the first selected row (-1 when none) and
    // whether a drag is still adjusting the selection.
    void addListSelectionListener(const std::shared_ptr<IfComponentListener> &listener);
    void removeListSelectionListener(const std::shared_ptr<IfComponentListener> &listener);
    virtual void stopListener();
    virtual void startListener();
    bool isListening() const { return i_lstnrSel_l.isStarted(); }

    // The first selected row, or -1.
    int getSelectedIndex() const;
    bool isSelectionEmpty() const;
    bool getValueIsAdjusting() const { return i_bAdjusting; }

    // A new model brings a new selection model; started listeners follow it.
    void setModel(QAbstractItemModel *model) override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void _fireSelection();

    StoppableListenerList i_lstnrSel_l;
    bool i_bAdjusting = false;
    bool i_bChangedWhileAdjusting = false;
};

} // namespace kelp::gui
