// Reads the column values of a job's rows from its folder: the job-list row, the executing row,
// the status and RIP-data texts and the thumbnail. Stateless; any thread (the job folders and
// directory controllers guard themselves), so the start-up listing reads many jobs at once.
#pragma once

#include "shell/JobInfo.h"
#include "shell/JobThumbnail.h"

#include <optional>

namespace kelp::jobstore {
class AbDirControler;
class JobDir;
} // namespace kelp::jobstore

namespace kelp::shell {

class JobRowReader {
public:
    // The job-list row; an abnormal return when a document the row needs cannot be read.
    static JobInfo makeListRow(jobstore::JobDir &jobDir);
    // The executing row under the execution key, with the thumbnail when asked for (an abnormal
    // return when it or the spool document cannot be read).
    static JobInfo makeExecRow(jobstore::JobDir &jobDir, qint64 execKey, bool withThumbnail);
    // "c830": the text of the job's stored status.
    static QString queryStatusText(jobstore::JobDir &jobDir);
    // "c413": the RIP-data text, or none while the job is being taken in or has no RIP data
    // state (printer-command jobs).
    static std::optional<QString> queryRipDataText(jobstore::JobDir &jobDir);
    // The first page's thumbnail named by the spool document, read but not decoded; none when
    // the document is missing, the name leads outside the job folder or the file cannot be read
    // or is no picture.
    static std::optional<JobThumbnail> readThumbnail(jobstore::JobDir &jobDir);
    // The same, decoded now; none also when its picture does not decode.
    static std::optional<JobThumbnail> readDecodedThumbnail(jobstore::JobDir &jobDir);
    // The registered printer's name; empty for a printer that is not registered.
    static QString queryPrinterName(int printerNo);
    // The directory controller of the job's method; an abnormal return when there is none.
    static jobstore::AbDirControler &requireControler(int method);
    // An execution key as the date column holds it.
    static QDateTime toDate(qint64 execKey);
};

} // namespace kelp::shell
