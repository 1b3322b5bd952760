// Where the loggers find the log settings of each area. The settings store installs its settings
// files here; until then a built-in source answers the files' documented defaults. Thread-safe.
#pragma once

namespace kelp::foundation {

class IfLogProperty;

class IfLogPropertySource {
public:
    // One log settings file each.
    enum class Area {
        App,            // PropAppLog
        Print,          // PropPrintLog
        ProfileDb,      // PropProfileDbLog
        PrnCmd,         // PropPrnCmdLog
        PrnStat,        // PropPrnStatLog
        Service,        // PropServiceLog
        FileIo,         // PropFileIoLog
        Process,        // PropProcessLog
        Gc,             // PropGcLog
        PrinterDriver,  // PropPrinterDriverLog
        Job,            // PropJobLog
    };

    virtual ~IfLogPropertySource() = default;

    // The returned settings live as long as the source.
    virtual const IfLogProperty &getLogProperty(Area area) const = 0;

    // The installed source, or the built-in defaults while none is.
    static IfLogPropertySource &getInstance();
    // Installs (or, with nullptr, removes) a source. The caller keeps ownership and keeps the
    // object alive until it is removed again.
    static void setInstance(IfLogPropertySource *source);
};

} // namespace kelp::foundation
