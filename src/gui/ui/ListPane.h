// A scrolled single-selection list of texts showing a given number of rows. The key given to
// the pane travels with the inner list, which fires the events. GUI thread only; owned by its
// panel.
#pragma once

#include <QtWidgets/QWidget>

namespace kelp::gui {

class StoppableList;

class ListPane : public QWidget {
    Q_OBJECT

public:
    explicit ListPane(int visibleRows, QWidget *parent = nullptr);
    // The list holds items with selectedIndex selected (-1: none). Its listeners are stopped,
    // so the selection reaches no one.
    ListPane(int visibleRows, const QStringList &items, int selectedIndex,
             QWidget *parent = nullptr);
    ~ListPane() override;

    virtual StoppableList *getList() const;

    // The key travels with the inner list (setObjectName does the same).
    void setName(const QString &key);
    QString getName() const;
    // Tool tips reach the list the mouse actually hovers.
    virtual void setToolTipText(const QString &text);

    // As wide as the list asks, as high as the visible rows.
    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;

private:
    void _init(int visibleRows);

    StoppableList *i_oList;
    int i_iVisibleRows = 0;
};

} // namespace kelp::gui
