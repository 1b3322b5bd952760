// Makes the tabs of the job editor window by class name ("VrClImageEditPanel",
// "ClJobsColorEditPanel", "ClConditionsPanel", "PrintAreaFactory", ...). The libraries that
// build the tabs register their makers at start-up; a name nobody registered makes nothing, and
// the window is left without that tab (logged once per name). GUI thread; registration at start.
#pragma once

#include <QtCore/QString>

#include <functional>

class QWidget;
class QTabWidget;

namespace kelp::editor {

class AbJobEditor;

class EditorTabFactory {
public:
    // The maker gets the editor (the tab's mediator), the tab's component key and the edit
    // mode; it answers the new tab widget (owned by the caller) or null.
    using Maker = std::function<QWidget *(AbJobEditor &editor, const QString &key, int editMode)>;

    static void registerTab(const QString &className, Maker maker);
    static void unregisterTab(const QString &className);
    static bool isRegistered(const QString &className);
    // The new tab, or null when no maker is registered (logged once per name) or the maker
    // failed (logged).
    static QWidget *create(const QString &className, AbJobEditor &editor, const QString &key,
                           int editMode);
    // The maker registered under the name now (empty when none), for a tab made later.
    static Maker makerOf(const QString &className);
    // The new tab from a maker taken earlier; null when it failed (logged).
    static QWidget *make(const Maker &maker, AbJobEditor &editor, const QString &key,
                         int editMode);
};

} // namespace kelp::editor
