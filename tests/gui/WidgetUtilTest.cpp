// Tool tips of composite widgets reach the inner widgets the mouse hovers.
#include "gui/ui/GuidancePane.h"
#include "gui/ui/ListPane.h"
#include "gui/ui/StoppableList.h"
#include "gui/ui/WidgetUtil.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTextEdit>

#include <gtest/gtest.h>

namespace kelp::gui {
namespace {

TEST(WidgetUtil, SetsTheToolTipOnEveryInnerWidgetButTheContainer)
{
    QWidget container;
    auto *child = new QWidget(&container);
    auto *grandChild = new QLabel(child);
    // A child in the object tree but a window of its own, so the tool tip must stop before it,
    // while the label two levels down still gets it.
    auto *childWindow = new QDialog(&container);

    WidgetUtil::setToolTipText(&container, QStringLiteral("tip"));

    EXPECT_TRUE(container.toolTip().isEmpty());
    EXPECT_EQ(child->toolTip(), QStringLiteral("tip"));
    EXPECT_EQ(grandChild->toolTip(), QStringLiteral("tip"));
    EXPECT_TRUE(childWindow->toolTip().isEmpty());
}

TEST(WidgetUtil, CompositesPassTheirToolTipInward)
{
    ListPane list(4);
    GuidancePane guidance(3, 40);
    // The localisation sets the tool tip on the composite itself.
    list.setToolTip(QStringLiteral("Jobs"));
    guidance.setToolTip(QStringLiteral("Messages"));
    // The inner widget lies under the mouse and is the one asked for a tool tip, so it is read
    // here and not the composite.
    EXPECT_EQ(list.getList()->toolTip(), QStringLiteral("Jobs"));
    EXPECT_EQ(guidance.findChild<QTextEdit *>()->toolTip(), QStringLiteral("Messages"));

    // The second way to set the text, a method of ListPane, must replace what the first one passed
    // inward.
    list.setToolTipText(QStringLiteral("Other"));
    EXPECT_EQ(list.getList()->toolTip(), QStringLiteral("Other"));
}

} // namespace
} // namespace kelp::gui
