// main() of every test executable: a display-less Qt application with a pinned locale, so
// results do not depend on the machine that runs them.
#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtWidgets/QApplication>

#include <unicode/locid.h>

#include <gtest/gtest.h>

#include "TestSupport.h"

#include <atomic>
#include <clocale>
#include <cstdlib>

#include <dlfcn.h>
#include <fcntl.h>

// The tests do not wait for the disk. The code under test still makes every sync call, and a
// call on a descriptor that is not open still fails as the real one would; but a sync of a
// test's scratch files proves nothing a test can see, and while other work loads the disk each
// costs up to seconds (a table of small RIPs took 179 s instead of 38). The tests of failing or
// ordered syncs replace the sync through the file helpers' own test seam.
// KELP_TEST_DISK_SYNC=1 syncs for real. Defined beside main() so the link always takes them.
namespace {

std::atomic<bool> &realDiskSync()
{
    static std::atomic<bool> real{[] {
        const char *value = std::getenv("KELP_TEST_DISK_SYNC");
        return value && value[0] == '1';
    }()};
    return real;
}

int testDiskSync(int fd, const char *name)
{
    using Sync = int (*)(int);
    if (realDiskSync().load()) {
        const auto next = reinterpret_cast<Sync>(::dlsym(RTLD_NEXT, name));
        if (next)
            return next(fd);
    }
    return ::fcntl(fd, F_GETFD) == -1 ? -1 : 0;
}

} // namespace

bool kelp::test::setRealDiskSync(bool real)
{
    return realDiskSync().exchange(real);
}

extern "C" int fsync(int fd)
{
    return testDiskSync(fd, "fsync");
}

extern "C" int fdatasync(int fd)
{
    return testDiskSync(fd, "fdatasync");
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The stand-in libraries: the ones the caller named, else this build's.
    if (qEnvironmentVariableIsEmpty("KELP_NATIVE_DIR"))
        qputenv("KELP_NATIVE_DIR", QFile::encodeName(kelp::test::nativeBuildDir()));
    qputenv("TZ", "UTC");
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale("en", "US"), status);

    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
