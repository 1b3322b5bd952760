// Tiling end to end on `make run`'s demo installation (a roll printer on the File port): a
// PDF page of 200 x 200 mm through the hot folder, the job editor opened from the job list,
// tiling started from the layout tab, the work area set to the whole job, equal tiles of
// 100 x 100 mm applied and the editor's Update: the job folder keeps the 2 x 2 grid and its four
// print tiles; RIP and print to the File port then prints the four tiles, which put side by side
// give back the page. A second run places the tiles one by one, prints them, moves one tile with
// the keys in the tile layout preview and prints again. Pictures of the tile pane are saved when
// KELP_SCREENSHOT_DIR is set.
#include "DemoProgramTest.h"
#include "EditorSteps.h"
#include "HandWrittenPdf.h"
#include "TestSupport.h"
#include "VexPrintImage.h"

#include "layout/JobPainterMapper.h"
#include "layout/JobPainterTile.h"
#include "layout/ui/AbLayoutPreviewPanel.h"
#include "layout/ui/AbPreviewPanel.h"
#include "layout/ui/AbTileEditPanel.h"
#include "layout/ui/AbTilePlacePanel.h"
#include "layout/ui/TileEditPart.h"
#include "layout/ui/VrPreviewPanel.h"
#include "layout/ui/TileDividePanel.h"
#include "layout/ui/TileWorkPanel.h"

#include "editor/EditJobStructure.h"
#include "gui/ui/AbLengthSpinnerEx.h"
#include "gui/ui/StoppableTabbedPane.h"
#include "editor/ui/ImageEditInfoPanels.h"

#include "shell/MainWindowHolder.h"

#include "engine/JobControler.h"

#include "jobmodel/IfJobEditorState.h"
#include "jobmodel/PositionJob.h"
#include "jobmodel/PositionTile.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlLayout.h"
#include "jobstore/AbDirControler.h"
#include "jobstore/AbEditableDirControler.h"
#include "jobstore/LayoutDir.h"
#include "jobstore/JobDir.h"

#include "settings/XmlEnv.h"

#include "gui/ObservableAction.h"
#include "gui/ui/ScaleViewerSpnPanel.h"
#include "gui/ui/StoppableComboBox.h"
#include "gui/ui/StrategicViewer.h"
#include "gui/ui/AbLengthSpinnerExPanel.h"
#include "gui/ui/NumberSpinner.h"

#include "foundation/logging/JobStatLiteral.h"
#include "foundation/logging/MethodLiteral.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <climits>
#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>

namespace kelp::startuptest {
namespace {

constexpr int TILE_CL = foundation::MethodLiteral::IDX_COLOR;

// A square page of side points (566.929: 200 mm) in four coloured quarters: red bottom right,
// green bottom left, blue top right, black top left (PDF space: origin bottom left).
QByteArray quartersPdf(double side = 566.929)
{
    const QByteArray h = QByteArray::number(side / 2);
    const QByteArray content = "1 0 0 rg " + h + " 0 " + h + " " + h + " re f\n" +
                               "0 0.6 0 rg 0 0 " + h + " " + h + " re f\n" +
                               "0 0 1 rg " + h + " " + h + " " + h + " " + h + " re f\n" +
                               "0 0 0 rg 0 " + h + " " + h + " " + h + " re f\n";
    return pdfOfPages({{side, side, content}});
}

class TileEditStartTest : public DemoProgramTest {
protected:
    void steps();
    void movedTileSteps();
    struct PlacedPrint {
        double dScanDpi = 0;
        test::VexPrintedSheet sheet;
        QMap<QPair<int, int>, QRect> tiles; // (column, row) -> media dots
    };
    void printPlacedTiles(shell::TalvorMainWindow &window, shell::AbJobTableModel &list,
                          const QString &key, PlacedPrint &printed);
    // Started, and the PDF spooled through the hot folder under name.
    void startedWith(const QString &name, const QByteArray &pdf);
    // The editor opened on the job of file with its tile pane in front; tiling is started from
    // the layout tab's tile button when the job is not tiled yet.
    void openTilePane(EditorSteps &editing, const QString &file,
                      QPointer<editor::AbJobEditor> &editor, layout::AbTileEditPanel *&pane);
    // The tile pane opened on the job of file (openTilePane) and the whole job (the largest work
    // area) divided into equal tiles of mm x mm, which make 2 x 2.
    void openTiledTwoByTwo(EditorSteps &editing, const QString &file, double mm,
                           QPointer<editor::AbJobEditor> &editor, layout::AbTileEditPanel *&pane);
    // The editor's Update: the editor closes once the job's documents are written.
    void update(QPointer<editor::AbJobEditor> &editor);
};

void TileEditStartTest::startedWith(const QString &name, const QByteArray &pdf)
{
    started();
    if (HasFatalFailure())
        return;
    const QString source = i_oStore.path() + QLatin1Char('/') + name;
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(pdf);
    }
    ASSERT_TRUE(QFile::copy(source, demo() + QStringLiteral("/Hot/Demo/") + name));
    ASSERT_TRUE(test::waitUntil([&] { return idle() && i_pList->rowCount() == 1; }))
        << test::str(said());
}

void TileEditStartTest::openTilePane(EditorSteps &editing, const QString &file,
                                     QPointer<editor::AbJobEditor> &editor,
                                     layout::AbTileEditPanel *&pane)
{
    editing.edit({file});
    ASSERT_TRUE(test::waitUntil([] { return EditorSteps::openEditor() != nullptr; }))
        << test::str(said());
    editor = EditorSteps::openEditor();
    auto *tabs = editor->findChild<QTabWidget *>(QStringLiteral("tp_______"));
    ASSERT_NE(tabs, nullptr);
    if (qobject_cast<layout::AbTileEditPanel *>(tabs->widget(0)) == nullptr) {
        auto *start = editor->findChild<editor::TileExecPanel *>();
        ASSERT_NE(start, nullptr) << "the demo printer tiles";
        ASSERT_TRUE(start->getButton()->isEnabled()) << test::str(said());
        start->getButton()->click();
    }
    ASSERT_TRUE(test::waitUntil([&] {
        return qobject_cast<layout::AbTileEditPanel *>(tabs->widget(0)) != nullptr &&
               tabs->currentIndex() == 0;
    })) << test::str(said());
    QCoreApplication::processEvents();
    pane = qobject_cast<layout::AbTileEditPanel *>(tabs->widget(0));
    ASSERT_NE(pane->getEditJob(), nullptr);
}

void TileEditStartTest::openTiledTwoByTwo(EditorSteps &editing, const QString &file, double mm,
                                          QPointer<editor::AbJobEditor> &editor,
                                          layout::AbTileEditPanel *&pane)
{
    openTilePane(editing, file, editor, pane);
    if (HasFatalFailure())
        return;
    jobmodel::XmlEdit *edit = pane->getEditJob()->getEditParam();
    auto *work = pane->findChild<layout::TileWorkPanel *>();
    auto *divide = pane->findChild<layout::TileDividePanel *>();
    ASSERT_NE(work, nullptr);
    ASSERT_NE(divide, nullptr);
    work->getMaxButton()->click();
    divide->getScanSpinner()->setLength(mm);
    divide->getFeedSpinner()->setLength(mm);
    divide->getApplyButton()->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(edit->getTileScanDivision(), 2)
        << edit->getScale().value_or(foundation::DimDouble()).getWidth();
    ASSERT_EQ(edit->getTileFeedDivision(), 2);
}

void TileEditStartTest::update(QPointer<editor::AbJobEditor> &editor)
{
    editor->reportUpdateParam();
    ASSERT_TRUE(test::waitUntil([] {
        return !jobmodel::IfJobEditorState::getInstance().isJobEditorAlive();
    })) << test::str(said()) << test::str(editor ? EditorSteps::guidanceOf(*editor) : QString());
}

void TileEditStartTest::steps()
{
    const QString file = QStringLiteral("quarters.pdf");
    startedWith(file, quartersPdf());
    if (HasFatalFailure())
        return;
    shell::TalvorMainWindow *window = i_pWindow;
    shell::AbJobTableModel *list = i_pList;
    jobstore::AbDirControler *jobs = i_pStore;
    EditorSteps editing(*window, *list);
    const QString key = editing.subDirOf(file);
    ASSERT_FALSE(key.isEmpty());

    // Tiling starts from the layout tab's tile button; the tile pane takes the layout tab's place.
    QPointer<editor::AbJobEditor> editor;
    layout::AbTileEditPanel *pane = nullptr;
    openTiledTwoByTwo(editing, file, 100.0, editor, pane);
    if (HasFatalFailure())
        return;
    snapWindow(editor, QStringLiteral("tile-pane-roll-applied"));

    update(editor);
    if (HasFatalFailure())
        return;

    // The job folder keeps the grid, the four print tiles in row order and tiling on.
    const std::shared_ptr<jobstore::JobDir> stored = jobs->getJobDir(key);
    ASSERT_NE(stored, nullptr);
    const jobmodel::XmlEdit *kept = stored->getEditParam();
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->queryTiling());
    EXPECT_EQ(kept->getTileScanDivision(), 2);
    EXPECT_EQ(kept->getTileFeedDivision(), 2);
    EXPECT_EQ(kept->getTilePrintTile(),
              (QList<QPoint>{QPoint(1, 1), QPoint(2, 1), QPoint(1, 2), QPoint(2, 2)}));
    EXPECT_EQ(kept->getTileScanPositions()->at(0), 100.0);
    EXPECT_EQ(kept->getTileFeedPositions()->at(0), 100.0);

    // The job's documents are read again once it runs.
    const QList<QPoint> printOrder = kept->getTilePrintTile().value_or(QList<QPoint>());
    ASSERT_EQ(printOrder.size(), 4);

    // RIP and print to the File port: each tile is printed into a file of its own, named after
    // the job's file and the tile ("<name>_CC_RR.vqx").
    const QDir output(demo() + QStringLiteral("/Output"));
    QItemSelectionModel *selection = window->getTabler()->getActiveTable();
    ASSERT_NE(selection, nullptr);
    selection->clearSelection();
    selection->select(list->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    window->getActionMapper()->forceCommand(QStringLiteral("ac010o118"), std::nullopt);
    // Each tile is RIPped from the whole page at the printer's resolution: a slow course on a
    // busy machine.
    ASSERT_TRUE(test::waitUntil(
        [&] {
            return idle() && jobs->getJobStatus(key) == foundation::JobStatLiteral::IDX_JOB_PRINTED;
        }))
        << test::str(said()) << " status " << jobs->getJobStatus(key);
    const QStringList printedFiles = output.entryList({QStringLiteral("*.vqx")}, QDir::Files);
    ASSERT_EQ(printedFiles.size(), 4) << test::str(printedFiles.join(QLatin1Char(' ')));
    QList<QByteArray> prints;
    for (const QPoint &tile : printOrder) {
        const QString suffix = QStringLiteral("_%1_%2.vqx")
                                   .arg(tile.x(), 2, 10, QLatin1Char('0'))
                                   .arg(tile.y(), 2, 10, QLatin1Char('0'));
        const QStringList named = printedFiles.filter(suffix);
        ASSERT_EQ(named.size(), 1) << test::str(suffix);
        QFile printed(output.filePath(named.first()));
        ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
        prints.append(printed.readAll());
    }

    // Put side by side at their places (tile (1, 1) the bottom right, (2, 1) the bottom left,
    // (1, 2) the top right), the tiles give back the page's quarters: coarse blocks of the
    // assembled page take the colour of their quarter.
    QList<QImage> tiles;
    for (const QByteArray &bytes : prints) {
        const std::optional<test::VexPrintData> data = test::vexReadPrintBytes(bytes);
        ASSERT_TRUE(data.has_value());
        ASSERT_EQ(data->sheets.size(), 1);
        tiles.append(test::vexPrintedSheetToImage(data->sheets.first()));
    }
    const int w = tiles[0].width();
    const int h = tiles[0].height();
    QImage page(2 * w, 2 * h, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        for (qsizetype n = 0; n < 4; ++n)
            painter.drawImage(QPoint(printOrder[n].x() == 1 ? w : 0, printOrder[n].y() == 1 ? h : 0),
                              tiles[n]);
    }
    const QImage coarse = page.scaled(8, 8, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QList<QRgb> quarterColour{qRgb(0, 0, 0), qRgb(0, 0, 255), qRgb(0, 153, 0),
                                    qRgb(255, 0, 0)}; // top left, top right, bottom left, right
    const auto nearest = [&](QRgb c) {
        qsizetype best = 0;
        int bestDistance = INT_MAX;
        for (qsizetype i = 0; i < quarterColour.size(); ++i) {
            const QRgb q = quarterColour[i];
            const int d = std::abs(qRed(c) - qRed(q)) + std::abs(qGreen(c) - qGreen(q)) +
                          std::abs(qBlue(c) - qBlue(q));
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        return best;
    };
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(nearest(coarse.pixel(x, y)), (y < 4 ? 0 : 2) + (x < 4 ? 0 : 1))
                << "block " << x << "," << y << " #" << std::hex << coarse.pixel(x, y);
}

// RIP, then print the job to the File port (tiles placed one by one are not RIPped and printed in
// one pass): every placed tile's media rectangle in the one sheet printed, by tile number, and
// that sheet. The printed file is removed once read, so the next print's is told apart.
void TileEditStartTest::printPlacedTiles(shell::TalvorMainWindow &window,
                                         shell::AbJobTableModel &list, const QString &key,
                                         PlacedPrint &printed)
{
    auto *jobs = dynamic_cast<jobstore::AbEditableDirControler *>(
        jobstore::AbDirControler::forMethod(TILE_CL));
    ASSERT_NE(jobs, nullptr);
    QDir output(demo() + QStringLiteral("/Output"));
    const QStringList vqx{QStringLiteral("*.vqx")};
    ASSERT_TRUE(output.entryList(vqx, QDir::Files).isEmpty());
    QItemSelectionModel *selection = window.getTabler()->getActiveTable();
    ASSERT_NE(selection, nullptr);
    selection->clearSelection();
    selection->select(list.index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The command follows the row's status, which a closed editor has just given back.
    ASSERT_TRUE(test::waitUntil([&] {
        gui::ObservableAction *action =
            window.getActionMapper()->getAction(QStringLiteral("ac011o119"));
        if (action)
            action->refreshEnabled();
        return action && action->isEnabled();
    })) << test::str(said());
    window.getActionMapper()->forceCommand(QStringLiteral("ac011o119"), std::nullopt);
    ASSERT_TRUE(test::waitUntil(
        [&] {
            return idle() && output.entryList(vqx, QDir::Files).size() == 1 &&
                   jobs->getJobStatus(key) == foundation::JobStatLiteral::IDX_JOB_PRINTED;
        }))
        << test::str(said()) << " status " << jobs->getJobStatus(key);
    const QString name = output.entryList(vqx, QDir::Files).first();
    const std::optional<test::VexPrintData> data = test::vexReadPrintData(output.filePath(name));
    ASSERT_TRUE(data.has_value());
    ASSERT_TRUE(output.remove(name));
    ASSERT_EQ(data->sheets.size(), 1);
    printed.dScanDpi = data->dScanDpi;
    printed.sheet = data->sheets.first();
    // One band per placed tile, in the layout's tile order.
    const std::shared_ptr<jobstore::LayoutDir> layout = jobs->getLayoutDir(key);
    ASSERT_NE(layout, nullptr);
    ASSERT_NE(layout->getLayoutParam(), nullptr);
    const std::shared_ptr<jobmodel::PositionJob> position = layout->getLayoutParam()->getPosition(key);
    ASSERT_NE(position, nullptr);
    ASSERT_EQ(printed.sheet.bands.size(), position->queryTileCounts());
    printed.tiles.clear();
    for (int i = 0; i < position->queryTileCounts(); ++i) {
        const std::optional<QPoint> tile = position->getTileNumber(i);
        ASSERT_TRUE(tile.has_value());
        printed.tiles.insert(qMakePair(tile->x(), tile->y()), printed.sheet.bands.at(i));
    }
}

// A 2 x 2 tiled job placed tile by tile, printed once; then tile (2, 1) selected in the tile
// layout preview and moved with the Left key twice at a step of 10 mm, the editor's Update, and
// a second print: that tile lies 20 mm further along the scan, the others where they were, every
// tile's dots unchanged. A small page keeps the tile RIPs short.
void TileEditStartTest::movedTileSteps()
{
    // A page of 170 points (about 60 mm) in tiles of 30 mm.
    const QString file = QStringLiteral("small.pdf");
    startedWith(file, quartersPdf(170));
    if (HasFatalFailure())
        return;
    shell::TalvorMainWindow *window = i_pWindow;
    shell::AbJobTableModel *list = i_pList;
    EditorSteps editing(*window, *list);
    // The key step is read in the operator's length unit: the demo's is mm.
    ASSERT_EQ(settings::XmlEnv::getInstance()->getLengthUnit(), settings::XmlEnv::IDX_UNIT_LEN_MM);
    const QString key = editing.subDirOf(file);
    ASSERT_FALSE(key.isEmpty());

    // Tiling: the whole job in equal tiles of 30 x 30 mm, placed tile by tile.
    QPointer<editor::AbJobEditor> editor;
    layout::AbTileEditPanel *pane = nullptr;
    openTiledTwoByTwo(editing, file, 30.0, editor, pane);
    if (HasFatalFailure())
        return;
    jobmodel::XmlEdit *edit = pane->getEditJob()->getEditParam();
    pane->getTabPane()->setCurrentIndex(1);
    QCoreApplication::processEvents();
    auto *place = pane->findChild<layout::AbTilePlacePanel *>();
    ASSERT_NE(place, nullptr);
    auto *free = place->findChild<QCheckBox *>(
        QString::fromLatin1(layout::AbTilePlacePanel::CHK_FREE_LOCATION));
    ASSERT_NE(free, nullptr);
    ASSERT_TRUE(free->isEnabled());
    free->click();
    QCoreApplication::processEvents();
    ASSERT_TRUE(edit->getTileFreeLocation().value_or(false));
    // The tiles are set 25 mm apart along the scan, room for the move below.
    auto *margin = place->findChild<gui::AbLengthSpinnerExPanel *>(
        QString::fromLatin1(layout::AbTilePlacePanel::SPI_SCAN));
    ASSERT_NE(margin, nullptr);
    margin->getSpinner()->getTextField()->setText(QLocale().toString(25.0, 'f', 2));
    margin->getSpinner()->commitEdit();
    QCoreApplication::processEvents();
    ASSERT_DOUBLE_EQ(pane->getPlaceParam().getMargin().getWidth(), 25.0);
    auto *rearrange = place->findChild<QAbstractButton *>(
        QString::fromLatin1(layout::AbTilePlacePanel::BTN_REARRANGE));
    ASSERT_NE(rearrange, nullptr);
    rearrange->click();
    QCoreApplication::processEvents();
    update(editor);
    if (HasFatalFailure())
        return;

    PlacedPrint first;
    printPlacedTiles(*window, *list, key, first);
    if (HasFatalFailure())
        return;
    const QList<QPair<int, int>> tiles{{1, 1}, {2, 1}, {1, 2}, {2, 2}};
    ASSERT_EQ(first.tiles.size(), 4);
    for (const auto &tile : tiles)
        ASSERT_TRUE(first.tiles.contains(tile)) << tile.first << "," << tile.second;

    // The editor opens again on the tile pane; its layout tab's preview takes the tile.
    openTilePane(editing, file, editor, pane);
    if (HasFatalFailure())
        return;
    pane->getTabPane()->setCurrentIndex(1);
    QCoreApplication::processEvents();
    ASSERT_TRUE(pane->getEditJob()->getEditParam()->getTileFreeLocation().value_or(false));
    layout::TileEditPart *part =
        pane->getPart(QString::fromLatin1(layout::AbTileEditPanel::PNL_LAY_PREV));
    ASSERT_NE(part, nullptr);
    auto *preview = dynamic_cast<layout::AbLayoutPreviewPanel *>(part->widget());
    ASSERT_NE(preview, nullptr) << "the demo printer's model has a tile layout preview";
    auto *step = qobject_cast<gui::StoppableComboBox *>(
        preview->findChild<QObject *>(QStringLiteral("mx_______")));
    ASSERT_NE(step, nullptr);
    step->setCurrentIndex(step->findText(QStringLiteral("10")));
    ASSERT_EQ(step->currentText(), QStringLiteral("10"));
    // The view opens fitted to the media width, although the tab was not in front when the
    // pane was laid out: fitting again changes nothing.
    QAbstractButton *fit =
        preview->getPreviewPanel()->_getButton(QString::fromLatin1(layout::VrPreviewPanel::BTN_FIT));
    ASSERT_NE(fit, nullptr);
    const double opened = preview->getPreviewPanel()->getMagnification();
    fit->click();
    QCoreApplication::processEvents();
    EXPECT_NEAR(preview->getPreviewPanel()->getMagnification(), opened, opened * 0.02);
    gui::StrategicViewer *viewer = preview->getPreviewPanel()->_getViewer();
    ASSERT_NE(viewer, nullptr);
    const auto painter = std::dynamic_pointer_cast<layout::JobPainterTile>(
        preview->getJobPainterMapper().getJobPainter(key));
    ASSERT_NE(painter, nullptr);
    const QPoint moved(2, 1);
    const QPoint at = painter->getJobRect(viewer->getCanvas(), moved).center().toPoint() +
                      viewer->getCanvas().getDrawArea().topLeft();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(at), viewer->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(viewer, &event);
    }
    QCoreApplication::processEvents();
    ASSERT_EQ(pane->getSelectedTile(), std::optional<QPoint>(moved));
    const std::shared_ptr<jobmodel::PositionJob> position = pane->getEditJob()->getPositionJob();
    ASSERT_NE(position, nullptr);
    ASSERT_NE(position->getPosition(moved), nullptr);
    const foundation::PtDouble was =
        position->getPosition(moved)->getOffset().value_or(foundation::PtDouble());
    for (int i = 0; i < 2; ++i) {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
        QApplication::sendEvent(preview->getPreviewPanel()->_getViewerSpnPanel(), &event);
        QCoreApplication::processEvents();
    }
    // Left is plus scan on the layout offset (the preview shows the scan growing leftwards).
    const foundation::PtDouble now =
        position->getPosition(moved)->getOffset().value_or(foundation::PtDouble());
    EXPECT_DOUBLE_EQ(now.getX(), was.getX() + 20.0);
    EXPECT_DOUBLE_EQ(now.getY(), was.getY());
    snapWindow(editor, QStringLiteral("tile-layout-preview-roll-moved"));
    update(editor);
    if (HasFatalFailure())
        return;

    PlacedPrint second;
    printPlacedTiles(*window, *list, key, second);
    if (HasFatalFailure())
        return;
    ASSERT_DOUBLE_EQ(second.dScanDpi, first.dScanDpi);
    const int dots = qRound(20.0 * first.dScanDpi / 25.4);
    // A tile's dots where its band lies in the sheet.
    const auto dotsOf = [](const test::VexPrintedSheet &sheet, const QRect &band) {
        return test::vexPrintedSheetToImage(sheet).copy(band.translated(-sheet.rctSheet.topLeft()));
    };
    for (const auto &tile : tiles) {
        SCOPED_TRACE(testing::Message() << "tile " << tile.first << "," << tile.second);
        ASSERT_TRUE(second.tiles.contains(tile));
        const QRect before = first.tiles[tile];
        const QRect after = second.tiles[tile];
        if (tile == qMakePair(moved.x(), moved.y()))
            EXPECT_NEAR(after.x() - before.x(), dots, 1) << before.x() << " -> " << after.x();
        else
            EXPECT_EQ(after.x(), before.x());
        EXPECT_EQ(after.y(), before.y());
        EXPECT_EQ(after.size(), before.size());
        EXPECT_TRUE(dotsOf(second.sheet, after) == dotsOf(first.sheet, before));
    }
}

TEST_F(TileEditStartTest, AJobTiledInTheEditorKeepsAndPrintsItsFourTiles)
{
    runProgram([this] { steps(); });
}

TEST_F(TileEditStartTest, ATileMovedWithTheKeysPrintsThatFarAlongTheScanAndTheOthersStay)
{
    runProgram([this] { movedTileSteps(); });
}

} // namespace
} // namespace kelp::startuptest
