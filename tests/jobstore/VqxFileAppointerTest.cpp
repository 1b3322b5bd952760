// The command-file chooser of the file port: where the chosen folder is remembered, and the
// save dialog asked from the GUI thread and from a job's preparing thread.
#include "HotDirTestSupport.h"
#include "JobStoreTestSupport.h"

#include "jobstore/ui/VqxFileAppointer.h"

#include "settings/PropPortFile.h"

#include "FileDialogAnswer.h"
#include "TestSupport.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>

#include <atomic>
#include <thread>

namespace kelp::jobstore {
namespace {

// Drives show() and rememberFolder() against a port file kept under the fixture's folder and
// checks what they leave in it. Printer 1 holds the same PropPortFile object that directory() and
// hotOut() read, so a change made by way of the printer is seen by the tests. Because show() does
// not return while its modal dialog is up, answerDialog() has to be called before it: the timer it
// starts fires inside the dialog's event loop and picks a path or cancels.
class VqxFileAppointerTest : public jobstoretest::JobStoreFixture {
protected:
    VqxFileAppointerTest()
    {
        QDir().mkpath(outDir());
        QDir().mkpath(hotDir());
        QDir().mkpath(envDir());
        i_pPort = std::make_shared<settings::PropPortFile>(envDir());
        // Defaults go in before the folder, so that they cannot replace the value set next.
        i_pPort->setDefaults();
        i_pPort->set(QString::fromLatin1(settings::PropPortFile::KEY_DIRECTORY), outDir());
        auto printer = std::make_shared<settings::PrinterEnv>(
            1, QStringLiteral("Printer 1"),
            settings::ModelItem(QStringLiteral("0105"), QStringLiteral("01"), QStringLiteral("01"),
                                QStringLiteral("Model 010501")));
        printer->setPropFile(i_pPort);
        EXPECT_TRUE(i_oModels.registerPrinter(printer));
    }

    QString outDir() const { return i_oDir.path() + QStringLiteral("/Out"); }
    QString hotDir() const { return i_oDir.path() + QStringLiteral("/Hot/Vqx001"); }
    QString envDir() const { return i_oDir.path() + QStringLiteral("/PrinterEnv"); }
    QString directory() const
    {
        return i_pPort->getString(QString::fromLatin1(settings::PropPortFile::KEY_DIRECTORY));
    }
    bool hotOut() const
    {
        return i_pPort->getBoolean(QString::fromLatin1(settings::PropPortFile::KEY_HOT_OUT));
    }
    // Answers the next save dialog with path (cancels it with a null text) once it is up;
    // notes the folder it opened in and, when asked, saves a picture of it.
    static void answerDialog(const QString &path, QString *openedIn = nullptr,
                             const QString &picture = QString())
    {
        // Polling is needed because the dialog does not exist yet when the answer is prepared. The
        // application owns the timer, so it outlives this call.
        auto *timer = new QTimer(qApp);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, path, openedIn, picture] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            timer->deleteLater();
            // Stopped before the dialog is touched, so that no further tick answers a second time.
            // The deletion waits for the event loop, which keeps the captured values alive until
            // the lambda returns.
            timer->stop();
            if (openedIn)
                *openedIn = dialog->directory().absolutePath();
            if (!picture.isEmpty()) {
                const QString out = QCoreApplication::applicationDirPath() + "/screenshots";
                QDir().mkpath(out);
                dialog->grab().save(out + QLatin1Char('/') + picture);
            }
            // Only a null text cancels; an empty but non-null one would go on to chooseFile().
            if (path.isNull()) {
                dialog->reject();
                return;
            }
            test::chooseFile(dialog, path);
        });
        timer->start(10);
    }

    hotdirtest::TestHotDirs i_oHot;
    std::shared_ptr<settings::PropPortFile> i_pPort;
};

TEST_F(VqxFileAppointerTest, TheChosenFolderIsRememberedAsHotOutOrDirectory)
{
    const struct {
        const char *name;
        bool hotFolderExists;
        QString folder;
        // The two expected values go together: in the hot folder the flag turns true and the
        // directory stays at Out, anywhere else the flag turns false and the directory becomes the
        // chosen folder.
        bool hotOut;
        QString directory;
    } cases[] = {
        {"HotFolderItself", true, hotDir(), true, outDir()},
        {"AnyOtherFolder", true, i_oDir.path(), false, i_oDir.path()},
        {"InsideTheHotFolderIsNotIt", true, hotDir() + QStringLiteral("/sub"), false,
         hotDir() + QStringLiteral("/sub")},
        {"NoHotFolderToCompareWith", false, hotDir(), false, hotDir()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        i_pPort->set(QString::fromLatin1(settings::PropPortFile::KEY_DIRECTORY), outDir());
        // Starts from the opposite of the expected flag, so a rememberFolder() that left it
        // untouched would fail the row.
        i_pPort->set(QString::fromLatin1(settings::PropPortFile::KEY_HOT_OUT), !c.hotOut);
        // The entry of the row before must go, or the last row would still find a hot folder to
        // compare with.
        i_oHot.i_sDir_m.remove(-1);
        if (c.hotFolderExists)
            i_oHot.i_sDir_m.insert(-1, hotDir());
        VqxFileAppointer::rememberFolder(*i_pPort, c.folder);
        EXPECT_EQ(hotOut(), c.hotOut);
        EXPECT_EQ(directory(), c.directory);

        // What the next dialog opens in, read back from the saved file.
        settings::PropPortFile stored(envDir());
        // A second object loads the file, which shows that the choice was saved and not merely
        // changed in memory.
        ASSERT_TRUE(stored.loadProperty());
        EXPECT_EQ(stored.queryVqxFileDir(), c.hotOut ? hotDir() : c.directory);
    }
}

TEST_F(VqxFileAppointerTest, SaveDialogGivesThePathAndOpensWhereTheLastOneEnded)
{
    i_oHot.i_sDir_m.insert(-1, hotDir());
    VqxFileAppointer appointer;

    QString openedIn;
    answerDialog(hotDir() + QStringLiteral("/Job1.vqx"), &openedIn,
                 QStringLiteral("VqxFileAppointer.png"));
    EXPECT_EQ(appointer.show(1), hotDir() + QStringLiteral("/Job1.vqx"));
    EXPECT_EQ(openedIn, outDir());
    EXPECT_EQ(appointer.getFile(), QStringLiteral("Job1.vqx"));
    EXPECT_TRUE(hotOut());
    EXPECT_EQ(directory(), outDir()); // left as it was

    // Asked from a job's preparing thread, the dialog still runs on the GUI thread.
    std::atomic<bool> done = false;
    // Needs no lock: the worker writes it before setting done, and it is read here only after the
    // join.
    std::optional<QString> chosen;
    // Prepared before the worker starts and on this thread, whose event loop has to run the timer.
    answerDialog(i_oDir.path() + QStringLiteral("/Job2.vqx"), &openedIn);
    std::thread worker([&] {
        chosen = appointer.show(1);
        done = true;
    });
    // Waiting comes before the join, since a join at this point would block the very thread the
    // dialog has to run on.
    EXPECT_TRUE(test::waitUntil([&] { return done.load(); }));
    worker.join();
    // The first choice set the hot-out flag, so this dialog opens in the hot folder although the
    // directory still says Out.
    EXPECT_EQ(openedIn, hotDir());
    EXPECT_EQ(chosen, i_oDir.path() + QStringLiteral("/Job2.vqx"));
    EXPECT_FALSE(hotOut());
    EXPECT_EQ(directory(), i_oDir.path());
}

TEST_F(VqxFileAppointerTest, CancelOrUnknownPrinterChangesNothing)
{
    VqxFileAppointer appointer;
    answerDialog(QString());
    EXPECT_EQ(appointer.show(1), std::nullopt);
    EXPECT_EQ(appointer.getFile(), std::nullopt);
    EXPECT_EQ(directory(), outDir());

    // No answer is prepared here, so a dialog that did open would keep the test waiting.
    EXPECT_EQ(appointer.show(9), std::nullopt); // no printer 9: no dialog at all
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
} // namespace kelp::jobstore
