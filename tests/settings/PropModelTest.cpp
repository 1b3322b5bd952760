// The per-model capability tables: every model's values without a file, a file that overrides
// single keys, the upgrade of an older file, a refused file, and the queries derived from the
// keys.
#include "ModelTestSupport.h"

#include "settings/AbPropModelF.h"
#include "settings/AbPropModelV.h"

#include "foundation/lang/ClassNotFoundException.h"
#include "foundation/logging/ModelLiteral.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

namespace kelp::settings::modeltest {
namespace {

// The values each model fills, laid out as one column per model (models sharing a column have
// identical tables); T/F are flags, quotes mark texts, an empty cell a key the model lacks.
const char *const kRollTable = R"(
key|010201|010301|010302|010401|010501|010502/010503|012201|020201/020202/020203/020301|050101|070101
Cmd_VQX_Level|2|2|2|2|3|3|2|2|2|2
F_EdgeExtend|T|T|T|T|T|T|T|F|T|F
F_Separation|T|F|F|T|F|F|F|F|F|F
F_AutoSpecialColorComposition|F|F|T|F|T|T|F|F|T|F
F_AutoSpecialColorCompositionQuality|F|F|T|F|T|T|F|F|F|F
F_AutoPowerOff|F|F|F|F|T|T|F|F|F|F
P_1284|T|F|F|F|F|F|F|F|F|F
P_1394|F|T|T|T|F|F|T|T|T|T
P_USB2|F|F|F|F|T|T|F|F|F|T
S_MediaSize|F|T|T|T|T|T|T|T|T|T
S_MediaPos|F|F|T|F|T|T|F|F|F|F
S_PreHeater|F|T|T|F|T|T|F|F|F|F
S_PrintHeater|F|T|T|F|T|T|F|F|F|F
S_AfterHeater|F|F|F|F|T|T|F|F|F|F
S_HeadWiper|F|T|T|T|T|T|T|T|F|T
O_MediaCut|T|T|T|T|T|T|T|F|F|F
O_OverprintingOptimize|F|T|T|F|T|T|T|T|F|T
O_NozzleCheckPrint|F|F|F|F|F|F|F|T|F|T
O_AdsorbFanCtrl|F|F|T|F|F|F|F|F|F|F
O_AdsorbFanCtrl_5|F|F|F|F|T|T|F|F|F|F
O_PrintDirection|T|T|T|T|T|T|T|T|F|T
O_ScanPauseTime|T|T|T|T|T|T|T|T|F|T
O_InkType|F|F|F|T|F|F|F|T|F|T
O_AfterFeed|F|F|F|F|F|F|F|F|T|F
O_UseHeadunit|F|F|F|F|T|T|F|F|F|F
O_HeaterStandBy|F|F|F|F|T|T|F|F|F|F
O_HeaterOff|F|F|F|F|T|T|F|F|F|F
O_UvIrradiation|F|F|F|F|F|F|F|F|T|F
O_UvIlluminationValue|||||||||50,75,100|
D_FeedCorrection|T|T|T|T|T|T|T|T|F|T
D_PreHeaterTemp|F|T|T|F|T|T|F|F|F|F
D_PrintHeaterTemp|F|T|T|F|T|T|F|F|F|F
D_AfterHeaterTemp|F|F|F|F|T|T|F|F|F|F
D_MediaFeedSpeed|F|F|F|F|T|T|F|F|F|F
C_DefaultCmykProfile|"TalvorCMYK.icm"|"WideTalvorCMYK.icm"|"WideTalvorCMYK.icm"|"TalvorCMYK.icm"|"WideTalvorCMYK.icm"|"WideTalvorCMYK.icm"|"TalvorCMYK.icm"|"TalvorCMYK.icm"|"WideTalvorCMYK.icm"|"TalvorCMYK.icm"
MIN_FeedCorrection|-100|-255|-255|-100|-255|-255|-255|-100||-100
MAX_FeedCorrection|100|255|255|100|255|255|255|100||100
MIN_PreHeaterTemp||20|20||20|20||||
MIN_PrintHeaterTemp||20|20||20|20||||
MAX_PreHeaterTemp||60|60||60|60||||
MAX_PrintHeaterTemp||60|60||60|60||||
MIN_AfterHeaterTemp|||||20|20||||
MAX_AfterHeaterTemp|||||75|75||||
MIN_MediaFeedSpeed|||||10|10||||
MAX_MediaFeedSpeed|||||200|200||||
MAX_MediaScanSize|1300|1600|2500|1800|2500|3250|1600|1600|1100|1800
FF_Margin|0|50|50|100|50|50|50|100|100|100
A_TwinRoll|F|F|T|F|T|T|F|F|F|F
)";

// Same layout as the roll table, with one column for each flatbed model or group of models. Lists
// such as 40,60,100 can stand in a cell because the cells are parted by "|" and not by commas. A
// row may end in an empty cell, so the closing "|" has to stay or the column lookup runs past the
// end of the row.
const char *const kFlatbedTable = R"(
key|030201/030202|030203|030204|040201|040202|040203|060101|060102|060103|060104|060105|060106|060201
F_Paneling|F|F|F|F|F|F|T|T|T|T|T|T|T
F_EdgeExtend|F|F|F|F|F|F|T|T|T|T|T|T|T
F_ConditionPrint|F|F|F|F|F|F|T|T|T|T|T|T|T
F_Composition|F|F|F|F|T|F|T|T|T|T|T|T|T
F_AutoDischargeComposition|F|F|T|F|F|T|F|F|F|F|F|F|F
F_Border|F|F|F|F|F|F|T|T|T|T|T|T|T
F_AutoSpecialColorComposition|F|F|F|F|T|F|T|T|T|T|T|T|T
F_End_Operation|F|F|F|F|F|F|F|F|F|F|F|F|T
P_1394|T|T|T|T|T|T|T|T|T|T|F|T|F
P_USB2|F|F|F|F|F|F|F|F|F|F|T|F|T
S_LEDPointer|F|F|F|T|T|T|T|F|F|F|F|T|F
S_PrintHeater|F|F|F|T|T|T|F|F|F|F|F|F|F
S_HeadWiper|T|T|T|T|T|T|F|F|F|F|F|F|F
O_OverprintingOptimize|T|T|T|T|T|T|F|F|F|F|F|F|F
O_PrintDirection|T|T|T|T|T|T|F|F|F|F|T|F|T
O_ScanPauseTime|T|T|T|T|T|T|F|F|F|F|F|F|F
O_Discharge|F|F|T|F|F|T|F|F|F|F|F|F|F
O_AfterFeed|F|F|F|F|F|F|F|T|F|F|F|F|F
O_UvIrradiation|F|F|F|F|F|F|T|F|F|F|T|T|T
O_UvIlluminationValue|||||||50,75,100||||40,60,100|50,54,57,60,64,67,70,74,77,80,84,87,90,94,97,100|40,60,100
O_DotSize|F|F|F|F|F|F|F|F|F|F|T|F|F
O_DEF_DotSize|||||||||||1,2,4||
MIN_DotSize|||||||||||1||
MAX_DotSize|||||||||||12||
D_FeedCorrection|T|T|T|T|T|T|F|F|F|F|F|F|F
D_PrintHeaterTemp|F|F|F|T|T|T|F|F|F|F|F|F|F
C_DefaultCmykProfile|"WideTalvorCMYK.icm"|"WideTalvorCMYK.icm"|"WideTalvorCMYK.icm"|"TalvorCMYK.icm"|"WideTalvorCMYK.icm"|"TalvorCMYK.icm"|"WideTalvorCMYK.icm"|"WideTalvorCMYK.icm"|"WideTalvorCMYK.icm"|"WideTalvorCMYK.icm"|"WideTalvorCMYK.icm"|"WideTalvorCMYK.icm"|"WideTalvorCMYK.icm"
MIN_FeedCorrection|-100|-100|-100|-255|-255|-255|||||||
MAX_FeedCorrection|100|100|100|255|255|255|||||||
MIN_PrintHeaterTemp||||20|20|20|||||||
MAX_PrintHeaterTemp||||60|60|60|||||||
A_PositionAdjustmentLED|F|T|T|T|T|T|F|F|F|F|F|F|F
A_PositionAdjustmentRegisterMark|F|F|F|F|F|F|T|F|F|F|F|T|F
AreaScan|1860|1860|1860|610|610|610|605|605|1300|1600|1605|605|1605
AreaFeed|1010|1010|1010|420|420|420|505|505|2600|2600|3110|505|3110
)";

// Keys with one value for every model, and for every model of a kind.
const char *const kEveryModel[][2] = {
    {"F_InkUsed", "true"}, {"P_USB_PARA", "false"}, {"P_FILE", "true"},
    {"S_ExternalHeater", "false"}, {"O_FastPrint", "true"}, {"O_Overprinting", "true"},
    {"C_DefaultRgbProfile", "sRGB.icm"}, {"E_CpsiMemLevel", "0"}, {"_VERSION", "1.26"},
};
// None of these keys has a row in the roll table. If one were given in both places, the cell from
// the table would win, because the rows are inserted last.
const char *const kEveryRoll[][2] = {
    {"Is_Vertical", "true"}, {"F_Paneling", "true"}, {"F_Tiling", "true"},
    {"F_ConditionPrint", "true"}, {"F_Composition", "false"},
    {"F_AutoDischargeComposition", "false"}, {"F_Border", "true"}, {"F_End_Operation", "false"},
    {"S_LEDPointer", "false"}, {"O_Discharge", "false"}, {"O_DotSize", "false"},
};
// Some keys here, such as Cmd_VQX_Level, vary among the roll models and so are rows of the roll
// table instead. O_SeqColorPrint and AreaDispOrgLT appear in no roll list, so a roll model that
// held them would fail the exact comparison.
const char *const kEveryFlatbed[][2] = {
    {"Is_Vertical", "false"}, {"Cmd_VQX_Level", "2"}, {"F_Tiling", "false"},
    {"F_Separation", "false"}, {"F_AutoSpecialColorCompositionQuality", "false"},
    {"F_AutoPowerOff", "false"}, {"P_1284", "false"}, {"S_MediaSize", "false"},
    {"S_MediaPos", "false"}, {"S_PreHeater", "false"}, {"S_AfterHeater", "false"},
    {"O_MediaCut", "false"}, {"O_NozzleCheckPrint", "false"}, {"O_AdsorbFanCtrl", "false"},
    {"O_AdsorbFanCtrl_5", "false"}, {"O_InkType", "false"}, {"O_UseHeadunit", "false"},
    {"O_HeaterStandBy", "false"}, {"O_HeaterOff", "false"}, {"D_PreHeaterTemp", "false"},
    {"D_AfterHeaterTemp", "false"}, {"D_MediaFeedSpeed", "false"}, {"O_SeqColorPrint", "false"},
    {"AreaDispOrgLT", "false"},
};

// The whole expected key table of every model, from the layouts above.
QMap<QString, QMap<QString, QString>> expectedTables()
{
    // Keyed by the six-digit model code, then by property key. Values are kept as the text that a
    // properties file would hold.
    QMap<QString, QMap<QString, QString>> tables;
    // The second parameter is generic because the two arrays of kind keys differ in length, and
    // passing them by reference keeps that length for the range loop.
    auto addColumns = [&tables](const char *layout, const auto &kindKeys) {
        // The raw string begins with a line break right after its opening parenthesis. Trimming
        // removes it, so the first line is the header and not an empty text.
        QStringList lines = QString::fromLatin1(layout).trimmed().split(QLatin1Char('\n'));
        // Taking the header out leaves just key rows in lines. Dropping its leading "key" cell
        // makes column 0 the first model, which is why the cell lookup below adds 1.
        const QStringList columns = lines.takeFirst().split(QLatin1Char('|')).mid(1);
        for (int column = 0; column < columns.size(); ++column) {
            // A shared header such as 010502/010503 gives two model codes, and each gets its own
            // full table filled from the same column.
            for (const QString &modelKey : columns[column].split(QLatin1Char('/'))) {
                QMap<QString, QString> &table = tables[modelKey];
                // The order of the three steps matters: insert replaces an earlier value, so the
                // kind keys override the general ones and the cells override both.
                for (const auto &pair : kEveryModel)
                    table.insert(QString::fromLatin1(pair[0]), QString::fromLatin1(pair[1]));
                for (const auto &pair : kindKeys)
                    table.insert(QString::fromLatin1(pair[0]), QString::fromLatin1(pair[1]));
                for (const QString &line : lines) {
                    const QStringList cells = line.split(QLatin1Char('|'));
                    // Cell 0 is the key name. For 050101, column 8 of the roll table, the row
                    // O_UvIlluminationValue is read at cells[9] and gives 50,75,100.
                    QString cell = cells[column + 1];
                    // An empty cell leaves the key out instead of storing an empty text. The tests
                    // compare whole maps, where a missing key and an empty value are different.
                    if (cell.isEmpty())
                        continue;
                    // The cell must be exactly T or F to count as a flag. A quoted text loses its
                    // first and last character, so "TalvorCMYK.icm" is stored without quotes, and
                    // numbers and lists pass through unchanged.
                    if (cell == QLatin1String("T"))
                        cell = QStringLiteral("true");
                    else if (cell == QLatin1String("F"))
                        cell = QStringLiteral("false");
                    else if (cell.startsWith(QLatin1Char('"')))
                        cell = cell.mid(1, cell.size() - 2);
                    table.insert(cells[0], cell);
                }
            }
        }
    };
    // The two layouts name different models, 14 in each, so neither call touches a table that the
    // other has filled.
    addColumns(kRollTable, kEveryRoll);
    addColumns(kFlatbedTable, kEveryFlatbed);
    return tables;
}

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class PropModelTest : public ModelFixture {};

// The comparison covers the whole table, so a key too many fails just as a missing or wrong one
// does. When a model gains a key, the layouts above must gain it too.
TEST_F(PropModelTest, WithoutAFileEveryModelHoldsExactlyItsOwnValues)
{
    const auto expected = expectedTables();
    // 14 roll and 14 flatbed models. A code typed twice in the headers would merge two columns
    // into one table and lower this number.
    ASSERT_EQ(expected.size(), 28);
    for (const char *code : foundation::ModelLiteral::MODEL_ALL) {
        const QString modelKey = QString::fromLatin1(code);
        SCOPED_TRACE(code);
        // QMap::value() returns an empty map for an unknown code, so a model without a column
        // would otherwise show up as a confusing list of surplus keys.
        ASSERT_TRUE(expected.contains(modelKey));
        const std::shared_ptr<AbPropModel> table = model(modelKey);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(tableOf(*table), expected.value(modelKey));
        // The code splits after four digits: 010501 gives the model code 0105 and the sub code 01.
        EXPECT_EQ(table->getModelCode(), modelKey.left(4));
        EXPECT_EQ(table->getModelSubCode(), modelKey.mid(4));
        // The first two digits decide the kind: 03, 04 and 06 are flatbeds, while 01, 02, 05 and
        // 07 are roll models. A new family needs an entry here if it is a flatbed.
        EXPECT_EQ(table->isFlat(), modelKey.startsWith(QLatin1String("03")) ||
                                       modelKey.startsWith(QLatin1String("04")) ||
                                       modelKey.startsWith(QLatin1String("06")));
        // The path is set even though no file is there, so it tells where a file would be looked
        // for.
        EXPECT_EQ(table->getPath(), modelFile(modelKey));
        // The system never creates the file itself.
        EXPECT_FALSE(QFileInfo::exists(modelFile(modelKey)));
    }
    // Checked once after the loop, so it covers every model: a missing file is a normal state and
    // must not bring up a message or a question.
    EXPECT_TRUE(i_oPresenter.messages().isEmpty());
    EXPECT_TRUE(i_oPresenter.questions().isEmpty());
}

TEST_F(PropModelTest, ACurrentFileOverridesSingleKeysAndIsNotRewritten)
{
    // The stored version equals the 1.26 of the expected tables, so no upgrade is due. F_Tiling is
    // true for each roll model by default, which makes the stored false visible.
    const QByteArray stored = "#Model setting(Model 010501)\r\n_VERSION=1.26\r\nF_Tiling=false\r\n";
    writeBytes(modelFile(QStringLiteral("010501")), stored);

    const std::shared_ptr<AbPropModel> table = model(QStringLiteral("010501"));

    // Start from the full table of the model and change the one key. All keys that the file does
    // not mention must still have the model's values.
    QMap<QString, QString> expected = expectedTables().value(QStringLiteral("010501"));
    expected.insert(QStringLiteral("F_Tiling"), QStringLiteral("false"));
    EXPECT_EQ(tableOf(*table), expected);
    // A byte comparison also covers the comment line and the line ends. A rewrite that completed
    // the file would add dozens of keys and fail here.
    EXPECT_EQ(readBytes(modelFile(QStringLiteral("010501"))), stored);
}

TEST_F(PropModelTest, AnOlderFileIsCompletedWithTheModelValuesAndSaved)
{
    // Version 1.25 is one step behind 1.26. Both stored values differ from the defaults of 010501,
    // which are true for F_Tiling and 2500 for MAX_MediaScanSize, so it shows whether the upgrade
    // keeps them.
    writeBytes(modelFile(QStringLiteral("010501")),
               "#old\r\n_VERSION=1.25\r\nF_Tiling=false\r\nMAX_MediaScanSize=2000\r\n");

    const std::shared_ptr<AbPropModel> table = model(QStringLiteral("010501"));

    // The expected _VERSION comes from the model's table and is 1.26, so the stored 1.25 must be
    // replaced while the other two stored values survive.
    QMap<QString, QString> expected = expectedTables().value(QStringLiteral("010501"));
    expected.insert(QStringLiteral("F_Tiling"), QStringLiteral("false"));
    expected.insert(QStringLiteral("MAX_MediaScanSize"), QStringLiteral("2000"));
    EXPECT_EQ(tableOf(*table), expected);

    // Reads the file back through a separate object, so the checks below concern what was written
    // and not what the table holds in memory.
    SortedProperties saved;
    ASSERT_TRUE(saved.load(readBytes(modelFile(QStringLiteral("010501")))));
    EXPECT_EQ(saved.getProperty(QStringLiteral("_VERSION")), QStringLiteral("1.26"));
    // The file held three keys before. Equal sizes mean that the whole completed table was saved,
    // not just the stored keys with a new version.
    EXPECT_EQ(saved.size(), expected.size());
    EXPECT_EQ(saved.getProperty(QStringLiteral("F_Tiling")), QStringLiteral("false"));
    // This key was not in the older file, so its value can only have come from the model.
    EXPECT_EQ(saved.getProperty(QStringLiteral("D_MediaFeedSpeed")), QStringLiteral("true"));
}

TEST_F(PropModelTest, AFileWithoutVersionIsRefusedAndLendsNoKeys)
{
    // There is no _VERSION line. F_Tiling=false is the probe: if the refused file lent its keys,
    // the table would differ from the model's default of true.
    writeBytes(modelFile(QStringLiteral("010501")), "#foreign\r\nF_Tiling=false\r\n");

    const std::shared_ptr<AbPropModel> table = model(QStringLiteral("010501"));

    EXPECT_EQ(tableOf(*table), expectedTables().value(QStringLiteral("010501")));
    // An assertion that stops the test, because last() must not be called on an empty list.
    ASSERT_FALSE(i_oPresenter.messages().isEmpty());
    EXPECT_TRUE(i_oPresenter.messages().last().contains(QStringLiteral("Written by")));
}

TEST_F(PropModelTest, AnExplicitOrientationStaysAsStored)
{
    // Each case stores the opposite of the model's default: 030201 is a flatbed with Is_Vertical
    // false, and 010201 is a roll model with it true. isFlat() has to follow the stored key and
    // not the digits of the model code.
    const struct {
        const char *code;
        const char *stored;
        bool vertical;
    } cases[] = {{"030201", "true", true}, {"010201", "false", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        // The first text is wrapped in a QByteArray so that + joins texts; two plain character
        // pointers cannot be added.
        writeBytes(modelFile(QString::fromLatin1(c.code)),
                   QByteArray("_VERSION=1.26\r\nIs_Vertical=") + c.stored + "\r\n");
        const std::shared_ptr<AbPropModel> table = model(QString::fromLatin1(c.code));
        EXPECT_EQ(table->isVertical(), c.vertical);
        EXPECT_EQ(table->isFlat(), !c.vertical);
    }
}

// The expected answers for one model. The cases below fill the fields by position, so a new field
// must be added at the same place in every row.
struct DerivedCase {
    const char *code;
    // The two heater counts can differ. 040201 reports a status count of 2 but one appliable
    // heater, while 010501 has 3 for both.
    int heaterStatusCount;
    int appliableHeaterCount;
    // In the cases below this agrees with D_FeedCorrection, and heaterAdjustable agrees with
    // D_PrintHeaterTemp.
    bool deviceAdjustable;
    bool heaterAdjustable;
    // In the cases below this is true where F_AutoSpecialColorComposition is set and F_Composition
    // is not. With both set, as for 040202, the model is layered instead, so the two answers are
    // never true together here.
    bool simultaneous;
    bool layered;
    // Empty for a model whose table lacks O_UvIlluminationValue; dotSizes is likewise empty
    // without O_DEF_DotSize.
    QList<int> uv;
    QList<int> dotSizes;
};

TEST_F(PropModelTest, DerivedQueriesFollowTheKeysOfEachModel)
{
    // The same sixteen numbers as the 060106 cell in the flatbed table, so both places must change
    // together.
    const QList<int> uv16{50, 54, 57, 60, 64, 67, 70, 74, 77, 80, 84, 87, 90, 94, 97, 100};
    const DerivedCase cases[] = {
        {"010501", 3, 3, true, true, true, false, {}, {}},
        {"040201", 2, 1, true, true, false, false, {}, {}},
        {"010201", 0, 0, true, false, false, false, {}, {}},
        {"010301", 2, 2, true, true, false, false, {}, {}},
        {"010302", 2, 2, true, true, true, false, {}, {}},
        {"010502", 3, 3, true, true, true, false, {}, {}},
        {"050101", 0, 0, false, false, true, false, {50, 75, 100}, {}},
        {"030201", 0, 0, true, false, false, false, {}, {}},
        {"040202", 2, 1, true, true, false, true, {}, {}},
        {"060101", 0, 0, false, false, false, true, {50, 75, 100}, {}},
        {"060105", 0, 0, false, false, false, true, {40, 60, 100}, {1, 2, 4}},
        {"060106", 0, 0, false, false, false, true, uv16, {}},
        {"060201", 0, 0, false, false, false, true, {40, 60, 100}, {}},
    };
    for (const DerivedCase &c : cases) {
        SCOPED_TRACE(c.code);
        const std::shared_ptr<AbPropModel> table = model(QString::fromLatin1(c.code));
        EXPECT_EQ(table->getHeaterStatusCount(), c.heaterStatusCount);
        EXPECT_EQ(table->getAppliableHeaterCount(), c.appliableHeaterCount);
        EXPECT_EQ(table->isDeviceAdjustable(), c.deviceAdjustable);
        EXPECT_EQ(table->isHeaterAdjustable(), c.heaterAdjustable);
        EXPECT_EQ(table->isSimultaneouslyCompositionable(), c.simultaneous);
        EXPECT_EQ(table->isLayeredCompositionable(), c.layered);
        EXPECT_EQ(table->getUvIlluminationValue(), c.uv);
        // The expected texts are built from the expected numbers, so both getters must agree in
        // order and length: 50,75,100 becomes "50", "75", "100", and no numbers give no texts.
        QStringList uvTexts;
        for (int value : c.uv)
            uvTexts.append(QString::number(value));
        EXPECT_EQ(table->getUvIlluminationString(), uvTexts);
        EXPECT_EQ(table->getDotSizeDefault(), c.dotSizes);
        // These three answers are the same for each case, so they are not fields of DerivedCase.
        EXPECT_TRUE(table->isPagesJobEditable());
        EXPECT_TRUE(table->isColorReplaceable());
        EXPECT_EQ(table->getDefaultRgbProfileName(), QStringLiteral("sRGB.icm"));
    }
}

TEST_F(PropModelTest, EveryFlatbedSixSeriesModelIsLayeredAndNotDeviceAdjustable)
{
    // Walks the full model list, so 060102, 060103 and 060104, which have no row in the derived
    // cases, are checked as well, and so is a model added to the family later.
    for (const char *code : foundation::ModelLiteral::MODEL_ALL) {
        const QString modelKey = QString::fromLatin1(code);
        if (!modelKey.startsWith(QLatin1String("06")))
            continue;
        SCOPED_TRACE(code);
        const std::shared_ptr<AbPropModel> table = model(modelKey);
        EXPECT_FALSE(table->isDeviceAdjustable());
        EXPECT_FALSE(table->isSimultaneouslyCompositionable());
        EXPECT_TRUE(table->isLayeredCompositionable());
    }
}

TEST_F(PropModelTest, AListWithAnElementThatIsNoIntegerReadsEmpty)
{
    // One bad element empties the whole list instead of being skipped: 40,x,100 does not read as
    // 40,100. An empty element and a space before a number count as bad too, while negative
    // numbers are accepted and the order is kept.
    const struct {
        const char *stored;
        QList<int> expected;
    } cases[] = {
        {"40,x,100", {}},
        {"40,,100", {}},
        {"40, 60", {}},
        {"", {}},
        {"7", {7}},
        {"-3,0,12", {-3, 0, 12}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        // Model 060105 has defaults for both keys, 40,60,100 and 1,2,4. An empty result therefore
        // shows that the stored text replaced the default, even when that text is empty. The file
        // is rewritten in each pass and has to be read anew by model().
        writeBytes(modelFile(QStringLiteral("060105")),
                   QByteArray("_VERSION=1.26\r\nO_UvIlluminationValue=") + c.stored +
                       "\r\nO_DEF_DotSize=" + c.stored + "\r\n");
        const std::shared_ptr<AbPropModel> table = model(QStringLiteral("060105"));
        EXPECT_EQ(table->getUvIlluminationValue(), c.expected);
        EXPECT_EQ(table->getDotSizeDefault(), c.expected);
    }
}

TEST_F(PropModelTest, OnlyTheCompiledModelClassesExist)
{
    // Near misses of a valid name: an unknown code, no code, no package prefix, text after the
    // code, and a class of the other family. The whole name has to match.
    const char *const names[] = {
        "rip.properties.PropModel999999", "rip.properties.PropModel", "PropModel010501",
        "rip.properties.PropModel010501/../x", "rip.properties.PropSetup010501",
    };
    for (const char *name : names) {
        SCOPED_TRACE(name);
        // The model item passed along is a valid one, so the name is the one thing that can cause
        // the exception.
        EXPECT_THROW(PropClassTable::createPropModel(QString::fromLatin1(name),
                                                     itemOf(QStringLiteral("010501"))),
                     foundation::ClassNotFoundException);
    }
    // 070101 is a roll model and 030204 a flatbed. dynamic_cast gives null for the wrong class, so
    // this ties each kind to its base class.
    EXPECT_NE(dynamic_cast<AbPropModelV *>(model(QStringLiteral("070101")).get()), nullptr);
    EXPECT_NE(dynamic_cast<AbPropModelF *>(model(QStringLiteral("030204")).get()), nullptr);
}

TEST_F(PropModelTest, ACloneHasItsOwnKeysAndTheSameClass)
{
    const std::shared_ptr<AbPropModel> table = model(QStringLiteral("040203"));
    // The clone comes back as the general property type, so the cast below is needed to show that
    // the class was kept.
    std::unique_ptr<AbTextProperty> copy = table->clone();
    ASSERT_NE(dynamic_cast<AbPropModelF *>(copy.get()), nullptr);
    EXPECT_TRUE(table->equals(copy.get()));
    // F_Tiling is false for each flatbed by default. Setting it in the copy and reading false from
    // the source shows that the two do not share their keys.
    copy->set(QStringLiteral("F_Tiling"), true);
    EXPECT_FALSE(table->getBoolean(QStringLiteral("F_Tiling")));
}

} // namespace
} // namespace kelp::settings::modeltest
