// Stand-in of the win.ini library: an ini file in the installation (KELP_WININI, else
// "win.ini" beside the program's Bin folder). Sections and keys match without regard to case and
// values are trimmed, as the Windows profile functions do. A name or value that would change the
// file's structure (a line break, "]" in a section, "=" in a key) is refused.
#include "vex/VexFailSwitch.h"
#include "vex/VexIni7.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLockFile>
#include <QtCore/QSaveFile>
#include <QtCore/QStringList>

#include <mutex>
#include <optional>

namespace kelp::vex {

namespace {

constexpr int VEX_ERR = 0x08000000;
constexpr int INF_UNI = 0x8000;
// The failure switch refused the operation.
constexpr int DTL_REFUSED = 0x730;
constexpr int DTL_BAD_NAME = 0x731;
constexpr int DTL_UNREADABLE = 0x732;
constexpr int DTL_UNWRITABLE = 0x733;
constexpr int LOCK_WAIT_MS = 5000;

const QString c_sLibrary = QStringLiteral("VexIni7");

// Worked out anew on each call, so a changed KELP_WININI counts from the next one; set but empty
// is the same as unset. cleanPath resolves the "..": /opt/app/Bin/../win.ini becomes
// /opt/app/win.ini.
QString iniPath()
{
    const QString configured = qEnvironmentVariable("KELP_WININI");
    if (!configured.isEmpty())
        return configured;
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../win.ini"));
}

// Counts the null character as a break too, so it is refused along with line feed and carriage
// return.
bool hasLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))
           || text.contains(QChar(0));
}

// "[name]" with blanks around; the name, or nullopt for any other line.
std::optional<QString> sectionOf(const QString &line)
{
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 0)
        return std::nullopt;
    // The first "]" ends the name and text behind it is ignored: in "[ Fonts ] x" close is 8, mid
    // takes " Fonts " and trimming leaves "Fonts".
    return trimmed.mid(1, close - 1).trimmed();
}

// The key of a "key=value" line, or nullopt for a comment or any other line.
std::optional<QString> keyOf(const QString &line)
{
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(QLatin1Char(';')))
        return std::nullopt;
    // The first "=" splits the line, so a value may hold more of them: "a=b=c" has the key "a".
    // Callers try sectionOf first, because "[a=b]" would pass as a key here.
    const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
    if (equals < 0)
        return std::nullopt;
    return trimmed.left(equals).trimmed();
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Keeps no copy of the file: each get or set reads it again, so edits by other programs are seen.
// The mutex orders the threads sharing this object, and the lock file orders writers in different
// processes.
class Ini7 final : public IfVexIni7 {
public:
    int initialize(IfVexCallback *cb) override
    {
        return _refused(cb, QStringLiteral("initialize"), __LINE__) ? VEX_FAILED : VEX_SUCCESS;
    }

    void cleaning() override {}

    int setWinIniString(IfVexCallback *cb, const QString &section, const QString &key,
                        const QString &value) override
    {
        std::scoped_lock guard(i_oLock);
        if (_refused(cb, QStringLiteral("setWinIniString"), __LINE__))
            return VEX_FAILED;
        // Refuses names that would read back as something else. The key "[a" with the value "b]"
        // would be written as "[a=b]" and become a section header; a key starting with ";" would
        // become a comment.
        if (section.trimmed().isEmpty() || hasLineBreak(section)
            || section.contains(QLatin1Char(']')) || key.trimmed().isEmpty()
            || hasLineBreak(key) || key.contains(QLatin1Char('='))
            || key.trimmed().startsWith(QLatin1Char('[')) || key.trimmed().startsWith(QLatin1Char(';'))
            || hasLineBreak(value)) {
            _report(cb, DTL_BAD_NAME, section + QLatin1Char(':') + key, __LINE__);
            return VEX_FAILED;
        }
        const QString path = iniPath();
        // The lock file lies beside the ini file, so the folder must exist before the lock is
        // tried.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QLockFile fileLock(path + QStringLiteral(".lock"));
        if (!fileLock.tryLock(LOCK_WAIT_MS)) {
            _report(cb, DTL_UNWRITABLE, path, __LINE__);
            return VEX_FAILED;
        }
        // Read only once the lock is held; otherwise a change written by another process between
        // this read and the commit would be lost. A failed read is already reported and must end
        // the call, or the old contents would be overwritten.
        std::optional<QStringList> lines = _read(cb, path);
        if (!lines)
            return VEX_FAILED;
        _put(*lines, section.trimmed(), key.trimmed(), value.trimmed());
        // QSaveFile writes to a temporary file and replaces the target on commit, so a failure
        // before that leaves the old file as it was. It also lets getWinIniString read without
        // taking the lock file.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)
            || file.write((lines->join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()) < 0
            || !file.commit()) {
            _report(cb, DTL_UNWRITABLE, path + QStringLiteral(" : ") + file.errorString(),
                    __LINE__);
            return VEX_FAILED;
        }
        return VEX_SUCCESS;
    }

    // The first match in file order wins, and later sections of the same name are searched too.
    // Refusal, an unreadable file and a missing key all give defaultText; only the callback tells
    // them apart. A key with nothing after "=" gives an empty text, not the default.
    QString getWinIniString(IfVexCallback *cb, const QString &section, const QString &key,
                            const QString &defaultText) override
    {
        std::scoped_lock guard(i_oLock);
        if (_refused(cb, QStringLiteral("getWinIniString"), __LINE__))
            return defaultText;
        const std::optional<QStringList> lines = _read(cb, iniPath());
        if (!lines)
            return defaultText;
        bool inSection = false;
        for (const QString &line : *lines) {
            if (const auto name = sectionOf(line)) {
                inSection = sameName(*name, section.trimmed());
                continue;
            }
            const auto name = keyOf(line);
            if (inSection && name && sameName(*name, key.trimmed()))
                return line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
        }
        return defaultText;
    }

private:
    // The file's lines; none for a missing file, nullopt (reported) for an unreadable one.
    std::optional<QStringList> _read(IfVexCallback *cb, const QString &path)
    {
        QFile file(path);
        if (!file.exists())
            return QStringList();
        if (!file.open(QIODevice::ReadOnly)) {
            _report(cb, DTL_UNREADABLE, path + QStringLiteral(" : ") + file.errorString(),
                    __LINE__);
            return std::nullopt;
        }
        QString text = QString::fromUtf8(file.readAll());
        text.remove(QLatin1Char('\r'));
        // Without dropping the final line feed, split would yield an extra empty line, and each
        // save would add one more blank line at the end.
        if (text.endsWith(QLatin1Char('\n')))
            text.chop(1);
        // Splitting an empty text would give one empty line instead of none.
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    }

    // Replaces the key's line in the section, or adds it at the section's end, or adds the
    // section at the file's end.
    static void _put(QStringList &lines, const QString &section, const QString &key,
                     const QString &value)
    {
        const QString entry = key + QLatin1Char('=') + value;
        // Index just past the section's last non-blank line, or -1 while the section is not found.
        // For "[A]", "x=1", "", "[B]" it goes to 1, then 2, and the blank leaves it there, so a
        // new entry lands before the blank line.
        qsizetype sectionEnd = -1;
        bool inSection = false;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (const auto name = sectionOf(lines.at(i))) {
                // Stops at the next header, so a new key goes into the first section of that name,
                // where getWinIniString looks first.
                if (inSection)
                    break;
                inSection = sameName(*name, section);
                if (inSection)
                    sectionEnd = i + 1;
                continue;
            }
            if (!inSection)
                continue;
            const auto name = keyOf(lines.at(i));
            if (name && sameName(*name, key)) {
                // The whole line is replaced, so the key takes on the caller's spelling and the
                // line's place is kept.
                lines[i] = entry;
                return;
            }
            if (!lines.at(i).trimmed().isEmpty())
                sectionEnd = i + 1;
        }
        if (sectionEnd >= 0) {
            lines.insert(sectionEnd, entry);
            return;
        }
        lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        lines.append(entry);
    }

    // Reports the refusal itself, so callers just return their failure value. They pass their own
    // line number so that the report points at the operation.
    bool _refused(IfVexCallback *cb, const QString &operation, int line)
    {
        if (!vexShouldFail(c_sLibrary, operation))
            return false;
        _report(cb, DTL_REFUSED, c_sLibrary + QLatin1Char('.') + operation, line);
        return true;
    }

    // The parts are joined by bits: DTL_BAD_NAME gives 0x08000000 | 0x8000 | 0x731 = 0x08008731. A
    // null callback drops the report, but the caller still returns its failure value.
    static void _report(IfVexCallback *cb, int detail, const QString &info, int line)
    {
        if (cb)
            cb->notifyError(VEX_ERR | INF_UNI | detail, 0, info, QString::fromLatin1(__FILE__),
                            line);
    }

    std::mutex i_oLock;
};

} // namespace

} // namespace kelp::vex

KELP_VEX_EXPORT_LIBRARY(kelp::vex::Ini7)
