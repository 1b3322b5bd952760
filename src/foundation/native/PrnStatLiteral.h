// Printer status codes as the status library reports them (engine, heater and wiper states)
// and their display texts. Static and stateless, any thread.
#pragma once

#include <QtCore/QString>

#include <cstdint>

namespace kelp::foundation {

class PrnStatLiteral {
public:
    // Engine states below 16 are bit sets; from 16 on they are plain values.
    static constexpr int ENGN_BIT_1 = 0x01;
    static constexpr int ENGN_BIT_2 = 0x02;
    static constexpr int ENGN_BIT_4 = 0x04;
    static constexpr int ENGN_BIT_LIMIT = 16;
    // Bits 4-7 of an engine state tell the engine line; 0x20 is on line (remote).
    static constexpr int MASK_ENGN_LINE = 0xF0;
    static constexpr int ENGN_LINE_REMOTE = 0x20;

    static constexpr int HEATER_OFF = 0;
    static constexpr int WIPER_OFF = 0;
    static constexpr int WIPER_ON = 1;

    // What the printer reports for a value it does not know.
    static constexpr std::int64_t VALUE_NOT_REPORTED = -1;
    // The feed length of a media the printer reports no length for.
    static constexpr double LENGTH_NOT_REPORTED = -1.0;

    // Literal text of an engine state; the empty text for a state that has none.
    static QString getEngineStatus(int state);
    // Literal text of a heater state; the empty text for a state that has none.
    static QString getHeaterStatus(int state);
    // Literal text of a wiper state; the empty text for a state that has none.
    static QString getWiperStatus(int state);
    // Whether the engine line of the state is remote (on line).
    static bool isRemote(int state);
    // The media length as a length text, or the Literal "no length" text for -1.
    static QString getMediaHeightString(double mm);
    static QString getMediaWidthString(double mm);
    static bool isNotReported(std::int64_t value);
};

} // namespace kelp::foundation
