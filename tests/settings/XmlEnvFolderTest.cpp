// The folder tree of the environment document: every query against the installation folder read
// from the registry, the job root, the per-model and per-printer folders and their prefixes.
#include "XmlEnvTestSupport.h"

#include <gtest/gtest.h>

namespace kelp::settings::xmlenvtest {
namespace {

// Compares the paths that an XmlEnv document answers with literal expectations built on the
// fixture's temporary folder. EnvFixture stores that folder as "InstallDir" before a test body
// runs, so a document constructed in the body takes it as its root. The tests hold their cases in
// a local table and walk it under SCOPED_TRACE, so a failure names the row and the remaining rows
// still run. The Windows folders are answered by static functions whose state outlives a document,
// so that test resets them at its start and at its end.
class XmlEnvFolderTest : public EnvFixture {};

TEST_F(XmlEnvFolderTest, QueriesAnswerTheirPaths)
{
    XmlEnv document;
    document.setDefaults();
    // The model code and the sub code join to "010201", the folder level that the Adjust and
    // condition prefix rows below expect.
    document.setModelCode(QStringLiteral("0102"));
    document.setModelSubCode(QStringLiteral("01"));
    // This job root lies outside the installation folder, so a query that mixed up the two roots
    // would give a visibly different path. The default job root and the "Jobs/..." prefixes do not
    // follow it.
    document.setJobRootDirectory(QStringLiteral("/data/Jobs"));
    const QString root = i_oDir.path();
    const QString jobs = QStringLiteral("/data/Jobs");

    // The actual column is filled while the array is initialised, so it reflects the document as
    // set up above. A trailing underscore in a query name goes with a trailing slash in the path.
    // Printer numbers are padded to two digits and never cut: 3 gives "03", 12 gives "12", 123
    // gives "123". The rows pin the kind numbers 0, 1, 2 and 3 to Cl, Ap, Rp and Vq.
    const struct {
        const char *query;
        QString actual;
        QString expected;
    } cases[] = {
        {"getRootDirectory", document.getRootDirectory(), root},
        {"getRootDirectory_", document.getRootDirectory_(), root + "/"},
        {"getDefaultJobRootDir", document.getDefaultJobRootDir(), root + "/Jobs"},
        {"getJobRootDirectory_", document.getJobRootDirectory_(), jobs + "/"},
        {"getXmlSubPath", XmlEnv::getXmlSubPath(), "Env/AppEnv.xml"},
        {"getXmlPath", document.getXmlPath(), root + "/Env/AppEnv.xml"},
        {"queryEnvDir_", document.queryEnvDir_(), root + "/Env/"},
        {"queryBinDir", document.queryBinDir(), root + "/Bin"},
        {"queryPpdDir_", document.queryPpdDir_(), root + "/PPD/"},
        {"queryProfileCacheDir", document.queryProfileCacheDir(), root + "/Profile/Cache"},
        {"queryDeviceProfileDirPrefix", XmlEnv::queryDeviceProfileDirPrefix(), "Profile/Device"},
        {"queryAppLogDir_", document.queryAppLogDir_(), root + "/Log/"},
        {"queryLocalizeDir_", document.queryLocalizeDir_(), root + "/Localize/"},
        {"querySoundDir", document.querySoundDir(), root + "/Wav"},
        {"queryBackupDirPrefix", XmlEnv::queryBackupDirPrefix(), "Backup"},
        {"queryPrinterRootDir_", document.queryPrinterRootDir_(), root + "/Printer/"},
        {"queryPrinterDir(3)", document.queryPrinterDir(3), root + "/Printer/03"},
        {"queryPrinterDir(12)", document.queryPrinterDir(12), root + "/Printer/12"},
        {"queryPrinterDir(123)", document.queryPrinterDir(123), root + "/Printer/123"},
        {"queryPrinterEnvDir(3)", document.queryPrinterEnvDir(3), root + "/Printer/03/Env"},
        {"queryConditionDir(3, 1)", document.queryConditionDir(3, 1),
         root + "/Printer/03/Condition/Ap"},
        {"queryConditionDir_(3, 3)", document.queryConditionDir_(3, 3),
         root + "/Printer/03/Condition/Vq/"},
        {"queryConditionPrefix(3, 2)", document.queryConditionPrefix(3, 2),
         "Condition/010201/Rp"},
        {"queryColorAdjustDir", document.queryColorAdjustDir(), root + "/Adjust/Color/010201"},
        {"qeurySeparationAdjustDirPrefix", document.qeurySeparationAdjustDirPrefix(),
         "Adjust/Separation/010201"},
        {"querySpecialColorAdjustDir_", document.querySpecialColorAdjustDir_(),
         root + "/Adjust/SpecialColor/010201/"},
        {"getOrgDir(0)", document.getOrgDir(0), jobs + "/Org/Cl"},
        {"getLayoutDir_(2)", document.getLayoutDir_(2), jobs + "/Layout/Rp/"},
        {"getErrDir(3)", document.getErrDir(3), jobs + "/Err/Vq"},
        {"getHistoryRootDir", document.getHistoryRootDir(), jobs + "/History"},
        {"getOrgDirPrefix(0)", XmlEnv::getOrgDirPrefix(0), "Jobs/Org/Cl"},
        {"getErrRootDirPrefix", XmlEnv::getErrRootDirPrefix(), "Jobs/Err"},
        {"getVqxHotDir", document.getVqxHotDir(), root + "/Hot/VQX"},
        {"getPpdFileName", XmlEnv::getPpdFileName(), "PRDOV2EN.PPD"},
        {"getPortMonitorName", XmlEnv::getPortMonitorName(), "VEX DOV Port"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST_F(XmlEnvFolderTest, JobDriveIsTheUpperCaseFirstLetterOfTheJobRoot)
{
    XmlEnv document;
    const struct {
        const char *jobRoot;
        const char *drive;
    } cases[] = {{"d:\\work", "D"}, {"E:\\jobs", "E"}, {"", ""}};
    // One document serves all rows, so the empty job root that follows "E:\jobs" also shows that
    // no drive letter is carried over from the previous root.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.jobRoot);
        document.setJobRootDirectory(QString::fromLatin1(c.jobRoot));
        EXPECT_EQ(document.getJobDrive(), QString::fromLatin1(c.drive));
    }
}

TEST_F(XmlEnvFolderTest, WindowsFoldersComeFromTheFileLibraryAndAreAskedAgainWhileUnknown)
{
    textproptest::EnvGuard install("KELP_INSTALL_DIR", i_oDir.path());
    // The Windows folders are kept per process, so an answer left by an earlier test must go
    // before the failure below can be seen.
    XmlEnv::resetWindowsDirectories();
    {
        // While the library reports no folder, every query stays empty and nothing is kept.
        textproptest::EnvGuard fail("KELP_VEX_FAIL", QStringLiteral("VexFileIo7.getWindowsDir"));
        // A derived query has to stay wholly empty; a bare suffix such as "/Media" would look like
        // a real path from the root of the disk.
        EXPECT_TRUE(XmlEnv::getMediaDirectory().isEmpty());
        EXPECT_TRUE(XmlEnv::getSystem32Directory_().isEmpty());
    }
    // The failure guard has ended with its block. Had the empty answers above been kept, the rows
    // below would get them instead of this folder.
    const QString windows = i_oDir.path() + QStringLiteral("/Windows");
    const struct {
        const char *query;
        QString actual;
        QString expected;
    } cases[] = {
        {"getWindowsDirectory", XmlEnv::getWindowsDirectory(), windows},
        {"getWindowsDirectory_", XmlEnv::getWindowsDirectory_(), windows + "/"},
        {"getSystem32Directory", XmlEnv::getSystem32Directory(), windows + "/system32"},
        {"getDriversDirectory_", XmlEnv::getDriversDirectory_(), windows + "/system32/drivers/"},
        {"getSpoolDriverDirectory", XmlEnv::getSpoolDriverDirectory(),
         windows + "/system32/spool/drivers/w32x86/3"},
        {"getMediaDirectory_", XmlEnv::getMediaDirectory_(), windows + "/Media/"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(c.actual, c.expected);
    }
    // The folder kept now lies in this test's temporary directory, so it is dropped before another
    // test can be given it.
    XmlEnv::resetWindowsDirectories();
}

} // namespace
} // namespace kelp::settings::xmlenvtest
