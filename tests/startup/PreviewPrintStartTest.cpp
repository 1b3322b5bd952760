// What the job editor's layout preview shows is what the File port prints, end to end on
// `make run`'s demo installation (a roll printer on the File port). One page of four single-ink
// quarters (tests/fixtures/rip/corners.pdf: cyan top left, magenta top right, yellow bottom left,
// black bottom right) is spooled once for each rotation 0, 90, 180 and 270 degrees, with Mirror
// off and on. Each job is edited through the layout tab's own panels: its rotation, its mirror,
// 2 copies and a scale of 50 %; the preview's drawing of both copies is read, the editor's
// Update stores the job, and "RIP, then Print" prints it to the File port. The decoded sheet
// must hold both copies at the size and the distance apart the preview shows, and in each copy
// the ink of each quarter must be the colour the preview shows there. The same page tiled 2 x 2
// with a 5 mm overlap on every side prints four tiles that repeat each other's inks across the
// overlap.
//
// Tolerance: sizes and distances agree within two print dots plus one dot of the 144-dpi
// drawing the preview is read at (about 0.32 mm at the demo's 360 dpi). The preview's places
// are mirrored on both axes against the printed sheet's (apps/demo/README.md); each copy's
// picture reads the same way in both.
#include "DemoProgramTest.h"
#include "EditorSteps.h"
#include "HandWrittenPdf.h"
#include "TestSupport.h"
#include "VexPrintImage.h"

#include "layout/AbJobPainter.h"
#include "layout/JobPainterDuplicate.h"
#include "layout/JobPainterMapper.h"
#include "layout/JobPainterTile.h"
#include "layout/ui/AbTileEditPanel.h"
#include "layout/ui/TileCornerPanel.h"
#include "layout/ui/TileDividePanel.h"
#include "layout/ui/TileOptionPanel.h"
#include "layout/ui/TileOverPanel.h"
#include "layout/ui/TileWorkPanel.h"
#include "layout/ui/AbLayoutPreviewPanel.h"
#include "layout/ui/AbPreviewPanel.h"

#include "editor/EditJobStructure.h"
#include "editor/ui/AbImageEditPanel.h"
#include "editor/ui/AbRotatePanel.h"
#include "editor/ui/BasicCopyPanel.h"
#include "editor/ui/BasicMirrorPanel.h"
#include "editor/ui/BasicScalePanel.h"
#include "editor/ui/IfLayoutPreviewPanel.h"
#include "editor/ui/ImageEditInfoPanels.h"

#include "jobmodel/XmlEdit.h"
#include "jobstore/AbEditableDirControler.h"
#include "jobstore/JobDir.h"

#include "jobmodel/IfJobEditorState.h"
#include "foundation/logging/JobStatLiteral.h"

#include "gui/AbPainterScale.h"
#include "gui/StrategicCanvas.h"
#include "gui/ui/ScaleViewerSpnPanel.h"
#include "gui/ui/AbLengthSpinnerExPanel.h"
#include "gui/ui/NumberSpinnerEx.h"
#include "gui/ui/StoppableTabbedPane.h"
#include "gui/ui/StoppableCheckBox.h"
#include "gui/ui/StoppableComboBox.h"
#include "gui/ui/StrategicViewer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLocale>
#include <QtCore/QPointer>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace kelp::startuptest {
namespace {

constexpr double READ_DPI = 144.0;

// A quarter's ink by its ink code (1 C, 2 M, 3 Y, 4 K), 0 for none.
int inkOfColour(const QColor &c)
{
    const struct {
        QColor colour;
        int ink;
    } inks[] = {{QColor(0, 255, 255), 1}, {QColor(255, 0, 255), 2}, {QColor(255, 255, 0), 3},
                {QColor(0, 0, 0), 4}};
    int best = 0, distance = 200;
    for (const auto &i : inks) {
        const int d = std::abs(c.red() - i.colour.red()) + std::abs(c.green() - i.colour.green())
            + std::abs(c.blue() - i.colour.blue());
        if (d < distance) {
            distance = d;
            best = i.ink;
        }
    }
    return best;
}

// The ink laid most in a small square of the sheet around (x, y) (sheet dots), 0 for none.
int inkOnSheet(const test::VexPrintedSheet &sheet, int x, int y)
{
    const int w = sheet.raster.iWidth, h = sheet.raster.iHeight;
    int best = 0;
    int most = 0;
    for (qsizetype p = 0; p < sheet.raster.inks.size(); ++p) {
        const char *plane = sheet.raster.data.constData() + p * qsizetype(w) * h;
        int laid = 0;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                const int px = x + dx, py = y + dy;
                if (px >= 0 && py >= 0 && px < w && py < h)
                    laid += plane[qsizetype(py) * w + px] != 0;
            }
        if (laid > most) {
            most = laid;
            best = uchar(sheet.raster.inks.at(p));
        }
    }
    return best;
}

// Where a printed tile lays the page's colours (sheet dots): the corners.pdf page is cyan,
// magenta and yellow up to every edge of any part of it a tile holds, while the marks and the cut
// line around the tile are black only.
QRect colouredBox(const test::VexPrintedSheet &sheet)
{
    const int w = sheet.raster.iWidth, h = sheet.raster.iHeight;
    int left = w, top = h, right = -1, bottom = -1;
    for (qsizetype p = 0; p < sheet.raster.inks.size(); ++p) {
        const int ink = uchar(sheet.raster.inks.at(p));
        if (ink < 1 || ink > 3)
            continue;
        const char *plane = sheet.raster.data.constData() + p * qsizetype(w) * h;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (plane[qsizetype(y) * w + x] != 0) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The inks near the four corners of rect (top left, top right, bottom left, bottom right), as
// read by at: 15 % in from the sides, clear of the page's quarter lines and of a tile's cut
// through a quarter.
template <typename At> QList<int> quarterInks(const QRectF &rect, At at)
{
    QList<int> inks;
    for (const double fy : {0.15, 0.85})
        for (const double fx : {0.15, 0.85})
            inks << at(rect.x() + fx * rect.width(), rect.y() + fy * rect.height());
    return inks;
}

// The preview's canvas at dpi (READ_DPI unless told): the same view, so the same places, at a
// known resolution.
gui::StrategicCanvas readingCanvas(const gui::StrategicCanvas &shown, double dpi = READ_DPI)
{
    const double factor = dpi / shown.getDpi().getWidth();
    gui::StrategicCanvas canvas;
    canvas.setSize(QSize(int(std::ceil(shown.getWidth() * factor)),
                         int(std::ceil(shown.getHeight() * factor))));
    canvas.setDpi(foundation::DimDouble(dpi, dpi));
    return canvas;
}

// What one job painter draws on that canvas, alone on white.
QImage drawnAlone(layout::AbJobPainter &painter, const gui::StrategicCanvas &canvas)
{
    QImage drawn(canvas.getSize(), QImage::Format_RGB32);
    drawn.fill(Qt::white);
    {
        QPainter g(&drawn);
        painter.paint(canvas, g);
    }
    return drawn;
}

// What the preview shows of one job: both copies' rectangles (mm, in the preview's own frame:
// x to the right, y downwards) and the inks of their quarters.
struct Shown {
    QList<QRectF> copies;
    QList<QList<int>> inks;
};

struct TurnCase {
    int rotate;
    bool mirror;
    QString file() const
    {
        return QStringLiteral("turn%1%2.pdf").arg(rotate).arg(mirror ? QStringLiteral("m") : QString());
    }
};

class PreviewPrintStartTest : public DemoProgramTest {
protected:
    void steps();
    void editAndRead(const TurnCase &c, Shown &shown);
    void tileSteps();
};

// Scales the selected job by percent (both sides) through the layout tab's scale panel.
void scaleTo(editor::AbImageEditPanel &pane, double percent)
{
    auto *valid = pane.findChild<gui::StoppableCheckBox *>(
        QString::fromLatin1(editor::BasicScalePanel::CHK_VALID));
    ASSERT_NE(valid, nullptr);
    if (!valid->isChecked())
        valid->click();
    auto *fixed = pane.findChild<gui::StoppableCheckBox *>(
        QString::fromLatin1(editor::BasicScalePanel::CHK_FIX_RATIO));
    ASSERT_NE(fixed, nullptr);
    if (!fixed->isChecked())
        fixed->click();
    auto *ratio = pane.findChild<gui::NumberSpinnerEx *>(
        QString::fromLatin1(editor::BasicScalePanel::SPI_SCAN_RATIO));
    ASSERT_NE(ratio, nullptr);
    ratio->getTextField()->setText(QLocale().toString(percent, 'f', 2));
    ratio->commitEdit();
}

// Opens the editor on the job, sets rotation, mirror, copies and scale through the layout tab's
// panels, reads the preview's drawing of the job and stores the job with Update.
void PreviewPrintStartTest::editAndRead(const TurnCase &c, Shown &shown)
{
    EditorSteps editing(*i_pWindow, *i_pList);
    const QString key = editing.subDirOf(c.file());
    ASSERT_FALSE(key.isEmpty());
    editing.edit({c.file()});
    ASSERT_TRUE(test::waitUntil([] { return EditorSteps::openEditor() != nullptr; }))
        << test::str(said());
    QPointer<editor::AbJobEditor> editor = EditorSteps::openEditor();
    auto *tabs = editor->findChild<QTabWidget *>(QStringLiteral("tp_______"));
    ASSERT_NE(tabs, nullptr);
    auto *pane = qobject_cast<editor::AbImageEditPanel *>(tabs->currentWidget());
    ASSERT_NE(pane, nullptr);

    auto *rotation = pane->findChild<gui::StoppableComboBox *>(
        QString::fromLatin1(editor::AbRotatePanel::CMB_ROTATE));
    ASSERT_NE(rotation, nullptr);
    rotation->setCurrentIndex(editor::AbRotatePanel::indexOf(c.rotate));
    auto *mirror = pane->findChild<gui::StoppableCheckBox *>(
        QString::fromLatin1(editor::BasicMirrorPanel::CHK_MIRROR));
    ASSERT_NE(mirror, nullptr);
    if (mirror->isChecked() != c.mirror)
        mirror->click();
    ASSERT_EQ(mirror->isChecked(), c.mirror);
    scaleTo(*pane, 50.0);
    if (HasFatalFailure())
        return;
    auto *copies = pane->findChild<gui::NumberSpinnerEx *>(
        QString::fromLatin1(editor::BasicCopyPanel::SPI_COUNT));
    ASSERT_NE(copies, nullptr);
    copies->getTextField()->setText(QLocale().toString(2));
    copies->commitEdit();
    QCoreApplication::processEvents();
    snapWindow(editor, QStringLiteral("preview-print-layout-%1").arg(c.file().chopped(4)));

    // The job as the layout preview draws it, read at a known resolution: the viewer's canvas
    // scaled to it, the job's painter alone on white.
    auto *preview = dynamic_cast<layout::AbLayoutPreviewPanel *>(pane->getLayoutPreview());
    ASSERT_NE(preview, nullptr);
    gui::StrategicViewer *viewer = preview->getPreviewPanel()->_getViewer();
    ASSERT_NE(viewer, nullptr);
    const gui::StrategicCanvas canvas = readingCanvas(viewer->getCanvas());
    const std::shared_ptr<layout::AbJobPainter> painter =
        preview->getJobPainterMapper().getJobPainter(key);
    auto *copyPainter = dynamic_cast<layout::JobPainterDuplicate *>(painter.get());
    ASSERT_NE(copyPainter, nullptr) << "a job of 2 copies";
    const QImage drawn = drawnAlone(*painter, canvas);
    for (int n = 1; n <= 2; ++n) {
        const QRectF dots = copyPainter->_getRect(n, canvas);
        shown.copies << QRectF(dots.x() * 25.4 / READ_DPI, dots.y() * 25.4 / READ_DPI,
                               dots.width() * 25.4 / READ_DPI, dots.height() * 25.4 / READ_DPI);
        shown.inks.append(quarterInks(dots, [&drawn](double x, double y) {
            return inkOfColour(drawn.pixelColor(int(x), int(y)));
        }));
    }

    editor->reportUpdateParam();
    ASSERT_TRUE(test::waitUntil([] {
        return !jobmodel::IfJobEditorState::getInstance().isJobEditorAlive();
    })) << test::str(said()) << test::str(editor ? EditorSteps::guidanceOf(*editor) : QString());
}

void PreviewPrintStartTest::steps()
{
    started();
    if (HasFatalFailure())
        return;
    QList<TurnCase> cases;
    for (const bool mirror : {false, true})
        for (const int rotate : {0, 90, 180, 270})
            cases << TurnCase{rotate, mirror};
    for (const TurnCase &c : cases) {
        spool(c.file(), QStringLiteral("rip/corners.pdf"));
        if (HasFatalFailure())
            return;
    }
    for (const TurnCase &c : cases) {
        SCOPED_TRACE(test::str(c.file()));
        Shown shown;
        editAndRead(c, shown);
        if (HasFatalFailure())
            return;
        std::optional<test::VexPrintData> data;
        print(c.file(), data);
        if (HasFatalFailure())
            return;
        const test::VexPrintedSheet &sheet = data->sheets.first();
        ASSERT_EQ(sheet.bands.size(), 2) << "one band a copy";
        const double scanMm = 25.4 / data->dScanDpi, feedMm = 25.4 / data->dFeedDpi;
        const double tolerance = 2 * std::max(scanMm, feedMm) + 25.4 / READ_DPI;
        QList<QRectF> printed;
        for (const QRect &band : sheet.bands)
            printed << QRectF(band.x() * scanMm, band.y() * feedMm, band.width() * scanMm,
                              band.height() * feedMm);
        // A quarter turn swaps the page's sides; 50 % of 50.8 x 25.4 mm.
        const bool quarter = c.rotate % 180 != 0;
        EXPECT_NEAR(shown.copies[0].width(), quarter ? 12.7 : 25.4, tolerance);
        EXPECT_NEAR(shown.copies[0].height(), quarter ? 25.4 : 12.7, tolerance);
        for (int n = 0; n < 2; ++n) {
            EXPECT_NEAR(printed[n].width(), shown.copies[n].width(), tolerance) << n;
            EXPECT_NEAR(printed[n].height(), shown.copies[n].height(), tolerance) << n;
        }
        // The second copy as far from the first as the preview shows, mirrored on both axes.
        EXPECT_NEAR(printed[1].x() - printed[0].x(), shown.copies[0].x() - shown.copies[1].x(),
                    tolerance);
        EXPECT_NEAR(printed[1].y() - printed[0].y(), shown.copies[0].y() - shown.copies[1].y(),
                    tolerance);
        // Each copy's quarters: the preview's colours are the printed inks.
        for (int n = 0; n < 2; ++n) {
            const QRect band = sheet.bands[n].translated(-sheet.rctSheet.topLeft());
            const QList<int> laid = quarterInks(QRectF(band), [&sheet](double x, double y) {
                return inkOnSheet(sheet, int(x), int(y));
            });
            EXPECT_EQ(laid, shown.inks[n]) << "copy " << n + 1;
            EXPECT_FALSE(shown.inks[n].contains(0)) << "copy " << n + 1;
        }
    }
    tileSteps();
}

// The page at 300 % (152.4 x 76.2 mm) cut into equal tiles of 76.2 x 50.8 mm in the tile pane:
// 2 x 2 tiles, the top row 25.4 mm high, with 5 mm of overlap on every side, set as an operator
// sets them in the tile pane. The tile pane's layout tab shows every tile inside its preview,
// and each printed tile has the size and the inks its drawing there shows; it prints its share
// of the page grown by 5 mm on each side facing a neighbour, and neighbours print the same inks
// across the strip they share, so the mounted tiles overlap.
void PreviewPrintStartTest::tileSteps()
{
    const QString file = QStringLiteral("tiles.pdf");
    spool(file, QStringLiteral("rip/corners.pdf"));
    if (HasFatalFailure())
        return;
    EditorSteps editing(*i_pWindow, *i_pList);
    const QString key = editing.subDirOf(file);
    editing.edit({file});
    ASSERT_TRUE(test::waitUntil([] { return EditorSteps::openEditor() != nullptr; }))
        << test::str(said());
    QPointer<editor::AbJobEditor> editor = EditorSteps::openEditor();
    auto *tabs = editor->findChild<QTabWidget *>(QStringLiteral("tp_______"));
    ASSERT_NE(tabs, nullptr);
    auto *image = qobject_cast<editor::AbImageEditPanel *>(tabs->currentWidget());
    ASSERT_NE(image, nullptr);
    scaleTo(*image, 300.0);
    if (HasFatalFailure())
        return;
    auto *start = editor->findChild<editor::TileExecPanel *>();
    ASSERT_NE(start, nullptr);
    start->getButton()->click();
    ASSERT_TRUE(test::waitUntil([&] {
        return qobject_cast<layout::AbTileEditPanel *>(tabs->widget(0)) != nullptr
            && tabs->currentIndex() == 0;
    })) << test::str(said());
    QCoreApplication::processEvents();
    auto *pane = qobject_cast<layout::AbTileEditPanel *>(tabs->widget(0));
    auto *work = pane->findChild<layout::TileWorkPanel *>();
    auto *divide = pane->findChild<layout::TileDividePanel *>();
    ASSERT_NE(work, nullptr);
    ASSERT_NE(divide, nullptr);
    work->getMaxButton()->click();
    divide->getScanSpinner()->setLength(76.2);
    divide->getFeedSpinner()->setLength(50.8);
    divide->getApplyButton()->click();
    QCoreApplication::processEvents();
    const jobmodel::XmlEdit *edit = pane->getEditJob()->getEditParam();
    ASSERT_EQ(edit->getTileScanDivision(), 2);
    ASSERT_EQ(edit->getTileFeedDivision(), 2);
    // 5 mm of overlap on every side: each tile is drawn, and prints, that much larger where it
    // has a neighbour, so the mounted tiles overlap.
    auto *overlap = pane->findChild<layout::TileOverPanel *>();
    ASSERT_NE(overlap, nullptr);
    auto *overlapLength = overlap->findChild<gui::AbLengthSpinnerExPanel *>(
        QString::fromLatin1(layout::TileOverPanel::SPI_OVERLAP));
    ASSERT_NE(overlapLength, nullptr);
    overlapLength->setLength(5.0);
    QCoreApplication::processEvents();
    for (const char *side : {layout::TileOverPanel::CHK_TOP, layout::TileOverPanel::CHK_BOTTOM,
                             layout::TileOverPanel::CHK_LEFT, layout::TileOverPanel::CHK_RIGHT}) {
        auto *box = overlap->findChild<gui::StoppableCheckBox *>(QString::fromLatin1(side));
        ASSERT_NE(box, nullptr) << side;
        box->click();
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(edit->getTileOverlap().value_or(0.0), 5.0);
    ASSERT_TRUE(edit->getTileOverlapTop().value_or(false) && edit->getTileOverlapLeft().value_or(false)
                && edit->getTileOverlapBottom().value_or(false)
                && edit->getTileOverlapRight().value_or(false));
    // Corner marks reaching 4 mm out and a cut line: every side keeps 5 mm of room around the
    // tile with its overlaps (the outer length and 1 mm; 4.8 mm and the cut line's 0.2 mm), which
    // the preview draws around each tile and the print lays around it.
    auto *corner = pane->findChild<layout::TileCornerPanel *>();
    ASSERT_NE(corner, nullptr);
    for (const char *length : {layout::TileCornerPanel::SPI_SCAN_OUT,
                               layout::TileCornerPanel::SPI_FEED_OUT}) {
        auto *spinner = corner->findChild<gui::AbLengthSpinnerExPanel *>(QString::fromLatin1(length));
        ASSERT_NE(spinner, nullptr) << length;
        spinner->setLength(4.0);
        QCoreApplication::processEvents();
    }
    auto *options = pane->findChild<layout::TileOptionPanel *>();
    ASSERT_NE(options, nullptr);
    auto *cutline = options->findChild<gui::StoppableCheckBox *>(
        QString::fromLatin1(layout::TileOptionPanel::CHK_PRINT_CUTLINE));
    ASSERT_NE(cutline, nullptr);
    cutline->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(edit->getTileCornerScanOut().value_or(0.0), 4.0);
    ASSERT_EQ(edit->getTileCornerFeedOut().value_or(0.0), 4.0);
    ASSERT_TRUE(edit->queryPrintCutline());
    snapWindow(editor, QStringLiteral("preview-print-tiles-setup"));
    // The setup column needs no sideways scrolling: everything in it is readable.
    auto *setup = pane->findChild<QScrollArea *>(QStringLiteral("sp____set"));
    ASSERT_NE(setup, nullptr);
    EXPECT_GE(setup->viewport()->width(), setup->widget()->minimumSizeHint().width());
    EXPECT_FALSE(setup->horizontalScrollBar()->isVisible());

    pane->getTabPane()->setCurrentIndex(1);
    QCoreApplication::processEvents();
    snapWindow(editor, QStringLiteral("preview-print-tiles-layout"));
    auto *preview = pane->findChild<layout::AbLayoutPreviewPanel *>();
    ASSERT_NE(preview, nullptr);
    gui::StrategicViewer *viewer = preview->getPreviewPanel()->_getViewer();
    ASSERT_NE(viewer, nullptr);
    const std::shared_ptr<layout::AbJobPainter> painter =
        preview->getJobPainterMapper().getJobPainter(key);
    auto *tilePainter = dynamic_cast<layout::JobPainterTile *>(painter.get());
    ASSERT_NE(tilePainter, nullptr);
    const QList<QPoint> printTiles = edit->getTilePrintTile().value_or(QList<QPoint>());
    ASSERT_EQ(printTiles.size(), 4);
    // Every tile lies in the visible part of the preview.
    const gui::StrategicCanvas &shownCanvas = viewer->getCanvas();
    gui::ScaleViewerSpnPanel *scroll = preview->getPreviewPanel()->_getViewerSpnPanel();
    const QRectF view(QPointF(scroll->getHorizontalScrollBar()->value(),
                              scroll->getVerticalScrollBar()->value()),
                      QSizeF(scroll->getViewport()->size()));
    for (const QPoint &tile : printTiles) {
        const QRectF rect =
            tilePainter->_getRect(tile, shownCanvas).translated(shownCanvas.getDrawArea().topLeft());
        EXPECT_TRUE(view.contains(rect)) << tile.x() << "," << tile.y() << " at " << rect.x()
                                         << "," << rect.y() << " " << rect.width() << "x"
                                         << rect.height() << " in " << view.width() << "x"
                                         << view.height();
    }
    // The rulers are placed for the view as it is now shown: placing them again for its present
    // size moves neither.
    for (gui::StrategicViewer *ruler : {preview->getPreviewPanel()->_getScaleH(),
                                        preview->getPreviewPanel()->_getScaleV()}) {
        ASSERT_FALSE(ruler->getCanvas().getPainters().isEmpty());
        auto *scale = dynamic_cast<gui::AbPainterScale *>(ruler->getCanvas().getPainters().first().get());
        ASSERT_NE(scale, nullptr);
        const foundation::DimDouble placed = scale->getDrawAreaSize();
        preview->reportViewportSize(view.topLeft().toPoint(), viewer->size());
        EXPECT_EQ(scale->getDrawAreaSize(), placed)
            << placed.getWidth() << " x " << placed.getHeight() << " for a view of "
            << viewer->width() << " x " << viewer->height();
    }
    // The tiles as the preview draws them, read at a known resolution.
    const gui::StrategicCanvas canvas = readingCanvas(shownCanvas);
    const QImage drawn = drawnAlone(*painter, canvas);
    QMap<QPair<int, int>, QRectF> shownTiles;
    QMap<QPair<int, int>, QList<int>> shownInks;
    for (const QPoint &tile : printTiles) {
        const QRectF dots = tilePainter->_getRect(tile, canvas);
        shownTiles[{tile.x(), tile.y()}] = QRectF(dots.topLeft() * 25.4 / READ_DPI,
                                                  dots.size() * 25.4 / READ_DPI);
        shownInks[{tile.x(), tile.y()}] = quarterInks(dots, [&drawn](double x, double y) {
            return inkOfColour(drawn.pixelColor(int(x), int(y)));
        });
    }

    editor->reportUpdateParam();
    ASSERT_TRUE(test::waitUntil([] {
        return !jobmodel::IfJobEditorState::getInstance().isJobEditorAlive();
    })) << test::str(said()) << test::str(editor ? EditorSteps::guidanceOf(*editor) : QString());

    // RIP and print in one pass: one file a tile, named "<name>_CC_RR.vqx".
    const QDir output(demo() + QStringLiteral("/Output"));
    const QStringList before = output.entryList(QDir::Files);
    QItemSelectionModel *selection = i_pWindow->getTabler()->getActiveTable();
    selection->clearSelection();
    selection->select(i_pList->index(editing.rowOf(file), 0),
                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    i_pWindow->getActionMapper()->forceCommand(QStringLiteral("ac010o118"), std::nullopt);
    ASSERT_TRUE(test::waitUntil(
        [&] {
            return idle()
                && i_pStore->getJobStatus(key) == foundation::JobStatLiteral::IDX_JOB_PRINTED;
        }))
        << test::str(said());
    // Each printed tile: the part of the page (mm in the output frame, from its right and bottom
    // edges) it holds, where its print lays that part, and the print.
    struct Printed {
        QRectF part;
        QRect box;
        double scanMm = 0.0, feedMm = 0.0;
        test::VexPrintData data;
        // The ink printed at a point of the page: the tile's picture reads as the page does, its
        // left edge at the box's left.
        int inkAt(double x, double y) const
        {
            const double column = box.left() + (part.right() - x) / scanMm;
            const double line = box.top() + (part.bottom() - y) / feedMm;
            return inkOnSheet(data.sheets.first(), int(column), int(line));
        }
    };
    std::map<QPair<int, int>, Printed> printedTiles;
    QStringList printedFiles;
    for (const QString &name : output.entryList(QDir::Files))
        if (!before.contains(name))
            printedFiles << name;
    ASSERT_EQ(printedFiles.size(), 4) << test::str(printedFiles.join(u' '));
    for (const QPoint &tile : printTiles) {
        SCOPED_TRACE(testing::Message() << "tile " << tile.x() << "," << tile.y());
        const QString suffix = QStringLiteral("_%1_%2.vqx")
                                   .arg(tile.x(), 2, 10, QLatin1Char('0'))
                                   .arg(tile.y(), 2, 10, QLatin1Char('0'));
        const QStringList named = printedFiles.filter(suffix);
        ASSERT_EQ(named.size(), 1) << test::str(suffix);
        std::optional<test::VexPrintData> data =
            test::vexReadPrintData(output.filePath(named.first()));
        ASSERT_TRUE(data.has_value());
        ASSERT_EQ(data->sheets.size(), 1);
        const test::VexPrintedSheet &sheet = data->sheets.first();
        ASSERT_EQ(sheet.bands.size(), 1);
        const double scanMm = 25.4 / data->dScanDpi, feedMm = 25.4 / data->dFeedDpi;
        const double tolerance = 2 * std::max(scanMm, feedMm) + 25.4 / READ_DPI;
        const QRectF shownRect = shownTiles[{tile.x(), tile.y()}];
        EXPECT_NEAR(sheet.bands.first().width() * scanMm, shownRect.width(), tolerance);
        EXPECT_NEAR(sheet.bands.first().height() * feedMm, shownRect.height(), tolerance);
        // Each tile is its own part grown by 5 mm on the one side across and the one side
        // along on which it has a neighbour, with 5 mm of room on every side.
        const foundation::RectDouble own = edit->getRotatedTileRect(tile);
        EXPECT_NEAR(sheet.bands.first().width() * scanMm, own.getWidth() + 5.0 + 10.0, tolerance);
        EXPECT_NEAR(sheet.bands.first().height() * feedMm, own.getHeight() + 5.0 + 10.0,
                    tolerance);
        const QRect band = sheet.bands.first().translated(-sheet.rctSheet.topLeft());
        const QList<int> laid = quarterInks(QRectF(band), [&sheet](double x, double y) {
            return inkOnSheet(sheet, int(x), int(y));
        });
        EXPECT_EQ(laid, shownInks.value({tile.x(), tile.y()}));

        // The page's part the tile prints: its share grown by the overlap width on each side that
        // faces a neighbour (left in the right column, right in the left one, top in the bottom
        // row, bottom in the top one), none on the outer edges of the division.
        const int col = tile.x() - 1, row = tile.y() - 1;
        Printed printed;
        printed.part = QRectF(own.getX() - (col > 0 ? 5.0 : 0.0), own.getY() - (row > 0 ? 5.0 : 0.0),
                              own.getWidth() + 5.0, own.getHeight() + 5.0);
        printed.box = colouredBox(sheet);
        printed.scanMm = scanMm;
        printed.feedMm = feedMm;
        ASSERT_FALSE(printed.box.isEmpty());
        EXPECT_NEAR(printed.box.width() * scanMm, printed.part.width(), tolerance);
        EXPECT_NEAR(printed.box.height() * feedMm, printed.part.height(), tolerance);
        printed.data = std::move(*data);
        printedTiles[{tile.x(), tile.y()}] = std::move(printed);
    }

    // Neighbours repeat the same part of the page across the overlap: mounted with that part
    // laid on itself, two tiles overlap by the set width for each of their two facing sides
    // (10 mm here), and each of them prints there the inks the other does. Read on a grid of
    // points clear of the page's quarter lines and of the strip's edges.
    ASSERT_EQ(printedTiles.size(), 4u);
    const QRectF page = printedTiles.at({1, 1}).part.united(printedTiles.at({2, 2}).part);
    const auto clear = [](double at, double line) { return std::abs(at - line) > 0.8; };
    const struct {
        QPair<int, int> a, b;
    } pairs[] = {{{1, 1}, {2, 1}}, {{1, 2}, {2, 2}}, {{1, 1}, {1, 2}}, {{2, 1}, {2, 2}}};
    for (const auto &pair : pairs) {
        const Printed &a = printedTiles.at(pair.a);
        const Printed &b = printedTiles.at(pair.b);
        SCOPED_TRACE(testing::Message() << "tiles " << pair.a.first << "," << pair.a.second
                                        << " and " << pair.b.first << "," << pair.b.second);
        const QRectF shared = a.part.intersected(b.part);
        int compared = 0, differing = 0;
        QString first;
        for (int i = 0; i <= 20; ++i)
            for (int j = 0; j <= 20; ++j) {
                const double x = shared.x() + 0.8 + i / 20.0 * (shared.width() - 1.6);
                const double y = shared.y() + 0.8 + j / 20.0 * (shared.height() - 1.6);
                if (!clear(x, page.center().x()) || !clear(y, page.center().y()))
                    continue;
                const int inkA = a.inkAt(x, y), inkB = b.inkAt(x, y);
                ++compared;
                if (inkA == 0 || inkA != inkB) {
                    if (differing++ == 0)
                        first = QStringLiteral("ink %1 against %2 at %3, %4 mm")
                                    .arg(inkA)
                                    .arg(inkB)
                                    .arg(x, 0, 'f', 2)
                                    .arg(y, 0, 'f', 2);
                }
            }
        EXPECT_GT(compared, 100);
        EXPECT_EQ(differing, 0) << "of " << compared << ", the first " << test::str(first);
    }
}

// Copies in a row lie where the preview puts them to the dot, however many come before them:
// a picture 101.6 mm (4 inches, a whole number of dots) wide, three copies 10.00 mm apart, a gap
// of 566.93 dots at the demo's 1440 dpi. Each printed copy starts at its place in the preview
// (mm at the print's resolution) cut to whole dots, 6326 and 12653 dots from the first, and
// the sheet ends with the last copy: no whole-dot gap is multiplied.
TEST_F(PreviewPrintStartTest, CopiesPrintWhereThePreviewPutsThemToTheDot)
{
    runProgram([this] {
        started();
        if (HasFatalFailure())
            return;
        const QString file = QStringLiteral("copies.pdf");
        const int before = i_pList->rowCount();
        {
            // 288 x 36 pt: 101.6 x 12.7 mm, black all over.
            const QByteArray pdf = pdfOfPages({{288.0, 36.0, "0 g 0 0 288 36 re f\n"}});
            QFile hot(demo() + QStringLiteral("/Hot/Demo/") + file);
            ASSERT_TRUE(hot.open(QIODevice::WriteOnly));
            hot.write(pdf);
        }
        ASSERT_TRUE(test::waitUntil([&] { return idle() && i_pList->rowCount() == before + 1; }))
            << test::str(said());
        EditorSteps editing(*i_pWindow, *i_pList);
        const QString key = editing.subDirOf(file);
        editing.edit({file});
        ASSERT_TRUE(test::waitUntil([] { return EditorSteps::openEditor() != nullptr; }))
            << test::str(said());
        QPointer<editor::AbJobEditor> editor = EditorSteps::openEditor();
        auto *tabs = editor->findChild<QTabWidget *>(QStringLiteral("tp_______"));
        ASSERT_NE(tabs, nullptr);
        auto *pane = qobject_cast<editor::AbImageEditPanel *>(tabs->currentWidget());
        ASSERT_NE(pane, nullptr);
        auto *copies = pane->findChild<gui::NumberSpinnerEx *>(
            QString::fromLatin1(editor::BasicCopyPanel::SPI_COUNT));
        ASSERT_NE(copies, nullptr);
        copies->getTextField()->setText(QLocale().toString(3));
        copies->commitEdit();
        QCoreApplication::processEvents();
        auto *gap = pane->findChild<gui::AbLengthSpinnerExPanel *>(
            QString::fromLatin1(editor::BasicCopyPanel::SPI_SCAN_SPACE));
        ASSERT_NE(gap, nullptr);
        gap->setLength(10.0);
        QCoreApplication::processEvents();
        snapWindow(editor, QStringLiteral("preview-print-copies"));

        // The copies' places in the preview, read at the print's resolution.
        constexpr double PRINT_DPI = 1440.0;
        auto *preview = dynamic_cast<layout::AbLayoutPreviewPanel *>(pane->getLayoutPreview());
        ASSERT_NE(preview, nullptr);
        gui::StrategicViewer *viewer = preview->getPreviewPanel()->_getViewer();
        ASSERT_NE(viewer, nullptr);
        const gui::StrategicCanvas canvas = readingCanvas(viewer->getCanvas(), PRINT_DPI);
        auto *copyPainter = dynamic_cast<layout::JobPainterDuplicate *>(
            preview->getJobPainterMapper().getJobPainter(key).get());
        ASSERT_NE(copyPainter, nullptr);
        QList<double> shown;  // each copy's distance from the first, in print dots
        for (int n = 1; n <= 3; ++n)
            shown << copyPainter->_getRect(1, canvas).x() - copyPainter->_getRect(n, canvas).x();
        editor->reportUpdateParam();
        ASSERT_TRUE(test::waitUntil([] {
            return !jobmodel::IfJobEditorState::getInstance().isJobEditorAlive();
        })) << test::str(said());
        auto *store = dynamic_cast<jobstore::AbEditableDirControler *>(i_pStore);
        ASSERT_NE(store, nullptr);
        const std::shared_ptr<jobstore::JobDir> job = store->getJobDir(key);
        ASSERT_NE(job, nullptr);
        const jobmodel::XmlEdit *edit = job->getEditParam();
        ASSERT_NE(edit, nullptr);
        ASSERT_EQ(edit->getDuplicateCount(), 3);
        ASSERT_EQ(edit->getDuplicateScanCount(), 3) << "the three copies in one row";
        ASSERT_EQ(edit->getDuplicateMarginScan().value_or(0.0), 10.0);

        std::optional<test::VexPrintData> data;
        print(file, data);
        if (HasFatalFailure())
            return;
        ASSERT_EQ(data->dScanDpi, PRINT_DPI);
        const test::VexPrintedSheet &sheet = data->sheets.first();
        ASSERT_EQ(sheet.bands.size(), 3) << "one band a copy";
        QStringList places;
        for (const QRect &band : sheet.bands)
            places << QString::number(band.x() - sheet.bands.first().x());
        SCOPED_TRACE(test::str(places.join(u' ')));
        // The places the layout gives: 111.6 and 223.2 mm.
        const QList<int> expected{0, 6326, 12653};
        for (int n = 0; n < 3; ++n) {
            SCOPED_TRACE(n + 1);
            EXPECT_EQ(sheet.bands[n].width(), 5760);
            EXPECT_EQ(sheet.bands[n].x() - sheet.bands.first().x(), expected[n]);
            // The preview's place, cut to whole dots: less than a dot before it, never past it.
            const double behind = shown[n] - (sheet.bands[n].x() - sheet.bands.first().x());
            EXPECT_GE(behind, -1e-6) << shown[n];
            EXPECT_LT(behind, 1.0) << shown[n];
        }
        EXPECT_EQ(sheet.rctSheet.width(), 12653 + 5760) << "the sheet ends with the last copy";
    });
}

TEST_F(PreviewPrintStartTest, TurnedMirroredCopiedAndScaledJobsPrintAsThePreviewShowsThem)
{
    runProgram([this] { steps(); });
}

} // namespace
} // namespace kelp::startuptest
