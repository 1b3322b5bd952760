// Flow layout for the panel inside a scroll area: wraps at the viewport's width, optionally gives
// all widgets the size of the largest, and sizes the panel so that only vertical scrolling is
// needed. Owned by its panel; GUI thread only.
#pragma once

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtWidgets/QLayout>

class QScrollArea;

namespace kelp::gui {

class ScrollPaneFlowLayout final : public QLayout {
    Q_OBJECT

public:
    static constexpr int DEFAULT_GAP = 5;

    explicit ScrollPaneFlowLayout(QScrollArea *scrollPane = nullptr);
    ScrollPaneFlowLayout(QScrollArea *scrollPane, Qt::Alignment alignment);
    ScrollPaneFlowLayout(QScrollArea *scrollPane, bool sizeAdjust, Qt::Alignment alignment,
                         int hgap, int vgap);
    ~ScrollPaneFlowLayout() override;

    // Follows the resizes of scrollPane instead of the previous one's.
    void setScrollPane(QScrollArea *scrollPane);
    QScrollArea *getScrollPane() const { return i_oScroolPane; }
    bool isSizeAdjust() const { return i_bSizeAdjust; }
    int getHgap() const { return i_iHgap; }
    int getVgap() const { return i_iVgap; }

    // Sizes the scroll area's panel to what its widgets need at the viewport's width.
    void sizePanel();

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;
    Qt::Orientations expandingDirections() const override { return {}; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Row {
        QList<int> iItem_l;
        int iWidth = 0;
        int iHeight = 0;
    };

    // The size every visible item is laid out with.
    QSize _itemSize(const QLayoutItem *item) const;
    // Visible items wrapped at usable width.
    QList<Row> _rows(int usableWidth) const;
    // Width and height the rows need, insets and outer gaps included.
    QSize _needed(int viewportWidth) const;

    QPointer<QScrollArea> i_oScroolPane;
    bool i_bSizeAdjust = true;
    bool i_bInit = true;
    int i_iHgap = DEFAULT_GAP;
    int i_iVgap = DEFAULT_GAP;
    QSize i_oPreferred;
    QList<QLayoutItem *> i_oItem_l;
};

} // namespace kelp::gui
