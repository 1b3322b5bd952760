/*
 * Receives what a native library reports during a call and turns it into observer events, log
 * lines, dialogs and a yes-or-no answer on stopping. startProgress resets the state before an
 * operation; each progress report then passes filters that drop repeats and ends in the cancel
 * answer. Errors are logged at once, but their dialogs wait in CallLock until the outermost hold
 * ends. The cancel and completion flags have their own locks, taken after the wrapper's lock where
 * both are needed, so keep that order.
 */
#include "foundation/native/AbRipNativeParent.h"

#include "foundation/native/IfWorkSpace.h"
#include "foundation/logging/IfMainWindowHolder.h"
#include "foundation/native/IfProgressObserver.h"
#include "foundation/logging/LogLevel.h"
#include "foundation/logging/Logger.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/native/NativeErrorConverter.h"
#include "foundation/native/NativeErrorLiteral.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QObject>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

namespace kelp::foundation {

// --- CallLock ---------------------------------------------------------------------------------

void AbRipNativeParent::CallLock::lock()
{
    i_oMutex.lock();
    ++i_iDepth;
}

bool AbRipNativeParent::CallLock::try_lock()
{
    if (!i_oMutex.try_lock())
        return false;
    ++i_iDepth;
    return true;
}

void AbRipNativeParent::CallLock::unlock()
{
    std::vector<std::function<void()>> pending;
    // An inner release leaves the list alone. When a library call holds the lock, notifyError
    // raises the depth to 2; its release to 1 keeps the dialog queued, and the call's own release
    // to 0 takes it. The swap must come before the mutex is freed, since another thread may queue
    // work right after.
    if (--i_iDepth == 0)
        pending.swap(i_oPending_l);
    i_oMutex.unlock();
    for (auto &work : pending) {
        // unlock runs in scoped_lock's destructor, where an escaping exception would end the
        // program; catching per item also lets the remaining work run.
        try {
            work();
        } catch (...) {
            SimpleExceptionHandler::handleCurrent();
        }
    }
}

void AbRipNativeParent::CallLock::runAfterUnlock(std::function<void()> work)
{
    i_oPending_l.push_back(std::move(work));
}

// --- AbRipNativeParent -----------------------------------------------------------------------

AbRipNativeParent::AbRipNativeParent() : i_bCancel(false), i_bComplete(false)
{
}

AbRipNativeParent::~AbRipNativeParent() = default;

void AbRipNativeParent::stopProgress()
{
    std::scoped_lock guard(i_oCompleteLock);
    i_bComplete.setboolean(true);
}

void AbRipNativeParent::startProgress()
{
    std::scoped_lock guard(lock());
    // The last phase survives, so an operation that continues a phase does not announce it again.
    i_nmLastPage = -1;
    // Starting at -1 lets a first page or percent of 0 through the filters.
    i_vlLastPercent = -1;
    {
        std::scoped_lock cancelGuard(i_oCancelLock);
        i_bCancel.setboolean(false);
    }
    {
        std::scoped_lock completeGuard(i_oCompleteLock);
        i_bComplete.setboolean(false);
    }
    // Makes the first query of the operation check the disk, as 0 % 100 is 0.
    i_cntQueryCancel = 0;
}

void AbRipNativeParent::setProgressObserver(IfProgressObserver *observer)
{
    // Kept as a bare pointer: the observer must outlive its use here or be replaced with nullptr
    // first.
    i_ovsvrProgress = observer;
}

void AbRipNativeParent::setMessageComponent(QObject *component)
{
    std::scoped_lock guard(lock());
    // The QPointer becomes null when the component is destroyed, and messages then go to the main
    // window.
    i_cmpDispMsg = component;
}

QString AbRipNativeParent::querySourcePath()
{
    return i_sSrcPath;
}

QString AbRipNativeParent::queryJobWorkDir()
{
    return i_sJobWorkDir;
}

QString AbRipNativeParent::queryJobDir()
{
    return i_sJobDir;
}

bool AbRipNativeParent::queryCancel()
{
    return _answerCancelQuery();
}

bool AbRipNativeParent::notifyProgress(int phase, int percent, int page)
{
    notifyPhaseChanged(phase);
    notifyPageChanged(page);
    notifyPercent(percent);
    return _answerCancelQuery();
}

bool AbRipNativeParent::_answerCancelQuery()
{
    bool spaceLeft = true;
    try {
        // Progress reports and plain cancel queries share this count, so the disk is checked at
        // counts 0, 100, 200 and so on. If the check throws, spaceLeft stays true and the
        // operation goes on.
        const std::int64_t taken = i_cntQueryCancel++;
        if (taken % CYCLE_DISK_FREE_CHECK == 0)
            spaceLeft = _checkWorkSpace();
    } catch (...) {
        SimpleExceptionHandler::handleCurrent();
    }
    bool cancel = false;
    {
        std::scoped_lock guard(i_oCancelLock);
        cancel = i_bCancel.booleanValue();
    }
    // The observer is told outside the flag's lock: it may itself call indicateCancel.
    if (cancel && i_ovsvrProgress) {
        try {
            i_ovsvrProgress->notifyCancelDetected();
        } catch (...) {
            SimpleExceptionHandler::handleCurrent();
        }
    }
    // Lack of space stops the operation like a cancel, but leaves the flag unset and the observer
    // untold.
    return cancel || !spaceLeft;
}

void AbRipNativeParent::notifyPhaseChanged(int phase)
{
    if (!i_ovsvrProgress || phase == i_idxLastPhase)
        return;
    try {
        i_ovsvrProgress->notifyPhaseChanged(phase);
        // Stored only after the observer has returned, so a phase it failed on is offered again.
        i_idxLastPhase = phase;
    } catch (...) {
        SimpleExceptionHandler::handleCurrent();
    }
}

void AbRipNativeParent::notifyPercent(int percent)
{
    // Only an equal value is dropped; a fall from 100 to 0 is passed on.
    if (!i_ovsvrProgress || percent == i_vlLastPercent)
        return;
    try {
        i_ovsvrProgress->notifyPercentChanged(percent);
        i_vlLastPercent = percent;
    } catch (...) {
        SimpleExceptionHandler::handleCurrent();
    }
}

void AbRipNativeParent::notifyPageChanged(int page)
{
    // Pages only move forward: after page 3, a report of 2 or 3 is dropped and 4 goes through,
    // until startProgress resets the mark.
    if (!i_ovsvrProgress || page <= i_nmLastPage)
        return;
    try {
        i_ovsvrProgress->notifyPageChanged(page);
        i_nmLastPage = page;
    } catch (...) {
        SimpleExceptionHandler::handleCurrent();
    }
}

void AbRipNativeParent::notifyLog(int level, const QString &text, const QString &file, int line)
{
    logNotified(i_oLogger, level, text, file, line);
}

void AbRipNativeParent::logNotified(Logger *logger, int level, const QString &text,
                                    const QString &file, int line)
{
    if (!logger)
        return;
    try {
        QString entry = _positionHeader(file, line);
        if (level > 1)
            entry += QString(2 * (level - 1), QLatin1Char(' '));
        entry += text;
        logger->log(LogLevel::INFO, entry);
    } catch (...) {
        SimpleExceptionHandler::handleCurrent();
        // The fallback logs the raw arguments; a further failure is dropped so that it is not
        // thrown into the library.
        try {
            logger->log(LogLevel::INFO,
                        QStringLiteral("Invalid log notify : lev[{0}], log[{1}], file[{2}], "
                                       "line[{3}]"),
                        QVariantList{level, text, file, line});
        } catch (...) {
        }
    }
}

void AbRipNativeParent::notifyError(int id, int code, const QString &add, const QString &file,
                                    int line)
{
    std::scoped_lock guard(lock());
    Logger *logger = i_oLogger;
    // A write that found no room: whatever step fails of it failed for the disk, not its file.
    if (NativeErrorLiteral::getCodeKind(id) == NativeErrorLiteral::CD_ERRNO
        && IfWorkSpace::isNoRoomError(code))
        IfWorkSpace::noteNoRoom();
    try {
        const QString header = _positionHeader(file, line);
        const QString message = NativeErrorConverter::buildMessage(id, code, add,
                                                                   i_iTargetPrinter);
        const QString whole = header + message;
        if (logger)
            logger->log(LogLevel::WARNING, whole);
        else
            _writeConsole(whole);
        const QString advice =
            NativeErrorConverter::createAdviceMessage(id, code).value_or(QString());
        // Dialogs wait for the operator: they are shown once this wrapper is free again, so
        // other threads are not blocked on its lock meanwhile. The warning is the converter's
        // text itself, so a brace in the library's file name cannot shorten it.
        lock().runAfterUnlock([this, message, advice] {
            // The texts are copies, but this is a bare pointer: the wrapper must live until its
            // outermost hold has ended and the dialogs are done.
            _showWarning(message);
            if (!advice.isEmpty())
                _showAdvice(advice);
        });
    } catch (...) {
        SimpleExceptionHandler::handleCurrent();
        if (logger) {
            try {
                logger->log(LogLevel::WARNING,
                            QStringLiteral("Invalid error notify : id[{0}], code[{1}], "
                                           "add[{2}], file[{3}], line[{4}]"),
                            QVariantList{id, code, add, file, line});
            } catch (...) {
            }
        }
    }
}

void AbRipNativeParent::indicateCancel()
{
    // Takes only the flag's lock, so a cancel gets through while a library call holds the
    // wrapper's lock; the operation learns of it at its next query.
    std::scoped_lock guard(i_oCancelLock);
    i_bCancel.setboolean(true);
}

QObject *AbRipNativeParent::getMessageComponent()
{
    std::scoped_lock guard(lock());
    return i_cmpDispMsg.data();
}

Logger *AbRipNativeParent::getLogger()
{
    return i_oLogger;
}

void AbRipNativeParent::disposeLogger()
{
    // Only forgets the pointer. notifyLog then writes nothing, while notifyError turns to the
    // standard output.
    i_oLogger = nullptr;
}

void AbRipNativeParent::_showWarning(const QString &text)
{
    if (QObject *component = getMessageComponent()) {
        MsgIssue::warning(component, text, i_oLogger);
        return;
    }
    IfMainWindowHolder &mainWindow = IfMainWindowHolder::getInstance();
    if (mainWindow.exists())
        mainWindow.showWarning(text);
}

void AbRipNativeParent::_showAdvice(const QString &text)
{
    if (QObject *component = getMessageComponent()) {
        MsgIssue::advice(component, text, i_oLogger);
        return;
    }
    IfMainWindowHolder &mainWindow = IfMainWindowHolder::getInstance();
    if (mainWindow.exists())
        mainWindow.showAdvice(text);
}

bool AbRipNativeParent::_isCancelIndicated()
{
    std::scoped_lock guard(i_oCancelLock);
    return i_bCancel.booleanValue();
}

bool AbRipNativeParent::_checkWorkSpace()
{
    return IfWorkSpace::checkWorkSpace();
}

QString AbRipNativeParent::_positionHeader(const QString &file, int line)
{
    QString base = file;
    // Folders go first, so a dot in a folder name is not taken for the start of the extension.
    const qsizetype separator =
        std::max(base.lastIndexOf(QLatin1Char('/')), base.lastIndexOf(QLatin1Char('\\')));
    if (separator >= 0)
        base = base.mid(separator + 1);
    const qsizetype dot = base.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        base.truncate(dot);
    QString header = QLatin1Char('{') + base + QLatin1Char(':') + QString::number(line);
    return header.leftJustified(LEN_LOG_FILEPOS, QLatin1Char(' ')) + QStringLiteral("} ");
}

void AbRipNativeParent::_writeConsole(const QString &line)
{
    std::fputs((line + QLatin1Char('\n')).toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

} // namespace kelp::foundation
