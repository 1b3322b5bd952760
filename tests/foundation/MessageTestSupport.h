// Stand-ins for the operator's side of the message service: a presenter that records every
// dialog and answers questions from a script, a sound player that records what it was asked to
// play, and a log output that keeps the records. Each guard puts the process-wide seam back.
#pragma once

#include "foundation/logging/IfMessagePresenter.h"
#include "foundation/logging/IfSoundPlayer.h"
#include "foundation/lang/JavaMessageFormat.h"
#include "foundation/logging/LogHandler.h"
#include "foundation/logging/LogLevel.h"
#include "foundation/logging/LogRecord.h"
#include "foundation/logging/MsgIssue.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QThread>

#include <deque>
#include <functional>
#include <mutex>
#include <vector>

namespace kelp::foundation::msgtest {

struct ShownDialog {
    bool bQuestion = false;
    QPointer<QObject> oParent;
    QString sText;
    QString sTitle;
    int iKind = 0;
    QThread *pThread = nullptr;
    QVariant oParentEnabled; // the parent's "enabled" property while the dialog was open
};

// Answers questions with the scripted codes in order, then with CLOSED_OPTION.
class RecordingMessagePresenter final : public IfMessagePresenter {
public:
    void answerWith(std::initializer_list<int> answers)
    {
        std::scoped_lock lock(i_oLock);
        i_iAnswer_q.insert(i_iAnswer_q.end(), answers);
    }

    void showMessage(QObject *parent, const QString &text, const QString &title, int kind) override
    {
        _record(false, parent, text, title, kind);
    }

    // Runs as each question is shown, before it is answered (on the asking thread).
    void onQuestion(std::function<void()> action)
    {
        std::scoped_lock lock(i_oLock);
        i_fnQuestion = std::move(action);
    }

    int showQuestion(QObject *parent, const QString &text, const QString &title, int kind) override
    {
        _record(true, parent, text, title, kind);
        std::function<void()> action;
        {
            std::scoped_lock lock(i_oLock);
            action = i_fnQuestion;
        }
        if (action)
            action();
        std::scoped_lock lock(i_oLock);
        if (i_iAnswer_q.empty())
            return MsgIssue::CLOSED_OPTION;
        const int answer = i_iAnswer_q.front();
        i_iAnswer_q.pop_front();
        return answer;
    }

    std::vector<ShownDialog> getShown()
    {
        std::scoped_lock lock(i_oLock);
        return i_oShown_l;
    }

private:
    void _record(bool question, QObject *parent, const QString &text, const QString &title,
                 int kind)
    {
        ShownDialog shown{question,
                          parent,
                          text,
                          title,
                          kind,
                          QThread::currentThread(),
                          parent ? parent->property("enabled") : QVariant()};
        std::scoped_lock lock(i_oLock);
        i_oShown_l.push_back(shown);
    }

    std::mutex i_oLock;
    std::deque<int> i_iAnswer_q;
    std::vector<ShownDialog> i_oShown_l;
    std::function<void()> i_fnQuestion;
};

class ScopedMessagePresenter {
public:
    explicit ScopedMessagePresenter(IfMessagePresenter *presenter)
        : i_pPrevious(IfMessagePresenter::setInstance(presenter))
    {
    }
    ~ScopedMessagePresenter() { IfMessagePresenter::setInstance(i_pPrevious); }
    ScopedMessagePresenter(const ScopedMessagePresenter &) = delete;
    ScopedMessagePresenter &operator=(const ScopedMessagePresenter &) = delete;

private:
    IfMessagePresenter *i_pPrevious;
};

class RecordingSoundPlayer final : public IfSoundPlayer {
public:
    void play(const QString &file) override { _add(QStringLiteral("play ") + file); }
    void start(const QString &file) override { _add(QStringLiteral("start ") + file); }
    void stop() override { _add(QStringLiteral("stop")); }

    QStringList getRequests()
    {
        std::scoped_lock lock(i_oLock);
        return i_sRequest_l;
    }

private:
    void _add(const QString &request)
    {
        std::scoped_lock lock(i_oLock);
        i_sRequest_l.append(request);
    }

    std::mutex i_oLock;
    QStringList i_sRequest_l;
};

class ScopedSoundPlayer {
public:
    explicit ScopedSoundPlayer(IfSoundPlayer *player)
        : i_pPrevious(IfSoundPlayer::setInstance(player))
    {
    }
    ~ScopedSoundPlayer() { IfSoundPlayer::setInstance(i_pPrevious); }
    ScopedSoundPlayer(const ScopedSoundPlayer &) = delete;
    ScopedSoundPlayer &operator=(const ScopedSoundPlayer &) = delete;

private:
    IfSoundPlayer *i_pPrevious;
};

struct LoggedLine {
    LogLevel oLevel;
    QString sText; // parameters filled in
};

// Keeps every record that reaches it, with its parameters filled in.
class RecordingLogHandler final : public LogHandler {
public:
    void publish(const LogRecord &record) override
    {
        QString text = record.getMessage();
        if (!record.getParameters().isEmpty())
            text = JavaMessageFormat::format(text, record.getParameters());
        std::scoped_lock lock(i_oLock);
        i_oLine_l.push_back({record.getLevel(), text});
    }
    void flush() override {}
    void close() override {}

    std::vector<LoggedLine> getLines()
    {
        std::scoped_lock lock(i_oLock);
        return i_oLine_l;
    }

private:
    std::mutex i_oLock;
    std::vector<LoggedLine> i_oLine_l;
};

} // namespace kelp::foundation::msgtest
