// The folders of the printer-command method ("Vq", index 3): job folders only, no layouts.
// Process-wide instance (getInstance); any thread.
#pragma once

#include "jobstore/AbDirControler.h"
#include "jobstore/IntakeTurn.h"

namespace kelp::jobstore {

template <typename T> class DirControlerInstance;

class VqDirControler final : public AbDirControler {
public:
    static VqDirControler &getInstance();
    // Forgets the instance; the next getInstance() makes a new one. A reference taken before
    // stays valid until the process ends.
    static void disposeInstance();
    // Enters "VqDirControler" in the class registry; false when the name was taken.
    static bool registerClass();

    // Besides the job's own files: its printer-command document.
    bool isCompleteDir(const QString &key) override;

    // Intake, copies, regrouping and removal.
    // A new job folder from the input file; the new key goes into key. Serialised by the
    // controller's lock; a failure removes the folder and gives a moved-in input back.
    bool createJob(int printerNo, const QString &path, foundation::STRING &key,
                   bool forceCopy) override;
    // The same for the file of a hot folder's batch at seat: the batch's jobs take their keys
    // in its order.
    bool createJob(int printerNo, const QString &path, foundation::STRING &key, bool forceCopy,
                   IntakeTurn::Seat seat);
    // A copy of the job folder (the printer-command data is always copied).
    bool duplicateJob(const QString &sourceKey, foundation::STRING &key,
                      bool includeRipData) override;
    std::optional<QString> importJob(int printerNo, const QString &sourceJobDir) override;
    // Clears the printer-command document's times and puts the job back to standby.
    bool resetJobCondition(const QString &key) override;
    // The next free key: not registered, no Org folder of that name, never handed out before
    // in this process. None (reported) when the folder test cannot be made.
    std::optional<QString> _getNewSubDirName() override;

protected:
    // Printed when the printer-command document records a print time.
    bool _isPrinted(const QString &key) override;

private:
    friend class DirControlerInstance<VqDirControler>;
    VqDirControler();
};

} // namespace kelp::jobstore
