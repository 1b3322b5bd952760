// The condition store of one printer and method over a temporary installation: adding with the
// printer's default documents, the name rules, letter case, the limit, the default condition,
// copy, rename and removal.
#include "ConditionTestSupport.h"

#include "jobmodel/AbXmlArea.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlPrint.h"

#include "settings/ClProfileControler.h"
#include "settings/ClProfileControlers.h"
#include "settings/DbRecord.h"
#include "settings/DeviceProfile.h"

#include "foundation/AbConditionWindow.h"
#include "foundation/values/STRING.h"

#include <gtest/gtest.h>

namespace kelp::conditions::conditiontest {
namespace {

using jobmodel::PropCondition;

// Checks a controller's answers against three outside views: the condition folders on disk, the
// ports held by the fake hot folder i_oHot, and the messages kept by i_oPresenter. Tests get a
// controller from editable() or controler(), or build folders by hand through writeCondition().
// Controllers keep a list of conditions apart from the disk, so folders made by hand are written
// before the controller is fetched, or the registries are disposed in between. Tests that compare
// messages call forget() wherever earlier ones would count. The last test swaps in a recording
// window class to watch the calls that reach a window.
class ConditionControlerTest : public ConditionFixture {
protected:
    // A condition folder made by hand, with its flags.
    void writeCondition(int method, const QString &name, bool removable, int port = 0)
    {
        // The folder path carries the name and the method; the flags saved below go into that same
        // folder. The helper returns void because ASSERT_TRUE can only be used in a function
        // without a return value.
        const QString dir = conditionDir(name, method);
        QDir().mkpath(dir);
        PropCondition flags(1, dir, removable);
        // Port 0 stands for a condition without a hot folder, so the two flags always agree: port
        // 5 gives HotFolder true and PortNo 5, the default gives false and 0.
        flags.set(QStringLiteral("HotFolder"), port != 0);
        flags.set(QStringLiteral("PortNo"), port);
        ASSERT_TRUE(flags.saveProperty());
    }
};

TEST_F(ConditionControlerTest, AddMakesTheFolderWithTheDefaultDocuments)
{
    // editable() can give a null controller, and the rest of the test dereferences it, so this has
    // to be checked with ASSERT.
    const auto cl = editable(MethodLiteral::IDX_COLOR);
    ASSERT_NE(cl, nullptr);
    ASSERT_TRUE(cl->addCondition(QStringLiteral("Test"), true, &i_oTarget));

    const QString dir = conditionDir(QStringLiteral("Test"));
    // The comparison is exact: a leftover temporary or backup file fails it just as a missing
    // document does.
    EXPECT_EQ(filesOf(dir),
              (QStringList{jobmodel::AbXmlArea::getFileName(), QStringLiteral("Condition.properties"),
                           QStringLiteral("EditParam.xml"), QStringLiteral("PrintParam.xml"),
                           QStringLiteral("SpoolInfo.xml")}));
    // The second argument of addCondition() ends up here as the Removable flag; the copy test
    // passes false to get a condition that is not removable.
    EXPECT_TRUE(flags(dir).contains(QStringLiteral("Removable=true")));
    EXPECT_TRUE(flags(dir).contains(QStringLiteral("HotFolder=false")));
    EXPECT_EQ(cl->enumAllCondition(), QStringList{QStringLiteral("Test")});
    EXPECT_TRUE(i_oHot.sCall_l.isEmpty()) << "adding binds no hot folder";

    // The documents are read back from disk with the printer's default profiles.
    const std::shared_ptr<PropCondition> condition = cl->getProperty(QStringLiteral("Test"));
    ASSERT_NE(condition, nullptr);
    const auto print = condition->getPrintParam();
    ASSERT_NE(print, nullptr);
    const auto device = settings::ClProfileControlers::getInstance().getControler(1);
    ASSERT_NE(device, nullptr);
    // Both codes may be absent, and two empty optionals compare equal, so without this check the
    // next comparison could pass with no profile at all.
    ASSERT_TRUE(device->getDefaultProfileCode().has_value());
    EXPECT_EQ(print->getDeviceProfileCode(), device->getDefaultProfileCode());
    EXPECT_EQ(print->getDeviceProfileName(),
              device->getProfileName(device->getDefaultProfileCode()));
    EXPECT_EQ(print->getSpecialColorset(), 0);
    const auto edit = condition->getEditParam();
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(edit->getRgbProfileName().isEmpty());
    EXPECT_FALSE(edit->getCmykProfileName().isEmpty());
    EXPECT_NE(condition->getAreaParam(), nullptr);
}

TEST_F(ConditionControlerTest, NamesAreOneConditionInAnyLetterCase)
{
    const auto cl = editable(MethodLiteral::IDX_COLOR);
    ASSERT_TRUE(cl->addCondition(QStringLiteral("Test"), true, nullptr));
    // Kept as a shared pointer so that the loop can compare addresses: a lookup in another letter
    // case must give this very object, not a second one with equal values.
    const auto held = cl->getProperty(QStringLiteral("Test"));

    for (const char *variant : {"TEST", "test", "tEsT"}) {
        SCOPED_TRACE(variant);
        const QString name = QString::fromLatin1(variant);
        EXPECT_TRUE(cl->isExistCondition(name));
        EXPECT_EQ(cl->getProperty(name), held);
        // Adding a name that exists counts as success but changes nothing, whereas copying onto it
        // is a failure. The folder listing after the loop shows that no variant made a folder of
        // its own.
        ASSERT_TRUE(cl->addCondition(name, true, nullptr)) << "an existing condition is kept";
        EXPECT_FALSE(cl->copyCondition(QStringLiteral("Test"), name)) << "no copy onto itself";
    }
    EXPECT_EQ(QDir(methodDir(MethodLiteral::IDX_COLOR)).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Test")});
    // The name keeps the letter case it was first added with, even after lookups and adds as TEST,
    // test and tEsT.
    EXPECT_EQ(held->getName(), QStringLiteral("Test"));

    // A folder made outside the program is found by name and listed from then on.
    QDir().mkpath(conditionDir(QStringLiteral("Outside")));
    // This must come before the lookup below, because getProperty() is what brings the folder into
    // the list. The lookup uses capitals, yet the listed name is the folder's own spelling.
    EXPECT_FALSE(cl->enumAllCondition().contains(QStringLiteral("Outside")));
    ASSERT_NE(cl->getProperty(QStringLiteral("OUTSIDE")), nullptr);
    EXPECT_EQ(cl->enumAllCondition(), (QStringList{QStringLiteral("Outside"), QStringLiteral("Test")}));
}

TEST_F(ConditionControlerTest, NameRules)
{
    const auto cl = controler(MethodLiteral::IDX_COLOR);
    // The longest name whose file "<name>.properties" still fits 260 characters of path.
    const int fit = 260 - 1 - int(qstrlen(".properties")) - int(methodDir(0).size());
    // The two bounds hold when the method folder's path has 33 to 237 characters. A path of 60,
    // for instance, gives 260 - 1 - 11 - 60 = 188.
    ASSERT_GT(fit, 10);
    // With fit at most 215, the PathTooLong case has at most 216 characters and so stays shorter
    // than the 217 of PrinterNameTooLong.
    ASSERT_LT(fit, 216) << "the fixture's folder is too short to reach the path limit";
    struct Case {
        const char *name;
        QString text;
        const char *message;  // nullptr: accepted
    };
    // Only one kind of fault is reported at a time: "a:b,c" names the colon and leaves out the
    // comma. Within a kind, the characters come in the checker's order and not the text's, so
    // "|a*b\" gives \, * and |. Dots and blanks are refused at the ends of a name but allowed
    // inside, as in "a. b".
    const Case cases[] = {
        {"Plain", QStringLiteral("Printer 1 gloss"), nullptr},
        {"Empty", QString(), "No name."},
        {"ColonBeforeComma", QStringLiteral("a:b,c"), "Invalid [:]."},
        {"CommaAlone", QStringLiteral("a,b"), "Invalid [,]."},
        {"FileCharactersInOrder", QStringLiteral("|a*b\\"), "Invalid [\\*|]."},
        {"Exclamation", QStringLiteral("a!"), "Invalid [!]."},
        {"Dot", QStringLiteral("."), "Invalid [.]."},
        {"DotDot", QStringLiteral(".."), "Invalid [.]."},
        {"TrailingDot", QStringLiteral("name."), "Invalid [.]."},
        {"TrailingBlank", QStringLiteral("name "), "Invalid [ ]."},
        {"LeadingBlank", QStringLiteral(" name"), "Invalid [ ]."},
        {"InnerDotAndBlank", QStringLiteral("a. b"), nullptr},
        {"FitsThePath", QString(fit, QLatin1Char('x')), nullptr},
        {"PathTooLong", QString(fit + 1, QLatin1Char('x')), "Too long."},
        {"PrinterNameTooLong", QString(217, QLatin1Char('x')), "Too long."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new STRING for each case, so a text left by the case before cannot pass for this
        // one's.
        foundation::STRING message;
        EXPECT_EQ(cl->checkConditionName(c.text, message), c.message == nullptr);
        // An accepted name must leave the message empty; a null and an empty QString compare
        // equal, so either will do.
        EXPECT_EQ(message.getString(),
                  c.message ? QString::fromLatin1(c.message) : QString());
    }
}

TEST_F(ConditionControlerTest, AtMostOneHundredConditions)
{
    // The folders c0 to c98 make 99. The check asks whether one more condition may be added, so it
    // is true at 99 and false once "last" makes 100.
    for (int i = 0; i < 99; ++i)
        QDir().mkpath(conditionDir(QStringLiteral("c%1").arg(i)));
    EXPECT_TRUE(controler(MethodLiteral::IDX_COLOR)->checkConditionCount());
    QDir().mkpath(conditionDir(QStringLiteral("last")));
    // The hundredth folder was made behind the controller's back. Disposing the registries makes
    // the next controller read the method folder afresh; the old one could still count 99.
    disposeConditionRegistries();
    EXPECT_FALSE(controler(MethodLiteral::IDX_COLOR)->checkConditionCount());
}

TEST_F(ConditionControlerTest, TheDefaultConditionIsTheFirstNotRemovableOne)
{
    // "0" sorts before the others but is removable, so it has to be passed over. "b" is written
    // before "A" to show that name order decides and not the order of creation.
    writeCondition(MethodLiteral::IDX_COLOR, QStringLiteral("0"), true);
    writeCondition(MethodLiteral::IDX_COLOR, QStringLiteral("b"), false);
    writeCondition(MethodLiteral::IDX_COLOR, QStringLiteral("A"), false);
    writeCondition(MethodLiteral::IDX_VQX, QStringLiteral("P$v"), false);
    // The only condition of this method is removable, which must give no default at all rather
    // than fall back to it.
    writeCondition(MethodLiteral::IDX_APP_SEP, QStringLiteral("Z"), true);

    struct Case {
        const char *name;
        int printerNo;
        int method;
        const char *expected;  // nullptr: none
    };
    // Printer 2 and method 7 have no conditions here; both must answer with a null pointer, the
    // same as an existing method with an empty list.
    const Case cases[] = {
        {"ColourIsFirstInNameOrder", 1, MethodLiteral::IDX_COLOR, "A"},
        {"CommandFiles", 1, MethodLiteral::IDX_VQX, "P$v"},
        {"OnlyRemovableOnes", 1, MethodLiteral::IDX_APP_SEP, nullptr},
        {"NoneAtAll", 1, MethodLiteral::IDX_RIP_SEP, nullptr},
        {"AnotherPrinter", 2, MethodLiteral::IDX_COLOR, nullptr},
        {"NoSuchMethod", 1, 7, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto found =
            jobstore::IfConditionControlers::getInstance().getDefaultCondition(c.printerNo, c.method);
        // No condition found is turned into an empty name, so one comparison serves both the found
        // and the null cases.
        EXPECT_EQ(found ? found->getName() : QString(),
                  c.expected ? QString::fromLatin1(c.expected) : QString());
    }
    // The lookup by name through this interface ignores letter case too: "B" finds the condition
    // stored as "b".
    const auto byName =
        jobstore::IfConditionControlers::getInstance().getProperty(1, 0, QStringLiteral("B"));
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->getName(), QStringLiteral("b"));
}

TEST_F(ConditionControlerTest, CopyAndRenameGiveTheNewConditionItsOwnPort)
{
    const auto cl = editable(MethodLiteral::IDX_COLOR);
    // Added as not removable on purpose, so that the Removable flag of the copy below cannot
    // simply have been taken over from the source.
    ASSERT_TRUE(cl->addCondition(QStringLiteral("Source"), false, nullptr));
    ASSERT_TRUE(cl->forcePort(QStringLiteral("Source"), true));
    // Exactly one port is held before the copy, which makes the numbers below predictable: the
    // copy gets 2 and the renamed condition 3.
    ASSERT_EQ(i_oHot.oPort_m.size(), 1u);

    ASSERT_TRUE(cl->copyCondition(QStringLiteral("Source"), QStringLiteral("Copy")));
    const auto copy = cl->getProperty(QStringLiteral("Copy"));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->getBoolean(QStringLiteral("Removable"))) << "a copy is removable";
    EXPECT_EQ(copy->getInteger(QStringLiteral("PortNo")), 2);
    // The port must be bound to the new name in the hot folder as well as written in the flags;
    // either one alone would leave the two out of step.
    EXPECT_EQ(i_oHot.oPort_m[2].sCondition, QStringLiteral("Copy"));
    // Five is the number of files a fresh condition has in the first test, so a copy is complete
    // and carries nothing extra.
    EXPECT_EQ(filesOf(conditionDir(QStringLiteral("Copy"))).size(), 5);
    // Read again from disk (the backup copy of the source's flags did not come along).
    disposeConditionRegistries();
    const auto reread = editable(MethodLiteral::IDX_COLOR)->getProperty(QStringLiteral("Copy"));
    ASSERT_NE(reread, nullptr);
    EXPECT_TRUE(reread->getBoolean(QStringLiteral("Removable")));
    EXPECT_EQ(reread->getInteger(QStringLiteral("PortNo")), 2);

    // Fetched anew because the registries were disposed above; the controller held in cl is from
    // before that.
    const auto again = editable(MethodLiteral::IDX_COLOR);
    ASSERT_TRUE(again->renameCondition(QStringLiteral("Copy"), QStringLiteral("Renamed"), nullptr));
    EXPECT_FALSE(QFileInfo::exists(conditionDir(QStringLiteral("Copy"))));
    EXPECT_FALSE(i_oHot.oPort_m.count(2)) << "the old port is removed";
    // Renaming does not carry port 2 over: the condition gets a new number, 3, while 2 is given
    // up.
    EXPECT_EQ(again->getProperty(QStringLiteral("Renamed"))->getInteger(QStringLiteral("PortNo")), 3);
    EXPECT_EQ(again->enumAllCondition(),
              (QStringList{QStringLiteral("Renamed"), QStringLiteral("Source")}));
}

TEST_F(ConditionControlerTest, AFailedAddLeavesNothingBehind)
{
    // Printer 4's model has no profiles in the database, so it has no default device profile.
    const auto cl = editable(MethodLiteral::IDX_COLOR, 4);
    // Printer 4 does get a controller, so the failure tested here comes from the add itself.
    ASSERT_NE(cl, nullptr);
    EXPECT_FALSE(cl->addCondition(QStringLiteral("Test"), true, nullptr));
    // Disk and list are checked separately. The lookup by name at the end matters too, since it
    // would pick up a folder left on disk even if the list were empty.
    EXPECT_FALSE(QFileInfo::exists(conditionDir(QStringLiteral("Test"), 0, 4)));
    EXPECT_TRUE(cl->enumAllCondition().isEmpty());
    EXPECT_EQ(cl->getProperty(QStringLiteral("Test")), nullptr);
}

// A print document set from a device profile: its default pass, or the first of its passes when
// it gives none (-1); fast print where its default high speed is 1, and no other value; an
// absent default (-1) leaves the document's value.
TEST_F(ConditionControlerTest, ThePrintDefaultsComeFromTheProfile)
{
    const auto cl = editable(MethodLiteral::IDX_COLOR);
    ASSERT_NE(cl, nullptr);
    // The first two numbers go into the profile; pass and fast are what the print document must
    // hold afterwards.
    struct Case {
        const char *name;
        int defaultPass;
        int highSpeed;
        int pass;
        bool fast;
    };
    // In the second row -1 falls back to the first pass of {4, 8, 16}, which is 4, and high speed
    // 0 turns fast print off. In the last row high speed is -1, so the true set beforehand
    // survives.
    const Case cases[] = {
        {"its default pass and high speed", 8, 1, 8, true},
        {"no default pass: the first pass", -1, 0, 4, false},
        {"high speed 2 is no fast print", 16, 2, 16, false},
        {"no default high speed: the document's", -1, -1, 4, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<settings::DeviceProfile> profile =
            settings::DeviceProfile::createEmpty();
        settings::DbRecord record;
        record.put(QString::fromLatin1(settings::DbRecord::DEVICE_PROFILE_CODE), 7);
        record.put(QString::fromLatin1(settings::DbRecord::DEVICE_PROFILE_NAME),
                   QStringLiteral("Banner"));
        record.put(QString::fromLatin1(settings::DbRecord::MAJOR_VERSION), 3);
        for (const char *none : {settings::DbRecord::DEFAULT_DIRECTION,
                                 settings::DbRecord::DEFAULT_HALF_TONE_CODE,
                                 settings::DbRecord::DEFAULT_LAYER_COUNT})
            record.put(QString::fromLatin1(none), -1);
        record.put(QString::fromLatin1(settings::DbRecord::DEFAULT_PASS), c.defaultPass);
        record.put(QString::fromLatin1(settings::DbRecord::DEFAULT_HIGHSPEED), c.highSpeed);
        profile->setRecord(record);
        // The order counts: the first entry is the one taken when the record gives no default
        // pass.
        profile->setPasses({4, 8, 16});
        jobmodel::XmlPrint print;
        // Starts as true so that both outcomes show: the rows expecting false prove that the
        // method wrote the value, and the last row proves that it left it alone.
        print.setFastPrint(true);
        ASSERT_TRUE(cl->setDefaultPrintParam(print, profile.get()));
        EXPECT_EQ(print.getPass(), std::optional<int>(c.pass));
        EXPECT_EQ(print.getFastPrint(), std::optional<bool>(c.fast));
    }
}

// A profile default the printer cannot take (a pass past 64 or one the profile does not list, a
// direction other than 0 or 1, no layer or more than 9) is refused with a message naming the
// profile, the default and its value, and the print document keeps every value it had, its
// device profile too. The bounds themselves are taken.
TEST_F(ConditionControlerTest, AProfileDefaultThePrinterCannotTakeIsRefusedAndNothingChanges)
{
    // The message as the installation words it.
    {
        QFile installed(kelp::test::sourcePath(QStringLiteral("install/Localize/Message.properties")));
        ASSERT_TRUE(installed.open(QIODevice::ReadOnly));
        QByteArray line;
        // Stops at the wanted key or at the end of the file. At the end, line holds some other
        // text, which the ASSERT below turns into a failure.
        while (!installed.atEnd() && !line.startsWith("EJ1_PRF007_PROFILE_DEFAULT="))
            line = installed.readLine();
        ASSERT_TRUE(line.startsWith("EJ1_PRF007_PROFILE_DEFAULT="));
        QFile messages(i_oDir.path() + QStringLiteral("/Localize/Message.properties"));
        // Append keeps the texts the temporary installation already has; opening for writing alone
        // would empty the file.
        ASSERT_TRUE(messages.open(QIODevice::Append));
        messages.write(line);
        messages.close();
        // Comes after close(), which flushes the line to disk, so that the localizer can find it
        // when the texts are next needed.
        foundation::MsgLocalizer::resetForTest();
    }
    const auto cl = editable(MethodLiteral::IDX_COLOR);
    ASSERT_NE(cl, nullptr);
    struct Case {
        const char *name;
        int pass;
        int direction;
        int layers;
        const char *refused;  // "<field> <value>" named by the message; empty when taken
    };
    // Each refused row has a single bad value, so the message can name only that one. Pass 12 is
    // below the limit of 64 but missing from the profile's list {4, 8, 16, 64}. The last two rows
    // sit on the bounds: direction 0 and 1, layers 1 and 9, and 64 as the highest pass.
    const Case cases[] = {
        {"PassPastTheMost", 65, 0, 1, "DefaultPass as 65"},
        {"PassTheProfileDoesNotList", 12, 0, 1, "DefaultPass as 12"},
        {"DirectionTwo", 16, 2, 1, "DefaultDirection as 2"},
        {"DirectionBelowBoth", 16, -2, 1, "DefaultDirection as -2"},
        {"NoLayer", 16, 0, 0, "DefaultLayerCount as 0"},
        {"TenLayers", 16, 1, 10, "DefaultLayerCount as 10"},
        {"TheBoundsLow", 4, 0, 1, ""},
        {"TheBoundsHigh", 64, 1, 9, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<settings::DeviceProfile> profile =
            settings::DeviceProfile::createEmpty();
        settings::DbRecord record;
        record.put(QString::fromLatin1(settings::DbRecord::DEVICE_PROFILE_CODE), 9);
        record.put(QString::fromLatin1(settings::DbRecord::DEVICE_PROFILE_NAME),
                   QStringLiteral("Canvas"));
        record.put(QString::fromLatin1(settings::DbRecord::MAJOR_VERSION), 3);
        record.put(QString::fromLatin1(settings::DbRecord::DEFAULT_PASS), c.pass);
        record.put(QString::fromLatin1(settings::DbRecord::DEFAULT_DIRECTION), c.direction);
        record.put(QString::fromLatin1(settings::DbRecord::DEFAULT_LAYER_COUNT), c.layers);
        record.put(QString::fromLatin1(settings::DbRecord::DEFAULT_HIGHSPEED), 1);
        record.put(QString::fromLatin1(settings::DbRecord::DEFAULT_HALF_TONE_CODE), 3);
        profile->setRecord(record);
        profile->setPasses({4, 8, 16, 64});

        jobmodel::XmlPrint print;
        // The starting values for profile code, pass, overprint, fast print and halftone differ
        // from what the profiles give, so a partial write shows up. With TenLayers, for example,
        // storing pass 16 before the layer count is refused would be caught.
        print.setDeviceProfile(7, QStringLiteral("Banner"));
        print.setPass(8);
        print.setDirection(1);
        print.setOverprint(5);
        print.setFastPrint(false);
        print.setHalftone(1);
        print.setSpecialColorset(2);
        // A separate copy taken before the call; comparing with it covers the whole document
        // without listing each field.
        const std::unique_ptr<settings::AbXmlProperty> before = print.clone();
        // Messages pile up across cases, and the refused ones are checked for exactly one.
        i_oPresenter.forget();
        const bool taken = cl->setDefaultPrintParam(print, profile.get());
        if (*c.refused == 0) {
            EXPECT_TRUE(taken);
            EXPECT_EQ(print.getPass(), std::optional<int>(c.pass));
            EXPECT_EQ(print.getDirection(), std::optional<int>(c.direction));
            EXPECT_EQ(print.getOverprint(), std::optional<int>(c.layers));
            EXPECT_EQ(print.getDeviceProfileName(), QStringLiteral("Canvas"));
            EXPECT_TRUE(i_oPresenter.messages().isEmpty());
            continue;
        }
        EXPECT_FALSE(taken);
        EXPECT_TRUE(print.equals(before.get())) << "the print document keeps its values";
        EXPECT_EQ(print.getDeviceProfileCode(), std::optional<int>(7));
        // Has to be an ASSERT, because front() on an empty list is undefined.
        ASSERT_EQ(i_oPresenter.messages().size(), 1);
        const QString message = i_oPresenter.messages().front();
        // The profile name is looked for with its quotation marks, so the wording of the installed
        // message is part of what is tested.
        EXPECT_TRUE(message.contains(QStringLiteral("\"Canvas\""))) << message.toStdString();
        EXPECT_TRUE(message.contains(QLatin1String(c.refused))) << message.toStdString();
    }
}

TEST_F(ConditionControlerTest, RemoveAllTellsTheTargetAboutEachCondition)
{
    writeCondition(MethodLiteral::IDX_APP_SEP, QStringLiteral("One"), true);
    // Not removable, yet removeAllCondition() takes it as well: the flag does not hold back a
    // removal of the whole list.
    writeCondition(MethodLiteral::IDX_APP_SEP, QStringLiteral("Two"), false);
    const auto ap = controler(MethodLiteral::IDX_APP_SEP);
    ASSERT_TRUE(ap->removeAllCondition(&i_oTarget));
    EXPECT_TRUE(ap->enumAllCondition().isEmpty());
    EXPECT_TRUE(QDir(methodDir(MethodLiteral::IDX_APP_SEP)).isEmpty());
    // The exact list also fixes the order: each condition is announced and finished before the
    // next one starts, in name order.
    EXPECT_EQ(i_oPresenter.messages(),
              (QStringList{QStringLiteral("Removing [One]."), QStringLiteral("Removed [One]."),
                           QStringLiteral("Removing [Two]."), QStringLiteral("Removed [Two].")}));
    // Without a target nothing is shown.
    i_oPresenter.forget();
    writeCondition(MethodLiteral::IDX_APP_SEP, QStringLiteral("Three"), true);
    // A missing condition makes the call return false; with no target, that result is the only
    // sign of it.
    EXPECT_FALSE(ap->removeCondition(QStringLiteral("Missing"), nullptr));
    EXPECT_TRUE(ap->removeAllCondition(nullptr));
    EXPECT_TRUE(i_oPresenter.messages().isEmpty());
}

// A condition that cannot go (its hot folder's files stay) is reported, and the ones after it
// go all the same.
TEST_F(ConditionControlerTest, RemoveAllGoesOnPastAConditionThatCannotGo)
{
    writeCondition(MethodLiteral::IDX_COLOR, QStringLiteral("Alpha"), true, 5);
    writeCondition(MethodLiteral::IDX_COLOR, QStringLiteral("Beta"), true);
    writeCondition(MethodLiteral::IDX_COLOR, QStringLiteral("Gamma"), true);
    // The fake hot folder is given the binding by hand, to match the port 5 written in Alpha's
    // flags. Refusing removeFiles then stops the removal of Alpha, while Beta and Gamma have port
    // 0.
    i_oHot.oPort_m[5].sCondition = QStringLiteral("Alpha");
    i_oHot.sRefuse_s.insert(QStringLiteral("removeFiles"));
    // Fetched only after the three folders exist, so that its list holds them; the size check
    // below confirms it.
    const auto cl = controler(MethodLiteral::IDX_COLOR);
    ASSERT_EQ(cl->enumAllCondition().size(), 3);
    // One failure makes the whole result false even though two conditions were removed.
    EXPECT_FALSE(cl->removeAllCondition(&i_oTarget));
    i_oHot.sRefuse_s.clear();
    // Alpha comes first in name order, so finding only Alpha left shows that the loop went on
    // after the failure.
    EXPECT_EQ(cl->enumAllCondition(), QStringList{QStringLiteral("Alpha")});
    const QStringList shown = i_oPresenter.messages();
    for (const char *name : {"Beta", "Gamma"})
        EXPECT_TRUE(shown.contains(QStringLiteral("Removed [%1].").arg(QLatin1String(name))))
            << name << ": " << test::str(shown.join(u','));
}

// Records what the controller asked of its window.
struct RecordingConditionWindow final : foundation::AbConditionWindow {
    explicit RecordingConditionWindow(int printerNo) : AbConditionWindow(printerNo) {}
    void forceEnabled(bool on) override { sEnabled_l.append(on ? "on" : "off"); }
    void forceToFront() override { sEnabled_l.append(QStringLiteral("front")); }
    void showWarning(const QString &text) override { sEnabled_l.append(text); }
    // Static because the registry creates the window from its class, and shared by every window of
    // this type. Calls of all kinds go into one list, which keeps their order; it has to be
    // cleared before a new check.
    static inline QStringList sEnabled_l;
};

TEST_F(ConditionControlerTest, TheControllerReachesItsOpenWindow)
{
    const QString name = QStringLiteral("rip.condition.ClConditionWindow");
    auto &classes = foundation::ClassRegistry::getInstance();
    // Clears any class already registered under the name, for instance by a run that ended early,
    // so that the registration below can succeed.
    classes.unregisterClass(name);
    ASSERT_TRUE(classes.registerConditionWindowClass<RecordingConditionWindow>(name));
    RecordingConditionWindow::sEnabled_l.clear();

    const auto first = editable(MethodLiteral::IDX_COLOR, 1);
    const auto second = editable(MethodLiteral::IDX_COLOR, 2);
    first->createConditionWindow();
    ASSERT_TRUE(first->isConditionWindowAlive());
    EXPECT_EQ(first->getConditionWindow()->getPrinterNo(), 1);
    EXPECT_FALSE(second->isConditionWindowAlive());
    // A second call while the window is open only brings it to the front, which is why "front" is
    // the first entry recorded. Creating the window recorded nothing.
    first->createConditionWindow();
    first->showWarning(QStringLiteral("careful"));
    second->showWarning(QStringLiteral("nobody hears this"));
    EXPECT_EQ(RecordingConditionWindow::sEnabled_l,
              (QStringList{QStringLiteral("front"), QStringLiteral("careful")}));
    RecordingConditionWindow::sEnabled_l.clear();

    // Goes to the controllers of all printers, but only printer 1 has an open window, so exactly
    // one "off" is expected.
    ClConditionControlers::getInstance().enableConditionWindow(false);
    EXPECT_EQ(RecordingConditionWindow::sEnabled_l, QStringList{QStringLiteral("off")})
        << "only the open window";
    // The controller learns of a closed window only through this call. The list is not cleared
    // afterwards, so the unchanged "off" proves that the "on" reached no window.
    first->notifyConditionWindowClosed();
    EXPECT_FALSE(first->isConditionWindowAlive());
    ClConditionControlers::getInstance().enableConditionWindow(true);
    EXPECT_EQ(RecordingConditionWindow::sEnabled_l, QStringList{QStringLiteral("off")})
        << "a closed window is forgotten";
    // The registry is a single shared instance that outlives this test, so the recording class is
    // taken out again for the tests that follow.
    classes.unregisterClass(name);
}

} // namespace
} // namespace kelp::conditions::conditiontest
