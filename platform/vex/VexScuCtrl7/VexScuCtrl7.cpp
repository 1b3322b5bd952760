// Stand-in of the user-rights library. Kelp never needs root: on this platform "administrator"
// means the user can write both the installation folder and the job folder, which is what the
// start-up's rights check protects. The two impersonation checks give the same answer, because
// there is no impersonation here and the program needs exactly those rights.
#include "vex/VexErrorId.h"
#include "vex/VexFailSwitch.h"
#include "vex/VexScuCtrl7.h"
#include "vex/VexStandIn.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <unistd.h>

namespace kelp::vex {
namespace {

const QString LIBRARY = QStringLiteral("VexScuCtrl7");

constexpr int ERR_IMPERSONATE_USER = 0x160;
constexpr int ERR_IMPERSONATE_ACCOUNT = 0x161;
constexpr int ERR_ADMINISTRATOR = 0x162;
constexpr int ERR_INITIALIZE = 0x163;

// A folder that does not exist yet counts as writable when the user can create it, that is
// when its nearest existing ancestor is writable.
bool canWriteFolder(const QString &path)
{
    if (path.isEmpty())
        return false;
    QFileInfo info(path);
    while (!info.exists()) {
        const QString parent = info.absolutePath();
        if (parent == info.absoluteFilePath())
            return false;
        info = QFileInfo(parent);
    }
    return info.isDir()
        && ::access(QFile::encodeName(info.absoluteFilePath()).constData(), W_OK | X_OK) == 0;
}

class VexScuCtrl7 final : public IfVexScuCtrl7 {
public:
    int initialize(IfVexCallback *cb) override
    {
        if (vexShouldFail(LIBRARY, QStringLiteral("initialize")))
            return _fail(cb, ERR_INITIALIZE, QStringLiteral("initialize"));
        return VEX_SUCCESS;
    }

    void cleaning() override {}

    bool checkImpersonateUser(IfVexCallback *cb) override
    {
        return _check(cb, ERR_IMPERSONATE_USER, QStringLiteral("checkImpersonateUser"));
    }

    bool checkImpersonateAccount(IfVexCallback *cb) override
    {
        return _check(cb, ERR_IMPERSONATE_ACCOUNT, QStringLiteral("checkImpersonateAccount"));
    }

    bool checkAdministrator(IfVexCallback *cb) override
    {
        return _check(cb, ERR_ADMINISTRATOR, QStringLiteral("checkAdministrator"));
    }

private:
    static int _fail(IfVexCallback *cb, int detail, const QString &add)
    {
        if (cb)
            cb->notifyError(vexErrorId(detail), EIO, add, QStringLiteral(__FILE__), __LINE__);
        return VEX_FAILED;
    }

    static bool _check(IfVexCallback *cb, int detail, const QString &operation)
    {
        if (vexShouldFail(LIBRARY, operation)) {
            _fail(cb, detail, operation);
            return false;
        }
        return canWriteFolder(vexInstallDir()) && canWriteFolder(vexJobDir());
    }
};

} // namespace
} // namespace kelp::vex

KELP_VEX_EXPORT_LIBRARY(kelp::vex::VexScuCtrl7)
