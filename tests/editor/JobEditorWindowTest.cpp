// The job editor window on stored jobs: tabs made by the tab factory (recording stand-ins), the
// close question, Update without and with changes, a failing save, clearing jobs from a group,
// and the model editor class table.
#include "../shell/TablerTestSupport.h"
#include "../common/ScriptedPresenter.h"

#include "editor/ArrangementCondition.h"
#include "editor/IfEditorTabs.h"
#include "editor/IfDeviceProfileRelatedColleague.h"
#include "editor/EditJobLister.h"
#include "editor/EditJobStructure.h"
#include "editor/EditorControler.h"
#include "editor/EditorTabFactory.h"
#include "editor/EditorTabRooms.h"
#include "editor/IfImageEditPane.h"
#include "editor/IfJobEditorColleague.h"
#include "editor/IfMediaStatusChanged.h"
#include "editor/IfPropertyManagedColleague.h"
#include "editor/ImageEditPrnStatListener.h"
#include "editor/JobEditorVariants.h"

#include "jobstore/AbDirControler.h"
#include "jobstore/AbEditableDirControler.h"
#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"

#include "jobmodel/XmlAreaV.h"
#include "jobmodel/PositionJob.h"
#include "jobmodel/PositionTile.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlPrint.h"
#include "jobmodel/XmlRip.h"
#include "jobmodel/XmlSpool.h"

#include "settings/AbModelControler.h"
#include "settings/AbPropModel.h"
#include "settings/Controlers.h"

#include "shell/AbJobTableModel.h"
#include "shell/JobInfo.h"
#include "shell/JobTabler.h"

#include "settings/PropEditorWindow.h"
#include "settings/PrnStatEvent.h"

#include "gui/ui/AbMappablePanel.h"
#include "gui/ui/GuidancePane.h"

#include "foundation/logging/AppStat.h"
#include "foundation/lang/ClassRegistry.h"
#include "foundation/logging/IfMessagePresenter.h"
#include "foundation/logging/JobStatLiteral.h"
#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/logging/MsgIssue.h"

#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QtCore/QThread>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QApplication>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <thread>

namespace kelp::editor {
namespace {

using jobmodel::XmlEdit;

// The image pane stand-in: records its calls; the test picks its selection.
class RecordingImagePane final : public QWidget,
                                 public IfImageEditPane,
                                 public IfJobEditorColleague,
                                 public IfPropertyManagedColleague {
public:
    // Points at the newest pane still alive, so a test can reach the pane that the tab factory
    // made inside the editor. It does not own the pane. A closed window that i_pEditor still holds
    // keeps its pane, which is why tests may read the counters after a close.
    static inline RecordingImagePane *c_pLast = nullptr;
    RecordingImagePane() { c_pLast = this; }
    ~RecordingImagePane() override
    {
        // The pointer is cleared only by the pane it names. When a newer pane was made before an
        // older one goes, the older destructor must leave the pointer to the newer one alone.
        if (c_pLast == this)
            c_pLast = nullptr;
    }

    // Keeps the job list only, which is what the tests compare; the print and area documents are
    // ignored. A second call replaces the list, so i_oJob_l shows the latest target.
    void forceSetTarget(jobmodel::XmlPrint *, jobmodel::AbXmlArea *, const JobList &jobs) override
    {
        i_oJob_l = jobs;
    }
    void forceSetPrnStatListener(settings::IfPrnStatListener *listener) override
    {
        pListener = listener;
    }
    void forceArrangementAddJob(const QStringList &) override {}
    void forceRearrangeJobs() override {}
    // Hands the editor the selection the test put into i_oSelected_l. Nothing fills it by itself,
    // so without that step the pane reports no selected job.
    JobList forceGetEditingJobs() const override { return i_oSelected_l; }
    void forceDisp() override { ++iDisp; }
    void forceDeviceProfileChanged() override {}
    void loadProperty() override {}
    // With bSettingsThrow set, this throws in the middle of storing the window settings, so that a
    // test can see whether the rest of the closing still runs.
    void updateProperty() override
    {
        if (bSettingsThrow)
            throw std::runtime_error("settings not kept");
    }
    // The call is counted before the result is given, so iPropertyUpdate also includes the calls
    // that fail. A false result stands for a preset that could not be saved.
    bool forcePropertyUpdate() override
    {
        ++iPropertyUpdate;
        return !bPresetFails;
    }
    void forcePropertyDispose() override { ++iPropertyDispose; }

    JobList i_oJob_l;
    JobList i_oSelected_l;
    settings::IfPrnStatListener *pListener = nullptr;
    int iDisp = 0;
    int iPropertyUpdate = 0;
    int iPropertyDispose = 0;
    bool bPresetFails = false;
    bool bSettingsThrow = false;
};

// An editor whose checks wait until released and then note whether its own part was destroyed
// meanwhile: the save must never run on a half-destroyed editor.
class SlowCheckEditor : public AbVrClJobEditor {
public:
    // The four flags are static because they are read after the editor is destroyed, and atomic
    // because the checks run on another thread than the test, which blocks on c_bInChecks while
    // they wait.
    static inline std::atomic<bool> c_bRelease{false};
    static inline std::atomic<bool> c_bInChecks{false};
    static inline std::atomic<bool> c_bGone{false};
    static inline std::atomic<bool> c_bSawGone{false};
    // This body runs before the base class destructors and after that of a class derived from this
    // one. A wait for the save placed in a base destructor would therefore come too late, and the
    // checks would see c_bGone as true.
    ~SlowCheckEditor() override { c_bGone = true; }
    // Needed before each Update that is to be held. A c_bRelease left true would let the checks
    // run straight through, and a c_bInChecks left true would end the test's wait before the
    // checks had begun.
    static void reset()
    {
        c_bRelease = false;
        c_bInChecks = false;
        c_bGone = false;
        c_bSawGone = false;
    }
    static void release()
    {
        // The value is stored before the wake-up, and wait(false) returns at once when the value
        // is already true. So a release that comes before the checks start waiting is not lost.
        c_bRelease = true;
        c_bRelease.notify_all();
    }
    // Reports that the checks have begun, blocks until release(), then notes whether the
    // destructor of this class has started in the meantime. It answers false, so an Update on this
    // editor ends without saving and the window stays open.
    bool _checkParam() override
    {
        c_bInChecks = true;
        c_bInChecks.notify_all();
        c_bRelease.wait(false);
        // Has to be read after the wait: before it the destruction has not begun in the test, and
        // the flag would be false whether or not the editor waits for its save.
        c_bSawGone = c_bGone.load();
        return false;
    }

protected:
    SlowCheckEditor(const QString &layoutSubDir, const QStringList *jobSubDirs)
        : AbVrClJobEditor(layoutSubDir, jobSubDirs)
    {
    }
};


// Gives each test an installation with two stored jobs grouped in one layout, a scripted presenter
// that answers questions and records them, and a tab factory that knows only the image pane. Tests
// call open(), act through the report functions, and call settle() before looking at results,
// since an Update ends later than the call that starts it.
class JobEditorWindowTest : public shell::shelltest::TablerFixture {
protected:
    // The order matters: the message texts go into the file before the localizer is reset, the
    // singletons are dropped before anything reads them, and the jobs are stored before the layout
    // that names them.
    JobEditorWindowTest()
    {
        QFile messages(i_oDir.path() + QStringLiteral("/Localize/Message.properties"));
        if (messages.open(QIODevice::Append))
            messages.write("\nCJ0_EDT001_CANCEL=Close without saving?\n"
                           "EJ0_EDT045_CLEAR_GROUP_ERROR=Not every job.\n"
                           "EJ1_EDT054_SAVE_FAILED=Not saved {0}.\n");
        // Drops the texts read so far, so the three keys appended above can be found. The tests
        // still accept either the key or the text in what the editor shows.
        foundation::MsgLocalizer::resetForTest();
        settings::PropEditorWindow::disposeInstance();
        // Makes the first open of each test behave like the first open of a process, whatever
        // rooms an earlier test had learned.
        AbJobEditor::forgetTabRooms();
        // The presenter is a member of this fixture and dies with it, so the one that was set
        // before is kept here and put back in the destructor.
        i_pPrevPresenter = foundation::IfMessagePresenter::setInstance(&i_oPresenter);
        EditorControler::disposeInstance();
        EditorControler::getInstance().setMethod(0);
        EditorTabFactory::registerTab(
            QStringLiteral("VrClImageEditPanel"),
            [](AbJobEditor &, const QString &, int) { return new RecordingImagePane; });
        for (int n : {1, 2}) {
            // Both jobs name the same layout folder, and makeEditorGroup below lists both in that
            // layout's document. The link is thus stored on both sides.
            shell::shelltest::StoredJob stored;
            stored.sLayout = layoutName();
            makeStoredJob(0, key(n), stored);
            jobstore::JobDir job(0, orgDir(0) + QLatin1Char('/') + key(n));
            job.createRipInfo();
            // A check that does not return is used here because gtest's fatal assertions cannot be
            // used in a constructor. The fatal ones sit in makeEditorGroup, a void function.
            EXPECT_TRUE(job.saveRipInfo());
        }
        // When a fatal assertion fails inside this helper, gtest does not run the test body, so no
        // test works on a half-written group.
        makeEditorGroup({key(1), key(2)});
    }
    ~JobEditorWindowTest() override
    {
        // The editor goes first, while the tab factory, the controller, the settings and the
        // scripted presenter it may still use are in place. Left to the member destructors, it
        // would go after all of them had been taken away.
        i_pEditor.reset();
        EditorTabFactory::unregisterTab(QStringLiteral("VrClImageEditPanel"));
        EditorControler::disposeInstance();
        settings::PropEditorWindow::disposeInstance();
        foundation::IfMessagePresenter::setInstance(i_pPrevPresenter);
    }

    static QString layoutName() { return QStringLiteral("20240131_142500_000"); }

    // Writes the print, layout and area documents of the group. The area begins at (0, 0) and is
    // 1600 mm across and 5000 mm along, the numbers the placement tests count from. Calling it
    // again stores the layout anew with another list of jobs, as the tile test does to get a group
    // of one.
    void makeEditorGroup(const QStringList &jobs)
    {
        jobstore::LayoutDir layout(0, makeLayoutFolder(0, layoutName()));
        layout.createPrintParam();
        ASSERT_TRUE(layout.savePrintParam());
        jobmodel::XmlLayout *document = layout.createLayoutParam();
        for (const QString &job : jobs)
            document->addJob(job);
        document->setGroupKind(foundation::JobStatLiteral::IDX_GRP_ARRANGED);
        ASSERT_TRUE(layout.saveLayoutParam());
        auto area = std::make_unique<jobmodel::XmlAreaV>();
        area->setDefaults();
        // Set after the defaults, so that this size holds whatever area the defaults bring.
        area->setPrintArea(foundation::RectDouble(0.0, 0.0, 1600.0, 5000.0));
        ASSERT_TRUE(layout.saveAreaParam(std::move(area)));
    }

    AbJobEditor &open()
    {
        // The new editor is built before the assignment destroys an old one, so a test that opens
        // twice resets i_pEditor first; otherwise two editors would hold the same jobs for a
        // moment. The reference returned is good until i_pEditor is reset or replaced.
        i_pEditor = std::make_unique<ModelJobEditor<AbVrClJobEditor>>(layoutName());
        // Lets events posted while the window was built run, so that a test starts from a window
        // that has finished opening.
        QCoreApplication::processEvents();
        return *i_pEditor;
    }

    // Every stored document of the layout and its jobs: path → (bytes, modification time).
    QMap<QString, QPair<QByteArray, QDateTime>> snapshot() const
    {
        // The modification time is kept beside the bytes so that a file rewritten with the same
        // content counts as a change. Since the path is the key, a file added or removed makes two
        // snapshots differ as well.
        QMap<QString, QPair<QByteArray, QDateTime>> files;
        QStringList folders{layoutDir(0) + QLatin1Char('/') + layoutName()};
        for (int n : {1, 2})
            folders << orgDir(0) + QLatin1Char('/') + key(n);
        for (const QString &folder : folders)
            for (const QString &name : filesOf(folder)) {
                const QString path = folder + QLatin1Char('/') + name;
                files.insert(path, {readBytes(path), QFileInfo(path).lastModified()});
            }
        return files;
    }

    static QString guidance(AbJobEditor &editor)
    {
        // The guidance area is found by its object name and read as plain text, so the checks can
        // search it for a message key or its wording without the markup.
        return editor.findChild<QWidget *>(QStringLiteral("sp001____"))
            ->findChild<QTextEdit *>()
            ->toPlainText();
    }

    // Brings the editor's tab of that key to the front, as a click on its title does; the
    // page then in its place.
    static QWidget *showTab(AbJobEditor &editor, const char *key)
    {
        // Tabs are matched by the object name of their page, not by title. The result is null when
        // no page has that key or the window has no such tab widget.
        auto *tabs = editor.findChild<QTabWidget *>(QStringLiteral("tp_______"));
        for (int i = 0; tabs && i < tabs->count(); ++i)
            if (tabs->widget(i)->objectName() == QLatin1String(key)) {
                tabs->setCurrentIndex(i);
                QCoreApplication::processEvents();
                // The page is asked for again after the events have run, because showing a tab for
                // the first time may replace the page at that index with the real tab.
                return tabs->widget(i);
            }
        return nullptr;
    }

    static void settle(AbJobEditor &editor)
    {
        // waitForSave(0) asks without blocking, so this polls until no save is running; with none
        // started it is true at once. That makes settle() usable after Cancel as well as after
        // Update.
        EXPECT_TRUE(test::waitUntil([&] { return editor.waitForSave(0); }));
        // The end of a save or a close can post further events, and handling these can post more.
        // Several rounds let such a chain finish before the test looks at the window.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    test::ScriptedPresenter i_oPresenter;
    foundation::IfMessagePresenter *i_pPrevPresenter = nullptr;
    // Declared after the presenter, so it would be destroyed before it even without the reset in
    // the destructor.
    std::unique_ptr<AbJobEditor> i_pEditor;
};

// Opening marks both jobs as being edited and hands them to the image pane, which is displayed at
// least once. Cancel without a change then closes with no question and brings the count of edited
// jobs back from 2 to 0.
TEST_F(JobEditorWindowTest, OpensTheLayoutsJobsAsBeingEdited)
{
    AbJobEditor &editor = open();
    EXPECT_TRUE(editor.isVisible());
    ASSERT_NE(RecordingImagePane::c_pLast, nullptr);
    EXPECT_EQ(RecordingImagePane::c_pLast->i_oJob_l.size(), 2);
    EXPECT_GE(RecordingImagePane::c_pLast->iDisp, 1);
    // Only the registered tab is there; the missing ones are left out.
    EXPECT_EQ(editor.findChild<QTabWidget *>(QStringLiteral("tp_______"))->count(), 1);
    EXPECT_EQ(editor.getEditMode(), AbJobEditor::JOB_EDIT_MODE_JOBS);
    editor.showQuietInfo(QStringLiteral("Media width: 1,600 mm (User setting)."));
    // A picture of the window for a look at its layout.
    EXPECT_TRUE(editor.grab().save(QDir::tempPath() + QStringLiteral("/kelp-job-editor.png")));
    EditorControler &controler = EditorControler::getInstance();
    EXPECT_EQ(controler.getEditingJobCount(), 2);
    EXPECT_EQ(controler.getTopEditingJobDir(), key(1));

    // Cancel on an unchanged layout closes at once and puts the jobs back.
    editor.reportCancelEdit();
    settle(editor);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_TRUE(i_oPresenter.sQuestion_l.isEmpty());
    EXPECT_EQ(controler.getEditingJobCount(), 0);
    // The pane can still be read here because closing hides the window, while i_pEditor goes on
    // owning it.
    EXPECT_EQ(RecordingImagePane::c_pLast->iPropertyDispose, 1);
}

// The same edit is cancelled twice: a no keeps the window open, a yes closes it without saving.
// One question after the first Cancel shows that the change was noticed and asked about once.
TEST_F(JobEditorWindowTest, AChangedScaleAsksBeforeClosing)
{
    AbJobEditor &editor = open();
    XmlEdit *edit = editor.getEditingEditParam(key(2));
    ASSERT_NE(edit, nullptr);
    // Changes the editor's working document. That alone has to be enough for Cancel to see a
    // difference from what was stored.
    edit->setScale(foundation::DimDouble(333.0, 444.0));
    i_oPresenter.iAnswer = foundation::MsgIssue::NO_OPTION;
    editor.reportCancelEdit();
    settle(editor);
    ASSERT_EQ(i_oPresenter.sQuestion_l.size(), 1);
    EXPECT_TRUE(i_oPresenter.sQuestion_l.first().contains(QLatin1String("CJ0_EDT001_CANCEL")) ||
                i_oPresenter.sQuestion_l.first().contains(QLatin1String("without saving")));
    EXPECT_TRUE(editor.isVisible());

    i_oPresenter.iAnswer = foundation::MsgIssue::YES_OPTION;
    editor.reportCancelEdit();
    settle(editor);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_FALSE(editor.isSaved());
}

TEST_F(JobEditorWindowTest, NoCloseWhileAHotFolderChanges)
{
    AbJobEditor &editor = open();
    // The flag belongs to the whole process. It is taken back as soon as the refused close has
    // settled, because the second Cancel has to succeed and later tests would otherwise find it
    // set.
    foundation::AppStat::getInstance().setHotFolderChanging(true);
    editor.reportCancelEdit();
    settle(editor);
    foundation::AppStat::getInstance().setHotFolderChanging(false);
    EXPECT_TRUE(editor.isVisible());
    EXPECT_TRUE(guidance(editor).contains(QLatin1String("APP009")) ||
                guidance(editor).contains(QLatin1String("cannot be closed")));
    editor.reportCancelEdit();
    settle(editor);
    EXPECT_FALSE(editor.isVisible());
}

TEST_F(JobEditorWindowTest, UpdateWithoutChangesWritesNothingAndCloses)
{
    // Taken before the window opens, so a write made by opening the editor would show too, not
    // just one made by Update.
    const auto before = snapshot();
    AbJobEditor &editor = open();
    editor.reportUpdateParam();
    settle(editor);
    EXPECT_TRUE(editor.isSaved()) << guidance(editor).toStdString();
    EXPECT_FALSE(editor.isVisible());
    // The tab is asked to save its preset even when no document changed, and once for one Update.
    EXPECT_EQ(RecordingImagePane::c_pLast->iPropertyUpdate, 1);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(JobEditorWindowTest, UpdateSavesTheChangedEditDocument)
{
    AbJobEditor &editor = open();
    editor.getEditingEditParam(key(2))->setScale(foundation::DimDouble(333.0, 444.0));
    editor.reportUpdateParam();
    settle(editor);
    EXPECT_TRUE(editor.isSaved()) << guidance(editor).toStdString();
    // A JobDir made here reads the file from disk, so the test sees what was saved and not a
    // document the editor or the store still holds in memory.
    jobstore::JobDir stored(0, orgDir(0) + QLatin1Char('/') + key(2));
    ASSERT_NE(stored.getEditParam(), nullptr);
    EXPECT_EQ(stored.getEditParam()->getScale(), foundation::DimDouble(333.0, 444.0));
}

TEST_F(JobEditorWindowTest, AFailedSaveKeepsTheEditorAndItsEdits)
{
    AbJobEditor &editor = open();
    editor.getEditingEditParam(key(2))->setScale(foundation::DimDouble(333.0, 444.0));
    // The job's edit document can no longer be written: a folder holds its name.
    const QString path =
        orgDir(0) + QLatin1Char('/') + key(2) + QLatin1Char('/') + QLatin1String(XmlEdit::MY_FILE_NAME);
    ASSERT_TRUE(QFile::remove(path));
    // The folder that takes the file's name is itself not empty, so it can neither be removed as
    // an empty folder nor replaced by renaming a file over it. A save has to fail at this job,
    // whichever of these ways it writes.
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/blocked")));
    writeFile(path + QStringLiteral("/blocked/x"));
    editor.reportUpdateParam();
    settle(editor);
    EXPECT_FALSE(editor.isSaved());
    EXPECT_TRUE(editor.isVisible());
    // The window must take input again after the failure, with the edit still in its working
    // document and both jobs still counted as being edited, so that Update can be tried again.
    EXPECT_TRUE(editor.isEnabled());
    EXPECT_EQ(editor.getEditingEditParam(key(2))->getScale(), foundation::DimDouble(333.0, 444.0));
    EXPECT_EQ(EditorControler::getInstance().getEditingJobCount(), 2);
}

TEST_F(JobEditorWindowTest, AFailedWriteChangesNothingInMemoryOrOnDisk)
{
    // A changed print profile makes every job's raster stale; the second job's edit document
    // cannot be written.
    const QString first = orgDir(0) + QLatin1Char('/') + key(1);
    // A raster file for the first job, whose write would succeed. It shows whether an Update that
    // fails at the second job has already removed something on its way.
    writeFile(first + QStringLiteral("/Rip_001.cmyk"));
    AbJobEditor &editor = open();
    editor.getEditingPrintParam()->setDeviceProfileName(QStringLiteral("Another"));
    editor.getEditingEditParam(key(2))->setScale(foundation::DimDouble(333.0, 444.0));
    const QString path = orgDir(0) + QLatin1Char('/') + key(2) + QLatin1Char('/') +
                         QLatin1String(XmlEdit::MY_FILE_NAME);
    // The original bytes are kept so that the file can be put back later and the same Update
    // repeated.
    const QByteArray stored = readBytes(path);
    // The documents the store holds for the editor, as the job table and the engine see them.
    auto *dirs =
        dynamic_cast<jobstore::AbEditableDirControler *>(jobstore::AbDirControler::forMethod(0));
    ASSERT_NE(dirs, nullptr);
    // The shared pointer keeps hold of the very object the store has now. Comparing its scale
    // after the failed Update shows that the editor's edits stay in copies of its own until the
    // files have been written.
    const std::shared_ptr<jobstore::JobDir> held = dirs->getJobDir(key(2));
    ASSERT_TRUE(held && held->getEditParam());
    const auto storedScale = held->getEditParam()->getScale();
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/blocked")));
    editor.reportUpdateParam();
    settle(editor);
    ASSERT_FALSE(editor.isSaved());
    EXPECT_TRUE(guidance(editor).contains(QLatin1String("EJ1_EDT054_SAVE_FAILED")) ||
                guidance(editor).contains(QLatin1String("Not saved")))
        << guidance(editor).toStdString();
    // The first job keeps its raster, and the documents the store holds keep what the files
    // hold.
    EXPECT_TRUE(QFile::exists(first + QStringLiteral("/Rip_001.cmyk")));
    EXPECT_EQ(held->getEditParam()->getScale(), storedScale);
    EXPECT_NE(dirs->getLayoutDir(layoutName())->getPrintParam()->getDeviceProfileName(),
              QStringLiteral("Another"));

    // Once the file can be written again, the same Update saves every edit.
    ASSERT_TRUE(QDir(path).removeRecursively());
    writeFile(path, stored);
    editor.reportUpdateParam();
    settle(editor);
    ASSERT_TRUE(editor.isSaved()) << guidance(editor).toStdString();
    // The raster goes only with the Update that succeeds. The changed print profile made it stale
    // for the first job too, although only the second job's own document was edited.
    EXPECT_FALSE(QFile::exists(first + QStringLiteral("/Rip_001.cmyk")));
    jobstore::JobDir reread(0, orgDir(0) + QLatin1Char('/') + key(2));
    EXPECT_EQ(reread.getEditParam()->getScale(), foundation::DimDouble(333.0, 444.0));
}

// A preset is saved before the documents: when a tab says no, the Update stops with a message and
// no document is touched. When the tab says yes later, the same edit is saved without being
// entered again.
TEST_F(JobEditorWindowTest, ATabThatCannotSaveItsPresetKeepsTheEditorOpen)
{
    AbJobEditor &editor = open();
    RecordingImagePane *pane = RecordingImagePane::c_pLast;
    ASSERT_NE(pane, nullptr);
    pane->bPresetFails = true;
    editor.getEditingEditParam(key(2))->setScale(foundation::DimDouble(333.0, 444.0));
    // Taken after the edit and before the Update, to show that the edit alone reaches no file and
    // that the refused Update writes none either.
    const auto before = snapshot();
    editor.reportUpdateParam();
    settle(editor);
    EXPECT_FALSE(editor.isSaved());
    EXPECT_TRUE(editor.isVisible());
    EXPECT_TRUE(editor.isEnabled());
    EXPECT_TRUE(guidance(editor).contains(QLatin1String("EJ1_EDT054_SAVE_FAILED")) ||
                guidance(editor).contains(QLatin1String("Not saved")))
        << guidance(editor).toStdString();
    // No document was written.
    EXPECT_EQ(snapshot(), before);

    pane->bPresetFails = false;
    editor.reportUpdateParam();
    settle(editor);
    EXPECT_TRUE(editor.isSaved());
    jobstore::JobDir reread(0, orgDir(0) + QLatin1Char('/') + key(2));
    EXPECT_EQ(reread.getEditParam()->getScale(), foundation::DimDouble(333.0, 444.0));
}

// An exception from one tab's settings must not stop the close: the window is still hidden, both
// jobs are given back, and the pane is still told to dispose of its presets once.
TEST_F(JobEditorWindowTest, ClosingCleansUpWhenTheWindowSettingsCannotBeKept)
{
    AbJobEditor &editor = open();
    ASSERT_NE(RecordingImagePane::c_pLast, nullptr);
    RecordingImagePane::c_pLast->bSettingsThrow = true;
    EditorControler &controler = EditorControler::getInstance();
    ASSERT_EQ(controler.getEditingJobCount(), 2);
    editor.reportCancelEdit();
    settle(editor);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(controler.getEditingJobCount(), 0);
    EXPECT_EQ(RecordingImagePane::c_pLast->iPropertyDispose, 1);
}

// Destroying the editor during a save has to wait for that save, and the wait must happen before
// any part of the editor is gone. The editor is a local variable here, so the test decides the
// moment of its destruction.
TEST_F(JobEditorWindowTest, TheSaveEndsBeforeTheEditorIsTakenApart)
{
    SlowCheckEditor::reset();
    auto editor = std::make_unique<ModelJobEditor<SlowCheckEditor>>(layoutName());
    QCoreApplication::processEvents();
    editor->reportUpdateParam();
    // Blocks the GUI thread without handling events until the checks are running on their own
    // thread. From here on the save is certain to be under way when the editor is destroyed.
    SlowCheckEditor::c_bInChecks.wait(false);
    // The checks go on only once the destruction has begun: at its wait's first event.
    QTimer::singleShot(0, [] { SlowCheckEditor::release(); });
    editor.reset();
    // The timer can fire only when events are handled, and nothing between its start and here does
    // so except the destructor's wait. A true value therefore proves that the destruction waited
    // for the save and let events through.
    EXPECT_TRUE(SlowCheckEditor::c_bRelease);
    EXPECT_FALSE(SlowCheckEditor::c_bSawGone);
}

// The wait for a save sleeps until the save's end comes: the checks are released only once the
// waiting GUI thread goes to sleep for events (a wait that spins never does, and is let go
// after many rounds so that the test ends). Off the GUI thread the wait ends with the save too.
TEST_F(JobEditorWindowTest, AWaitForTheSaveSleepsUntilItEnds)
{
    SlowCheckEditor::reset();
    auto editor = std::make_unique<ModelJobEditor<SlowCheckEditor>>(layoutName());
    QCoreApplication::processEvents();
    editor->reportUpdateParam();
    // A time of 0 asks without waiting. The checks cannot end before release(), so the answer has
    // to be that the save is still running, whether or not its thread has started yet.
    EXPECT_FALSE(editor->waitForSave(0));

    int sleeps = 0;
    int rounds = 0;
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    const QMetaObject::Connection slept =
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [&sleeps] {
            if (sleeps++ == 0)
                SlowCheckEditor::release();
        });
    const QMetaObject::Connection woke =
        QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, [&rounds] {
            // The way out for a wait that spins: it wakes the dispatcher again and again without
            // sleeping, so the checks are let go at round 100000. The test then fails on sleeps
            // being 0 instead of hanging.
            if (++rounds == 100000)
                SlowCheckEditor::release();
        });
    EXPECT_TRUE(editor->waitForSave(-1));
    // Both lambdas refer to local counters, while the dispatcher lives on after this test. They
    // have to be disconnected before the counters go out of scope.
    QObject::disconnect(slept);
    QObject::disconnect(woke);
    EXPECT_GT(sleeps, 0) << rounds << " rounds without sleeping";
    EXPECT_FALSE(editor->isSaved()); // the checks said no
    EXPECT_TRUE(editor->isVisible());

    // Arms the flags for a second save on the same editor, which is still open because the first
    // one was refused by the checks.
    SlowCheckEditor::reset();
    editor->reportUpdateParam();
    SlowCheckEditor::c_bInChecks.wait(false);
    std::atomic<bool> ended = false;
    // Waits without a time limit on a thread other than the GUI thread. The release below may come
    // before or after this wait begins, and it has to end in both cases.
    std::thread waiter([&] {
        ended = editor->waitForSave(-1);
    });
    SlowCheckEditor::release();
    EXPECT_TRUE(test::waitUntil([&] { return ended.load(); }));
    // The thread uses the editor, so it must have finished before the editor is destroyed on the
    // next line.
    waiter.join();
    editor.reset();
}

// A group cannot lose all of its jobs: with both selected, nothing is marked for clearing and a
// message appears. With one selected, it leaves the editor's list at once, while its stored
// document gets another layout only at Update.
TEST_F(JobEditorWindowTest, ClearingJobsFromTheGroup)
{
    AbJobEditor &editor = open();
    RecordingImagePane *pane = RecordingImagePane::c_pLast;
    ASSERT_NE(pane, nullptr);
    pane->i_oSelected_l = editor.getJobLister().getJobs();
    editor.reportClearGroup();
    EXPECT_EQ(editor.getJobLister().getClearGroupJobs().size(), 0);
    EXPECT_TRUE(guidance(editor).contains(QLatin1String("EJ0_EDT045_CLEAR_GROUP_ERROR")) ||
                guidance(editor).contains(QLatin1String("Not every job")));

    // Only the second job is selected now, so the first keeps the group alive. After the save the
    // second names a layout other than layoutName(), the first still that one.
    pane->i_oSelected_l = {editor.getJobLister().getJobs().at(1)};
    editor.reportClearGroup();
    EXPECT_EQ(editor.getJobLister().getJobs().size(), 1);
    editor.reportUpdateParam();
    settle(editor);
    ASSERT_TRUE(editor.isSaved());
    jobstore::JobDir cleared(0, orgDir(0) + QLatin1Char('/') + key(2));
    EXPECT_NE(cleared.getLayoutDir(), layoutName());
    jobstore::JobDir kept(0, orgDir(0) + QLatin1Char('/') + key(1));
    EXPECT_EQ(kept.getLayoutDir(), layoutName());
}

TEST_F(JobEditorWindowTest, TileParameterChecks)
{
    AbJobEditor &editor = open();
    const std::shared_ptr<EditJobStructure> job = editor.getJobLister().getJobs().first();
    XmlEdit *edit = job->getEditParam();
    struct Case {
        const char *name;
        int cols;
        int rows;
        double narrow;     // width of column 1 (or 0 when all are 100 mm)
        // The height goes to the last row. In LowLastRow that is the second of two rows, 25.3 mm
        // high, just under the one inch (25.4 mm) that ExactlyOneInch shows to be enough.
        double lastRow;    // height of the last row (or 0 when 100 mm)
        double overlap;
        bool right;
        const char *key;   // expected warning; null: passes
    };
    // Each pair of cases stands on both sides of a limit: 10 x 11 makes 110 tiles and is refused,
    // 10 x 10 makes 100 and passes; 25.3 mm is too small, 25.4 mm is not. A middle column of 30 mm
    // is refused under a 40 mm overlap, while a lone column of 100 mm passes under one of 150 mm.
    const Case cases[] = {
        {"TooManyTiles", 10, 11, 0.0, 0.0, 0.0, false, "EJ1_EDT035_TILE_NUMBER_LIMIT"},
        {"TenByTen", 10, 10, 0.0, 0.0, 0.0, false, nullptr},
        {"LowLastRow", 3, 2, 0.0, 25.3, 0.0, false, "EJ0_EDT038_TOP_TILE_SIZE_SMALL"},
        {"NarrowMiddleColumn", 3, 1, 25.3, 0.0, 0.0, false, "EJ0_EDT031_TILE_SIZE_SMALL"},
        {"ExactlyOneInch", 3, 2, 25.4, 25.4, 0.0, false, nullptr},
        {"OneColumnUnderItsRightOverlap", 1, 1, 0.0, 0.0, 150.0, true, nullptr},
        {"MiddleColumnUnderItsOverlap", 3, 1, 30.0, 0.0, 40.0, true,
         "EJ0_EDT026_TILE_SIZE_OVER"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<std::optional<double>> widths(c.cols, 100.0);
        // The narrow width goes to the second column, so it takes effect only with two or more
        // columns. With three it is the middle one, which has a neighbour on either side.
        if (c.narrow > 0.0 && c.cols > 1)
            widths[1] = c.narrow;
        QList<std::optional<double>> heights(c.rows, 100.0);
        if (c.lastRow > 0.0)
            heights[c.rows - 1] = c.lastRow;
        // The cases share one edit document, so each division, size and overlap is set again for
        // each case and nothing is carried over from the one before.
        edit->setTileScanDivision(c.cols);
        edit->setTileFeedDivision(c.rows);
        edit->setTileScanPositions(widths);
        edit->setTileFeedPositions(heights);
        edit->setTilePrintTile(QList<QPoint>{QPoint(0, 0)});
        edit->setTileOverlap(c.overlap);
        edit->setTileOverlapRight(c.right);
        edit->setTileOverlapLeft(c.right);
        // Warnings stay in the guidance area, so it is emptied for each case. Otherwise the key of
        // an earlier case could satisfy the search below.
        editor.findChild<gui::GuidancePane *>()->clear();
        const bool passed = ClEditorRules::checkTileParam(editor, job.get());
        EXPECT_EQ(passed, c.key == nullptr);
        if (c.key) {
            EXPECT_TRUE(guidance(editor).contains(QLatin1String(c.key)))
                << guidance(editor).toStdString();
        }
    }
}

// A job may reach the tolerance over the area's edge before the question comes (0.005 mm with
// the millimetre unit, 0.127 mm with the inch unit of this installation).
TEST_F(JobEditorWindowTest, ArrangementToleranceAtTheAreaEdge)
{
    AbJobEditor &editor = open();
    const double margin = editor.getRoundMargin();
    // The tolerance depends on the length unit of the installation the test runs on: 0.005 mm, or
    // 0.127 mm, which is 0.005 inch. The placements below are built from the value found, so both
    // work.
    ASSERT_TRUE(margin == 0.005 || margin == 0.127) << margin;
    auto *area = dynamic_cast<jobmodel::XmlAreaV *>(editor.getEditingAreaParam());
    ASSERT_NE(area, nullptr);
    // With centring off, the place across comes from the job's offset, which is what the lambda
    // below moves.
    area->setScanCentering(false);
    const std::shared_ptr<EditJobStructure> job = editor.getJobLister().getJobs().at(1);
    job->getEditParam()->setScale(foundation::DimDouble(100.0, 100.0));
    // Puts the job's far edge at 1600 + over by moving its offset by the distance still missing.
    // For a rectangle from 0 to 100 at offset 0 and over = 0.004, the offset becomes 0 + 1600 +
    // 0.004 - 100 = 1500.004, and the far edge lies at 1600.004.
    const auto place = [&](double over) {
        const foundation::RectDouble now = ArrangementCondition::getArrangementRect(
            editor.getEditingPrintParam(), *area, job.get());
        const foundation::PtDouble offset =
            job->getPositionJob()->getOffset().value_or(foundation::PtDouble(0.0, 0.0));
        job->getPositionJob()->setOffset(foundation::PtDouble(
            offset.getX() + 1600.0 + over - (now.getX() + now.getWidth()), offset.getY()));
    };
    i_oPresenter.iAnswer = foundation::MsgIssue::NO_OPTION;
    // One micrometre inside the tolerance, then one outside it. The first passes without a
    // question; the second asks once, and the scripted no turns the result into false.
    place(margin - 0.001);
    EXPECT_TRUE(editor._checkJobArrangement());
    EXPECT_TRUE(i_oPresenter.sQuestion_l.isEmpty());
    place(margin + 0.001);
    EXPECT_FALSE(editor._checkJobArrangement());
    EXPECT_EQ(i_oPresenter.sQuestion_l.size(), 1);
}

// A redisplay colleague that counts its redisplays (the conditions tab stand-in).
class RecordingTab final : public QWidget, public IfJobEditorColleague {
public:
    void forceDisp() override { ++iDisp; }
    int iDisp = 0;
};

// The tile pane stand-in: records its target and its settings calls.
class RecordingTilePane final : public QWidget,
                                public IfTileEditPane,
                                public IfJobEditorColleague {
public:
    static inline RecordingTilePane *c_pLast = nullptr;
    RecordingTilePane() { c_pLast = this; }
    ~RecordingTilePane() override
    {
        if (c_pLast == this)
            c_pLast = nullptr;
    }
    // Holds a share of the job, so a test can compare it with the job in the editor's list to see
    // that the right one was handed over.
    void forceSetTarget(jobmodel::XmlPrint *, jobmodel::AbXmlArea *,
                        const std::shared_ptr<EditJobStructure> &job) override
    {
        pJob = job;
    }
    void forceSetPrnStatListener(settings::IfPrnStatListener *listener) override
    {
        pListener = listener;
    }
    QList<std::shared_ptr<EditJobStructure>> forceGetEditingJobs() const override { return {}; }
    void loadProperty() override { ++iLoad; }
    void updateProperty() override {}
    void forceDisp() override { ++iDisp; }

    std::shared_ptr<EditJobStructure> pJob;
    settings::IfPrnStatListener *pListener = nullptr;
    int iLoad = 0;
    int iDisp = 0;
};

// A roll colour editor whose printer reports two rolls with the gap given, and whose model
// tiles when asked to.
class TwinRollEditor final : public AbVrClJobEditor {
public:
    // _open() is called here and not in a base constructor, because virtual calls made while a
    // base is being built do not reach the overrides of this class. The two members below already
    // have their initial values by then.
    explicit TwinRollEditor(const QString &layout) : AbVrClJobEditor(layout, nullptr) { _open(); }
    std::optional<foundation::RectDouble> _getTwinRollMiddleArea() const override { return oGap; }
    // Gives a tiling job only when the test asked for it, the editor has exactly one job and
    // tiling is switched on in its edit document. In all other cases the result is null and the
    // jobs are treated as untiled.
    std::shared_ptr<EditJobStructure> _getTilingEditJob() const override
    {
        const JobList jobs = getJobLister().getJobs();
        return bTilingModel && jobs.size() == 1 && jobs.first()->getEditParam()->queryTiling()
            ? jobs.first()
            : nullptr;
    }
    // The gap as reported by the printer; without a value there is none. The tests set it after
    // the open and change it between checks.
    std::optional<foundation::RectDouble> oGap;
    bool bTilingModel = false;
};

// Moves a job (or one of its tiles) so that its arrangement rectangle starts at (x, y).
void placeAt(AbJobEditor &editor, const std::shared_ptr<EditJobStructure> &job, double x,
             double y)
{
    const foundation::RectDouble now = ArrangementCondition::getArrangementRect(
        editor.getEditingPrintParam(), *editor.getEditingAreaParam(), job.get());
    const foundation::PtDouble offset =
        job->getPositionJob()->getOffset().value_or(foundation::PtDouble(0.0, 0.0));
    // The offset is moved by the difference between the wanted and the present start, not set to
    // the target, since a policy may anchor the offset at another edge. With offset 10, a
    // rectangle starting at -90 and x = 700, the offset becomes 10 + 700 + 90 = 800 and the
    // rectangle starts at 700.
    job->getPositionJob()->setOffset(foundation::PtDouble(offset.getX() + x - now.getX(),
                                                          offset.getY() + y - now.getY()));
}

// The editor's second job at its own size, its far scan edge overMm past the 1600 mm area's
// (a negative overMm: inside it), the area no longer centring the jobs.
void placeSecondJobPastTheFarEdge(AbJobEditor &editor, double overMm)
{
    auto *area = dynamic_cast<jobmodel::XmlAreaV *>(editor.getEditingAreaParam());
    // A fatal failure returns from this helper only. Callers therefore ask HasFatalFailure()
    // before they go on.
    ASSERT_NE(area, nullptr);
    area->setScanCentering(false);
    const std::shared_ptr<EditJobStructure> job = editor.getJobLister().getJobs().at(1);
    job->getEditParam()->setScale(foundation::DimDouble(100.0, 100.0));
    const foundation::RectDouble now =
        ArrangementCondition::getArrangementRect(editor.getEditingPrintParam(), *area, job.get());
    // The start follows from the wanted far edge: with a width of 100 mm and overMm = 10 the job
    // starts at 1510 and ends at 1610. The place along the feed stays as it is.
    placeAt(editor, job, 1600.0 + overMm - now.getWidth(), now.getY());
}

void placeTileAt(AbJobEditor &editor, const std::shared_ptr<EditJobStructure> &job,
                 const QPoint &tile, double x, double y)
{
    jobmodel::PositionJob *entry = job->getPositionJob().get();
    // A tile without an entry of its own gets one at (0, 0) first, so that there is a position to
    // measure and to move.
    if (!entry->getPosition(tile))
        entry->addTile(tile, foundation::PtDouble(0.0, 0.0));
    const foundation::RectDouble now =
        ArrangementCondition::getTileArrangementRect(*editor.getEditingAreaParam(), job.get(), tile);
    // Fetched after the entry may have been added, so it is the position that was just measured.
    // As in placeAt, it is then moved by the difference between the wanted and the present start.
    const std::shared_ptr<jobmodel::PositionTile> placed = entry->getPosition(tile);
    const foundation::PtDouble offset =
        placed->getOffset().value_or(foundation::PtDouble(0.0, 0.0));
    placed->setOffset(foundation::PtDouble(offset.getX() + x - now.getX(),
                                           offset.getY() + y - now.getY()));
}

// The layout keeps the operator's leave to cut its jobs at the print area only when it was
// given at this Update: a job sticking out saved after a yes carries it, a layout saved with
// every job inside drops it again, and a no saves nothing.
TEST_F(JobEditorWindowTest, UpdateStoresTheLeaveToCutOnlyWhenGiven)
{
    struct LeaveCase {
        const char *name;
        double overMm;  // how far the job reaches past the area's far scan edge
        int answer;
        bool saved;
        std::optional<bool> stored;
    };
    // The cases build on each other through the stored layout. The first stores the leave; the
    // refused Update of the second saves nothing, so true is still there; the third saves with the
    // job 10 mm inside the edge, and the value is gone.
    const LeaveCase cases[] = {
        {"StickingOutAndLet", 10.0, foundation::MsgIssue::YES_OPTION, true, true},
        {"StickingOutAndRefused", 10.0, foundation::MsgIssue::NO_OPTION, false, true},
        {"InsideAgain", -10.0, foundation::MsgIssue::NO_OPTION, true, std::nullopt},
    };
    for (const LeaveCase &c : cases) {
        SCOPED_TRACE(c.name);
        AbJobEditor &editor = open();
        placeSecondJobPastTheFarEdge(editor, c.overMm);
        if (HasFatalFailure())
            return;
        i_oPresenter.iAnswer = c.answer;
        editor.reportUpdateParam();
        settle(editor);
        EXPECT_EQ(editor.isSaved(), c.saved) << guidance(editor).toStdString();
        if (!c.saved) {
            // After a refused Update the window is still open with its edits. Yes is set as the
            // answer so that a question about unsaved changes cannot keep it from closing.
            i_oPresenter.iAnswer = foundation::MsgIssue::YES_OPTION;
            editor.reportCancelEdit();
            settle(editor);
        }
        // The editor is destroyed before the layout is read from disk, so what is checked is the
        // stored file and not the working document.
        i_pEditor.reset();
        jobstore::LayoutDir layout(0, layoutDir(0) + QLatin1Char('/') + layoutName());
        ASSERT_NE(layout.getLayoutParam(), nullptr);
        EXPECT_EQ(layout.getLayoutParam()->getClipAccepted(), c.stored);
    }
}

// A no to the question whether the print may cut a job sticking out keeps the window open and
// changes nothing: Cancel then closes without asking, and the stored documents and the jobs'
// status stay as they were, also where an earlier Update had given the leave.
TEST_F(JobEditorWindowTest, ANoToTheCutLeavesNothingForCancelToAsk)
{
    struct RefusalCase {
        const char *name;
        bool letBefore;  // an earlier Update stored the leave with the layout
    };
    const RefusalCase cases[] = {{"LeaveStoredBefore", true}, {"NoLeaveBefore", false}};
    jobstore::AbDirControler *dirs = jobstore::AbDirControler::forMethod(0);
    ASSERT_NE(dirs, nullptr);
    // Lets the store find the job folders, so that it can give the status of both jobs before the
    // editor is opened.
    ASSERT_TRUE(dirs->listupDirs());
    for (const RefusalCase &c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The job saved sticking 10 mm past the area's far scan edge.
            AbJobEditor &editor = open();
            placeSecondJobPastTheFarEdge(editor, 10.0);
            if (HasFatalFailure())
                return;
            // This preparing Update is answered with yes, so the job is stored sticking out and
            // the layout with the leave. The Update tested further down then meets the same
            // question without any edit in between.
            i_oPresenter.iAnswer = foundation::MsgIssue::YES_OPTION;
            editor.reportUpdateParam();
            settle(editor);
            ASSERT_TRUE(editor.isSaved()) << guidance(editor).toStdString();
            i_pEditor.reset();
        }
        // For the case without a leave, the one just stored is taken out of the layout file again,
        // while the job stays where it sticks out.
        if (!c.letBefore) {
            jobstore::LayoutDir layout(0, layoutDir(0) + QLatin1Char('/') + layoutName());
            ASSERT_NE(layout.getLayoutParam(), nullptr);
            layout.getLayoutParam()->setClipAccepted(std::nullopt);
            ASSERT_TRUE(layout.saveLayoutParam());
        }
        // Taken after all preparation, so only the refused Update and the Cancel can cause a
        // difference.
        const auto before = snapshot();
        QList<int> statuses;
        for (int n : {1, 2})
            statuses << dirs->getJobStatus(key(n));

        AbJobEditor &editor = open();
        // Removes the question of the preparing Update. The counts below then start from zero.
        i_oPresenter.sQuestion_l.clear();
        i_oPresenter.iAnswer = foundation::MsgIssue::NO_OPTION;
        editor.reportUpdateParam();
        settle(editor);
        ASSERT_EQ(i_oPresenter.sQuestion_l.size(), 1) << "the question whether to cut";
        EXPECT_TRUE(editor.isVisible());
        EXPECT_FALSE(editor.isSaved());

        editor.reportCancelEdit();
        settle(editor);
        // The count is still the one question of the Update, so Cancel asked nothing: the refused
        // Update left no difference in the working documents.
        EXPECT_EQ(i_oPresenter.sQuestion_l.size(), 1)
            << "Cancel asks: " << i_oPresenter.sQuestion_l.last().toStdString();
        EXPECT_FALSE(editor.isVisible());
        i_pEditor.reset();
        EXPECT_EQ(snapshot(), before);
        for (int n : {1, 2})
            EXPECT_EQ(dirs->getJobStatus(key(n)), statuses.at(n - 1)) << "job " << n;
    }
}

// Looking at jobs changes nothing of them: Cancel puts back the status each job had before the
// editor opened (a failed job stays failed), and only a save makes them ready again.
TEST_F(JobEditorWindowTest, CancelKeepsTheJobsStatusAndASaveMakesThemReady)
{
    using foundation::JobStatLiteral;
    struct StatusCase {
        const char *name;
        int before;
        bool save;
        int after;
    };
    // In the first three cases Cancel has to bring back the status set beforehand. The last one
    // starts from a failed job too, but saves, and becomes ready although no document was changed.
    const StatusCase cases[] = {
        {"FailedStaysFailed", JobStatLiteral::IDX_FAILED, false, JobStatLiteral::IDX_FAILED},
        {"CancelledStaysCancelled", JobStatLiteral::IDX_CANCEL, false, JobStatLiteral::IDX_CANCEL},
        {"ReadyStaysReady", JobStatLiteral::IDX_JOB_STANDBY, false,
         JobStatLiteral::IDX_JOB_STANDBY},
        {"FailedIsReadyAfterASave", JobStatLiteral::IDX_FAILED, true,
         JobStatLiteral::IDX_JOB_STANDBY},
    };
    jobstore::AbDirControler *dirs = jobstore::AbDirControler::forMethod(0);
    ASSERT_NE(dirs, nullptr);
    ASSERT_TRUE(dirs->listupDirs());
    for (const StatusCase &c : cases) {
        SCOPED_TRACE(c.name);
        for (int n : {1, 2})
            ASSERT_TRUE(dirs->setJobStatus(key(n), c.before));
        AbJobEditor &editor = open();
        // Checked while the window is open: both jobs show as being edited whatever their status
        // was. This proves that the status after the close was put back and not just left alone.
        for (int n : {1, 2})
            EXPECT_EQ(JobStatLiteral::getFirstStatus(dirs->getJobStatus(key(n))),
                      JobStatLiteral::IDX_JOB_EDIT);
        if (c.save)
            editor.reportUpdateParam();
        else
            editor.reportCancelEdit();
        settle(editor);
        ASSERT_FALSE(editor.isVisible()) << guidance(editor).toStdString();
        for (int n : {1, 2})
            EXPECT_EQ(JobStatLiteral::getFirstStatus(dirs->getJobStatus(key(n))), c.after);
        i_pEditor.reset();
    }
}

// A change that makes RIP data stale removes it as far as the change reaches: a print change
// from every job (with the tile files), a job's change from that job on; a tiled job keeps its
// raster when only the untiled raster went stale.
TEST_F(JobEditorWindowTest, UpdateRemovesTheRasterTheChangesMadeStale)
{
    // The two arrays tell for the first and the second job whether the raster file and the tile
    // file are still there after the save.
    struct Case {
        const char *name;
        bool secondTiled;
        std::function<void(AbJobEditor &)> change;
        bool ripLeft[2];
        bool tilesLeft[2];
    };
    // Print profile: everything goes. Second case: a new duplicate count leaves the first job's
    // raster good, while the new scale costs the second job both files. Third case: reversing the
    // first job removes its raster, but the tiled second job keeps its own, and the tile files of
    // both stay.
    const Case cases[] = {
        {"PrintProfileChanged", true,
         [](AbJobEditor &editor) {
             editor.getEditingPrintParam()->setDeviceProfileName(QStringLiteral("Another"));
         },
         {false, false},
         {false, false}},
        {"OnlyTheSecondJobNeedsANewRaster", false,
         [](AbJobEditor &editor) {
             editor.getEditingEditParam(key(1))->setDuplicateCount(2);
             editor.getEditingEditParam(key(2))->setScale(foundation::DimDouble(333.0, 444.0));
         },
         {true, false},
         {true, false}},
        {"ReversedFirstJobLeavesTheTiledJob", true,
         [](AbJobEditor &editor) { editor.getEditingEditParam(key(1))->setReverse(true); },
         {false, true},
         {true, true}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList folders;
        for (int n : {1, 2}) {
            const QString folder = orgDir(0) + QLatin1Char('/') + key(n);
            folders << folder;
            // Files with these names are enough, as the test only asks whether they still exist.
            // They are written again for each case because an earlier one may have removed them.
            writeFile(folder + QStringLiteral("/Rip_001.cmyk"));
            writeFile(folder + QStringLiteral("/Tile_01_01.png"));
            jobstore::JobDir job(0, folder);
            XmlEdit *edit = job.getEditParam();
            ASSERT_NE(edit, nullptr);
            // Written for both jobs in each case, so that a second job tiled by one case does not
            // stay tiled in the next.
            edit->setTiling(n == 2 && c.secondTiled);
            ASSERT_TRUE(job.saveEditParam());
        }
        // The edit documents were changed through a separate JobDir. Dropping the store's own
        // objects makes the editor start from the files and not from older documents in memory.
        jobstore::AbDirControler::forMethod(0)->disposeJobDir(key(1));
        jobstore::AbDirControler::forMethod(0)->disposeJobDir(key(2));
        AbJobEditor &editor = open();
        c.change(editor);
        editor.reportUpdateParam();
        settle(editor);
        ASSERT_TRUE(editor.isSaved()) << guidance(editor).toStdString();
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_EQ(QFile::exists(folders.at(i) + QStringLiteral("/Rip_001.cmyk")),
                      c.ripLeft[i]);
            EXPECT_EQ(QFile::exists(folders.at(i) + QStringLiteral("/Tile_01_01.png")),
                      c.tilesLeft[i]);
        }
        i_pEditor.reset();
    }
}

// A window with the main window's job table, as the save sees it.
class ListWindow final : public shell::shelltest::GuidanceMainWindow {
public:
    int getProgress() override { return 0; }
    void setProgress(int) override {}
    void clearProgress() override {}
    void setWindowEnabled(bool) override {}
    void setProgressView(int, qint64) override {}
    void clearProgressView(int) override {}
    void updateProperty() override {}
};

// The two rows start with cycles 3 and 5. An Update without any edit still gives both rows the
// value of the first job, so both end at 3.
TEST_F(JobEditorWindowTest, TheCycleColumnTakesTheFirstJobsValue)
{
    ListWindow window;
    shell::IfMainWindowMediator *previous = shell::IfMainWindowMediator::setInstance(&window);
    {
        shell::JobTabler tabler(i_oMediator, QList<int>{1});
        tabler.setListModel(0);
        // The table lives in this inner block, so the window may hold its address only that long.
        // It is set back to null after the editor is gone and before the table is destroyed.
        window.i_pTabler = &tabler;
        shell::AbJobTableModel *list = tabler.getListModel(0);
        ASSERT_NE(list, nullptr);
        const QString cycle = QString::fromLatin1(shell::JobInfo::CYCLE);
        // The row is looked up by the job's name at each call, so the result does not depend on
        // the order of the rows.
        const auto cycleOf = [&](int n) {
            return list->getJob(list->getJobIndex(key(n)))->get(cycle).toInt();
        };
        for (const auto &[n, value] : QList<QPair<int, int>>{{1, 3}, {2, 5}})
            ASSERT_TRUE(list->changeJob(list->getJobIndex(key(n)),
                                        [&](shell::JobInfo &row) { row.put(cycle, value); }));
        AbJobEditor &editor = open();
        editor.reportUpdateParam();
        settle(editor);
        ASSERT_TRUE(editor.isSaved()) << guidance(editor).toStdString();
        EXPECT_EQ(cycleOf(1), 3);
        EXPECT_EQ(cycleOf(2), 3);
        i_pEditor.reset();
        window.i_pTabler = nullptr;
    }
    shell::IfMainWindowMediator::setInstance(previous);
}

// The jobs against the roll: the twin-roll gap within the tolerance, the roll without a
// media length, the area's end.
TEST_F(JobEditorWindowTest, JobsAgainstTheRoll)
{
    i_pEditor = std::make_unique<TwinRollEditor>(layoutName());
    // The cast holds because the object was made as a TwinRollEditor on the line before; i_pEditor
    // knows it only by its base.
    auto &editor = static_cast<TwinRollEditor &>(*i_pEditor);
    const double margin = editor.getRoundMargin();
    auto *area = dynamic_cast<jobmodel::XmlAreaV *>(editor.getEditingAreaParam());
    ASSERT_NE(area, nullptr);
    area->setScanCentering(false);
    const AbJobEditor::JobList jobs = editor.getJobLister().getJobs();
    for (const auto &job : jobs)
        job->getEditParam()->setScale(foundation::DimDouble(100.0, 100.0));
    // The first job stays at the start of the area, outside the gap and inside the area in each
    // case. Only the second job decides the result.
    placeAt(editor, jobs.at(0), 0.0, 0.0);
    struct Case {
        const char *name;
        double areaFeed;                 // -1: no media length
        std::optional<double> gapLeft;   // the gap from here to +100 mm across
        double x, y;                     // where the second job starts
        const char *key;                 // expected warning; null: passes
    };
    // The numbers fit a job 100 mm wide: starting at 700 + margin - 0.001 it ends 0.004 mm past
    // the gap's edge at 800 with a margin of 0.005, which passes; 0.002 mm more does not. Along an
    // endless roll 60 m is fine, but 100010 mm lies past the limit of 100 m.
    const Case cases[] = {
        {"JustTouchingTheGap", 5000.0, 800.0, 700.0 + margin - 0.001, 0.0, nullptr},
        {"IntoTheGap", 5000.0, 800.0, 700.0 + margin + 0.001, 0.0, "EJ0_EDT032_JOB_MIDDLE_AREA"},
        {"BeyondTheEndOfTheArea", 5000.0, std::nullopt, 0.0, 6000.0, "EJ0_EDT008_JOB_AREA_OUT"},
        {"FarDownAnEndlessRoll", -1.0, std::nullopt, 0.0, 60000.0, nullptr},
        {"BeyondOneHundredMetres", -1.0, std::nullopt, 0.0, 100010.0,
         "EJ1_EDT042_ARRANGE_OUT_MEDIA_FEED"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        area->setPrintArea(foundation::RectDouble(0.0, 0.0, 1600.0, c.areaFeed));
        // The gap is 100 mm wide and 100000 mm long from the start of the feed, so it lies beside
        // the second job wherever a case puts that job along the roll.
        editor.oGap = c.gapLeft ? std::optional(foundation::RectDouble(*c.gapLeft, 0.0, 100.0,
                                                                       100000.0))
                                : std::nullopt;
        placeAt(editor, jobs.at(1), c.x, c.y);
        editor.findChild<gui::GuidancePane *>()->clear();
        EXPECT_EQ(editor._checkJobArrangement(), c.key == nullptr) << guidance(editor).toStdString();
        if (c.key) {
            EXPECT_TRUE(guidance(editor).contains(QLatin1String(c.key)))
                << guidance(editor).toStdString();
        }
        // These findings are refusals shown in the guidance area. None of them may turn into a
        // question that the operator could answer with yes.
        EXPECT_TRUE(i_oPresenter.sQuestion_l.isEmpty());
    }
}

// A single tiled job: its print tiles against the area and the gap.
TEST_F(JobEditorWindowTest, TilesAgainstTheRoll)
{
    // Stores the group again with one job, since the editor class above gives a tiling job only
    // for a single one.
    makeEditorGroup({key(1)});
    i_pEditor = std::make_unique<TwinRollEditor>(layoutName());
    auto &editor = static_cast<TwinRollEditor &>(*i_pEditor);
    editor.bTilingModel = true;
    auto *area = dynamic_cast<jobmodel::XmlAreaV *>(editor.getEditingAreaParam());
    ASSERT_NE(area, nullptr);
    area->setScanCentering(false);
    const std::shared_ptr<EditJobStructure> job = editor.getJobLister().getJobs().first();
    XmlEdit *edit = job->getEditParam();
    // The size across matches the two columns of 100 mm set below, so the two tiles cover the job.
    edit->setScale(foundation::DimDouble(200.0, 100.0));
    edit->setTiling(true);
    edit->setTileScanDivision(2);
    edit->setTileFeedDivision(1);
    edit->setTileScanPositions(QList<std::optional<double>>{100.0, 100.0});
    edit->setTileFeedPositions(QList<std::optional<double>>{100.0});
    edit->setTilePrintTile(QList<QPoint>{QPoint(1, 1), QPoint(2, 1)});
    edit->setTileFreeLocation(true);
    // Makes sure that the check will take the path for tiles. Otherwise the cases below would
    // judge the job as a whole.
    ASSERT_EQ(editor._getTilingEditJob(), job);
    placeTileAt(editor, job, QPoint(1, 1), 0.0, 0.0);
    struct Case {
        const char *name;
        bool gap;        // a gap from 800 to 900 mm across
        double x, y;     // where the second tile starts
        const char *key; // expected warning or question; null: passes
        bool asked;
    };
    // A tile is 100 mm wide. From 1700 it lies wholly past the area's 1600 and is refused; from
    // 1590 it ends at 1690 and only sticks out, which is a question; from 750 it ends at 850 and
    // reaches into the gap that starts at 800.
    const Case cases[] = {
        {"BothInside", false, 300.0, 0.0, nullptr, false},
        {"SecondOutside", false, 1700.0, 0.0, "EJ0_EDT028_TILE_AREA_OUT", false},
        {"SecondSticksOut", false, 1590.0, 0.0, "CJ0_EDT029_TILE_OUT_RANGE", true},
        {"SecondInTheGap", true, 750.0, 0.0, "EJ0_EDT033_TILE_MIDDLE_AREA", false},
    };
    // With no as the answer, the case that asks also ends in false. The comparison with a null key
    // therefore serves for both kinds of finding.
    i_oPresenter.iAnswer = foundation::MsgIssue::NO_OPTION;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        editor.oGap = c.gap ? std::optional(foundation::RectDouble(800.0, 0.0, 100.0, 100000.0))
                            : std::nullopt;
        placeTileAt(editor, job, QPoint(2, 1), c.x, c.y);
        editor.findChild<gui::GuidancePane *>()->clear();
        i_oPresenter.sQuestion_l.clear();
        EXPECT_EQ(editor._checkJobArrangement(), c.key == nullptr) << guidance(editor).toStdString();
        // A question goes to the presenter and a warning to the guidance area, so the text is
        // searched where this case expects it.
        const QString said = c.asked ? i_oPresenter.sQuestion_l.join(u'\n') : guidance(editor);
        if (c.key) {
            EXPECT_TRUE(said.contains(QLatin1String(c.key))) << said.toStdString();
        }
        EXPECT_EQ(i_oPresenter.sQuestion_l.size(), c.asked ? 1 : 0);
    }
}

// A tab is redisplayed only while selected and only for the documents it shows.
TEST_F(JobEditorWindowTest, DocumentChangesRedisplayTheTabsThatShowThem)
{
    RecordingTab *conditions = nullptr;
    EditorTabFactory::registerTab(QStringLiteral("ClConditionsPanel"),
                                  [&conditions](AbJobEditor &, const QString &, int) {
                                      conditions = new RecordingTab;
                                      return conditions;
                                  });
    AbJobEditor &editor = open();
    // The maker refers to a local variable of this test, so it is taken out of the shared factory
    // as soon as the editor is open.
    EditorTabFactory::unregisterTab(QStringLiteral("ClConditionsPanel"));
    RecordingImagePane *image = RecordingImagePane::c_pLast;
    auto *tabs = editor.findChild<QTabWidget *>(QStringLiteral("tp_______"));
    ASSERT_EQ(tabs->count(), 2);
    // The conditions tab is made when first shown.
    const QWidget *shown = showTab(editor, "pl___t202");
    EXPECT_EQ(shown, conditions);
    ASSERT_NE(conditions, nullptr);
    // The editor is told of a change by the address of the document, so the addresses are all this
    // test needs.
    const void *print = editor.getEditingPrintParam();
    const void *area = editor.getEditingAreaParam();
    const void *edit = editor.getEditingEditParam(key(1));
    struct Case {
        const char *name;
        int selected;
        const void *document;
        int imageDisp;
        int conditionsDisp;
    };
    // With the conditions tab in front, print and edit changes redisplay it and an area change
    // does not. With the layout in front, area and edit changes do and a print change does not.
    // The address of the table itself stands for a document that no tab shows.
    const Case cases[] = {
        {"PrintOnConditions", 1, print, 0, 1},  {"AreaOnConditions", 1, area, 0, 0},
        {"EditOnConditions", 1, edit, 0, 1},    {"AreaOnLayout", 0, area, 1, 0},
        {"PrintOnLayout", 0, print, 0, 0},      {"EditOnLayout", 0, edit, 1, 0},
        {"UnknownDocument", 0, &cases, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        tabs->setCurrentIndex(c.selected);
        // The counters are read after the tab was switched, because switching may redisplay a tab
        // by itself and that must not be counted.
        const int imageBefore = image->iDisp;
        const int conditionsBefore = conditions->iDisp;
        editor.refreshParamRelatedColleague(c.document);
        EXPECT_EQ(image->iDisp - imageBefore, c.imageDisp);
        EXPECT_EQ(conditions->iDisp - conditionsBefore, c.conditionsDisp);
    }
}

// Switching tiling on and off swaps the image pane and the tile pane as the first tab; the new
// pane gets the status listener, its settings and its targets.
TEST_F(JobEditorWindowTest, TilingSwapsTheImageAndTilePanes)
{
    EditorTabFactory::registerTab(
        QStringLiteral("VrTileEditPanel"),
        [](AbJobEditor &, const QString &, int) { return new RecordingTilePane; });
    AbJobEditor &editor = open();
    auto *tabs = editor.findChild<QTabWidget *>(QStringLiteral("tp_______"));
    ASSERT_NE(RecordingImagePane::c_pLast, nullptr);
    // The first pane got the listener too, so the checks further down ask of a swapped pane what
    // held at the open.
    EXPECT_EQ(RecordingImagePane::c_pLast->pListener, editor.getPrnStatListener());
    ASSERT_TRUE(editor.getJobLister().getJobs().size() == 2);
    editor.getEditingEditParam(key(1))->setTiling(true);
    editor.reportEditModeChanged();
    QCoreApplication::processEvents();
    // No exec() loop runs in the test, so objects given to deleteLater() would stay. Sending these
    // events by hand removes the pane that was swapped out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(editor.getEditMode(), AbJobEditor::JOB_EDIT_MODE_TILE);
    EXPECT_EQ(tabs->widget(0)->objectName(), QStringLiteral("pl___t203"));
    // The tile pane took the place of the image pane at index 0 and was not added beside it.
    EXPECT_EQ(tabs->count(), 1);
    RecordingTilePane *tile = dynamic_cast<RecordingTilePane *>(tabs->widget(0));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->pListener, editor.getPrnStatListener());
    EXPECT_EQ(tile->iLoad, 1);
    EXPECT_EQ(tile->pJob, editor.getJobLister().getJobs().first());
    EXPECT_GE(tile->iDisp, 1);

    editor.getEditingEditParam(key(1))->setTiling(false);
    editor.reportEditModeChanged();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(editor.getEditMode(), AbJobEditor::JOB_EDIT_MODE_JOBS);
    EXPECT_EQ(tabs->widget(0)->objectName(), QStringLiteral("pl___t200"));
    EXPECT_EQ(tabs->count(), 1);
    // Fetched from the tab widget again, because switching back brings another pane that has to be
    // given its jobs and listener anew. The pane seen at the start of the test may be gone.
    auto *image = dynamic_cast<RecordingImagePane *>(tabs->widget(0));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->i_oJob_l.size(), 2);
    EXPECT_EQ(image->pListener, editor.getPrnStatListener());
    EditorTabFactory::unregisterTab(QStringLiteral("VrTileEditPanel"));
}

// The window opens as it was closed.
TEST_F(JobEditorWindowTest, TheWindowKeepsItsBounds)
{
    AbJobEditor &editor = open();
    editor.setGeometry(40, 30, 820, 640);
    QCoreApplication::processEvents();
    editor.reportCancelEdit();
    settle(editor);
    ASSERT_FALSE(editor.isVisible());
    settings::PropEditorWindow &stored = settings::PropEditorWindow::getInstance();
    EXPECT_EQ(stored.getInteger(QStringLiteral("Width")), 820);
    EXPECT_EQ(stored.getInteger(QStringLiteral("Height")), 640);
    // Drops the settings in memory, so the size of the second window has to come from what the
    // close stored.
    settings::PropEditorWindow::disposeInstance();
    i_pEditor.reset();
    AbJobEditor &again = open();
    EXPECT_EQ(again.geometry().size(), QSize(820, 640));
}

// A keyed tab with a split, keeping its divider in the editor window settings.
class SplitTab final : public gui::AbMappablePanel {
public:
    // The panel is built from this constructor so that the virtual steps for creating and laying
    // out its parts reach the overrides of this class.
    SplitTab() : gui::AbMappablePanel(QStringLiteral("pl___t202")) { _buildPanel(); }
    void loadProperty() override
    {
        ++iLoad;
        settings::PropEditorWindow &stored = settings::PropEditorWindow::getInstance();
        const int top = stored.getInteger(QStringLiteral("PrintSplitV"));
        // The two sizes add up to the splitter's height, so the divider lands at the stored value.
        // Before the first layout the height can be too small, so the lower part gets at least
        // 100: a stored 150 with a height of 30 gives 150 and 100, with a height of 600 it gives
        // 150 and 450.
        pSplit->setSizes({top, qMax(pSplit->height(), top + 100) - top});
        gui::AbMappablePanel::loadProperty();
    }
    void updateProperty() override
    {
        ++iUpdate;
        settings::PropEditorWindow::getInstance().set(QStringLiteral("PrintSplitV"),
                                                      pSplit->sizes().first());
        gui::AbMappablePanel::updateProperty();
    }
    QSplitter *pSplit = nullptr;
    int iLoad = 0;
    int iUpdate = 0;

protected:
    void _createComponents() override
    {
        pSplit = new QSplitter(Qt::Vertical, this);
        pSplit->addWidget(new QWidget);
        pSplit->addWidget(new QWidget);
        // The lower part takes the extra height when the window grows, so the divider keeps its
        // distance from the top.
        pSplit->setStretchFactor(1, 1);
    }
    void _layoutComponents() override
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(pSplit);
    }
};

// The other tabs load their settings with the window and store them when it closes.
TEST_F(JobEditorWindowTest, TabsKeepTheirSettings)
{
    SplitTab *tab = nullptr;
    EditorTabFactory::registerTab(QStringLiteral("ClConditionsPanel"),
                                  [&tab](AbJobEditor &, const QString &, int) {
                                      tab = new SplitTab;
                                      return tab;
                                  });
    AbJobEditor &editor = open();
    const QWidget *shown = showTab(editor, "pl___t202");
    EXPECT_EQ(shown, tab);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->iLoad, 1);
    const int height = tab->pSplit->height();
    // Leaves more than 50 for the lower part once the divider is put at 150, so that the splitter
    // can hold the sizes asked for.
    ASSERT_GT(height, 200);
    tab->pSplit->setSizes({150, height - 150});
    editor.reportCancelEdit();
    settle(editor);
    ASSERT_FALSE(editor.isVisible());
    EXPECT_EQ(tab->iUpdate, 1);
    // A new settings object has to find the 150 again, so it must have been stored by the close
    // and not just kept in memory.
    settings::PropEditorWindow::disposeInstance();
    EXPECT_EQ(settings::PropEditorWindow::getInstance().getInteger(QStringLiteral("PrintSplitV")), 150);

    i_pEditor.reset();
    AbJobEditor &again = open();
    EditorTabFactory::unregisterTab(QStringLiteral("ClConditionsPanel"));
    shown = showTab(again, "pl___t202");
    EXPECT_EQ(shown, tab);
    // The count is 1 and not 2 because this is a new SplitTab, which loaded its own settings once.
    EXPECT_EQ(tab->iLoad, 1);
    EXPECT_EQ(tab->pSplit->sizes().first(), 150);
}

// A colour or conditions tab stand-in: notes each call it gets, in order, with the divider setting
// it read and the print document it was given. It asks for more room than the other tabs.
class CallRecordingTab final : public gui::AbMappablePanel,
                               public IfColorEditTab,
                               public IfConditionsTab,
                               public IfJobEditorColleague,
                               public IfDeviceProfileRelatedColleague {
public:
    explicit CallRecordingTab(const QString &key) : gui::AbMappablePanel(key) { _buildPanel(); }
    // Larger than the other tabs, so that the window's limits depend on this tab. The width of
    // 1010 is also searched for in the stored rooms by the test with the value out of range; a
    // change here has to be made there as well.
    QSize minimumSizeHint() const override { return {1010, 760}; }
    QSize sizeHint() const override { return {1030, 790}; }
    // The word noted carries the divider setting as it was at this moment. A tab that loaded too
    // early or from another settings object would note another number.
    void loadProperty() override
    {
        sCall_l << QStringLiteral("load %1").arg(settings::PropEditorWindow::getInstance().getInteger(
                       QStringLiteral("PrintSplitV")));
    }
    void updateProperty() override { sCall_l << QStringLiteral("keep"); }
    // The class serves as either tab, and the editor uses a different call for each. "jobs" in the
    // record means it was treated as the colour tab, "print" from the overload below that it was
    // treated as the conditions tab.
    void forceSetTarget(const QList<std::shared_ptr<EditJobStructure>> &jobs,
                        jobmodel::XmlPrint *print) override
    {
        sCall_l << QStringLiteral("jobs");
        oJob_l = jobs;
        pPrint = print;
    }
    // An empty list gives a null job here instead of an access past its end.
    std::shared_ptr<EditJobStructure> forceGetEditingJob() const override { return oJob_l.value(0); }
    void forceSetTarget(jobmodel::XmlPrint *print) override
    {
        sCall_l << QStringLiteral("print");
        pPrint = print;
    }
    void forceDisp() override { sCall_l << QStringLiteral("disp"); }
    void forceDeviceProfileChanged() override { sCall_l << QStringLiteral("profile"); }

    QStringList sCall_l;
    QList<std::shared_ptr<EditJobStructure>> oJob_l;
    jobmodel::XmlPrint *pPrint = nullptr;

protected:
    void _createComponents() override {}
    void _layoutComponents() override {}
};

// The colour and conditions tabs of the editor, made by CallRecordingTab, noted by key.
class RecordedTabs {
public:
    RecordedTabs()
    {
        for (const char *name : {"ClJobsColorEditPanel", "ClConditionsPanel"})
            EditorTabFactory::registerTab(QLatin1String(name),
                                          [this](AbJobEditor &, const QString &key, int) {
                                              auto *tab = new CallRecordingTab(key);
                                              // A tab made a second time under the same key
                                              // replaces the earlier entry. The pointers are not
                                              // owned here: a test that destroys an editor and
                                              // goes on with the same object clears the map.
                                              oMade_m.insert(key, tab);
                                              return tab;
                                          });
    }
    ~RecordedTabs()
    {
        EditorTabFactory::unregisterTab(QStringLiteral("ClJobsColorEditPanel"));
        EditorTabFactory::unregisterTab(QStringLiteral("ClConditionsPanel"));
    }
    QString callsOf(const char *key) const
    {
        const CallRecordingTab *tab = oMade_m.value(QLatin1String(key));
        // A tab that was never made gives words of its own, so a failed comparison tells it apart
        // from a tab that was made but not called.
        return tab ? tab->sCall_l.join(QLatin1Char(' ')) : QStringLiteral("not made");
    }
    QMap<QString, CallRecordingTab *> oMade_m;
};

// The first open of a process makes the colour and conditions tabs at once; a later open makes
// each when it is first shown: once, in its place under its title, reading the window settings
// and given the editor's working documents as the first open did, before it displays, while the
// window opened at the same size with the same limits. Only a tab that was made keeps its
// settings at the close.
TEST_F(JobEditorWindowTest, HiddenTabsAreMadeWhenFirstShown)
{
    struct Case {
        const char *name;
        const char *key;
        int index;
        const char *atOpen; // the calls the first open's tab had by the end of the open
    };
    const Case cases[] = {
        {"Colour", "pl___t201", 1, "load 180 jobs"},
        {"Conditions", "pl___t202", 2, "load 180 print"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AbJobEditor::forgetTabRooms();
        // A value of its own for the divider, so that "load 180" in the records proves that the
        // tab read the window settings.
        settings::PropEditorWindow::getInstance().set(QStringLiteral("PrintSplitV"), 180);
        RecordedTabs tabs;
        AbJobEditor &first = open();
        // With the rooms forgotten, the size of the two tabs is not known, so the first open has
        // to make both. Neither record holds a "disp", as neither tab is in front.
        EXPECT_EQ(tabs.oMade_m.size(), 2);
        EXPECT_EQ(tabs.callsOf(c.key), QLatin1String(c.atOpen));
        const QSize firstMinimum = first.minimumSize();
        const QRect firstBounds = first.geometry();
        const QString title =
            first.findChild<QTabWidget *>(QStringLiteral("tp_______"))->tabText(c.index);
        first.reportCancelEdit();
        settle(first);
        i_pEditor.reset();
        settings::PropEditorWindow::disposeInstance();
        // The pointers belong to the destroyed first window. With the map empty, whatever appears
        // in it from here on was made by the second one.
        tabs.oMade_m.clear();

        AbJobEditor &editor = open();
        auto *pane = editor.findChild<QTabWidget *>(QStringLiteral("tp_______"));
        ASSERT_EQ(pane->count(), 3);
        EXPECT_TRUE(tabs.oMade_m.isEmpty());
        // The second window has not made the large tabs, yet it must have the same limits and
        // bounds as the one that did, so the learned rooms have to be counted in.
        EXPECT_EQ(editor.minimumSize(), firstMinimum);
        EXPECT_EQ(editor.geometry(), firstBounds);
        EXPECT_EQ(pane->widget(c.index)->objectName(), QLatin1String(c.key));

        QWidget *shown = showTab(editor, c.key);
        // Showing one tab makes that one and leaves the other hidden tab unmade.
        ASSERT_EQ(tabs.oMade_m.keys(), QStringList{QLatin1String(c.key)});
        CallRecordingTab *tab = tabs.oMade_m.value(QLatin1String(c.key));
        EXPECT_EQ(shown, tab);
        EXPECT_EQ(pane->currentIndex(), c.index);
        EXPECT_EQ(pane->tabText(c.index), title);
        EXPECT_EQ(tab->pPrint, editor.getEditingPrintParam());
        if (QLatin1String(c.key) == QLatin1String("pl___t201")) {
            EXPECT_EQ(tab->oJob_l, editor.getJobLister().getJobs());
        }
        EXPECT_EQ(editor.minimumSize(), firstMinimum);
        // Shown again, it is the same tab.
        showTab(editor, "pl___t200");
        EXPECT_EQ(showTab(editor, c.key), tab);
        EXPECT_EQ(tabs.oMade_m.size(), 1);

        editor.reportCancelEdit();
        settle(editor);
        ASSERT_FALSE(editor.isVisible());
        // The record begins with the same calls as at the first open, then has one "disp" for each
        // of the two showings, and "keep" from the close.
        EXPECT_EQ(tabs.callsOf(c.key), QLatin1String(c.atOpen) + QStringLiteral(" disp disp keep"));
        i_pEditor.reset();
    }
}

// What reaches the colour and conditions tabs makes those not shown yet first, so each gets the
// calls it would have had had it been made at the open.
TEST_F(JobEditorWindowTest, ReportsReachTabsNotShownYet)
{
    struct Case {
        const char *name;
        std::function<void(AbJobEditor &)> report;
        const char *colour;
        const char *conditions;
    };
    // The first two words of each record come from making the tab, the rest from the report
    // itself. A new job order or edited job repeats "jobs" for the colour tab alone; a changed
    // profile reaches both tabs; asking for the colour choice makes them and adds nothing.
    const Case cases[] = {
        {"ProfileChanged", [](AbJobEditor &e) { e.reportProfileChanged(); },
         "load 180 jobs profile", "load 180 print profile"},
        {"JobOrderChanged", [](AbJobEditor &e) { e.reportJobOrderChanged(); },
         "load 180 jobs jobs", "load 180 print"},
        {"EditJobChanged", [](AbJobEditor &e) { e.reportEditJobChanged(); },
         "load 180 jobs jobs", "load 180 print"},
        {"ColourChoiceAsked",
         [](AbJobEditor &e) {
             EXPECT_EQ(e.getEditingColorSelectedEditParams(),
                       QList<jobmodel::XmlEdit *>{e.getEditingEditParam(key(1))});
         },
         "load 180 jobs", "load 180 print"},
        // The tabs save the presets they opened, then keep their settings at the close.
        {"Update", [](AbJobEditor &e) { e.reportUpdateParam(); }, "load 180 jobs keep",
         "load 180 print keep"},
    };
    settings::PropEditorWindow::getInstance().set(QStringLiteral("PrintSplitV"), 180);
    {
        // The first open makes the tabs at once.
        RecordedTabs first;
        // Only the learning of the rooms matters here. After it, the editors opened in the loop
        // start with both tabs unmade.
        open();
        i_pEditor.reset();
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecordedTabs tabs;
        AbJobEditor &editor = open();
        ASSERT_TRUE(tabs.oMade_m.isEmpty());
        c.report(editor);
        settle(editor);
        EXPECT_EQ(tabs.callsOf("pl___t201"), QLatin1String(c.colour));
        EXPECT_EQ(tabs.callsOf("pl___t202"), QLatin1String(c.conditions));
        auto *pane = editor.findChild<QTabWidget *>(QStringLiteral("tp_______"));
        // Making the tabs for a report must not bring them to the front: the layout tab stays
        // selected, and both tabs stand at their own places behind it.
        EXPECT_EQ(pane->currentIndex(), 0);
        EXPECT_EQ(pane->widget(1), tabs.oMade_m.value(QStringLiteral("pl___t201")));
        EXPECT_EQ(pane->widget(2), tabs.oMade_m.value(QStringLiteral("pl___t202")));
        i_pEditor.reset();
    }
}

// The rooms the colour and conditions tabs took are kept in the installation at the close: the
// first open of a new process on it leaves both tabs to their first showing, at the size and
// with the limits of an open that makes them, while a file that does not fit this program,
// screen and font, or that is damaged, makes them at once as on an installation no editor was
// open on; that close writes a good file again.
TEST_F(JobEditorWindowTest, HiddenTabRoomsOutliveTheProcess)
{
    struct Case {
        const char *name;
        std::function<void()> between; // after the first process, before the next one opens
        // True when the next open must leave both tabs unmade because the stored rooms fit; false
        // when it must make them as on a first open.
        bool standIns;
        bool otherFont; // the next processes run with a larger font
    };
    const QFont font = QApplication::font();
    QFont larger = font;
    larger.setPointSizeF(font.pointSizeF() * 1.5);
    const Case cases[] = {
        {"SameInstallation", [] {}, true, false},
        {"OtherFont", [&larger] { QApplication::setFont(larger); }, false, true},
        {"DamagedFile",
         [] {
             // Half of the file's bytes are written back, so the file exists and can be opened but
             // its content breaks off.
             QFile file(EditorTabRooms::filePath());
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             const QByteArray bytes = file.readAll();
             file.resize(0);
             file.write(bytes.left(bytes.size() / 2));
         },
         false, false},
        {"RoomOutOfRange",
         [] {
             QByteArray bytes = readBytes(EditorTabRooms::filePath());
             // Makes sure the number to be replaced is there, the minimum width given by
             // CallRecordingTab. Without it the file would stay good and the case would test
             // nothing.
             ASSERT_TRUE(bytes.contains("1010"));
             QFile file(EditorTabRooms::filePath());
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write(bytes.replace("1010", "99999999"));
         },
         false, false},
        {"NoFile", [] { QFile::remove(EditorTabRooms::filePath()); }, false, false},
    };
    settings::PropEditorWindow::getInstance().set(QStringLiteral("PrintSplitV"), 180);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AbJobEditor::forgetTabRooms();
        QSize minimum;
        QRect bounds;
        {
            RecordedTabs tabs;
            AbJobEditor &first = open();
            ASSERT_EQ(tabs.oMade_m.size(), 2);
            minimum = first.minimumSize();
            bounds = first.geometry();
            first.reportCancelEdit();
            settle(first);
            i_pEditor.reset();
        }
        ASSERT_TRUE(QFileInfo::exists(EditorTabRooms::filePath()));
        settings::PropEditorWindow::disposeInstance();
        // Forgets what this process learned but leaves the file in place. The next open then has
        // only the file to go by, like a new process.
        AbJobEditor::forgetTabRoomsOfProcess();
        c.between();

        RecordedTabs tabs;
        AbJobEditor &editor = open();
        EXPECT_EQ(tabs.oMade_m.size(), c.standIns ? 0 : 2);
        // With a larger font the frame around the tabs takes more room: the open that made the
        // tabs is the measure.
        if (!c.otherFont) {
            EXPECT_EQ(editor.minimumSize(), minimum);
            EXPECT_EQ(editor.geometry(), bounds);
        }
        // Both tabs are shown, so whichever way the open went, their real sizes are known by the
        // close, which has to leave a good file behind.
        showTab(editor, "pl___t201");
        showTab(editor, "pl___t202");
        EXPECT_EQ(tabs.oMade_m.size(), 2);
        if (!c.otherFont) {
            EXPECT_EQ(editor.minimumSize(), minimum);
        }
        // Measured again because the larger font may have changed it. The window opened last is
        // compared with this value.
        minimum = editor.minimumSize();
        editor.reportCancelEdit();
        settle(editor);
        i_pEditor.reset();

        // What that close wrote serves the process after it.
        AbJobEditor::forgetTabRoomsOfProcess();
        RecordedTabs last;
        AbJobEditor &third = open();
        // No tab made means that the file written by the last close was accepted, also in the
        // cases where the one before it was damaged, out of range or missing.
        EXPECT_TRUE(last.oMade_m.isEmpty());
        EXPECT_EQ(third.minimumSize(), minimum);
        i_pEditor.reset();
        // The font belongs to the whole application, so it is put back at the end of each case.
        QApplication::setFont(font);
    }
}

// The close writes the installation's rooms only when a room learned differs from them.
TEST_F(JobEditorWindowTest, HiddenTabRoomsAreWrittenOnlyWhenChanged)
{
    AbJobEditor::forgetTabRooms();
    {
        RecordedTabs tabs;
        AbJobEditor &first = open();
        first.reportCancelEdit();
        settle(first);
        i_pEditor.reset();
    }
    const QString path = EditorTabRooms::filePath();
    const QByteArray written = readBytes(path);
    ASSERT_FALSE(written.isEmpty());
    // A time well in the past, so that a rewrite cannot fall on the same time stamp by chance.
    const QDateTime past = QDateTime::currentDateTimeUtc().addDays(-2);
    auto stamp = [&path, &past] {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(past, QFileDevice::FileModificationTime));
    };
    stamp();
    // The rooms known before come from the file in the first round and from the process's memory
    // in the second. Neither may lead to a write when the tabs turn out to need the same room.
    for (bool newProcess : {true, false}) {
        SCOPED_TRACE(newProcess ? "NewProcess" : "SameProcess");
        if (newProcess)
            AbJobEditor::forgetTabRoomsOfProcess();
        RecordedTabs tabs;
        AbJobEditor &editor = open();
        // Showing the tabs makes them, so their rooms are learned once more. Without this the
        // close would have nothing to compare and the test would prove nothing.
        showTab(editor, "pl___t201");
        showTab(editor, "pl___t202");
        ASSERT_EQ(tabs.oMade_m.size(), 2);
        editor.reportCancelEdit();
        settle(editor);
        i_pEditor.reset();
        // The old time stamp still being there shows that the file was not written at all, not
        // even with the same bytes.
        EXPECT_EQ(QFileInfo(path).lastModified().toUTC(), past);
        EXPECT_EQ(readBytes(path), written);
    }
}

// The edit mode from the first job and the layout: pages first, then tiling, then layering;
// the separation editors always edit pages.
TEST_F(JobEditorWindowTest, EditModes)
{
    struct Case {
        const char *name;
        int method;
        int pages;
        bool tiled;
        int groupKind;
        int mode;
    };
    using foundation::JobStatLiteral;
    // TiledTwoPages has both reasons and ends in page mode, so pages come before tiling. The two
    // separation cases have a single untiled page and still end in page mode, so there the method
    // decides.
    const Case cases[] = {
        {"OnePage", 0, 1, false, JobStatLiteral::IDX_GRP_NONE, AbJobEditor::JOB_EDIT_MODE_JOBS},
        {"TiledTwoPages", 0, 2, true, JobStatLiteral::IDX_GRP_NONE,
         AbJobEditor::JOB_EDIT_MODE_PAGE},
        {"TiledOnePage", 0, 1, true, JobStatLiteral::IDX_GRP_NONE,
         AbJobEditor::JOB_EDIT_MODE_TILE},
        {"Layered", 0, 1, false, JobStatLiteral::IDX_GRP_LAYERED,
         AbJobEditor::JOB_EDIT_MODE_COMPOSITE},
        {"ApplicationSeparation", 1, 1, false, JobStatLiteral::IDX_GRP_NONE,
         AbJobEditor::JOB_EDIT_MODE_PAGE},
        {"RipSeparation", 2, 1, false, JobStatLiteral::IDX_GRP_NONE,
         AbJobEditor::JOB_EDIT_MODE_PAGE},
    };
    // Starts at 10 to keep clear of the two jobs the fixture has already stored.
    int next = 10;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString job = key(next++);
        makeStoredJob(c.method, job);
        {
            // These objects go at the end of the block, so the editor opened below reads the files
            // and shares nothing with them.
            jobstore::JobDir dir(c.method, orgDir(c.method) + QLatin1Char('/') + job);
            dir.getSpoolInfo()->setPages(c.pages);
            ASSERT_TRUE(dir.saveSpoolInfo());
            dir.getEditParam()->setTiling(c.tiled);
            ASSERT_TRUE(dir.saveEditParam());
            dir.createRipInfo();
            ASSERT_TRUE(dir.saveRipInfo());
            jobstore::LayoutDir layout(c.method, layoutDir(c.method) + QLatin1Char('/') + job);
            layout.getLayoutParam()->setGroupKind(c.groupKind);
            ASSERT_TRUE(layout.saveLayoutParam());
            auto area = std::make_unique<jobmodel::XmlAreaV>();
            area->setDefaults();
            ASSERT_TRUE(layout.saveAreaParam(std::move(area)));
        }
        // Set before the editor is made, because the jobs of this case are stored under this print
        // method.
        EditorControler::getInstance().setMethod(c.method);
        if (c.method == 1)
            i_pEditor = std::make_unique<ModelJobEditor<AbVrApJobEditor>>(job);
        else if (c.method == 2)
            i_pEditor = std::make_unique<ModelJobEditor<AbVrRpJobEditor>>(job);
        else
            i_pEditor = std::make_unique<ModelJobEditor<AbVrClJobEditor>>(job);
        EXPECT_EQ(i_pEditor->getJobLister().getJobs().size(), 1);
        EXPECT_EQ(i_pEditor->getEditMode(), c.mode);
        i_pEditor->reportCancelEdit();
        settle(*i_pEditor);
        i_pEditor.reset();
    }
}

// A flatbed colour editor of printer 2.
class FlatbedEditor final : public AbFlClJobEditor {
public:
    explicit FlatbedEditor(const QString &layout) : AbFlClJobEditor(layout, nullptr) { _open(); }
    std::shared_ptr<settings::AbPropModel> _getModelProperty() const override
    {
        return settings::Controlers::getModelControler()->getModelProperty(2);
    }
};

// Special-colour composition on a flatbed that composes: refused with a group of jobs.
TEST_F(JobEditorWindowTest, FlatbedCompositionWithAGroupOfJobs)
{
    // The printer has to be there before the editor opens, as the editor class above asks for the
    // model of printer 2.
    addPrinter(2, QStringLiteral("060101"));
    i_pEditor = std::make_unique<FlatbedEditor>(layoutName());
    auto &editor = static_cast<FlatbedEditor &>(*i_pEditor);
    const std::shared_ptr<settings::AbPropModel> model = editor._getModelProperty();
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(model->isFlat());
    // The refusal is about flatbed models that can compose. On another model the check might pass
    // for a different reason, so this is settled first.
    ASSERT_TRUE(model->isSimultaneouslyCompositionable() || model->isLayeredCompositionable());
    struct Case {
        const char *name;
        bool overprint;
        bool composeSecond;
        const char *key;
    };
    const Case cases[] = {
        {"NoComposition", false, false, nullptr},
        {"OverprintOnTwoJobs", true, false, "EJ0_EDT048_GROUPED_JOB_SP_CL_COMPOSITION"},
        {"OneJobComposes", false, true, "EJ0_EDT048_GROUPED_JOB_SP_CL_COMPOSITION"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both settings are written in each case, so the overprint of the second case is off again
        // when the third looks at a single composing job.
        editor.getEditingPrintParam()->setSpecialColorOverPrint(c.overprint);
        editor.getEditingEditParam(key(2))->setSpecialColorComposition(c.composeSecond);
        editor.findChild<gui::GuidancePane *>()->clear();
        EXPECT_EQ(editor._checkSpecialColorComposition(), c.key == nullptr);
        if (c.key) {
            EXPECT_TRUE(guidance(editor).contains(QLatin1String(c.key)))
                << guidance(editor).toStdString();
        }
    }
}

// The status listener passes media changes to the objects that follow them, only.
TEST(ImageEditPrnStatListenerTest, MediaChangesReachTheMediaPanels)
{
    struct MediaPanel final : QWidget, IfMediaStatusChanged {
        void mediaStatusChanged() override { ++iCalls; }
        int iCalls = 0;
    };
    // Declared before the listener, so these objects outlive it.
    MediaPanel first;
    MediaPanel second;
    QWidget other;
    ImageEditPrnStatListener listener;
    listener.addPrnStatRelatedObject(&first);
    // A widget without the media interface may be added too. It is passed over when a change is
    // sent out and must not stop the delivery to the one after it.
    listener.addPrnStatRelatedObject(&other);
    listener.addPrnStatRelatedObject(&second);
    const settings::PrnStatEvent event(static_cast<const settings::AbPrnStat *>(nullptr));
    listener.mediaStatusChanged(event);
    // A change of ink reaches the listener as well but is not passed on, so both counters stay at
    // 1.
    listener.inkStatusChanged(event);
    EXPECT_EQ(first.iCalls, 1);
    EXPECT_EQ(second.iCalls, 1);
    listener.removePrnStatRelatedObject(&first);
    // After the removal only the second panel is called: the first stays at 1 and the second goes
    // to 2.
    listener.mediaStatusChanged(event);
    EXPECT_EQ(first.iCalls, 1);
    EXPECT_EQ(second.iCalls, 2);
    listener.clearPrnStatRelatedObjects();
    listener.mediaStatusChanged(event);
    EXPECT_EQ(second.iCalls, 2);
}

// The title's 34 is made up of 28 colour editors and 3 for each of the two separations. The test
// counts them by looking up each model code under each prefix.
TEST(JobEditorClassTable, ThirtyFourModelEditorsAreFiled)
{
    ASSERT_TRUE(registerEditorClasses());
    foundation::ClassRegistry &registry = foundation::ClassRegistry::getInstance();
    QSet<QString> codes;
    // Dropping the first 8 characters, as in "ClEditor", leaves the model code. Since a set holds
    // each code once, a model with editors of several kinds counts as one.
    for (const EditorClassEntry &entry : c_oEditorClass_a)
        codes.insert(QLatin1String(entry.sName).mid(8));
    EXPECT_EQ(codes.size(), 28);
    // Every model has a colour editor; the separations three roll models; "Vq" none.
    const QList<QPair<const char *, int>> expected{{"Cl", 28}, {"Ap", 3}, {"Rp", 3}, {"Vq", 0}};
    for (const auto &[prefix, count] : expected) {
        int found = 0;
        for (const QString &code : codes)
            found += registry
                         .findJobEditor(QStringLiteral("rip.editor.") + QLatin1String(prefix) +
                                        QStringLiteral("Editor") + code)
                         .has_value()
                ? 1
                : 0;
        EXPECT_EQ(found, count) << prefix;
    }
    EXPECT_FALSE(registry.findJobEditor(QStringLiteral("rip.editor.ApEditor020201")).has_value());
    EXPECT_FALSE(registry.findJobEditor(QStringLiteral("rip.editor.VqEditor010201")).has_value());
    // The registry is shared by the whole process, so the classes are taken out again for the
    // tests that follow.
    unregisterEditorClasses();
}

TEST(JobEditorClassTable, AnEntryOfAnUnknownBaseIsRefusedNotFiled)
{
    // A base past the four kinds is not taken for any of them.
    const EditorClassEntry unknown{"ClEditor999999", static_cast<EditorBase>(4)};
    try {
        registerEditorClass(unknown);
        // Reached only when no exception came. A different exception would not be caught here and
        // would fail the test as well.
        ADD_FAILURE() << "an unknown base was filed";
    } catch (const std::invalid_argument &refused) {
        EXPECT_TRUE(
            QString::fromStdString(refused.what()).contains(QLatin1String("ClEditor999999")))
            << refused.what();
    }
    // Refusing is not enough by itself: the class must not have been filed before the exception
    // was thrown.
    EXPECT_FALSE(foundation::ClassRegistry::getInstance()
                     .findJobEditor(QStringLiteral("rip.editor.ClEditor999999"))
                     .has_value());
}

} // namespace
} // namespace kelp::editor
