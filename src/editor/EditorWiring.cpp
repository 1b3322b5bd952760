/*
 * Connects two interfaces that other modules call to the one EditorControler. One adapter passes
 * on requests to open or extend the editor, the other answers questions about the documents under
 * edit. Neither keeps state: they ask the controller anew at each call, so their answers follow
 * the window as it opens and closes. install() registers both adapters and uninstall() withdraws
 * them.
 */
#include "editor/EditorWiring.h"

#include "editor/EditorControler.h"
#include "editor/IfJobEditorWindow.h"
#include "editor/JobEditorVariants.h"

#include "shell/command/IfJobEditorOpener.h"

#include "jobmodel/IfJobEditorState.h"
#include "jobmodel/XmlEdit.h"

#include "foundation/logging/SimpleExceptionHandler.h"

namespace kelp::editor {

namespace {

class ControlerEditorOpener final : public shell::IfJobEditorOpener {
public:
    bool createJobEditor(int method, int printerNo, const QString &layoutName,
                         const QStringList &jobDirs) override
    {
        EditorControler &controler = EditorControler::getInstance();
        // Method and printer are set before the window is made. Only these two setters are
        // covered: if one throws, no editor is created and the caller gets false.
        try {
            controler.setMethod(method);
            controler.setPrinterNo(printerNo);
        } catch (...) {
            foundation::SimpleExceptionHandler::handleCurrent();
            return false;
        }
        if (jobDirs.isEmpty())
            controler.createJobEditor(layoutName);
        else
            controler.createJobEditor(layoutName, jobDirs);
        // Success is judged by whether a window is alive afterwards, not by a result of the
        // creation call.
        return controler.isJobEditorAlive();
    }

    bool addJobDir(const QStringList &jobDirs) override
    {
        IfJobEditorWindow *editor = EditorControler::getInstance().getJobEditor();
        // Appending never opens an editor; false tells the caller that there was none to extend.
        if (!editor)
            return false;
        editor->addJobDir(jobDirs);
        return true;
    }
};

class ControlerEditorState final : public jobmodel::IfJobEditorState {
public:
    bool isJobEditorAlive() const override
    {
        return EditorControler::getInstance().isJobEditorAlive();
    }
    int getMethod() const override
    {
        const EditorControler &controler = EditorControler::getInstance();
        // -1 means no open editor, so callers must test for it before using the value as a method.
        return controler.isJobEditorAlive() ? controler.getMethod() : -1;
    }
    QString getTopEditingJobDir() const override
    {
        return EditorControler::getInstance().getTopEditingJobDir();
    }
    const jobmodel::XmlEdit *getTopEditingJobEditParam() const override
    {
        return EditorControler::getInstance().getTopEditingJobEditParam();
    }
    QList<const jobmodel::XmlEdit *> getEditingAllEditParams() const override
    {
        // Copied one by one because a QList of plain pointers does not convert to one of const
        // pointers. The list is empty without an editor.
        QList<const jobmodel::XmlEdit *> result;
        if (IfJobEditorWindow *editor = EditorControler::getInstance().getJobEditor())
            for (jobmodel::XmlEdit *edit : editor->getEditingAllEditParams())
                result.append(edit);
        return result;
    }
    const jobmodel::XmlPrint *getEditingPrintParam() const override
    {
        IfJobEditorWindow *editor = EditorControler::getInstance().getJobEditor();
        return editor ? editor->getEditingPrintParam() : nullptr;
    }
    const jobmodel::XmlLayout *getEditingLayoutParam() const override
    {
        IfJobEditorWindow *editor = EditorControler::getInstance().getJobEditor();
        return editor ? editor->getEditingLayoutParam() : nullptr;
    }
};

// Both have static storage, so the addresses install() hands out stay valid after it returns.
ControlerEditorOpener c_oWiredOpener;
ControlerEditorState c_oWiredState;

} // namespace

void EditorWiring::install()
{
    registerEditorClasses();
    shell::IfJobEditorOpener::setInstance(&c_oWiredOpener);
    jobmodel::IfJobEditorState::setInstance(&c_oWiredState);
}

void EditorWiring::uninstall()
{
    unregisterEditorClasses();
    // Compared by address, so an instance that someone else set after install() is left in place.
    if (&shell::IfJobEditorOpener::getInstance() == &c_oWiredOpener)
        shell::IfJobEditorOpener::setInstance(nullptr);
    if (&jobmodel::IfJobEditorState::getInstance() == &c_oWiredState)
        jobmodel::IfJobEditorState::setInstance(nullptr);
}

} // namespace kelp::editor
