// What the main window's checkers ask of the job editor: whether one is open, the print method
// it edits, its top job and the documents it holds. The editor installs itself here when it is
// built; until then the built-in default answers "no editor open". The documents handed out
// belong to the editor and stay valid until it changes or closes them. GUI thread.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

namespace kelp::jobmodel {

class XmlEdit;
class XmlLayout;
class XmlPrint;

class IfJobEditorState {
public:
    virtual ~IfJobEditorState() = default;

    virtual bool isJobEditorAlive() const = 0;
    // The print method the open editor works in (0 "Cl", 1 "Ap", 2 "Rp"); -1 without one.
    virtual int getMethod() const = 0;
    // The job folder name of the editor's top job; empty when it has none.
    virtual QString getTopEditingJobDir() const = 0;
    // The top job's edit document; null when the editor has no top job.
    virtual const XmlEdit *getTopEditingJobEditParam() const = 0;
    // The edit documents of every job under edit.
    virtual QList<const XmlEdit *> getEditingAllEditParams() const = 0;
    // The editor's print and layout documents; null when it holds none.
    virtual const XmlPrint *getEditingPrintParam() const = 0;
    virtual const XmlLayout *getEditingLayoutParam() const = 0;

    // The installed object, or the default (no editor open) while none is.
    static IfJobEditorState &getInstance();
    // Installs (or, with nullptr, removes) the object; answers the one it replaced. The caller
    // keeps ownership and keeps it alive until it is removed again.
    static IfJobEditorState *setInstance(IfJobEditorState *instance);
};

} // namespace kelp::jobmodel
