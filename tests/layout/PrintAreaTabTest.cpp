// The print-area tab of the flatbed editors on the printer test installation: the preset list,
// the value panels and the picture edited with synthetic mouse and key events, per model kind,
// with the presets written into the model's folder. Pictures of the tab are saved for whoever
// runs the tests with KELP_SCREENSHOT_DIR set.
#include "../printcondition/PrintConditionTestSupport.h"

#include "layout/AbInfArea.h"
#include "layout/LayoutWiring.h"
#include "layout/ui/AbAreaImageDelegator.h"
#include "layout/ui/AbAreaImagePanel.h"
#include "layout/ui/AbClipPanel.h"
#include "layout/ui/AbPrintAreaPanel.h"
#include "layout/ui/AreaListPanel.h"
#include "layout/ui/PrintAreaFactory.h"

#include "printsettings/AbPropArea.h"
#include "printsettings/PrintAreaControler.h"
#include "printsettings/PrintAreaControlers.h"

#include "editor/EditorTabFactory.h"

#include "gui/ComponentEvent.h"

#include "jobmodel/XmlAreaF.h"

#include "gui/ui/AbLengthSpinnerEx.h"
#include "gui/ui/AbLengthSpinnerExPanel.h"
#include "gui/ui/ListPane.h"
#include "gui/ui/NumberSpinner.h"
#include "gui/ui/ScaleViewerPanel.h"
#include "gui/ui/StoppableList.h"
#include "gui/ui/StoppableRadioButton.h"
#include "gui/ui/StrategicViewer.h"

#include "foundation/values/PtDouble.h"
#include "foundation/values/RectDouble.h"
#include "foundation/logging/ThreadOwner.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStringListModel>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace kelp::layout {
namespace {

using foundation::PtDouble;
using foundation::RectDouble;
using printsettings::AbPropArea;

// Fixture that gives a test one editor tab on a freshly registered printer. The static helpers
// then act on that tab as a user would, through its fields, buttons and pixels, and read results
// back from the current preset.
class PrintAreaTabTest : public printcondition::conditiontest::ConditionFixture {
protected:
    PrintAreaTabTest()
    {
        // An instance left over from earlier in the process goes first, so install starts from
        // nothing and no preset list or printer choice carries over into this test.
        printsettings::PrintAreaControlers::disposeInstance();
        printsettings::PrintAreaControlers::install();
    }
    // Teardown runs from user to used: the widgets go while the controlers they may still call
    // exist, then the controlers, and last the lookup through which others reach them.
    ~PrintAreaTabTest() override
    {
        i_pTabs.reset();
        printsettings::PrintAreaControlers::disposeInstance();
        settings::IfPrintAreaControler::setLookup(nullptr);
    }

    // The editor's printer of that model and its tab, showing the area document.
    AbPrintAreaPanel *open(const QString &model, int port = foundation::OutPortLiteral::PORT_FILE)
    {
        // A new number for each call, so a test that opens twice works with two registrations,
        // even for the same model. The number is padded to two digits, giving for example
        // Printer_03.properties beside the name "Sim 3".
        ++i_iPrinterNo;
        writeRegistration(QStringLiteral("Printer_%1.properties").arg(i_iPrinterNo, 2, 10, QLatin1Char('0')),
                          model, QStringLiteral("Sim %1").arg(i_iPrinterNo), port);
        // The file must be written before this load. A plain expectation is used because the
        // method returns a pointer, and the fatal gtest assertions need a void function.
        EXPECT_TRUE(i_oRegistry.load(std::nullopt));
        editor::EditorControler::getInstance().setMethod(0);
        // The printer has to be current before the tab is created: controler() asks this same
        // singleton for the area controler, so tab and test then work on the same presets.
        editor::EditorControler::getInstance().setPrinterNo(i_iPrinterNo);
        // Replaces the tab widget of an earlier open. A tab pointer from that earlier call must
        // not be used any more.
        i_pTabs = std::make_unique<QTabWidget>();
        i_pTabs->resize(1000, 820);
        AbPrintAreaPanel *tab =
            PrintAreaFactory::getInstance().create(nullptr, QStringLiteral("pl___p500"), i_pTabs.get());
        if (!tab)
            return nullptr;
        // Qt settles splitter and viewer sizes once the widget is shown and its events have run.
        // The pixel helpers below depend on those sizes, so the tab is not returned before that.
        i_pTabs->show();
        tab->forceSetTarget(&i_oArea);
        tab->forceDisp();
        QApplication::processEvents();
        return tab;
    }
    // Asks again on each call, so the answer follows the printer chosen by the latest open. The
    // cast gives null when the current controler is of another type.
    printsettings::PrintAreaControler *controler() const
    {
        return dynamic_cast<printsettings::PrintAreaControler *>(
            editor::EditorControler::getInstance().getPrintAreaControler());
    }
    // Searches the panel and everything below it by object name. Names repeat between value panels
    // ("sn_______1" is in the first and in the second), so start from the panel that is meant, not
    // from the whole tab.
    template <class T> static T *child(QWidget *panel, const char *key)
    {
        T *found = panel->findChild<T *>(QString::fromLatin1(key));
        EXPECT_NE(found, nullptr) << key;
        return found;
    }
    // Enters a length as a user does. The text is formatted in the default locale so that the
    // decimal sign is the one the field expects (25.4 becomes "25.4000" or "25,4000"), and the
    // commit is what turns the text into a value.
    static void type(gui::AbLengthSpinnerExPanel *spinner, double value)
    {
        spinner->getSpinner()->getTextField()->setText(QLocale().toString(value, 'f', 4));
        spinner->getSpinner()->commitEdit();
        QApplication::processEvents();
    }
    // Saves the shown values under a name through the list panel. Refusals and overwrite questions
    // run through the same button, so callers check afterwards which preset the document names.
    static void add(AbPrintAreaPanel *tab, const QString &name)
    {
        tab->getListPanel()->getNameField()->setText(name);
        tab->getListPanel()->getAddButton()->click();
        QApplication::processEvents();
    }
    // Reads the current preset itself rather than a spinner, so a check on it proves that an edit
    // got past the widgets. The property is fetched anew because adding and deleting change which
    // one is current.
    static double value(AbPrintAreaPanel *tab, const char *key)
    {
        return tab->getListPanel()->getProperty()->getDouble(QString::fromLatin1(key));
    }
    static void mouse(QWidget *target, QEvent::Type type, const QPoint &at)
    {
        // Qt reports the buttons still held after the event, so a release carries none, while
        // press and move carry the left one.
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    // The whole way is covered by a single move, so the result depends on the distance between the
    // two points and not on intermediate steps. Delivery is synchronous: the values can be checked
    // right after the call.
    static void drag(QWidget *target, const QPoint &from, const QPoint &to)
    {
        mouse(target, QEvent::MouseButtonPress, from);
        mouse(target, QEvent::MouseMove, to);
        mouse(target, QEvent::MouseButtonRelease, to);
    }
    // Goes straight to the target whatever has the focus, and sends a press without a release, so
    // one call means one step.
    static void key(QWidget *target, int code)
    {
        QKeyEvent event(QEvent::KeyPress, code, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    // The print area's corner on the picture, in pixels: rounded, or the first pixel within
    // reach from the left and top (within: that reach; else one pixel further).
    static QPoint corner(AbPrintAreaPanel *tab, bool left, bool top)
    {
        const QPointF p = exactCorner(tab, left, top);
        return QPoint(qRound(p.x()), qRound(p.y()));
    }
    // With p.x 200.3 and 10 dots the limit is 190.3: pixel 191 is the first within reach, and 190
    // is the nearest one beyond it. Negative dots go inwards: -12 gives 213, more than 12 pixels
    // to the right of the corner.
    static QPoint reach(const QPointF &p, int dots, bool within)
    {
        const int x = static_cast<int>(std::ceil(p.x() - dots)) - (within ? 0 : 1);
        const int y = static_cast<int>(std::ceil(p.y() - dots)) - (within ? 0 : 1);
        return QPoint(x, y);
    }
    // Lengths run from right to left and from bottom to top, so the left corner is the one that
    // adds the width. With AreaX 100 and AreaScan 300 the right corner lies at 100 and the left
    // one at 400, each plus the table's right rest.
    static QPointF exactCorner(AbPrintAreaPanel *tab, bool left, bool top)
    {
        const AbInfArea &area = *tab->getInfArea();
        const double x = value(tab, "AreaX") + area.getTableRightRest() + (left ? value(tab, "AreaScan") : 0);
        const double y = value(tab, "AreaY") + area.getTableBottomRest() + (top ? value(tab, "AreaFeed") : 0);
        // The conversion follows the viewer's present scale. A point taken before the picture is
        // resized or an area edited is stale afterwards and has to be computed again.
        const PtDouble p = tab->getImagePanel()->getViewer()->convPointToDot(PtDouble(x, y));
        return QPointF(p.getX(), p.getY());
    }
    // Scale of the picture, for turning millimetres into pixels and back. At 50.8 dpi one pixel is
    // 0.5 mm, so a 50 mm drag needs 100 pixels.
    static double dpi(AbPrintAreaPanel *tab)
    {
        return tab->getImagePanel()->getViewer()->getDpi().getWidth();
    }
    void snap(const QString &name)
    {
        const QString dir = qEnvironmentVariable("KELP_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        // Pending layout and paint requests are worked off first, otherwise the picture could show
        // the state before the last edit.
        QApplication::processEvents();
        i_pTabs->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
    // The folder comes from the current controler, so the path is that of the printer opened last.
    QString presetFile(const QString &name) const
    {
        return controler()->getPropertyDir() + QLatin1Char('/') + name + QStringLiteral(".properties");
    }
    // An empty result means that nothing in the panel can be edited. Qt counts a widget inside a
    // disabled parent as disabled, so locking a whole group shows here too. A control without a
    // name still adds an empty entry and thus spoils a comparison with the empty list.
    static QStringList enabledControls(QWidget *panel)
    {
        QStringList on;
        for (QWidget *w : panel->findChildren<QWidget *>())
            if ((qobject_cast<QPushButton *>(w) || qobject_cast<gui::StoppableRadioButton *>(w) ||
                 dynamic_cast<gui::NumberSpinner *>(w)) &&
                w->isEnabled())
                on << w->objectName();
        return on;
    }

    // Declared before the tab widget and so destroyed after it, since the panel was given its
    // address as target.
    jobmodel::XmlAreaF i_oArea;
    std::unique_ptr<QTabWidget> i_pTabs;
};

TEST_F(PrintAreaTabTest, PresetsAreChosenAddedEditedWrittenAndDeleted)
{
    AbPrintAreaPanel *tab = open(QStringLiteral("060101"));
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->objectName(), QStringLiteral("pl___p500"));
    // Asked from the controler rather than written out, so the test does not depend on how the
    // default preset is called.
    const QString def = controler()->getDefaultPropertyName();
    // The default preset: shown, named in the document, nothing editable.
    EXPECT_EQ(i_oArea.getPrintAreaName(), def);
    ASSERT_NE(tab->getListPanel()->getProperty(), nullptr);
    QWidget *group = tab->getGroup();
    QTabWidget *values = group->findChild<QTabWidget *>(QStringLiteral("tp_______"));
    ASSERT_NE(values, nullptr);
    QStringList keys;
    for (int i = 0; i < values->count(); ++i)
        keys << values->widget(i)->objectName();
    // The order matters as well as the set: the test goes on to take widget(0) as the clip panel.
    EXPECT_EQ(keys, (QStringList{"pl___p502", "pl___p503", "pl___p504"}));
    EXPECT_EQ(enabledControls(group), QStringList());
    EXPECT_FALSE(tab->getListPanel()->getDeleteButton()->isEnabled());
    snap(QStringLiteral("PrintAreaTab060101"));

    // Add "Test": written at once with the shown values, then editable.
    add(tab, QStringLiteral("Test"));
    EXPECT_TRUE(QFile::exists(presetFile(QStringLiteral("Test"))));
    EXPECT_EQ(i_oArea.getPrintAreaName(), QStringLiteral("Test"));
    EXPECT_FALSE(enabledControls(group).isEmpty());
    EXPECT_TRUE(tab->getGroup()->getUpdateButton()->isEnabled());
    EXPECT_TRUE(tab->getListPanel()->getDeleteButton()->isEnabled());

    // A width below the minimum is raised to it, and the spinner shows it.
    QWidget *clip = values->widget(0);
    auto *width = child<gui::AbLengthSpinnerExPanel>(clip, "sn_______1");
    type(width, 10);
    EXPECT_DOUBLE_EQ(value(tab, "AreaScan"), 25.4);
    // The field shows two decimals although four were typed, so in a locale with a point the
    // raised value reads "25.40".
    EXPECT_EQ(width->getSpinner()->getTextField()->text(), QLocale().toString(25.4, 'f', 2));
    // Typing the shown value changes nothing.
    type(width, 25.4);
    EXPECT_DOUBLE_EQ(value(tab, "AreaScan"), 25.4);

    // A corner drag on the picture and the value panels follow each other.
    type(width, 300);
    auto *offset = child<gui::AbLengthSpinnerExPanel>(clip, "sn_______3");
    // Width 300 at offset 100 puts the left corner at 400 plus the table rest, a known start for
    // the drag.
    type(offset, 100);
    ASSERT_GT(dpi(tab), 0.0);
    gui::StrategicViewer *viewer = tab->getImagePanel()->getViewer();
    const QPoint leftTop = corner(tab, true, true);
    // 50 mm in whole pixels. The rounding moves the drag by up to half a pixel from 50 mm, hence
    // the tolerance of one pixel below.
    const int dots = qRound(50.0 * dpi(tab) / 25.4);
    // A smaller x on screen is a larger scan value, so dragging left widens the area. The right
    // corner, AreaX, has to stay at 100.
    drag(viewer, leftTop, leftTop - QPoint(dots, 0));
    const double widened = value(tab, "AreaScan");
    EXPECT_NEAR(widened, 350.0, 25.4 / dpi(tab) + 0.01);
    EXPECT_DOUBLE_EQ(value(tab, "AreaX"), 100.0);
    // The spinner holds the width to two decimals, which can differ by 0.005 from the preset's
    // exact value.
    EXPECT_NEAR(width->getLength(), widened, 0.006);
    snap(QStringLiteral("PrintAreaTab060101Edited"));

    // Update writes the preset; the file holds what the panels show.
    tab->getGroup()->getUpdateButton()->click();
    {
        std::shared_ptr<AbPropArea> stored = controler()->getProperty(QStringLiteral("Test"));
        // The file is read as plain text and not through the controler, so that values kept in
        // memory cannot stand in for the written ones.
        QFile file(presetFile(QStringLiteral("Test")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(file.readAll());
        EXPECT_TRUE(text.contains(QStringLiteral("AreaX=100"))) << text.toStdString();
    }

    // Names that are no plain file name of the folder are refused; nothing changes.
    const QStringList before =
        QDir(controler()->getPropertyDir()).entryList(QDir::Files | QDir::Hidden);
    // Three different ways to be no plain name: a step to the parent folder, a subfolder, and a
    // leading dot. The document has to keep naming "Test" after each.
    for (const char *bad : {"../x", "a/b", ".x"}) {
        add(tab, QString::fromLatin1(bad));
        EXPECT_EQ(i_oArea.getPrintAreaName(), QStringLiteral("Test")) << bad;
    }
    // Hidden files are listed too, since a file made for ".x" would begin with a dot and go unseen
    // on Unix systems.
    EXPECT_EQ(QDir(controler()->getPropertyDir()).entryList(QDir::Files | QDir::Hidden), before);
    // "../x" would land beside the folder, where the listing above does not look.
    EXPECT_FALSE(QFile::exists(controler()->getPropertyDir() + QStringLiteral("/../x.properties")));

    // "TEST" is the preset "Test": asked, then written under the spelling on disk.
    i_oPresenter.iAnswer = foundation::MsgIssue::YES_OPTION;
    type(offset, 120);
    add(tab, QStringLiteral("TEST"));
    EXPECT_EQ(i_oPresenter.sQuestion_l.size(), 1);
    // Written to hold on both kinds of file system. Where case is ignored both paths exist and the
    // condition is false; where it counts, "TEST" may not be there in place of "Test". The listing
    // below then rules out an extra or renamed file.
    EXPECT_FALSE(QFile::exists(presetFile(QStringLiteral("TEST"))) &&
                 !QFile::exists(presetFile(QStringLiteral("Test"))));
    EXPECT_EQ(QDir(controler()->getPropertyDir()).entryList(QDir::Files | QDir::Hidden), before);

    // A failed overwrite leaves the old values on disk and the preset listed.
    const QByteArray onDisk = [&] {
        QFile file(presetFile(QStringLiteral("Test")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // The shown offset must differ from the 120 on disk. With equal values an overwrite that went
    // through would look the same as one that failed.
    type(offset, 150);
    {
        // The forced failure is confined to this block, so the reading and the delete that follow
        // run normally. The presenter still answers yes, which lets the add get as far as the
        // copy.
        kelp::test::ScopedEnv fail("KELP_VEX_FAIL", QStringLiteral("VexFileIo7.copyFile"));
        add(tab, QStringLiteral("Test"));
    }
    {
        QFile file(presetFile(QStringLiteral("Test")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), onDisk);
    }
    EXPECT_TRUE(controler()->getPropertyIterator().contains(QStringLiteral("Test")));

    // Delete: the file goes, the default preset is current and named again.
    tab->getListPanel()->getDeleteButton()->click();
    QApplication::processEvents();
    EXPECT_FALSE(QFile::exists(presetFile(QStringLiteral("Test"))));
    EXPECT_EQ(i_oArea.getPrintAreaName(), def);
    EXPECT_EQ(enabledControls(group), QStringList());
}

// On this model the area is centred in one direction at a time: the chosen direction derives its
// offset from the size, and the other keeps a free offset.
TEST_F(PrintAreaTabTest, FixedOriginModelShowsOnlyTheCentringClipPanel)
{
    AbPrintAreaPanel *tab = open(QStringLiteral("040201"));
    ASSERT_NE(tab, nullptr);
    QTabWidget *values = tab->getGroup()->findChild<QTabWidget *>(QStringLiteral("tp_______"));
    ASSERT_EQ(values->count(), 1);
    QWidget *clip = values->widget(0);
    EXPECT_NE(dynamic_cast<FixOrgClipPanel *>(clip), nullptr);
    snap(QStringLiteral("PrintAreaTab040201"));
    add(tab, QStringLiteral("Centred"));
    // A new preset starts centred in scan, which is the state the radio click below has to change.
    EXPECT_DOUBLE_EQ(value(tab, "FixOrgScan"), 2);
    // The feed radio centres the area in feed.
    type(child<gui::AbLengthSpinnerExPanel>(clip, "sn_______2"), 200);
    child<gui::StoppableRadioButton>(clip, "rb___c820")->click();
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(value(tab, "FixOrgFeed"), 2);
    EXPECT_DOUBLE_EQ(value(tab, "FixOrgScan"), 0);
    // The size is typed before the radio is clicked, so the centring has 200 to work with: (420 -
    // 200) / 2 leaves 110 on either side.
    EXPECT_DOUBLE_EQ(value(tab, "AreaY"), (420 - 200) / 2.0);
    // The offset of the centred direction follows from the size, so its spinner is locked while
    // the other one opens.
    EXPECT_FALSE(child<gui::AbLengthSpinnerExPanel>(clip, "sn_______4")->getSpinner()->isEnabled());
    EXPECT_TRUE(child<gui::AbLengthSpinnerExPanel>(clip, "sn_______3")->getSpinner()->isEnabled());

    // Back to centred in scan: a corner dragged 10 mm outwards widens by 20 mm.
    child<gui::StoppableRadioButton>(clip, "rb___c819")->click();
    type(child<gui::AbLengthSpinnerExPanel>(clip, "sn_______1"), 300);
    const double before = value(tab, "AreaScan");
    const QPoint rightBottom = corner(tab, false, false);
    const int dots = qRound(10.0 * dpi(tab) / 25.4);
    // Right is outwards for the right corner. The area stays centred, so the opposite side moves
    // as far and the width grows by twice the drag.
    drag(tab->getImagePanel()->getViewer(), rightBottom, rightBottom + QPoint(dots, 0));
    // Compared with the pixels really dragged instead of with 20 mm, which takes the rounding out
    // and allows a tight tolerance.
    EXPECT_NEAR(value(tab, "AreaScan") - before, 2.0 * dots * 25.4 / dpi(tab), 1e-6);
    // Offset and origin follow the new width: at 320, for instance, AreaX would be 145 and OrgX
    // 160.
    EXPECT_NEAR(value(tab, "AreaX"), (610 - value(tab, "AreaScan")) / 2.0, 1e-9);
    EXPECT_NEAR(value(tab, "OrgX"), value(tab, "AreaScan") / 2.0, 1e-9);
}

TEST_F(PrintAreaTabTest, DetectModelGetsTheAreaFromThePrinter)
{
    AbPrintAreaPanel *tab = open(QStringLiteral("060102"), foundation::OutPortLiteral::PORT_1394);
    ASSERT_NE(tab, nullptr);
    snap(QStringLiteral("PrintAreaTab060102"));
    add(tab, QStringLiteral("Detected"));
    auto *clip = dynamic_cast<DetectClipPanel *>(
        tab->getGroup()->findChild<QTabWidget *>(QStringLiteral("tp_______"))->widget(0));
    ASSERT_NE(clip, nullptr);
    // The padding has to match the one in open, or the simulated printer's state would be written
    // to a file for another number.
    const QString sim = i_oDir.path() + QStringLiteral("/PrinterSim/Printer_%1.json")
                                            .arg(i_iPrinterNo, 2, 10, QLatin1Char('0'));
    // Puts the media object into the simulated printer's state, starts the reading as the panel's
    // button would, and returns when the result has reached the panels. A failed reading ends the
    // wait as well.
    auto getArea = [&](const char *media) {
        QFile file(sim);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray("{ \"Online\": true, \"Media\": ") + media + "}");
        // Closing flushes the text, so the reading thread meets the complete state.
        file.close();
        // The reading runs on a thread of the thread owner's, which the shut-down joins.
        foundation::ThreadOwner::getInstance().stopAll();
        clip->update(child<QPushButton>(clip, "bt___o041"), gui::ComponentEvent());
        // Threads from an earlier call were joined just above, so the one counted here is the
        // thread this update started.
        EXPECT_EQ(foundation::ThreadOwner::getInstance().countOwned(), 1);
        test::waitUntil([&] { return !clip->isGettingArea(); });
        QApplication::processEvents();
    };
    // Length -1: the whole max-area length; the area is centred across and at the bottom.
    getArea("{ \"Width\": 300, \"Length\": -1 }");
    EXPECT_DOUBLE_EQ(value(tab, "AreaScan"), 300);
    EXPECT_DOUBLE_EQ(value(tab, "AreaFeed"), 505);
    // Width 300 with 152.5 on both sides makes a scan range of 605, and the feed of 505 is the
    // full length, which leaves no offset in AreaY.
    EXPECT_DOUBLE_EQ(value(tab, "AreaX"), 152.5);
    EXPECT_DOUBLE_EQ(value(tab, "AreaY"), 0);
    // A width of -1 is refused with the message; nothing changes.
    i_oPresenter.sMessage_l.clear();
    // The message list was emptied before, so the comparison below shows that this reading gave
    // one message and no more.
    getArea("{ \"Width\": -1, \"Length\": 200 }");
    EXPECT_DOUBLE_EQ(value(tab, "AreaScan"), 300);
    EXPECT_DOUBLE_EQ(value(tab, "AreaFeed"), 505);
    EXPECT_EQ(i_oPresenter.sMessage_l,
              QStringList{foundation::MsgLocalizer::getString(QStringLiteral("EJ0_EDT300_PRINT_AREA_WRONG"))});

    // The picture ignores moves, strips and arrows; bottom corners change only the width.
    gui::StrategicViewer *viewer = tab->getImagePanel()->getViewer();
    const QPoint inside = (corner(tab, true, true) + corner(tab, false, false)) / 2;
    const int dots = qRound(20.0 * dpi(tab) / 25.4);
    drag(viewer, inside, inside + QPoint(dots, dots));
    key(tab->getImagePanel()->getScaleViewerPanel(), Qt::Key_Left);
    // The origin is at 0, so its marker stands at the area's right corner; the press is aimed
    // there so that the drag fails for the model's sake and not for missing the marker.
    const QPoint org(corner(tab, false, false).x(), 5);
    drag(tab->getImagePanel()->getIndicatorH(), org, org + QPoint(dots, 0));
    EXPECT_DOUBLE_EQ(value(tab, "AreaX"), 152.5);
    EXPECT_DOUBLE_EQ(value(tab, "OrgX"), 0);
    const QPoint leftBottom = corner(tab, true, false);
    // The drag goes outwards in both directions. The vertical part has to be dropped, while the
    // horizontal part counts twice because the area stays centred.
    drag(viewer, leftBottom, leftBottom + QPoint(-dots, dots));
    EXPECT_NEAR(value(tab, "AreaScan"), 300 + 2.0 * dots * 25.4 / dpi(tab), 1e-6);
    EXPECT_DOUBLE_EQ(value(tab, "AreaFeed"), 505);
}

TEST_F(PrintAreaTabTest, PictureGrabsCornersStripsAndKeys)
{
    AbPrintAreaPanel *tab = open(QStringLiteral("060101"));
    ASSERT_NE(tab, nullptr);
    AbAreaImagePanel *image = tab->getImagePanel();
    gui::StrategicViewer *viewer = image->getViewer();
    AbAreaImageDelegator *delegator = image->getDelegator();

    // A read-only preset reacts to nothing.
    const double defaultWidth = value(tab, "AreaScan");
    drag(viewer, corner(tab, true, true), corner(tab, true, true) - QPoint(30, 0));
    EXPECT_EQ(value(tab, "AreaScan"), defaultWidth);

    add(tab, QStringLiteral("Edit"));
    QWidget *clip = tab->getGroup()->findChild<QTabWidget *>(QStringLiteral("tp_______"))->widget(0);
    // A known area of 300 x 200 at 100, 100, so the presses below aim at computed corners and not
    // at whatever the default preset holds.
    type(child<gui::AbLengthSpinnerExPanel>(clip, "sn_______1"), 300);
    type(child<gui::AbLengthSpinnerExPanel>(clip, "sn_______2"), 200);
    type(child<gui::AbLengthSpinnerExPanel>(clip, "sn_______3"), 100);
    type(child<gui::AbLengthSpinnerExPanel>(clip, "sn_______4"), 100);

    // Corner squares reach 10 pixels outside the area.
    const QPointF leftTop = exactCorner(tab, true, true);
    struct Press {
        QPoint at;
        int state;
    };
    // The first press is just within the square, the second one pixel further out. The third, more
    // than 12 pixels inside, is past the square on the inner side and takes hold of the whole
    // area.
    for (const Press &p : {Press{reach(leftTop, 10, true), AbAreaImageDelegator::IDX_CHANGE_SIZE},
                           Press{reach(leftTop, 10, false), AbAreaImageDelegator::IDX_CHANGE_NONE},
                           Press{reach(leftTop, -12, true), AbAreaImageDelegator::IDX_CHANGE_POS}}) {
        // No move lies between press and release, so the area keeps its place and the corner
        // computed once serves the three presses.
        mouse(viewer, QEvent::MouseButtonPress, p.at);
        EXPECT_EQ(delegator->getRangeChanging(), p.state) << p.at.x() << "," << p.at.y();
        mouse(viewer, QEvent::MouseButtonRelease, p.at);
    }

    // The origin strip: 7 pixels from the marker drags, 8 do not.
    gui::StrategicViewer *strip = image->getIndicatorV();
    // The marker is sought at the area's bottom, which is where an OrgY of 0 puts it.
    const double orgY = value(tab, "AreaY") + tab->getInfArea()->getTableBottomRest();
    const QPointF marker(5, strip->convDoubleYToDot(orgY));
    const int dots = qRound(20.0 * dpi(tab) / 25.4);
    const int far = reach(marker, 7, false).y();
    const int near = reach(marker, 7, true).y();
    drag(strip, QPoint(5, far), QPoint(5, far - dots));
    EXPECT_DOUBLE_EQ(value(tab, "OrgY"), 0);
    // The press is several pixels off the marker, yet the origin moves by the dragged distance
    // alone; it does not jump to the pointer first.
    drag(strip, QPoint(5, near), QPoint(5, near - dots));
    EXPECT_NEAR(value(tab, "OrgY"), dots * 25.4 / dpi(tab), 1e-9);

    // Arrow keys nudge the origin by the step (1 mm) and it stays inside the area.
    image->getScaleViewerPanel()->setFocus();
    const double orgX = value(tab, "OrgX");
    key(image->getScaleViewerPanel(), Qt::Key_Left);
    EXPECT_DOUBLE_EQ(value(tab, "OrgX"), orgX + 1);
    key(image->getScaleViewerPanel(), Qt::Key_Right);
    // Left adds 1 and the two steps right take 2 away, which would end one below the start. The
    // limit at the area's edge keeps it at 0.
    key(image->getScaleViewerPanel(), Qt::Key_Right);
    EXPECT_DOUBLE_EQ(value(tab, "OrgX"), 0);
    EXPECT_NEAR(child<gui::AbLengthSpinnerExPanel>(
                    tab->getGroup()->findChild<QTabWidget *>(QStringLiteral("tp_______"))->widget(1),
                    "sn_______1")
                    ->getLength(),
                0.0, 1e-9);

    // An area smaller than 20 pixels: the left-top corner wins. The picture, made shorter with
    // the divider, fits itself to the smaller room.
    QSplitter *split = child<QSplitter>(tab, "pp_______1");
    const QList<int> sizes = split->sizes();
    const double before = dpi(tab);
    // The total stays the same, since QSplitter spreads any difference over its panes. Sizes of
    // 320 and 460, for example, become 260 and 520.
    split->setSizes({260, sizes.value(0) + sizes.value(1) - 260});
    QCoreApplication::processEvents();
    EXPECT_LT(dpi(tab), before);
    type(child<gui::AbLengthSpinnerExPanel>(clip, "sn_______1"), 25.4);
    type(child<gui::AbLengthSpinnerExPanel>(clip, "sn_______2"), 25.4);
    // An area 25.4 mm wide is as many pixels wide as the dpi value. Below 20, its middle is less
    // than 10 pixels from both corners, so both squares cover the press.
    ASSERT_LT(25.4 * dpi(tab) / 25.4, 20.0);
    const QPoint middle = (corner(tab, true, true) + corner(tab, false, false)) / 2;
    mouse(viewer, QEvent::MouseButtonPress, middle);
    EXPECT_EQ(delegator->getRangeChanging(), AbAreaImageDelegator::IDX_CHANGE_SIZE);
    EXPECT_EQ(delegator->getSizeChanging(), AbAreaImageDelegator::IDX_SIZE_LT);
    mouse(viewer, QEvent::MouseButtonRelease, middle);
}

TEST_F(PrintAreaTabTest, DividersSurviveClosingAndReopening)
{
    auto dividers = [this](AbPrintAreaPanel *tab) {
        QApplication::processEvents();
        QList<int> at;
        for (const char *key : {"pp_______1", "pp_______2"})
            at << child<QSplitter>(tab, key)->sizes().value(0);
        return at;
    };
    AbPrintAreaPanel *tab = open(QStringLiteral("060101"));
    ASSERT_NE(tab, nullptr);
    // (Not 300, the settings file's first-start value, which counts as no divider chosen.)
    child<QSplitter>(tab, "pp_______1")->setSizes({320, 460});
    child<QSplitter>(tab, "pp_______2")->setSizes({420, 560});
    // The positions are read back and not taken from the numbers above, because QSplitter fits
    // requested sizes to its room and to the panes' minimums.
    const QList<int> set = dividers(tab);
    // Stores the positions, and so has to come before the tab is destroyed. The reopened tab
    // belongs to the next printer number, so the stored values must not depend on it.
    tab->updateProperty();
    i_pTabs.reset();
    tab = open(QStringLiteral("060101"));
    ASSERT_NE(tab, nullptr);
    // open does not load stored settings; this call brings the dividers back.
    tab->loadProperty();
    QApplication::processEvents();
    EXPECT_EQ(dividers(tab), set);
}

// With no divider chosen yet, the editing panes below get the height they ask for and the
// picture all the rest; the picture fits itself to it.
TEST_F(PrintAreaTabTest, AFirstOpenGivesThePictureTheHeightTheEditingPanesDoNotNeed)
{
    AbPrintAreaPanel *tab = open(QStringLiteral("060101"));
    ASSERT_NE(tab, nullptr);
    QApplication::processEvents();
    auto *main = child<QSplitter>(tab, "pp_______1");
    auto *edit = child<QSplitter>(tab, "pp_______2");
    ASSERT_TRUE(main && edit);
    const QList<int> sizes = main->sizes();
    EXPECT_NEAR(sizes.value(1), edit->sizeHint().height(), 2);
    // 300 is the stored start value, so being more than 100 pixels above it shows that the height
    // was worked out from the panes and not taken from the settings.
    EXPECT_GT(sizes.value(0), 300 + 100) << sizes.value(0) << " of " << tab->height();
    EXPECT_GT(tab->getImagePanel()->getViewer()->height(), 300);
}

TEST_F(PrintAreaTabTest, TheStartUpWiringMakesTheTabForFlatbedsOnly)
{
    LayoutWiring::install();
    EXPECT_TRUE(editor::EditorTabFactory::isRegistered(QStringLiteral("PrintAreaFactory")));
    EXPECT_EQ(PrintAreaFactory::getClassNames().size(), 14);
    usePrinter(QStringLiteral("060101"), 0, QString());
    QTabWidget tabs;
    // The current printer is a flatbed, so the refusal comes from the model number passed in. No
    // empty page may be left in the tab widget either.
    EXPECT_EQ(PrintAreaFactory::create(QStringLiteral("010501"), nullptr, QStringLiteral("pl___p500"), &tabs),
              nullptr);
    EXPECT_EQ(tabs.count(), 0);
}

} // namespace
} // namespace kelp::layout
