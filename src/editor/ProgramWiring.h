// The whole start-up wiring of the program: the shell's (every seam of the libraries below it)
// and then the libraries above the shell: the printer windows and the job editor. main() calls this and nothing
// else, and the tests of the whole program call the same function; a library that comes above
// the editor adds its wiring here.
#pragma once

namespace kelp::editor {

class ProgramWiring {
public:
    static void install();
};

} // namespace kelp::editor
