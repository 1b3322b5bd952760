// Base of the job editors, one class per method and printer model, which ClassUtil creates by
// class name. The editor subsystem's windows derive from it; here it is only what the factory
// needs. Created and used on the GUI thread.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace kelp::foundation {

class AbJobEditor {
public:
    virtual ~AbJobEditor() = default;
    AbJobEditor(const AbJobEditor &) = delete;
    AbJobEditor &operator=(const AbJobEditor &) = delete;

protected:
    // The editor of a layout sub-folder.
    explicit AbJobEditor(const QString &layoutDir);
    // The editor of a layout sub-folder opened on the given job sub-folders.
    AbJobEditor(const QString &layoutDir, const QStringList &jobDirs);
};

} // namespace kelp::foundation
