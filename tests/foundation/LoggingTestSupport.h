// Fakes and guards for the tests of the exception handlers, the loggers and the localisers:
// a temporary environment (log and localisation folders), log settings per area, and
// recording stand-ins for the shut-down, reclaim and message services. Every guard puts the
// process-wide state back, so the tests do not depend on their order.
#pragma once

#include "foundation/logging/AbLogger.h"
#include "foundation/logging/AppStat.h"
#include "foundation/logging/IfAppEnv.h"
#include "foundation/logging/IfEpilogue.h"
#include "foundation/logging/IfExecutingJobs.h"
#include "foundation/logging/IfLogProperty.h"
#include "foundation/logging/IfLogPropertySource.h"
#include "foundation/lang/IfMemoryReclaimer.h"
#include "foundation/logging/IfOperatorMessage.h"
#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/MsgLocalizer.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>

namespace kelp::foundation::logtest {

class TestAppEnv final : public IfAppEnv {
public:
    QString sLogDir;
    QString sLocalizeDir;

    QString queryAppLogDir_() const override { return sLogDir; }
    QString queryLocalizeDir_() const override { return sLocalizeDir; }
    int getLengthUnit() const override { return 0; }
};

struct TestLogProperty final : public IfLogProperty {
    bool bConsole = false;
    bool bFile = false;
    int iSize = 10485760;
    int iCount = 2;
    QString sLevel = QStringLiteral("ALL");
    QString sPath;

    bool isConsoleOutput() const override { return bConsole; }
    bool isFileOutput() const override { return bFile; }
    int getFileSize() const override { return iSize; }
    int getFileCount() const override { return iCount; }
    QString getLevel() const override { return sLevel; }
    QString getLogfilePath() const override { return sPath; }
};

// Every area writes nowhere unless a test says otherwise.
class TestLogPropertySource final : public IfLogPropertySource {
public:
    std::map<Area, TestLogProperty> oProperty_m;

    const IfLogProperty &getLogProperty(Area area) const override
    {
        static const TestLogProperty c_oNowhere;
        const auto found = oProperty_m.find(area);
        return found == oProperty_m.end() ? c_oNowhere : found->second;
    }
};

class RecordingEpilogue final : public IfEpilogue {
public:
    std::atomic<int> iExit{0};
    std::atomic<int> iAbort{0};

    void exit(bool) override { ++iExit; }
    void abort() override { ++iAbort; }
};

class RecordingReclaimer final : public IfMemoryReclaimer {
public:
    std::atomic<int> iCount{0};

    void forceGc() override { ++iCount; }
};

class FixedExecutingJobs final : public IfExecutingJobs {
public:
    int iCount = 0;

    int getExecutingJobCount() const override { return iCount; }
};

class RecordingOperatorMessage : public IfOperatorMessage {
public:
    void error(const QString &text) override
    {
        std::scoped_lock lock(i_oLock);
        i_sText_l.append(text);
    }

    QStringList getTexts()
    {
        std::scoped_lock lock(i_oLock);
        return i_sText_l;
    }

private:
    std::mutex i_oLock;
    QStringList i_sText_l;
};

// Installs the fakes above for the lifetime of a test and removes them (and whatever the
// loggers, localisers and application state kept) afterwards.
class SeamFixture : public ::testing::Test {
protected:
    SeamFixture()
    {
        EXPECT_TRUE(i_oDir.isValid());
        QDir(i_oDir.path()).mkpath(QStringLiteral("Log"));
        QDir(i_oDir.path()).mkpath(QStringLiteral("Localize"));
        i_oEnv.sLogDir = i_oDir.path() + QStringLiteral("/Log/");
        i_oEnv.sLocalizeDir = i_oDir.path() + QStringLiteral("/Localize/");
        _resetShared();
        IfAppEnv::install(&i_oEnv);
        IfLogPropertySource::setInstance(&i_oSource);
        IfEpilogue::setInstance(&i_oEpilogue);
        IfMemoryReclaimer::setInstance(&i_oReclaimer);
        IfExecutingJobs::setInstance(&i_oJobs);
        IfOperatorMessage::setInstance(&i_oMessage);
    }

    ~SeamFixture() override
    {
        _resetShared();
        IfAppEnv::install(nullptr);
        IfLogPropertySource::setInstance(nullptr);
        IfEpilogue::setInstance(nullptr);
        IfMemoryReclaimer::setInstance(nullptr);
        IfExecutingJobs::setInstance(nullptr);
        IfOperatorMessage::setInstance(nullptr);
    }

    // The application log writes files only, at the given level, two files in rotation.
    TestLogProperty &useAppLog(const QString &level)
    {
        TestLogProperty &app = i_oSource.oProperty_m[IfLogPropertySource::Area::App];
        app.bFile = true;
        app.sLevel = level;
        app.sPath = i_oEnv.sLogDir + QStringLiteral("APPLICATION.log");
        return app;
    }

    QString logPath(const QString &name) const { return i_oEnv.sLogDir + name; }

    // Lines of a log file, each without its line end; none when the file does not exist.
    static QStringList readLines(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QString text = QString::fromUtf8(file.readAll());
        if (text.endsWith(QLatin1Char('\n')))
            text.chop(1);
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    }

    void writeTable(const QString &name, const QByteArray &content)
    {
        QFile file(i_oEnv.sLocalizeDir + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QTemporaryDir i_oDir;
    TestAppEnv i_oEnv;
    TestLogPropertySource i_oSource;
    RecordingEpilogue i_oEpilogue;
    RecordingReclaimer i_oReclaimer;
    FixedExecutingJobs i_oJobs;
    RecordingOperatorMessage i_oMessage;

private:
    static void _resetShared()
    {
        AbLogger::resetForTest();
        MsgLocalizer::resetForTest();
        LiteralLocalizer::resetForTest();
        AppStat::getInstance().resetForTest();
    }
};

} // namespace kelp::foundation::logtest
