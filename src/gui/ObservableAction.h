// An action (menu entry, popup entry, button command) that carries its command key and a list of
// enable checkers, and tells its observer the key when performed; a refused action sounds the
// warning instead. GUI thread; owned by its window (QObject parent).
#pragma once

#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtGui/QAction>

#include <optional>

namespace kelp::gui {

class IfActionObserver;
class IfEnableChecker;
struct ComponentEvent;

class ObservableAction : public QAction {
    Q_OBJECT
public:
    // The property that holds the command key, as Java's action keeps it.
    static constexpr const char *ACTION_COMMAND_KEY = "ActionCommandKey";

    ObservableAction(const QString &key, IfActionObserver *observer, QObject *parent = nullptr);

    QString getActionCommandKey() const;

    virtual void removeEnableChecker(IfEnableChecker *checker);
    // Performs the action from code: the observer hears the action's own key and no event.
    virtual void forceAction();
    virtual void clearEnableChecker();
    // Checkers are asked in the order added; the first refusal decides.
    virtual void addEnableChecker(IfEnableChecker *checker);

    // The plain enabled flag and every checker, asked quietly: for greying entries.
    bool isEnabled() const;
    // The plain enabled flag (QAction's flag also greys the entries bound to the action).
    void setEnabled(bool enabled);
    // Greys or ungreys the entries bound to this action by what isEnabled() says now; menus
    // call it before they open, as the checkers' answers change without notice.
    void refreshEnabled();

    // What the toolkit calls when the operator chooses the action: when allowed, tells the
    // observer the event's command key; otherwise the warning sound and nothing else.
    virtual void actionPerformed(const ComponentEvent &event);

private:
    bool _isEnabled(bool showReason) const;

    IfActionObserver *i_obsvrAct = nullptr;
    mutable QMutex i_oLock;
    QList<IfEnableChecker *> i_chkrEnbl_l;
    bool i_bEnabled = true;
};

} // namespace kelp::gui
