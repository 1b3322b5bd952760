// Fixture of the command tests: the shell's stored-job fixture with a real job tabler, a main
// window that records what the commands tell it, a job engine that records which start a
// command chose, questions answered by script, workers run at once on the test's thread, and a
// device profile with a special ink set the print settings can name.
#pragma once

#include "TablerTestSupport.h"
#include "../foundation/MessageTestSupport.h"

#include "shell/AbJobTableModel.h"
#include "shell/JobTabler.h"
#include "shell/command/CommandSupport.h"
#include "shell/command/IfJobEditorOpener.h"
#include "shell/command/IfJobStarter.h"

#include "jobstore/AbEditableDirControler.h"
#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"

#include "jobmodel/IfJobEditorState.h"
#include "jobmodel/XmlAreaV.h"
#include "jobmodel/XmlRip.h"

#include "gui/ComponentEvent.h"

#include "settings/InkItem.h"
#include "settings/SpecialInksetItem.h"

#include "foundation/monitors/DiskStatControler.h"
#include "foundation/monitors/IfDiskStatEnv.h"
#include "foundation/logging/MethodLiteral.h"

#include <QtCore/QItemSelectionModel>

namespace kelp::shell::commandtest {

constexpr int CL = foundation::MethodLiteral::IDX_COLOR;
constexpr int VQ = foundation::MethodLiteral::IDX_VQX;

// Records "<start> <job> <layout> <copies>" for each start ("-" for what the start does not
// take), "cancel <key>" and "spool <file>"; spools of the names in i_sRefused_l fail.
class RecordingStarter final : public IfJobStarter {
public:
    bool start(Start kind, const Job &job, const Layout &layout, int cycleCount) override
    {
        i_sLine_l << QStringLiteral("%1 %2 %3 %4")
                         .arg(QString::fromLatin1(getName(kind)),
                              job ? job->getSubDir() : QStringLiteral("-"),
                              layout ? layout->getSubDir() : QStringLiteral("-"))
                         .arg(cycleCount);
        return true;
    }
    void cancelJob(std::int64_t key) override { i_sLine_l << QStringLiteral("cancel %1").arg(key); }
    int getExecutingJobCount() override { return i_iExecuting; }
    bool startSpool(int, const QString &path, int, const QString &, bool) override
    {
        const QString name = QFileInfo(path).fileName();
        i_sLine_l << QStringLiteral("spool ") + name;
        return !i_sRefused_l.contains(name);
    }

    QStringList i_sLine_l;
    QStringList i_sRefused_l;
    int i_iExecuting = 0;
};

// An editor that is open or not, holds i_iJobs jobs printing with i_pPrint, and records what it
// is asked to open or add.
class RecordingEditor final : public IfJobEditorOpener, public jobmodel::IfJobEditorState {
public:
    bool isJobEditorAlive() const override { return i_bAlive; }
    int getMethod() const override { return i_bAlive ? 0 : -1; }
    QString getTopEditingJobDir() const override { return QString(); }
    const jobmodel::XmlEdit *getTopEditingJobEditParam() const override { return nullptr; }
    QList<const jobmodel::XmlEdit *> getEditingAllEditParams() const override
    {
        return QList<const jobmodel::XmlEdit *>(i_iJobs, nullptr);
    }
    const jobmodel::XmlPrint *getEditingPrintParam() const override { return i_pPrint; }
    const jobmodel::XmlLayout *getEditingLayoutParam() const override { return nullptr; }

    bool createJobEditor(int, int printerNo, const QString &layout,
                         const QStringList &jobs) override
    {
        i_sLine_l << QStringLiteral("open %1 %2 [%3]")
                         .arg(printerNo)
                         .arg(layout, jobs.join(QLatin1Char(' ')));
        return i_bOpens;
    }
    bool addJobDir(const QStringList &jobs) override
    {
        i_sLine_l << QStringLiteral("add [%1]").arg(jobs.join(QLatin1Char(' ')));
        return true;
    }

    bool i_bAlive = false;
    // Whether asking to open an editor opens one.
    bool i_bOpens = true;
    int i_iJobs = 0;
    const jobmodel::XmlPrint *i_pPrint = nullptr;
    QStringList i_sLine_l;
};

inline std::string joined(const QStringList &lines)
{
    return lines.join(QLatin1Char('\n')).toStdString();
}

// Whether a guidance line shows the message of the key (its text up to the first argument, or
// the key itself while the message tables are not loaded).
inline bool isMessageOf(const QString &line, const char *key)
{
    const QString text = CommandSupport::text(key).section(QLatin1Char('{'), 0, 0);
    return line.contains(QString::fromLatin1(key)) || (!text.isEmpty() && line.contains(text));
}

// The main window as the commands see it: guidance lines as "warn <text>", "advice <text>",
// "info <text>"; "progress <n>", "clear", "enabled <0|1>", "view <printer> <key>",
// "noview <printer>", "save".
class FakeMainWindow final : public shelltest::GuidanceMainWindow {
public:
    int getProgress() override { return i_iProgress; }
    void setProgress(int percent) override
    {
        i_iProgress = percent;
        i_sLine_l << QStringLiteral("progress %1").arg(percent);
    }
    void clearProgress() override
    {
        i_iProgress = 0;
        i_sLine_l << QStringLiteral("clear");
    }
    void setWindowEnabled(bool enabled) override
    {
        i_sLine_l << QStringLiteral("enabled %1").arg(enabled ? 1 : 0);
    }
    void setProgressView(int printerNo, qint64 key) override
    {
        i_sLine_l << QStringLiteral("view %1 %2").arg(printerNo).arg(key);
    }
    void clearProgressView(int printerNo) override
    {
        i_sLine_l << QStringLiteral("noview %1").arg(printerNo);
    }
    void updateProperty() override { i_sLine_l << QStringLiteral("save"); }

    // The lines that start with the prefix, in order.
    QStringList lines(const QString &prefix) const
    {
        QStringList found;
        for (const QString &line : i_sLine_l)
            if (line.startsWith(prefix))
                found << line;
        return found;
    }

    int i_iProgress = 0;
};

// Work space on the job drive is never short.
class AmpleDiskEnv final : public foundation::IfDiskStatEnv {
public:
    QString getJobRootDirectory() const override { return QDir::tempPath(); }
    QString getJobDrive() const override { return QStringLiteral("T"); }
    int getDiskKeepGb() const override { return 0; }
};

class CommandFixture : public shelltest::TablerFixture {
protected:
    static constexpr int SPECIAL_INK = 130;
    static constexpr int CLEAR_INK = 136;

    CommandFixture()
        : i_pPrevMediator(IfMainWindowMediator::setInstance(&i_oWindow)),
          i_pPrevStarter(IfJobStarter::setInstance(&i_oStarter)),
          i_pPrevOpener(IfJobEditorOpener::setInstance(&i_oEditor)),
          i_pPrevEditor(jobmodel::IfJobEditorState::setInstance(&i_oEditor)),
          i_oPrevRunner(CommandSupport::setRunner([](std::function<void()> work) { work(); })),
          i_pPrevDisk(foundation::IfDiskStatEnv::setInstance(&i_oDisk)),
          i_oPrevFree(foundation::DiskStatControler::setFreeSpaceReader(
              [](const QString &) { return std::int64_t(1) << 50; })),
          i_oPresenter(&i_oQuestions)
    {
        foundation::DiskStatControler::disposeInstance();
        i_pEnv->setCheckPrintOnline(false);
        i_oInputProfiles.oRgb_m.insert(1, QStringLiteral("Rgb"));
        i_oInputProfiles.oCmyk_m.insert(1, QStringLiteral("Cmyk"));
        auto profile = i_oPrintProfiles.add(7, QStringLiteral("Prof"));
        profile->setSpecialInksets({settings::SpecialInksetItem(
            1, QStringLiteral("Set"),
            {settings::InkItem(SPECIAL_INK, QStringLiteral("White"), 0),
             settings::InkItem(CLEAR_INK, QStringLiteral("Clear"), 0)})});
    }
    ~CommandFixture() override
    {
        i_pTabler.reset();
        foundation::DiskStatControler::setFreeSpaceReader(i_oPrevFree);
        foundation::DiskStatControler::disposeInstance();
        foundation::IfDiskStatEnv::setInstance(i_pPrevDisk);
        CommandSupport::setRunner(i_oPrevRunner);
        jobmodel::IfJobEditorState::setInstance(i_pPrevEditor);
        IfJobEditorOpener::setInstance(i_pPrevOpener);
        IfJobStarter::setInstance(i_pPrevStarter);
        IfMainWindowMediator::setInstance(i_pPrevMediator);
    }

    // A stored colour job whose layout prints with the profile "Prof" and the device adjust
    // "Std"; change edits the job's documents before they are saved.
    void makeJob(const QString &jobKey, const shelltest::StoredJob &stored = {},
                 const std::function<void(jobstore::JobDir &, jobstore::LayoutDir &)> &change = {})
    {
        makeStoredJob(CL, jobKey, stored);
        const QString layoutName = stored.sLayout.isEmpty() ? jobKey : stored.sLayout;
        jobstore::JobDir job(CL, i_pEnv->getOrgDir_(CL) + jobKey);
        jobstore::LayoutDir layout(CL, i_pEnv->getLayoutDir_(CL) + layoutName);
        ASSERT_NE(layout.getPrintParam(), nullptr);
        // A roll-media area: the commands test only a flat-bed area's preset.
        ASSERT_TRUE(layout.saveAreaParam(std::make_unique<jobmodel::XmlAreaV>()));
        layout.getPrintParam()->setDeviceProfile(7, QStringLiteral("Prof"));
        layout.getPrintParam()->setDeviceAdjustSet(QStringLiteral("Std"));
        ASSERT_NE(job.getEditParam(), nullptr);
        ASSERT_NE(job.getSpoolInfo(), nullptr);
        // Input profiles the registry knows.
        job.getEditParam()->setRgbProfile(1, QStringLiteral("Rgb"));
        job.getEditParam()->setCmykProfile(1, QStringLiteral("Cmyk"));
        if (change)
            change(job, layout);
        ASSERT_TRUE(layout.savePrintParam());
        ASSERT_TRUE(job.saveEditParam());
        ASSERT_TRUE(job.saveSpoolInfo());
        ASSERT_TRUE(layout.saveLayoutParam() || !layout.getLayoutParam());
    }

    // A RIP document naming "Rip" as the raster base, with the print plates given.
    static void makeRipInfo(jobstore::JobDir &job, const jobmodel::XmlRip::PagePlateMap &plates)
    {
        jobmodel::XmlRip *rip = job.createRipInfo();
        rip->setBinaryFileBaseName(QStringLiteral("Rip"));
        rip->setPrintPlate(plates);
        ASSERT_TRUE(job.saveRipInfo());
    }

    QString jobFile(const QString &jobKey, const QString &name) const
    {
        return i_pEnv->getOrgDir_(CL) + jobKey + QLatin1Char('/') + name;
    }

    // The job tabler over the stored jobs, the colour list active with the rows selected.
    void showList(const QList<int> &rows, int method = CL)
    {
        i_pTabler = std::make_unique<JobTabler>(i_oMediator, QList<int>{1});
        i_pTabler->setListModel(method);
        i_oWindow.i_pTabler = i_pTabler.get();
        i_oWindow.i_iMethod = method;
        select(rows);
    }
    void select(const QList<int> &rows)
    {
        QItemSelectionModel *selection = i_pTabler->getActiveTable();
        selection->clearSelection();
        for (int row : rows)
            selection->select(i_pTabler->getActiveTableModel()->index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    std::shared_ptr<jobstore::JobDir> jobDir(const QString &jobKey, int method = CL)
    {
        return jobstore::AbDirControler::forMethod(method)->getJobDir(jobKey);
    }
    jobstore::AbEditableDirControler &colorDirs()
    {
        return *dynamic_cast<jobstore::AbEditableDirControler *>(
            jobstore::AbDirControler::forMethod(CL));
    }
    // The message text as the commands show it.
    static QString text(const char *key, const QVariantList &args = {})
    {
        return CommandSupport::text(key, args);
    }

    FakeMainWindow i_oWindow;
    RecordingStarter i_oStarter;
    RecordingEditor i_oEditor;
    foundation::msgtest::RecordingMessagePresenter i_oQuestions;
    std::unique_ptr<JobTabler> i_pTabler;

private:
    IfMainWindowMediator *i_pPrevMediator;
    IfJobStarter *i_pPrevStarter;
    IfJobEditorOpener *i_pPrevOpener;
    jobmodel::IfJobEditorState *i_pPrevEditor;
    CommandSupport::Runner i_oPrevRunner;
    AmpleDiskEnv i_oDisk;
    foundation::IfDiskStatEnv *i_pPrevDisk;
    foundation::DiskStatControler::FreeSpaceReader i_oPrevFree;
    foundation::msgtest::ScopedMessagePresenter i_oPresenter;
};

} // namespace kelp::shell::commandtest
