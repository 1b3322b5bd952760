// Client kinds, input formats and Mac OS X application kinds of a spooled job. Static and
// stateless, any thread.
#pragma once

#include <QtCore/QString>

namespace kelp::foundation {

class SpoolLiteral {
public:
    // The engine could not tell the client.
    static constexpr int CLIENT_UNDETECT = 0;
    static constexpr int CLIENT_WINDOWS = 1;
    static constexpr int CLIENT_MAC8_9 = 2;
    static constexpr int CLIENT_MACX = 3;
    // The input kind needs no client detection.
    static constexpr int CLIENT_UNNECESSARY = -1;

    // Format codes of the spool document's format text.
    static constexpr int FORM_OTHER = 0;
    static constexpr int FORM_PS = 1;
    static constexpr int FORM_EPS = 2;
    static constexpr int FORM_PDF = 3;
    static constexpr int FORM_TIFF = 4;
    static constexpr int FORM_BMP = 5;
    static constexpr int FORM_JPEG = 6;
    static constexpr int FORM_HPGL = 7;
    static constexpr int FORM_VQX = 8;

    // The two choices of a print condition for Mac OS X input.
    static constexpr int APP_OSX_ILLUSTRATOR_PHOTOSHOP = 0;
    static constexpr int APP_OSX_OTHER = 1;

    // "Windows", "MacOS8 ~ 9" or "MacOSX"; the empty text for any other kind.
    static QString getClientName(int client);
};

} // namespace kelp::foundation
