// Base type of the print-condition controller of one printer and method, as ClassUtil hands it
// out. The conditions subsystem's controllers derive from it. The printer registry uses the
// operations below to give a new printer its default conditions and to remove a printer's
// conditions and hot-folder files; a controller that does not override them refuses (false),
// so a registration never counts as done without its conditions. Thread use is the concrete
// class's.
#pragma once

#include <QtCore/QString>

class QObject;

namespace kelp::foundation {

class AbConditionControler {
public:
    virtual ~AbConditionControler() = default;
    AbConditionControler(const AbConditionControler &) = delete;
    AbConditionControler &operator=(const AbConditionControler &) = delete;

    // Adds a condition of that name and kind; messages go to pane. true when it was added.
    virtual bool addCondition(const QString &name, int kind, QObject *pane);
    // Switches the condition's hot folder on or off; true when done.
    virtual bool forcePort(const QString &name, bool on, QObject *pane);
    // Removes the files waiting in the hot folders of every condition; true when done.
    virtual bool removeAllHotFolderFiles(QObject *pane);
    // Removes every condition of this printer and method; true when done.
    virtual bool removeAllCondition(QObject *pane);

protected:
    AbConditionControler() = default;
};

} // namespace kelp::foundation
