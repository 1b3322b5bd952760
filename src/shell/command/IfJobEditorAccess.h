// What the operator commands need of the job editor: whether one is open, how many jobs it
// holds and with which print settings, opening one on a layout and adding jobs to the open one.
// The editor subsystem installs its controller here; until then the default opens editors
// through the class registry (a missing editor class is reported and nothing opens). GUI thread;
// the installed object is process-wide and stays owned by whoever installed it.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace kelp::jobmodel {
class XmlPrint;
}

namespace kelp::shell {

class IfJobEditorAccess {
public:
    virtual ~IfJobEditorAccess() = default;

    virtual bool isJobEditorAlive() = 0;
    virtual int getEditingJobCount() = 0;
    // The print settings of the open editor; null while none is open.
    virtual const jobmodel::XmlPrint *getEditingPrintParam() = 0;
    // Opens the editor of the method and printer on the layout, on the named jobs (all jobs of
    // the layout when jobDirs is empty). False when no editor opened (already reported).
    virtual bool createJobEditor(int method, int printerNo, const QString &layoutName,
                                 const QStringList &jobDirs) = 0;
    // Adds the job folders to the open editor; false when none is open.
    virtual bool addJobDir(const QStringList &jobDirs) = 0;

    // The installed object, or the class-registry default while none is.
    static IfJobEditorAccess &getInstance();
    // Installs (nullptr: removes) the object; answers the one installed before.
    static IfJobEditorAccess *setInstance(IfJobEditorAccess *access);
};

} // namespace kelp::shell
