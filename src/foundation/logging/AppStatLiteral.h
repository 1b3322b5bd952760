// The start modes the command line selects (the application state's working mode).
#pragma once

namespace kelp::foundation {

class AppStatLiteral {
public:
    static constexpr int MODE_NORMAL = 0;
    static constexpr int MODE_REMOVE_DRIVER = 1;
    static constexpr int MODE_CHANGE_WORK_DIR = 2;
    static constexpr int MODE_INIT_PRINTER = 3;
};

} // namespace kelp::foundation
