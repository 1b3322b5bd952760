// Name limits and forbidden characters checked before printers, files and folders are created.
#include "foundation/lang/NameCheck.h"

#include <gtest/gtest.h>

namespace kelp::foundation {
namespace {

// One row of the table below. `name` labels a failure, and `found` is the exact text the checker
// must hand back, so it fixes both the order and the repetition of the rejected characters.
struct PrinterNameCase {
    const char *name;
    QString text;
    int expected;
    QString found;
};

TEST(NameCheck, PrinterName)
{
    // Exactly MAX_PRINTERNAME characters, the longest name accepted. One more character turns the
    // result into ERR_MAX_OVER with nothing reported, even if that character is forbidden.
    const QString longest(NameCheck::MAX_PRINTERNAME, QLatin1Char('p'));
    // The reported characters follow the checker's own list and not the text: "a,b!c" yields "!,",
    // although the comma comes first in the name. Control characters follow the listed ones, so
    // "a\tb!\t" yields "!\t", with the repeated tab reported once.
    const PrinterNameCase cases[] = {
        {"Plain", QStringLiteral("Printer 1"), NameCheck::ERR_NONE, {}},
        {"LongestAccepted", longest, NameCheck::ERR_NONE, {}},
        {"LongestStillChecked", longest.left(215) + u'!', NameCheck::ERR_INVALID_CHAR,
         QStringLiteral("!")},
        {"TooLongWinsAndIsNotExamined", longest + u'!', NameCheck::ERR_MAX_OVER, {}},
        {"FoundInListOrder", QStringLiteral("a,b!c"), NameCheck::ERR_INVALID_CHAR,
         QStringLiteral("!,")},
        {"EachFoundOnce", QStringLiteral("a\\b\\c,,"), NameCheck::ERR_INVALID_CHAR,
         QStringLiteral("\\,")},
        // A printer name also names a folder, so it must stay one path component.
        {"Slash", QStringLiteral("a/b"), NameCheck::ERR_INVALID_CHAR, QStringLiteral("/")},
        {"Dot", QStringLiteral("."), NameCheck::ERR_INVALID_CHAR, QStringLiteral(".")},
        {"DotDot", QStringLiteral(".."), NameCheck::ERR_INVALID_CHAR, QStringLiteral(".")},
        {"DotsInsideAreFine", QStringLiteral("a..b"), NameCheck::ERR_NONE, {}},
        {"ControlAfterListed", QStringLiteral("a\tb!\t"), NameCheck::ERR_INVALID_CHAR,
         QStringLiteral("!\t")},
        {"Nul", QString(QChar(0)) + u'a', NameCheck::ERR_INVALID_CHAR, QString(QChar(0))},
    };
    for (const PrinterNameCase &c : cases) {
        SCOPED_TRACE(c.name);
        QString found;
        EXPECT_EQ(NameCheck::checkPrinterName(c.text, found), c.expected);
        EXPECT_EQ(found, c.found);
    }
}

// Holds a folder length instead of a path, because the length check depends on how long the folder
// is and not on what it is called.
struct PathNameCase {
    const char *name;
    QString text;
    int folderLength;
    int expected;
    QString found;
};

// The boundary rows work out as 250 + 1 + 9 = 260, accepted, and 250 + 1 + 10 = 261, refused.
// Unlike printer names, a forbidden character here wins over excess length: "a?b" in a folder of
// 300 characters reports "?".
TEST(NameCheck, PathName)
{
    // folder + one separator + name is measured against the limit of 260.
    const PathNameCase cases[] = {
        {"ExactlyTheLimit", QStringLiteral("job_0001."), 250, NameCheck::ERR_NONE, {}},
        {"OneOver", QStringLiteral("job_0001.p"), 250, NameCheck::ERR_MAX_OVER, {}},
        {"InvalidCharWinsOverTooLong", QStringLiteral("a?b"), 300, NameCheck::ERR_INVALID_CHAR,
         QStringLiteral("?")},
        {"FoundInListOrder", QStringLiteral("|><\"?*:/\\|"), 10, NameCheck::ERR_INVALID_CHAR,
         QStringLiteral("\\/:*?\"<>|")},
        {"PrinterOnlyCharsAllowed", QStringLiteral("a!b,c"), 10, NameCheck::ERR_NONE, {}},
        {"DotDot", QStringLiteral(".."), 10, NameCheck::ERR_INVALID_CHAR, QStringLiteral(".")},
        {"ControlChar", QStringLiteral("a\nb"), 10, NameCheck::ERR_INVALID_CHAR,
         QStringLiteral("\n")},
    };
    for (const PathNameCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder(c.folderLength, QLatin1Char('f'));
        QString found;
        EXPECT_EQ(NameCheck::checkPathName(c.text, folder, found), c.expected);
        EXPECT_EQ(found, c.found);
    }
}

} // namespace
TEST(NameCheck, SingleComponent)
{
    // `name` is both the input and the trace label. Dots are refused when they are the whole name,
    // so "..a" passes while ".." does not, and 0x7f counts as a control character.
    const struct {
        const char *name;
        bool single;
    } cases[] = {
        {"Preset 1", true}, {"a.b", true},   {"..a", true},    {"", false},
        {".", false},       {"..", false},   {"a/b", false},   {"a\\b", false},
        {"../x", false},    {"a\tb", false}, {"a\x7f", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NameCheck::isSingleComponent(QString::fromLatin1(c.name)), c.single);
    }
}

} // namespace kelp::foundation
