// Base of the edition's file-open selector for input files, which ClassUtil creates by class
// name without arguments: the shell's file-open command and the job list's drop handler show it
// and hand every chosen path, with the chosen printer, method, condition and copy flag, to the
// spool start. The job store's selector derives from it; this base answers as a selector that
// cannot show a dialog (every show counts as cancelled). GUI thread.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace kelp::foundation {

class AbSpoolFileSelector {
public:
    virtual ~AbSpoolFileSelector() = default;
    AbSpoolFileSelector(const AbSpoolFileSelector &) = delete;
    AbSpoolFileSelector &operator=(const AbSpoolFileSelector &) = delete;

    // Shows the dialog modally; afterwards getPaths tells whether the operator approved.
    virtual void show();
    // Makes the given files the dialog's selection (the files dropped on the job list).
    virtual void setSelectedFiles(const QStringList &files);
    virtual int getPrinterNo() const;
    // The chosen paths in the dialog's order; nullopt after a cancel (or before any show).
    virtual std::optional<QStringList> getPaths() const;
    virtual int getMethod() const;
    // true: the input file is copied into the job folder rather than moved.
    virtual bool getForceCopy() const;
    // The chosen print condition; nullopt when none was chosen.
    virtual std::optional<QString> getCondition() const;

protected:
    AbSpoolFileSelector() = default;
};

} // namespace kelp::foundation
