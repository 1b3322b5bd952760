// The job backup's save dialog and the job restore's open dialog: the archive names they hand
// over, their archive filters, and the choices and folders they keep in the application values
// (read back from the stored file). Runs the real dialogs under the off-screen platform.
#include "JobStoreTestSupport.h"
#include "TestSupport.h"

#include "jobstore/BackupFileFilter.h"
#include "jobstore/RestoreFileFilter.h"
#include "jobstore/ui/BackupAccessory.h"
#include "jobstore/ui/BackupFileAppointer.h"
#include "jobstore/ui/RestoreAccessory.h"
#include "jobstore/ui/RestoreFileSelector.h"

#include "foundation/logging/AppStat.h"
#include "foundation/logging/ArchiveLiteral.h"
#include "foundation/logging/LiteralLocalizer.h"
#include "gui/ui/StoppableCheckBox.h"
#include "settings/PropAppValue.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>

#include <functional>

namespace kelp::jobstore {
namespace {

// Points the process-wide state at the test: the literal table, the application values and the
// engine core. The destructor puts back the core that was set before and drops the values and
// texts. The helpers open a dialog, answer it from a timer and read the stored values afresh, so
// the tests see what a later start of the program would see.
class ArchiveDialogTest : public jobstoretest::JobStoreFixture {
protected:
    ArchiveDialogTest()
    {
        // The program's own literal table, for the dialogs' titles, filters and check boxes.
        const QString table = i_oDir.path() + QStringLiteral("/Localize/Literal.properties");
        // QFile::copy refuses to write over an existing file, so the old table is removed first.
        QFile::remove(table);
        QFile::copy(test::sourcePath(QStringLiteral("install/Localize/Literal.properties")), table);
        foundation::LiteralLocalizer::resetForTest();
        settings::PropAppValue::disposeInstance();
        // Job archives are those of the Orb engine core.
        foundation::AppStat::getInstance().setCoreDesc(QStringLiteral("Orb"));
    }
    ~ArchiveDialogTest() override
    {
        foundation::AppStat::getInstance().setCoreDesc(i_sPrevCore);
        settings::PropAppValue::disposeInstance();
        foundation::LiteralLocalizer::resetForTest();
    }

    // The application values as the next start reads them from the file.
    static settings::PropAppValue &storedValues()
    {
        // Dropping the instance makes the next access read the file, so a value that was only held
        // in memory would not be found. A reference taken from getInstance before this call should
        // not be used after it.
        settings::PropAppValue::disposeInstance();
        return settings::PropAppValue::getInstance();
    }

    // Runs the dialog; once it shows, act answers it.
    static void answer(QFileDialog *dialog, const std::function<void()> &show,
                       const std::function<void(QFileDialog *)> &act)
    {
        // The timer is set before show runs, because show comes back only when the dialog is
        // closed. The display step is passed in as a function, so the backup and the restore
        // dialog can share this helper.
        QTimer::singleShot(0, dialog, [dialog, act] { act(dialog); });
        show();
    }

    // Leaves the name exactly as typed, without an extension, so that the tests can see what the
    // appointer makes of it.
    static void typeAndAccept(QFileDialog *dialog, const QString &name)
    {
        // The name field, as the operator types into it.
        if (auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            field->setText(name);
        else
            dialog->selectFile(name);
        // accept is protected in QFileDialog but public in QDialog; as a virtual function it still
        // runs the file dialog's version.
        static_cast<QDialog *>(dialog)->accept();
    }

    // Works for both panels, which are different classes. The word template in the call is needed
    // because the mapper's type depends on Panel.
    template <class Panel> static gui::StoppableCheckBox *box(Panel *panel, const char *key)
    {
        return panel->getComponentMapper().template getComponentAs<gui::StoppableCheckBox>(
            QString::fromLatin1(key));
    }

    // Member initialisers run before the constructor body, so this holds the core that was set
    // before the body switches to Orb. Reading it in the body after the switch would restore the
    // wrong one.
    const QString i_sPrevCore = foundation::AppStat::getInstance().getCoreDesc();

    // Creates the folder if needed. mkpath accepts one that already exists, so repeated calls with
    // the same name give the same path.
    QString folder(const char *name) const
    {
        const QString path = i_oDir.path() + QLatin1Char('/') + QLatin1String(name);
        QDir().mkpath(path);
        return path;
    }
};

// Needs no fixture, as withExtension is called as a static function on plain texts.
TEST(ArchiveNameTest, TheArchiveExtensionIsAppendedOnceWhateverItsCase)
{
    struct Case {
        const char *typed;
        const char *expected;
    };
    const Case cases[] = {
        {"jobs", "jobs.luaj2"},
        {"jobs.luaj2", "jobs.luaj2"},
        {"jobs.LUAJ2", "jobs.luaj2"},
        {"/srv/Backups/jobs.Luaj2", "/srv/Backups/jobs.luaj2"},
        // The letters elsewhere in the name are part of the name.
        {"luaj2set", "luaj2set.luaj2"},
        {"my.luaj2.old", "my.luaj2.old.luaj2"},
        {"jobs.luaj2.luaj2", "jobs.luaj2.luaj2"},
    };
    // Only the end of the name counts. jobs.LUAJ2 keeps one ending, turned to lower case, while
    // my.luaj2.old gets a new one because its last part is old. jobs.luaj2.luaj2 already ends
    // correctly and stays as it is.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(BackupFileFilter::withExtension(QString::fromLatin1(c.typed),
                                                  QStringLiteral("luaj2"))
                      .toStdString(),
                  c.expected);
    }
}

TEST_F(ArchiveDialogTest, FiltersPassFoldersAndTheirArchivesInAnyLetterCase)
{
    // The folder name has no archive ending, so the accept checks below show that folders pass for
    // being folders.
    const QString dir = folder("Archives");
    const BackupFileFilter backup({QStringLiteral("luaj2")}, QStringLiteral("Job backup files"));
    const RestoreFileFilter restore(foundation::ArchiveLiteral::getRestoreJobExtensions(),
                                    QStringLiteral("Job backup files"));
    struct Case {
        const char *name;
        bool backup;
        bool restore;
    };
    const Case cases[] = {
        {"jobs.luaj2", true, true}, {"JOBS.LUAJ2", true, true}, {"old.luarj", false, true},
        {"jobsluaj2", false, false}, {"jobs.luaj2.zip", false, false},
    };
    // old.luarj passes the restore filter only: such archives can be read back but are not offered
    // as a backup name. jobsluaj2 fails both filters for want of the dot, and jobs.luaj2.zip
    // because the ending is not the last part.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(backup.acceptName(QString::fromLatin1(c.name)), c.backup);
        EXPECT_EQ(restore.acceptName(QString::fromLatin1(c.name)), c.restore);
    }
    EXPECT_TRUE(backup.accept(QFileInfo(dir)));
    EXPECT_TRUE(restore.accept(QFileInfo(dir)));
    EXPECT_EQ(backup.getDescription().toStdString(), "Job backup files");
}

TEST_F(ArchiveDialogTest, BackupDialogNamesTheArchiveAndKeepsItsFolderAndChoices)
{
    const QString start = folder("Start");
    const QString chosen = folder("Chosen");
    // Both values are stored before a dialog is built, so the first checks in the loop show that
    // the dialog takes them over.
    settings::PropAppValue::getInstance().set(QStringLiteral("BackupDir"), start);
    settings::PropAppValue::getInstance().set(QStringLiteral("BackupRipData"), true);

    struct Case {
        const char *typed;
        bool accept;
        const char *file;  // nullptr: nothing chosen
    };
    const Case cases[] = {
        {"jobs", true, "jobs.luaj2"},
        {"jobs.luaj2", true, "jobs.luaj2"},
        {"jobs.LUAJ2", true, "jobs.luaj2"},
        {"jobs", false, nullptr},
    };
    // Each row uses a new dialog. It starts in Start, moves to Chosen if accepted, and ends by
    // storing Start again for the row after it.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.accept ? " accepted" : " cancelled"));
        BackupFileAppointer appointer(nullptr);
        QFileDialog *dialog = appointer.getFileDialog();
        ASSERT_NE(dialog, nullptr);
        // Canonical paths resolve symbolic links, so the comparison also holds where the temporary
        // folder is reached through a link.
        EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(start).canonicalPath());
        EXPECT_EQ(appointer.getAccessory()->getFileFilters().size(), 1);
        EXPECT_TRUE(appointer.isIncludeRipData());
        EXPECT_FALSE(appointer.isDeleteAfterBackup());
        answer(dialog, [&appointer] { appointer.show(); }, [&](QFileDialog *shown) {
            if (!c.accept) {
                shown->reject();
                return;
            }
            // The folder is changed before the name is typed, since a bare name counts from the
            // dialog's current folder. Typing jobs in Chosen thus gives Chosen/jobs.luaj2.
            shown->setDirectory(chosen);
            typeAndAccept(shown, QString::fromLatin1(c.typed));
        });
        // After a cancel both results are empty optionals, so the row ends here before they could
        // be read.
        if (!c.file) {
            EXPECT_FALSE(appointer.getFile());
            EXPECT_FALSE(appointer.getPath());
            continue;
        }
        ASSERT_TRUE(appointer.getFile());
        // getFile gives the bare name and getPath the same name with its folder; both already
        // carry the extension.
        EXPECT_EQ(appointer.getFile()->toStdString(), c.file);
        ASSERT_TRUE(appointer.getPath());
        EXPECT_EQ(appointer.getPath()->toStdString(),
                  (chosen + QLatin1Char('/') + QLatin1String(c.file)).toStdString());
        // The next dialog opens where this one ended.
        EXPECT_EQ(storedValues().getString(QStringLiteral("BackupDir")).toStdString(),
                  chosen.toStdString());
        // The accepted dialog has stored Chosen. Without this line the next row would fail its
        // check on the starting folder.
        settings::PropAppValue::getInstance().set(QStringLiteral("BackupDir"), start);
    }

    BackupFileAppointer appointer(nullptr);
    box(appointer.getAccessory(), BackupAccessory::KEY_INCLUDE_RIP_DATA)->setChecked(false);
    box(appointer.getAccessory(), BackupAccessory::KEY_DELETE_AFTER_BACKUP)->setChecked(true);
    EXPECT_FALSE(appointer.isIncludeRipData());
    EXPECT_TRUE(appointer.isDeleteAfterBackup());
    // The dialog was neither shown nor accepted here, so ticking a box is enough to store the
    // choice.
    EXPECT_FALSE(storedValues().getBoolean(QStringLiteral("BackupRipData")));
    EXPECT_TRUE(storedValues().getBoolean(QStringLiteral("DeleteAfterBackup")));
}

TEST_F(ArchiveDialogTest, RestoreDialogHandsOverTheArchivesAndKeepsItsFolderAndChoice)
{
    const QString dropped = folder("Dropped");
    for (const char *name : {"a.luaj2", "b.luarj"}) {
        // The file object closes at the end of each pass, so both archives are complete on disk
        // before the dialog is asked to select them.
        QFile file(dropped + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("PK");
    }
    const QStringList archives{dropped + QStringLiteral("/a.luaj2"),
                               dropped + QStringLiteral("/b.luarj")};
    {
        // The block ends the first selector before the values are read back from the file.
        RestoreFileSelector selector(nullptr);
        ASSERT_NE(selector.getFileDialog(), nullptr);
        EXPECT_FALSE(selector.isRestoreRipData());
        const QList<RestoreFileFilter> &filters = selector.getAccessory()->getFileFilters();
        ASSERT_EQ(filters.size(), 1);
        // The archive filter, and not some other entry, is the one chosen when the dialog opens.
        EXPECT_TRUE(filters.first().isNameFilter(selector.getFileDialog()->selectedNameFilter()));
        box(selector.getAccessory(), RestoreAccessory::KEY_RESTORE_RIP_DATA)->setChecked(true);
        EXPECT_TRUE(selector.isRestoreRipData());
        selector.setSelectedFiles(archives);
        answer(selector.getFileDialog(), [&selector] { selector.show(); },
               [](QFileDialog *shown) { static_cast<QDialog *>(shown)->accept(); });
        QStringList paths = selector.getPaths();
        // The dialog's order is not what is tested, so the paths are sorted; the expected list is
        // already in that order.
        paths.sort();
        EXPECT_EQ(paths.join(QLatin1Char('|')).toStdString(),
                  archives.join(QLatin1Char('|')).toStdString());
    }
    // Reads the file again, so the choice and the folder have really been stored.
    settings::PropAppValue &stored = storedValues();
    EXPECT_TRUE(stored.getBoolean(QStringLiteral("RestoreRipData")));
    EXPECT_EQ(stored.getString(QStringLiteral("RestoreDir")).toStdString(), dropped.toStdString());

    // A cancel hands over nothing and keeps the folder.
    stored.set(QStringLiteral("RestoreDir"), folder("Elsewhere"));
    RestoreFileSelector selector(nullptr);
    // The box was ticked in the first dialog, and the new selector shows it ticked without being
    // told.
    EXPECT_TRUE(selector.isRestoreRipData());
    // The files selected here lie in Dropped while the remembered folder is Elsewhere. A cancel
    // that stored the folder by mistake would therefore be noticed below.
    selector.setSelectedFiles(archives);
    answer(selector.getFileDialog(), [&selector] { selector.show(); },
           [](QFileDialog *shown) { shown->reject(); });
    EXPECT_TRUE(selector.getPaths().isEmpty());
    EXPECT_EQ(storedValues().getString(QStringLiteral("RestoreDir")).toStdString(),
              folder("Elsewhere").toStdString());
}

TEST_F(ArchiveDialogTest, RestoreDialogStartsWhereBackupsWereSavedUntilItHasAFolder)
{
    settings::PropAppValue &stored = storedValues();
    stored.set(QStringLiteral("BackupDir"), folder("Backups"));
    const struct {
        const char *sRestoreDir;
        const char *sStart;
    } cases[] = {{"", "Backups"}, {"Restored", "Restored"}};
    // With an empty RestoreDir the dialog opens in Backups. Once RestoreDir names Restored, that
    // folder wins although BackupDir is still set.
    for (const auto &c : cases) {
        // An empty name must not go through folder(), which would return the fixture's own folder
        // and not an empty value.
        stored.set(QStringLiteral("RestoreDir"),
                   *c.sRestoreDir ? folder(c.sRestoreDir) : QString());
        RestoreFileSelector selector(nullptr);
        ASSERT_NE(selector.getFileDialog(), nullptr);
        EXPECT_EQ(QDir(selector.getFileDialog()->directory()).canonicalPath().toStdString(),
                  QDir(folder(c.sStart)).canonicalPath().toStdString())
            << c.sRestoreDir;
    }
}

// What the operator sees: titles and check boxes from the text tables, no undefined-text marker.
TEST_F(ArchiveDialogTest, PicturesOfTheDialogs)
{
    const QString out = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(out);
    settings::PropAppValue::getInstance().set(QStringLiteral("BackupDir"), folder("Backups"));
    BackupFileAppointer backup(nullptr);
    RestoreFileSelector restore(nullptr);
    // The titles are keys of the literal table and not the shown texts, so the window title is
    // compared with what the table gives for the key.
    const struct {
        QFileDialog *dialog;
        QList<gui::StoppableCheckBox *> boxes;
        const char *title;
        const char *picture;
    } shown[] = {
        {backup.getFileDialog(),
         {box(backup.getAccessory(), BackupAccessory::KEY_INCLUDE_RIP_DATA),
          box(backup.getAccessory(), BackupAccessory::KEY_DELETE_AFTER_BACKUP)},
         "w012", "BackupFileAppointer.png"},
        {restore.getFileDialog(),
         {box(restore.getAccessory(), RestoreAccessory::KEY_RESTORE_RIP_DATA)},
         "w007", "RestoreFileSelector.png"},
    };
    for (const auto &s : shown) {
        SCOPED_TRACE(s.picture);
        EXPECT_EQ(s.dialog->windowTitle(),
                  foundation::LiteralLocalizer::getString(QString::fromLatin1(s.title)));
        for (gui::StoppableCheckBox *checkBox : s.boxes) {
            // Comes before the text is read, so a missing box ends the test with a message and not
            // with a crash.
            ASSERT_NE(checkBox, nullptr);
            EXPECT_FALSE(checkBox->text().isEmpty() || checkBox->text().contains(QLatin1String("~.~")))
                << checkBox->text().toStdString();
        }
        s.dialog->resize(900, 480);
        s.dialog->show();
        // Lets the dialog lay itself out and paint before the picture is taken.
        QApplication::processEvents();
        EXPECT_TRUE(s.dialog->grab().save(out + QLatin1Char('/') + QLatin1String(s.picture)));
        s.dialog->hide();
    }
}

} // namespace
} // namespace kelp::jobstore
