// Puts the job editor behind the shell's seams: the edit and append commands open and extend
// the editor through EditorControler (shell::IfJobEditorOpener), and the main window's checkers
// read the open editor (jobmodel::IfJobEditorState). install() also files the editor classes by
// name. The program's start calls it once on the GUI thread; uninstall() takes it out again.
#pragma once

namespace kelp::editor {

class EditorWiring {
public:
    static void install();
    static void uninstall();
};

} // namespace kelp::editor
