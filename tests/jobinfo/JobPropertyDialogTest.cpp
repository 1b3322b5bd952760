// The job property dialog over the shell's stored-job fixture: which tabs and panels a job
// gets for its kind, state, printer and documents, the tile columns, and the stored bounds.
#include "../shell/CommandTestSupport.h"

#include "jobinfo/JobInfoWiring.h"
#include "jobinfo/ui/JobPropertyDialog.h"

#include "conditions/ui/TileResultPanel.h"

#include "jobmodel/PositionJob.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlLayout.h"

#include "settings/ClProfileControlers.h"
#include "settings/DbRecord.h"
#include "settings/PropPropertyDialog.h"
#include "settings/SpProfileControlers.h"

#include "foundation/logging/IfEpilogue.h"
#include "foundation/logging/LiteralLocalizer.h"

#include "foundation/ClassUtil.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace kelp::jobinfo {
namespace {

using shell::commandtest::CL;
using shell::commandtest::VQ;

// What one opening of the dialog showed.
struct Seen {
    // Object names of the pages in tab order; unlike the panels below, the order counts when they
    // are compared.
    QStringList sTab_l;
    QStringList sPanel_l; // the information panels' keys, as the dialog registered them
    int iTiles = 0;
    // Sorted with the fullest column first, not by position on the screen.
    QList<int> iTilesPerColumn_l;
    // The geometry as the dialog opened, read before any move that the test asks for.
    QRect rctBounds;
    QStringList sScrolled_l; // the tabs whose page scrolls at the size the dialog opened at
};

class JobPropertyDialogTest : public shell::commandtest::CommandFixture {
protected:
    JobPropertyDialogTest()
    {
        settings::PropPropertyDialog::disposeInstance();
        foundation::IfEpilogue::setInstance(&i_oEpilogue);
        // The printers' profile database, which the print-condition panels read.
        const QString profiles = i_pEnv->queryProfileDir_();
        QDir().mkpath(profiles);
        QFile::copy(test::fixturePath(QStringLiteral("profile/OneModel.mdb")),
                    profiles + QStringLiteral("/Profile.mdb"));
        // QFile::copy carries the permissions over as well, so the copy of a read-only fixture
        // would be read-only. The owner gets write access to it here.
        QFile(profiles + QStringLiteral("/Profile.mdb"))
            .setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        // The program's own literal texts, so the pictures read as an operator sees them.
        const QString localize = i_oDir.path() + QStringLiteral("/Localize/");
        QDir().mkpath(localize);
        // QFile::copy does not overwrite: with a file of that name in place it would fail and
        // leave the old texts there, so the old file goes first.
        QFile::remove(localize + QStringLiteral("Literal.properties"));
        QFile::copy(test::sourcePath(QStringLiteral("install/Localize/Literal.properties")),
                    localize + QStringLiteral("Literal.properties"));
        // Comes after the copy, so that texts read earlier are dropped and the next lookup finds
        // the new file.
        foundation::LiteralLocalizer::resetForTest();
    }
    ~JobPropertyDialogTest() override
    {
        settings::ClProfileControlers::resetForTest();
        settings::SpProfileControlers::resetForTest();
        // The epilogue is a member of this fixture and is about to be destroyed, so the global
        // pointer to it has to be cleared first.
        foundation::IfEpilogue::setInstance(nullptr);
        settings::PropPropertyDialog::disposeInstance();
        foundation::LiteralLocalizer::resetForTest();
    }

    // An abort sequence is counted, never run.
    struct CountingEpilogue final : foundation::IfEpilogue {
        int iAbort = 0;
        // Only a disorderly exit counts as an abort; an orderly one leaves the count alone.
        void exit(bool orderly) override { iAbort += orderly ? 0 : 1; }
        void abort() override { ++iAbort; }
    } i_oEpilogue;

    // Opens the dialog on the selected row, reads it, and closes it at OK (after moving it to
    // moveTo when given).
    Seen open(const QRect &moveTo = QRect(), const QString &picture = QString())
    {
        Seen seen;
        // Runs from timers while the dialog is open. It looks for the active modal dialog and,
        // while there is none, tries again every 20 ms, up to 100 more times or about two seconds.
        // Once it has the dialog, it reads everything and clicks OK in the same call.
        std::function<void(int)> look = [&](int tries) {
            auto *dialog = qobject_cast<JobPropertyDialog *>(QApplication::activeModalWidget());
            if (!dialog) {
                // tries is captured by value because the parameter is gone when the timer fires;
                // look is a local of open and still exists then, so a reference is enough.
                if (tries > 0)
                    QTimer::singleShot(20, [&look, tries] { look(tries - 1); });
                return;
            }
            if (auto *pane = dialog->findChild<QTabWidget *>(QStringLiteral("tp_______"))) {
                // A scroll bar on a page that is not current counts as not visible, so each tab is
                // selected in turn and the events are handled before its bars are asked. This pass
                // has to come before the pictures, which change the size of the dialog.
                for (int i = 0; i < pane->count(); ++i) {
                    pane->setCurrentIndex(i);
                    QCoreApplication::processEvents();
                    for (const QScrollArea *scroll : pane->widget(i)->findChildren<QScrollArea *>())
                        if (scroll->verticalScrollBar()->isVisible())
                            seen.sScrolled_l << pane->widget(i)->objectName();
                }
                pane->setCurrentIndex(0);
            }
            // Pictures of every tab for whoever runs the test with KELP_SCREENSHOT_DIR set.
            const QString dir = qEnvironmentVariable("KELP_SCREENSHOT_DIR");
            // The fixed size serves the pictures only. It also changes the geometry read further
            // down, so a test that compares bounds must not give a picture name.
            if (!picture.isEmpty() && !dir.isEmpty()) {
                QDir().mkpath(dir);
                dialog->resize(520, 640);
            }
            if (auto *pane = dialog->findChild<QTabWidget *>(QStringLiteral("tp_______"))) {
                for (int i = 0; i < pane->count(); ++i) {
                    seen.sTab_l << pane->widget(i)->objectName();
                    // The name of the tab is already recorded at this point; without a picture
                    // name or a directory only the grabbing is skipped.
                    if (picture.isEmpty() || dir.isEmpty())
                        continue;
                    pane->setCurrentIndex(i);
                    QCoreApplication::processEvents();
                    dialog->grab().save(QStringLiteral("%1/%2-%3.png")
                                            .arg(dir, picture, pane->widget(i)->objectName()));
                }
            }
            // The prefix has four underscores and the names of tab pages such as pl___t800 have
            // three, so pages are not taken for panels even if they share the base class.
            for (const QWidget *w : dialog->findChildren<QWidget *>())
                if (dynamic_cast<const conditions::AbPropertyInfoPanel *>(w)
                    && w->objectName().startsWith(QLatin1String("pl____")))
                    seen.sPanel_l << w->objectName();
            // Tiles with the same parent widget form one column. The map is ordered by pointer,
            // which says nothing about the place of a column, so the counts are sorted below: 252
            // tiles give 251 and 1 in that order.
            std::map<const QWidget *, int> columns;
            for (const auto *tile : dialog->findChildren<conditions::TileResultPanel *>()) {
                ++seen.iTiles;
                ++columns[tile->parentWidget()];
            }
            for (const auto &[column, count] : columns)
                seen.iTilesPerColumn_l << count;
            std::sort(seen.iTilesPerColumn_l.begin(), seen.iTilesPerColumn_l.end(), std::greater<>());
            seen.rctBounds = dialog->geometry();
            // The move has to come before the click on OK, since the bounds are stored when the
            // dialog closes.
            if (moveTo.isValid())
                dialog->setGeometry(moveTo);
            if (auto *ok = dialog->findChild<QAbstractButton *>(QStringLiteral("bt___o000")))
                ok->click();
        };
        // The timer is set before the dialog exists, because the constructor below runs the modal
        // loop itself and returns only after look has clicked OK. The first event loop to run
        // delivers the timer, and seen is complete when the constructor returns.
        QTimer::singleShot(0, [&look] { look(100); });
        JobPropertyDialog dialog(nullptr);
        return seen;
    }

    // Turns tiling on in the job and places the tiles in rows of 30, counted from 1: tile 0 lies
    // at (1, 1), tile 29 at (30, 1), tile 30 at (1, 2) and tile 251 at (12, 9), so no two share a
    // place. It returns void because ASSERT_NE needs that, and a failing assertion leaves this
    // helper only, not the calling test.
    void addTiles(jobstore::LayoutDir &layout, jobstore::JobDir &job, int count)
    {
        job.getEditParam()->setTiling(true);
        std::shared_ptr<jobmodel::PositionJob> position = layout.getLayoutParam()->getPosition(0);
        ASSERT_NE(position, nullptr);
        for (int i = 0; i < count; ++i)
            position->addTile(QPoint(i % 30 + 1, i / 30 + 1));
    }
};

TEST_F(JobPropertyDialogTest, TabsAndPanelsFollowTheJob)
{
    // The second printer is there for the last case, the only one that expects the tab pl___p500.
    addPrinter(2, QStringLiteral("060101"));
    // Each case varies the printer, the stored result or the ink type. The tabs must match exactly
    // and in order, whereas the panels are only looked up, so a panel named in neither list goes
    // unnoticed.
    struct Case {
        const char *name;
        int printerNo;
        bool ripped;
        int inkType;
        QStringList tabs;
        QStringList hasPanels;
        QStringList noPanels;
    };
    const Case cases[] = {
        {"RollJobNotRipped", 1, false, 1,
         {"pl___t800", "pl___t200", "pl___t201", "pl___t202"},
         {"pl____ifl", "pl____img", "pl____mch", "pl____cad", "pl____rep", "pl____sad", "pl____prf",
          "pl____mod"},
         {"pl____rip", "pl____adf", "pl____sps"}},
        {"RippedJobHasItsResult", 1, true, 1,
         {"pl___t800", "pl___t801", "pl___t200", "pl___t201", "pl___t202"}, {"pl____rip"}, {}},
        {"InkTypeSixteenHasNoColourAdjust", 1, false, 16,
         {"pl___t800", "pl___t200", "pl___t201", "pl___t202"}, {"pl____mch"}, {"pl____cad"}},
        {"FlatBedAreaTabComesLast", 2, false, 1,
         {"pl___t800", "pl___t200", "pl___t201", "pl___t202", "pl___p500"}, {"pl____adf"}, {}},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Jobs of earlier cases stay in the list, so every case stores its own key and selects its
        // own row: case 1 uses key 1 and row 0, case 2 key 2 and row 1.
        const QString jobKey = key(++n);
        settings::DbRecord record;
        record.put(QStringLiteral("InkTypeCode"), c.inkType);
        // The ink type is not written to the job; it is put into the record of print profile 7,
        // which is set again for every case.
        i_oPrintProfiles.add(7, QStringLiteral("Prof"))->setRecord(record);
        shell::shelltest::StoredJob stored;
        stored.iPrinterNo = c.printerNo;
        makeJob(jobKey, stored, [&](jobstore::JobDir &job, jobstore::LayoutDir &layout) {
            layout.getPrintParam()->setSpecialColorset(1);
            if (c.ripped)
                makeRipInfo(job, {});
        });
        showList({n - 1});
        const Seen seen = open(QRect(), QString::fromLatin1(c.name));
        EXPECT_EQ(seen.sTab_l, c.tabs);
        // Opened at its content's size, the dialog shows every tab whole.
        EXPECT_EQ(test::str(seen.sScrolled_l.join(u' ')), "");
        for (const QString &panel : c.hasPanels)
            EXPECT_TRUE(seen.sPanel_l.contains(panel)) << test::str(panel);
        for (const QString &panel : c.noPanels)
            EXPECT_FALSE(seen.sPanel_l.contains(panel)) << test::str(panel);
    }
}

TEST_F(JobPropertyDialogTest, CommandFileJobHasItsOneTab)
{
    // Built step by step and not with makeJob: the folder, the properties with the path of the
    // command file, and then the separate info record. Both saves are asserted, because the dialog
    // would otherwise open on half a job.
    jobstore::JobDir job(VQ, makeJobFolder(VQ, key(1)));
    job.setPrinterNo(1);
    job.setInputFilePath(job.getThisDir() + QStringLiteral("/Cmd.prn"));
    writeFile(job.getThisDir() + QStringLiteral("/Cmd.prn"));
    ASSERT_TRUE(job.savePropDir());
    job.createVqxInfo()->setTimePrn(0);
    ASSERT_TRUE(job.saveVqxInfo());
    showList({0}, VQ);
    const Seen seen = open(QRect(), QStringLiteral("command-file"));
    // Exact lists again: a job of this kind gets a single tab with a single panel and none of
    // those that the roll jobs have.
    EXPECT_EQ(seen.sTab_l, QStringList({QStringLiteral("pl___c414")}));
    EXPECT_EQ(seen.sPanel_l, QStringList({QStringLiteral("pl____ivq")}));
}

TEST_F(JobPropertyDialogTest, TileResultsFillColumnsOfTwoHundredFiftyOne)
{
    struct Case {
        const char *name;
        int tiles;
        QList<int> perColumn;
    };
    // 252 is one more than a column holds, the smallest count that opens a second column: 251
    // tiles fill the first and one is left over.
    const Case cases[] = {{"ThreeTilesOneColumn", 3, {3}}, {"TwoHundredFiftyTwoTilesTwoColumns", 252, {251, 1}}};
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString jobKey = key(++n);
        makeJob(jobKey, {}, [&](jobstore::JobDir &job, jobstore::LayoutDir &layout) {
            makeRipInfo(job, {});
            addTiles(layout, job, c.tiles);
        });
        showList({n - 1});
        const Seen seen = open(QRect(), c.tiles == 3 ? QStringLiteral("tiled") : QString());
        EXPECT_EQ(seen.iTiles, c.tiles);
        EXPECT_EQ(seen.iTilesPerColumn_l, c.perColumn);
        // The job does have a stored result, made by makeRipInfo, but with tiles the tile panels
        // take the place of the single result panel.
        EXPECT_FALSE(seen.sPanel_l.contains(QStringLiteral("pl____rip")));
    }
}

TEST_F(JobPropertyDialogTest, BoundsAreStoredAtCloseAndRestored)
{
    makeJob(key(1));
    showList({0});
    // The first time at least at the settings' default size, widened to what its content asks.
    const Seen first = open(QRect(40, 50, 480, 520));
    EXPECT_GE(first.rctBounds.width(), 300);
    EXPECT_GE(first.rctBounds.height(), 400);
    // Together with the two lower limits this means that at least one side grew beyond the
    // default.
    EXPECT_NE(first.rctBounds.size(), QSize(300, 400));
    const Seen second = open();
    EXPECT_EQ(second.rctBounds, QRect(40, 50, 480, 520));
}

TEST_F(JobPropertyDialogTest, WiringRegistersTheDialogForTheCommand)
{
    // An entry left by the fixture or an earlier test would hide a missing registration, so it is
    // removed first and only install can bring it back.
    foundation::ClassRegistry::getInstance().unregisterClass(QStringLiteral("JobPropertyDialog"));
    JobInfoWiring::install();
    makeJob(key(1));
    showList({0});
    bool opened = false;
    // The same waiting as in open, but it only notes that the dialog came up and clicks OK.
    std::function<void(int)> close = [&](int tries) {
        auto *dialog = qobject_cast<JobPropertyDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            if (tries > 0)
                QTimer::singleShot(20, [&close, tries] { close(tries - 1); });
            return;
        }
        opened = true;
        dialog->findChild<QAbstractButton *>(QStringLiteral("bt___o000"))->click();
    };
    QTimer::singleShot(0, [&close] { close(100); });
    // The call blocks while the dialog is open, so the timer has to be set beforehand. Its return
    // value tells that the name was resolved; opened tells separately that a JobPropertyDialog was
    // really on the screen.
    EXPECT_TRUE(foundation::ClassUtil::showDialogInstance(QStringLiteral("JobPropertyDialog"), nullptr));
    EXPECT_TRUE(opened);
}

} // namespace
} // namespace kelp::jobinfo
