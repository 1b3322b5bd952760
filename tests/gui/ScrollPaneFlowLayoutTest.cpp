// Wrapping at the viewport's width and sizing the panel for vertical scrolling only.
#include "HintedWidget.h"

#include "gui/ui/ScrollPaneFlowLayout.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollArea>

#include <gtest/gtest.h>

#include <memory>

namespace kelp::gui {
namespace {

using Box = coretest::HintedWidget;

// A frameless scroll area without scroll bars, so the viewport is as wide as the area.
class FlowPanel {
public:
    explicit FlowPanel(int viewportWidth, bool sizeAdjust = true)
    {
        i_oArea.setFrameShape(QFrame::NoFrame);
        i_oArea.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        i_oArea.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        i_oArea.resize(viewportWidth, 100);
        auto *panel = new QWidget();
        i_pLayout = new ScrollPaneFlowLayout(&i_oArea, sizeAdjust, Qt::AlignHCenter, 5, 5);
        panel->setLayout(i_pLayout);
        for (const QSize hint : {QSize(100, 20), QSize(150, 30), QSize(120, 25)}) {
            auto *box = new Box(hint);
            i_oBox_l.append(box);
            i_pLayout->addWidget(box);
        }
        i_oArea.setWidget(panel);
        i_oArea.show();
        settle();
    }

    void settle()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        if (QWidget *panel = i_oArea.widget())
            panel->layout()->activate();
    }

    QScrollArea i_oArea;
    ScrollPaneFlowLayout *i_pLayout = nullptr;
    QList<Box *> i_oBox_l;
};

TEST(ScrollPaneFlowLayout, NarrowViewportPutsEachWidgetInItsOwnRow)
{
    FlowPanel flow(300);
    for (Box *box : flow.i_oBox_l)
        EXPECT_EQ(box->size(), QSize(150, 30));
    EXPECT_EQ(flow.i_oBox_l[0]->y(), 5);
    EXPECT_EQ(flow.i_oBox_l[1]->y(), 40);
    EXPECT_EQ(flow.i_oBox_l[2]->y(), 75);
    // Three rows of 30, two gaps between and one above and below: 110 > 100.
    EXPECT_EQ(flow.i_oArea.widget()->size(), QSize(300, 110));
}

TEST(ScrollPaneFlowLayout, GapIsLeftOutOfTheWrapTestSoPanelOutgrowsViewport)
{
    FlowPanel flow(310);
    EXPECT_EQ(flow.i_oBox_l[0]->y(), flow.i_oBox_l[1]->y());
    EXPECT_EQ(flow.i_oBox_l[1]->x() - flow.i_oBox_l[0]->x(), 155);
    EXPECT_EQ(flow.i_oBox_l[2]->y(), 40);
    // Row of 305 plus two outer gaps; height stays the viewport's.
    EXPECT_EQ(flow.i_oArea.widget()->size(), QSize(315, 100));
}

TEST(ScrollPaneFlowLayout, WiderViewportSharesRowsAndNeverLeavesPanelNarrower)
{
    FlowPanel flow(300);
    flow.i_oArea.resize(700, 60);
    flow.settle();
    EXPECT_EQ(flow.i_oArea.widget()->size(), QSize(700, 60));
    EXPECT_EQ(flow.i_oBox_l[0]->y(), flow.i_oBox_l[2]->y());
    // Centred: 3 x 150 + 2 x 5 = 460 in a usable 690.
    EXPECT_EQ(flow.i_oBox_l[0]->x(), 5 + (690 - 460) / 2);

    flow.i_oArea.resize(200, 60);
    flow.settle();
    EXPECT_EQ(flow.i_oArea.widget()->size(), QSize(200, 110));
}

TEST(ScrollPaneFlowLayout, WithoutSizeAdjustWidgetsKeepTheirOwnSize)
{
    FlowPanel flow(400, false);
    EXPECT_EQ(flow.i_oBox_l[0]->size(), QSize(100, 20));
    EXPECT_EQ(flow.i_oBox_l[2]->size(), QSize(120, 25));
    // 100 + 150 + 120 + 2 gaps = 380 = usable 390 - 10: one row of height 30, in which each
    // widget is centred vertically as a flow layout does.
    EXPECT_EQ(flow.i_oBox_l[0]->y(), 5 + (30 - 20) / 2);
    EXPECT_EQ(flow.i_oBox_l[1]->y(), 5);
    EXPECT_EQ(flow.i_oBox_l[2]->y(), 5 + (30 - 25) / 2);
    EXPECT_EQ(flow.i_oBox_l[2]->x(), 5 + 5 + 100 + 5 + 150 + 5);
}

TEST(ScrollPaneFlowLayout, ConstructorsDefaultToAdjustCentreAndGapsOfFive)
{
    QScrollArea area;
    const ScrollPaneFlowLayout none;
    const ScrollPaneFlowLayout withPane(&area);
    const ScrollPaneFlowLayout aligned(&area, Qt::AlignLeft);
    for (const ScrollPaneFlowLayout *layout : {&none, &withPane, &aligned}) {
        EXPECT_TRUE(layout->isSizeAdjust());
        EXPECT_EQ(layout->getHgap(), 5);
        EXPECT_EQ(layout->getVgap(), 5);
    }
    EXPECT_EQ(none.getScrollPane(), nullptr);
    EXPECT_EQ(withPane.alignment(), Qt::AlignHCenter);
    EXPECT_EQ(aligned.alignment(), Qt::AlignLeft);
}

} // namespace
} // namespace kelp::gui
