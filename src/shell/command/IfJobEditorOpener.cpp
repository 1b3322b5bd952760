/*
 * Routes requests to open or extend a job editor to the installed object, or to a registry-based
 * default while none is installed. The choice is made anew at each getInstance call, so a
 * reference kept by a caller does not follow a later setInstance.
 */
#include "shell/command/IfJobEditorOpener.h"

#include "foundation/AbJobEditor.h"
#include "foundation/ClassUtil.h"

#include <atomic>
#include <memory>

namespace kelp::shell {

namespace {

std::atomic<IfJobEditorOpener *> c_oInstalledEditorOpener{nullptr};

// Until the editor subsystem installs its controller: editors come from the class registry.
// Without a registered editor class nothing opens.
class RegistryEditorOpener final : public IfJobEditorOpener {
public:
    bool createJobEditor(int method, int printerNo, const QString &layoutName,
                         const QStringList &jobDirs) override
    {
        // Without job folders the shorter overload is used, so the registry gets no list at all
        // instead of an empty one.
        std::unique_ptr<foundation::AbJobEditor> editor =
            jobDirs.isEmpty()
                ? foundation::ClassUtil::createEditorInstance(printerNo, method, layoutName)
                : foundation::ClassUtil::createEditorInstance(printerNo, method, layoutName,
                                                              jobDirs);
        if (!editor)
            return false;
        // Takes ownership of the new editor and destroys the previous one; after a failed creation
        // this is not reached and the previous one stays.
        i_edtrJob = std::move(editor);
        return true;
    }
    bool addJobDir(const QStringList &) override { return false; }

private:
    std::unique_ptr<foundation::AbJobEditor> i_edtrJob;
};

} // namespace

IfJobEditorOpener &IfJobEditorOpener::getInstance()
{
    static RegistryEditorOpener c_oRegistryOpener;
    IfJobEditorOpener *installed = c_oInstalledEditorOpener.load(std::memory_order_acquire);
    return installed ? *installed : c_oRegistryOpener;
}

IfJobEditorOpener *IfJobEditorOpener::setInstance(IfJobEditorOpener *opener)
{
    // Release on this side pairs with the acquire load in getInstance, so a thread that sees the
    // new pointer also sees the object fully built.
    return c_oInstalledEditorOpener.exchange(opener, std::memory_order_acq_rel);
}

} // namespace kelp::shell
