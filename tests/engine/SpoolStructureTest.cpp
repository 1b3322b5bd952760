// The spool structure and its pre-RIP request driven report by report, without an engine run:
// the checks of the pre-RIP's result, the first scale, the page reduction of RIP separation,
// the progress of the pre-RIP, reports after the end, and the hot folder's source file.
#include "SpoolTestSupport.h"

#include "engine/AbProgressContent.h"
#include "engine/ReqInspectBmf.h"
#include "engine/ReqOrbPreRip.h"
#include "engine/ReqPsAnalyze.h"
#include "engine/StrctOrbSpool.h"

#include "jobmodel/PropJobDir.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlSpool.h"

#include "foundation/native/BmfAccess.h"
#include "foundation/values/DimDouble.h"
#include "foundation/logging/JobStatLiteral.h"
#include "foundation/native/OrbRip.h"
#include "foundation/native/PsAnalyze.h"
#include "foundation/values/STRING.h"

#include <gtest/gtest.h>

namespace kelp::engine::enginetest {
namespace {

using foundation::JobStatLiteral;
using foundation::MethodLiteral;

// A test here plays the job engine: it builds one spool with makeSpool, fills the job's XmlSpool
// with what a pre-RIP would find, and calls update on the structure with std::nullopt when a
// request begins and with its result when it ends. The pre-RIP comes first, then the analysis,
// then the inspection, and the spool data must be in place before the pre-RIP's result is
// reported. Outcomes are read from the structure's return code, the statuses kept in i_oStatus and
// the lines in i_oMediator. The progress tests call the requests' notify methods directly, and
// only FinishRaisesAShortReadingLine executes a request.
class SpoolStructureTest : public SpoolFixture {
protected:
    // One job with its structure and three requests, kept together so that a test can report for a
    // request and then look at the job. When the job could not be taken in, the key is empty and
    // the pointers are null, so a test asserts pStructure before it uses the rest.
    struct Spool {
        QString sKey;
        std::shared_ptr<jobstore::JobDir> pJob;
        std::shared_ptr<StrctOrbSpool> pStructure;
        std::shared_ptr<ReqOrbPreRip> pPreRip;
        std::shared_ptr<ReqPsAnalyze> pAnalyze;
        std::shared_ptr<ReqInspectBmf> pInspect;
    };

    // A job taken in for the method with the structure and requests a build would make.
    Spool makeSpool(int method, const QString &fileName = QStringLiteral("Poster.ps"))
    {
        // createJob below is handed this condition, so it must be in the map first.
        i_oConditions.i_oByPrinter_m[PRINTER] = makeCondition(QStringLiteral("Proof"), PRINTER);
        const QString path = inputText(fileName, "%!PS\n%%Title: (Square)\nshowpage\n");
        // createJob belongs to the editable controllers, hence the cast; a method whose controller
        // is of another kind gives null here and an empty Spool below.
        auto *store = dynamic_cast<jobstore::AbEditableDirControler *>(
            jobstore::AbDirControler::forMethod(method));
        Spool s;
        foundation::STRING key;
        if (!store || !store->createJob(PRINTER, path, key,
                                        i_oConditions.i_oByPrinter_m[PRINTER].get(), true))
            return s;
        s.sKey = key.getString();
        s.pJob = store->getJobDir(s.sKey);
        // The key is raised before use, so the first structure of a test gets 1001 and another one
        // in the same test would get a different key.
        s.pStructure = std::make_shared<StrctOrbSpool>(PRINTER, ++i_nKey, s.pJob);
        s.pPreRip = std::make_shared<ReqOrbPreRip>(PRINTER, s.pStructure, nullptr,
                                                   std::make_unique<foundation::OrbRip>(), s.pJob);
        // Each request is given the one before it: the analysis gets the pre-RIP, and the
        // inspection gets the analysis. They therefore have to be constructed in this order.
        s.pAnalyze = std::make_shared<ReqPsAnalyze>(
            PRINTER, s.pStructure, s.pPreRip,
            std::make_unique<foundation::PsAnalyze>(path, s.pJob->getThisDir(), s.pJob->getWrkDir(),
                                                    nullptr),
            s.pJob);
        s.pInspect =
            std::make_shared<ReqInspectBmf>(PRINTER, s.pStructure, s.pAnalyze,
                                            std::make_unique<foundation::BmfAccess>(
                                                s.pJob->getThisDir(), s.pJob->getWrkDir(), nullptr),
                                            s.pJob);
        // The structure is told of its requests in the order they report, the same order in which
        // they were linked above.
        s.pStructure->addMethod(s.pPreRip);
        s.pStructure->addMethod(s.pAnalyze);
        s.pStructure->addMethod(s.pInspect);
        return s;
    }

    // Asks the directory controller for the job's present status and keeps only the low byte, so
    // the result can be compared with an IDX_ constant. The lists in i_oStatus hold the whole
    // value instead.
    int status(int method, const QString &key)
    {
        return jobstore::AbDirControler::forMethod(method)->getJobStatus(key) & 0xFF;
    }
    // Counts the lines that contain the key anywhere, each line once even if the key occurs in it
    // twice. Tests compare the count with 1 to prove that a message was shown and was not
    // repeated.
    int countShown(const char *key)
    {
        int n = 0;
        for (const QString &line : i_oMediator.lines())
            n += line.contains(QLatin1String(key)) ? 1 : 0;
        return n;
    }

    // Last structure key handed out; makeSpool raises it for each spool it completes.
    JobKey i_nKey = 1000;
};

// One result of a pre-RIP and what the structure must make of it. The fields up to ratioH are
// input, the rest is expected. When passes is false the test returns before it reads the scale and
// pagesAfter, so their values in such a case have no effect.
struct CheckCase {
    const char *name;
    int method;
    const char *format;
    // In dots, which the test's resolution of 25.4 dpi makes equal to millimetres.
    QSize paper;
    QSize preview;
    int pages;
    // Degrees, set in the edit parameters before the pre-RIP ends; 90 exchanges the paper's width
    // and height in the first scale.
    int rotate;
    // Percent of the turned paper's width, so 100 keeps the size and 50 halves it.
    double ratioW;
    double ratioH;
    // Must be one of the two message keys the test counts, MSG_FORMAT or MSG_NO_SIZE; another key
    // would be compared with neither and its absence would go unnoticed.
    const char *warning; // null: none
    bool passes;
    // Expected first scale in millimetres, after the turn and the ratio have been applied.
    double scaleW;
    double scaleH;
    int pagesAfter;
};

class PreRipResult : public SpoolStructureTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(PreRipResult, IsCheckedAndSetsTheFirstScale)
{
    const CheckCase &c = GetParam();
    Spool s = makeSpool(c.method);
    ASSERT_NE(s.pStructure, nullptr);
    jobmodel::XmlEdit *edit = s.pJob->getEditParam();
    ASSERT_NE(edit, nullptr);
    // Rotation and ratio have to be set before the pre-RIP's result is reported, because the first
    // scale is worked out from them at that moment.
    edit->setRotate(c.rotate);
    edit->setScaleRatio(foundation::DimDouble(c.ratioW, c.ratioH));
    s.pStructure->update(*s.pPreRip, std::nullopt);
    // What the engine reports; at 25.4 dpi a dot is a millimetre.
    jobmodel::XmlSpool *spool = s.pJob->getSpoolInfo();
    // These values stand in the job before the result 0 is reported below; the structure judges
    // the format and sizes from them and not from anything passed to update.
    spool->notifyFormat(QString::fromLatin1(c.format));
    spool->notifyPaperSizes(c.paper.width(), c.paper.height());
    spool->notifyPreviewSizes(c.preview.width(), c.preview.height());
    spool->notifyResolutions(25.4, 25.4);
    spool->notifyPages(c.pages);
    // The result 0 means success of the request, yet the structure may still refuse the job for
    // what the spool data says.
    s.pStructure->update(*s.pPreRip, 0);

    // The right side is a bool compared with a count, so it demands exactly one message or none.
    // The null test comes first because a null warning must not reach the comparison, and
    // QLatin1String makes it compare the text and not the pointers.
    EXPECT_EQ(countShown(AbSpoolJobStructure::MSG_FORMAT),
              c.warning &&
                  QLatin1String(c.warning) == QLatin1String(AbSpoolJobStructure::MSG_FORMAT));
    EXPECT_EQ(countShown(AbSpoolJobStructure::MSG_NO_SIZE),
              c.warning &&
                  QLatin1String(c.warning) == QLatin1String(AbSpoolJobStructure::MSG_NO_SIZE));
    if (!c.passes) {
        // Refused: the spool ended failed and the job went to the error folder.
        EXPECT_EQ(s.pStructure->getReturnCode(), std::optional<int>(AbJobStructure::JOB_FAILED));
        // The recorded list is used because the job has left its folder by now; its last entry is
        // the status shown at the final redraw.
        EXPECT_EQ(i_oStatus.statuses(s.sKey).last(), JobStatLiteral::IDX_FAILED);
        EXPECT_TRUE(countShown(AbSpoolJobStructure::MSG_SPL_ERR) == 1);
        EXPECT_TRUE(exists(errDir(c.method) + QLatin1Char('/') + s.sKey));
        return;
    }
    // Reporting the pre-RIP's success alone moves the job to this stage, before the analysis has
    // reported anything.
    EXPECT_EQ(status(c.method, s.sKey), JobStatLiteral::IDX_SPOOL_JPEG);
    ASSERT_TRUE(edit->getScale().has_value());
    // For QuarterTurnSwapsThePaper, 400 x 200 turned by 90 degrees is 200 x 400; 50 percent of the
    // width gives 100 and 100 percent of the height gives 400.
    EXPECT_DOUBLE_EQ(edit->getScale()->getWidth(), c.scaleW);
    EXPECT_DOUBLE_EQ(edit->getScale()->getHeight(), c.scaleH);
    EXPECT_EQ(spool->queryPages(), c.pagesAfter);
    // The message belongs to a real reduction only: 3 pages cut to 1 under RIP separation show it
    // once, while 3 pages kept in colour show nothing.
    EXPECT_EQ(countShown(AbSpoolJobStructure::MSG_REDUCE_PAGE), c.pagesAfter < c.pages ? 1 : 0);

    // The rest of the spool: the inspection is told the final page count, and the end saves.
    s.pStructure->update(*s.pAnalyze, std::nullopt);
    s.pStructure->update(*s.pAnalyze, 0);
    s.pStructure->update(*s.pInspect, std::nullopt);
    // The count is already there when the inspection begins, before its result is reported, so the
    // structure must hand it over no later than that report.
    EXPECT_EQ(s.pInspect->getPages(), c.pagesAfter);
    s.pStructure->update(*s.pInspect, 0);
    EXPECT_EQ(s.pStructure->getReturnCode(), std::optional<int>(AbJobStructure::JOB_SUCCESS));
    EXPECT_EQ(status(c.method, s.sKey), JobStatLiteral::IDX_JOB_STANDBY);
    // A second JobDir opened on the job's folder reads what was written there. The object in
    // s.pJob would show the scale even if the end of the spool had saved nothing.
    jobstore::JobDir reread(c.method, orgDir(c.method) + QLatin1Char('/') + s.sKey);
    ASSERT_NE(reread.getEditParam(), nullptr);
    ASSERT_TRUE(reread.getEditParam()->getScale().has_value());
    EXPECT_DOUBLE_EQ(reread.getEditParam()->getScale()->getWidth(), c.scaleW);
}

// The format cases share one message but not one outcome: PNG warns and goes on, HPGL and VQX warn
// and are refused. NoPreviewSizeIsRefused sets only the width to 0, so one missing side is enough
// to refuse. The two cases with 3 pages differ only in the method, which ties the page reduction
// to RIP separation. The function at the end turns the name field into the test's name, so names
// must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, PreRipResult,
                         ::testing::Values(CheckCase{"PostScriptTakesThePaper",
                                                     MethodLiteral::IDX_COLOR,
                                                     "PS",
                                                     {400, 200},
                                                     {400, 200},
                                                     1,
                                                     0,
                                                     100,
                                                     100,
                                                     nullptr,
                                                     true,
                                                     400,
                                                     200,
                                                     1},
                                           CheckCase{"QuarterTurnSwapsThePaper",
                                                     MethodLiteral::IDX_COLOR,
                                                     "PDF",
                                                     {400, 200},
                                                     {400, 200},
                                                     1,
                                                     90,
                                                     50,
                                                     100,
                                                     nullptr,
                                                     true,
                                                     100,
                                                     400,
                                                     1},
                                           CheckCase{"UnknownFormatWarnsAndGoesOn",
                                                     MethodLiteral::IDX_COLOR,
                                                     "PNG",
                                                     {40, 20},
                                                     {40, 20},
                                                     1,
                                                     0,
                                                     100,
                                                     100,
                                                     AbSpoolJobStructure::MSG_FORMAT,
                                                     true,
                                                     40,
                                                     20,
                                                     1},
                                           CheckCase{"HpglIsRefused",
                                                     MethodLiteral::IDX_COLOR,
                                                     "HPGL",
                                                     {40, 20},
                                                     {40, 20},
                                                     1,
                                                     0,
                                                     100,
                                                     100,
                                                     AbSpoolJobStructure::MSG_FORMAT,
                                                     false,
                                                     0,
                                                     0,
                                                     1},
                                           CheckCase{"PrinterCommandFileIsRefused",
                                                     MethodLiteral::IDX_COLOR,
                                                     "VQX",
                                                     {40, 20},
                                                     {40, 20},
                                                     1,
                                                     0,
                                                     100,
                                                     100,
                                                     AbSpoolJobStructure::MSG_FORMAT,
                                                     false,
                                                     0,
                                                     0,
                                                     1},
                                           CheckCase{"NoPreviewSizeIsRefused",
                                                     MethodLiteral::IDX_COLOR,
                                                     "PS",
                                                     {40, 20},
                                                     {0, 20},
                                                     1,
                                                     0,
                                                     100,
                                                     100,
                                                     AbSpoolJobStructure::MSG_NO_SIZE,
                                                     false,
                                                     0,
                                                     0,
                                                     1},
                                           CheckCase{"RipSeparationKeepsOnePage",
                                                     MethodLiteral::IDX_RIP_SEP,
                                                     "PS",
                                                     {40, 20},
                                                     {40, 20},
                                                     3,
                                                     0,
                                                     100,
                                                     100,
                                                     nullptr,
                                                     true,
                                                     40,
                                                     20,
                                                     1},
                                           CheckCase{"ColourKeepsEveryPage",
                                                     MethodLiteral::IDX_COLOR,
                                                     "PS",
                                                     {40, 20},
                                                     {40, 20},
                                                     3,
                                                     0,
                                                     100,
                                                     100,
                                                     nullptr,
                                                     true,
                                                     40,
                                                     20,
                                                     3}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SpoolStructureTest, ReportsAfterTheEndChangeNothing)
{
    Spool s = makeSpool(MethodLiteral::IDX_COLOR);
    ASSERT_NE(s.pStructure, nullptr);
    s.pStructure->update(*s.pPreRip, std::nullopt);
    // The failure of the first request ends the whole spool, although the analysis and the
    // inspection have not begun.
    s.pStructure->update(*s.pPreRip, AbMethodRequest::METHOD_FAILED);
    ASSERT_EQ(s.pStructure->getReturnCode(), std::optional<int>(AbJobStructure::JOB_FAILED));
    // Both lists are copies taken after the end, so whatever a late report adds makes the
    // comparisons below fail.
    const QList<int> statuses = i_oStatus.statuses(s.sKey);
    const QStringList lines = i_oMediator.lines();
    // The late reports cover a start, a success and a cancel, and come from requests that had not
    // reported before the end.
    s.pStructure->update(*s.pAnalyze, std::nullopt);
    s.pStructure->update(*s.pAnalyze, 0);
    s.pStructure->update(*s.pInspect, AbMethodRequest::METHOD_CANCEL);
    // False tells the caller that there was nothing left to cancel.
    EXPECT_FALSE(s.pStructure->cancelMethods());
    EXPECT_EQ(i_oStatus.statuses(s.sKey), statuses);
    EXPECT_EQ(i_oMediator.lines(), lines);
}

TEST_F(SpoolStructureTest, RipDocumentThatCannotBeSavedEndsTheSpoolFailed)
{
    // Keeps the failed job in its own folder, where the status is read at the end of the test. It
    // has to be set before the spool fails.
    setDeleteOnSpoolError(false);
    Spool s = makeSpool(MethodLiteral::IDX_COLOR);
    ASSERT_NE(s.pStructure, nullptr);
    s.pStructure->update(*s.pPreRip, std::nullopt);
    jobmodel::XmlSpool *spool = s.pJob->getSpoolInfo();
    spool->notifyFormat(QStringLiteral("PS"));
    spool->notifyPaperSizes(40, 20);
    spool->notifyPreviewSizes(40, 20);
    spool->notifyResolutions(25.4, 25.4);
    spool->notifyPages(1);
    s.pStructure->update(*s.pPreRip, 0);
    // A folder where the RIP document goes: the document cannot be written.
    ASSERT_TRUE(QDir().mkpath(s.pJob->getThisDir() + QStringLiteral("/RipInfo.xml")));
    // The casts give both entries the same pointer type, which the braced list needs. Both
    // requests report success, so the failed end can come only from the document that could not be
    // written.
    for (AbMethodRequest *request : {static_cast<AbMethodRequest *>(s.pAnalyze.get()),
                                     static_cast<AbMethodRequest *>(s.pInspect.get())}) {
        s.pStructure->update(*request, std::nullopt);
        s.pStructure->update(*request, 0);
    }
    EXPECT_EQ(s.pStructure->getReturnCode(), std::optional<int>(AbJobStructure::JOB_FAILED));
    EXPECT_EQ(countShown(AbSpoolJobStructure::MSG_SPL_ERR), 1);
    // Kept for the operator, marked failed rather than left in a spool stage.
    EXPECT_EQ(status(MethodLiteral::IDX_COLOR, s.sKey), JobStatLiteral::IDX_FAILED);
    // The recorded history is searched because a standby status shown for a moment would no longer
    // be visible in the final one.
    EXPECT_FALSE(i_oStatus.statuses(s.sKey).contains(JobStatLiteral::IDX_JOB_STANDBY));
}

TEST_F(SpoolStructureTest, PreRipProgressLines)
{
    Spool s = makeSpool(MethodLiteral::IDX_COLOR);
    ASSERT_NE(s.pStructure, nullptr);
    // The first entry is the reading line and the second the pre-RIP line. The size is asserted
    // before the references below are taken from them.
    const AbMethodRequest::ProgressContents lines = s.pPreRip->getProgressContents();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(s.pPreRip->getProgressKey(), QStringLiteral("OrbPreRIP") + s.sKey);
    AbProgressContent &read = *lines[0];
    AbProgressContent &preRip = *lines[1];
    s.pStructure->update(*s.pPreRip, std::nullopt);

    // The reading line moves forward only, and jumps to the end only from nothing or close by.
    struct ReadStep {
        int reported;
        int shown;
    };
    // A jump of exactly 10 points is not close by.
    for (const ReadStep step : {ReadStep{30, 30}, ReadStep{20, 30}, ReadStep{60, 60},
                                ReadStep{100, 60}, ReadStep{90, 90}, ReadStep{100, 90},
                                ReadStep{95, 95}, ReadStep{100, 100}}) {
        SCOPED_TRACE(step.reported);
        s.pPreRip->notifyReadPercentChanged(step.reported);
        EXPECT_EQ(read.getCurrentPercent(), step.shown);
    }

    // A first pre-RIP report of 0 changes nothing; the first above 0 switches the job once.
    const int before = int(i_oStatus.statuses(s.sKey).count(JobStatLiteral::IDX_SPOOL_EXEC));
    s.pPreRip->notifyPercentChanged(0);
    EXPECT_FALSE(preRip.isRunning());
    EXPECT_EQ(i_oStatus.statuses(s.sKey).count(JobStatLiteral::IDX_SPOOL_EXEC), before);
    // 5 is the first report above 0 and switches the job; 40 moves the line on but must not add a
    // second status, hence before + 1.
    s.pPreRip->notifyPercentChanged(5);
    s.pPreRip->notifyPercentChanged(40);
    EXPECT_EQ(i_oStatus.statuses(s.sKey).count(JobStatLiteral::IDX_SPOOL_EXEC), before + 1);
    EXPECT_TRUE(preRip.isRunning());
    EXPECT_EQ(preRip.getCurrentPercent(), 40);
    // A new page starts its own count, so the 40 percent reached on the page before falls back to
    // 0.
    s.pPreRip->notifyPageChanged(2);
    EXPECT_EQ(preRip.getCurrentPage(), 2);
    EXPECT_EQ(preRip.getCurrentPercent(), 0);
}

// The inspection line counts the pages the spool found once the structure gives them.
TEST_F(SpoolStructureTest, TheInspectionLineTakesThePageTotalItIsGiven)
{
    Spool s = makeSpool(MethodLiteral::IDX_COLOR);
    ASSERT_NE(s.pStructure, nullptr);
    const AbMethodRequest::ProgressContents lines = s.pInspect->getProgressContents();
    ASSERT_EQ(lines.size(), 1u);
    // The totals go down as well as up, 4 to 1 to 12, which shows that the last value given counts
    // and not the highest so far.
    for (const int pages : {4, 1, 12}) {
        SCOPED_TRACE(pages);
        s.pInspect->setPages(pages);
        EXPECT_EQ(s.pInspect->getPages(), pages);
        EXPECT_EQ(lines[0]->getPages(), pages);
    }
}

TEST_F(SpoolStructureTest, FinishRaisesAShortReadingLine)
{
    Spool s = makeSpool(MethodLiteral::IDX_COLOR);
    ASSERT_NE(s.pStructure, nullptr);
    // Fetched before execute, because the request gives out no lines once it has ended; the
    // reading line can then still be examined through this list.
    const AbMethodRequest::ProgressContents lines = s.pPreRip->getProgressContents();
    s.pPreRip->notifyReadPercentChanged(50);
    // 100 is 50 points away from 50, so the line refuses the jump and stays short, which is the
    // state the end of the request has to deal with.
    s.pPreRip->notifyReadPercentChanged(100);
    ASSERT_EQ(lines[0]->getCurrentPercent(), 50);
    // Set for the rest of the test, so that execute meets a failing pre-RIP call. The reading line
    // must be raised to 100 even then.
    test::ScopedEnv fail("KELP_VEX_FAIL", QStringLiteral("VexOrbCtrl7.preRip"));
    EXPECT_EQ(s.pPreRip->execute(), AbMethodRequest::METHOD_FAILED);
    EXPECT_EQ(lines[0]->getCurrentPercent(), 100);
    EXPECT_TRUE(s.pPreRip->getProgressContents().empty());
}

// One way a job folder can describe its source file. sourceRemoved speaks of Poster.ps in the hot
// folder; the other two files must survive in each case.
struct HotCase {
    const char *name;
    // Whether the job is marked as having come through a hot folder; without the mark even a
    // fitting name removes nothing.
    bool throughHot;
    const char *storedName; // "InputFile" of the job folder
    bool sourceRemoved;
};

class HotSource : public SpoolStructureTest, public ::testing::WithParamInterface<HotCase> {};

// Ends a spool by a failed pre-RIP and looks at which files are left. The stored name is joined to
// the hot folder, so it has to be a plain name inside it before anything may be removed.
TEST_P(HotSource, IsRemovedOnlyByItsOwnNameInsideTheHotFolder)
{
    const HotCase &c = GetParam();
    Spool s = makeSpool(MethodLiteral::IDX_COLOR);
    ASSERT_NE(s.pStructure, nullptr);
    const QString hot = i_oDir.path() + QStringLiteral("/Hot");
    // Empty files, the only kind the end of a spool removes from a hot folder.
    writeFile(hot + QStringLiteral("/Poster.ps"), QByteArray());
    // Files named as the document's title and as a neighbour of the hot folder stay put.
    writeFile(hot + QStringLiteral("/Square"), QByteArray());
    // Lies beside the hot folder, exactly where the stored name ../Outside.ps leads from inside
    // it.
    writeFile(i_oDir.path() + QStringLiteral("/Outside.ps"), QByteArray());
    jobmodel::PropJobDir *property = s.pJob->getPropDir();
    // The three properties are read when the spool ends, so they are set before the first report.
    property->set(QString::fromLatin1(jobmodel::PropJobDir::KEY_THROUGH_HOT), c.throughHot);
    property->set(QString::fromLatin1(jobmodel::PropJobDir::KEY_THROUGH_HOT_DIR), hot);
    property->set(QString::fromLatin1(jobmodel::PropJobDir::KEY_INPUT_FILE),
                  QString::fromLatin1(c.storedName));

    // The job is shown by its document's title, which must not name the file to remove.
    s.pJob->getSpoolInfo()->notifyFormat(QStringLiteral("PS"));
    s.pJob->getSpoolInfo()->notifyTitle(QStringLiteral("Square"));
    // Makes sure the shown name really differs from the stored one; otherwise the check that
    // Square stays would prove nothing.
    ASSERT_EQ(s.pJob->getInputFileName(), QStringLiteral("Square"));

    s.pStructure->update(*s.pPreRip, std::nullopt);
    s.pStructure->update(*s.pPreRip, AbMethodRequest::METHOD_FAILED);
    // Poster.ps is gone exactly when the case expects it, so a file wrongly kept fails the test as
    // well as one wrongly removed.
    EXPECT_EQ(!exists(hot + QStringLiteral("/Poster.ps")), c.sourceRemoved);
    EXPECT_TRUE(exists(hot + QStringLiteral("/Square")));
    EXPECT_TRUE(exists(i_oDir.path() + QStringLiteral("/Outside.ps")));
}

// Only the first case removes the file. The second has the right name but no hot folder mark; the
// last two have the mark, but their names lead out of the folder, to a neighbouring file and to
// the folder above.
INSTANTIATE_TEST_SUITE_P(
    Cases, HotSource,
    ::testing::Values(HotCase{"OwnNameInsideTheFolder", true, "Poster.ps", true},
                      HotCase{"NotFromAHotFolder", false, "Poster.ps", false},
                      HotCase{"NameLeavingTheFolder", true, "../Outside.ps", false},
                      HotCase{"NameOfTheFolderItself", true, "..", false}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace kelp::engine::enginetest
