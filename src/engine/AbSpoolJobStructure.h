// The executing form of a job just added: its spool (pre-RIP, analysis, preview inspection).
// Moves the job's status through the spool stages, reports each stage in the guidance pane,
// saves the job's documents when the spool succeeds and, when the application asks for it,
// moves a failed or cancelled job to its method's error folder. Engine-independent part; the
// engine's family derives from it. Owned as every structure (AbJobStructure); reports and
// cancels of one spool are handled under its monitor, one at a time.
#pragma once

#include "engine/AbJobStructure.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

namespace kelp::jobmodel {
class XmlEdit;
class XmlSpool;
} // namespace kelp::jobmodel

namespace kelp::jobstore {
class AbDirControler;
class JobDir;
} // namespace kelp::jobstore

namespace kelp::engine {

class AbSpoolJobStructure : public AbJobStructure {
public:
    static constexpr const char *MSG_SPL_START = "IJ1_JOB000_SPL_START";
    static constexpr const char *MSG_SPL_FINISH = "IJ1_JOB001_SPL_FINISH";
    static constexpr const char *MSG_SPL_ERR = "EJ1_JOB002_SPL_ERR";
    static constexpr const char *MSG_REDUCE_PAGE = "IJ1_JOB402_REDUCE_PAGE";
    static constexpr const char *MSG_CANCEL_DETECT = "IJ1_JOB030_CANCEL_DETECT";
    static constexpr const char *MSG_CANCELED = "IJ1_JOB031_CANCELED";
    static constexpr const char *MSG_REMOVED = "IJ1_JOB034_REMOVED";
    static constexpr const char *MSG_FORMAT = "EJ0_JOB400_FORMAT";
    static constexpr const char *MSG_NO_SIZE = "EJ0_JOB401_NO_SIZE";

    ~AbSpoolJobStructure() override;

    // The job is listed, waiting for its spool, before its steps are queued: the operator sees
    // it as soon as it is taken in, however many spools run ahead of it.
    void requestMethods() override;
    // Announces the operator's cancel and cancels the requests; false once nothing is left.
    bool cancelMethods() override;

    // The status of the job in its method's folder controller, then its rows in the job list.
    static void changeJobStatusOf(jobstore::JobDir &job, int status);

protected:
    AbSpoolJobStructure(int printerNo, JobKey key, std::shared_ptr<jobstore::JobDir> job);

    int _succeed() override;
    int _failed() override;
    int _canceled() override;
    // The engine's retry error: the spool ends cancelled, as in every other family.
    int _retryOver() override;
    bool _cancelMethods() override;
    // A spool cancelled while none of its steps ran: out of the displays, "removed", off to the
    // error folder when the application asks for it, and ended as cancelled.
    void _removed() override;
    void _removeJob() override;
    void _disposeJob() override;
    void _endJob(int result) override;

    void _showJobWarning(const char *key);
    void _showJobInfo(const char *key);
    // The job leaves the job list and its folder moves to the method's error folder.
    void _deleteJob();
    // Removes the empty file a client may leave under the taken file's name in its hot folder.
    void _delete0byteFile();
    void _changeJobStatus(int status);
    // The job enters the job list as waiting for its spool.
    virtual void _addJob() = 0;

    // Null once the structure released or removed the job.
    std::shared_ptr<jobstore::JobDir> i_dirJob;
    jobmodel::XmlSpool *i_infSpool = nullptr;
    jobmodel::XmlEdit *i_prmEdit = nullptr;
    int i_idxMethod = 0;
    jobstore::AbDirControler *i_ctlrDir = nullptr;

private:
    // The hot folder's file of the job, when it is one plain file directly inside that folder.
    QString _hotSourcePath() const;

    // What tells a spool that failed on its file from one that failed for the disk: the disk
    // monitor's count of shortages when the spool began (a write that found no room, a reading
    // below the reserve), and whether the spool ended for a reason other than its file (its
    // documents could not be kept, the engine's retry error).
    std::uint64_t i_iShortAtStart = 0;
    bool i_bShortAtStart = false;
    bool i_bNotOnFile = false;
};

} // namespace kelp::engine
