// The job folders of one print method: lists them at start, hands out their handles, keeps each
// job's in-memory status and holds the job limit. The class-by-name factory hands it out as
// foundation::IfDirControler; forMethod gives this class back. Process-wide (one subclass instance
// per method, owned by its getInstance); any thread. Lock order: the controller's lock, then the
// job map's, then the status map's; no map lock is held while a handle is made or a document read.
#pragma once

#include "jobstore/HandleTable.h"

#include "foundation/IfDirControler.h"
#include "foundation/logging/LimitLiteral.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>

namespace kelp::foundation {
class STRING;
}

namespace kelp::jobmodel {
class XmlRip;
}

namespace kelp::jobstore {

class JobDir;

class AbDirControler : public foundation::IfDirControler {
public:
    // Registered jobs per method.
    static constexpr int MAX_JOB_COUNT = foundation::LimitLiteral::MAX_JOB;
    // The warning callers show when checkJobCount refuses another job.
    static constexpr const char *MSG_MAX_OVER = "AJ0_JOB423_MAX_OVER";

    ~AbDirControler() override;

    // The method's controller from the class registry (ClassUtil::getDirControlerInstance):
    // nullptr for an undefined method, and (reported) when no job-store controller is
    // registered for it.
    static AbDirControler *forMethod(int method);

    // Status. Each serialised by the controller's lock; an unregistered key has no status, and
    // a change on it is reported and leaves the maps as they were (false).
    bool setJobStatus(const QString &key, int code) override;
    bool setJobPowerOff(const QString &key) override;
    bool resetJobPowerOff(const QString &key) override;
    bool isJobStandby(const QString &key) override;
    bool isJobSpooling(const QString &key) override;
    bool isJobPowerOffSpecifing(const QString &key) override;
    bool isJobEditing(const QString &key) override;
    // The whole status integer; an unregistered key is reported and answers 0.
    int getJobStatus(const QString &key) override;

    // Registers every job folder of the method; true when the listing succeeded.
    bool listupDirs() override;
    // The listing in two steps, for a caller that reads several methods' jobs in one go:
    // listupJobKeys enters every job folder without reading a document (any thread), then
    // fileListedStatus reads one entered job's printed state and files it (any thread, once per
    // key, before the job's status is asked). The layout folders of an editable method are
    // entered on their own (AbEditableDirControler::listupLayoutKeys).
    bool listupJobKeys();
    void fileListedStatus(const QString &key);
    // Whether the job folder holds what a listed job needs.
    bool isCompleteDir(const QString &key) override;

    // Intake without a condition and restore of one job folder belong to the printer-command
    // method; here they make nothing and fail with a report (false, none), so no caller takes
    // an intake that did not happen for a success.
    bool createJob(int printerNo, const QString &path, foundation::STRING &key,
                   bool forceCopy) override;
    std::optional<QString> importJob(int printerNo, const QString &sourceJobDir) override;

    // Intake, copies, regrouping and removal.
    // Deletes the job folder (what is held open goes at process end); the key always leaves
    // the maps. False (reported) when the deletion failed.
    bool removeJob(const QString &key) override;
    // Move the job folder into the method's Err folder; the key always leaves the maps.
    bool removeSpoolErrorJob(const QString &key) override;
    bool removeIncompleteJob(const QString &key) override;

    int getMethod() const override { return i_idxMethod; }
    // Keys in creation order (the key text sorts so).
    QStringList getJobKeySet() const override;
    QStringList getJobDirIterator() const { return getJobKeySet(); }
    int getJobCount() const override;
    // The cached handle, or a new one on the Org folder of the method and the key. Only a
    // registered key keeps its handle; null when no environment is installed.
    std::shared_ptr<JobDir> getJobDir(const QString &key);
    // Makes the handle of every registered job (and layout).
    bool getDirs() override;
    // Disposes the handle's documents and forgets the handle; the key stays. A handle somebody
    // else still holds keeps its documents and goes with its last holder; until then getJobDir
    // answers that handle (one folder, one handle).
    void disposeJobDir(const QString &key) override;
    // Forgets every handle without disposing documents.
    void disposeDirs() override;
    // True while fewer than MAX_JOB_COUNT jobs are registered or being made.
    bool checkJobCount() const override;

    // The Org folder of the method with a trailing separator; empty without an environment.
    QString getOrgDir_() const;

protected:
    explicit AbDirControler(int method);

    // The controller's lock (recursive: intake takes it and then sets the new job's status).
    std::recursive_mutex &_getLock() const { return i_oLock; }
    // New jobs written but not registered yet (their folders being synced); they count
    // against MAX_JOB_COUNT. Changed under the controller's lock.
    std::atomic<int> i_iIntakes{0};
    // Registers the key of a job its intake made and gives up the intake's place in one step,
    // so a count taken meanwhile sees the job once: as the intake or as the registered job.
    void _putIntakeJobKey(const QString &key);
    // The keys of new jobs whose folders exist but are not complete on the disk yet (an intake
    // writes and syncs them outside the controller's lock): a listing meanwhile leaves them out.
    // A key is marked before its folder is made and unmarked once it is registered or the
    // folder is given up.
    void _markMaking(const QString &key);
    void _unmarkMaking(const QString &key);
    bool _isMaking(const QString &key) const;

    // False (reported) when the key has no status; the status is then unchanged.
    bool _setJobStatus(const QString &key, int code);
    void _removeJobStatus(const QString &key);
    void _addJobStatus(const QString &key);
    // Files a status read beforehand (or the failed or cancelled state the job's run note
    // keeps).
    void _fileJobStatus(const QString &key, bool printed);
    // The status a listed job starts with: the state its run note keeps, else printed or
    // standby.
    int _listedStatus(const QString &key, bool printed) const;
    // Writes or removes the job's run note when its status enters or leaves failed or
    // cancelled.
    void _keepRunOutcome(const QString &key, int before, int after);
    // fileListedStatus of every key, on several threads.
    void _fileListedStatuses(const QStringList &keys);
    bool _listupJobDir();
    // Enters the job folders' keys; the names in folder order, none when the folder cannot be
    // read.
    std::optional<QStringList> _listupJobKeys();
    virtual bool _isPrinted(const QString &key) = 0;
    std::optional<int> _getJobStatus(const QString &key) const;
    void _getJobDirs();
    std::shared_ptr<JobDir> _getJobDir(const QString &key);
    void _disposeJobDirs();
    void _disposeJobDir(const QString &key);
    // Enters a key without a handle (listing, intake, copies, import); an entered key keeps its
    // handle. Leaving the maps is _forgetJob.
    void _putJobKey(const QString &key);
    void _forgetJob(const QString &key);
    bool _isJobRegistered(const QString &key) const;

    // Whether a folder exists or could be made (the work folders).
    static bool _isExistOrMakeDir(const QString &path);
    // Whether name is one plain folder name, so that folder + name stays inside folder.
    static bool _isSingleComponent(const QString &name);
    // The job's handle; an abnormal return when there is none.
    std::shared_ptr<JobDir> _requireJobDir(const QString &key);
    // The job's RIP document; null while the job has none, an abnormal return when it cannot be
    // read.
    static const jobmodel::XmlRip *_findRipInfo(JobDir &dir, const QString &key);
    // Makes a folder the operation owns: abnormal return (nothing made) when it existed already
    // or the operator gave up; made becomes true once it exists.
    static void _makeOwnDir(const QString &path, bool &made);
    // Removes a folder the operation made (now, or at exit for what cannot go now).
    static void _removeOwnDir(const QString &path, bool made);
    // The folder names a listing registers (19 characters long, not plain files); none when
    // the folder cannot be listed.
    static std::optional<QStringList> _listDateDirs(const QString &folder);
    // The handle held for a key, or null; never makes one.
    std::shared_ptr<JobDir> _findHeldJobDir(const QString &key) const { return i_jobDir_m.find(key); }

private:
    bool _testStatus(const QString &key, bool (*test)(int));

    const int i_idxMethod;
    mutable std::recursive_mutex i_oLock;
    HandleTable<JobDir> i_jobDir_m;
    // Held around the two readings of the job count and around an intake's registration, so a
    // job that changes from intake to registered is counted once, never twice or not at all. A
    // leaf: nothing else is taken under it but the handle table's own lock.
    mutable std::mutex i_oCountLock;
    mutable std::mutex i_oJobStatLock;
    std::map<QString, int> i_jobStat_m;
    // The keys of jobs in their spool (under the status map's lock).
    std::set<QString> i_sSpooling_s;
    mutable std::mutex i_oMakingLock;
    std::set<QString> i_sMaking_s;
};

} // namespace kelp::jobstore
