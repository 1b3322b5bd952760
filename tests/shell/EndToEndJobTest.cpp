// A job's whole life driven through the main window's actions, as an operator drives it: a
// PDF taken in through the add-files dialog and spooled, RIPped and printed to a File port,
// backed up, deleted and restored, and printed again with the same printer data; then deleted
// and restored once more by dropping the archive on the job list.
#include "FileDialogTestSupport.h"
#include "MainWindowTestSupport.h"

#include "../common/VexPrintImage.h"

#include "shell/AbJobTableModel.h"
#include "shell/AbJobTabler.h"
#include "shell/JobInfo.h"
#include "shell/ui/ArchiveWorker.h"
#include "shell/ui/JobListDropTargetAdapter.h"

#include "engine/JobControler.h"
#include "engine/OrbJobBuilder.h"
#include "engine/OrbJobChanneler.h"

#include "jobstore/AbEditableDirControler.h"
#include "jobstore/BackupProcessor.h"
#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"
#include "jobstore/RestoreProcessor.h"
#include "jobstore/ui/BackupAccessory.h"
#include "jobstore/ui/RestoreAccessory.h"
#include "jobstore/ui/SpoolFileSelector.h"

#include "jobmodel/XmlAreaV.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlPrint.h"

#include "settings/AbPrnStatControler.h"
#include "settings/AccessXml.h"
#include "settings/PrinterEnv.h"
#include "settings/PrnStatControlers.h"
#include "settings/PropPortFile.h"

#include "gui/ActionMapper.h"
#include "gui/ComponentEvent.h"

#include "foundation/logging/JobStatLiteral.h"
#include "foundation/logging/MethodLiteral.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/values/RectDouble.h"

#include "gui/ui/SafetyProgressBar.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QItemSelectionModel>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTextEdit>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QFile>
#include <gtest/gtest.h>

#include <functional>

namespace kelp::shell::shelltest {
namespace {

// This number ties the fixture together: the condition, the copied printer environment and the
// area parameter are all registered or created for it.
constexpr int E2E_PRINTER = 1;
// The index selects both the job store (forMethod) and the list model (getListModel). Using one
// constant keeps the store checks and the row checks on the same set of jobs.
constexpr int E2E_CL = foundation::MethodLiteral::IDX_COLOR;

// The printer's status as the print steps mark it.
class E2ePrinterStatus final : public settings::AbPrnStatControler {
public:
    bool isPrinting() const override { return i_bPrinting.load(); }
    void setPrinting(bool printing) override { i_bPrinting.store(printing); }
    // The stub carries nothing but the printing flag: there is no setup property, and the ink type
    // and colour set statuses below are fixed at 0.
    std::shared_ptr<settings::AbPropPrnSetup> getSetupProperty() const override { return nullptr; }

protected:
    int _getStatusInktype(int) const override { return 0; }
    int _getStatusColorset(int) const override { return 0; }

private:
    // Atomic, so that the flag can be set on one thread and read on another without a lock.
    std::atomic<bool> i_bPrinting{false};
};

class EndToEndJobTest : public MainWindowFixture {
protected:
    EndToEndJobTest()
        : i_oPrevStatus(settings::PrnStatControlers::getInstance().setFactory(
              [](int) -> std::unique_ptr<settings::AbPrnStatControler> {
                  // Each call makes a fresh object whose flag starts as not printing.
                  return std::make_unique<E2ePrinterStatus>();
              }))
    {
        foundation::AppStat::getInstance().setPackageDesc(QStringLiteral("kelp"));
        // An earlier registration under either name is removed before the real class is
        // registered, so that the builder and the selector these tests use are the ones set up
        // here.
        foundation::ClassRegistry &classes = foundation::ClassRegistry::getInstance();
        classes.unregisterClass(QString::fromLatin1(engine::OrbJobBuilder::CLASS_NAME));
        engine::OrbJobBuilder::registerClass();
        classes.unregisterClass(QStringLiteral("kelp.spool.SpoolFileSelector"));
        jobstore::SpoolFileSelector::registerClass();
        // The three singletons are dropped before the window is opened, so that none of them
        // brings queued work or state from an earlier test in the same process.
        engine::OrbJobChanneler::disposeInstance();
        jobstore::BackupProcessor::disposeInstance();
        jobstore::RestoreProcessor::disposeInstance();
        i_pEnv->setCheckPrintOnline(false);
        // The printer's default condition, and the profiles and presets its jobs name.
        i_oConditions.i_oByPrinter_m[E2E_PRINTER] = makeCondition(QStringLiteral("Proof"), 1);
        // The numbers and names must match those prepareForPrint puts into the job: 1 "Rgb" and 1
        // "Cmyk" for the input profiles, 7 "Prof" for the device.
        i_oInputProfiles.oRgb_m.insert(1, QStringLiteral("Rgb"));
        i_oInputProfiles.oCmyk_m.insert(1, QStringLiteral("Cmyk"));
        i_oPrintProfiles.add(7, QStringLiteral("Prof"));
        useFilePort();
        // The stores of methods 0 to 2 are listed here because each test calls open() later, in
        // its body, and the window should find them already read.
        for (int method = 0; method < 3; ++method)
            jobstore::AbDirControler::forMethod(method)->listupDirs();
    }
    // The order matters: jobs are cancelled, then the wait lets running work end, and after that
    // the window and the singletons such work may still use are taken down. The class
    // registrations and the status factory go last, when the window that could ask for them is
    // gone.
    ~EndToEndJobTest() override
    {
        engine::JobControler::getInstance().cancelAllJobs();
        // The channeler is asked here besides the two conditions of idle(), because it is disposed
        // of next. waitForIdle gets 0 and the repeated asking is left to waitUntil.
        test::waitUntil([] {
            return engine::JobControler::getInstance().getExecutingJobCount() == 0 &&
                   engine::OrbJobChanneler::getInstance().isIdle() && ArchiveWorker::waitForIdle(0);
        });
        engine::OrbJobChanneler::disposeInstance();
        i_pWindow.reset();
        jobstore::BackupProcessor::disposeInstance();
        jobstore::RestoreProcessor::disposeInstance();
        foundation::ClassRegistry &classes = foundation::ClassRegistry::getInstance();
        classes.unregisterClass(QStringLiteral("kelp.spool.SpoolFileSelector"));
        classes.unregisterClass(QString::fromLatin1(engine::OrbJobBuilder::CLASS_NAME));
        settings::PrnStatControlers::getInstance().setFactory(i_oPrevStatus);
    }

    QString portDir() const { return i_oDir.path() + QStringLiteral("/Printed"); }
    QString outDir() const { return i_oDir.path() + QStringLiteral("/Backup"); }

    // The printer writes its data as files into the port folder.
    void useFilePort()
    {
        // The registered environment is const, so it is not changed in place: a copy gets the File
        // port and then takes the registered one's place under the same printer number. Called
        // from the constructor, before a window exists.
        const std::shared_ptr<const settings::PrinterEnv> current =
            i_oModels.getPrinterEnv(E2E_PRINTER);
        ASSERT_NE(current, nullptr);
        auto env = std::make_shared<settings::PrinterEnv>(*current);
        auto port = std::make_shared<settings::PropPortFile>();
        port->set(QString::fromLatin1(settings::PropPortFile::KEY_DIRECTORY), portDir());
        // With automatic names each print makes its own file without asking for one. The test
        // relies on this when it expects one file after the first print and two after the second.
        port->set(QString::fromLatin1(settings::PropPortFile::KEY_AUTO_FILE_NAME), true);
        // The code is taken from the property itself, so that the environment's port code and its
        // port property describe the same port.
        env->setPortCode(port->queryPortCode());
        ASSERT_TRUE(env->setPortProperty(port));
        // The old entry goes first, so that the number is free when the copy is registered.
        ASSERT_TRUE(i_oModels.unregisterPrinter(E2E_PRINTER));
        ASSERT_TRUE(i_oModels.registerPrinter(env));
        // The folder is made up front, so that listing it before a print gives an empty list
        // rather than a missing folder.
        QDir().mkpath(portDir());
    }

    static void tick(QFileDialog *dialog, const char *box)
    {
        // The box is found by its object name, which is the same string as the accessory's key
        // constant.
        auto *check = dialog->findChild<QCheckBox *>(QString::fromLatin1(box));
        ASSERT_NE(check, nullptr) << box;
        // A click toggles, so a box that is already ticked is left alone. Clicking rather than
        // setting the state also emits the clicked signal, as it would for an operator.
        if (!check->isChecked())
            check->click();
    }

    void force(const char *action)
    {
        // The command goes to the mapper by its name and without an event. It acts on the current
        // selection, so callers call selectFirstRow() first when the command needs a job.
        i_pWindow->getActionMapper()->forceCommand(QString::fromLatin1(action), std::nullopt);
    }
    AbJobTableModel *list() const { return i_pWindow->getTabler()->getListModel(E2E_CL); }
    void selectFirstRow()
    {
        // The selection model of the active table is used, so the row chosen here is the one the
        // window's actions see. The list must hold a row: on an empty model index(0, 0) is invalid
        // and nothing gets selected.
        QItemSelectionModel *selection = i_pWindow->getTabler()->getActiveTable();
        ASSERT_NE(selection, nullptr);
        selection->clearSelection();
        selection->select(list()->index(0, 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    static QStringList jobKeys()
    {
        // Reads the store, not the list model, so that a test can check the two separately: after
        // a delete or restore both must agree.
        return jobstore::AbDirControler::forMethod(E2E_CL)->getJobKeySet();
    }
    static bool idle()
    {
        // Both conditions are needed because printing runs under the job controller while backup
        // and restore run in the archive worker. Either one alone would report idle during the
        // other's work.
        return engine::JobControler::getInstance().getExecutingJobCount() == 0 &&
               ArchiveWorker::waitForIdle(0);
    }
    static bool printed(const QString &key)
    {
        // Being idle is not enough, since that also holds before a job starts or after one fails.
        // The stored status must have reached printed as well.
        return idle() && jobstore::AbDirControler::forMethod(E2E_CL)->getJobStatus(key) ==
                             foundation::JobStatLiteral::IDX_JOB_PRINTED;
    }

    // The spooled job prints with the profile "Prof" on a roll 100 mm wide.
    void prepareForPrint(const QString &key)
    {
        // Saving parameters needs the editable interface of the store. The cast gives null for a
        // store without it, and the check below then stops the helper.
        auto *store = dynamic_cast<jobstore::AbEditableDirControler *>(
            jobstore::AbDirControler::forMethod(E2E_CL));
        ASSERT_NE(store, nullptr);
        const std::shared_ptr<jobstore::JobDir> job = store->getJobDir(key);
        ASSERT_NE(job, nullptr);
        const std::shared_ptr<jobstore::LayoutDir> layout =
            store->getLayoutDir(job->getLayoutDir());
        ASSERT_NE(layout, nullptr);
        auto area = settings::AccessXml::newPropertyAs<jobmodel::XmlAreaV>(
            QStringLiteral("XmlAreaV"), E2E_PRINTER);
        // The rectangle starts at 0, 0 and measures 100 by 200, which gives the roll width of 100
        // named above.
        area->setPrintArea(foundation::RectDouble(0, 0, 100, 200));
        area->setOrgPosition(foundation::PtDouble(0, 0));
        ASSERT_TRUE(layout->saveAreaParam(std::move(area)));
        ASSERT_NE(layout->getPrintParam(), nullptr);
        // The parameter objects are changed in memory first and written by the save calls. Both
        // saves are needed: the device profile and adjust set belong to the layout, the RGB and
        // CMYK profiles to the job.
        layout->getPrintParam()->setDeviceProfile(7, QStringLiteral("Prof"));
        layout->getPrintParam()->setDeviceAdjustSet(QStringLiteral("Std"));
        ASSERT_TRUE(layout->savePrintParam());
        ASSERT_NE(job->getEditParam(), nullptr);
        job->getEditParam()->setRgbProfile(1, QStringLiteral("Rgb"));
        job->getEditParam()->setCmykProfile(1, QStringLiteral("Cmyk"));
        ASSERT_TRUE(job->saveEditParam());
        // The installation holds the profiles they name, as the backup takes them along and
        // the RIP matches the colours through them: free ICC profiles of this machine
        // (colord-data's sRGB, Ghostscript's press profile for the CMYK and the device).
        const QString deviceProfile = layout->getPrintParam()->queryDeviceProfile();
        // The file names are asked for after the profiles were set above, since they depend on
        // which profile each parameter names.
        const QString rgb = job->getEditParam()->queryRgbProfile();
        const QString cmyk = job->getEditParam()->queryCmykProfile();
        // With an empty name the copy target below would be the profile folder itself, and the
        // copy would fail with a less telling message.
        ASSERT_FALSE(deviceProfile.isEmpty() || rgb.isEmpty() || cmyk.isEmpty());
        // Tries the candidate folders in order and copies the first file that exists. It returns
        // false when no candidate exists and also when the copy fails. QFile::copy does not
        // overwrite, so the target must not be there yet.
        const auto install = [](const QString &source, const QString &target) {
            QStringList found{QStringLiteral("/usr/share/color/icc/colord/") + source,
                              QStringLiteral("/usr/share/color/icc/ghostscript/") + source};
            // Ghostscript keeps its profiles under a folder named after its version, so every
            // subfolder is added as a candidate instead of fixing one version.
            for (const QString &version : QDir(QStringLiteral("/usr/share/ghostscript"))
                                              .entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                found.append(QStringLiteral("/usr/share/ghostscript/%1/iccprofiles/%2")
                                 .arg(version, source));
            QDir().mkpath(QFileInfo(target).path());
            for (const QString &path : found)
                if (QFileInfo::exists(path))
                    return QFile::copy(path, target);
            return false;
        };
        // The press profile is installed twice, into the device folder here and into the input
        // folder below, because the output side and the CMYK input side look in different places.
        ASSERT_TRUE(install(QStringLiteral("default_cmyk.icc"),
                            i_pEnv->queryDeviceProfileDir() + QLatin1Char('/') + deviceProfile));
        ASSERT_TRUE(install(QStringLiteral("sRGB.icc"),
                            i_pEnv->queryInputProfileDir() + QLatin1Char('/') + rgb));
        ASSERT_TRUE(install(QStringLiteral("default_cmyk.icc"),
                            i_pEnv->queryInputProfileDir() + QLatin1Char('/') + cmyk));
    }

    // Holds what setFactory returned when the constructor put the stub in, and is handed back by
    // the destructor. Without that, later tests in the process would still get E2ePrinterStatus.
    settings::PrnStatControlers::Factory i_oPrevStatus;
};

TEST_F(EndToEndJobTest, SpoolPrintBackUpDeleteRestoreAndPrintTheSameDataThenRestoreByDrop)
{
    // Set before the window opens, so that the delete questions later in the test are answered
    // without waiting for a person.
    i_oDialogs.iAnswer = foundation::MsgIssue::YES_OPTION;
    TalvorMainWindow &window = open();
    // What the operator was told and asked, and the window's guidance lines.
    const auto said = [&] {
        // gtest evaluates the streamed text only when an assertion fails, so the lines describe
        // the state at the moment of failure and cost nothing otherwise.
        QStringList lines = i_oDialogs.texts();
        for (const QTextEdit *guidance : window.findChildren<QTextEdit *>())
            lines << guidance->toPlainText();
        return test::str(lines.join(QLatin1Char('\n')));
    };

    // Spool: the PDF dropped on the job list, the add-files dialog approved as it opened.
    const QString pdf = i_oDir.path() + QStringLiteral("/In/Two.pdf");
    QDir().mkpath(QFileInfo(pdf).path());
    // The test works on a copy in its own folder and leaves the shared fixture alone. The name
    // Two.pdf matters, as the restored job must show it again in the list.
    ASSERT_TRUE(QFile::copy(test::fixturePath(QStringLiteral("rip/two-pages.pdf")), pdf));
    // The adapter is looked up as a direct child of the list's viewport, and the paths are handed
    // to its drop() without a real drag.
    auto *drop = window.getListTable()->viewport()->findChild<JobListDropTargetAdapter *>(
        QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(drop, nullptr);
    // QFileDialog declares accept() as protected while QDialog has it public, hence the cast. The
    // call is virtual, so QFileDialog's own version still runs.
    withFileDialog([](QFileDialog *dialog) { static_cast<QDialog *>(dialog)->accept(); },
                   [&] { drop->drop({pdf}); });
    // Three things must hold together: no work left, one job in the store and one row in the list.
    // The row count is checked too because selectFirstRow() depends on it.
    ASSERT_TRUE(test::waitUntil([&] {
        return idle() && jobKeys().size() == 1 && list()->rowCount() == 1;
    })) << said();
    const QString key = jobKeys().first();
    prepareForPrint(key);

    // RIP then print, chosen from the window's actions with the job selected.
    selectFirstRow();
    force("ac011o119");
    ASSERT_TRUE(test::waitUntil([&] { return printed(key); })) << said();
    QStringList files = filesOf(portDir());
    ASSERT_EQ(files.size(), 1) << said();
    const QString firstName = files.first();
    // The raw bytes are kept for the comparison after the restore. Parsing them here first shows
    // that they are real print data with one sheet, so that the later equality is not between two
    // empty or broken files.
    const QByteArray first = readBytes(portDir() + QLatin1Char('/') + firstName);
    const std::optional<test::VexPrintData> firstData = test::vexReadPrintBytes(first);
    ASSERT_TRUE(firstData.has_value());
    ASSERT_EQ(firstData->sheets.size(), 1);

    // Back up with its RIP data into the folder the save dialog is pointed at.
    QDir().mkpath(outDir());
    const QString archive = outDir() + QStringLiteral("/Two.luaj2");
    selectFirstRow();
    withFileDialog(
        [&](QFileDialog *dialog) {
            // The box is ticked while the dialog is still open. Without the RIP data in the
            // archive, the print-only step after the restore would have nothing to send.
            tick(dialog, jobstore::BackupAccessory::KEY_INCLUDE_RIP_DATA);
            // The dialog gets the bare name "Two", while the file expected afterwards is
            // "Two.luaj2".
            saveFileAs(dialog, outDir(), QStringLiteral("Two"));
        },
        [&] { force("ac026o134"); });
    ASSERT_TRUE(test::waitUntil(idle)) << said();
    ASSERT_TRUE(QFileInfo::exists(archive)) << said();

    // Delete, answering yes to the one question.
    selectFirstRow();
    // Counted just before the command, so that questions from earlier steps do not matter and
    // exactly one more is expected from this delete.
    const int asked = i_oDialogs.questions();
    force("ac009o107");
    ASSERT_TRUE(test::waitUntil([&] { return idle() && jobKeys().isEmpty() && list()->rowCount() == 0; }))
        << said();
    EXPECT_EQ(i_oDialogs.questions(), asked + 1);

    // Restore the archive with its RIP data, chosen in the restore dialog.
    withFileDialog(
        [&](QFileDialog *dialog) {
            // Taking the RIP data along is a choice at restore as well as at backup, so both boxes
            // must be ticked for the *.cmyk files to come back.
            tick(dialog, jobstore::RestoreAccessory::KEY_RESTORE_RIP_DATA);
            test::chooseFile(dialog, archive);
        },
        [&] { force("ac027o135"); });
    ASSERT_TRUE(test::waitUntil([&] {
        return idle() && jobKeys().size() == 1 && list()->rowCount() == 1;
    })) << said();
    // The key is read from the store again, as a restored job need not come back under its old
    // key.
    const QString restored = jobKeys().first();
    EXPECT_EQ(
        list()->getValueAt(0, list()->findColumn(QString::fromLatin1(JobInfo::FILE))).toString(),
        QStringLiteral("Two.pdf"));

    // Print only: the restored RIP data goes to the printer again, the same bytes.
    const QDir restoredDir(
        jobstore::AbDirControler::forMethod(E2E_CL)->getJobDir(restored)->getThisDir());
    // Checked before printing, so that missing RIP data is reported as such and not as a print
    // that never arrives.
    ASSERT_FALSE(restoredDir.entryList({QStringLiteral("*.cmyk")}, QDir::Files).isEmpty())
        << "no RIP data came back: " << test::str(restoredDir.entryList().join(u' '));
    selectFirstRow();
    force("ac013o120");
    // The wait counts files instead of asking printed(), which could not tell this print from the
    // first if the job came back with its old status.
    ASSERT_TRUE(test::waitUntil([&] { return idle() && filesOf(portDir()).size() == 2; })) << said();
    files = filesOf(portDir());
    // The port names the files itself, so the new one is found by elimination: two files less
    // firstName leaves one.
    files.removeAll(firstName);
    ASSERT_EQ(files.size(), 1);
    const QByteArray second = readBytes(portDir() + QLatin1Char('/') + files.first());
    // Equality byte for byte means that nothing in the printer data may depend on the time, the
    // job key or the file name of a particular print.
    EXPECT_EQ(second, first) << said();
    EXPECT_TRUE(printed(restored));

    // Dropped on the job list, the archive opens the restore dialog with it chosen and comes
    // back once more.
    selectFirstRow();
    force("ac009o107");
    ASSERT_TRUE(test::waitUntil([&] { return idle() && jobKeys().isEmpty() && list()->rowCount() == 0; }))
        << said();
    QStringList preselected;
    withFileDialog(
        [&](QFileDialog *dialog) {
            // The selection is copied out while the dialog is open and checked after it has
            // closed. The handler picks no file itself, so what it finds can only be what the drop
            // chose.
            preselected = dialog->selectedFiles();
            static_cast<QDialog *>(dialog)->accept();
        },
        [&] { drop->drop({archive}); });
    ASSERT_EQ(preselected.size(), 1) << test::str(preselected.join(u' '));
    EXPECT_EQ(QFileInfo(preselected.first()).fileName(), QStringLiteral("Two.luaj2"));
    ASSERT_TRUE(test::waitUntil([&] {
        return idle() && jobKeys().size() == 1 && list()->rowCount() == 1;
    })) << said();
}

// The main window's bar moves with the work of a RIP then print and of a backup, and rests at
// 0 once each is over.
TEST_F(EndToEndJobTest, TheProgressBarFollowsRipPrintAndBackup)
{
    i_oDialogs.iAnswer = foundation::MsgIssue::YES_OPTION;
    TalvorMainWindow &window = open();
    // The spies below need the bar itself, as its signal shows the values passed through;
    // getProgress() gives just the current one.
    auto *bar = window.getComponentMapper().getComponentAs<gui::SafetyProgressBar>(
        QString::fromLatin1(AbMainWindow::PRB_PROC));
    ASSERT_NE(bar, nullptr);
    const QString pdf = i_oDir.path() + QStringLiteral("/In/Two.pdf");
    QDir().mkpath(QFileInfo(pdf).path());
    ASSERT_TRUE(QFile::copy(test::fixturePath(QStringLiteral("rip/two-pages.pdf")), pdf));
    auto *drop = window.getListTable()->viewport()->findChild<JobListDropTargetAdapter *>(
        QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(drop, nullptr);
    withFileDialog([](QFileDialog *dialog) { static_cast<QDialog *>(dialog)->accept(); },
                   [&] { drop->drop({pdf}); });
    ASSERT_TRUE(test::waitUntil([&] {
        return idle() && jobKeys().size() == 1 && list()->rowCount() == 1;
    }));
    const QString key = jobKeys().first();
    prepareForPrint(key);
    // Spooling moves the bar too. The test waits for 0 before the first spy is attached, so that
    // the recorded values belong to the RIP and print.
    ASSERT_TRUE(test::waitUntil([&] { return window.getProgress() == 0; }));

    // Turns the recorded signals into the list of values the bar went through. QProgressBar emits
    // valueChanged on a change of value, so repeats of the same value are absent.
    const auto shown = [](const QSignalSpy &spy) {
        QList<int> values;
        for (const QList<QVariant> &call : spy)
            values.append(call.at(0).toInt());
        return values;
    };
    // True when some value lies from 1 to 100: a run of 40, 100, 0 passes, while a bar that only
    // reported 0 does not.
    const auto between = [](const QList<int> &values) {
        return std::any_of(values.begin(), values.end(), [](int v) { return v > 0 && v <= 100; });
    };

    // Attached before the command is sent, so that the first change is not missed.
    QSignalSpy ripPrint(bar, &QProgressBar::valueChanged);
    selectFirstRow();
    force("ac011o119");
    ASSERT_TRUE(test::waitUntil([&] { return printed(key); }));
    // The job can already count as printed while bar updates are still on their way, so this is a
    // second wait. between() is false for an empty list, which keeps last() from being called on
    // one.
    EXPECT_TRUE(test::waitUntil([&] {
        const QList<int> values = shown(ripPrint);
        return between(values) && values.last() == 0 && window.getProgress() == 0;
    })) << test::str(QString::number(ripPrint.count()));
    EXPECT_FALSE(window.isProgressIndeterminate());

    QDir().mkpath(outDir());
    // A new spy starts empty, so the 100 looked for below comes from the backup and not from the
    // RIP and print before it.
    QSignalSpy backup(bar, &QProgressBar::valueChanged);
    selectFirstRow();
    withFileDialog([&](QFileDialog *dialog) { saveFileAs(dialog, outDir(), QStringLiteral("Two")); },
                   [&] { force("ac026o134"); });
    ASSERT_TRUE(test::waitUntil(idle));
    ASSERT_TRUE(QFileInfo::exists(outDir() + QStringLiteral("/Two.luaj2")));
    // The backup reports its progress to the window through queued calls, which may still be
    // on their way when its worker is idle: wait for the bar to have shown the end and rest.
    const auto restsAfterFull = [&] {
        const QList<int> values = shown(backup);
        // contains(100) comes first for two reasons: it shows that the bar reached the end, and it
        // makes sure the list is not empty before last() is called.
        return values.contains(100) && values.last() == 0 && window.getProgress() == 0;
    };
    EXPECT_TRUE(test::waitUntil(restsAfterFull)) << test::str(QString::number(backup.count()));
    EXPECT_FALSE(window.isProgressIndeterminate());
}

} // namespace
} // namespace kelp::shell::shelltest
