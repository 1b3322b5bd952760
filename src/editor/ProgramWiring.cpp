#include "editor/ProgramWiring.h"

#include "editor/EditorWiring.h"

#include "shell/StartupWiring.h"

namespace kelp::editor {

void ProgramWiring::install()
{
    shell::StartupWiring::install();
    // The edit and append commands open the job editor; the checkers read the open one.
    EditorWiring::install();
}

} // namespace kelp::editor
