// What the operator commands ask the job editor to do: open on a layout, or take more jobs into
// the editor already open (what it holds is jobmodel::IfJobEditorState). The editor subsystem
// installs its controller here; until then the default opens editors through the class registry
// (a missing editor class is reported and nothing opens). GUI thread; the installed object is
// process-wide and stays owned by whoever installed it.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace kelp::shell {

class IfJobEditorOpener {
public:
    virtual ~IfJobEditorOpener() = default;

    // Opens the editor of the method and printer on the layout, on the named jobs besides the
    // layout's own (none: the layout's jobs only). False when no editor opened (reported).
    [[nodiscard]] virtual bool createJobEditor(int method, int printerNo, const QString &layoutName,
                                               const QStringList &jobDirs) = 0;
    // Adds the job folders to the open editor; false when none is open.
    [[nodiscard]] virtual bool addJobDir(const QStringList &jobDirs) = 0;

    // The installed object, or the class-registry default while none is.
    static IfJobEditorOpener &getInstance();
    // Installs (nullptr: removes) the object; answers the one installed before.
    static IfJobEditorOpener *setInstance(IfJobEditorOpener *opener);
};

} // namespace kelp::shell
