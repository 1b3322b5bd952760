/*
 * Gives the condition window one replaceable access point to the job editor. Callers go through
 * getInstance, which picks the installed object or a default one, and the default hands almost
 * every call straight to the editor controller singleton. Only the switch of tabs does work of its
 * own, searching the editor window for the page first.
 */
#include "conditionwindow/ui/ConditionEditorLink.h"

#include "editor/EditorControler.h"
#include "editor/IfJobEditorWindow.h"

#include <QtWidgets/QTabWidget>
#include <QtWidgets/QWidget>

namespace kelp::conditionwindow {

namespace {

// Not owned: nothing here deletes it, so whoever installs an object must keep it alive until it is
// replaced or removed.
ConditionEditorLink *c_pInstalledLink = nullptr;

editor::EditorControler &editorCtlr()
{
    return editor::EditorControler::getInstance();
}

} // namespace

ConditionEditorLink &ConditionEditorLink::getInstance()
{
    static ConditionEditorLink c_oDefault;
    // Chosen anew on each call; a reference kept from before a setInstance still points to the
    // former object.
    return c_pInstalledLink ? *c_pInstalledLink : c_oDefault;
}

ConditionEditorLink *ConditionEditorLink::setInstance(ConditionEditorLink *link)
{
    // Returned so that the caller can put it back: after installing A, installing B returns A, and
    // setInstance(A) restores it.
    ConditionEditorLink *previous = c_pInstalledLink;
    c_pInstalledLink = link;
    return previous;
}

std::shared_ptr<settings::AbPropModel> ConditionEditorLink::getModelProperty() const
{
    return editorCtlr().getModelProperty();
}

QList<jobmodel::XmlEdit *> ConditionEditorLink::getEditingAllEditParams() const
{
    return editorCtlr().getEditingAllEditParams();
}

QList<jobmodel::XmlEdit *> ConditionEditorLink::getEditingImageSelectedEditParams() const
{
    return editorCtlr().getEditingImageSelectedEditParams();
}

QList<jobmodel::XmlEdit *> ConditionEditorLink::getEditingColorSelectedEditParams() const
{
    return editorCtlr().getEditingColorSelectedEditParams();
}

jobmodel::XmlPrint *ConditionEditorLink::getEditingPrintParam() const
{
    return editorCtlr().getEditingPrintParam();
}

jobmodel::AbXmlArea *ConditionEditorLink::getEditingAreaParam() const
{
    return editorCtlr().getEditingAreaParam();
}

void ConditionEditorLink::rearrangeJobs()
{
    editorCtlr().rearrangeJobs();
}

void ConditionEditorLink::reportProfileChanged()
{
    editorCtlr().reportProfileChanged();
}

void ConditionEditorLink::refreshParamRelatedColleague(const void *document)
{
    editorCtlr().refreshParamRelatedColleague(document);
}

void ConditionEditorLink::changeCurrentColleague(const QString &key)
{
    editor::IfJobEditorWindow *editor = editorCtlr().getJobEditor();
    // Without an open editor window there is no tab to show and the request is dropped.
    QWidget *window = editor ? editor->getWindow() : nullptr;
    if (!window)
        return;
    // The editor's tabs are the pages of its tabbed panes named by their keys; nested panels
    // may reuse a key, so only a page itself counts.
    for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->widget(i) && tabs->widget(i)->objectName() == key) {
                // The first matching page wins and ends the search; an unknown key changes
                // nothing.
                editorCtlr().changeCurrentColleague(tabs->widget(i));
                return;
            }
        }
    }
}

} // namespace kelp::conditionwindow
