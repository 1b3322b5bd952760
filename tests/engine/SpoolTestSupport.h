// Fixture of the spool tests: the engine fixture with the real job builder, the four directory
// controllers registered, a saved condition for printer 1, a job list that records every status
// the job passed (read from the directory controller as the list is told to redraw) and the
// spool application setting reset per test.
#pragma once

#include "EngineTestSupport.h"

#include "../common/TestSupport.h"
#include "../jobstore/JobStoreTestSupport.h"

#include "engine/OrbJobBuilder.h"

#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"

#include "jobmodel/XmlSpool.h"

#include "settings/PropAppValue.h"

#include "foundation/monitors/IfDiskStatEnv.h"
#include "foundation/logging/JobStatLiteral.h"
#include "foundation/logging/MethodLiteral.h"
#include "foundation/values/STRING.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QColor>

#include <functional>

namespace kelp::engine::enginetest {

// Records the job list's calls; a redraw records the status the job has at that moment.
class StatusTabler final : public jobstore::IfJobTabler {
public:
    void addJob(int, const QString &key) override { _add(key, QStringLiteral("add")); }
    void removeListJob(int, const QString &key) override { _add(key, QStringLiteral("remove")); }
    void changeJobStatus(int method, const QString &key) override { _status(method, key); }
    void addSpoolJob(int method, const QString &key, qint64 executionKey) override
    {
        {
            std::scoped_lock guard(i_oLock);
            i_oExecKey_m[key] = executionKey;
            i_sSpoolListed_l.append(key);
        }
        _add(key, QStringLiteral("addSpool"));
        _status(method, key);
    }
    void addRipJob(int method, const QString &key, qint64 executionKey) override
    {
        {
            std::scoped_lock guard(i_oLock);
            i_oExecKey_m[key] = executionKey;
        }
        _add(key, QStringLiteral("addRip"));
    }
    void removeExecJob(int, const QString &key) override
    {
        _add(key, QStringLiteral("removeExec"));
    }
    void changeDocumentInfo(int, const QString &key) override
    {
        _add(key, QStringLiteral("documentInfo"));
    }
    void changeThumbnail(int, const QString &key) override
    {
        _add(key, QStringLiteral("thumbnail"));
    }
    void showQuietInfo(const QString &) override {}
    void showWarning(const QString &) override {}

    QList<int> statuses(const QString &key)
    {
        std::scoped_lock guard(i_oLock);
        return i_nStatus_m[key];
    }
    QStringList calls(const QString &key)
    {
        std::scoped_lock guard(i_oLock);
        return i_sCall_m[key];
    }
    // The jobs listed by their spools, in the order they were listed.
    QStringList spoolListed()
    {
        std::scoped_lock guard(i_oLock);
        return i_sSpoolListed_l;
    }
    std::optional<qint64> executionKey(const QString &key)
    {
        std::scoped_lock guard(i_oLock);
        const auto found = i_oExecKey_m.find(key);
        return found == i_oExecKey_m.end() ? std::nullopt : std::optional<qint64>(found->second);
    }

    // Told each redrawn status on the thread that changed it (a test's disk that recovers);
    // set while no job runs.
    std::function<void(const QString &key, int status)> i_oOnStatus;

private:
    void _status(int method, const QString &key)
    {
        jobstore::AbDirControler *controler = jobstore::AbDirControler::forMethod(method);
        const int status = controler ? controler->getJobStatus(key) : -1;
        {
            std::scoped_lock guard(i_oLock);
            i_nStatus_m[key].append(status);
        }
        if (i_oOnStatus)
            i_oOnStatus(key, status);
    }
    void _add(const QString &key, const QString &call)
    {
        std::scoped_lock guard(i_oLock);
        i_sCall_m[key].append(call);
    }
    std::mutex i_oLock;
    std::map<QString, QList<int>> i_nStatus_m;
    std::map<QString, QStringList> i_sCall_m;
    std::map<QString, qint64> i_oExecKey_m;
    QStringList i_sSpoolListed_l;
};

// The engine asks for free work space as it goes; the tests keep no reserve, so a busy build
// machine's disk never stops a spool.
class NoDiskReserve final : public foundation::IfDiskStatEnv {
public:
    NoDiskReserve() : i_pPrevious(IfDiskStatEnv::setInstance(this)) {}
    ~NoDiskReserve() override { IfDiskStatEnv::setInstance(i_pPrevious); }
    NoDiskReserve(const NoDiskReserve &) = delete;
    NoDiskReserve &operator=(const NoDiskReserve &) = delete;

    QString getJobRootDirectory() const override { return QDir::tempPath(); }
    QString getJobDrive() const override { return QStringLiteral("T"); }
    int getDiskKeepGb() const override { return 0; }

private:
    IfDiskStatEnv *i_pPrevious;
};

// Where the fixture "rip/two-pages.pdf" shows what, as fractions of a page: page 1 a red box
// left of the middle, low on the page; page 2 a cyan box right of the middle and a black bar
// along the bottom edge; white paper elsewhere.
struct PageProbe {
    int page;
    double x;
    double y;
    QRgb expected;
};
inline const QList<PageProbe> &twoPageProbes()
{
    static const QList<PageProbe> probes{
        {1, 0.375, 0.67, qRgb(255, 0, 0)}, {1, 0.9, 0.1, qRgb(255, 255, 255)},
        {2, 0.69, 0.42, qRgb(0, 255, 255)}, {2, 0.5, 0.98, qRgb(0, 0, 0)},
        {2, 0.1, 0.1, qRgb(255, 255, 255)}};
    return probes;
}
inline std::string probeName(const PageProbe &probe)
{
    return QStringLiteral("page %1 at %2, %3")
        .arg(probe.page)
        .arg(probe.x)
        .arg(probe.y)
        .toStdString();
}
// Each channel of what an image shows at the probe's point lies within 40 of the expected.
inline void expectProbeColor(const PageProbe &probe, const QColor &seen)
{
    EXPECT_NEAR(seen.red(), qRed(probe.expected), 40) << probeName(probe);
    EXPECT_NEAR(seen.green(), qGreen(probe.expected), 40) << probeName(probe);
    EXPECT_NEAR(seen.blue(), qBlue(probe.expected), 40) << probeName(probe);
}

class SpoolFixture : public EngineFixture {
protected:
    static constexpr int PRINTER = 1;

    SpoolFixture() : i_pPrevSpoolTabler(jobstore::IfJobTabler::setInstance(&i_oStatus))
    {
        settings::PropAppValue::disposeInstance();
        foundation::ClassRegistry::getInstance().unregisterClass(
            QString::fromLatin1(OrbJobBuilder::CLASS_NAME));
        OrbJobBuilder::registerClass();
        i_oConditions.i_oByPrinter_m[PRINTER] = makeCondition(QStringLiteral("Proof"), PRINTER);
        for (int method = 0; method < 3; ++method)
            jobstore::AbDirControler::forMethod(method)->listupDirs();
    }
    ~SpoolFixture() override
    {
        JobControler::getInstance().cancelAllJobs();
        waitEngineIdle();
        jobstore::IfJobTabler::setInstance(i_pPrevSpoolTabler);
        settings::PropAppValue::disposeInstance();
    }

    static void setDeleteOnSpoolError(bool on)
    {
        settings::PropAppValue::getInstance().set(QStringLiteral("DeleteOnSpoolError"), on);
    }

    // A copy of the file in the test's input folder, under that name.
    QString input(const QString &fixture, const QString &name)
    {
        const QString path = i_oDir.path() + QStringLiteral("/In/") + name;
        QDir().mkpath(QFileInfo(path).path());
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(kelp::test::fixturePath(fixture), path)) << test::str(fixture);
        return path;
    }
    QString inputText(const QString &name, const QByteArray &bytes)
    {
        const QString path = i_oDir.path() + QStringLiteral("/In/") + name;
        writeFile(path, bytes);
        return path;
    }

    // The keys of the method's jobs that are in its folder controller now.
    static QStringList jobKeys(int method)
    {
        return jobstore::AbDirControler::forMethod(method)->getJobKeySet();
    }
    // The one new job of the method (empty when there is not exactly one).
    static QString onlyJob(int method)
    {
        const QStringList keys = jobKeys(method);
        return keys.size() == 1 ? keys.first() : QString();
    }

    struct Job {
        QString sKey;
        std::shared_ptr<jobstore::JobDir> pJob;
        std::shared_ptr<jobstore::LayoutDir> pLayout;
    };

    // Spools "rip/two-pages.pdf" for the printer and finds the colour job it made and its layout.
    void spoolTwoPages(Job &spooled)
    {
        const QString path = input(QStringLiteral("rip/two-pages.pdf"), QStringLiteral("Two.pdf"));
        ASSERT_TRUE(JobControler::getInstance().startSpool(
            PRINTER, path, foundation::MethodLiteral::IDX_COLOR, QStringLiteral("Proof"), true));
        ASSERT_TRUE(waitAllEnded());
        spooled.sKey = onlyJob(foundation::MethodLiteral::IDX_COLOR);
        ASSERT_FALSE(spooled.sKey.isEmpty());
        auto *store = dynamic_cast<jobstore::AbEditableDirControler *>(
            jobstore::AbDirControler::forMethod(foundation::MethodLiteral::IDX_COLOR));
        ASSERT_NE(store, nullptr);
        spooled.pJob = store->getJobDir(spooled.sKey);
        ASSERT_NE(spooled.pJob, nullptr);
        spooled.pLayout = store->getLayoutDir(spooled.pJob->getLayoutDir());
        ASSERT_NE(spooled.pLayout, nullptr);
    }

    // Waits until no job executes, serving the GUI thread meanwhile (a worker's warning about a
    // document it cannot save waits for it), then until every job has ended.
    bool waitExecutionEnded()
    {
        return i_oLog.waitFor([] {
            QCoreApplication::processEvents();
            return JobControler::getInstance().getExecutingJobCount() == 0;
        }) && waitAllEnded();
    }

    // A colour job taken in, with a RIP document held in memory (its first save is the
    // structure's), ready to be rasterised or printed.
    Job makeJob(const QString &fileName)
    {
        const QString path = inputText(fileName, "%!PS\n%%Title: (Square)\nshowpage\n");
        auto *store = dynamic_cast<jobstore::AbEditableDirControler *>(
            jobstore::AbDirControler::forMethod(foundation::MethodLiteral::IDX_COLOR));
        Job j;
        foundation::STRING key;
        if (!store || !store->createJob(PRINTER, path, key,
                                        i_oConditions.i_oByPrinter_m[PRINTER].get(), true))
            return j;
        j.sKey = key.getString();
        j.pJob = store->getJobDir(j.sKey);
        j.pLayout = store->getLayoutDir(j.pJob->getLayoutDir());
        j.pJob->getSpoolInfo()->notifyPages(1);
        j.pJob->createRipInfo();
        return j;
    }

    // The statuses the job's rows showed; redraws that repeat the last status (after the data
    // of the job changed) are not steps of their own.
    QList<int> statusesOf(const QString &key)
    {
        QList<int> statuses = i_oStatus.statuses(key);
        while (statuses.size() > 1 && statuses.last() == statuses[statuses.size() - 2] &&
               statuses.last() != foundation::JobStatLiteral::IDX_CANCELING)
            statuses.removeLast();
        return statuses;
    }

    // The job is listed from its intake on; its spool runs once its pre-RIP has begun reading.
    bool preRipStarted(const QString &key)
    {
        return i_oStatus.statuses(key).contains(foundation::JobStatLiteral::IDX_SPOOL_READ);
    }

    bool mediatorShows(const char *key)
    {
        for (const QString &line : i_oMediator.lines())
            if (line.contains(QLatin1String(key)))
                return true;
        return false;
    }

    NoDiskReserve i_oDiskReserve;
    StatusTabler i_oStatus;
    jobstore::IfJobTabler *i_pPrevSpoolTabler;
};

} // namespace kelp::engine::enginetest
