// The folders of the application-separated method ("Ap", index 1): RIP data of every page.
// Process-wide instance (getInstance); any thread.
#pragma once

#include "jobstore/AbEditableDirControler.h"

namespace kelp::jobstore {

template <typename T> class DirControlerInstance;

class ApDirControler final : public AbEditableDirControler {
public:
    static ApDirControler &getInstance();
    // Forgets the instance; the next getInstance() makes a new one. A reference taken before
    // stays valid until the process ends.
    static void disposeInstance();
    // Enters "ApDirControler" in the class registry; false when the name was taken.
    static bool registerClass();

    using AbEditableDirControler::isExistRipData;
    int isExistRipData(const QString &key) override;
    bool isExistActualRipData(const QString &key) override;

protected:
    bool _isExistRipData(int page, const QString &key) override;

private:
    friend class DirControlerInstance<ApDirControler>;
    ApDirControler();
};

} // namespace kelp::jobstore
