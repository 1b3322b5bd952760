// The folders of the colour method ("Cl", index 0), whose jobs may print tile by tile: RIP data
// and the printed state are then those of the tiles. Process-wide instance (getInstance); any
// thread.
#pragma once

#include "jobstore/AbEditableDirControler.h"

namespace kelp::jobstore {

template <typename T> class DirControlerInstance;

class ClDirControler final : public AbEditableDirControler {
public:
    static ClDirControler &getInstance();
    // Forgets the instance; the next getInstance() makes a new one. A reference taken before
    // stays valid until the process ends.
    static void disposeInstance();
    // Enters "ClDirControler" in the class registry; false when the name was taken.
    static bool registerClass();

    using AbEditableDirControler::isExistRipData;
    // Without tiling pages 1 to the spool page count, with tiling every tile of the division.
    int isExistRipData(const QString &key) override;
    bool isExistActualRipData(const QString &key) override;
    // RIP data of the tile (scan, feed), both from 1.
    bool isExistRipData(int scan, int feed, const QString &key);

protected:
    bool _isPrinted(const QString &key) override;
    bool _isExistRipData(int page, const QString &key) override;
    bool _isExistRipData(int scan, int feed, const QString &key);
    bool _isExistCmykData(int scan, int feed, const QString &key);
    bool _isExistBinaryData(int scan, int feed, const QString &key);
    using AbEditableDirControler::_isExistBinaryData;
    using AbEditableDirControler::_isExistCmykData;

private:
    friend class DirControlerInstance<ClDirControler>;
    ClDirControler();
    // Tiling switched on in the job's edit document; false without one.
    bool _isTiling(JobDir &dir);
    bool _isExistTileData(int scan, int feed, const QString &key, const char *extension);
};

} // namespace kelp::jobstore
