// Base of every native-library wrapper: the callbacks a library invokes while one of its
// operations runs (progress, log lines, errors, cancel and folder queries), the cancel and
// completion flags, and where warnings are shown. Library calls and their callbacks run on the
// calling thread; indicateCancel may come from any thread.
#pragma once

#include "foundation/values/BOOLEAN.h"

#include "vex/VexNative.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QObject;

namespace kelp::foundation {

class IfProgressObserver;
class Logger;

class AbRipNativeParent : public kelp::vex::IfVexCallback {
public:
    // The wrapper object's own lock (recursive). Work handed to runAfterUnlock runs on the
    // locking thread once its outermost hold ends, so a dialog raised inside a serialised
    // library call is shown after the wrapper is free again. Usable with std::scoped_lock.
    class CallLock {
    public:
        void lock();
        bool try_lock();
        void unlock();
        // Only while the calling thread holds the lock.
        void runAfterUnlock(std::function<void()> work);

    private:
        std::recursive_mutex i_oMutex;
        int i_iDepth = 0;
        std::vector<std::function<void()>> i_oPending_l;
    };

    static constexpr int NATIVE_SUCCESS = 0;
    static constexpr int NATIVE_FAILED = -1;
    static constexpr int NATIVE_CANCEL = -2;
    static constexpr int NATIVE_RETRY_ERROR = -3;
    // Width of the source-position field of engine log lines.
    static constexpr int LEN_LOG_FILEPOS = 22;
    // Every 100th progress or cancel query also checks the free work space.
    static constexpr int CYCLE_DISK_FREE_CHECK = 100;

    ~AbRipNativeParent() override;

    virtual void stopProgress();
    virtual void startProgress();
    virtual void setProgressObserver(IfProgressObserver *observer);
    virtual void setMessageComponent(QObject *component);
    QString querySourcePath() override;
    QString queryJobWorkDir() override;
    QString queryJobDir() override;
    bool queryCancel() override;
    bool notifyProgress(int phase, int percent, int page) override;
    virtual void notifyPhaseChanged(int phase);
    virtual void notifyPercent(int percent);
    virtual void notifyPageChanged(int page);
    void notifyLog(int level, const QString &text, const QString &file, int line) override;
    void notifyError(int id, int code, const QString &add, const QString &file, int line) override;
    virtual void indicateCancel();
    virtual QObject *getMessageComponent();
    virtual Logger *getLogger();
    virtual void disposeLogger();
    // A library's log line as notifyLog writes it: its source position, two blanks a level
    // below the first, the text. Nothing without a logger.
    static void logNotified(Logger *logger, int level, const QString &text, const QString &file,
                            int line);

protected:
    AbRipNativeParent();

    // A message component first, else the main window once it exists, else dropped. Called
    // without the wrapper's lock.
    virtual void _showWarning(const QString &text);
    virtual void _showAdvice(const QString &text);
    // The disk monitor's work-space check; false when the job drive has no more work space.
    virtual bool _checkWorkSpace();
    // The cancel flag, read under its lock.
    bool _isCancelIndicated();

    // "{" + base name + ":" + line, padded with blanks to LEN_LOG_FILEPOS, then "} ". The base
    // name is the file name without folders and without its last extension.
    static QString _positionHeader(const QString &file, int line);
    // One line on the standard output (what the program says before any log exists).
    static void _writeConsole(const QString &line);

    // The wrapper object's own lock: held by notifyError, startProgress and the library calls
    // of the wrappers that take one call at a time.
    CallLock &lock() { return i_oLock; }

    QString i_sSrcPath;
    IfProgressObserver *i_ovsvrProgress = nullptr;
    std::int64_t i_cntQueryCancel = 0;
    QString i_sJobDir;
    QString i_sJobWorkDir;
    Logger *i_oLogger = nullptr;
    int i_idxLastPhase = -1;
    int i_nmLastPage = -1;
    int i_vlLastPercent = -1;
    BOOLEAN i_bCancel;
    BOOLEAN i_bComplete;
    QPointer<QObject> i_cmpDispMsg;
    // The printer, job or layout that error messages name (its printer number; 0 for none).
    int i_iTargetPrinter = 0;

private:
    bool _answerCancelQuery();

    CallLock i_oLock;
    std::mutex i_oCancelLock;
    std::mutex i_oCompleteLock;
};

} // namespace kelp::foundation
