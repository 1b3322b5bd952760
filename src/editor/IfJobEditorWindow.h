// The open job editor window as its controller (EditorControler) reaches it: messages, progress,
// enabling, the mediator requests the other tabs forward, and the working documents. The job
// editor window implements it. GUI thread, except the message, progress and enabling operations,
// which any thread may call (the window queues the widget work onto the GUI thread).
#pragma once

#include <QtCore/QList>
#include <QtCore/QStringList>

class QObject;
class QWidget;

namespace kelp::jobmodel {
class AbXmlArea;
class XmlEdit;
class XmlLayout;
class XmlPrint;
} // namespace kelp::jobmodel

namespace kelp::editor {

class IfJobEditorWindow {
public:
    virtual ~IfJobEditorWindow() = default;

    virtual void showError(const QString &text) = 0;
    virtual void showWarning(const QString &text) = 0;
    virtual void showInfo(const QString &text) = 0;
    virtual void showAdvice(const QString &text) = 0;
    virtual void showQuietInfo(const QString &text) = 0;
    virtual void startProgress() = 0;
    virtual void stopProgress() = 0;
    virtual void setEditorEnabled(bool enabled) = 0;

    virtual void reportProfileChanged() = 0;
    // Redisplays the selected tab when it shows that kind of document.
    virtual void refreshParamRelatedColleague(const void *document) = 0;
    virtual void rearrangeJobs() = 0;
    // Selects the tab whose widget is the colleague.
    virtual void changeCurrentColleague(QWidget *colleague) = 0;
    // Appends the job folders to the window.
    virtual void addJobDir(const QStringList &jobSubDirs) = 0;

    // The guidance pane (message parent), or null.
    virtual QObject *getGuidance() const = 0;
    virtual jobmodel::XmlPrint *getEditingPrintParam() const = 0;
    virtual jobmodel::XmlLayout *getEditingLayoutParam() const = 0;
    virtual jobmodel::AbXmlArea *getEditingAreaParam() const = 0;
    // The working edit documents of the jobs not cleared from the group, in job order.
    virtual QList<jobmodel::XmlEdit *> getEditingAllEditParams() const = 0;
    virtual QList<jobmodel::XmlEdit *> getEditingImageSelectedEditParams() const = 0;
    virtual QList<jobmodel::XmlEdit *> getEditingColorSelectedEditParams() const = 0;
    // The working edit document of the job in that folder; null when it is not under edit.
    virtual jobmodel::XmlEdit *getEditingEditParam(const QString &jobSubDir) const = 0;
    // The window itself (shown, raised, closed by tests and the shell).
    virtual QWidget *getWindow() = 0;
};

} // namespace kelp::editor
