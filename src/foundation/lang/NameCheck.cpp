#include "foundation/lang/NameCheck.h"

namespace kelp::foundation {

namespace {

// In the order the characters are reported to the operator. Printer names keep "/" out as well,
// because a printer name also becomes a folder name.
constexpr QStringView c_cErrPrn_a = u"!\\,/";
constexpr QStringView c_cErrFile_a = u"\\/:*?\"<>|";

// The separator between the folder and the name in a path.
constexpr int c_nSeparatorLength = 1;

bool isControl(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7f;
}

} // namespace

int NameCheck::checkPrinterName(const QString &name, QString &found)
{
    if (name.length() > MAX_PRINTERNAME)
        return ERR_MAX_OVER;
    return _checkChars(name, c_cErrPrn_a, found);
}

int NameCheck::checkPathName(const QString &name, const QString &folder, QString &found)
{
    if (_checkChars(name, c_cErrFile_a, found) == ERR_INVALID_CHAR)
        return ERR_INVALID_CHAR;
    if (folder.length() + c_nSeparatorLength + name.length() > MAX_PATH)
        return ERR_MAX_OVER;
    return ERR_NONE;
}

int NameCheck::_checkChars(const QString &name, QStringView forbidden, QString &found)
{
    bool invalid = false;
    for (QChar c : forbidden) {
        if (name.contains(c)) {
            found.append(c);
            invalid = true;
        }
    }
    // Control characters (NUL included) and the names "." and ".." would not stay a single
    // path component; they are reported after the listed characters.
    QString control;
    for (QChar c : name) {
        if (isControl(c) && !control.contains(c))
            control.append(c);
    }
    if (!control.isEmpty()) {
        found.append(control);
        invalid = true;
    }
    if (name == QLatin1String(".") || name == QLatin1String("..")) {
        found.append(QLatin1Char('.'));
        invalid = true;
    }
    return invalid ? ERR_INVALID_CHAR : ERR_NONE;
}

bool NameCheck::isSingleComponent(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 ||
            c.unicode() == 0x7F)
            return false;
    }
    return true;
}

} // namespace kelp::foundation
