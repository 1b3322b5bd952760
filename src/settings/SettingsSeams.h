// Puts the settings files behind the foundation's and the GUI kit's seams: the log settings of
// every logger, the debug switches, the sound settings, the product name, the image folder and
// the look and fonts of "Widget.properties". The start-up calls install once the environment
// document is loaded and before the first logger configures itself. Any thread.
#pragma once

namespace kelp::settings {

class SettingsSeams {
public:
    // Installs the seams and makes every settings file they read (writing the missing ones).
    // A seam never makes a file itself, since loggers configure themselves inside file
    // operations: it reads the file object as it is at each call, and answers the built-in
    // defaults while the file is not made (or was dropped by disposeInstance).
    static void install();
    // Puts the built-in defaults back.
    static void uninstall();
};

} // namespace kelp::settings
