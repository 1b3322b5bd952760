// The main window's action set: every operator command of the window as a keyed action, its
// enable checkers and its bound command, and the running of an action (one at a time per
// window, each followed by a pause that keeps the running mark and the window's input lock
// without blocking the event loop). GUI thread; owned by its main window.
#pragma once

#include "gui/IfActionObserver.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <mutex>

namespace kelp::gui {
class ActionMapper;
class IfEnableChecker;
class ObservableAction;
} // namespace kelp::gui

namespace kelp::shell {

class AbMainWindow;

class AbMainWindowActions : public QObject, public gui::IfActionObserver {
    Q_OBJECT

public:
    static constexpr const char *ACT_FILE = "ac___o100";
    static constexpr const char *ACT_OPEN = "ac000o102";
    static constexpr const char *ACT_RESTORE = "ac027o135";
    static constexpr const char *ACT_EXIT = "ac001o103";
    static constexpr const char *ACT_EDIT = "ac___o132";
    static constexpr const char *ACT_SELALL = "ac003o109";
    static constexpr const char *ACT_UNSELALL = "ac004o110";
    static constexpr const char *ACT_JOB = "ac___o133";
    static constexpr const char *ACT_PROP = "ac005o122";
    static constexpr const char *ACT_EDITOR = "ac006o129";
    static constexpr const char *ACT_COMPOSITE = "ac015o115";
    static constexpr const char *ACT_DELRIP = "ac008o108";
    static constexpr const char *ACT_DELALL = "ac009o107";
    static constexpr const char *ACT_RIPNPRN = "ac010o118";
    static constexpr const char *ACT_RIP_PRN = "ac011o119";
    static constexpr const char *ACT_RIP = "ac012o117";
    static constexpr const char *ACT_PRN = "ac013o120";
    static constexpr const char *ACT_UNGROUP = "ac016o116";
    static constexpr const char *ACT_STOP = "ac024o114";
    static constexpr const char *ACT_DUP = "ac025o105";
    static constexpr const char *ACT_BACKUP = "ac026o134";
    static constexpr const char *ACT_POWEROFF = "ac029o137";

    // The pause after every action, in milliseconds.
    static constexpr int ACTION_PAUSE_MS = 500;

    ~AbMainWindowActions() override;

    // Runs the action of that key (the observer call of every action of this set).
    void update(const QString &key, const std::optional<gui::ComponentEvent> &event) override;
    // Binds each action's checkers, in table order, and a new instance of its command.
    virtual void setEnabler();
    gui::ActionMapper *getActionMapper() const { return i_mprAct; }
    // The keys of the actions in creation order.
    QStringList getActionKeys() const { return i_sKey_l; }
    // True while an action's command or the pause after it runs.
    bool isExecuting() const;

    // The checkers of an action key, in the order they are asked; empty for the headers.
    static QList<gui::IfEnableChecker *> queryEnableCheckers(const QString &key);

protected:
    explicit AbMainWindowActions(AbMainWindow &mainWindow);

    // Creates the common actions; the edition creates its own first, then calls this.
    virtual void _createActions();
    // The edition's constructor calls it once: creation, then localisation.
    void _buildAction();
    // Creates one action, files it and remembers its key.
    gui::ObservableAction *_createAction(const char *key);
    // Binds the checkers and the command of one action.
    void _bindAction(const QString &key);

private:
    bool _isExecuting() const;
    void _setExecuting(bool executing);

    AbMainWindow &i_mdtrRoot;
    gui::ActionMapper *i_mprAct = nullptr;
    QStringList i_sKey_l;
    mutable std::mutex i_oLock;
    bool i_bExecuting = false;
};

} // namespace kelp::shell
