// The program's one wiring: every seam the libraries leave gets its real class here, listed in
// ProgramWiring.cpp top to bottom in the order of the start. install() runs the steps that come
// before the start and installs the start's hand-over points (shell::IfStartWiring), whose steps
// follow in the same file: the start calls them the moment it has made what they hand over.
// main() calls install once, on the GUI thread, after the application object and before the
// start; the tests of the whole program call the same, and a test that wants a double behind a
// seam puts it there after install.
#pragma once

namespace kelp::program {

class ProgramWiring {
public:
    static void install();

    ProgramWiring() = delete;
};

} // namespace kelp::program
