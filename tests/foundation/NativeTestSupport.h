// Guards and recording stand-ins for the tests of the native wrappers and their libraries:
// environment variables, the native-library folder, the main window, the message dialogs and a
// log output. Every guard puts the process-wide state back, so tests do not depend on order.
#pragma once

#include "foundation/logging/IfMainWindowHolder.h"
#include "foundation/logging/IfMessagePresenter.h"
#include "foundation/logging/LogHandler.h"
#include "foundation/logging/LogRecord.h"
#include "foundation/logging/Logger.h"

#include "TestSupport.h"

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace kelp::foundation::nativetest {

// Sets (or, with a null value, removes) one environment variable and restores it.
using EnvGuard = kelp::test::ScopedEnv;

using kelp::test::nativeBuildDir;

class NativeDirGuard : public EnvGuard {
public:
    NativeDirGuard() : EnvGuard("KELP_NATIVE_DIR", nativeBuildDir()) {}
    explicit NativeDirGuard(const QString &dir) : EnvGuard("KELP_NATIVE_DIR", dir) {}
};

class RecordingMainWindow final : public IfMainWindowHolder {
public:
    bool bExists = true;
    // Runs inside showWarning, on the showing thread.
    std::function<void()> fnOnShow;

    bool exists() const override { return bExists; }
    void showWarning(const QString &text) override
    {
        if (fnOnShow)
            fnOnShow();
        std::scoped_lock guard(i_oLock);
        i_sShown_l.append(QStringLiteral("warning:") + text);
    }
    void showAdvice(const QString &text) override
    {
        std::scoped_lock guard(i_oLock);
        i_sShown_l.append(QStringLiteral("advice:") + text);
    }
    void showInfo(const QString &text) override
    {
        std::scoped_lock guard(i_oLock);
        i_sShown_l.append(QStringLiteral("info:") + text);
    }
    QStringList shown()
    {
        std::scoped_lock guard(i_oLock);
        return i_sShown_l;
    }
    // What was shown so far, forgotten here.
    QStringList take()
    {
        std::scoped_lock guard(i_oLock);
        QStringList shown;
        shown.swap(i_sShown_l);
        return shown;
    }

private:
    std::mutex i_oLock;
    QStringList i_sShown_l;
};

class ScopedMainWindow {
public:
    explicit ScopedMainWindow(IfMainWindowHolder *holder) { IfMainWindowHolder::setInstance(holder); }
    ~ScopedMainWindow() { IfMainWindowHolder::setInstance(nullptr); }
    ScopedMainWindow(const ScopedMainWindow &) = delete;
    ScopedMainWindow &operator=(const ScopedMainWindow &) = delete;
};

struct ShownMessage {
    QObject *pParent;
    QString sText;
    int iKind;
};

class RecordingPresenter final : public IfMessagePresenter {
public:
    RecordingPresenter() { i_pPrevious = IfMessagePresenter::setInstance(this); }
    ~RecordingPresenter() override { IfMessagePresenter::setInstance(i_pPrevious); }
    RecordingPresenter(const RecordingPresenter &) = delete;
    RecordingPresenter &operator=(const RecordingPresenter &) = delete;

    void showMessage(QObject *parent, const QString &text, const QString &, int kind) override
    {
        std::scoped_lock guard(i_oLock);
        i_oShown_l.push_back({parent, text, kind});
    }
    int showQuestion(QObject *, const QString &, const QString &, int) override { return 0; }

    std::vector<ShownMessage> shown()
    {
        std::scoped_lock guard(i_oLock);
        return i_oShown_l;
    }

private:
    IfMessagePresenter *i_pPrevious = nullptr;
    std::mutex i_oLock;
    std::vector<ShownMessage> i_oShown_l;
};

// A log output that keeps level and message of every record.
class RecordingLogHandler final : public LogHandler {
public:
    void publish(const LogRecord &record) override
    {
        std::scoped_lock guard(i_oLock);
        i_sLine_l.append(record.getLevel().getName() + QLatin1Char(' ') + record.getMessage());
    }
    void flush() override {}
    void close() override {}

    QStringList lines()
    {
        std::scoped_lock guard(i_oLock);
        return i_sLine_l;
    }

private:
    std::mutex i_oLock;
    QStringList i_sLine_l;
};

// A logger of its own name with a recording output, detached again at the end.
class RecordingLogger {
public:
    explicit RecordingLogger(const QString &name)
        : i_oLogger(Logger::getLogger(name)), i_oHandler(std::make_shared<RecordingLogHandler>())
    {
        i_oLogger->setLevel(LogLevel::ALL);
        i_oLogger->addHandler(i_oHandler);
    }
    ~RecordingLogger() { i_oLogger->removeHandler(i_oHandler); }
    RecordingLogger(const RecordingLogger &) = delete;
    RecordingLogger &operator=(const RecordingLogger &) = delete;

    Logger *get() const { return i_oLogger.get(); }
    QStringList lines() const { return i_oHandler->lines(); }

private:
    std::shared_ptr<Logger> i_oLogger;
    std::shared_ptr<RecordingLogHandler> i_oHandler;
};

} // namespace kelp::foundation::nativetest
