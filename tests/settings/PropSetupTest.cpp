// The per-printer set-up tables: each model's defaults for a new table, the numbered keys, an
// existing table that is not completed, and the version change that resets stored values.
#include "ModelTestSupport.h"

#include "foundation/lang/ClassNotFoundException.h"
#include "foundation/logging/ModelLiteral.h"

#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

namespace kelp::settings::modeltest {
namespace {

// The tests register a printer with addPrinter(), may then write its file at setupFile(), and
// build the table with setup(). The file must be in place before setup(), because the table is
// read while it is built.
class PropSetupTest : public ModelFixture {
protected:
    // Hands a new table to the caller, who owns it. The result is null for a number that was not
    // registered, as the last test shows.
    std::unique_ptr<AbPropPrnSetup> setup(int printerNo)
    {
        return i_oModels.createSetupProperty(printerNo);
    }
    // The name holds the model code, so printer 1 with model 010301 has the file
    // Setup010301.properties in its own directory. The directory text is joined as it comes, with
    // no separator added.
    QString setupFile(int printerNo, const QString &modelKey) const
    {
        return i_pEnv->queryPrinterEnvDir_(printerNo) + QStringLiteral("Setup") + modelKey +
               QStringLiteral(".properties");
    }
};

// A new table of each model: exactly these keys besides "_VERSION" "1.01".
TEST_F(PropSetupTest, ANewTableHoldsItsModelsDefaultsOnly)
{
    // %1 is the automatic width flag and %2 the user width. The two-argument form of arg() fills
    // both in one step.
    const QString roll = QStringLiteral(
        "AutoMediaWidth=%1,UserMediaWidth=%2,MarginRight=0.0,MarginLeft=0.0");
    // arg() replaces every occurrence of a marker, so both ink slots get the same type and both
    // colour slots the same set.
    const QString ink = QStringLiteral(
        ",AutoInkset=false,Inktype0=%1,Inktype1=%1,Colorset0=%2,Colorset1=%2");
    const QString heaters12 = QStringLiteral(
        ",SpecifyHeater1=0,SpecifyHeater2=0,TempHeater1=0,TempHeater2=0");
    const QString heaters123 = heaters12 + QStringLiteral(",SpecifyHeater3=0,TempHeater3=0");
    // A model that is not listed, such as 030201 or 060101, is expected to hold nothing but the
    // version. The 04 models get keys for heater 2 alone, with no widths or margins.
    const QMap<QString, QString> expected{
        {"010201", roll.arg("false", "1200")},
        {"010301", roll.arg("true", "1200") + heaters12},
        {"010302", roll.arg("true", "1200") + heaters12},
        {"010401", roll.arg("true", "1200") + ink.arg("5", "2")},
        {"010501", roll.arg("true", "1200") + heaters123},
        {"010502", roll.arg("true", "3250") + heaters123},
        {"010503", roll.arg("true", "3250") + heaters123},
        {"012201", roll.arg("true", "1200")},
        {"020201", roll.arg("true", "1600") + ink.arg("1", "2")},
        {"020202", roll.arg("true", "1600") + ink.arg("3", "2")},
        {"020203", roll.arg("true", "1600") + ink.arg("10", "2")},
        {"020301", roll.arg("true", "1600") + ink.arg("1", "2")},
        {"050101", roll.arg("true", "1100")},
        {"070101", roll.arg("true", "1600") + ink.arg("10", "1")},
        {"040201", "SpecifyHeater2=0,TempHeater2=0"},
        {"040202", "SpecifyHeater2=0,TempHeater2=0"},
        {"040203", "SpecifyHeater2=0,TempHeater2=0"},
    };
    // Each model gets a printer number of its own, counted from 1, so no table finds a file or
    // directory left by another model.
    int printerNo = 0;
    for (const char *code : foundation::ModelLiteral::MODEL_ALL) {
        const QString modelKey = QString::fromLatin1(code);
        SCOPED_TRACE(code);
        addPrinter(++printerNo, modelKey);
        const std::unique_ptr<AbPropPrnSetup> table = setup(printerNo);
        ASSERT_NE(table, nullptr);
        QMap<QString, QString> keys{{"_VERSION", "1.01"}};
        // value() gives an empty text for an unlisted model, which adds no keys below.
        const QString pairs = expected.value(modelKey);
        // Without SkipEmptyParts an empty text would still yield one empty part and put an empty
        // key into the map. Each pair is cut at its first "=": MarginRight=0.0 gives the key
        // MarginRight and the value 0.0.
        for (const QString &pair : pairs.split(QLatin1Char(','), Qt::SkipEmptyParts))
            keys.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
        EXPECT_EQ(tableOf(*table), keys);
        EXPECT_EQ(table->getPath(), setupFile(printerNo, modelKey));
        // The constructor never writes the table.
        EXPECT_FALSE(QFileInfo::exists(table->getPath()));
    }
}

TEST_F(PropSetupTest, TheInnerModelChoosesTheColorsetOfModel070101)
{
    // An inner code of 02 chooses colour set 2, while 01 and 00 choose 1. The ink type stays 10 in
    // all three cases, so the inner code affects the colour set alone.
    const struct {
        const char *inner;
        int colorset;
    } cases[] = {{"02", 2}, {"01", 1}, {"00", 1}};
    int printerNo = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.inner);
        addPrinter(++printerNo, QStringLiteral("070101"), QString::fromLatin1(c.inner));
        const std::unique_ptr<AbPropPrnSetup> table = setup(printerNo);
        EXPECT_EQ(table->getColorset(0), c.colorset);
        EXPECT_EQ(table->getColorset(1), c.colorset);
        EXPECT_EQ(table->getInktype(0), 10);
    }
}

TEST_F(PropSetupTest, NumberedKeysAreFormedFromThePatternAndTheNumber)
{
    // A new table of 030201 has none of the numbered keys, so each value read below comes from the
    // setters.
    addPrinter(1, QStringLiteral("030201"));
    const std::unique_ptr<AbPropPrnSetup> table = setup(1);
    table->setInktype(3, 7);
    table->setColorset(1, 4);
    table->setHeaterTemp(3, 45);
    // A two-digit number is appended as it is, giving SpecifyHeater12.
    table->setHeaterSpecify(12, 2);
    EXPECT_EQ(table->getString(QStringLiteral("Inktype3")), QStringLiteral("7"));
    EXPECT_EQ(table->getString(QStringLiteral("Colorset1")), QStringLiteral("4"));
    EXPECT_EQ(table->getString(QStringLiteral("TempHeater3")), QStringLiteral("45"));
    EXPECT_EQ(table->getString(QStringLiteral("SpecifyHeater12")), QStringLiteral("2"));
    EXPECT_EQ(table->getInktype(3), 7);
    EXPECT_EQ(table->getColorset(1), 4);
    EXPECT_EQ(table->getHeaterTemp(3), 45);
    EXPECT_EQ(table->getHeaterSpecify(12), 2);
    // Slot 0 was not set: it reads 0, and setting slot 3 has not touched it.
    EXPECT_EQ(table->getInktype(0), 0);
}

// A slot without a code is no fault: missing and empty values read 0 and log nothing, while a
// value that is no integer is still reported.
TEST_F(PropSetupTest, AnEmptyInkSlotReadsAsNoCodeWithoutAReport)
{
    // A null stored value means that the keys are left out of the file, and a null report means
    // that nothing may be logged. 2x reads 0 and not 2, so a number followed by other text is
    // refused as a whole.
    const struct {
        const char *stored;
        int expected;
        const char *reported;
    } cases[] = {
        {nullptr, 0, nullptr},
        {"", 0, nullptr},
        {"4", 4, nullptr},
        {"x", 0, "Colorset0 \"x\" is no integer"},
        {"2x", 0, "Colorset0 \"2x\" is no integer"},
    };
    addPrinter(1, QStringLiteral("040202"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(missing)");
        // The current version keeps the table from being reset or completed, so the ink keys reach
        // the getters exactly as written.
        QByteArray stored = "_VERSION=1.01\r\n";
        if (c.stored)
            stored += QByteArray("Colorset0=") + c.stored + "\r\nInktype0=" + c.stored + "\r\n";
        writeBytes(setupFile(1, QStringLiteral("040202")), stored);
        const std::unique_ptr<AbPropPrnSetup> table = setup(1);
        // Makes sure that the case tests what it claims: an empty value is a key that is present,
        // unlike a missing one.
        ASSERT_EQ(table->containsKey(QStringLiteral("Colorset0")), c.stored != nullptr);
        // The log keeps growing over the cases, so only the entries added after this point are
        // examined.
        const QStringList before = i_pLog->thrown();
        EXPECT_EQ(table->getColorset(0), c.expected);
        EXPECT_EQ(table->getInktype(0), c.expected);
        const QStringList reported = i_pLog->thrown().mid(before.size());
        if (!c.reported) {
            // Compares the joined text rather than a count, so that a failure prints what was
            // logged.
            EXPECT_EQ(reported.join(u'\n').toStdString(), "");
            continue;
        }
        // One report for each getter, in the order of the calls: Colorset0 first, then Inktype0.
        // The assertion also protects first() and last() from an empty list.
        ASSERT_EQ(reported.size(), 2);
        EXPECT_EQ(reported.first(), QString::fromLatin1(c.reported));
        EXPECT_TRUE(reported.last().startsWith(QStringLiteral("Inktype0 \"")))
            << reported.last().toStdString();
    }
}

TEST_F(PropSetupTest, AStoredTableOfTheCurrentVersionIsNotCompleted)
{
    addPrinter(1, QStringLiteral("010301"));
    // AutoMediaWidth is stored as false, against the default of true for this model. The other
    // defaults are left out on purpose, to see whether they get added.
    const QByteArray stored = "#Model setting(Model 010301)\r\n_VERSION=1.01\r\n"
                              "AutoMediaWidth=false\r\n";
    writeBytes(setupFile(1, QStringLiteral("010301")), stored);

    const std::unique_ptr<AbPropPrnSetup> table = setup(1);

    EXPECT_FALSE(table->containsKey(QStringLiteral("UserMediaWidth")));
    // A missing key reads 0 and not the model's 1200, so callers must be ready for a width of 0.
    EXPECT_EQ(table->getInteger(QStringLiteral("UserMediaWidth")), 0);
    EXPECT_FALSE(table->getBoolean(QStringLiteral("AutoMediaWidth")));
    EXPECT_EQ(readBytes(setupFile(1, QStringLiteral("010301"))), stored);
}

// The version change runs the model's defaults over the stored values (kept on purpose: a
// table of another version is not trusted) and writes the table back.
TEST_F(PropSetupTest, AStoredTableOfAnotherVersionIsResetToTheModelAndSaved)
{
    // A key that the model has a default for is overwritten: 900 becomes 1100 for 050101, and
    // TempHeater3 goes from 40 to 0 for 010501. A key without a default stays, like Extra, and so
    // does the width of 060201, a model that has no defaults at all.
    const struct {
        const char *code;
        const char *stored;
        const char *expected;
    } cases[] = {
        {"050101", "_VERSION=1.00\r\nUserMediaWidth=900\r\nAutoMediaWidth=false\r\nExtra=1\r\n",
         "AutoMediaWidth=true,Extra=1,MarginLeft=0.0,MarginRight=0.0,UserMediaWidth=1100"},
        {"010501", "_VERSION=1.00\r\nUserMediaWidth=900\r\nTempHeater3=40\r\n",
         "AutoMediaWidth=true,MarginLeft=0.0,MarginRight=0.0,SpecifyHeater1=0,"
         "SpecifyHeater2=0,SpecifyHeater3=0,TempHeater1=0,TempHeater2=0,TempHeater3=0,"
         "UserMediaWidth=1200"},
        {"060201", "_VERSION=1.00\r\nUserMediaWidth=900\r\n", "UserMediaWidth=900"},
    };
    int printerNo = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        const QString modelKey = QString::fromLatin1(c.code);
        addPrinter(++printerNo, modelKey);
        writeBytes(setupFile(printerNo, modelKey), c.stored);

        const std::unique_ptr<AbPropPrnSetup> table = setup(printerNo);

        QMap<QString, QString> keys{{"_VERSION", "1.01"}};
        for (const QString &pair : QString::fromLatin1(c.expected).split(QLatin1Char(',')))
            keys.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
        EXPECT_EQ(tableOf(*table), keys);
        // Reads the file back to show that the reset was written and that file and memory hold the
        // same keys.
        SortedProperties saved;
        ASSERT_TRUE(saved.load(readBytes(setupFile(printerNo, modelKey))));
        EXPECT_EQ(saved.getTable(), table->getProperty().getTable());
    }
}

TEST_F(PropSetupTest, ATableWithoutVersionIsRefusedAndTheModelsDefaultsApply)
{
    addPrinter(1, QStringLiteral("020301"));
    // The file has no _VERSION. Unlike a table of another version, where unknown keys survive the
    // reset, nothing of this one is taken over: 900 gives way to 1600 and Stray disappears.
    writeBytes(setupFile(1, QStringLiteral("020301")), "UserMediaWidth=900\r\nStray=1\r\n");

    const std::unique_ptr<AbPropPrnSetup> table = setup(1);

    EXPECT_EQ(table->getInteger(QStringLiteral("UserMediaWidth")), 1600);
    EXPECT_FALSE(table->containsKey(QStringLiteral("Stray")));
    EXPECT_EQ(table->getString(QStringLiteral("_VERSION")), QStringLiteral("1.01"));
}

TEST_F(PropSetupTest, NoSetupTableWithoutARegisteredPrinterOrAKnownClass)
{
    // An unregistered printer gives null, whereas an unknown class name throws.
    EXPECT_EQ(setup(5), nullptr);
    // Built directly and without registration, because the class table takes the environment as an
    // argument.
    const PrinterEnv env(1, QStringLiteral("P"), itemOf(QStringLiteral("010501")));
    EXPECT_THROW(PropClassTable::createPropSetup(QStringLiteral("rip.properties.PropSetup999901"),
                                                 i_oDir.path(), env),
                 foundation::ClassNotFoundException);
    // The digits are those of a real model, but the name belongs to the other family, so the
    // set-up factory must refuse it.
    EXPECT_THROW(PropClassTable::createPropSetup(QStringLiteral("rip.properties.PropModel010501"),
                                                 i_oDir.path(), env),
                 foundation::ClassNotFoundException);
}

} // namespace
} // namespace kelp::settings::modeltest
