// Where the command-file port finds the printer-command hot folder (number -1) when "HotOut" is
// on. The program's wiring installs the job store's hot-folder controller here when it is made;
// until then no hot folder exists. Thread-safe.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace kelp::settings {

class IfVqxHotFolder {
public:
    static constexpr int VQX_HOT_FOLDER_NO = -1;

    virtual ~IfVqxHotFolder() = default;
    // The folder ("HotDir") of the hot folder with that number; nullopt when it does not exist.
    virtual std::optional<QString> queryHotDir(int hotFolderNo) const = 0;

    // The installed object, or the built-in default (no hot folder) while none is.
    static IfVqxHotFolder &getInstance();
    // Installs (or, with nullptr, removes) the object; the caller keeps ownership.
    static void setInstance(IfVqxHotFolder *instance);
};

} // namespace kelp::settings
