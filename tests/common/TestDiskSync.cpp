// The data syncs of a test program.
#include "TestSupport.h"

#include <atomic>
#include <cstdlib>

#include <dlfcn.h>
#include <fcntl.h>

// The tests do not wait for the disk. The code under test still makes every sync call, and a
// call on a descriptor that is not open still fails as the real one would; but a sync of a
// test's scratch files proves nothing a test can see, and while other work loads the disk each
// costs up to seconds (a table of small RIPs took 179 s instead of 38). The tests of failing or
// ordered syncs replace the sync through the file helpers' own test seam.
// KELP_TEST_DISK_SYNC=1 syncs for real. Only the test programs link this (benchmarks do not).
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
