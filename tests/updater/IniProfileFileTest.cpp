// The module list is read with the rules of the Windows profile functions.
#include "updater/IniProfileFile.h"

#include <QtCore/QFile>
#include <QtCore/QStringEncoder>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace kelp::updater {
namespace {

// Checks how IniProfileFile turns profile text into strings and numbers. A test puts bytes into a
// temporary folder, opens a reader on the returned path and compares its answers. The table-driven
// cases share one text, so its line order and duplicates are part of what they check; the other
// tests cover number parsing, encodings and an absent file. The temporary folder is declared
// before the reader and so outlives it.
QString writeIni(const QTemporaryDir &tmp, const QByteArray &data)
{
    const QString path = tmp.filePath(QStringLiteral("test.ini"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // The bytes go out unchanged, as no text mode is set, so CRLF, a lone LF or a byte order mark
    // reaches the reader as given. The QFile destructor closes and flushes the file on return,
    // before a reader opens it.
    file.write(data);
    return path;
}

// Order matters here: "Twice" must precede "twice", and "[ setting ]" must follow "[Setting]", or
// the first-wins cases prove nothing. "Later" stands in the repeated section alone, so a reader
// that merged the two would return "not seen".
const char c_sProfileText[] =
    "; a comment line\r\n"
    "key=before any section\r\n"
    "[Setting]\r\n"
    "  Version  =  3.20.0000  \r\n"
    "Quoted=\"  two blanks kept  \"\r\n"
    "Single='x'\r\n"
    "Half=\"open\r\n"
    "Inline=a ; b\r\n"
    "Equals=a=b\r\n"
    "Empty=\r\n"
    "NoValue\r\n"
    "Twice=first\r\n"
    "twice=second\r\n"
    ";Hidden=yes\r\n"
    "Long=0123456789\r\n"
    "[ setting ]\r\n"
    "Later=not seen\r\n"
    "[Other]\r\n"
    "Count= 12\r\n";

struct ReadCase {
    const char *name;
    const char *section;
    const char *key;
    // Buffer size in the Windows sense, with one place taken by the terminator: width 5 keeps
    // "0123", and width 4 cuts "<default>" to "<de".
    int width;
    const char *expected;
};

class IniRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniRead, FollowsTheProfileRules)
{
    QTemporaryDir tmp;
    const IniProfileFile file(writeIni(tmp, c_sProfileText));
    const ReadCase &c = GetParam();
    // A visible default tells an absent key from an empty one: "Empty" and "NoValue" give "",
    // while ";Hidden" gives "<default>".
    EXPECT_EQ(file.readString(QString::fromLatin1(c.section), QString::fromLatin1(c.key), c.width,
                              QStringLiteral("<default>")),
              QString::fromLatin1(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniRead,
    ::testing::Values(ReadCase{"BlanksAroundNameAndValueDropped", "Setting", "Version", 256, "3.20.0000"},
                      ReadCase{"NamesIgnoreCase", "SETTING", "version", 256, "3.20.0000"},
                      ReadCase{"DoubleQuotesRemoved", "Setting", "Quoted", 256, "  two blanks kept  "},
                      ReadCase{"SingleQuotesRemoved", "Setting", "Single", 256, "x"},
                      ReadCase{"UnmatchedQuoteKept", "Setting", "Half", 256, "\"open"},
                      ReadCase{"SemicolonInsideAValueKept", "Setting", "Inline", 256, "a ; b"},
                      ReadCase{"OnlyTheFirstEqualsSplits", "Setting", "Equals", 256, "a=b"},
                      ReadCase{"EmptyValueIsEmpty", "Setting", "Empty", 256, ""},
                      ReadCase{"LineWithoutEqualsIsAnEmptyKey", "Setting", "NoValue", 256, ""},
                      ReadCase{"FirstKeyOfANameWins", "Setting", "TWICE", 256, "first"},
                      ReadCase{"CommentLineIsNoKey", "Setting", ";Hidden", 256, "<default>"},
                      ReadCase{"ValueCutToBufferWidth", "Setting", "Long", 5, "0123"},
                      ReadCase{"DefaultCutToo", "Setting", "Missing", 4, "<de"},
                      ReadCase{"FirstSectionOfANameWins", "Setting", "Later", 256, "<default>"},
                      ReadCase{"KeyBeforeAnySectionIgnored", "", "key", 256, "<default>"},
                      ReadCase{"MissingSection", "Nowhere", "Count", 256, "<default>"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(IniProfileFileTest, NumbersAreParsedLikeTheProfileFunctions)
{
    struct Case {
        const char *text;
        int expected;
    };
    // Parsing stops at the first character that is no digit, so "7abc" gives 7. "019" stays
    // decimal, since octal needs the "0o" prefix, and 4294967295 wraps to -1 in 32 bits.
    const Case cases[] = {{"12", 12},       {"  -3", -3},     {"+5", 5},       {"0x1F", 31},
                          {"0o17", 15},     {"0b101", 5},     {"7abc", 7},     {"abc", 0},
                          {"-0x10", -16},   {"4294967295", -1}, {"019", 19}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IniProfileFile::parseInt(QString::fromLatin1(c.text)), c.expected);
    }
    QTemporaryDir tmp;
    const IniProfileFile file(writeIni(tmp, c_sProfileText));
    EXPECT_EQ(file.readInt(QStringLiteral("other"), QStringLiteral("count"), -1), 12);
    EXPECT_EQ(file.readInt(QStringLiteral("Setting"), QStringLiteral("Missing"), -1), -1);
    // A present but empty value falls back to the default, whereas parseInt gives 0 for text
    // without digits such as "abc".
    EXPECT_EQ(file.readInt(QStringLiteral("Setting"), QStringLiteral("Empty"), -1), -1);
    // "3.20.0000" is read up to the first dot.
    EXPECT_EQ(file.readInt(QStringLiteral("Setting"), QStringLiteral("Version"), -1), 3);
}

TEST(IniProfileFileTest, EncodingsAndAMissingFile)
{
    QTemporaryDir tmp;
    const QString text = QStringLiteral("[Dir.0]\nDirName=日本語\n");
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    const QByteArray encodings[] = {text.toUtf8(), QByteArray("\xEF\xBB\xBF") + text.toUtf8(),
                                    utf16.encode(text)};
    for (const QByteArray &data : encodings) {
        // Each pass reuses the same file name; opening with WriteOnly truncates it, so no bytes of
        // the previous encoding remain.
        const IniProfileFile file(writeIni(tmp, data));
        EXPECT_TRUE(file.exists());
        EXPECT_EQ(file.readString(QStringLiteral("Dir.0"), QStringLiteral("DirName"), 256),
                  QStringLiteral("日本語"));
    }
    const IniProfileFile missing(tmp.filePath(QStringLiteral("none.ini")));
    EXPECT_FALSE(missing.exists());
    EXPECT_EQ(missing.readString(QStringLiteral("Setting"), QStringLiteral("Version"), 256),
              QString());
    EXPECT_EQ(missing.readInt(QStringLiteral("Setting"), QStringLiteral("Count"), -1), -1);
}

} // namespace
} // namespace kelp::updater
