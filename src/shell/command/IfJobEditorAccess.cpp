/*
 * Decides which object answers the commands' calls to the job editor. A single atomic pointer
 * holds the installed object, and getInstance falls back to a built-in default while that pointer
 * is null. The default creates editors through the class registry and owns the latest one.
 */
#include "shell/command/IfJobEditorAccess.h"

#include "foundation/AbJobEditor.h"
#include "foundation/ClassUtil.h"

#include <atomic>
#include <memory>

namespace kelp::shell {

namespace {

std::atomic<IfJobEditorAccess *> c_oInstalledEditorAccess{nullptr};

// Until the editor subsystem installs its controller: editors come from the class registry and
// the one made last counts as open. Without a registered editor class nothing ever opens.
class RegistryEditorAccess final : public IfJobEditorAccess {
public:
    bool isJobEditorAlive() override { return i_edtrJob != nullptr; }
    int getEditingJobCount() override { return 0; }
    const jobmodel::XmlPrint *getEditingPrintParam() override { return nullptr; }
    bool createJobEditor(int method, int printerNo, const QString &layoutName,
                         const QStringList &jobDirs) override
    {
        std::unique_ptr<foundation::AbJobEditor> editor =
            jobDirs.isEmpty()
                ? foundation::ClassUtil::createEditorInstance(printerNo, method, layoutName)
                : foundation::ClassUtil::createEditorInstance(printerNo, method, layoutName,
                                                              jobDirs);
        if (!editor)
            return false;
        // Reached only with a new editor in hand, so a failed creation leaves the earlier editor
        // in place. The assignment destroys the one held before.
        i_edtrJob = std::move(editor);
        return true;
    }
    bool addJobDir(const QStringList &) override { return false; }

private:
    std::unique_ptr<foundation::AbJobEditor> i_edtrJob;
};

} // namespace

IfJobEditorAccess &IfJobEditorAccess::getInstance()
{
    // Built on the first call and kept until the program ends, even while another object is
    // installed, so removing that object brings back the same default.
    static RegistryEditorAccess c_oRegistryAccess;
    IfJobEditorAccess *installed = c_oInstalledEditorAccess.load(std::memory_order_acquire);
    return installed ? *installed : c_oRegistryAccess;
}

IfJobEditorAccess *IfJobEditorAccess::setInstance(IfJobEditorAccess *access)
{
    // Swaps in one atomic step and deletes nothing; the caller can hand the returned pointer back
    // later to restore it.
    return c_oInstalledEditorAccess.exchange(access, std::memory_order_acq_rel);
}

} // namespace kelp::shell
