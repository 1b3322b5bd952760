// The print-time settings of the job editor's print mode tab reach the printer, end to end on
// `make run`'s demo installation (model 010501 on the File port):
// - each value is set through the tab's own widgets, the editor's Update stores the job, "RIP,
//   then Print" prints it and the decoded print's job record holds the value (one row a value;
//   a print with the defaults first shows every row's value is a change);
// - form-fed pages with before and after margins lie on the printed media where the layout
//   preview shows them: the second page's sheet as far along the feed from the first as the
//   preview's second page is from its first (mirrored, apps/demo/README.md);
// - each halftone the tab lists prints dots of its own, each plate about as much ink as with
//   the default halftone.
//
// Tolerance of the margins case as in PreviewPrintStartTest: two print dots plus one dot of
// the 144-dpi drawing the preview is read at.
#include "DemoProgramTest.h"
#include "EditorSteps.h"
#include "TestSupport.h"
#include "VexPrintImage.h"

#include "layout/JobPainterMapper.h"
#include "layout/JobPainterPages.h"
#include "layout/ui/AbLayoutPreviewPanel.h"
#include "layout/ui/AbPreviewPanel.h"

#include "editor/ui/AbImageEditPanel.h"
#include "editor/ui/IfLayoutPreviewPanel.h"

#include "jobmodel/IfJobEditorState.h"
#include "jobmodel/XmlPrint.h"
#include "jobstore/AbEditableDirControler.h"
#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"

#include "gui/StrategicCanvas.h"
#include "gui/ui/AbLengthSpinnerEx.h"
#include "gui/ui/AbLengthSpinnerExPanel.h"
#include "gui/ui/NumberSpinner.h"
#include "gui/ui/StrategicViewer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLocale>
#include <QtCore/QPointer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <functional>

namespace kelp::startuptest::printtime {
namespace {

constexpr double READ_DPI = 144.0;

// The print mode tab's widgets of an open editor, its tab brought forward.
class ModeTab {
public:
    explicit ModeTab(editor::AbJobEditor &window) : i_pWindow(&window)
    {
        // The print mode tab lies in the conditions tab, made when first shown.
        EditorSteps::showTab(window, editor::AbJobEditor::PNL_CONDITIONS);
        for (QTabWidget *tabs : window.findChildren<QTabWidget *>())
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->findChild<QWidget *>(QStringLiteral("sp____mod")))
                    tabs->setCurrentIndex(i);
        QCoreApplication::processEvents();
    }
    template <typename W> W *find(const char *key) const
    {
        return i_pWindow->findChild<W *>(QString::fromLatin1(key));
    }
    // Each returns false when the widget is missing or cannot be used.
    bool click(const char *key) const
    {
        auto *button = find<QAbstractButton>(key);
        if (!button || !button->isEnabled())
            return false;
        button->click();
        QCoreApplication::processEvents();
        return true;
    }
    bool choose(const char *key, int index) const
    {
        auto *box = find<QComboBox>(key);
        if (!box || !box->isEnabled() || index >= box->count())
            return false;
        box->setCurrentIndex(index);
        QCoreApplication::processEvents();
        return true;
    }
    bool number(const char *key, double value) const
    {
        auto *spinner = find<gui::NumberSpinner>(key);
        if (!spinner || !spinner->isEnabled())
            return false;
        spinner->getTextField()->setText(QLocale().toString(value));
        const bool taken = spinner->commitEdit();
        QCoreApplication::processEvents();
        return taken;
    }
    bool length(const char *key, double mm) const
    {
        auto *spinner = find<gui::AbLengthSpinnerExPanel>(key);
        if (!spinner || !spinner->isEnabled())
            return false;
        spinner->getTextField()->setText(QLocale().toString(mm));
        spinner->getSpinner()->commitEdit();
        QCoreApplication::processEvents();
        return true;
    }

private:
    editor::AbJobEditor *i_pWindow;
};

// One print-time value: how the tab sets it, its key in the job record and the value the record
// must then hold (read from the print, whose resolution the margins need).
struct Row {
    const char *key;
    std::function<bool(const ModeTab &)> set;
    std::function<QString(const test::VexPrintData &)> expected;
};

QString fixed(const char *text)
{
    return QString::fromLatin1(text);
}

class PrintTimeSettingsStartTest : public DemoProgramTest {
protected:
    void valueSteps();
    void fastRowSteps();
    void marginSteps();
    void halftoneSteps();

    // Opens the editor on the job of file, runs edit on its print mode tab, then stores the job.
    void editMode(const QString &file, const std::function<void(editor::AbJobEditor &)> &edit)
    {
        EditorSteps editing(*i_pWindow, *i_pList);
        editing.edit({file});
        ASSERT_TRUE(test::waitUntil([] { return EditorSteps::openEditor() != nullptr; }))
            << test::str(said());
        QPointer<editor::AbJobEditor> editor = EditorSteps::openEditor();
        edit(*editor);
        if (HasFatalFailure())
            return;
        editor->reportUpdateParam();
        ASSERT_TRUE(test::waitUntil([] {
            return !jobmodel::IfJobEditorState::getInstance().isJobEditorAlive();
        })) << test::str(said())
            << test::str(editor ? EditorSteps::guidanceOf(*editor) : QString());
    }

    // The stored print parameters of the job of file.
    const jobmodel::XmlPrint *storedPrint(const QString &file) const
    {
        EditorSteps editing(*i_pWindow, *i_pList);
        auto *store = dynamic_cast<jobstore::AbEditableDirControler *>(i_pStore);
        const auto job = store ? store->getJobDir(editing.subDirOf(file)) : nullptr;
        const auto layout = job ? store->getLayoutDir(job->getLayoutDir()) : nullptr;
        return layout ? layout->getPrintParam() : nullptr;
    }
};

void PrintTimeSettingsStartTest::valueSteps()
{
    const QString file = QStringLiteral("modes.pdf");
    std::optional<test::VexPrintData> before;
    printedOnce(file, before);
    if (HasFatalFailure())
        return;
    const auto dots = [](double mm, double dpi) { return QString::number(int(mm * dpi / 25.4)); };
    QString passChosen;
    QString directionChosen;
    const QList<Row> rows = {
        {"pass",
         [&passChosen](const ModeTab &tab) {
             auto *box = tab.find<QComboBox>("lt601____");
             if (!box || box->count() < 2)
                 return false;
             const int index = box->currentIndex() == 0 ? 1 : 0;
             passChosen = box->itemText(index);
             return tab.choose("lt601____", index);
         },
         [&passChosen](const test::VexPrintData &) { return passChosen; }},
        // The other of the two directions.
        {"direction",
         [&directionChosen](const ModeTab &tab) {
             auto *second = tab.find<QAbstractButton>("rb601p004");
             directionChosen = second && second->isChecked() ? fixed("0") : fixed("1");
             return tab.click(second && second->isChecked() ? "rb600p003" : "rb601p004");
         },
         [&directionChosen](const test::VexPrintData &) { return directionChosen; }},
        {"overprint", [](const ModeTab &tab) { return tab.number("xf602____", 3); },
         [](const test::VexPrintData &) { return fixed("3"); }},
        {"scanDry", [](const ModeTab &tab) { return tab.number("xf603____", 1.5); },
         [](const test::VexPrintData &) { return fixed("15"); }},
        {"mediaCut", [](const ModeTab &tab) { return tab.click("cb600p008"); },
         [](const test::VexPrintData &) { return fixed("1"); }},
        // The vacuum fan's fourth entry is the weak setting.
        {"adsorbFan", [](const ModeTab &tab) { return tab.choose("lt604____", 3); },
         [](const test::VexPrintData &) { return fixed("2"); }},
        {"heaterStandbyMode", [](const ModeTab &tab) { return tab.click("rb604v018hs"); },
         [](const test::VexPrintData &) { return fixed("0"); }},
        {"heaterStandbyTime", [](const ModeTab &tab) { return tab.choose("mx600____", 3); },
         [](const test::VexPrintData &) { return fixed("30"); }},
        {"heaterOffMode", [](const ModeTab &tab) { return tab.click("rb604v018ho"); },
         [](const test::VexPrintData &) { return fixed("0"); }},
        {"heaterOffTime", [](const ModeTab &tab) { return tab.choose("mx601____", 6); },
         [](const test::VexPrintData &) { return fixed("60"); }},
        // Head units chosen here: the editor's mask of the units ticked.
        {"useHeadunit", [](const ModeTab &tab) { return tab.click("rb604v018uh"); },
         [this, file](const test::VexPrintData &) {
             const jobmodel::XmlPrint *print = storedPrint(file);
             return print ? QString::number(print->queryUseHeadunit()) : QString();
         }},
        {"beforeMargin", [](const ModeTab &tab) { return tab.length("xf600____", 2.0); },
         [dots](const test::VexPrintData &data) { return dots(2.0, data.dFeedDpi); }},
        {"afterSpaceFeed", [](const ModeTab &tab) { return tab.click("cb604p017"); },
         [](const test::VexPrintData &) { return fixed("0"); }},
    };
    editMode(file, [&](editor::AbJobEditor &window) {
        const ModeTab tab(window);
        for (const Row &row : rows)
            EXPECT_TRUE(row.set(tab)) << row.key;
        snapWindow(&window, QStringLiteral("print-time-settings"));
    });
    if (HasFatalFailure())
        return;
    std::optional<test::VexPrintData> after;
    print(file, after);
    if (HasFatalFailure())
        return;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.key);
        const QString key = QString::fromLatin1(row.key);
        const QString expected = row.expected(*after);
        EXPECT_EQ(after->jobValue(key), expected);
        EXPECT_NE(before->jobValue(key), expected) << "the default already";
    }
    EXPECT_NE(after->jobValue(QStringLiteral("useHeadunit")), QStringLiteral("-1"));
    // The printer's device adjustment preset travels with its values.
    EXPECT_FALSE(after->jobValue(QStringLiteral("deviceAdjustSet")).isEmpty());
    bool presetValues = false;
    for (const auto &entry : after->job)
        presetValues = presetValues || entry.first.startsWith(QLatin1String("deviceAdjust."));
    EXPECT_TRUE(presetValues) << test::str(after->jobValue(QStringLiteral("deviceAdjustSet")));
}

// The profile lists a pass twice, the second row always fast: that row prints fast.
void PrintTimeSettingsStartTest::fastRowSteps()
{
    const QString file = QStringLiteral("fast.pdf");
    std::optional<test::VexPrintData> before;
    printedOnce(file, before);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(before->jobValue(QStringLiteral("fastPrint")), fixed("0"));
    int pass = -1;
    editMode(file, [&pass](editor::AbJobEditor &window) {
        const ModeTab tab(window);
        auto *box = tab.find<QComboBox>("lt601____");
        ASSERT_NE(box, nullptr);
        // The last of two rows of one pass; a row's text begins with its pass.
        const auto passOf = [box](int i) {
            return box->itemText(i).section(QLatin1Char(' '), 0, 0).toInt();
        };
        int row = -1;
        for (int i = 1; i < box->count(); ++i)
            if (passOf(i) == passOf(i - 1))
                row = i;
        ASSERT_GT(row, 0) << "no pass listed twice";
        pass = passOf(row);
        ASSERT_TRUE(tab.choose("lt601____", row));
    });
    if (HasFatalFailure())
        return;
    std::optional<test::VexPrintData> after;
    print(file, after);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(after->jobValue(QStringLiteral("pass")), QString::number(pass));
    EXPECT_EQ(after->jobValue(QStringLiteral("fastPrint")), fixed("1"));
}

void PrintTimeSettingsStartTest::marginSteps()
{
    const QString file = QStringLiteral("fed.pdf");
    spool(file, QStringLiteral("rip/two-pages.pdf"));
    if (HasFatalFailure())
        return;
    const QString key = EditorSteps(*i_pWindow, *i_pList).subDirOf(file);
    QList<QRectF> shown;
    editMode(file, [&](editor::AbJobEditor &window) {
        const ModeTab tab(window);
        ASSERT_TRUE(tab.click("cb601p012"));
        ASSERT_TRUE(tab.length("xf600____", 10.0));
        ASSERT_TRUE(tab.length("xf601____", 5.0));
        // The pages as the layout preview places them, read at a known resolution.
        auto *tabs = window.findChild<QTabWidget *>(QStringLiteral("tp_______"));
        ASSERT_NE(tabs, nullptr);
        tabs->setCurrentIndex(0);
        QCoreApplication::processEvents();
        auto *pane = qobject_cast<editor::AbImageEditPanel *>(tabs->currentWidget());
        ASSERT_NE(pane, nullptr);
        auto *preview = dynamic_cast<layout::AbLayoutPreviewPanel *>(pane->getLayoutPreview());
        ASSERT_NE(preview, nullptr);
        const gui::StrategicCanvas &view = preview->getPreviewPanel()->_getViewer()->getCanvas();
        gui::StrategicCanvas canvas;
        const double factor = READ_DPI / view.getDpi().getWidth();
        canvas.setSize(QSize(int(std::ceil(view.getWidth() * factor)),
                             int(std::ceil(view.getHeight() * factor))));
        canvas.setDpi(foundation::DimDouble(READ_DPI, READ_DPI));
        auto *pages = dynamic_cast<layout::JobPainterPages *>(
            preview->getJobPainterMapper().getJobPainter(key).get());
        ASSERT_NE(pages, nullptr) << "a job of two pages";
        for (int page = 1; page <= 2; ++page) {
            const QRectF dots = pages->_getRect(page, 1, canvas);
            shown << QRectF(dots.topLeft() * 25.4 / READ_DPI, dots.size() * 25.4 / READ_DPI);
        }
        snapWindow(&window, QStringLiteral("print-time-form-feed"));
    });
    if (HasFatalFailure())
        return;
    std::optional<test::VexPrintData> data;
    print(file, data, QStringLiteral("ac011o119"), 2);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(data->jobValue(QStringLiteral("sendFfEveryPage")), QStringLiteral("1"));
    EXPECT_EQ(data->jobValue(QStringLiteral("beforeMargin")),
              QString::number(int(10.0 * data->dFeedDpi / 25.4)));
    EXPECT_EQ(data->jobValue(QStringLiteral("afterMargin")),
              QString::number(int(5.0 * data->dFeedDpi / 25.4)));
    const double feedMm = 25.4 / data->dFeedDpi;
    const double tolerance = 2 * std::max(25.4 / data->dScanDpi, feedMm) + 25.4 / READ_DPI;
    ASSERT_EQ(data->sheets[0].bands.size(), 1);
    ASSERT_EQ(data->sheets[1].bands.size(), 1);
    const QRect first = data->sheets[0].bands.first();
    const QRect second = data->sheets[1].bands.first();
    // The preview's second page lies above its first; on the media it follows it.
    EXPECT_NEAR((second.y() - first.y()) * feedMm, shown[0].y() - shown[1].y(), tolerance);
    EXPECT_NEAR((second.x() - first.x()) * 25.4 / data->dScanDpi, shown[0].x() - shown[1].x(),
                tolerance);
    // The blank between the pages holds both margins and more (the model's form-feed margin).
    EXPECT_GT((second.y() - first.y() - first.height()) * feedMm, 15.0 - tolerance);
}

// Each halftone the tab lists prints: its dots differ from the default's, and every plate lays
// about the same ink (each screen keeps the page's tones).
void PrintTimeSettingsStartTest::halftoneSteps()
{
    const QString file = QStringLiteral("screens.pdf");
    std::optional<test::VexPrintData> before;
    printedOnce(file, before);
    if (HasFatalFailure())
        return;
    const std::map<int, qint64> defaultDots = inkedDots(*before);
    ASSERT_FALSE(defaultDots.empty());
    QStringList names;
    int chosen = -1;
    editMode(file, [&](editor::AbJobEditor &window) {
        const ModeTab tab(window);
        auto *box = tab.find<QComboBox>("lt602____");
        ASSERT_NE(box, nullptr);
        for (int i = 0; i < box->count(); ++i)
            names << box->itemText(i);
        chosen = box->currentIndex();
    });
    if (HasFatalFailure())
        return;
    ASSERT_GE(names.size(), 2) << test::str(names.join(QLatin1Char(',')));
    ASSERT_TRUE(names.contains(QStringLiteral("Error diffusion")))
        << test::str(names.join(QLatin1Char(',')));
    for (int index = 0; index < names.size(); ++index) {
        if (index == chosen)
            continue;
        SCOPED_TRACE(names.at(index).toStdString());
        editMode(file, [index](editor::AbJobEditor &window) {
            ASSERT_TRUE(ModeTab(window).choose("lt602____", index));
        });
        if (HasFatalFailure())
            return;
        std::optional<test::VexPrintData> after;
        print(file, after);
        if (HasFatalFailure())
            return;
        ASSERT_EQ(after->sheets.size(), before->sheets.size());
        EXPECT_NE(after->sheets[0].raster.data, before->sheets[0].raster.data)
            << "the same dots as " << names.at(chosen).toStdString();
        const std::map<int, qint64> dots = inkedDots(*after);
        ASSERT_EQ(dots.size(), defaultDots.size());
        // Within 15 %, or for a plate of little ink (the matched page's light black) within
        // half a step of the coarsest screen's 65 tones over the sheet.
        const double halfStep = double(before->sheets[0].raster.iWidth)
            * before->sheets[0].raster.iHeight / 128;
        for (const auto &[ink, count] : defaultDots) {
            const qint64 laid = dots.count(ink) ? dots.at(ink) : 0;
            EXPECT_NEAR(double(laid), double(count), std::max(0.15 * double(count), halfStep))
                << "ink " << ink;
        }
    }
}

TEST_F(PrintTimeSettingsStartTest, EachPrintTimeValueSetInTheTabReachesThePrintersJobRecord)
{
    runProgram([this] {
        valueSteps();
        if (!HasFatalFailure())
            fastRowSteps();
        if (!HasFatalFailure())
            marginSteps();
    });
}

TEST_F(PrintTimeSettingsStartTest, EachHalftoneListedPrintsItsOwnDotsOfTheSameInk)
{
    runProgram([this] {
        halftoneSteps();
    });
}

} // namespace
} // namespace kelp::startuptest::printtime
