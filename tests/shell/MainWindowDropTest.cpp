// Files dropped on the job list: what kind of drop it is, the add-files dialog with the dropped
// files preselected, and, end to end, a PDF taken in through that dialog, spooled by the engine
// stand-ins and listed with its thumbnail in the main window.
#include "MainWindowTestSupport.h"

#include "shell/AbJobTableModel.h"
#include "shell/AbJobTabler.h"
#include "shell/JobInfo.h"
#include "shell/ui/AbJobListPanel.h"
#include "shell/ui/JobListDropTargetAdapter.h"

#include "engine/JobControler.h"
#include "engine/OrbJobBuilder.h"
#include "engine/OrbJobChanneler.h"
#include "jobstore/AbDirControler.h"
#include "jobstore/ui/ConditionAccessory.h"
#include "jobstore/ui/SpoolFileSelector.h"

#include "foundation/AbSpoolFileSelector.h"

#include <QtCore/QTimer>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QTableView>

#include <gtest/gtest.h>

namespace kelp::shell::shelltest {
namespace {

using DropAdapter = JobListDropTargetAdapter;

// The add-files dialog as the drop handler sees it: remembers what it was given and answers as
// told.
struct SelectorScript {
    // Each preselection replaces the one before, so the list holds what the latest dialog was
    // given.
    QStringList sPreselected;
    int iShown = 0;
    // Left unset, it makes getPaths return no value, which is how a test plays a cancelled dialog.
    std::optional<QStringList> oAnswer;
};

// The drop handler receives the selector as a unique_ptr and the test never holds it, so
// everything worth checking is written through to the script, which the test keeps.
class ScriptedSelector final : public foundation::AbSpoolFileSelector {
public:
    explicit ScriptedSelector(SelectorScript &script) : i_oScript(script) {}
    void show() override { ++i_oScript.iShown; }
    void setSelectedFiles(const QStringList &files) override { i_oScript.sPreselected = files; }
    std::optional<QStringList> getPaths() const override { return i_oScript.oAnswer; }
    int getPrinterNo() const override { return 1; }

private:
    // A reference, not a copy: the script has to outlive every selector made from it.
    SelectorScript &i_oScript;
};

// The registry key shared by useScript and the fixture's clean-up; both must use the same name, or
// a scripted factory would stay registered.
constexpr const char *SELECTOR_CLASS = "kelp.spool.SpoolFileSelector";

class MainWindowDropTest : public MainWindowFixture {
protected:
    // The class registry is shared by the whole process, so a selector left under this name is
    // dropped before the test registers its own or the real one.
    MainWindowDropTest()
    {
        foundation::AppStat::getInstance().setPackageDesc(QStringLiteral("kelp"));
        foundation::ClassRegistry::getInstance().unregisterClass(
            QString::fromLatin1(SELECTOR_CLASS));
        QDir().mkpath(inputDir());
    }
    ~MainWindowDropTest() override
    {
        // The order matters here: jobs are cancelled and the engine comes to rest before the
        // channeler is disposed of, and the window goes after that.
        engine::JobControler::getInstance().cancelAllJobs();
        // The result is not looked at, so the clean-up goes on even when the wait gives up.
        _waitUntil([] {
            return engine::JobControler::getInstance().getExecutingJobCount() == 0 &&
                   engine::OrbJobChanneler::getInstance().isIdle();
        });
        engine::OrbJobChanneler::disposeInstance();
        i_pWindow.reset();
        // A factory set by useScript refers to a script local to the test body, so it must not
        // stay registered for a later test.
        foundation::ClassRegistry::getInstance().unregisterClass(
            QString::fromLatin1(SELECTOR_CLASS));
        foundation::ClassRegistry::getInstance().unregisterClass(
            QString::fromLatin1(engine::OrbJobBuilder::CLASS_NAME));
    }

    QString inputDir() const { return i_oDir.path() + QStringLiteral("/In"); }
    // The default content is the same PostScript line whatever the name, so a "b.pdf" made this
    // way differs from "a.ps" in name alone. Tests that need a real PDF copy a fixture instead.
    QString inputFile(const QString &name, const QByteArray &bytes = "%!PS\n")
    {
        const QString path = inputDir() + QLatin1Char('/') + name;
        writeFile(path, bytes);
        return path;
    }
    // Call this before the drop: the factory runs when a selector is asked for, and it captures
    // the script by reference.
    void useScript(SelectorScript &script)
    {
        foundation::ClassRegistry::getInstance().registerSpoolFileSelector(
            QString::fromLatin1(SELECTOR_CLASS),
            [&script] { return std::make_unique<ScriptedSelector>(script); });
    }
    // Finds the adapter among the direct children of the table's viewport, so one belonging to a
    // deeper widget is not picked up. The result is null when there is none.
    DropAdapter *tableDrop() const
    {
        QTableView *table = i_pWindow->getListTable();
        return table->viewport()->findChild<DropAdapter *>(QString(), Qt::FindDirectChildrenOnly);
    }
    // Runs the event loop until done answers true; false once the program stood still.
    static bool _waitUntil(const std::function<bool()> &done) { return test::waitUntil(done); }
};

TEST_F(MainWindowDropTest, TheKindOfADropFollowsItsFiles)
{
    struct Case {
        const char *name;
        QStringList files; // made in the input folder; a name starting with "?" is not made
        int kind;
    };
    // The last case has two .ps names, yet "?gone.ps" becomes the path In/gone.ps with no file
    // behind it, and that alone turns SPOOL into MIX.
    const Case cases[] = {
        {"PostScriptAndPdfAreInput", {"a.ps", "b.pdf"}, DropAdapter::SPOOL},
        {"ArchivesInUpperCaseAreRestored", {"one.LUAJ2", "two.LuaRj"}, DropAdapter::BACKUPJOB},
        {"AnArchiveWithAnInputIsMixed", {"one.luaj2", "a.ps"}, DropAdapter::MIX},
        {"NoDotOrATrailingDotIsInput", {"README", "name."}, DropAdapter::SPOOL},
        {"SomethingThatIsNoFileIsMixed", {"a.ps", "?gone.ps"}, DropAdapter::MIX},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList paths;
        for (const QString &name : c.files) {
            if (name.startsWith(QLatin1Char('?')))
                paths << inputDir() + QLatin1Char('/') + name.mid(1);
            else
                paths << inputFile(name);
        }
        EXPECT_EQ(DropAdapter::queryDropKind(paths), c.kind);
    }
    // The extension is what follows the last dot, in lower case: "Poster.Final.PDF" gives "pdf",
    // not "final.pdf". A trailing dot gives an empty one, in line with "name." counting as input
    // above.
    EXPECT_EQ(DropAdapter::queryExtension(QStringLiteral("Poster.Final.PDF")), QStringLiteral("pdf"));
    EXPECT_EQ(DropAdapter::queryExtension(QStringLiteral("name.")), QString());
}

TEST_F(MainWindowDropTest, InputFilesOpenTheAddFilesDialogPreselectedAndACancelTakesNothing)
{
    // The answer stays unset, so the dialog this script plays is cancelled.
    SelectorScript script;
    useScript(script);
    open();
    DropAdapter *drop = tableDrop();
    ASSERT_NE(drop, nullptr);
    const QStringList files{inputFile(QStringLiteral("a.ps")), inputFile(QStringLiteral("b.pdf"))};
    drop->drop(files);
    EXPECT_EQ(script.iShown, 1) << test::str(i_oDialogs.texts().join(QLatin1Char('\n')));
    EXPECT_EQ(script.sPreselected, files);
    // The cancelled dialog must leave the job store as it was: no job key under method 0.
    EXPECT_TRUE(jobstore::AbDirControler::forMethod(0)->getJobKeySet().isEmpty());

    // An archive with an input file, and any drop while memory is short, open nothing.
    drop->drop({inputFile(QStringLiteral("one.luaj2")), inputFile(QStringLiteral("c.ps"))});
    // The flag belongs to the one AppStat of the process, so it is cleared right after the drop.
    // The files are those that opened the dialog before, which leaves the flag as the one
    // difference.
    foundation::AppStat::getInstance().setOutOfMemory(true);
    drop->drop(files);
    foundation::AppStat::getInstance().setOutOfMemory(false);
    // Still the 1 from the first drop, so neither later drop added a showing.
    EXPECT_EQ(script.iShown, 1);
}

TEST_F(MainWindowDropTest, ADroppedPdfIsSpooledAndListedWithItsThumbnail)
{
    // The engine core's job builder, the default condition of printer 1, the real dialog.
    foundation::ClassRegistry::getInstance().unregisterClass(
        QString::fromLatin1(engine::OrbJobBuilder::CLASS_NAME));
    engine::OrbJobBuilder::registerClass();
    i_oConditions.i_oByPrinter_m[1] = makeCondition(QStringLiteral("Proof"), 1);
    jobstore::SpoolFileSelector::registerClass();
    for (int method = 0; method < 3; ++method)
        jobstore::AbDirControler::forMethod(method)->listupDirs();
    TalvorMainWindow &window = open();
    const QString pdf = inputDir() + QStringLiteral("/Two.pdf");
    ASSERT_TRUE(QFile::copy(test::fixturePath(QStringLiteral("rip/two-pages.pdf")), pdf));

    // The operator looks at the dialog the drop opened and approves it.
    QStringList shownPrinters;
    QStringList shownMethods;
    QStringList preselected;
    // Queued before the drop because drop() returns only after the modal dialog has closed; the
    // timer fires inside the dialog's own event loop. If no file dialog is up by then, preselected
    // stays empty and the check after the drop fails.
    QTimer::singleShot(0, &window, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        preselected = dialog->selectedFiles();
        for (QComboBox *combo : dialog->findChildren<QComboBox *>()) {
            // A combo box with neither name gives null, and the loop below then takes nothing from
            // it.
            QStringList *shown =
                combo->objectName() == QLatin1String(jobstore::ConditionAccessory::KEY_PRINTER_LIST)
                    ? &shownPrinters
                : combo->objectName() == QLatin1String(jobstore::ConditionAccessory::KEY_METHOD_LIST)
                    ? &shownMethods
                    : nullptr;
            for (int i = 0; shown && i < combo->count(); ++i)
                *shown << combo->itemText(i);
        }
        // QFileDialog declares accept() as protected while QDialog has it public. The call is
        // virtual, so the file dialog's own version still runs.
        static_cast<QDialog *>(dialog)->accept();
    });
    tableDrop()->drop({pdf});
    EXPECT_EQ(preselected, QStringList{pdf});
    EXPECT_EQ(shownPrinters, QStringList{QStringLiteral("Printer 1")});
    EXPECT_FALSE(shownMethods.isEmpty()) << "the printer's methods follow the printer";

    AbJobTableModel *list = window.getTabler()->getListModel(0);
    const int thumbnail = list->findColumn(QString::fromLatin1(JobInfo::THUMB));
    // All three conditions must hold at once: one row, no job still executing, and a thumbnail in
    // its cell. The checks below then read a finished row.
    ASSERT_TRUE(_waitUntil([&] {
        return list->getRowCount() == 1 &&
               engine::JobControler::getInstance().getExecutingJobCount() == 0 &&
               list->getValueAt(0, thumbnail).isValid();
    })) << test::str(i_oDialogs.texts().join('\n'));
    // A valid QVariant can still hold a null image, so the wait above does not make the next check
    // needless.
    const QVariant picture = list->getValueAt(0, thumbnail);
    EXPECT_FALSE(picture.value<QImage>().isNull());
    EXPECT_EQ(list->getValueAt(0, list->findColumn(QString::fromLatin1(JobInfo::FILE))).toString(),
              QStringLiteral("Two.pdf"));
    EXPECT_EQ(window.getListTable()->model()->rowCount(), 1);

    QApplication::processEvents();
    const QImage shot = window.grab().toImage();
    // Saved beside the test program rather than in the fixture's own folder.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(shot.save(folder + QStringLiteral("/MainWindowSpooled.png"), "PNG"));
}

} // namespace
} // namespace kelp::shell::shelltest
