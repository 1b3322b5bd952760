// The whole start-up wiring of the program: the shell's (every seam of the libraries below it)
// and then the libraries above the shell: the printer windows and the job editor. main() calls
// this and nothing else, and the tests of the whole program call the same function; every
// library that installs classes at start adds its wiring here.
#pragma once

namespace kelp::program {

class ProgramWiring {
public:
    static void install();
};

} // namespace kelp::program
