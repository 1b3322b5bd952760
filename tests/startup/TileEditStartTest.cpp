// Tiling end to end on `make run`'s demo installation (a roll printer on the File port): a
// PDF page of 200 x 200 mm through the hot folder, the job editor opened from the job list,
// tiling started from the layout tab, the work area set to the whole job, equal tiles of
// 100 x 100 mm applied and the editor's Update: the job folder keeps the 2 x 2 grid and its four
// print tiles; RIP and print to the File port then prints the four tiles, which put side by side
// give back the page. A picture of the tile pane is saved when KELP_SCREENSHOT_DIR is set.
#include "DemoInstallation.h"
#include "EditorSteps.h"
#include "TestSupport.h"
#include "VexPrintImage.h"

#include "layout/ui/AbTileEditPanel.h"
#include "layout/ui/TileDividePanel.h"
#include "layout/ui/TileWorkPanel.h"

#include "editor/EditJobStructure.h"
#include "editor/ui/ImageEditInfoPanels.h"

#include "shell/MainWindowHolder.h"
#include "shell/ui/StartupUi.h"
#include "program/ProgramWiring.h"

#include "engine/JobControler.h"

#include "jobmodel/IfJobEditorState.h"
#include "jobmodel/XmlEdit.h"
#include "jobstore/AbDirControler.h"
#include "jobstore/JobDir.h"

#include "gui/ObservableAction.h"
#include "gui/ui/AbLengthSpinnerExPanel.h"

#include "foundation/JobStatLiteral.h"
#include "foundation/MethodLiteral.h"
#include "foundation/ThreadOwner.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtWidgets/QPushButton>

#include <climits>
#include <cstdlib>

#include <gtest/gtest.h>

namespace kelp::startuptest {
namespace {

constexpr int TILE_CL = foundation::MethodLiteral::IDX_COLOR;

// A 200 x 200 mm page of four coloured quarters: red bottom right, green bottom left, blue top
// right, black top left (PDF space: origin bottom left).
QByteArray quartersPdf()
{
    const QByteArray content = "1 0 0 rg 283.465 0 283.465 283.465 re f\n"
                               "0 0.6 0 rg 0 0 283.465 283.465 re f\n"
                               "0 0 1 rg 283.465 283.465 283.465 283.465 re f\n"
                               "0 0 0 rg 0 283.465 283.465 283.465 re f\n";
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    const auto object = [&](const QByteArray &body) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 566.929 566.929] /Contents 4 0 R "
           "/Resources << >> >>");
    object("<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content +
           "endstream");
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(offsets.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

class TileEditStartTest : public ::testing::Test {
protected:
    TileEditStartTest()
        : i_oRegistry("KELP_REGISTRY", store("registry.json")),
          i_oServices("KELP_SERVICES", store("services.json")),
          i_oDrivers("KELP_DRIVERS", store("drivers.json")),
          i_oShares("KELP_SHARES", store("shares.json")),
          i_oSim("KELP_PRINTER_SIM", store("PrinterSim")),
          i_oInstall("KELP_INSTALL_DIR", i_oDemo.path())
    {
    }
    QString store(const char *name) const
    {
        return i_oStore.path() + QLatin1Char('/') + QString::fromLatin1(name);
    }
    QString demo() const { return i_oDemo.path(); }
    QString said() const
    {
        return i_pPresenter ? i_pPresenter->texts().join(QLatin1Char('\n')) : QString();
    }
    void steps();

    QTemporaryDir i_oDemo;
    QTemporaryDir i_oStore;
    test::ScopedEnv i_oRegistry;
    test::ScopedEnv i_oServices;
    test::ScopedEnv i_oDrivers;
    test::ScopedEnv i_oShares;
    test::ScopedEnv i_oSim;
    test::ScopedEnv i_oInstall;
    ScriptedPresenter *i_pPresenter = nullptr;
};

void TileEditStartTest::steps()
{
    ASSERT_TRUE(test::waitUntil([] { return shell::MainWindowHolder::getInstance().exists(); }))
        << test::str(said());
    auto *window = dynamic_cast<shell::TalvorMainWindow *>(
        shell::MainWindowHolder::getInstance().getWindow());
    ASSERT_NE(window, nullptr);
    shell::AbJobTableModel *list = window->getTabler()->getListModel(TILE_CL);
    ASSERT_NE(list, nullptr);
    jobstore::AbDirControler *jobs = jobstore::AbDirControler::forMethod(TILE_CL);
    ASSERT_NE(jobs, nullptr);
    EditorSteps editing(*window, *list);
    const auto idle = [] { return engine::JobControler::getInstance().getExecutingJobCount() == 0; };

    const QString file = QStringLiteral("quarters.pdf");
    {
        QFile pdf(store("quarters.pdf"));
        ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
        pdf.write(quartersPdf());
    }
    ASSERT_TRUE(QFile::copy(store("quarters.pdf"), demo() + QStringLiteral("/Hot/Demo/") + file));
    ASSERT_TRUE(test::waitUntil([&] { return idle() && list->rowCount() == 1; })) << test::str(said());
    const QString key = editing.subDirOf(file);
    ASSERT_FALSE(key.isEmpty());

    // Tiling starts from the layout tab's tile button; the tile pane takes the layout tab's place.
    editing.edit({file});
    ASSERT_TRUE(test::waitUntil([] { return EditorSteps::openEditor() != nullptr; }))
        << test::str(said());
    QPointer<editor::AbJobEditor> editor = EditorSteps::openEditor();
    auto *start = editor->findChild<editor::TileExecPanel *>();
    ASSERT_NE(start, nullptr) << "the demo printer tiles";
    ASSERT_TRUE(start->getButton()->isEnabled()) << test::str(said());
    start->getButton()->click();
    auto *tabs = editor->findChild<QTabWidget *>(QStringLiteral("tp_______"));
    ASSERT_NE(tabs, nullptr);
    ASSERT_TRUE(test::waitUntil([&] {
        return qobject_cast<layout::AbTileEditPanel *>(tabs->widget(0)) != nullptr &&
               tabs->currentIndex() == 0;
    })) << test::str(said());
    QCoreApplication::processEvents();
    auto *pane = qobject_cast<layout::AbTileEditPanel *>(tabs->widget(0));
    ASSERT_NE(pane->getEditJob(), nullptr);
    jobmodel::XmlEdit *edit = pane->getEditJob()->getEditParam();

    auto *work = pane->findChild<layout::TileWorkPanel *>();
    auto *divide = pane->findChild<layout::TileDividePanel *>();
    ASSERT_NE(work, nullptr);
    ASSERT_NE(divide, nullptr);
    work->getMaxButton()->click();
    divide->getScanSpinner()->setLength(100.0);
    divide->getFeedSpinner()->setLength(100.0);
    divide->getApplyButton()->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(edit->getTileScanDivision(), 2)
        << edit->getScale().value_or(foundation::DimDouble()).getWidth();
    ASSERT_EQ(edit->getTileFeedDivision(), 2);
    snapWindow(editor, QStringLiteral("tile-pane-roll-applied"));

    editor->reportUpdateParam();
    ASSERT_TRUE(test::waitUntil([] {
        return !jobmodel::IfJobEditorState::getInstance().isJobEditorAlive();
    })) << test::str(said()) << test::str(editor ? EditorSteps::guidanceOf(*editor) : QString());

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
        },
        600000))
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

TEST_F(TileEditStartTest, AJobTiledInTheEditorKeepsAndPrintsItsFourTiles)
{
    makeDemoInstallation(demo());
    if (HasFatalFailure())
        return;
    program::ProgramWiring::install();
    ScriptedPresenter presenter;
    i_pPresenter = &presenter;
    {
        shell::StartupUi startup;
        QTimer::singleShot(0, [&] {
            steps();
            if (editor::AbJobEditor *open = EditorSteps::openEditor())
                open->close();
            QCoreApplication::exit(0);
        });
        startup.exec({});
        engine::JobControler::getInstance().cancelAllJobs();
    }
    foundation::ThreadOwner::getInstance().stopAll();
    i_pPresenter = nullptr;
}

} // namespace
} // namespace kelp::startuptest
