// The folders of the RIP-separated method ("Rp", index 2): four separation previews per page,
// RIP data of page 1. Process-wide instance (getInstance); any thread.
#pragma once

#include "jobstore/AbEditableDirControler.h"

namespace kelp::jobstore {

template <typename T> class DirControlerInstance;

class RpDirControler final : public AbEditableDirControler {
public:
    static RpDirControler &getInstance();
    // Forgets the instance; the next getInstance() makes a new one. A reference taken before
    // stays valid until the process ends.
    static void disposeInstance();
    // Enters "RpDirControler" in the class registry; false when the name was taken.
    static bool registerClass();

    using AbEditableDirControler::isExistRipData;
    int isExistRipData(const QString &key) override;
    bool isExistActualRipData(const QString &key) override;

protected:
    bool _isExistRipData(int page, const QString &key) override;
    using AbEditableDirControler::_isExistPreviewData;
    // The page's thumbnail and the preview and thumbnail of each of the four plates.
    bool _isExistPreviewData(JobDir &dir, int page) override;

private:
    friend class DirControlerInstance<RpDirControler>;
    RpDirControler();
};

} // namespace kelp::jobstore
