// The actions of one window and the commands bound to their keys. A command runs on the GUI
// thread, or as a background command on a worker thread of its own whose result is posted back
// to the GUI thread. Lives on the GUI thread with its window; its maps are guarded, so a
// background command may read them meanwhile.
#pragma once

#include <QtCore/QMap>
#include <QtCore/QMutex>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace kelp::gui {

class IfActionCommand;
class ObservableAction;
struct ComponentEvent;

class ActionMapper : public QObject {
    Q_OBJECT
public:
    explicit ActionMapper(QObject *parent = nullptr);
    ~ActionMapper() override;

    // Binds the command and the background flag to the action's command key.
    virtual void setCommand(ObservableAction *action, std::shared_ptr<IfActionCommand> command,
                            bool inBackground);
    // Gives every filed action its name, accelerator and mnemonic from the text tables.
    virtual void localize();
    // The action filed under key; nullptr when none is or it has been destroyed.
    virtual ObservableAction *getAction(const QString &key) const;
    // Runs the command bound to key: with the background flag on a new thread (returning at
    // once), otherwise here and now. A key without a command sounds the warning only.
    virtual void forceCommand(const QString &key, const std::optional<ComponentEvent> &event);
    // Files the action under its command key, replacing an action filed there.
    virtual void addAction(ObservableAction *action);

signals:
    // GUI thread: a background command has ended (succeeded: exec returned normally; then its
    // done() has already run).
    void commandFinished(const QString &key, bool succeeded);

private:
    mutable QMutex i_oLock;
    QMap<QString, QPointer<ObservableAction>> i_oAct_m;
    QMap<QString, std::shared_ptr<IfActionCommand>> i_oCmd_m;
    QMap<QString, bool> i_oBkg_m;
};

} // namespace kelp::gui
