// Checks a printer, file or folder name before anything is created under it; callers turn the
// answer into their own message. Both checks also keep a name to one path component: control
// characters and the names "." and ".." are invalid too. Static and stateless, any thread.
#pragma once

#include <QtCore/QString>

namespace kelp::foundation {

class NameCheck {
public:
    static constexpr int ERR_NONE = 0;
    static constexpr int ERR_MAX_OVER = 1;
    static constexpr int ERR_INVALID_CHAR = 2;
    static constexpr int MAX_PRINTERNAME = 216;
    static constexpr int MAX_PATH = 260;

    // ERR_MAX_OVER past MAX_PRINTERNAME characters (nothing appended then); otherwise appends
    // each forbidden character found to `found`, once, and answers ERR_INVALID_CHAR if any.
    static int checkPrinterName(const QString &name, QString &found);
    // The character test of a file or folder name first (an invalid character wins over the
    // length), then ERR_MAX_OVER when folder + separator + name exceeds MAX_PATH.
    static int checkPathName(const QString &name, const QString &folder, QString &found);
    // A name read from a file or a peer that becomes one component of a path or key: not empty,
    // not "." or "..", no separator ('/' or '\\') and no control character.
    static bool isSingleComponent(const QString &name);

private:
    static int _checkChars(const QString &name, QStringView forbidden, QString &found);
};

} // namespace kelp::foundation
