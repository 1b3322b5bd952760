// The mappable bases: panels, tabs, frames and windows are built in a fixed order, localised
// from their keys, and load and store their nested panels in key order.
#include "PaneTestSupport.h"

#include "gui/ui/AbMappableFrame.h"
#include "gui/ui/AbMappableWindow.h"
#include "gui/ui/AbTabablePanel.h"
#include "gui/ui/EmptyTabPanel.h"

#include <QtCore/QThreadPool>
#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace kelp::gui {
namespace {

using panetest::LocalizedFixture;
using panetest::RecordingHardCopy;

// A panel holding a label "lb___x900" and, optionally, nested panels; it notes every build step
// and settings call in a shared log.
class SamplePanel final : public AbMappablePanel {
public:
    // The caller's list is held by reference and must outlive the panel; sharing one list between
    // panels is what makes the order among them visible.
    SamplePanel(const QString &key, QStringList &log, QWidget *parent = nullptr)
        : AbMappablePanel(key, parent), i_sLog_l(log)
    {
    }

    // Building is left to the caller, so a test can use a panel that was never built: its label
    // stays null and it logs only settings calls.
    void build() { _buildPanel(); }
    // The child is handed over to this panel, which deletes it as its Qt parent, and is then
    // entered in the mapper that the base class walks for nested panels.
    void file(QWidget *child)
    {
        child->setParent(this);
        i_mprCmp.addComponent(child);
    }

    void loadProperty() override
    {
        // Logged ahead of the base call, because that call goes on to the nested panels; the other
        // way round a parent would appear after its children.
        i_sLog_l << QStringLiteral("load ") + objectName();
        AbMappablePanel::loadProperty();
    }
    void updateProperty() override
    {
        i_sLog_l << QStringLiteral("store ") + objectName();
        AbMappablePanel::updateProperty();
    }

    // Null until _createComponents has run, so _layoutComponents relies on being called second.
    QLabel *i_oLabel = nullptr;

protected:
    void _createComponents() override
    {
        i_sLog_l << QStringLiteral("create");
        i_oLabel = new QLabel(this);
        // addComponent is handed just the widget, so the object name is the only key it carries
        // and has to be set first.
        i_oLabel->setObjectName(QStringLiteral("lb___x900"));
        i_mprCmp.addComponent(i_oLabel);
    }
    void _layoutComponents() override
    {
        // Logging the text, not just the step, shows whether the label was already localised when
        // the layout began.
        i_sLog_l << QStringLiteral("layout ") + i_oLabel->text();
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(i_oLabel);
    }

private:
    QStringList &i_sLog_l;
};

class AbMappablePanelTest : public LocalizedFixture {};

TEST_F(AbMappablePanelTest, BuildsLocalisedBeforeTheLayout)
{
    QStringList log;
    SamplePanel panel(QStringLiteral("pl____top"), log);
    panel.build();
    EXPECT_EQ(log, (QStringList{"create", "layout Sample contents"}));
    EXPECT_EQ(panel.objectName(), QStringLiteral("pl____top"));
}

TEST_F(AbMappablePanelTest, NestedPanelsLoadAndStoreInKeyOrder)
{
    QStringList log;
    SamplePanel top(QStringLiteral("pl____top"), log);
    // Created in the opposite order of their keys, with a plain widget between them.
    auto *second = new SamplePanel(QStringLiteral("pl____bbb"), log);
    auto *first = new SamplePanel(QStringLiteral("pl____aaa"), log);
    // The key zzz sorts last of all, yet this panel is filed inside aaa, so it must come before
    // bbb. That tells a walk that finishes each panel's children first from one flat sort over
    // every key.
    auto *innermost = new SamplePanel(QStringLiteral("pl____zzz"), log);
    auto *label = new QLabel;
    label->setObjectName(QStringLiteral("lb____abc"));
    top.file(second);
    // A component that is not a panel has no settings to load; the walk has to pass over it and
    // still reach the panels on both sides.
    top.file(label);
    top.file(first);
    first->file(innermost);

    top.loadProperty();
    EXPECT_EQ(
        log, (QStringList{"load pl____top", "load pl____aaa", "load pl____zzz", "load pl____bbb"}));
    // Emptied so that the next comparison sees the store entries alone.
    log.clear();
    top.updateProperty();
    EXPECT_EQ(log, (QStringList{"store pl____top", "store pl____aaa", "store pl____zzz",
                                "store pl____bbb"}));
}

class SampleTab final : public AbTabablePanel {
public:
    // Building inside the constructor works here because the class is final: virtual calls made in
    // this body already reach the hooks below.
    SampleTab(const QString &key, QTabWidget *tabs) : AbTabablePanel(key, tabs) { _buildPanel(); }

protected:
    void _createComponents() override {}
    void _layoutComponents() override {}
};

TEST_F(AbMappablePanelTest, TabIsTitledByItsKeyUntilItsOwnerIsLocalised)
{
    QTabWidget tabs;
    // A page that is already there pushes the sample tab to index 1, so the index checks cannot
    // pass merely because 0 is the default.
    tabs.addTab(new QWidget, QStringLiteral("first"));
    auto *tab = new SampleTab(QStringLiteral("pl___p900"), &tabs);

    ASSERT_EQ(tabs.count(), 2);
    EXPECT_EQ(tabs.widget(1), tab);
    EXPECT_EQ(tab->getParentTab(), &tabs);
    EXPECT_EQ(tabs.tabText(1), QStringLiteral("pl___p900"));

    // This mapper plays the owner. The tab's own build leaves the raw key as title; only
    // localising the mapper that holds the tab replaces pl___p900 with its text.
    ComponentMapper owner;
    owner.addComponent(tab);
    owner.localize();
    EXPECT_EQ(tabs.tabText(1), QStringLiteral("Sample tab"));
    EXPECT_EQ(tab->getTabTitle(), QStringLiteral("Sample tab"));
}

TEST_F(AbMappablePanelTest, PlaceholderTabJoinsItsPaneLater)
{
    EmptyTabPanel placeholder(QStringLiteral("pl____emp"));
    EXPECT_EQ(placeholder.getParentTab(), nullptr);
    // isNull is stricter than isEmpty: without a pane the title is a null string, not just one of
    // length zero.
    EXPECT_TRUE(placeholder.getTabTitle().isNull());
    placeholder.setTabTitle(QStringLiteral("nowhere")); // no pane: nothing to title

    QTabWidget tabs;
    EmptyTabPanel *added = new EmptyTabPanel(QStringLiteral("pl___p900"), &tabs);
    EXPECT_EQ(tabs.indexOf(added), 0);
    EXPECT_TRUE(added->getComponentMapper().getKeyIterator().isEmpty());
}

// A frame and an undecorated window with one label each, noting their build steps.
class SampleFrame final : public AbMappableFrame {
public:
    // The log and the inner widget are initialised before the body runs, so the hooks called from
    // _buildFrame can already use them.
    SampleFrame(QStringList &log, QWidget *inner) : i_sLog_l(log), i_oInner(inner)
    {
        _buildFrame();
    }

    QLabel *i_oLabel = nullptr;

protected:
    void _createComponents() override
    {
        i_sLog_l << QStringLiteral("create");
        i_oLabel = new QLabel(this);
        i_oLabel->setObjectName(QStringLiteral("lb___x900"));
        i_mprCmp.addComponent(i_oLabel);
        // The inner widget may be null. When given, it becomes a child of the frame, which then
        // deletes it.
        if (i_oInner) {
            i_oInner->setParent(this);
            i_mprCmp.addComponent(i_oInner);
        }
    }
    void _layoutComponents() override
    {
        i_sLog_l << QStringLiteral("layout ") + i_oLabel->text();
        setCentralWidget(i_oLabel);
    }
    void _loadProperty() override
    {
        // The visibility is logged to pin down that settings are loaded before the frame is shown;
        // the test expects visible=0 here and a visible frame afterwards.
        i_sLog_l << QStringLiteral("load visible=%1").arg(isVisible());
        AbMappableFrame::_loadProperty();
    }

private:
    QStringList &i_sLog_l;
    QWidget *i_oInner;
};

class SampleWindow final : public AbMappableWindow {
public:
    SampleWindow() { _buildWindow(); }

    QLabel *i_oLabel = nullptr;

protected:
    void _createComponents() override
    {
        i_oLabel = new QLabel(this);
        i_oLabel->setObjectName(QStringLiteral("lb___x901"));
        i_mprCmp.addComponent(i_oLabel);
    }
    void _layoutComponents() override { (new QVBoxLayout(this))->addWidget(i_oLabel); }
};

void rightDoubleClick(QWidget *window)
{
    // The event needs the position in both window and screen coordinates, so the second is derived
    // from the first.
    const QPoint pos(1, 1);
    QMouseEvent event(QEvent::MouseButtonDblClick, pos, window->mapToGlobal(pos), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    // sendEvent delivers at once and does not take ownership, which is why an event on the stack
    // will do.
    QApplication::sendEvent(window, &event);
}

TEST_F(AbMappablePanelTest, FrameIsBuiltLoadedAndShown)
{
    RecordingHardCopy copies;
    QStringList log;
    // Never built, so it adds only its load and store lines to the log and no create or layout
    // entry.
    auto *nested = new SamplePanel(QStringLiteral("pl____nst"), log);
    SampleFrame frame(log, nested);

    EXPECT_EQ(
        log, (QStringList{"create", "layout Sample contents", "load visible=0", "load pl____nst"}));
    EXPECT_TRUE(frame.isVisible());
    log.clear();
    EXPECT_TRUE(frame.updateProperty());
    EXPECT_EQ(log, QStringList{"store pl____nst"});

    // Named only after the build, so the expected copy name shows that the name is read when the
    // click arrives.
    frame.setObjectName(QStringLiteral("pl____frm"));
    rightDoubleClick(&frame);
    // The copy is recorded off the GUI thread, so it may not be there yet when the click returns;
    // checking at once would be a race.
    ASSERT_TRUE(test::waitUntil([&] { return !copies.getCopies().isEmpty(); }));
    EXPECT_EQ(copies.getCopies().first().sName, QStringLiteral("pl____frm"));
    EXPECT_FALSE(copies.getCopies().first().bOnGuiThread);
}

TEST_F(AbMappablePanelTest, WindowIsUndecoratedAndHasNoHardCopy)
{
    RecordingHardCopy copies;
    SampleWindow window;
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window.i_oLabel->text(), QStringLiteral("Sample frame"));

    rightDoubleClick(&window);
    QApplication::processEvents();
    // To show that nothing happens, pending events are run and the thread pool is given up to 5000
    // ms to finish, so that a late copy would be recorded before the check. An idle pool returns
    // immediately.
    QThreadPool::globalInstance()->waitForDone(5000);
    EXPECT_TRUE(copies.getCopies().isEmpty());
}

} // namespace
} // namespace kelp::gui
