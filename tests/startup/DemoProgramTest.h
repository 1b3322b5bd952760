// A whole-program test on its own demo installation: the program started as main() starts it,
// the steps run inside its event loop, jobs spooled through the hot folder and printed to the
// File port.
#pragma once

#include "DemoInstallation.h"
#include "EditorSteps.h"
#include "TestSupport.h"
#include "VexPrintImage.h"

#include "engine/JobControler.h"
#include "engine/ui/ExecJobPanel.h"
#include "foundation/logging/JobStatLiteral.h"
#include "foundation/logging/MethodLiteral.h"
#include "foundation/logging/ThreadOwner.h"
#include "gui/ObservableAction.h"
#include "jobstore/AbDirControler.h"
#include "jobstore/JobDir.h"
#include "jobmodel/XmlEdit.h"
#include "program/ProgramWiring.h"
#include "settings/ModelControler.h"
#include "shell/MainWindowHolder.h"
#include "shell/ui/StartupUi.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QItemSelectionModel>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <optional>

namespace kelp::startuptest {

// The inked dots of every plate of a print, by ink code.
inline std::map<int, qint64> inkedDots(const test::VexPrintData &data)
{
    std::map<int, qint64> dots;
    for (const test::VexPrintedSheet &sheet : data.sheets) {
        const qsizetype plane = qsizetype(sheet.raster.iWidth) * sheet.raster.iHeight;
        for (qsizetype p = 0; p < sheet.raster.inks.size(); ++p) {
            const char *bytes = sheet.raster.data.constData() + p * plane;
            qint64 &count = dots[uchar(sheet.raster.inks.at(p))];
            for (qsizetype i = 0; i < plane; ++i)
                count += bytes[i] != 0;
        }
    }
    return dots;
}

class DemoProgramTest : public ::testing::Test {
protected:
    static constexpr int START_BOUND_MS = 600000;

    DemoProgramTest()
        : i_oRegistry("KELP_REGISTRY", store("registry.json")),
          i_oServices("KELP_SERVICES", store("services.json")),
          i_oDrivers("KELP_DRIVERS", store("drivers.json")),
          i_oShares("KELP_SHARES", store("shares.json")),
          i_oSim("KELP_PRINTER_SIM", store("PrinterSim")),
          i_oInstall("KELP_INSTALL_DIR", i_oDemo.path())
    {
    }

    // The program starts once a process: what its start sets up for the whole process (the
    // environment document, the settings documents, the job folders, the loggers) stays as the
    // first start left it. A test after one that started the program runs in a process of its
    // own, and its outcome there is this test's.
    void SetUp() override
    {
        if (!programStarted())
            return;
        bool skipped = false;
        runInOwnProcess(skipped);
        if (HasFailure())
            return;
        if (skipped)
            GTEST_SKIP() << "skipped in a process of its own";
        GTEST_SKIP() << "passed in a process of its own";
    }

    static bool &programStarted()
    {
        static bool started = false;
        return started;
    }

    void runInOwnProcess(bool &skipped)
    {
        const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
        const QString name = QString::fromUtf8(test->test_suite_name()) + QLatin1Char('.')
            + QString::fromUtf8(test->name());
        QProcess program;
        program.setProcessChannelMode(QProcess::MergedChannels);
        QStringList arguments{QStringLiteral("--gtest_filter=") + name};
        if (name.contains(QLatin1String("DISABLED_")))
            arguments << QStringLiteral("--gtest_also_run_disabled_tests");
        program.start(QCoreApplication::applicationFilePath(), arguments);
        ASSERT_TRUE(program.waitForStarted()) << test::str(program.errorString());
        QByteArray said;
        const bool ended = test::waitMoving([&](int ms) {
            const bool done = program.waitForFinished(ms) || program.state() == QProcess::NotRunning;
            said += program.readAll();
            return done;
        });
        said += program.readAll();
        (void)std::fwrite(said.constData(), 1, size_t(said.size()), stdout);
        std::fflush(stdout);
        ASSERT_TRUE(ended) << "the test's own process stood still";
        ASSERT_EQ(program.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(program.exitCode(), 0) << "failed in a process of its own (its output above)";
        skipped = said.contains("[  SKIPPED ] 1 test");
        ASSERT_TRUE(skipped || said.contains("[  PASSED  ] 1 test"))
            << "ran no test in a process of its own";
    }

    QString store(const char *name) const
    {
        return i_oStore.path() + QLatin1Char('/') + QString::fromLatin1(name);
    }
    QString demo() const { return i_sKeptDemo.isEmpty() ? i_oDemo.path() : i_sKeptDemo; }
    // Starts on an installation another test made and kept, with the stores it started with:
    // a second start of the program, in a process of its own.
    void adoptInstallation(const QString &kept, const QString &stores)
    {
        i_sKeptDemo = kept;
        const auto at = [&stores](const char *name) {
            return stores + QLatin1Char('/') + QString::fromLatin1(name);
        };
        i_oRegistry.set(at("registry.json"));
        i_oServices.set(at("services.json"));
        i_oDrivers.set(at("drivers.json"));
        i_oShares.set(at("shares.json"));
        i_oSim.set(at("PrinterSim"));
        i_oInstall.set(kept);
    }
    // Every text the program showed the operator, also once it has ended.
    QString said() const
    {
        return (i_pPresenter ? i_pPresenter->texts() : i_sSaid_l).join(u'\n');
    }

    // Makes the demo installation, starts the program as main() does and runs the steps inside
    // its event loop, which ends after them.
    void runProgram(const std::function<void()> &steps)
    {
        makeDemoInstallation(demo());
        if (HasFatalFailure())
            return;
        program::ProgramWiring::install();
        startProgram({}, [&] {
            steps();
            QCoreApplication::exit(0);
        });
    }

    // The program's start with arguments on an installation already made and wired; the steps
    // run inside its event loop, which runs until something ends it. Jobs still executing are
    // cancelled and every worker thread stopped after it.
    void startProgram(const QStringList &arguments, const std::function<void()> &steps)
    {
        programStarted() = true;
        ScriptedPresenter presenter;
        i_pPresenter = &presenter;
        {
            shell::StartupUi startup;
            QTimer::singleShot(0, steps);
            startup.exec(arguments);
            i_pWindow = nullptr;
            engine::JobControler::getInstance().cancelAllJobs();
        }
        foundation::ThreadOwner::getInstance().stopAll();
        i_sSaid_l = presenter.texts();
        i_pPresenter = nullptr;
    }

    // The main window once started, with the demo printer's colour job list. The bound only
    // keeps a start that hangs from hanging the test: beside other work on every core a start
    // of a test program run at a lower priority took more than two minutes.
    void started()
    {
        ASSERT_TRUE(test::waitUntil([] { return shell::MainWindowHolder::getInstance().exists(); },
                                    START_BOUND_MS))
            << test::str(said());
        i_pWindow = dynamic_cast<shell::TalvorMainWindow *>(
            shell::MainWindowHolder::getInstance().getWindow());
        ASSERT_NE(i_pWindow, nullptr);
        i_pList = i_pWindow->getTabler()->getListModel(foundation::MethodLiteral::IDX_COLOR);
        ASSERT_NE(i_pList, nullptr);
        i_pStore = jobstore::AbDirControler::forMethod(foundation::MethodLiteral::IDX_COLOR);
        ASSERT_NE(i_pStore, nullptr);
    }

    // The job tables of the main window, by name: the job list and the demo printer's tab.
    std::map<QString, QTableView *> jobTables() const
    {
        std::map<QString, QTableView *> tables;
        tables.emplace(QStringLiteral("job-list"), i_pWindow->getListTable());
        const int printer =
            settings::ModelControler::getInstance().getPrinterNo(QStringLiteral("Demo"));
        if (engine::ExecJobPanel *panel = i_pWindow->getPrinterPanel(printer))
            tables.emplace(QStringLiteral("printer-tab"), panel->getTable());
        return tables;
    }

    // Brings forward the main window's tab that holds widget, as the operator clicks it.
    void showTabOf(QWidget *widget) const
    {
        QTabWidget *tabs = i_pWindow->getTabbedPane();
        for (QWidget *at = widget; at && tabs; at = at->parentWidget()) {
            if (tabs->indexOf(at) >= 0) {
                tabs->setCurrentWidget(at);
                return;
            }
        }
    }

    static bool idle() { return engine::JobControler::getInstance().getExecutingJobCount() == 0; }

    // A fixture file copied into the demo's hot folder under name, spooled.
    void spool(const QString &name, const QString &fixture = QStringLiteral("rip/mid-tones.pdf"))
    {
        const int before = i_pList->rowCount();
        ASSERT_TRUE(QFile::copy(test::fixturePath(fixture),
                                demo() + QStringLiteral("/Hot/Demo/") + name));
        ASSERT_TRUE(test::waitUntil([&] { return idle() && i_pList->rowCount() == before + 1; }))
            << test::str(said());
    }

    // The job of that input file takes its CMYK colours as they are (CMYK matching off): a print
    // compared plate by plate with the page's own inks needs them unmatched.
    void cmykAsItIs(const QString &file)
    {
        EditorSteps steps(*i_pWindow, *i_pList);
        const std::shared_ptr<jobstore::JobDir> job = i_pStore->getJobDir(steps.subDirOf(file));
        ASSERT_NE(job, nullptr);
        job->getEditParam()->setCmykMatching(false);
        ASSERT_TRUE(job->saveEditParam());
    }

    // Started, a fixture spooled under name and printed once (RIP then print): the print an
    // edited print is compared with.
    void printedOnce(const QString &name, std::optional<test::VexPrintData> &data,
                     const QString &fixture = QStringLiteral("rip/mid-tones.pdf"))
    {
        started();
        if (HasFatalFailure())
            return;
        spool(name, fixture);
        if (HasFatalFailure())
            return;
        print(name, data);
    }

    // Runs a print command (RIP then print unless told) on the job of that input file, to the
    // File port; the print read back, of that many sheets.
    // Selects the job of file alone and runs the job-list command once it is enabled.
    void runCommandOn(const QString &file, const QString &command)
    {
        EditorSteps steps(*i_pWindow, *i_pList);
        QItemSelectionModel *selection = i_pWindow->getTabler()->getActiveTable();
        ASSERT_NE(selection, nullptr);
        selection->clearSelection();
        selection->select(i_pList->index(steps.rowOf(file), 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // The command follows the row's status, which a closed editor has just given back.
        ASSERT_TRUE(test::waitUntil([&] {
            gui::ObservableAction *action = i_pWindow->getActionMapper()->getAction(command);
            if (action)
                action->refreshEnabled();
            return action && action->isEnabled();
        })) << test::str(said());
        i_pWindow->getActionMapper()->forceCommand(command, std::nullopt);
    }

    void print(const QString &file, std::optional<test::VexPrintData> &data,
               const QString &command = QStringLiteral("ac011o119"), int sheets = 1)
    {
        EditorSteps steps(*i_pWindow, *i_pList);
        const QString job = steps.subDirOf(file);
        ASSERT_FALSE(job.isEmpty());
        const QString output = demo() + QStringLiteral("/Output");
        const QStringList before = QDir(output).entryList(QDir::Files);
        runCommandOn(file, command);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(test::waitUntil([&] {
            return idle() && QDir(output).entryList(QDir::Files).size() == before.size() + 1
                && i_pStore->getJobStatus(job) == foundation::JobStatLiteral::IDX_JOB_PRINTED;
        })) << test::str(said());
        QString printed;
        for (const QString &name : QDir(output).entryList(QDir::Files))
            if (!before.contains(name))
                printed = name;
        data = test::vexReadPrintData(output + QLatin1Char('/') + printed);
        ASSERT_TRUE(data.has_value()) << test::str(printed);
        ASSERT_EQ(data->sheets.size(), sheets);
    }

    // This test program run once more, as a process of its own, running only the disabled test
    // oneStart with the environment env: a start of the program on an installation this test
    // keeps, which writes what it saw into record. The record's lines; a start that fails or
    // records nothing fails the test, naming the start.
    QStringList runOneStart(const char *oneStart, const QProcessEnvironment &env,
                            const QString &record, int start)
    {
        QProcess program;
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--gtest_also_run_disabled_tests"),
                       QStringLiteral("--gtest_filter=%1").arg(QString::fromLatin1(oneStart))});
        // The start ends by itself; the bound only keeps a hung start from hanging the suite.
        const bool ended = program.waitForFinished(START_BOUND_MS);
        const QString said = QString::fromLocal8Bit(program.readAll());
        EXPECT_TRUE(ended) << "start " << start << ":\n" << test::str(said);
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << test::str(said);
        EXPECT_EQ(program.exitCode(), 0) << "start " << start << ":\n" << test::str(said);
        QFile in(record);
        if (!in.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "start " << start << " recorded nothing:\n" << test::str(said);
            return {};
        }
        return QString::fromUtf8(in.readAll()).split(u'\n');
    }

    QTemporaryDir i_oDemo;
    QTemporaryDir i_oStore;
    test::ScopedEnv i_oRegistry;
    test::ScopedEnv i_oServices;
    test::ScopedEnv i_oDrivers;
    test::ScopedEnv i_oShares;
    test::ScopedEnv i_oSim;
    test::ScopedEnv i_oInstall;
    // The installation adopted from another test, if any.
    QString i_sKeptDemo;
    ScriptedPresenter *i_pPresenter = nullptr;
    QStringList i_sSaid_l;
    shell::TalvorMainWindow *i_pWindow = nullptr;
    shell::AbJobTableModel *i_pList = nullptr;
    jobstore::AbDirControler *i_pStore = nullptr;
};

} // namespace kelp::startuptest
