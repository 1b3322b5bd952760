// What the class-by-name factory hands out for a print method's job folders: the operations of
// the job store's directory controller (jobstore::IfDirControler) that need no job-store type,
// so that a caller holding only this interface can list, make, copy, reset and remove jobs.
// The handles of single jobs are the job store's own (jobstore::IfDirControler::getJobDir).
// Implemented by the job store's controllers, one process-wide instance per method; any thread.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace kelp::foundation {

class STRING;

class IfDirControler {
public:
    virtual ~IfDirControler() = default;
    IfDirControler(const IfDirControler &) = delete;
    IfDirControler &operator=(const IfDirControler &) = delete;

    // The status integer of a registered job; an unregistered key is reported (false, or 0).
    virtual bool setJobStatus(const QString &key, int code) = 0;
    virtual bool setJobPowerOff(const QString &key) = 0;
    virtual bool resetJobPowerOff(const QString &key) = 0;
    virtual bool isJobStandby(const QString &key) = 0;
    virtual bool isJobSpooling(const QString &key) = 0;
    virtual bool isJobPowerOffSpecifing(const QString &key) = 0;
    virtual bool isJobEditing(const QString &key) = 0;
    virtual int getJobStatus(const QString &key) = 0;

    // Registers every job folder of the method; true when the listing succeeded.
    virtual bool listupDirs() = 0;
    virtual bool isCompleteDir(const QString &key) = 0;

    // A new job from the input file without a print condition; the new key goes into key.
    // False (reported) where the method needs a condition or the intake failed.
    virtual bool createJob(int printerNo, const QString &path, STRING &key, bool forceCopy) = 0;
    // Brings one job folder in under a new key; none (reported) where the method brings in
    // layouts instead, or the restore failed.
    virtual std::optional<QString> importJob(int printerNo, const QString &sourceJobDir) = 0;
    // A copy of the job under a new key (into key); without RIP data the raster files stay.
    virtual bool duplicateJob(const QString &sourceKey, STRING &key, bool includeRipData) = 0;
    // Puts the job back to the defaults of its printer and to standby.
    virtual bool resetJobCondition(const QString &key) = 0;
    virtual bool removeJob(const QString &key) = 0;
    virtual bool removeSpoolErrorJob(const QString &key) = 0;
    virtual bool removeIncompleteJob(const QString &key) = 0;

    virtual int getMethod() const = 0;
    // Keys in creation order.
    virtual QStringList getJobKeySet() const = 0;
    virtual int getJobCount() const = 0;
    // Makes the handle of every registered job; forgets them again.
    virtual bool getDirs() = 0;
    virtual void disposeJobDir(const QString &key) = 0;
    virtual void disposeDirs() = 0;
    // True while another job fits into the method's limit.
    virtual bool checkJobCount() const = 0;
    // The next free job key; none (reported) when a folder test cannot be made.
    virtual std::optional<QString> _getNewSubDirName() = 0;

protected:
    IfDirControler() = default;
};

} // namespace kelp::foundation
