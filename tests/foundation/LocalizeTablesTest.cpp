// The installation's text tables against the source tree: every message and literal key the code
// names has an English text (the operator never sees an undefined-text marker for our own keys),
// every Japanese table carries the same keys, and every table reads cleanly.
#include "foundation/lang/JavaMessageFormat.h"
#include "TestSupport.h"
#include "foundation/lang/PropertiesCodec.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QMap>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <optional>

namespace kelp::foundation {
namespace {

const QString c_sSourceDir = kelp::test::sourcePath(QString());
const QString c_sLocalizeDir = c_sSourceDir + QStringLiteral("/install/Localize/");

std::optional<PropertiesCodec::Table> readTable(const QString &name)
{
    QFile file(c_sLocalizeDir + name);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return PropertiesCodec::read(file.readAll());
}

// The line without its // comment: comments quote keys as examples ("o037" of "bt216o037").
// Quotes are followed so that a "//" inside a string stays code.
QString withoutLineComment(const QString &line)
{
    QChar quote;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (!quote.isNull()) {
            if (c == QLatin1Char('\\'))
                ++i;
            else if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('/') && i + 1 < line.size() &&
                   line[i + 1] == QLatin1Char('/')) {
            return line.left(i);
        }
    }
    return line;
}

// Key -> first place ("file:line") where a quoted key of the pattern occurs in the code of the
// program's sources.
QMap<QString, QString> keysInSources(const QRegularExpression &quotedKey)
{
    QMap<QString, QString> found;
    for (const QString &root : {QStringLiteral("/src"), QStringLiteral("/apps")}) {
        QDirIterator files(c_sSourceDir + root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                           QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
            for (qsizetype i = 0; i < lines.size(); ++i) {
                QRegularExpressionMatchIterator match =
                    quotedKey.globalMatch(withoutLineComment(lines[i]));
                while (match.hasNext()) {
                    const QString key = match.next().captured(1);
                    if (!found.contains(key)) {
                        found.insert(key, QDir(c_sSourceDir).relativeFilePath(path) +
                                              QLatin1Char(':') + QString::number(i + 1));
                    }
                }
            }
        }
    }
    return found;
}

struct KeyCase {
    const char *name;
    const char *table;
    const char *pattern; // the key in group 1, quotes included in the match
};

TEST(LocalizeTables, EveryKeyTheCodeUsesHasAnEnglishText)
{
    const KeyCase cases[] = {
        // Message keys: kind letter (E, I, A, C), J or N, level 0-4, area and number, name.
        {"message keys", "Message.properties",
         R"re("([EIAC][JN][0-4]_[A-Z]{3}[0-9]{3}_[A-Z0-9_]+)")re"},
        // Literal keys: one lower-case letter and three digits, alone in quotes.
        {"literal keys", "Literal.properties", R"re("([a-z][0-9]{3})")re"},
    };
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<PropertiesCodec::Table> table = readTable(QLatin1String(c.table));
        ASSERT_TRUE(table.has_value()) << c.table;
        const QMap<QString, QString> used =
            keysInSources(QRegularExpression(QLatin1String(c.pattern)));
        ASSERT_FALSE(used.isEmpty()) << "the scan found no key at all; is the pattern broken?";
        QStringList missing;
        for (auto it = used.cbegin(); it != used.cend(); ++it) {
            if (table->value(it.key()).isEmpty())
                missing << it.key() + QStringLiteral("  (") + it.value() + QLatin1Char(')');
        }
        EXPECT_TRUE(missing.isEmpty()) << c.table << " lacks a text for:\n  "
                                       << missing.join(QStringLiteral("\n  ")).toStdString();
    }
}

// The localisers take the first table found for the locale and never fall back to the English
// one, so a Japanese table without a key shows the undefined marker to a Japanese operator.
TEST(LocalizeTables, JapaneseTablesHoldEveryKeyOfTheEnglishOnes)
{
    for (const char *base : {"Message", "Literal"}) {
        SCOPED_TRACE(base);
        const std::optional<PropertiesCodec::Table> english =
            readTable(QLatin1String(base) + QStringLiteral(".properties"));
        const std::optional<PropertiesCodec::Table> japanese =
            readTable(QLatin1String(base) + QStringLiteral("_ja.properties"));
        ASSERT_TRUE(english.has_value());
        ASSERT_TRUE(japanese.has_value());
        QStringList onlyEnglish;
        QStringList onlyJapanese;
        for (auto it = english->cbegin(); it != english->cend(); ++it) {
            if (japanese->value(it.key()).isEmpty())
                onlyEnglish << it.key();
        }
        for (auto it = japanese->cbegin(); it != japanese->cend(); ++it) {
            if (!english->contains(it.key()))
                onlyJapanese << it.key();
        }
        EXPECT_TRUE(onlyEnglish.isEmpty())
            << "no Japanese text for: " << onlyEnglish.join(QStringLiteral(", ")).toStdString();
        EXPECT_TRUE(onlyJapanese.isEmpty())
            << "Japanese text for an unknown key: "
            << onlyJapanese.join(QStringLiteral(", ")).toStdString();
    }
}

TEST(LocalizeTables, TablesReadCleanlyWithoutDuplicateKeys)
{
    const QStringList names = QDir(c_sLocalizeDir).entryList({QStringLiteral("*.properties")});
    ASSERT_FALSE(names.isEmpty());
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        QFile file(c_sLocalizeDir + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray data = file.readAll();
        ASSERT_TRUE(PropertiesCodec::read(data).has_value()) << "malformed \\u escape";
        // A second line with the same key silently replaces the first text.
        QStringList seen;
        QStringList duplicate;
        for (const QByteArray &line : data.split('\n')) {
            const std::optional<PropertiesCodec::Table> one = PropertiesCodec::read(line);
            if (!one || one->isEmpty())
                continue;
            const QString key = one->firstKey();
            (seen.contains(key) ? duplicate : seen) << key;
        }
        EXPECT_TRUE(duplicate.isEmpty())
            << "keys given twice: " << duplicate.join(QStringLiteral(", ")).toStdString();
    }
}

// A lone apostrophe starts a quotation in a message pattern and swallows the {n} behind it, so
// "can't open {0}" would never show the file name; message texts write it doubled or avoid it.
TEST(LocalizeTables, MessageTextsAreUsablePatterns)
{
    static const QRegularExpression loneApostrophe(QStringLiteral("(?<!')'(?!')"));
    const QVariantList arguments{QStringLiteral("A0"), QStringLiteral("A1"), QStringLiteral("A2"),
                                 QStringLiteral("A3"), QStringLiteral("A4")};
    // A choice chooses by a number, so its message takes numbers.
    const QVariantList counts{1, 2, 3, 4, 5};
    for (const char *name : {"Message.properties", "Message_ja.properties"}) {
        const std::optional<PropertiesCodec::Table> table = readTable(QLatin1String(name));
        ASSERT_TRUE(table.has_value()) << name;
        for (auto it = table->cbegin(); it != table->cend(); ++it) {
            SCOPED_TRACE(std::string(name) + " " + it.key().toStdString());
            EXPECT_FALSE(it.value().contains(loneApostrophe));
            QString formatted;
            const bool counted = it.value().contains(QStringLiteral(",choice,"));
            EXPECT_NO_THROW(formatted =
                                JavaMessageFormat::format(it.value(), counted ? counts : arguments));
            EXPECT_FALSE(formatted.contains(QStringLiteral("{"))) << formatted.toStdString();
        }
    }
}

// Messages that count jobs say "1 job" for one and "n jobs" for more, in both tables.
TEST(LocalizeTables, CountedMessagesTakeTheSingularForOne)
{
    const struct {
        const char *sKey;
        const char *sOne;
        const char *sThree;
    } cases[] = {
        {"IJ1_JOB020_DEL_ALL_INF", "1 job will be deleted.", "3 jobs will be deleted."},
        {"IJ1_JOB010_DEL_RIP_INF", "The RIP data of 1 job will be deleted.",
         "The RIP data of 3 jobs will be deleted."},
        {"IJ2_RST016_ARCV_INFO", "1 job, 2 KB.", "3 jobs, 2 KB."},
    };
    for (const char *name : {"Message.properties", "Message_ja.properties"}) {
        const std::optional<PropertiesCodec::Table> table = readTable(QLatin1String(name));
        ASSERT_TRUE(table.has_value()) << name;
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(name) + " " + c.sKey);
            const QString pattern = table->value(QLatin1String(c.sKey));
            EXPECT_EQ(JavaMessageFormat::format(pattern, {1, QStringLiteral("2 KB")}).toStdString(),
                      c.sOne);
            EXPECT_EQ(JavaMessageFormat::format(pattern, {3, QStringLiteral("2 KB")}).toStdString(),
                      c.sThree);
        }
    }
}

} // namespace
} // namespace kelp::foundation
