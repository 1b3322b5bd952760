#include "TestSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>

#include <unicode/locid.h>

namespace kelp::test {

namespace {
void setIcuDefault(const QLocale &locale)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale(locale.name().toLatin1().constData()), status);
}
} // namespace

QString fixturePath(const QString &relative)
{
    return QStringLiteral(KELP_FIXTURES_DIR "/") + relative;
}

QString sourcePath(const QString &relative)
{
    return relative.isEmpty() ? QStringLiteral(KELP_SOURCE_DIR)
                              : QStringLiteral(KELP_SOURCE_DIR "/") + relative;
}

void copyProgramTexts(const QString &dir)
{
    for (const char *name : {"Literal.properties", "ToolTip.properties"}) {
        const QString target = dir + QStringLiteral("/Localize/") + QLatin1String(name);
        QFile::remove(target);
        QFile::copy(sourcePath(QStringLiteral("install/Localize/") + QLatin1String(name)), target);
    }
    QFile source(sourcePath(QStringLiteral("install/Localize/Message.properties")));
    QFile messages(dir + QStringLiteral("/Localize/Message.properties"));
    if (source.open(QIODevice::ReadOnly) && messages.open(QIODevice::Append))
        messages.write("\n" + source.readAll());
}

QString nativeBuildDir()
{
    // Read once, before any test changes the variable for itself.
    static const QString dir = qEnvironmentVariableIsEmpty("KELP_NATIVE_DIR")
                                   ? QStringLiteral(KELP_NATIVE_BUILD_DIR)
                                   : qEnvironmentVariable("KELP_NATIVE_DIR");
    return dir;
}

QString testOutputDir()
{
    return QStringLiteral(KELP_NATIVE_BUILD_DIR "/../test-output");
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool replaceInFile(const QString &path, const QByteArray &from, const QByteArray &to)
{
    QByteArray bytes = readAll(path);
    if (!bytes.contains(from))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(bytes.replace(from, to)) == bytes.size();
}

QList<QStringList> readJavaVectors(const QString &name)
{
    const QByteArray data = readAll(fixturePath(QStringLiteral("java/") + name));
    QList<QStringList> rows;
    for (const QByteArray &line : data.split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        rows.append(QString::fromUtf8(line).split(u'\t'));
    }
    return rows;
}

std::string str(const QString &text)
{
    return text.toStdString();
}

ScopedEnv::ScopedEnv(const char *name, const QString &value) : i_sName(name)
{
    if (qEnvironmentVariableIsSet(name))
        i_oPrevious = qgetenv(name);
    set(value);
}

ScopedEnv::~ScopedEnv()
{
    if (i_oPrevious)
        qputenv(i_sName.constData(), *i_oPrevious);
    else
        qunsetenv(i_sName.constData());
}

void ScopedEnv::set(const QString &value)
{
    if (value.isNull())
        qunsetenv(i_sName.constData());
    else
        qputenv(i_sName.constData(), value.toUtf8());
}

ScopedDefaultLocale::ScopedDefaultLocale(const QLocale &locale) : i_oPrevious(QLocale())
{
    QLocale::setDefault(locale);
    setIcuDefault(locale);
}

ScopedDefaultLocale::~ScopedDefaultLocale()
{
    QLocale::setDefault(i_oPrevious);
    setIcuDefault(i_oPrevious);
}

namespace {
qint64 stillClockNs(clockid_t clock)
{
    timespec at{};
    clock_gettime(clock, &at);
    return qint64(at.tv_sec) * 1000000000 + at.tv_nsec;
}

qint64 stillTimevalNs(const timeval &time)
{
    return qint64(time.tv_sec) * 1000000000 + qint64(time.tv_usec) * 1000;
}

// CPU time (ns) of the running children of this process, with their own ended children: read
// from /proc, as the kernel counts it.
qint64 stillRunningChildrenNs()
{
    static const qint64 tickNs = 1000000000 / std::max(1L, sysconf(_SC_CLK_TCK));
    qint64 total = 0;
    const QStringList threads = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &thread : threads) {
        const QByteArray children =
            readAll(QStringLiteral("/proc/self/task/%1/children").arg(thread)).trimmed();
        if (children.isEmpty())
            continue;
        for (const QByteArray &pid : children.split(' ')) {
            const QByteArray stat = readAll(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(pid)));
            // Past the command's name in brackets: state is field 3, utime field 14, stime 15,
            // cutime 16, cstime 17.
            const qsizetype close = stat.lastIndexOf(')');
            if (close < 0)
                continue;
            const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
            if (fields.size() < 15)
                continue;
            for (int field = 11; field <= 14; ++field)
                total += fields.at(field).toLongLong() * tickNs;
        }
    }
    return total;
}
} // namespace

// The thread that makes the watch and asks it is the waiting one: all its time from here on is
// its own checks (i_nExcluded starts at minus its time so far), but for what a caller gives back
// as the program's own work with a negative exclude.
StillWatch::StillWatch(int boundMs)
    : i_nBoundMs(boundMs), i_nExcluded(-threadCpuNs()), i_nSampleCpu(programCpuNs()),
      i_nSampleAt(stillClockNs(CLOCK_MONOTONIC) / 1000000), i_nMovedAt(i_nSampleAt)
{
}

qint64 StillWatch::programCpuNs()
{
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    return stillClockNs(CLOCK_PROCESS_CPUTIME_ID) + stillTimevalNs(children.ru_utime)
        + stillTimevalNs(children.ru_stime) + stillRunningChildrenNs();
}

qint64 StillWatch::threadCpuNs()
{
    return stillClockNs(CLOCK_THREAD_CPUTIME_ID);
}

bool StillWatch::stoodStill()
{
    // Looked at about once a second: the program moved in that second when its other threads
    // and children used at least 2 % of a core (a starved worker on a machine at load 100 still
    // gets more).
    constexpr qint64 SAMPLE_MS = 1000;
    constexpr qint64 MOVE_NS_PER_MS = 20000;
    const qint64 now = stillClockNs(CLOCK_MONOTONIC) / 1000000;
    if (now - i_nSampleAt >= SAMPLE_MS) {
        const qint64 cpu = programCpuNs() - (threadCpuNs() + i_nExcluded);
        if (cpu - i_nSampleCpu >= (now - i_nSampleAt) * MOVE_NS_PER_MS)
            i_nMovedAt = now;
        i_nSampleCpu = cpu;
        i_nSampleAt = now;
    }
    return now - i_nMovedAt >= i_nBoundMs;
}

bool waitUntil(const std::function<bool()> &done, int idleMs)
{
    StillWatch still(idleMs);
    // What a wake-up costs beyond what a look costs is an event of the program's own (a window
    // built, a list filled), which counts as movement. A look costs well under a millisecond on
    // an idle machine, but up to 7 ms of CPU time (its system calls) on a virtual machine
    // beside busy loops on every core: counted as movement, those looks kept a hung program
    // moving for good.
    constexpr qint64 WORK_NS = 10000000;
    // Wakes the wait for events below, so that what other threads change is seen in time.
    QTimer tick;
    // An event this wait runs may start an event loop of its own (a modal dialog's): the wait
    // gets control back only once that ends, so the tick watches the program in its stead. The
    // thread's work there counts as movement as it does here. A modal dialog still open once
    // the program has stood still for the bound is a test whose answer went astray: it fails
    // and is cancelled, so that the wait ends (with false) instead of hanging.
    const int ownLevel = QThread::currentThread()->loopLevel();
    qint64 tickCpu = 0;
    bool nested = false;
    bool reported = false;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (QThread::currentThread()->loopLevel() <= ownLevel) {
            tickCpu = 0;
            return;
        }
        nested = true;
        const qint64 now = StillWatch::threadCpuNs();
        if (tickCpu != 0 && now - tickCpu > WORK_NS)
            still.exclude(-(now - tickCpu - WORK_NS));
        tickCpu = now;
        if (reported || !still.stoodStill())
            return;
        QWidget *modal = QApplication::activeModalWidget();
        const QString title = modal ? modal->windowTitle() : QString();
        ADD_FAILURE() << "the program stood still for " << idleMs << " ms inside an event loop "
                      << (modal ? "of the modal " + std::string(modal->metaObject()->className())
                                      + " \"" + str(title) + "\""
                                : std::string("with no modal window"))
                      << " that an event of this wait started";
        reported = true;
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else if (modal)
            modal->close();
    });
    tick.start(10);
    for (;;) {
        // An outcome that came once a dialog was cancelled here is no outcome of the program's.
        if (reported)
            return false;
        if (done())
            return true;
        if (still.stoodStill())
            return false;
        nested = false;
        const qint64 before = StillWatch::threadCpuNs();
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        // A wait run by a posted event (a test's steps, a queued call) is not handed the events
        // posted before that one: the event loop sends posted events only once a new one
        // arrives, and a start-up thread's blocking call to this thread, posted just before,
        // then waited for ever. They are sent here.
        QCoreApplication::sendPostedEvents();
        const qint64 spent = StillWatch::threadCpuNs() - before;
        // Work inside a loop of an event's own was counted by the tick there.
        if (!nested && spent > WORK_NS)
            still.exclude(-(spent - WORK_NS));
    }
}

bool waitMoving(const std::function<bool(int sliceMs)> &waitSome, int idleMs)
{
    StillWatch still(idleMs);
    for (;;) {
        if (waitSome(200))
            return true;
        if (still.stoodStill())
            return false;
    }
}

} // namespace kelp::test
