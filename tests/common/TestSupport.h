// Small helpers shared by the tests of every subsystem.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QLocale>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>
#include <string>

namespace kelp::test {

// The test programs answer fsync and fdatasync without the disk (TestMain.cpp); true makes them
// reach the disk until set back. Returns the setting it replaced.
bool setRealDiskSync(bool real);

// Path of a file below tests/fixtures.
QString fixturePath(const QString &relative);

// Path of a file below the source folder ("install/Profile/Profile.mdb"); the folder itself for
// an empty text. The build's folders are known to TestSupport.cpp alone, so no other test file
// differs between two clones and the compiler cache serves them all.
QString sourcePath(const QString &relative);

// The program's own texts in the installation at dir: its literals and tips in place of the
// fixture's, its messages after the fixture's own. The localisers read them once reset.
void copyProgramTexts(const QString &dir);

// The folder of the stand-in libraries the tests load: the KELP_NATIVE_DIR the caller set, else
// this build's. main() sets the variable to it when the caller left it unset.
QString nativeBuildDir();

// The build's folder for pictures the tests save for a person to look at.
QString testOutputDir();

// Whole content of a file, empty when it cannot be read.
QByteArray readAll(const QString &path);

// Replaces every "from" in the file by "to"; false when the file cannot be read or written or
// does not hold "from".
bool replaceInFile(const QString &path, const QByteArray &from, const QByteArray &to);

// Rows of a tab-separated vector file below tests/fixtures/java (made by Java), comments and
// blank lines skipped.
QList<QStringList> readJavaVectors(const QString &name);

// Readable failure messages: gtest prints a QString as raw code units.
std::string str(const QString &text);

// How long a wait for an outcome lets the program stand still before it gives up.
inline constexpr int STILL_BOUND_MS = 120000;

// Tells whether the program moves: whether the CPU time of its threads and of its child
// processes (running or ended) grows beyond what the waiting thread spends on its own checks.
// A wait for an outcome gives up only once the program has stood still for the whole bound: a
// loaded machine that runs the work slowly never fails it, a hung program still fails it.
class StillWatch {
public:
    explicit StillWatch(int boundMs = STILL_BOUND_MS);

    // True once the program has not moved for the whole bound. Meant to be asked often.
    bool stoodStill();
    // CPU time (ns) the waiting thread spent on its own checks: not movement.
    void exclude(qint64 cpuNs) { i_nExcluded += cpuNs; }

    // CPU time (ns) of this process's threads and of its child processes so far.
    static qint64 programCpuNs();
    // CPU time (ns) of the calling thread so far.
    static qint64 threadCpuNs();

private:
    qint64 i_nBoundMs;
    qint64 i_nExcluded = 0;
    qint64 i_nSampleCpu;
    qint64 i_nSampleAt;
    qint64 i_nMovedAt;
};

// Runs the event loop until done answers true; false when the program stood still (StillWatch)
// for idleMs before it did. The loop sleeps between looks: a timer wakes it every few ms.
bool waitUntil(const std::function<bool()> &done, int idleMs = STILL_BOUND_MS);

// Calls waitSome, which waits at most the milliseconds it is given for the outcome and tells
// whether it came, until the outcome comes; false when the program stood still for idleMs
// before it did. For waits on a condition, a future or a child process.
bool waitMoving(const std::function<bool(int sliceMs)> &waitSome, int idleMs = STILL_BOUND_MS);

// Sets (or, with a null value, removes) one environment variable for the lifetime of the
// object and puts the previous value back.
class ScopedEnv {
public:
    ScopedEnv(const char *name, const QString &value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

    void set(const QString &value);

private:
    QByteArray i_sName;
    std::optional<QByteArray> i_oPrevious;
};

// Switches the default locale (Qt and ICU) for the lifetime of the object.
class ScopedDefaultLocale {
public:
    explicit ScopedDefaultLocale(const QLocale &locale);
    ~ScopedDefaultLocale();
    ScopedDefaultLocale(const ScopedDefaultLocale &) = delete;
    ScopedDefaultLocale &operator=(const ScopedDefaultLocale &) = delete;

private:
    QLocale i_oPrevious;
};

} // namespace kelp::test
