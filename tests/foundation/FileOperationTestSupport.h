// Helpers of the file-operation tests: a handler with a fixed verdict, a presenter that answers
// questions from a script, a recorded pause, a guard that makes a file impossible to delete, and
// small tree builders. Every guard puts the process-wide seam back.
#pragma once

#include "LoggingTestSupport.h"
#include "NativeTestSupport.h"
#include "TestSupport.h"

#include "foundation/logging/AbExceptionHandler.h"
#include "foundation/files/FileOperationRetry.h"
#include "foundation/logging/IfMessagePresenter.h"
#include "foundation/logging/MsgIssue.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMap>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelp::foundation::fileoptest {

// Answers every report with one verdict and counts the reports.
class VerdictHandler final : public AbExceptionHandler {
public:
    explicit VerdictHandler(bool verdict) : i_bVerdict(verdict) {}

    bool handleException(std::exception_ptr) override
    {
        ++i_iReports;
        return i_bVerdict;
    }
    int reports() const { return i_iReports; }

private:
    const bool i_bVerdict;
    std::atomic<int> i_iReports{0};
};

// Answers questions from a script (then "no", so a broken retry loop cannot spin for ever),
// keeps their texts, and runs an optional action before answering.
class ScriptedQuestions final : public IfMessagePresenter {
public:
    ScriptedQuestions() : i_pPrevious(IfMessagePresenter::setInstance(this)) {}
    ~ScriptedQuestions() override { IfMessagePresenter::setInstance(i_pPrevious); }
    ScriptedQuestions(const ScriptedQuestions &) = delete;
    ScriptedQuestions &operator=(const ScriptedQuestions &) = delete;

    void answerWith(const std::vector<int> &answers)
    {
        i_iAnswer_q.assign(answers.begin(), answers.end());
    }
    // Runs before the answer of the question with this 0-based index.
    void onQuestion(std::function<void(int index)> action) { i_fnAction = std::move(action); }

    void showMessage(QObject *, const QString &, const QString &, int) override {}
    int showQuestion(QObject *, const QString &text, const QString &, int) override
    {
        const int index = int(i_sQuestion_l.size());
        i_sQuestion_l.append(text);
        if (i_fnAction)
            i_fnAction(index);
        if (i_iAnswer_q.empty())
            return MsgIssue::NO_OPTION;
        const int answer = i_iAnswer_q.front();
        i_iAnswer_q.pop_front();
        return answer;
    }

    const QStringList &questions() const { return i_sQuestion_l; }

private:
    IfMessagePresenter *i_pPrevious;
    std::deque<int> i_iAnswer_q;
    std::function<void(int)> i_fnAction;
    QStringList i_sQuestion_l;
};

// Replaces the retry pause by a recording one that never sleeps; an optional action runs at
// each pause with its 1-based number.
class RecordedPauses {
public:
    RecordedPauses()
    {
        i_fnPrevious = FileOperationRetry::setSleeper([this](std::chrono::milliseconds pause) {
            i_oPause_l.push_back(pause);
            if (i_fnAction)
                i_fnAction(int(i_oPause_l.size()));
        });
    }
    ~RecordedPauses() { FileOperationRetry::setSleeper(std::move(i_fnPrevious)); }
    RecordedPauses(const RecordedPauses &) = delete;
    RecordedPauses &operator=(const RecordedPauses &) = delete;

    void onPause(std::function<void(int number)> action) { i_fnAction = std::move(action); }
    const std::vector<std::chrono::milliseconds> &pauses() const { return i_oPause_l; }

private:
    FileOperationRetry::Sleeper i_fnPrevious;
    std::function<void(int)> i_fnAction;
    std::vector<std::chrono::milliseconds> i_oPause_l;
};

// Sets or clears the immutable flag of a file or folder (root only); false when it cannot.
inline bool setImmutableFlag(const QByteArray &path, bool on)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

// Makes one file impossible to delete, the way a file held open by another program is on the
// original platform: immutable when the tests run as root (who may delete anything else), else
// its folder made read-only. Put the file alone in its folder so nothing else is caught.
class RemovalBlocker {
public:
    explicit RemovalBlocker(const QString &file) : i_sFile(file)
    {
        if (::geteuid() == 0)
            i_bEngaged = _setImmutable(true);
        else
            i_bEngaged = ::chmod(_folder().constData(), 0555) == 0;
    }
    ~RemovalBlocker() { release(); }
    RemovalBlocker(const RemovalBlocker &) = delete;
    RemovalBlocker &operator=(const RemovalBlocker &) = delete;

    bool engaged() const { return i_bEngaged; }
    void release()
    {
        if (!i_bEngaged)
            return;
        if (::geteuid() == 0)
            _setImmutable(false);
        else
            ::chmod(_folder().constData(), 0755);
        i_bEngaged = false;
    }

private:
    QByteArray _folder() const { return QFile::encodeName(QFileInfo(i_sFile).path()); }
    bool _setImmutable(bool on) { return setImmutableFlag(QFile::encodeName(i_sFile), on); }

    QString i_sFile;
    bool i_bEngaged = false;
};

// Keeps the entries of a folder from being removed or renamed, while what lies inside them stays
// free to change: the immutable flag on the folder when running as root, else no write access.
class EntryRemovalBlocker {
public:
    explicit EntryRemovalBlocker(const QString &folder) : i_oFolder(QFile::encodeName(folder))
    {
        i_bEngaged = ::geteuid() == 0 ? _setImmutable(true) : ::chmod(i_oFolder.constData(), 0555) == 0;
    }
    ~EntryRemovalBlocker() { release(); }
    EntryRemovalBlocker(const EntryRemovalBlocker &) = delete;
    EntryRemovalBlocker &operator=(const EntryRemovalBlocker &) = delete;

    bool engaged() const { return i_bEngaged; }
    void release()
    {
        if (!i_bEngaged)
            return;
        if (::geteuid() == 0)
            _setImmutable(false);
        else
            ::chmod(i_oFolder.constData(), 0755);
        i_bEngaged = false;
    }

private:
    bool _setImmutable(bool on) { return setImmutableFlag(i_oFolder, on); }

    QByteArray i_oFolder;
    bool i_bEngaged = false;
};

inline bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Everything below root, without following links: relative path -> content, folders as "x/"
// with no content, links as "x@" with their target.
inline QMap<QString, QByteArray> treeOf(const QString &root)
{
    QMap<QString, QByteArray> tree;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        const QString relative = QDir(root).relativeFilePath(path);
        if (info.isSymLink())
            tree.insert(relative + QLatin1Char('@'), QFile::encodeName(info.symLinkTarget()));
        else if (info.isDir())
            tree.insert(relative + QLatin1Char('/'), QByteArray());
        else
            tree.insert(relative, kelp::test::readAll(path));
    }
    return tree;
}

// Installs the fakes of the message, log and reclaim services, points the wrappers at this
// build's stand-in libraries without failures, and gives each test a work folder of its own.
class FileOperationFixture : public logtest::SeamFixture {
protected:
    FileOperationFixture()
        : i_oFail("KELP_VEX_FAIL", QString()), i_oFailFile("KELP_VEX_FAIL_FILE", QString()),
          i_sRoot(i_oDir.path() + QStringLiteral("/work"))
    {
        QDir().mkpath(i_sRoot);
    }

    QString path(const QString &relative) const { return i_sRoot + QLatin1Char('/') + relative; }

    nativetest::NativeDirGuard i_oNativeDir;
    nativetest::EnvGuard i_oFail;
    nativetest::EnvGuard i_oFailFile;
    QString i_sRoot;
};

} // namespace kelp::foundation::fileoptest
