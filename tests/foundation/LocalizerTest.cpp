// The text tables as the rest of the program calls them: lookups, optional argument slots and
// the undefined text for what a table lacks; which file a table is read from, key display, the
// vendor's rewriting, and the accelerator and mnemonic tables.
#include "LoggingTestSupport.h"

#include "TestSupport.h"
#include "foundation/logging/AcceleratorLocalizer.h"
#include "foundation/logging/Hollin_ja_JP_ResourceBundle.h"
#include "foundation/logging/LogLevel.h"
#include "foundation/logging/MnemonicLocalizer.h"
#include "foundation/logging/ToolTipLocalizer.h"

#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

namespace kelp::foundation {
namespace {

// Tests write small property tables into the fixture's localize directory, set the vendor or
// default locale where these matter, then look keys up through the localizers and compare the
// returned text and, in some tests, the log lines. A localizer keeps its table once read, so
// files, locale and vendor must be in place before the first lookup, and a test that changes them
// afterwards has to dispose the instance. The fixtures build on one another: the later ones add
// the disposal of further tables and a shared Message table. Two groups need no files, since they
// hand text straight to the vendor rewriting and to the key stroke parser.
class LocalizerTest : public logtest::SeamFixture {
protected:
    LocalizerTest()
    {
        writeTable(QStringLiteral("Message.properties"), "IJ0_TEST=Information\n"
                                                         "SLOTS_IN_ORDER=A[{0}]B[{1}]\n"
                                                         "SLOTS_REVERSED=A[{1}]B[{0}]\n"
                                                         "PRINTING=Printing[{0}][{1}]\n"
                                                         "QUOTED=It''s {0}\n"
                                                         "JAPANESE=\\u5370\\u5237\n");
        writeTable(QStringLiteral("Literal.properties"), "w800=Information (literal)\n");
    }
};

TEST_F(LocalizerTest, LooksUpTextsAndRemovesUnfilledSlots)
{
    // The actual field holds a finished text: the lookups run while the array below is being
    // built, before the loop starts. State that affects a lookup must therefore be set above the
    // array, not inside the loop.
    struct Case {
        const char *name;
        QString actual;
        const char *expected;
    };
    // Unfilled slots go with their brackets, searched in number order from where the last one was
    // found. In A[{1}]B[{0}] the slot [{0}] is removed first and the search for [{1}] continues
    // behind it, so the earlier [{1}] stays. With one argument, Printing[{0}][{1}] keeps [A] and
    // loses [{1}]. The number 1200 is formatted with grouping, hence 1,200.
    const Case cases[] = {
        {"PlainText", MsgLocalizer::getString(QStringLiteral("IJ0_TEST")), "Information"},
        {"EscapedText", MsgLocalizer::getString(QStringLiteral("JAPANESE")), "印刷"},
        {"LiteralTableIsItsOwn", LiteralLocalizer::getString(QStringLiteral("w800")),
         "Information (literal)"},
        {"AllSlotsGoInOrder", MsgLocalizer::getString(QStringLiteral("SLOTS_IN_ORDER")), "AB"},
        {"SlotBeforeTheSearchPositionStays",
         MsgLocalizer::getString(QStringLiteral("SLOTS_REVERSED")), "A[{1}]B"},
        {"FilledSlotKeepsItsValue",
         MsgLocalizer::getFormatString(QStringLiteral("PRINTING"), {QStringLiteral("A")}),
         "Printing[A]"},
        {"PatternQuotesLikeMessageFormat",
         MsgLocalizer::getFormatString(QStringLiteral("QUOTED"), {1200}), "It's 1,200"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The expected literals hold UTF-8, so they go through fromUtf8; fromLatin1 would garble
        // the Japanese one.
        EXPECT_EQ(c.actual, QString::fromUtf8(c.expected));
    }
}

TEST_F(LocalizerTest, MissingKeyOrTableYieldsTheUndefinedTextAndOneLogLine)
{
    useAppLog(QStringLiteral("INFO"));
    // This gives two kinds of failure: Message is present but lacks x999 and x998, while for w800
    // the whole Literal table is absent. Both must end in the same undefined text.
    QFile::remove(i_oEnv.sLocalizeDir + QStringLiteral("Literal.properties"));
    MsgLocalizer::resetForTest();
    LiteralLocalizer::resetForTest();

    EXPECT_EQ(MsgLocalizer::getString(QStringLiteral("x999")),
              QStringLiteral("w(~.~)w  Undefined [x999]"));
    EXPECT_EQ(MsgLocalizer::getFormatString(QStringLiteral("x998"), {1}),
              QStringLiteral("w(~.~)w  Undefined [x998]"));
    EXPECT_EQ(LiteralLocalizer::getString(QStringLiteral("w800")),
              QStringLiteral("w(~.~)w  Undefined [w800]"));

    // Table loading may log its own lines; each failed lookup adds exactly one of these.
    const QStringList lines = readLines(logPath(QStringLiteral("APPLICATION.log.0")))
                                  .filter(QStringLiteral("NO RESOURCE"));
    // An assertion that stops the test, because the loop below indexes three lines and must not
    // run past a shorter list.
    ASSERT_EQ(lines.size(), 3) << lines.join(QLatin1Char('\n')).toStdString();
    // In the order of the lookups above, since log line i is matched against key i.
    const char *keys[] = {"x999", "x998", "w800"};
    for (int i = 0; i < 3; ++i) {
        // The pattern is anchored at both ends, so the line must open with the level tag and end
        // right after the key in brackets. The keys hold only letters and digits and need no
        // escaping inside the expression.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\[WARNING\\] .* NO RESOURCE \\[%1\\]$")
                                           .arg(QString::fromLatin1(keys[i])))
                        .match(lines.at(i))
                        .hasMatch())
            << lines.at(i).toStdString();
    }
    EXPECT_EQ(i_oReclaimer.iCount, 0);
}

// --- which file a table comes from -----------------------------------------------------------

// The tables the fixture above does not reset, dropped before and after each test.
class TableFileTest : public logtest::SeamFixture {
protected:
    // The localizer instances are shared by the whole process, so a table read by an earlier test
    // would otherwise answer here in place of this test's files.
    TableFileTest() { disposeOthers(); }
    // Runs before the base fixture's destructor, so the tables are dropped while the fixture's own
    // members still exist.
    ~TableFileTest() override { disposeOthers(); }

    static void disposeOthers()
    {
        ToolTipLocalizer::disposeInstance();
        AcceleratorLocalizer::disposeInstance();
        MnemonicLocalizer::disposeInstance();
    }

    QString dir() const { return i_oEnv.sLocalizeDir; }

    // The application log lines that report a candidate file.
    QStringList candidateLines() const
    {
        // Lines are picked by their endings and kept in log order, so callers can use an index as
        // the position in the search. The filter does not tell tables apart: a test that counts
        // these lines must load just one table while the log is on.
        const QStringList lines = readLines(logPath(QStringLiteral("APPLICATION.log.0")));
        QStringList found;
        for (const QString &line : lines) {
            if (line.endsWith(QStringLiteral(" not found.")) ||
                line.endsWith(QStringLiteral(" is used.")))
                found << line;
        }
        return found;
    }
};

TEST_F(TableFileTest, JapaneseLocaleTakesTheFirstCandidateFoundAndLogsEachOneTried)
{
    // Set before the first lookup, because the candidate file names are built from the default
    // locale.
    test::ScopedDefaultLocale japanese(QLocale(QLocale::Japanese, QLocale::Japan));
    useAppLog(QStringLiteral("INFO"));
    writeTable(QStringLiteral("Literal_ja.properties"), "w800=\\u60c5\\u5831\n");
    // This file must not be reached. It has the same key with another text, so a search that went
    // on past the _ja file, or preferred the plain one, would show up in the result.
    writeTable(QStringLiteral("Literal.properties"), "w800=Information\n");

    EXPECT_EQ(LiteralLocalizer::getString(QStringLiteral("w800")), QStringLiteral("情報"));

    // The search goes from the most specific name to the plainest with the vendor prefix, and then
    // again without it. It stops at the fifth name, the first that exists, so no line for the
    // plain Literal.properties may follow.
    const QStringList expected = {
        dir() + QStringLiteral("Talvor_Literal_ja_JP.properties not found."),
        dir() + QStringLiteral("Talvor_Literal_ja.properties not found."),
        dir() + QStringLiteral("Talvor_Literal.properties not found."),
        dir() + QStringLiteral("Literal_ja_JP.properties not found."),
        dir() + QStringLiteral("Literal_ja.properties is used."),
    };
    const QStringList lines = candidateLines();
    ASSERT_EQ(lines.size(), expected.size()) << lines.join(QLatin1Char('\n')).toStdString();
    for (qsizetype i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i + 1);
        // The level tag is a localized name, so it is asked from LogLevel instead of being spelled
        // out for one language.
        EXPECT_TRUE(lines[i].startsWith(QLatin1Char('[') + LogLevel::INFO.getLocalizedName() +
                                        QStringLiteral("] ")))
            << lines[i].toStdString();
        // The blank in front of the path makes the path the start of the message, not merely the
        // tail of a longer one.
        EXPECT_TRUE(lines[i].endsWith(QLatin1Char(' ') + expected[i])) << lines[i].toStdString();
    }
}

TEST_F(TableFileTest, VendorAndCountrySelectTheMostSpecificFile)
{
    struct Case {
        const char *name;
        const char *vendor; // null: not set, the maker's own edition
        QLocale locale;
        const char *expected;
    };
    // Each expected text is the name of the file that should win. For the United Kingdom
    // Hollin_Literal_en_GB does not exist, so Hollin_Literal_en answers. For France neither
    // Literal_fr_FR nor Literal_fr exists, so the plain Literal is taken.
    const Case cases[] = {
        {"VendorLanguageCountry", "Hollin", QLocale(QLocale::English, QLocale::UnitedStates),
         "Hollin_Literal_en_US"},
        {"VendorLanguage", "Hollin", QLocale(QLocale::English, QLocale::UnitedKingdom),
         "Hollin_Literal_en"},
        {"VendorOnly", "Hollin", QLocale(QLocale::German, QLocale::Germany), "Hollin_Literal"},
        {"UnsetVendorIsTheMaker", nullptr, QLocale(QLocale::English, QLocale::UnitedStates),
         "Talvor_Literal_en_US"},
        {"OtherVendorFallsBackToTheCommonFiles", "Orlan",
         QLocale(QLocale::English, QLocale::UnitedStates), "Literal_en_US"},
        {"NoLanguageFileTakesThePlainOne", "Orlan", QLocale(QLocale::French, QLocale::France),
         "Literal"},
        // The vendor comes from the command line and must not lead the lookup elsewhere.
        {"VendorWithAPathIsNotReadFrom", "../Outside",
         QLocale(QLocale::English, QLocale::UnitedStates), "Literal_en_US"},
    };
    // Every file stores its own base name as the text of w800, so the text a lookup returns tells
    // which file was read.
    for (const char *name : {"Hollin_Literal_en_US", "Hollin_Literal_en", "Hollin_Literal",
                             "Talvor_Literal_en_US", "Literal_en_US", "Literal"}) {
        writeTable(QLatin1String(name) + QStringLiteral(".properties"),
                   QByteArray("w800=") + name + '\n');
    }
    // Put in front of a table name, the vendor ../Outside gives
    // ../Outside_Literal_en_US.properties. A real file with that name is placed outside the
    // localize directory, so following the path would return "outside" and fail the case.
    QFile outside(i_oDir.path() + QStringLiteral("/Outside_Literal_en_US.properties"));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write("w800=outside\n");
    outside.close();

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::ScopedDefaultLocale locale(c.locale);
        // A null QString stands for a vendor that was not set.
        AppStat::getInstance().setVendor(c.vendor ? QString::fromLatin1(c.vendor) : QString());
        // Without this the table read for the previous case would answer again, whatever the
        // locale and vendor are now. It has to come before the lookup of each case.
        LiteralLocalizer::disposeInstance();
        EXPECT_EQ(LiteralLocalizer::getString(QStringLiteral("w800")),
                  QString::fromLatin1(c.expected));
    }
}

TEST_F(TableFileTest, TableIsReadOnceUntilDisposedAndWaitsForTheEnvironment)
{
    IfAppEnv::install(nullptr);
    // Asked before the environment document exists: no table, and no file is looked for.
    EXPECT_EQ(MsgLocalizer::getString(QStringLiteral("IJ0_TEST")),
              QStringLiteral("w(~.~)w  Undefined [IJ0_TEST]"));
    EXPECT_FALSE(MsgLocalizer::isDefined(QStringLiteral("IJ0_TEST")));

    writeTable(QStringLiteral("Message.properties"), "IJ0_TEST=First\n");
    // Nothing is disposed between the failed lookup above and the next one, so the early miss must
    // not be remembered as an empty table: the file has to be looked for once the environment is
    // there.
    IfAppEnv::install(&i_oEnv);
    EXPECT_EQ(MsgLocalizer::getString(QStringLiteral("IJ0_TEST")), QStringLiteral("First"));

    // Read once: a change of the file is not seen until the table is dropped.
    writeTable(QStringLiteral("Message.properties"), "IJ0_TEST=Second\n");
    EXPECT_EQ(MsgLocalizer::getString(QStringLiteral("IJ0_TEST")), QStringLiteral("First"));
    // Disposing is what makes the next lookup read the file again, and so see Second.
    MsgLocalizer::disposeInstance();
    EXPECT_EQ(MsgLocalizer::getString(QStringLiteral("IJ0_TEST")), QStringLiteral("Second"));
}

TEST_F(TableFileTest, KeyDisplayFlagSurvivesTheLateEnvironment)
{
    IfAppEnv::install(nullptr);
    // The flag is set while no table can be loaded yet. It must still hold when the later lookup
    // reads the file, or the key prefix would be missing from the text.
    MsgLocalizer::getInstance()->setShowDesc(true);
    writeTable(QStringLiteral("Message.properties"), "IJ0_TEST=Information\n");
    IfAppEnv::install(&i_oEnv);
    EXPECT_EQ(MsgLocalizer::getString(QStringLiteral("IJ0_TEST")),
              QStringLiteral("`IJ0_TEST' Information"));
}

TEST_F(TableFileTest, MalformedFileCountsAsNotFound)
{
    useAppLog(QStringLiteral("INFO"));
    // G is not a hexadecimal digit, so the escape cannot be decoded and the file is rejected as a
    // whole. The search then moves on to the next candidate instead of returning a damaged text.
    writeTable(QStringLiteral("Literal_en_US.properties"), "w800=bad \\u12G4 escape\n");
    writeTable(QStringLiteral("Literal.properties"), "w800=Information\n");
    EXPECT_EQ(LiteralLocalizer::getString(QStringLiteral("w800")), QStringLiteral("Information"));
    const QStringList lines = candidateLines();
    // Six lines mean the full search: three names with the vendor prefix, then Literal_en_US at
    // index 3, Literal_en at 4 and Literal at 5. The test sets no locale itself and relies on
    // en_US being the default.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_TRUE(lines[3].endsWith(QStringLiteral("Literal_en_US.properties not found.")));
    EXPECT_TRUE(lines[5].endsWith(QStringLiteral("Literal.properties is used.")));
}

// --- lookups ---------------------------------------------------------------------------------

class LookupTest : public TableFileTest {
protected:
    LookupTest()
    {
        // FOUR has its first four slots bare and only {4} in brackets, which separates slots that
        // can be removed from those that cannot. EMPTY is a key that exists with an empty text,
        // unlike a key that is missing.
        writeTable(QStringLiteral("Message.properties"), "IJ0_TEST=Information\n"
                                                         "EMPTY=\n"
                                                         "SLOTS=A[{0}]B[{1}]\n"
                                                         "FOUR={0}-{1}-{2}-{3}[{4}]\n"
                                                         "PRINTING=Printing[{0}][{1}]\n");
    }
};

TEST_F(LookupTest, KeyDisplayPrefixesTheKeyBeforeSlotsAreRemoved)
{
    // Must stand above the case array, since the lookups already run while the array is built.
    MsgLocalizer::getInstance()->setShowDesc(true);
    struct Case {
        const char *name;
        QString actual;
        const char *expected;
    };
    // The prefix contains an apostrophe, which would open a quotation if it were read as part of a
    // message pattern. The Formatted case shows that it is not: {0} is still filled and the
    // apostrophe stays. An empty text gets no prefix, so callers can still recognise it as empty.
    const Case cases[] = {
        {"Text", MsgLocalizer::getString(QStringLiteral("IJ0_TEST")), "`IJ0_TEST' Information"},
        {"EmptyTextStaysEmpty", MsgLocalizer::getString(QStringLiteral("EMPTY")), ""},
        {"SlotsGoAfterThePrefix", MsgLocalizer::getString(QStringLiteral("SLOTS")), "`SLOTS' AB"},
        {"Formatted",
         MsgLocalizer::getFormatString(QStringLiteral("PRINTING"), QStringLiteral("A")),
         "`PRINTING' Printing[A]"},
        {"UndefinedTextIsShownWithItsKey", MsgLocalizer::getString(QStringLiteral("x999")),
         "`x999' w(~.~)w  Undefined [x999]"},
        // A failed formatting hands back the undefined text as it is.
        {"FailedFormattingHasNoPrefix", MsgLocalizer::getFormatString(QStringLiteral("x998"), 1),
         "w(~.~)w  Undefined [x998]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, QString::fromUtf8(c.expected));
    }
    // Each table has its own flag.
    writeTable(QStringLiteral("Literal.properties"), "w800=Information\n");
    EXPECT_EQ(LiteralLocalizer::getString(QStringLiteral("w800")), QStringLiteral("Information"));
}

TEST_F(LookupTest, ArgumentCountsFillAndRemoveTheirSlots)
{
    const QString one = QStringLiteral("1");
    struct Case {
        const char *name;
        QString actual;
        const char *expected;
    };
    // Removal starts at the first number without an argument and needs the brackets. With three
    // arguments FOUR looks for [{3}], finds only a bare {3} and stops, so [{4}] stays too. With
    // four it starts at [{4}] and removes it. Strings and numbers may be mixed.
    const Case cases[] = {
        {"One", MsgLocalizer::getFormatString(QStringLiteral("SLOTS"), one), "A[1]B"},
        {"Two", MsgLocalizer::getFormatString(QStringLiteral("SLOTS"), one, 2), "A[1]B[2]"},
        {"Three", MsgLocalizer::getFormatString(QStringLiteral("FOUR"), one, 2, 3),
         "1-2-3-{3}[{4}]"},
        {"Four", MsgLocalizer::getFormatString(QStringLiteral("FOUR"), one, 2, 3, 4), "1-2-3-4"},
        {"List", MsgLocalizer::getFormatString(QStringLiteral("FOUR"), {1, 2, 3, 4, 5}),
         "1-2-3-4[5]"},
        {"OnAnInstance",
         MsgLocalizer::getInstance()->getFormatString(QStringLiteral("SLOTS"), one, 2), "A[1]B[2]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, QString::fromUtf8(c.expected));
    }
}

TEST_F(LookupTest, IsDefinedAnswersForTheTableOnly)
{
    // The shared pointer keeps the instance alive while its raw pointer is passed to _IsDefined
    // below.
    const std::shared_ptr<MsgLocalizer> messages = MsgLocalizer::getInstance();
    EXPECT_TRUE(messages->IsDefined(QStringLiteral("IJ0_TEST")));
    // Being defined depends on the key, not on the text, so an empty text counts as defined.
    EXPECT_TRUE(AbStrLocalizer::_IsDefined(messages.get(), QStringLiteral("EMPTY")));
    EXPECT_FALSE(messages->IsDefined(QStringLiteral("x999")));
    // A null localizer is an accepted argument and answers false.
    EXPECT_FALSE(AbStrLocalizer::_IsDefined(nullptr, QStringLiteral("IJ0_TEST")));
    // No Literal table at all.
    EXPECT_FALSE(LiteralLocalizer::isDefined(QStringLiteral("w800")));
}

// --- the vendor's rewriting --------------------------------------------------------------------

TEST(HollinBundle, RewritesWordsThenCharacters)
{
    struct Case {
        const char *name;
        const char *text;
        const char *expected;
    };
    // Full-width brackets, colon, percent and exclamation mark become ASCII, but full-width digits
    // stay. The two-dot leader grows into two characters, so the result can be longer than the
    // input. Full-width braces, ampersand and angle brackets must stay: as ASCII they would turn
    // into slots of a message pattern or into markup.
    const Case cases[] = {
        {"Basic", "基本設定", "ゼネラル設定"},
        {"General", "一般", "ゼネラル"},
        {"Open", "ファイルを開く", "ファイルをオープン"},
        {"EveryOccurrence", "基本と基本と一般", "ゼネラルとゼネラルとゼネラル"},
        {"Punctuation", "（最大：１０％）！", "(最大:１０%)!"},
        {"LeaderBecomesTwoCharacters", "待機中‥", "待機中.."},
        {"PatternAndMarkupSyntaxIsLeftAlone", "｛０｝［ｘ］＆’＜ｂ＞", "｛０｝［ｘ］＆’＜ｂ＞"},
        {"OtherTextUnchanged", "Printing {0}", "Printing {0}"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Hollin_ja_JP_ResourceBundle::rewrite(QString::fromUtf8(c.text)),
                  QString::fromUtf8(c.expected));
    }
}

TEST_F(TableFileTest, HollinInJapanRewritesMessagesLiteralsAndToolTipsOnly)
{
    test::ScopedDefaultLocale japanese(QLocale(QLocale::Japanese, QLocale::Japan));
    const QByteArray basic = "=\\u57fa\\u672c\n"; // 基本
    // The same key and text go into each table, so a difference between the cases can come only
    // from the localizer or the vendor.
    for (const char *table : {"Message", "Literal", "ToolTip", "Accelerator"})
        writeTable(QLatin1String(table) + QStringLiteral("_ja.properties"), "k001" + basic);
    struct Case {
        const char *name;
        const char *vendor;
        // The lookups share this signature, so one loop can run them through a pointer.
        QString (*lookUp)(const QString &);
        const char *expected;
    };
    const Case cases[] = {
        {"Message", "Hollin", &MsgLocalizer::getString, "ゼネラル"},
        {"Literal", "Hollin", &LiteralLocalizer::getString, "ゼネラル"},
        {"ToolTip", "Hollin", &ToolTipLocalizer::getString, "ゼネラル"},
        {"AcceleratorIsNotRewritten", "Hollin", &AcceleratorLocalizer::getString, "基本"},
        {"OtherVendorIsNotRewritten", "Talvor", &MsgLocalizer::getString, "基本"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The vendor is set before the tables are dropped and read again, because it decides both
        // the file names and whether the text is rewritten.
        AppStat::getInstance().setVendor(QString::fromLatin1(c.vendor));
        MsgLocalizer::disposeInstance();
        LiteralLocalizer::disposeInstance();
        disposeOthers();
        EXPECT_EQ(c.lookUp(QStringLiteral("k001")), QString::fromUtf8(c.expected));
    }
    // Hollin outside Japan has no vendor table.
    test::ScopedDefaultLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    // With the English locale the _ja files are no longer candidates, so a plain file has to
    // supply the key. The vendor is set again below because the last case left another one in
    // place.
    writeTable(QStringLiteral("Message.properties"), "k001" + basic);
    AppStat::getInstance().setVendor(QStringLiteral("Hollin"));
    MsgLocalizer::disposeInstance();
    EXPECT_EQ(MsgLocalizer::getString(QStringLiteral("k001")), QStringLiteral("基本"));
}

TEST_F(TableFileTest, KeyMissingFromTheVendorsParentIsAMissingKey)
{
    test::ScopedDefaultLocale japanese(QLocale(QLocale::Japanese, QLocale::Japan));
    // At this level the informational lines about candidate files stay out of the log, which lets
    // the test count exactly one line at the end.
    useAppLog(QStringLiteral("WARNING"));
    AppStat::getInstance().setVendor(QStringLiteral("Hollin"));
    writeTable(QStringLiteral("Message_ja.properties"), "k001=x\n");
    EXPECT_TRUE(MsgLocalizer::isDefined(QStringLiteral("k001")));
    // Asking whether a key is defined must not log anything: the single line expected below
    // belongs to the getString call.
    EXPECT_FALSE(MsgLocalizer::isDefined(QStringLiteral("x999")));
    EXPECT_EQ(MsgLocalizer::getString(QStringLiteral("x999")),
              QStringLiteral("w(~.~)w  Undefined [x999]"));
    const QStringList lines = readLines(logPath(QStringLiteral("APPLICATION.log.0")));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" NO RESOURCE [x999]"))) << lines[0].toStdString();
}

// --- mnemonics and accelerators ----------------------------------------------------------------

TEST_F(TableFileTest, MnemonicIsACharacterOrAHexadecimalKeyCode)
{
    useAppLog(QStringLiteral("WARNING"));
    writeTable(QStringLiteral("Mnemonic.properties"),
               "one=S\nhex2=4E\nhex4=004f\nthree=ABC\nempty=\nbad=ZZ\nsign=-1\n");
    struct Case {
        const char *key;
        std::optional<int> expected;
    };
    // A single character gives its own code, so S is 83. Two or four characters are read as
    // hexadecimal in either case: 4E is 4*16+14 = 78 and 004f is 79. The sign is accepted, so -1
    // is a real value and differs from no mnemonic. Three characters, an empty text and
    // non-hexadecimal digits give none.
    const Case cases[] = {
        {"one", 83},
        {"hex2", 78},
        {"hex4", 79},
        {"sign", -1},
        {"three", std::nullopt},
        {"empty", std::nullopt},
        {"bad", std::nullopt},
        {"missing", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(MnemonicLocalizer::getMnemonic(QLatin1String(c.key)), c.expected);
    }
    // The unreadable code and the missing key are both reported.
    const QString log = readLines(logPath(QStringLiteral("APPLICATION.log.0"))).join(u'\n');
    EXPECT_TRUE(log.contains(QStringLiteral("For input string: \"ZZ\""))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("NO RESOURCE [missing]"))) << log.toStdString();
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits,
// as GoogleTest requires.
struct StrokeCase {
    const char *name;
    const char *text;
    std::optional<QKeySequence> expected;
};

class KeyStrokeText : public ::testing::TestWithParam<StrokeCase> {};

TEST_P(KeyStrokeText, ParsesLikeJava)
{
    // Optionals are compared here: one without a value equals only another without a value, so
    // returning an empty key sequence for a bad text would fail.
    EXPECT_EQ(AcceleratorLocalizer::parseKeyStroke(QString::fromLatin1(GetParam().text)),
              GetParam().expected);
}

// Default-constructed, so it holds no value; it stands for a text that yields no key stroke.
const std::optional<QKeySequence> c_oNone;

// Modifiers are lower case and key names upper case, as in Java's KeyStroke texts. The words
// pressed and released are accepted but leave no trace in the result, and typed takes one
// character. ENTER maps to Qt's Return key, and a keypad digit is the plain digit with the keypad
// modifier. Blanks separate words and may repeat, but a tab does not separate, so "ctrl\tS" is one
// unknown word.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyStrokeText,
    ::testing::Values(
        StrokeCase{"CtrlLetter", "ctrl S", QKeySequence(Qt::CTRL | Qt::Key_S)},
        StrokeCase{"ControlIsCtrl", "control S", QKeySequence(Qt::CTRL | Qt::Key_S)},
        StrokeCase{"TwoModifiers", "alt shift F4", QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_F4)},
        StrokeCase{"KeyAlone", "DELETE", QKeySequence(Qt::Key_Delete)},
        StrokeCase{"Pressed", "ctrl pressed ENTER", QKeySequence(Qt::CTRL | Qt::Key_Return)},
        StrokeCase{"Released", "released ESCAPE", QKeySequence(Qt::Key_Escape)},
        StrokeCase{"Typed", "typed a", QKeySequence(Qt::Key_A)},
        StrokeCase{"Keypad", "NUMPAD5", QKeySequence(Qt::KeypadModifier | Qt::Key_5)},
        StrokeCase{"ExtraBlanks", "  ctrl   PAGE_UP ", QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
        StrokeCase{"KeyNamesAreUpperCase", "ctrl s", c_oNone},
        StrokeCase{"ModifiersAreLowerCase", "CTRL S", c_oNone},
        StrokeCase{"ModifierWithoutKey", "ctrl", c_oNone},
        StrokeCase{"UnknownKey", "ctrl NOSUCHKEY", c_oNone},
        StrokeCase{"WordAfterTheKey", "S ctrl", c_oNone},
        StrokeCase{"TypedTakesOneCharacter", "typed ab", c_oNone},
        StrokeCase{"MouseButtonModifier", "button1 S", c_oNone},
        StrokeCase{"Tab", "ctrl\tS", c_oNone}, StrokeCase{"Empty", "", c_oNone}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(TableFileTest, AcceleratorOfAKeyComesFromItsTable)
{
    // The second key exists with an empty text and the third one asked for below is absent; both
    // must give no key stroke.
    writeTable(QStringLiteral("Accelerator.properties"), "mi101f001=ctrl O\nmi102f002=\n");
    EXPECT_EQ(AcceleratorLocalizer::getKeyStroke(QStringLiteral("mi101f001")),
              QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(AcceleratorLocalizer::getKeyStroke(QStringLiteral("mi102f002")), c_oNone);
    EXPECT_EQ(AcceleratorLocalizer::getKeyStroke(QStringLiteral("mi103f003")), c_oNone);
}

} // namespace
} // namespace kelp::foundation
