// Base type of the print-condition controller of one printer and method, as ClassUtil hands it
// out. The conditions subsystem's controllers derive from it; the operations here are those a
// caller can reach without the condition documents (the printer registry gives a new printer
// its default conditions and removes a printer's conditions and hot-folder files through them).
// A controller that does not override an operation refuses it (false, nothing), so a
// registration never counts as done without its conditions. Messages go to the given target
// (a guidance pane or window) and are not shown when it is null. Thread use is the concrete
// class's.
#pragma once

#include "foundation/logging/LimitLiteral.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

class QObject;

namespace kelp::foundation {

class STRING;

class AbConditionControler {
public:
    // At most this many conditions per printer and method.
    static constexpr int MAX_CONDITION = LimitLiteral::MAX_CONDITION;

    virtual ~AbConditionControler() = default;
    AbConditionControler(const AbConditionControler &) = delete;
    AbConditionControler &operator=(const AbConditionControler &) = delete;

    virtual int getPrinterNo() const;
    virtual int getMethod() const;

    // Adds a condition of that name; removable is false for a printer's default conditions.
    // true when it was added, and when a condition of that name is there already.
    virtual bool addCondition(const QString &name, bool removable, QObject *target);
    virtual bool removeCondition(const QString &name, QObject *target);
    virtual bool copyCondition(const QString &source, const QString &destination,
                               QObject *target);
    virtual bool renameCondition(const QString &oldName, const QString &newName,
                                 QObject *target);
    // Switches the condition's hot folder on or off; true when done.
    virtual bool forcePort(const QString &name, bool on, QObject *target);
    // Removes the files waiting in the hot folders of every condition; true when done.
    virtual bool removeAllHotFolderFiles(QObject *target);
    // Removes every condition of this printer and method; true when done.
    virtual bool removeAllCondition(QObject *target);

    virtual bool isExistCondition(const QString &name);
    // The names in case-insensitive alphabetical order.
    virtual QStringList enumAllCondition() const;
    // Forgets the condition's documents and flags held in memory; the next use reads them anew.
    virtual void disposeProperty(const QString &name);
    // false with the operator's message in message when the name cannot name a condition.
    virtual bool checkConditionName(const QString &name, STRING &message) const;
    // true while fewer than MAX_CONDITION conditions exist.
    virtual bool checkConditionCount() const;

protected:
    AbConditionControler() = default;
};

} // namespace kelp::foundation
