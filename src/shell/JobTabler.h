// The application's job tabler: besides the executing lists it makes the job list of every
// method present (colour and printer-command files always, the separated methods only when a
// registered printer can separate colours) and fills them from the job folders at once, so the
// lists are complete before the main window shows. While it lives it is the job store's and the
// engine's jobstore::IfJobTabler. GUI thread; owned by the main window.
#pragma once

#include "shell/AbJobTabler.h"

#include <optional>
#include <vector>

namespace kelp::jobstore {
class AbDirControler;
class AbEditableDirControler;
}

namespace kelp::shell {

class JobTabler final : public AbJobTabler {
    Q_OBJECT

public:
    JobTabler(IfTablerMediator &mediator, const QList<int> &printerNos, QObject *parent = nullptr);
    ~JobTabler() override;

private:
    struct Checked;
    // One method's stored jobs and layouts as the listing goes through them.
    struct Listing;

    void _initTableModel();
    // Tells the operator the method's folders are looked at; none when the method has no
    // controller.
    std::optional<Listing> _prepareListing(int method);
    // Enters the method's job folders, and its layout folders (any thread).
    static void _listupKeys(Listing &listing);
    static void _listupLayoutKeys(Listing &listing);
    class ListingWork;
    // Enters every listing's folders, then reads their jobs and layouts.
    static void _readListings(std::vector<Listing> &listings);
    // Lists, reports and deletes the method's jobs read beforehand; the number listed.
    int _listupJobs(const Listing &listing);
    // The tabler installed before this one, put back when this one goes.
    jobstore::IfJobTabler *i_pPrevTabler = nullptr;
    // Reads one stored job (any thread): its row, or why it is not listed.
    static Checked _checkJob(jobstore::AbDirControler &controler, const QString &subDir);
    void _applyChecked(jobstore::AbDirControler &controler, const QString &subDir,
                       const Checked &checked, QList<JobInfo> &rows);
};

} // namespace kelp::shell
