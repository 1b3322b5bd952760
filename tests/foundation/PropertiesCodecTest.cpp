// The java.util.Properties line format, checked against what Java's Properties wrote and read.
#include "foundation/lang/PropertiesCodec.h"

#include "TestSupport.h"

#include <QtCore/QStringList>

#include <gtest/gtest.h>

namespace kelp::foundation {
namespace {

QByteArray fixture(const char *name)
{
    return kelp::test::readAll(
        kelp::test::fixturePath(QStringLiteral("java/") + QLatin1String(name)));
}

// The generator's readable dump: \uXXXX for every character outside 0x20..0x7E and backslash.
QString undump(const QString &text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\' && i + 5 < text.size() && text[i + 1] == u'u') {
            out += QChar(static_cast<char16_t>(text.mid(i + 2, 4).toUShort(nullptr, 16)));
            i += 5;
        } else {
            out += text[i];
        }
    }
    return out;
}

struct Dump {
    QString i_sHeader; // null when the dump has none
    PropertiesCodec::Table i_mTable;
};

// "key<TAB>value" lines; a first line "#text" without a tab is the header given to store().
Dump readDump(const char *name)
{
    Dump dump;
    // Skipping empty parts drops the piece behind the last line end, which would otherwise be
    // inserted as an empty key.
    const QStringList lines = QString::fromUtf8(fixture(name)).split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        // The first tab is always the separator, because a tab inside a key or value lies outside
        // 0x20..0x7E and is dumped as an escape.
        const qsizetype tab = line.indexOf(u'\t');
        // A key may itself begin with #, so only a line without a tab is taken as the header.
        if (tab < 0 && line.startsWith(u'#')) {
            dump.i_sHeader = undump(line.mid(1));
            continue;
        }
        dump.i_mTable.insert(undump(line.left(tab)), undump(line.mid(tab + 1)));
    }
    return dump;
}

TEST(PropertiesCodec, SettingsFileRoundTripsByteForByte)
{
    // Width comes before _VERSION because keys are written in code-unit order, and W (0x57) is
    // below the underscore (0x5F). Header and line ends have to match too, as the bytes are
    // compared.
    const QByteArray file("#Main window setting\r\nWidth=800\r\n_VERSION=1.01\r\n");
    const auto table = PropertiesCodec::read(file);
    ASSERT_TRUE(table.has_value());
    const PropertiesCodec::Table expected{{QStringLiteral("Width"), QStringLiteral("800")},
                                          {QStringLiteral("_VERSION"), QStringLiteral("1.01")}};
    EXPECT_EQ(*table, expected);
    EXPECT_EQ(PropertiesCodec::write(*table, QStringLiteral("Main window setting")), file);
}

TEST(PropertiesCodec, WritesWhatJavaStores)
{
    // Escapes, blanks, specials in keys, code-unit order, and header comments of several lines.
    for (const char *name : {"properties_store", "properties_header"}) {
        SCOPED_TRACE(name);
        // The joined name is a temporary that lives until the end of the whole statement, long
        // enough for readDump() to use the pointer.
        const Dump dump = readDump((QByteArray(name) + "_table.txt").constData());
        ASSERT_FALSE(dump.i_mTable.isEmpty());
        const QByteArray java = fixture((QByteArray(name) + ".txt").constData());
        EXPECT_EQ(PropertiesCodec::write(dump.i_mTable, dump.i_sHeader), java);
        // read() gives an optional, so this comparison also fails when the text is rejected, not
        // only when the table differs.
        EXPECT_EQ(PropertiesCodec::read(java), dump.i_mTable);
    }
}

TEST(PropertiesCodec, EscapesLikeJava)
{
    struct Case {
        const char *name;
        QString key;
        QString value;
        QByteArray line;
    };
    const Case cases[] = {
        {"HiraganaAsUnicodeEscape", QStringLiteral("k"), QStringLiteral("\u3042"), "k=\\u3042"},
        {"BackslashAndColon", QStringLiteral("JobRoot"), QStringLiteral("C:\\Jobs"),
         "JobRoot=C\\:\\\\Jobs"},
        {"OnlyLeadingBlankOfValue", QStringLiteral("k"), QStringLiteral(" a b"), "k=\\ a b"},
        {"EveryBlankOfKey", QStringLiteral(" a b"), QStringLiteral("v"), "\\ a\\ b=v"},
        {"SeparatorsInKey", QStringLiteral("a=b:c"), QStringLiteral("v"), "a\\=b\\:c=v"},
        {"CommentMarksInKey", QStringLiteral("#a!b"), QStringLiteral("v"), "\\#a\\!b=v"},
        {"LatinOneAsUnicodeEscape", QStringLiteral("k"), QStringLiteral("caf\u00e9"),
         "k=caf\\u00E9"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PropertiesCodec::Table table{{c.key, c.value}};
        // The cases hold the line without its end. write() adds CR LF, while read() is given the
        // bare line and so must also accept input that stops without a line end.
        EXPECT_EQ(PropertiesCodec::write(table), c.line + "\r\n");
        EXPECT_EQ(PropertiesCodec::read(c.line), table);
    }
}

TEST(PropertiesCodec, HeaderNullOrEmpty)
{
    const PropertiesCodec::Table table{{QStringLiteral("k"), QStringLiteral("v")}};
    EXPECT_EQ(PropertiesCodec::write(table), QByteArray("k=v\r\n"));
    // A null header writes no comment line, but an empty one still writes a lone #. The two must
    // not be treated as the same.
    EXPECT_EQ(PropertiesCodec::write(table, QStringLiteral("")), QByteArray("#\r\nk=v\r\n"));
    EXPECT_EQ(PropertiesCodec::write({}, QStringLiteral("h")), QByteArray("#h\r\n"));
}

TEST(PropertiesCodec, ReadsTheWholeGrammarAsJava)
{
    // Comments, continuation lines, CR/LF/CR LF ends, blank separators, duplicate keys and a
    // trailing backslash at the end of the input, as Properties.load read them.
    const auto table = PropertiesCodec::read(fixture("properties_load_input.txt"));
    ASSERT_TRUE(table.has_value());
    const Dump expected = readDump("properties_load_result.txt");
    ASSERT_FALSE(expected.i_mTable.isEmpty());
    EXPECT_EQ(*table, expected.i_mTable);
}

TEST(PropertiesCodec, MalformedUnicodeEscapeIsRejected)
{
    // The last text has a good first line: one bad escape rejects the whole input, and no partial
    // table comes back.
    for (const char *text : {"a=\\u12G4", "a=\\u12", "\\uZZZZ=1", "a=\\u", "ok=1\nbad=\\u00"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(PropertiesCodec::read(QByteArray(text)).has_value());
    }
    EXPECT_EQ(PropertiesCodec::read(QByteArray("a=\\u0041\\u00e9")),
              (PropertiesCodec::Table{{QStringLiteral("a"), QStringLiteral("A\u00e9")}}));
}

TEST(PropertiesCodec, EmptyInputIsAnEmptyTable)
{
    const auto table = PropertiesCodec::read(QByteArray());
    // No input is a valid table without entries, which has to stay apart from the missing value
    // that stands for malformed text.
    ASSERT_TRUE(table.has_value());
    EXPECT_TRUE(table->isEmpty());
}

} // namespace
} // namespace kelp::foundation
