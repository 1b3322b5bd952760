// Composes decomposed Japanese kana in job titles taken from file names (file systems and drag
// sources often hand them over decomposed). Static and stateless, any thread.
#pragma once

#include <QtCore/QString>

namespace kelp::foundation {

class NormalizeUtil {
public:
    // The text with each kana letter + combining (semi-)voiced sound mark joined into one
    // character when the default locale's language is Japanese; otherwise the text unchanged.
    static QString getNormalizedString(const QString &text);
};

} // namespace kelp::foundation
