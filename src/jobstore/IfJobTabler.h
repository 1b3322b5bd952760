// What the job store and the job engine need of the shell's job list and main window: adding,
// dropping and redrawing a job's row, and the guidance-pane lines their removals and intakes
// post. The shell installs its
// job tabler here; until then a built-in default sends warnings to the main-window holder and
// drops the rest. Any thread (the shell hops to the GUI thread itself).
#pragma once

#include <QtCore/QString>

namespace kelp::jobstore {

class IfJobTabler {
public:
    virtual ~IfJobTabler() = default;

    // A job (method index, job key) entered the store without a spool run: list it.
    virtual void addJob(int method, const QString &key) = 0;
    // The job (method index, job key) left the store: remove its row.
    virtual void removeListJob(int method, const QString &key) = 0;
    // The job's status changed: redraw its row.
    virtual void changeJobStatus(int method, const QString &key) = 0;
    // The spool of a new job (method index, job key) began under the engine's execution key:
    // list it among the job list's rows and the printer's executing jobs.
    virtual void addSpoolJob(int method, const QString &key, qint64 executionKey) {}
    // A RIP or print job (with its thumbnail), or a printer-command job (without), was queued
    // under the engine's execution key: it joins its printer's executing jobs.
    virtual void addRipJob(int method, const QString &key, qint64 executionKey) {}
    virtual void addVqxJob(int method, const QString &key, qint64 executionKey) {}
    // The job's executing work ended: it leaves the printer's executing jobs.
    virtual void removeExecJob(int method, const QString &key) {}
    // The job's spool document learned its document information: redraw those cells.
    virtual void changeDocumentInfo(int method, const QString &key) {}
    // The job's preview images were (re)written: redraw its thumbnail.
    virtual void changeThumbnail(int method, const QString &key) {}
    // Lines for the main window's guidance pane, already localised.
    virtual void showQuietInfo(const QString &text) = 0;
    virtual void showWarning(const QString &text) = 0;

    // The installed tabler, or the built-in default while none is.
    static IfJobTabler &getInstance();
    // Installs (or, with nullptr, removes) the tabler; the caller keeps it alive meanwhile.
    // Answers the one installed before.
    static IfJobTabler *setInstance(IfJobTabler *tabler);
};

} // namespace kelp::jobstore
