// Fixture pieces of the intake and regrouping tests: a job list that records what the store
// tells it, fresh directory controllers per test, a clock that stays on one millisecond for a
// while, and small builders of jobs and layouts on the temporary job root.
#pragma once

#include "JobStoreTestSupport.h"

#include "jobstore/ApDirControler.h"
#include "jobstore/ClDirControler.h"
#include "jobstore/IfJobTabler.h"
#include "jobstore/JobDir.h"
#include "jobstore/JobKeyClock.h"
#include "jobstore/LayoutDir.h"
#include "jobstore/RpDirControler.h"
#include "jobstore/VqDirControler.h"

#include "jobstore/IfConditionControlers.h"

#include "jobmodel/PropCondition.h"
#include "jobmodel/PropJobDir.h"
#include "jobmodel/XmlAreaF.h"
#include "jobmodel/XmlAreaV.h"

#include "foundation/monitors/DiskStatControler.h"
#include "foundation/monitors/IfDiskStatEnv.h"

#include <QtCore/QDateTime>

#include <atomic>
#include <map>
#include <mutex>
#include <vector>

namespace kelp::jobstore::intaketest {

// The work disk as the disk monitor sees it for one test: the folder with a 1 GB reserve and
// room to spare (or the free bytes given), whatever this machine's disk holds.
class RoomyWorkDisk final : public foundation::IfDiskStatEnv {
public:
    explicit RoomyWorkDisk(const QString &root, std::int64_t free = std::int64_t(1) << 42)
        : i_sRoot(root), i_pPrev(IfDiskStatEnv::setInstance(this))
    {
        foundation::DiskStatControler::disposeInstance();
        i_oPrevReader = foundation::DiskStatControler::setFreeSpaceReader(
            [free](const QString &) { return free; });
    }
    ~RoomyWorkDisk() override
    {
        foundation::DiskStatControler::setFreeSpaceReader(i_oPrevReader);
        foundation::DiskStatControler::disposeInstance();
        IfDiskStatEnv::setInstance(i_pPrev);
    }
    QString getJobRootDirectory() const override { return i_sRoot; }
    QString getJobDrive() const override { return QStringLiteral("T"); }
    int getDiskKeepGb() const override { return 1; }

private:
    QString i_sRoot;
    IfDiskStatEnv *i_pPrev;
    foundation::DiskStatControler::FreeSpaceReader i_oPrevReader;
};

// Gives the stored job the model of the fixture's printer 1 ("010501"), so a restore finds it.
inline void setPrinterOneModel(int method, const QString &jobFolder)
{
    JobDir job(method, jobFolder);
    jobmodel::PropJobDir *property = job.getPropDir();
    property->set(QString::fromLatin1(jobmodel::PropJobDir::KEY_MODEL_CODE), QStringLiteral("0105"));
    property->set(QString::fromLatin1(jobmodel::PropJobDir::KEY_MODEL_SUB_CODE), QStringLiteral("01"));
    property->set(QString::fromLatin1(jobmodel::PropJobDir::KEY_MODEL_INNER_CODE),
                  QStringLiteral("01"));
    EXPECT_TRUE(job.savePropDir());
}

class RecordingJobTabler final : public IfJobTabler {
public:
    void addJob(int, const QString &key) override { _add(QStringLiteral("add ") + key); }
    void removeListJob(int, const QString &key) override { _add(QStringLiteral("remove ") + key); }
    void changeJobStatus(int, const QString &key) override
    {
        _add(QStringLiteral("status ") + key);
    }
    void showQuietInfo(const QString &text) override { _add(QStringLiteral("info ") + text); }
    void showWarning(const QString &text) override { _add(QStringLiteral("warning ") + text); }

    QStringList getLines()
    {
        std::scoped_lock guard(i_oLock);
        return i_sLine_l;
    }
    // Lines that mention the message key (the test installation has no texts for the job
    // store's keys, so the shown text carries the key).
    int count(const QString &kind, const char *key)
    {
        int n = 0;
        for (const QString &line : getLines())
            if (line.startsWith(kind) && line.contains(QLatin1String(key)))
                ++n;
        return n;
    }

private:
    void _add(const QString &line)
    {
        std::scoped_lock guard(i_oLock);
        i_sLine_l.append(line);
    }
    std::mutex i_oLock;
    QStringList i_sLine_l;
};

// Answers base for the first `repeats` calls, then one millisecond later per call.
class SteppingClock {
public:
    SteppingClock(const QDateTime &base, int repeats) : i_dtBase(base), i_iRepeats(repeats) {}
    QDateTime operator()()
    {
        const int call = i_iCalls->fetch_add(1);
        return call < i_iRepeats ? i_dtBase : i_dtBase.addMSecs(call - i_iRepeats + 1);
    }
    int calls() const { return i_iCalls->load(); }

private:
    QDateTime i_dtBase;
    int i_iRepeats;
    std::shared_ptr<std::atomic<int>> i_iCalls = std::make_shared<std::atomic<int>>(0);
};

class ScopedClock {
public:
    explicit ScopedClock(JobKeyClock::Clock clock) : i_oPrev(JobKeyClock::setClock(clock)) {}
    ~ScopedClock() { JobKeyClock::setClock(i_oPrev); }
    ScopedClock(const ScopedClock &) = delete;
    ScopedClock &operator=(const ScopedClock &) = delete;

private:
    JobKeyClock::Clock i_oPrev;
};

// Default conditions by printer number, none until a test adds one.
class TestConditions final : public IfConditionControlers {
public:
    std::shared_ptr<jobmodel::PropCondition> getDefaultCondition(int printerNo, int) override
    {
        const auto found = i_oByPrinter_m.find(printerNo);
        return found == i_oByPrinter_m.end() ? nullptr : found->second;
    }
    std::shared_ptr<jobmodel::PropCondition> getProperty(int printerNo, int method,
                                                         const QString &) override
    {
        return getDefaultCondition(printerNo, method);
    }
    std::map<int, std::shared_ptr<jobmodel::PropCondition>> i_oByPrinter_m;
};

inline void disposeControlers()
{
    ClDirControler::disposeInstance();
    ApDirControler::disposeInstance();
    RpDirControler::disposeInstance();
    VqDirControler::disposeInstance();
}

class StoreFixture : public jobstoretest::JobStoreFixture {
protected:
    StoreFixture()
        : i_pPrevTabler(IfJobTabler::setInstance(&i_oTabler)),
          i_pPrevConditions(IfConditionControlers::setInstance(&i_oConditions))
    {
        disposeControlers();
    }
    ~StoreFixture() override
    {
        disposeControlers();
        IfConditionControlers::setInstance(i_pPrevConditions);
        IfJobTabler::setInstance(i_pPrevTabler);
    }

    // A saved condition of the printer with every document, none of them held in memory.
    std::shared_ptr<jobmodel::PropCondition> makeCondition(const QString &name, int printerNo)
    {
        const QString folder = i_oDir.path() + QStringLiteral("/Conditions/") + name;
        QDir().mkpath(folder);
        auto condition = std::make_shared<jobmodel::PropCondition>(printerNo, folder, false);
        condition->createSpoolInfo();
        condition->createEditParam();
        condition->createPrintParam();
        auto area = std::make_shared<jobmodel::XmlAreaF>();
        area->setPrinter(printerNo);
        area->set_VERSION(QString::fromLatin1(jobmodel::AbXmlArea::MY_VERSION));
        EXPECT_TRUE(condition->saveSpoolInfo());
        EXPECT_TRUE(condition->saveEditParam());
        EXPECT_TRUE(condition->savePrintParam());
        EXPECT_TRUE(condition->saveAreaParam(area));
        EXPECT_TRUE(condition->saveProperty());
        condition->disposeParams();
        return condition;
    }

    static QString key(int n)
    {
        return QStringLiteral("20240131_142501_%1").arg(n, 3, 10, QLatin1Char('0'));
    }

    // A job of the method in the layout of that name, with a spool document and, when asked,
    // a RIP document that records a print.
    void makeJob(int method, const QString &jobKey, const QString &layoutName,
                 bool printed = false)
    {
        JobDir job(method, makeJobFolder(method, jobKey));
        job.setPrinterNo(1);
        job.setLayoutDir(layoutName);
        job.setInputFilePath(job.getThisDir() + QStringLiteral("/Input.ps"));
        writeFile(job.getThisDir() + QStringLiteral("/Input.ps"), "%!PS\n");
        ASSERT_TRUE(job.savePropDir());
        job.createSpoolInfo()->setPages(1);
        ASSERT_TRUE(job.saveSpoolInfo());
        if (printed) {
            job.createRipInfo()->setTimeCmdPrn(1234);
            ASSERT_TRUE(job.saveRipInfo());
        }
    }

    // A layout folder holding the jobs, with print and area files of recognisable content.
    void makeLayout(int method, const QString &name, const QStringList &jobs)
    {
        LayoutDir layout(method, makeLayoutFolder(method, name));
        jobmodel::XmlLayout *document = layout.createLayoutParam();
        for (const QString &job : jobs)
            document->addJob(job);
        ASSERT_TRUE(layout.saveLayoutParam());
        writeFile(layout.getThisDir() + QStringLiteral("/PrintParam.xml"),
                  QByteArray("print of ") + name.toLatin1());
        writeFile(layout.getThisDir() + QStringLiteral("/AreaParam.xml"),
                  QByteArray("area of ") + name.toLatin1());
    }

    // The job keys the layout document on disk lists.
    QStringList layoutJobs(int method, const QString &name)
    {
        LayoutDir layout(method, layoutDir(method) + QLatin1Char('/') + name);
        QStringList keys;
        jobmodel::XmlLayout *document = layout.getLayoutParam();
        if (!document)
            return {QStringLiteral("<unreadable>")};
        for (int i = 0; i < document->queryJobCounts(); ++i)
            keys.append(document->getJobDir(i));
        return keys;
    }

    QString jobProperty(int method, const QString &jobKey, const char *name)
    {
        JobDir job(method, orgDir(method) + QLatin1Char('/') + jobKey);
        return job.getPropDir()->getString(QString::fromLatin1(name));
    }

    RecordingJobTabler i_oTabler;
    TestConditions i_oConditions;
    IfJobTabler *i_pPrevTabler;
    IfConditionControlers *i_pPrevConditions;
};

} // namespace kelp::jobstore::intaketest
