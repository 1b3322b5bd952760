// The operating system's PostScript printer driver files that the hot-folder printers use.
// Constants only.
#pragma once

namespace kelp::foundation {

class PscriptLiteral {
public:
    static constexpr const char *FNAME_PSCRIPT_DRIVER = "PSCRIPT5.dll";
    static constexpr const char *FNAME_PSCRIPT_CONFIG = "PS5UI.dll";
    static constexpr const char *FNAME_PSCRIPT_HELP = "PSCRIPT.hlp";
};

} // namespace kelp::foundation
