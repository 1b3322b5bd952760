// The flatbed's layout preview against its rulers and its print, end to end on `make run`'s demo
// installation made for a 060101 printer (table with print area, LED pointer) on the File port,
// and for a 040202 printer (a table whose rests differ from side to side). A PDF through the
// hot folder; the job editor opened from the job list. The job sits at the origin of the print
// area's right-bottom corner, so the rulers read 0 at the job's right and bottom edges and its
// size at the other two, on first open and again after reopening. Each open shows the preview
// fitted to the table's width. Printed and read back, the
// sheet sits where the preview draws the job within the print area and is as large. A job of two
// long pages reaches past the table, so the preview opens scrolled to the origin: the rulers
// still read 0 at page 1's corner, where the print puts it. A job of twenty pages, longer than
// the table, makes the editor's Update ask before saving a job the area cuts, and RIP then
// print ends in an error naming the page left out instead of printing without it. Pictures of
// the editor are saved when KELP_SCREENSHOT_DIR is set.
#include "DemoProgramTest.h"
#include "EditorSteps.h"
#include "HandWrittenPdf.h"
#include "TestSupport.h"
#include "VexPrintImage.h"

#include "layout/AbJobPainter.h"
#include "layout/AreaPainters.h"
#include "layout/JobPainterMapper.h"
#include "layout/ui/AbLayoutPreviewPanel.h"
#include "layout/ui/AbPreviewPanel.h"
#include "layout/ui/FlPreviewPanel.h"

#include "editor/ui/AbImageEditPanel.h"
#include "editor/ui/IfLayoutPreviewPanel.h"

#include "gui/AbPainterScale.h"
#include "gui/StrategicCanvas.h"
#include "gui/ui/ScaleViewerSpnPanel.h"
#include "gui/ui/StrategicViewer.h"

#include "foundation/values/RectDouble.h"

#include "foundation/logging/JobStatLiteral.h"
#include "foundation/logging/MsgLocalizer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QRegularExpression>
#include <QtCore/QPointer>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <optional>

namespace kelp::startuptest {
namespace {

// A PDF of count pages of width x height mm, each a grey sheet.
QByteArray pagesPdf(double widthMm, double heightMm, int count)
{
    const QByteArray w = QByteArray::number(widthMm * 72.0 / 25.4);
    const QByteArray h = QByteArray::number(heightMm * 72.0 / 25.4);
    const PdfPage page{widthMm * 72.0 / 25.4, heightMm * 72.0 / 25.4,
                       "0.5 g 0 0 " + w + " " + h + " re f\n"};
    return pdfOfPages(QList<PdfPage>(count, page));
}

// What the open preview shows: the job and the print area in viewer pixels, the resolution, and
// the rulers' readings (mm) at the job's edges.
struct PreviewReading {
    QRectF oJob;
    QRectF oArea;
    double dDpi = 0.0;
    double dScanAtRight = 0.0;
    double dScanAtLeft = 0.0;
    double dFeedAtBottom = 0.0;
    double dFeedAtTop = 0.0;
    double dPxPer100ScanMm = 0.0;
    double dPxPer100FeedMm = 0.0;
};

// The value a ruler shows at a pixel along it, from where its labels are painted; the pixels per
// 100 of its units beside it. None without two labels clear of the ruler's ends.
std::optional<std::pair<double, double>> rulerAt(gui::StrategicViewer &ruler, double at)
{
    std::shared_ptr<gui::AbPainterScale> scale;
    for (const auto &painter : ruler.getCanvas().getPainters())
        if (auto found = std::dynamic_pointer_cast<gui::AbPainterScale>(painter))
            scale = found;
    if (!scale)
        return std::nullopt;
    const bool horizontal = scale->getOrientation() == Qt::Horizontal;
    const double dpi = horizontal ? ruler.getCanvas().getDpi().getWidth()
                                  : ruler.getCanvas().getDpi().getHeight();
    const QFontMetrics fm(gui::AbPainterScale::fontScale());
    const gui::AbPainterScale::Marks marks = scale->layout(ruler.width(), ruler.height(), dpi, fm);
    const int length = horizontal ? ruler.width() : ruler.height();
    QList<gui::AbPainterScale::Label> clear;
    for (const gui::AbPainterScale::Label &label : marks.oLabel_l)
        if (label.iPos > 0 && label.iPos + label.iWidth < length)
            clear << label;
    if (clear.size() < 2)
        return std::nullopt;
    const gui::AbPainterScale::Label &a = clear.first();
    const gui::AbPainterScale::Label &b = clear.last();
    const double ca = a.iPos + a.iWidth / 2.0;
    const double cb = b.iPos + b.iWidth / 2.0;
    const double perUnit = (cb - ca) / (b.iValue - a.iValue);
    return std::make_pair(a.iValue + (at - ca) / perUnit, std::abs(perUnit) * 100.0);
}

class FlatbedPreviewStartTest : public DemoProgramTest,
                                public ::testing::WithParamInterface<const char *> {
protected:
    FlatbedPreviewStartTest() : i_oModel("KELP_DEMO_MODEL", QString::fromLatin1(GetParam())) {}

    void steps();
    // Opens the editor on the job and reads its preview, of the whole job or of its first page
    // alone; the editor is left open.
    std::optional<PreviewReading> readPreview(EditorSteps &editing, const QString &file,
                                              const QString &key, const QString &snap,
                                              bool whole = true);
    // The PDF written and spooled through the hot folder under name.
    void spoolPdf(const QString &name, const QByteArray &pdf);
    // The rulers read 0 at the reading's right and bottom edges and the size (mm) at the others,
    // within a preview pixel and a half.
    static void expectAtOrigin(const PreviewReading &reading, double widthMm, double heightMm)
    {
        const double tolerance = 1.5 * 25.4 / reading.dDpi;
        EXPECT_NEAR(reading.dScanAtRight, 0.0, tolerance);
        EXPECT_NEAR(reading.dScanAtLeft, widthMm, tolerance);
        EXPECT_NEAR(reading.dFeedAtBottom, 0.0, tolerance);
        EXPECT_NEAR(reading.dFeedAtTop, heightMm, tolerance);
    }

    test::ScopedEnv i_oModel;
};

std::optional<PreviewReading> FlatbedPreviewStartTest::readPreview(EditorSteps &editing,
                                                                   const QString &file,
                                                                   const QString &key,
                                                                   const QString &snap,
                                                                   bool whole)
{
    editing.edit({file});
    EXPECT_TRUE(test::waitUntil([] { return EditorSteps::openEditor() != nullptr; }))
        << test::str(said());
    QPointer<editor::AbJobEditor> editor = EditorSteps::openEditor();
    if (!editor)
        return std::nullopt;
    auto *tabs = editor->findChild<QTabWidget *>(QStringLiteral("tp_______"));
    auto *pane = tabs ? qobject_cast<editor::AbImageEditPanel *>(tabs->currentWidget()) : nullptr;
    auto *preview = pane ? dynamic_cast<layout::AbLayoutPreviewPanel *>(pane->getLayoutPreview())
                         : nullptr;
    EXPECT_NE(preview, nullptr) << test::str(said());
    if (!preview)
        return std::nullopt;
    QCoreApplication::processEvents();
    snapWindow(editor, snap);
    // The preview opens fitted to the table's width in the viewport it is shown in, however
    // the window's layout got there: the fit button changes nothing.
    layout::AbPreviewPanel *panel = preview->getPreviewPanel();
    QAbstractButton *fit = panel->_getButton(QString::fromLatin1(layout::FlPreviewPanel::BTN_FIT));
    EXPECT_NE(fit, nullptr);
    if (!fit)
        return std::nullopt;
    const double opened = panel->getMagnification();
    fit->click();
    QCoreApplication::processEvents();
    EXPECT_NEAR(panel->getMagnification(), opened, opened * 1e-6)
        << "opened at " << opened << ", fitted to the table's width at "
        << panel->getMagnification() << ": " << test::str(snap);

    gui::StrategicViewer *viewer = preview->getPreviewPanel()->_getViewer();
    const gui::StrategicCanvas &canvas = viewer->getCanvas();
    const QPointF shift = canvas.isUseClip() ? QPointF(canvas.getDrawArea().topLeft()) : QPointF();
    PreviewReading reading;
    reading.dDpi = canvas.getDpi().getWidth();
    const std::shared_ptr<layout::AbJobPainter> job = preview->getJobPainterMapper().getJobPainter(key);
    EXPECT_NE(job, nullptr);
    if (!job)
        return std::nullopt;
    reading.oJob = job->getJobRect(whole, canvas).translated(shift);
    for (const auto &painter : canvas.getPainters())
        if (auto area = std::dynamic_pointer_cast<layout::PainterPrintArea>(painter)) {
            const foundation::RectDouble dots = canvas.convRectToDot(area->getPrintArea());
            reading.oArea = QRectF(dots.getX(), dots.getY(), dots.getWidth(), dots.getHeight())
                                .translated(shift);
        }
    EXPECT_FALSE(reading.oArea.isEmpty());

    // The rulers lie along the viewer: a viewer pixel maps to the ruler pixel at the same place
    // on screen.
    gui::StrategicViewer *scaleH = preview->getPreviewPanel()->_getScaleH();
    gui::StrategicViewer *scaleV = preview->getPreviewPanel()->_getScaleV();
    const auto alongH = [&](double x) {
        return scaleH->mapFromGlobal(viewer->mapToGlobal(QPointF(x, 0))).x();
    };
    const auto alongV = [&](double y) {
        return scaleV->mapFromGlobal(viewer->mapToGlobal(QPointF(0, y))).y();
    };
    const auto right = rulerAt(*scaleH, alongH(reading.oJob.right()));
    const auto left = rulerAt(*scaleH, alongH(reading.oJob.left()));
    const auto bottom = rulerAt(*scaleV, alongV(reading.oJob.bottom()));
    const auto top = rulerAt(*scaleV, alongV(reading.oJob.top()));
    EXPECT_TRUE(right && left && bottom && top) << "a ruler shows too few labels";
    if (!(right && left && bottom && top))
        return std::nullopt;
    reading.dScanAtRight = right->first;
    reading.dScanAtLeft = left->first;
    reading.dFeedAtBottom = bottom->first;
    reading.dFeedAtTop = top->first;
    reading.dPxPer100ScanMm = right->second;
    reading.dPxPer100FeedMm = bottom->second;
    return reading;
}

void FlatbedPreviewStartTest::spoolPdf(const QString &name, const QByteArray &pdf)
{
    const int before = i_pList->rowCount();
    const QString source = i_oStore.path() + QLatin1Char('/') + name;
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(pdf), pdf.size());
    }
    ASSERT_TRUE(QFile::copy(source, demo() + QStringLiteral("/Hot/Demo/") + name));
    ASSERT_TRUE(test::waitUntil([&] { return idle() && i_pList->rowCount() == before + 1; }))
        << test::str(said());
}

void FlatbedPreviewStartTest::steps()
{
    started();
    if (HasFatalFailure())
        return;
    EditorSteps editing(*i_pWindow, *i_pList);
    const QString file = QStringLiteral("table.pdf");
    spool(file, QStringLiteral("rip/mid-tones.pdf"));
    if (HasFatalFailure())
        return;
    const QString key = editing.subDirOf(file);
    ASSERT_FALSE(key.isEmpty());

    std::optional<PreviewReading> opened =
        readPreview(editing, file, key, QStringLiteral("flatbed-preview-first-open"));
    ASSERT_TRUE(opened.has_value());
    if (editor::AbJobEditor *open = EditorSteps::openEditor())
        open->close();
    QCoreApplication::processEvents();
    std::optional<PreviewReading> reopened =
        readPreview(editing, file, key, QStringLiteral("flatbed-preview-reopened"));
    ASSERT_TRUE(reopened.has_value());
    if (editor::AbJobEditor *open = EditorSteps::openEditor())
        open->close();
    QCoreApplication::processEvents();

    // The rulers and the drawing share one mapping, on first open as after reopening: the job at
    // the origin reads 0 at its right and bottom edges and its size at the others, and 100 mm is
    // as many pixels on either ruler as in the drawing (within a pixel's worth of mm).
    for (const PreviewReading *reading : {&*opened, &*reopened}) {
        SCOPED_TRACE(reading == &*opened ? "first open" : "reopened");
        const double mmPerPx = 25.4 / reading->dDpi;
        const double widthMm = reading->oJob.width() * mmPerPx;
        const double heightMm = reading->oJob.height() * mmPerPx;
        const double tolerance = 1.5 * mmPerPx;
        EXPECT_NEAR(reading->dScanAtRight, 0.0, tolerance);
        EXPECT_NEAR(reading->dScanAtLeft, widthMm, tolerance);
        EXPECT_NEAR(reading->dFeedAtBottom, 0.0, tolerance);
        EXPECT_NEAR(reading->dFeedAtTop, heightMm, tolerance);
        const double drawn = 100.0 / mmPerPx;
        EXPECT_NEAR(reading->dPxPer100ScanMm, drawn, 1.0);
        EXPECT_NEAR(reading->dPxPer100FeedMm, drawn, 1.0);
    }

    // The print: the sheet sits where the preview draws the job, measured from the print area's
    // right-bottom corner (the default area starts at the table's printable corner), and is as
    // large, within a preview pixel.
    std::optional<test::VexPrintData> data;
    print(file, data);
    if (HasFatalFailure())
        return;
    const QRect sheet = data->sheets.first().rctSheet;
    const PreviewReading &shown = *reopened;
    const double scan = data->dScanDpi / shown.dDpi;
    const double feed = data->dFeedDpi / shown.dDpi;
    EXPECT_NEAR(sheet.x(), (shown.oArea.right() - shown.oJob.right()) * scan, scan);
    EXPECT_NEAR(sheet.y(), (shown.oArea.bottom() - shown.oJob.bottom()) * feed, feed);
    EXPECT_NEAR(sheet.width(), shown.oJob.width() * scan, scan);
    EXPECT_NEAR(sheet.height(), shown.oJob.height() * feed, feed);

    // Two pages of 100 x 300 mm one after the other along the feed, longer than the table: the
    // rulers read 0 at page 1's right and bottom edges and its size at the others, and the
    // print (page 2 cut at the area's far edge, as the operator lets it at Update) puts page 1
    // where they read.
    const QString longPages = QStringLiteral("long.pdf");
    spoolPdf(longPages, pagesPdf(100.0, 300.0, 2));
    if (HasFatalFailure())
        return;
    const QString longKey = editing.subDirOf(longPages);
    ASSERT_FALSE(longKey.isEmpty());
    std::optional<PreviewReading> page = readPreview(
        editing, longPages, longKey, QStringLiteral("flatbed-preview-long-pages"), false);
    ASSERT_TRUE(page.has_value());
    ASSERT_NE(EditorSteps::openEditor(), nullptr);
    EditorSteps::openEditor()->reportUpdateParam();
    ASSERT_TRUE(test::waitUntil([] { return EditorSteps::openEditor() == nullptr; }))
        << test::str(said());
    expectAtOrigin(*page, 100.0, 300.0);
    const double rulerTolerance = 1.5 * 25.4 / page->dDpi;
    std::optional<test::VexPrintData> longData;
    print(longPages, longData);
    if (HasFatalFailure())
        return;
    const QRect longSheet = longData->sheets.first().rctSheet;
    EXPECT_NEAR(longSheet.x() * 25.4 / longData->dScanDpi, page->dScanAtRight, rulerTolerance);
    EXPECT_NEAR(longSheet.y() * 25.4 / longData->dFeedDpi, page->dFeedAtBottom, rulerTolerance);
    EXPECT_NEAR(longSheet.width() * 25.4 / longData->dScanDpi,
                page->dScanAtLeft - page->dScanAtRight, rulerTolerance);

    // Twenty pages one after another along the feed are longer than the table.
    const QString pages = QStringLiteral("twenty.pdf");
    spool(pages, QStringLiteral("rip/twenty-pages.pdf"));
    if (HasFatalFailure())
        return;
    const QString pagesKey = editing.subDirOf(pages);
    ASSERT_FALSE(pagesKey.isEmpty());

    // Its preview, scrolled far along the feed to the origin: the rulers read 0 at page 1's right
    // and bottom edges and its size (A4) at the others.
    std::optional<PreviewReading> first = readPreview(
        editing, pages, pagesKey, QStringLiteral("flatbed-preview-twenty-pages"), false);
    ASSERT_TRUE(first.has_value());
    expectAtOrigin(*first, 210.0, 297.0);

    // The editor's Update asks before saving a job the print area cuts; the operator saves.
    const QString cut =
        foundation::MsgLocalizer::getString(QStringLiteral("CJ0_EDT009_JOB_OUT_RANGE"));
    const qsizetype asked = said().count(cut);
    ASSERT_NE(EditorSteps::openEditor(), nullptr);
    EditorSteps::openEditor()->reportUpdateParam();
    ASSERT_TRUE(test::waitUntil([] { return EditorSteps::openEditor() == nullptr; }))
        << test::str(said());
    EXPECT_GT(said().count(cut), asked) << test::str(said());

    // RIP then print, and RIP and print in one pass: each ends in an error naming the first page
    // the table leaves out, and nothing is printed.
    const QDir output(demo() + QStringLiteral("/Output"));
    const QStringList before = output.entryList(QDir::Files);
    const QString outside = foundation::MsgLocalizer::getString(QStringLiteral("EN0_VEX_2cb"));
    // How often the logs report the error, and whether a log reporting it names a page.
    const auto reported = [&](bool *naming = nullptr) {
        qsizetype found = 0;
        QDirIterator logs(demo(), {QStringLiteral("*.log*")}, QDir::Files,
                          QDirIterator::Subdirectories);
        while (logs.hasNext()) {
            const QString text = QString::fromUtf8(test::readAll(logs.next()));
            found += text.count(outside);
            if (naming && text.contains(outside) &&
                text.contains(QRegularExpression(QStringLiteral("page \\d+"))))
                *naming = true;
        }
        return found;
    };
    for (const char *command : {"ac011o119", "ac010o118"}) {
        SCOPED_TRACE(command);
        const qsizetype earlier = reported();
        runCommandOn(pages, QString::fromLatin1(command));
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(test::waitUntil(
            [&] {
                return idle()
                    && (i_pStore->getJobStatus(pagesKey)
                            == foundation::JobStatLiteral::IDX_JOB_PRINTED
                        || reported() > earlier);
            }))
            << test::str(said());
        EXPECT_EQ(i_pStore->getJobStatus(pagesKey), foundation::JobStatLiteral::IDX_FAILED);
        EXPECT_EQ(output.entryList(QDir::Files), before);
        bool naming = false;
        EXPECT_GT(reported(&naming), earlier) << test::str(outside);
        EXPECT_TRUE(naming);
    }
}

TEST_P(FlatbedPreviewStartTest, RulersAndPrintMatchTheDrawnJob)
{
    runProgram([this] { steps(); });
}

INSTANTIATE_TEST_SUITE_P(Models, FlatbedPreviewStartTest, ::testing::Values("060101", "040202"));

} // namespace
} // namespace kelp::startuptest
