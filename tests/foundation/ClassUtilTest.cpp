// The class-by-name factory: which singleton each method and core gets, which class a pattern
// names, and what a missing class, constructor or printer does (a report and none; for the
// main window the abort sequence as well).
#include "LoggingTestSupport.h"

#include "foundation/IfColorAdjustControler.h"
#include "foundation/AbConditionControler.h"
#include "foundation/AbConditionWindow.h"
#include "foundation/IfDeviceProfileControler.h"
#include "foundation/IfDirControler.h"
#include "foundation/AbHotControler.h"
#include "foundation/AbJobBuilder.h"
#include "foundation/AbJobEditor.h"
#include "foundation/IfMainWindow.h"
#include "foundation/native/AbPsDriver.h"
#include "foundation/AbSpoolFileSelector.h"
#include "foundation/lang/ClassRegistry.h"
#include "foundation/ClassUtil.h"
#include "foundation/native/IfModelControler.h"
#include "foundation/native/IfPrinterEnv.h"

#include "TestPrinterEnv.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace kelp::foundation {
namespace {

// Drives the static lookups and creators of ClassUtil against a ClassRegistry filled with fakes. A
// test registers a fake under a class name, asks ClassUtil by method, printer or vendor, and
// checks which object comes back. The fixture supplies two printers, a recorder in place of the
// program's exit, and a log whose header lines are counted as reports. The registry is shared by
// the whole process, so names added by a test are removed when its fixture ends. Singleton
// creators return the address of a local fake, while editors, windows and the selector are built
// new and owned by the caller.
struct FakeEditor : AbJobEditor {
    explicit FakeEditor(const QString &layoutDir) : AbJobEditor(layoutDir), sLayoutDir(layoutDir) {}
    FakeEditor(const QString &layoutDir, const QStringList &jobDirs)
        : AbJobEditor(layoutDir, jobDirs), sLayoutDir(layoutDir), sJobDir_l(jobDirs)
    {
    }
    QString sLayoutDir;
    QStringList sJobDir_l;
};

// An editor class that has only the single-text constructor.
struct TextOnlyEditor : AbJobEditor {
    explicit TextOnlyEditor(const QString &layoutDir) : AbJobEditor(layoutDir) {}
};

// Hands the printer number to the base class, where getPrinterNo() lets a test read it back.
struct FakeConditionWindow : AbConditionWindow {
    explicit FakeConditionWindow(int printerNo) : AbConditionWindow(printerNo) {}
};

struct FakeMainWindow : IfMainWindow {
    explicit FakeMainWindow(const QString &vendor) : IfMainWindow(vendor) {}
    void showWarning(const QString &) override {}
    void showAdvice(const QString &) override {}
};

struct FakeSelector : AbSpoolFileSelector {};

struct FakeHot : AbHotControler {};
// The operations only satisfy the abstract base and answer NATIVE_FAILED. The tests compare
// nothing but the address of this object.
struct FakePsDriver : AbPsDriver {
    int removePort(const Env &, IfHotFolderDriverInfo &) override { return NATIVE_FAILED; }
    int removeDriver(const Env &, IfHotFolderDriverInfo &) override { return NATIVE_FAILED; }
    int isPortExist(const Env &, IfHotFolderDriverInfo &) override { return NATIVE_FAILED; }
    int isDriverExist(const Env &, IfHotFolderDriverInfo &) override { return NATIVE_FAILED; }
    int changePrinterName(const Env &, IfHotFolderDriverInfo &) override { return NATIVE_FAILED; }
    int changeHotFolder(const Env &, IfHotFolderDriverInfo &) override { return NATIVE_FAILED; }
    int addPort(const Env &, IfHotFolderDriverInfo &) override { return NATIVE_FAILED; }
    int addDriver(const Env &, IfHotFolderDriverInfo &) override { return NATIVE_FAILED; }
};
struct FakeBuilder : AbJobBuilder {};
// Only the registry's hand-out is under test here; the job store's tests drive the operations.
struct FakeDir : IfDirControler {
    bool setJobStatus(const QString &, int) override { return false; }
    bool setJobPowerOff(const QString &) override { return false; }
    bool resetJobPowerOff(const QString &) override { return false; }
    bool isJobStandby(const QString &) override { return false; }
    bool isJobSpooling(const QString &) override { return false; }
    bool isJobPowerOffSpecifing(const QString &) override { return false; }
    bool isJobEditing(const QString &) override { return false; }
    int getJobStatus(const QString &) override { return 0; }
    bool listupDirs() override { return false; }
    bool isCompleteDir(const QString &) override { return false; }
    bool createJob(int, const QString &, STRING &, bool) override { return false; }
    std::optional<QString> importJob(int, const QString &) override { return std::nullopt; }
    bool duplicateJob(const QString &, STRING &, bool) override { return false; }
    bool resetJobCondition(const QString &) override { return false; }
    bool removeJob(const QString &) override { return false; }
    bool removeSpoolErrorJob(const QString &) override { return false; }
    bool removeIncompleteJob(const QString &) override { return false; }
    int getMethod() const override { return -1; }
    QStringList getJobKeySet() const override { return {}; }
    int getJobCount() const override { return 0; }
    bool getDirs() override { return false; }
    void disposeJobDir(const QString &) override {}
    void disposeDirs() override {}
    bool checkJobCount() const override { return true; }
    std::optional<QString> _getNewSubDirName() override { return std::nullopt; }
};
struct FakeCondition : AbConditionControler {
    // Holds the printer number last passed to the registered creator, so a test can tell that the
    // number was handed on.
    int noPrinter = 0;
};
struct FakeAdjust : IfColorAdjustControler {
    int noPrinter = 0;
};
// Answers the two "installed" questions from lists that a test fills. With both lists left empty
// it has no profile at all, which is how the separation controller is set up.
struct FakeProfiles : IfDeviceProfileControler {
    QStringList sName_l;
    QList<int> iCode_l;
    bool isProfileInstalled(const QString &name) const override
    {
        // Ignores case, so a search for "glossy" finds "Glossy".
        return sName_l.contains(name, Qt::CaseInsensitive);
    }
    bool isProfileInstalled(std::optional<int> code) const override
    {
        // An empty code is never installed. The test of code must come first, because
        // dereferencing an empty optional is undefined.
        return code && iCode_l.contains(*code);
    }
    bool isProfileExist(const QString &) const override { return false; }
    QString getProfileName(std::optional<int>) const override { return QString(); }
    std::optional<int> getProfileCode(const QString &) const override { return std::nullopt; }
};

// Serves printers from a map that the fixture fills. A number that is not in the map gives null,
// which is how the tests get an unregistered printer.
class FakeModelControler final : public IfModelControler {
public:
    std::map<int, std::shared_ptr<const IfPrinterEnv>> oPrinter_m;
    std::shared_ptr<const IfPrinterEnv> getPrinter(int printerNo) const override
    {
        // Uses find because operator[] would insert an empty entry and cannot be called on a const
        // map.
        const auto found = oPrinter_m.find(printerNo);
        return found == oPrinter_m.end() ? nullptr : found->second;
    }
};

// Stands in for the program's end: it notes the calls and returns, so the test process lives on
// and the code under test runs past the call.
class ExitRecorder final : public IfEpilogue {
public:
    // One entry per exit call, holding its orderly flag. The size gives the number of calls and
    // the value tells an orderly end from an abnormal one.
    QList<bool> bExit_l;
    int iAbort = 0;
    void exit(bool orderly) override { bExit_l.append(orderly); }
    void abort() override { ++iAbort; }
};

// Sets up log, exit recorder and printers before each test and takes the registered names away
// afterwards. Tests must register through registered(), or a name would outlive its test.
class ClassUtilTest : public logtest::SeamFixture {
protected:
    ClassUtilTest()
    {
        useAppLog(QStringLiteral("ALL"));
        // The instance is a plain pointer to a member of this fixture, so it is valid only as long
        // as the fixture lives.
        IfEpilogue::setInstance(&i_oExit);
        IfModelControler::setInstance(&i_oModels);
        // The names of the spool selector and main window registered below start with this same
        // text.
        AppStat::getInstance().setPackageDesc(QStringLiteral("kelp"));
        // The two codes of a printer, joined, end its editor's class name: "0102" and "01" give
        // 010201 for printer 1, and "0301" and "02" give 030102 for printer 2.
        i_oModels.oPrinter_m[1] = std::make_shared<test::TestPrinterEnv>(
            QStringLiteral("Roll A"), QStringLiteral("0102"), QStringLiteral("01"));
        i_oModels.oPrinter_m[2] = std::make_shared<test::TestPrinterEnv>(
            QStringLiteral("Flat B"), QStringLiteral("0301"), QStringLiteral("02"));
    }

    ~ClassUtilTest() override
    {
        // The registered creators refer to locals of the test body, which are gone by now. A name
        // left behind would hand a dangling address to a later test and would also block
        // registering that name again.
        for (const QString &name : i_sRegistered_l)
            ClassRegistry::getInstance().unregisterClass(name);
        // Runs while i_oModels still exists, since members are destroyed after the destructor's
        // body. The shared pointer thus never refers to a dead object.
        IfModelControler::setInstance(nullptr);
    }

    // Registers through the call and forgets the name again when the test ends.
    void registered(const QString &name, bool done)
    {
        // The registration has already run as an argument, and done is its result. On failure the
        // assertion leaves only this helper: the name is not noted for removal, and the test body
        // carries on.
        ASSERT_TRUE(done) << name.toStdString();
        i_sRegistered_l.append(name);
    }

    // The reports the handler wrote: one header line per report.
    QStringList reports() const
    {
        QStringList found;
        // A line is added once even if it holds both markers, so the size of the result is the
        // number of header lines. Details on other lines do not count.
        for (const QString &line : readLines(logPath(QStringLiteral("APPLICATION.log.0")))) {
            if (line.contains(QLatin1String("EXCEPTION WAS HANDLED"))
                || line.contains(QLatin1String("ABNORMAL RETURN")))
                found.append(line);
        }
        return found;
    }

    // Joins the log into one text, for searches that do not care about the line and for the
    // message of a failed expectation.
    QString logText() const
    {
        return readLines(logPath(QStringLiteral("APPLICATION.log.0"))).join(QLatin1Char('\n'));
    }

    // These members are declared before anything a test body creates and outlive it, which the
    // instances set in the constructor rely on.
    ExitRecorder i_oExit;
    FakeModelControler i_oModels;
    QStringList i_sRegistered_l;
};

// Registers one fake per name and tells them apart by address, so a mix-up of two names or methods
// shows up as a wrong pointer.
TEST_F(ClassUtilTest, SingletonsArePickedByCoreAndMethod)
{
    ClassRegistry &registry = ClassRegistry::getInstance();
    FakeHot hot;
    FakePsDriver driver;
    FakeBuilder builder;
    // The index is the method number and runs parallel to dirName: 0 is Cl, 1 is Ap, 2 is Rp and 3
    // is Vq.
    FakeDir dir[4];
    const char *dirName[] = {"ClDirControler", "ApDirControler", "RpDirControler",
                             "VqDirControler"};
    // The lambda captures a reference to a local, so lookups are valid only until this test body
    // ends.
    registered(QStringLiteral("OrbHotControler"),
               registry.registerHotControler(QStringLiteral("OrbHotControler"),
                                             [&hot] { return &hot; }));
    registered(QStringLiteral("OrbPsDriver"),
               registry.registerPsDriver(QStringLiteral("OrbPsDriver"),
                                         [&driver] { return &driver; }));
    registered(QStringLiteral("OrbJobBuilder"),
               registry.registerJobBuilder(QStringLiteral("OrbJobBuilder"),
                                           [&builder] { return &builder; }));
    for (int method = 0; method < 4; ++method) {
        const QString name = QString::fromLatin1(dirName[method]);
        // method is captured by value because the loop variable changes and then goes away. A
        // reference would leave the creators with no valid index when they are called later.
        registered(name, registry.registerDirControler(name, [&dir, method] {
            return &dir[method];
        }));
    }

    EXPECT_EQ(ClassUtil::getHotControlerInstance(), &hot);
    EXPECT_EQ(ClassUtil::getPsDriverInstance(), &driver);
    EXPECT_EQ(ClassUtil::getJobBuilderInstance(), &builder);
    for (int method = 0; method < 4; ++method) {
        SCOPED_TRACE(method);
        EXPECT_EQ(ClassUtil::getDirControlerInstance(method), &dir[method]);
    }
    // One step beyond either end of the range 0 to 3.
    EXPECT_EQ(ClassUtil::getDirControlerInstance(4), nullptr);
    EXPECT_EQ(ClassUtil::getDirControlerInstance(-1), nullptr);
    // An undefined method is no failure.
    EXPECT_TRUE(reports().isEmpty()) << logText().toStdString();
}

TEST_F(ClassUtilTest, PerPrinterControlersComeFromTheMethodsRegistry)
{
    ClassRegistry &registry = ClassRegistry::getInstance();
    // A std::map keeps its elements in place while others are added, so the references captured in
    // the loop stay valid. A container that moves its elements would break them.
    std::map<QString, FakeCondition> conditions;
    for (const char *name : {"ClConditionControlers", "ApConditionControlers",
                             "RpConditionControlers", "VqConditionControlers"}) {
        FakeCondition &condition = conditions[QString::fromLatin1(name)];
        registered(QString::fromLatin1(name),
                   registry.registerConditionControlers(
                       QString::fromLatin1(name), [&condition](int printerNo) {
                           // Keeps the number that ClassUtil passed in, for the check further
                           // down.
                           condition.noPrinter = printerNo;
                           return &condition;
                       }));
    }
    // Two fakes cover all methods: the Cl name serves method 0, and the Sp name serves methods 1
    // and 2.
    FakeAdjust colorAdjust, sepAdjust;
    registered(QStringLiteral("ClColorAdjustControlers"),
               registry.registerColorAdjustControlers(QStringLiteral("ClColorAdjustControlers"),
                                                      [&colorAdjust](int) { return &colorAdjust; }));
    registered(QStringLiteral("SpColorAdjustControlers"),
               registry.registerColorAdjustControlers(QStringLiteral("SpColorAdjustControlers"),
                                                      [&sepAdjust](int) { return &sepAdjust; }));
    FakeProfiles colorProfiles, sepProfiles;
    // Only the colour fake gets a profile. The separation fake stays empty, so getting it back
    // shows that it was chosen without being asked whether it has the profile.
    colorProfiles.sName_l = {QStringLiteral("Glossy")};
    colorProfiles.iCode_l = {7};
    registered(QStringLiteral("ClProfileControlers"),
               registry.registerProfileControlers(QStringLiteral("ClProfileControlers"),
                                                  [&colorProfiles](int) { return &colorProfiles; }));
    registered(QStringLiteral("SpProfileControlers"),
               registry.registerProfileControlers(QStringLiteral("SpProfileControlers"),
                                                  [&sepProfiles](int) { return &sepProfiles; }));

    // The printer comes first and the method second. Printer 2 with method 1 must give the Ap fake
    // and record 2; swapped arguments would reach the Rp fake instead.
    EXPECT_EQ(ClassUtil::getConditionControlerInstance(2, 1),
              &conditions[QStringLiteral("ApConditionControlers")]);
    EXPECT_EQ(conditions[QStringLiteral("ApConditionControlers")].noPrinter, 2);
    EXPECT_EQ(ClassUtil::getConditionControlerInstance(1, 3),
              &conditions[QStringLiteral("VqConditionControlers")]);
    // Method 4 lies beyond the last one and gives none, without a report.
    EXPECT_EQ(ClassUtil::getConditionControlerInstance(1, 4), nullptr);

    struct Case {
        int method;
        IfColorAdjustControler *adjust;
        IfDeviceProfileControler *profiles;
    };
    // Methods 1 and 2 share the separation controllers. Method 3 is a defined method, yet it has
    // neither kind, so it gives none just as -1 does.
    const Case cases[] = {
        {0, &colorAdjust, &colorProfiles},
        {1, &sepAdjust, &sepProfiles},
        {2, &sepAdjust, &sepProfiles},
        {3, nullptr, nullptr},
        {-1, nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.method);
        EXPECT_EQ(ClassUtil::getColorAdjustControlerInstance(1, c.method), c.adjust);
        EXPECT_EQ(ClassUtil::getDeviceProfileControlerInstance(1, c.method), c.profiles);
    }

    // By profile: the colour controller only when it has the profile, else the separation
    // controller, whether or not that one has it.
    EXPECT_EQ(ClassUtil::getDeviceProfileControlerInstance(1, QStringLiteral("glossy")),
              &colorProfiles);
    EXPECT_EQ(ClassUtil::getDeviceProfileControlerInstance(1, QStringLiteral("Matte")),
              &sepProfiles);
    // The optional is spelled out because a bare 7 would select the overload that takes a method
    // number.
    EXPECT_EQ(ClassUtil::getDeviceProfileControlerInstance(1, std::optional<int>(7)),
              &colorProfiles);
    EXPECT_EQ(ClassUtil::getDeviceProfileControlerInstance(1, std::optional<int>(8)),
              &sepProfiles);
    // No code at all counts as a profile that the colour controller lacks, so the choice falls to
    // the separation controller.
    EXPECT_EQ(ClassUtil::getDeviceProfileControlerInstance(1, std::optional<int>()),
              &sepProfiles);
    // Neither a method without controllers nor a profile found nowhere counts as a failure.
    EXPECT_TRUE(reports().isEmpty()) << logText().toStdString();
}

// Nothing is registered here, so each of the two lookups must write its own report and name the
// class it looked for.
TEST_F(ClassUtilTest, AnUnregisteredSingletonIsReportedAndGivesNone)
{
    EXPECT_EQ(ClassUtil::getHotControlerInstance(), nullptr);
    EXPECT_EQ(ClassUtil::getDirControlerInstance(0), nullptr);
    EXPECT_EQ(reports().size(), 2) << logText().toStdString();
    EXPECT_TRUE(logText().contains(QLatin1String("OrbHotControler")));
    EXPECT_TRUE(logText().contains(QLatin1String("ClDirControler")));
}

// An editor's name is made of the method's prefix, "Editor" and the printer's codes. Printer 1
// with method 0 gives ClEditor010201, and printer 2 with method 2 gives RpEditor030102.
TEST_F(ClassUtilTest, EditorsAreMadeByMethodModelAndSubCode)
{
    ClassRegistry &registry = ClassRegistry::getInstance();
    registered(QStringLiteral("rip.editor.ClEditor010201"),
               registry.registerJobEditorClass<FakeEditor>(
                   QStringLiteral("rip.editor.ClEditor010201")));
    registered(QStringLiteral("rip.editor.RpEditor030102"),
               registry.registerJobEditorClass<FakeEditor>(
                   QStringLiteral("rip.editor.RpEditor030102")));

    std::unique_ptr<AbJobEditor> editor =
        ClassUtil::createEditorInstance(1, 0, QStringLiteral("Layout0001"));
    // The cast proves that the registered class was built, not just some editor. The pointer is
    // borrowed from the owner and is valid until editor is assigned again.
    auto *made = dynamic_cast<FakeEditor *>(editor.get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->sLayoutDir, QStringLiteral("Layout0001"));

    const QStringList jobs{QStringLiteral("Job0001"), QStringLiteral("Job0002")};
    // The assignment destroys the first editor, so made dangles until the next cast. The extra
    // list selects the two-argument constructor, the only one that fills sJobDir_l.
    editor = ClassUtil::createEditorInstance(2, 2, QStringLiteral("Layout0002"), jobs);
    made = dynamic_cast<FakeEditor *>(editor.get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->sLayoutDir, QStringLiteral("Layout0002"));
    EXPECT_EQ(made->sJobDir_l, jobs);
    EXPECT_TRUE(reports().isEmpty()) << logText().toStdString();
}

// Registers three faulty editors for printer 1, one per method, and leaves the other failures to
// names or printers that do not exist. A caller sees the same in all cases: a null pointer and one
// report.
TEST_F(ClassUtilTest, EveryWayAnEditorCannotBeMadeIsOneReportAndNone)
{
    ClassRegistry &registry = ClassRegistry::getInstance();
    // This class has no constructor for a job list, so it fails only when jobs are passed.
    registered(QStringLiteral("rip.editor.ClEditor010201"),
               registry.registerJobEditorClass<TextOnlyEditor>(
                   QStringLiteral("rip.editor.ClEditor010201")));
    // Registers the creators directly: the first takes the layout alone, and the second, for the
    // job list, is left empty. The first one throws, and the exception must end in a report and
    // not reach the caller.
    registered(QStringLiteral("rip.editor.ApEditor010201"),
               registry.registerJobEditor(
                   QStringLiteral("rip.editor.ApEditor010201"),
                   [](const QString &) -> std::unique_ptr<AbJobEditor> {
                       throw std::runtime_error("editor refused");
                   },
                   {}));
    // A creator may return null without throwing. That too has to be reported, since the caller
    // could not tell why it got nothing.
    registered(QStringLiteral("rip.editor.RpEditor010201"),
               registry.registerJobEditor(
                   QStringLiteral("rip.editor.RpEditor010201"),
                   [](const QString &) { return std::unique_ptr<AbJobEditor>(); }, {}));

    struct Case {
        const char *name;
        int printer;
        int method;
        bool withJobs;
        const char *logged;  // what the report names
    };
    // The expected texts follow the name rule. Printer 2 with method 0 looks for ClEditor030102,
    // while only the 010201 form is registered. Method 7 has no prefix, and "null" appears in its
    // place. Printer 9 is not in the fixture's map, so there are no codes to build a name from,
    // and only the kind of report is checked.
    const Case cases[] = {
        {"ModelWithoutAnEditorOfTheMethod", 2, 0, false, "rip.editor.ClEditor030102"},
        {"MethodWithoutAnyEditor", 1, 3, false, "rip.editor.VqEditor010201"},
        {"UndefinedMethod", 1, 7, false, "rip.editor.nullEditor010201"},
        {"NoConstructorForTheJobList", 1, 0, true, "ClEditor010201.<init>(QString, QStringList)"},
        {"ConstructorThrows", 1, 1, false, "editor refused"},
        {"ConstructorMakesNothing", 1, 2, false, "RpEditor010201.<init>(QString)"},
        {"UnregisteredPrinter", 9, 0, false, "ABNORMAL RETURN"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with a reset logger and no log file. Otherwise reports would add up
        // over the cases, and the expected count of one would hold only for the first.
        AbLogger::resetForTest();
        QFile::remove(logPath(QStringLiteral("APPLICATION.log.0")));
        useAppLog(QStringLiteral("ALL"));

        // A single J in braces becomes a list of one job, which selects the overload for the job
        // list.
        const std::unique_ptr<AbJobEditor> editor =
            c.withJobs ? ClassUtil::createEditorInstance(c.printer, c.method, QStringLiteral("L"),
                                                        {QStringLiteral("J")})
                       : ClassUtil::createEditorInstance(c.printer, c.method, QStringLiteral("L"));
        EXPECT_EQ(editor, nullptr);
        EXPECT_EQ(reports().size(), 1) << logText().toStdString();
        EXPECT_TRUE(logText().contains(QLatin1String(c.logged))) << logText().toStdString();
    }
    // The recorder is not cleared inside the loop, so this covers all the cases: a missing editor
    // never ends the program.
    EXPECT_TRUE(i_oExit.bExit_l.isEmpty());
}

TEST_F(ClassUtilTest, ConditionWindowsAndSelectorAreMadeByName)
{
    ClassRegistry &registry = ClassRegistry::getInstance();
    // Registers methods 0 to 2 only. The Vq name is left out on purpose for the failing lookup at
    // the end.
    for (const char *name : {"rip.condition.ClConditionWindow", "rip.condition.ApConditionWindow",
                             "rip.condition.RpConditionWindow"}) {
        registered(QString::fromLatin1(name),
                   registry.registerConditionWindowClass<FakeConditionWindow>(
                       QString::fromLatin1(name)));
    }
    registered(QStringLiteral("kelp.spool.SpoolFileSelector"),
               registry.registerSpoolFileSelectorClass<FakeSelector>(
                   QStringLiteral("kelp.spool.SpoolFileSelector")));

    // Printer 4 is not among the fixture's printers, yet the windows are made without a report.
    // The number is only passed on to the constructor.
    for (int method = 0; method < 3; ++method) {
        SCOPED_TRACE(method);
        const std::unique_ptr<AbConditionWindow> window =
            ClassUtil::createConditionWindowInstance(4, method);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->getPrinterNo(), 4);
    }
    // The selector's owner is a temporary that dies with this statement, so the pointer is
    // compared with null and not kept.
    EXPECT_NE(dynamic_cast<FakeSelector *>(ClassUtil::createSpoolFileSelectorInstance().get()),
              nullptr);
    EXPECT_TRUE(reports().isEmpty()) << logText().toStdString();

    // The printer-command file method has no condition window.
    EXPECT_EQ(ClassUtil::createConditionWindowInstance(4, 3), nullptr);
    // The log was still free of reports before the failing call, so the single one belongs to
    // method 3.
    EXPECT_EQ(reports().size(), 1);
    EXPECT_TRUE(logText().contains(QLatin1String("rip.condition.VqConditionWindow")));
}

// The vendor text serves twice: it is part of the class name, as in HollinMainWindow, and it is
// the constructor's argument, read back through getVendor().
TEST_F(ClassUtilTest, MainWindowOfAKnownEditionIsMadeWithItsVendor)
{
    registered(QStringLiteral("kelp.main.HollinMainWindow"),
               ClassRegistry::getInstance().registerMainWindowClass<FakeMainWindow>(
                   QStringLiteral("kelp.main.HollinMainWindow")));

    const std::unique_ptr<IfMainWindow> window =
        ClassUtil::createMainWindowInstance(QStringLiteral("Hollin"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getVendor(), QStringLiteral("Hollin"));
    EXPECT_TRUE(i_oExit.bExit_l.isEmpty());
    EXPECT_TRUE(reports().isEmpty()) << logText().toStdString();
}

// Unlike the other creators, a missing main window also ends the program. The recorder returns
// from exit, which is why the null result can be seen here at all.
TEST_F(ClassUtilTest, NoMainWindowEndsTheProgramThroughTheAbortSequence)
{
    // Even a class registered under an unknown vendor's name is never made.
    registered(QStringLiteral("kelp.main.AcmeMainWindow"),
               ClassRegistry::getInstance().registerMainWindowClass<FakeMainWindow>(
                   QStringLiteral("kelp.main.AcmeMainWindow")));

    // Acme has a class in the registry and still gets none, so registration alone is not enough.
    // No class is registered here for Talvor in either spelling.
    const char *vendors[] = {"Acme", "Talvor", "talvor", ""};
    for (const char *vendor : vendors) {
        SCOPED_TRACE(vendor);
        AbLogger::resetForTest();
        QFile::remove(logPath(QStringLiteral("APPLICATION.log.0")));
        useAppLog(QStringLiteral("ALL"));
        // Must be emptied for each vendor, because the check below expects exactly one entry.
        i_oExit.bExit_l.clear();

        EXPECT_EQ(ClassUtil::createMainWindowInstance(QString::fromLatin1(vendor)), nullptr);
        EXPECT_EQ(reports().size(), 1) << logText().toStdString();
        // Exactly one exit call, marked as not orderly.
        EXPECT_EQ(i_oExit.bExit_l, QList<bool>{false});
        // The end goes through exit(false); the recorder's abort() is not reached directly.
        EXPECT_EQ(i_oExit.iAbort, 0);
    }
}

TEST_F(ClassUtilTest, ANameIsRegisteredOnceAndCanBeRemoved)
{
    ClassRegistry &registry = ClassRegistry::getInstance();
    // Two objects of the same type, so the address tells which registration won.
    FakeDir first, second;
    registered(QStringLiteral("ClDirControler"),
               registry.registerDirControler(QStringLiteral("ClDirControler"),
                                             [&first] { return &first; }));
    // Taken by a class of any kind: the first registration stays.
    EXPECT_FALSE(registry.registerDirControler(QStringLiteral("ClDirControler"),
                                               [&second] { return &second; }));
    // Names are unique across all kinds of class: a condition window cannot take the name of a
    // directory controller.
    EXPECT_FALSE(registry.registerConditionWindowClass<FakeConditionWindow>(
        QStringLiteral("ClDirControler")));
    // A null name is refused as well.
    EXPECT_FALSE(registry.registerDirControler(QString(), [&second] { return &second; }));
    EXPECT_EQ(ClassUtil::getDirControlerInstance(0), &first);

    // The name stays in the fixture's list, so the destructor removes it a second time.
    // unregisterClass therefore has to accept a name that it no longer holds.
    registry.unregisterClass(QStringLiteral("ClDirControler"));
    // The same call gave &first a moment ago. Getting none now shows that ClassUtil asks the
    // registry again and does not keep an earlier result.
    EXPECT_EQ(ClassUtil::getDirControlerInstance(0), nullptr);
}

} // namespace
} // namespace kelp::foundation
