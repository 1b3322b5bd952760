/*
 * Keeps a table of maker functions by class name and builds editor tabs from it. registerTab fills
 * the table; create looks a maker up and runs it at once, while makerOf and make split those two
 * steps for a tab built later. The table is shared by the whole process and is touched only under
 * its lock.
 */
#include "editor/EditorTabFactory.h"

#include "foundation/logging/AppLogger.h"
#include "foundation/logging/LogLevel.h"
#include "foundation/logging/Logger.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QHash>
#include <QtCore/QSet>

#include <mutex>

namespace kelp::editor {

namespace {

struct TabMakerTable {
    std::mutex oLock;
    QHash<QString, EditorTabFactory::Maker> oMaker_m;
    QSet<QString> oReported_s;
};

TabMakerTable &tabMakerTable()
{
    static TabMakerTable c_oTable;
    return c_oTable;
}

} // namespace

void EditorTabFactory::registerTab(const QString &className, Maker maker)
{
    TabMakerTable &table = tabMakerTable();
    std::scoped_lock guard(table.oLock);
    table.oMaker_m.insert(className, std::move(maker));
    // Forgets the earlier report, so a name that is unregistered later is logged again when next
    // asked for.
    table.oReported_s.remove(className);
}

void EditorTabFactory::unregisterTab(const QString &className)
{
    TabMakerTable &table = tabMakerTable();
    std::scoped_lock guard(table.oLock);
    table.oMaker_m.remove(className);
}

bool EditorTabFactory::isRegistered(const QString &className)
{
    TabMakerTable &table = tabMakerTable();
    std::scoped_lock guard(table.oLock);
    return table.oMaker_m.contains(className);
}

QWidget *EditorTabFactory::create(const QString &className, AbJobEditor &editor,
                                  const QString &key, int editMode)
{
    Maker maker;
    bool report = false;
    {
        TabMakerTable &table = tabMakerTable();
        std::scoped_lock guard(table.oLock);
        // Copied under the lock and run after it is released, so a maker may itself call this
        // factory without blocking on the non-recursive mutex.
        maker = table.oMaker_m.value(className);
        if (!maker && !table.oReported_s.contains(className)) {
            table.oReported_s.insert(className);
            report = true;
        }
    }
    if (!maker) {
        if (report)
            if (foundation::Logger *logger = foundation::AppLogger::getLogger())
                logger->log(foundation::LogLevel::WARNING,
                            QStringLiteral("Job editor tab %1 is not available; left out")
                                .arg(className));
        return nullptr;
    }
    return make(maker, editor, key, editMode);
}

// The copy stays usable after unregisterTab.
EditorTabFactory::Maker EditorTabFactory::makerOf(const QString &className)
{
    TabMakerTable &table = tabMakerTable();
    std::scoped_lock guard(table.oLock);
    return table.oMaker_m.value(className);
}

QWidget *EditorTabFactory::make(const Maker &maker, AbJobEditor &editor, const QString &key,
                                int editMode)
{
    // An empty maker gives null without a log entry; only create reports a missing name.
    if (!maker)
        return nullptr;
    try {
        return maker(editor, key, editMode);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
        return nullptr;
    }
}

} // namespace kelp::editor
