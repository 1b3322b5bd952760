// Puts the real classes of the subsystems up to the shell behind the seams the lower libraries
// left for the start-up: the shut-down controller and the main-window holder, the document
// classes, the class-by-name entries, the printer-status controllers, the memory monitor, the
// operator messages, the sound player and the image resources. The program's entry calls
// install once, on the GUI thread, before the start; the subsystems above the shell add
// theirs beside it.
#pragma once

namespace kelp::shell {

class StartupWiring {
public:
    static void install();

private:
    StartupWiring() = delete;
};

} // namespace kelp::shell
