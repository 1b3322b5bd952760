// Configuration of the loggers from their log settings, and the holder of each area logger.
// Any thread; an area logger is created and configured once, also under concurrent first calls.
// Methods with a leading underscore keep the names the rest of the program calls them by.
#pragma once

#include "foundation/logging/IfLogPropertySource.h"

#include <QtCore/QString>

#include <atomic>
#include <memory>
#include <mutex>

namespace kelp::foundation {

class IfLogProperty;
class Logger;

class AbLogger {
public:
    // Detaches every output from the logger and its ancestors, then adds a console output
    // ("ConsoleOutput") and a rotating file output for path ("FileOutput", "FileSize",
    // "FileCount", appending), and sets the level named by "Level". Any other level text
    // switches the logger off; unless it is "OFF" one console line says so. Failures are
    // reported through SimpleExceptionHandler and keep what was done before them.
    static void _initLogger(Logger &logger, const IfLogProperty &settings, const QString &path);

    // Tests share one process: closes the outputs of every area logger so that its next use
    // configures it again from the current settings, and gives the root its first-start output.
    static void resetForTest();

    // The one logger of an area logger class. The logger is created at level OFF on the first
    // call and configured once the environment document exists (its folder names the file).
    // While one thread configures it, other calls get the logger as it is (at first OFF)
    // instead of waiting, so a report from inside the configuration, on any thread, cannot
    // deadlock with it.
    class AreaSlot {
    public:
        AreaSlot(const QString &name, IfLogPropertySource::Area area);
        ~AreaSlot();
        AreaSlot(const AreaSlot &) = delete;
        AreaSlot &operator=(const AreaSlot &) = delete;

        Logger *getLogger();

    private:
        friend class AbLogger;
        enum State { UNCONFIGURED, CONFIGURING, CONFIGURED };

        void _reset();

        const QString i_sName;
        const IfLogPropertySource::Area i_eArea;
        std::mutex i_oLock;
        std::shared_ptr<Logger> i_oLggr;
        std::atomic<Logger *> i_pLogger{nullptr};
        std::atomic<int> i_iState{UNCONFIGURED};
    };
};

} // namespace kelp::foundation
