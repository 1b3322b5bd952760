// The read-only information panels of a job or condition, filled from small documents made in
// the test: what each field shows for the values operators meet, and what the guards show for
// short arrays, unknown profiles, missing documents and empty lists.
#include "../settings/ProfileTestSupport.h"
#include "TestSupport.h"

#include "conditions/InfoPanelText.h"
#include "conditions/ui/AbFileInfoPanel.h"
#include "conditions/ui/ClAllImageEditInfoPanel.h"
#include "conditions/ui/ClColorAdjustInfoPanel.h"
#include "conditions/ui/ClFileInfoPanel.h"
#include "conditions/ui/ClPrintModeInfoPanel.h"
#include "conditions/ui/ColorReplaceInfoPanel.h"
#include "conditions/ui/DeviceProfileInfoPanel.h"
#include "conditions/ui/InfoPanelClasses.h"
#include "conditions/ui/MatchingInfoPanel.h"
#include "conditions/ui/RipResultPanel.h"
#include "conditions/ui/RpSeparationSetupInfoPanel.h"
#include "conditions/ui/SpColorAdjustInfoPanel.h"
#include "conditions/ui/SpecialColorAdjustInfoPanel.h"
#include "conditions/ui/TileResultPanel.h"
#include "conditions/ui/VqxInfoPanel.h"

#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"

#include "jobmodel/IfPrintProfiles.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlPrint.h"
#include "jobmodel/XmlRip.h"
#include "jobmodel/XmlSpool.h"
#include "jobmodel/XmlVqx.h"

#include "settings/DbRecord.h"
#include "settings/DeviceProfile.h"
#include "settings/InkItem.h"
#include "settings/SpecialInksetItem.h"

#include "foundation/lang/ClassNotFoundException.h"
#include "foundation/logging/ColorLiteral.h"
#include "foundation/values/DimDouble.h"
#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/MethodLiteral.h"
#include "foundation/values/UnitUtil.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

namespace kelp::conditions {
namespace {

using foundation::MethodLiteral;

// Fills information panels from documents built in memory and reads the shown texts back by field
// name. A test makes a model with the options it needs, hands its documents to the panel with
// forceSetProperty and calls forceDisp, after which getText and isShown give the outcome. Device
// profiles come from small overriding panels or from a made-up lookup that the fixture installs
// for the whole process and takes back at its end. Expected texts are mostly built with the
// program's own literals and unit formatting, so the cases state values and not a language's
// wording.
QString lit(const char *key)
{
    return foundation::LiteralLocalizer::getString(QString::fromLatin1(key));
}

// Turns a bare expected amount into the displayed form, so that the case tables can hold plain
// numbers.
QString inks(qint64 thousandths)
{
    return foundation::UnitUtil::getInkUsedString(thousandths);
}

// A device profile record as the database gives it.
std::shared_ptr<settings::DeviceProfile> profileOf(const QVariantMap &columns,
                                                   const QList<settings::SpecialInksetItem> &sets = {})
{
    // Starts from an empty profile and adds just the columns a test names; what a panel shows for
    // the rest depends on the profile's handling of absent columns.
    std::shared_ptr<settings::DeviceProfile> profile = settings::DeviceProfile::createEmpty();
    settings::DbRecord record;
    for (auto it = columns.begin(); it != columns.end(); ++it)
        record.put(it.key(), it.value());
    profile->setRecord(record);
    profile->setSpecialInksets(sets);
    return profile;
}

// Ink names are made from the codes, so inkSet(5, {131, 10, 136}) holds "ink 131", "ink 10" and
// "ink 136" in that order. The order matters, since the panel's rows follow it.
settings::SpecialInksetItem inkSet(int code, const QList<int> &inks)
{
    QList<settings::InkItem> items;
    for (int ink : inks)
        items << settings::InkItem(ink, QStringLiteral("ink %1").arg(ink), 0);
    return settings::SpecialInksetItem(code, QStringLiteral("set %1").arg(code), items);
}

// The print parameters' profile lookups answer one made-up profile, whatever the name.
class OneProfile final : public jobmodel::IfPrintProfiles {
public:
    // Null until a test sets it, and then each lookup answers that there is no such profile.
    std::shared_ptr<const settings::DeviceProfile> pProfile;
    std::shared_ptr<const settings::DeviceProfile> getProfileByName(int, const QString &) const override
    {
        return pProfile;
    }
};

class InfoPanelTest : public settings::profiletest::ProfileFixture {
protected:
    // Installing returns the lookup that was there before, which the destructor needs. i_oProfiles
    // is declared ahead of i_pPrevious, so it is already built when its address is handed out.
    InfoPanelTest() : i_pPrevious(jobmodel::IfPrintProfiles::setInstance(&i_oProfiles))
    {
        useDatabase(QStringLiteral("OneModel.mdb"));
    }
    // Runs before the members are destroyed, so the process never keeps a pointer to a dead
    // i_oProfiles.
    ~InfoPanelTest() override { jobmodel::IfPrintProfiles::setInstance(i_pPrevious); }

    // Model 0105/01 with the given options; the others as the model sets them.
    static std::shared_ptr<settings::AbPropModel> model(const QVariantMap &options = {})
    {
        auto made = std::make_shared<settings::PropModel010501>(
            settings::ModelItem(QStringLiteral("0105"), QStringLiteral("01"), QStringLiteral("00"),
                                QStringLiteral("Model")));
        // The head-unit rule asks the printer's database; these panels show no head units.
        made->set(QStringLiteral("O_UseHeadunit"), false);
        // Comes after the fixed setting, so a caller can still override it. The type decides the
        // overload: true is set as a bool, while anything else goes in as text, so a flag must be
        // given as a bool and not as 1.
        for (auto it = options.begin(); it != options.end(); ++it) {
            if (it.value().typeId() == QMetaType::Bool)
                made->set(it.key(), it.value().toBool());
            else
                made->set(it.key(), it.value().toString());
        }
        return made;
    }

    OneProfile i_oProfiles;
    jobmodel::IfPrintProfiles *i_pPrevious;
};

// ---- RIP and tile results ----

struct InkCase {
    // One row of the ink table. The name becomes part of the test's name, so it has to be unique
    // and made of letters, digits or underscores.
    const char *name;
    bool tile;
    int copies;
    int panelType; // 0: no paneling
    int sizeWay;   // 0 by size, 1 by count
    int scanCount, feedCount;
    // Each value is used for both directions: panelMm for scan and feed size of a panel, scaleMm
    // for width and height of the image.
    double panelMm, scaleMm;
    int layers;
    qint64 ink1, ink2; // shown amounts of the stored 1000 and 333
};

class InkScaling : public InfoPanelTest, public ::testing::WithParamInterface<InkCase> {};

TEST_P(InkScaling, EachInkIsScaledAndTruncatedOnItsOwn)
{
    // For a job the factor is copies times panels times layers, for a tile the layers alone. Two
    // inks are stored so that the second one, 333, shows what happens to a remainder.
    const InkCase &c = GetParam();
    jobmodel::XmlRip rip;
    rip.setInkUsed(std::map<int, int>{{1, 1000}, {2, 333}});
    jobmodel::XmlEdit edit;
    edit.setDuplicateCount(c.copies);
    edit.setPanelType(c.panelType);
    edit.setPanelSizeWay(c.sizeWay);
    edit.setPanelScanCounts(c.scanCount);
    edit.setPanelFeedCounts(c.feedCount);
    // The panel sizes are set even when the panels are given by count; the size way decides which
    // pair is used.
    edit.setPanelScanSize(c.panelMm);
    edit.setPanelFeedSize(c.panelMm);
    edit.setScale(foundation::DimDouble(c.scaleMm, c.scaleMm));
    // With no trim the image length is exactly the scale, which keeps the panel share easy to work
    // out: 500 of 1000 is one half.
    edit.setTrimLeft(0.0);
    edit.setTrimRight(0.0);
    edit.setTrimTop(0.0);
    edit.setTrimBottom(0.0);
    jobmodel::XmlPrint print;
    print.setOverprint(c.layers);
    // Without this option the model has no ink section, as the test of the result fields shows,
    // and there would be no amounts to read.
    const auto supported = model({{QStringLiteral("F_InkUsed"), true}});
    std::unique_ptr<AbResultPanel> panel;
    // Both panels share the base AbResultPanel, so everything after this choice is the same for a
    // job and a tile.
    if (c.tile)
        panel = std::make_unique<TileResultPanel>(QStringLiteral("pl_t01_01"), supported, QPoint(1, 1));
    else
        panel = std::make_unique<RipResultPanel>(QStringLiteral("pl____rip"), supported,
                                                 MethodLiteral::IDX_COLOR);
    // The documents are only pointed to, so they must live as long as the panel is used; here they
    // are locals declared before it.
    panel->forceSetProperty(&rip);
    panel->forceSetProperty(&edit);
    panel->forceSetProperty(&print);
    panel->forceDisp();
    EXPECT_EQ(panel->getText(QStringLiteral("xf____i001")), inks(c.ink1));
    EXPECT_EQ(panel->getText(QStringLiteral("xf____i002")), inks(c.ink2));
    // The total is the sum of the two amounts as shown, each already truncated: 250 and 83 give
    // 333.
    EXPECT_EQ(panel->getText(QStringLiteral("xf____004")), inks(c.ink1 + c.ink2));
    EXPECT_EQ(panel->findChild<QLabel *>(QStringLiteral("lb____i002"))->text(),
              foundation::ColorLiteral::getColorName(2));
}

// By count, 2 x 3 panels and 2 layers make a factor of 12: 1000 becomes 12000 and 333 becomes
// 3996. By size, half of each direction makes a quarter: 333 becomes 83.25 and is cut to 83. A
// length of zero can't be divided into panels, so the amount stays as it is. The tile ignores its
// 3 copies and 6 panels and just doubles.
INSTANTIATE_TEST_SUITE_P(
    Cases, InkScaling,
    ::testing::Values(
        InkCase{"ThreeCopies", false, 3, 0, 0, 1, 1, 0, 100, 1, 3000, 999},
        InkCase{"PanelsTwoByThreeOneCopyTwoLayers", false, 1, 1, 1, 2, 3, 0, 100, 2, 12000, 3996},
        InkCase{"PanelsBySizeHalfEachWay", false, 1, 1, 0, 1, 1, 500, 1000, 1, 250, 83},
        InkCase{"PanelsBySizeOnZeroLengthKeepOne", false, 1, 1, 0, 1, 1, 500, 0, 1, 1000, 333},
        InkCase{"TileTakesLayersOnly", true, 3, 1, 1, 2, 3, 0, 100, 2, 2000, 666}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(InfoPanelTest, ResultFieldsFollowTheRipDocument)
{
    // Pages are optional because a missing list and an empty list are different documents that
    // must look the same on the panel.
    struct Case {
        const char *name;
        std::optional<QList<int>> pages;
        QSize edited;
        int jobs;
        QString wantPages;
        bool sizeEmpty;
        bool timeCounted;
    };
    // The zero-width case has a proper height of 1200, so one side of zero is enough to leave the
    // size empty. The last two cases use four jobs, which is the number written into the expected
    // time text.
    const Case cases[] = {
        {"PagesListedSingleJob", QList<int>{1, 2, 5}, QSize(2880, 1200), 1, QStringLiteral("1, 2, 5"), false, false},
        {"ZeroWidthSizeIsEmpty", QList<int>{1}, QSize(0, 1200), 1, QStringLiteral("1"), true, false},
        {"EmptyPageListIsEmpty", QList<int>{}, QSize(10, 10), 4, QString(), false, true},
        {"NoPageListIsEmpty", std::nullopt, QSize(10, 10), 4, QString(), false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        jobmodel::XmlRip rip;
        rip.setPages(c.pages);
        rip.setEditedSize(c.edited);
        rip.setTimeCmdPrn(61000);
        // The job count for the time text comes from the layout document, so the jobs need names
        // but no folders.
        jobmodel::XmlLayout layout;
        for (int j = 0; j < c.jobs; ++j)
            layout.addJob(QStringLiteral("job%1").arg(j));
        RipResultPanel panel(QStringLiteral("pl____rip"), model(), MethodLiteral::IDX_COLOR);
        panel.forceSetProperty(&rip);
        panel.forceSetProperty(&layout);
        panel.forceDisp();
        EXPECT_EQ(panel.getText(QStringLiteral("xf____416")), c.wantPages);
        EXPECT_EQ(panel.getText(QStringLiteral("xf____417")).isEmpty(), c.sizeEmpty);
        const QString time = foundation::UnitUtil::getTimeString(61000);
        // One job shows the bare time; four jobs show it followed by the count in brackets.
        EXPECT_EQ(panel.getText(QStringLiteral("xf____846")),
                  c.timeCounted ? time + QStringLiteral(" (4") + lit("u151") + QLatin1Char(')')
                                : time);
        // Without inks reported or supported there is no ink section, and no missing times.
        EXPECT_FALSE(panel.isShown(QStringLiteral("lb___u130")));
        // This time was never set in the document, so its field has to stay blank.
        EXPECT_TRUE(panel.getText(QStringLiteral("xf____806")).isEmpty());
    }
    // A RIP-separated job has neither pages nor an edited size.
    RipResultPanel separated(QStringLiteral("pl____rip"), model(), MethodLiteral::IDX_RIP_SEP);
    // The fields aren't created at all for this method, so the test looks for the widget itself
    // and not for an empty text.
    EXPECT_EQ(separated.findChild<QWidget *>(QStringLiteral("xf____416")), nullptr);
    EXPECT_EQ(separated.findChild<QWidget *>(QStringLiteral("xf____417")), nullptr);
}

// ---- file and command-file information ----

TEST_F(InfoPanelTest, FileInformationOfSpoolAndLayout)
{
    // The three times belong to separate steps in the spool document but are shown as one sum.
    struct Case {
        const char *name;
        int jobs;
        int unit; // 0 mm, 1 inch
        QString layoutText;
        QString size;
        int pages;
        qint64 analyzeMs, preRipMs, jpegMs;
    };
    const QString layoutName = QStringLiteral("20261215_010203_004");
    // The %1 stays open here and is filled with the job count of each case, giving a number in
    // brackets after the layout name.
    const QString counted = layoutName + QStringLiteral(" (%1") + lit("u151") + QLatin1Char(')');
    // The paper is 2540 x 1270 dots at 254 dpi, which is 10 x 5 inches or 254 x 127 mm. Both units
    // therefore give exact values from the same document.
    const Case cases[] = {
        {"AloneInMillimetres", 1, 0, layoutName, QStringLiteral("254.00 x 127.00 ") + lit("u011"),
         1, 0, 0, 0},
        {"ThreeJobsInInches", 3, 1, counted.arg(3), QStringLiteral("10.00 x 5.00 ") + lit("u014"),
         3, 1000, 20000, 300000},
        // Only a layout of exactly one job shows its name alone.
        {"NoJobs", 0, 0, counted.arg(0), QStringLiteral("254.00 x 127.00 ") + lit("u011"), 12,
         0, 0, 61000},
    };
    // The last part of the path is the name that the panel shows; this test doesn't create the
    // layout's folder.
    jobstore::LayoutDir dir(MethodLiteral::IDX_COLOR,
                            i_oDir.path() + QStringLiteral("/Jobs/Lay/") + layoutName);
    // The job's input lies in a folder of its own.
    const QString inputFolder = i_oDir.path() + QStringLiteral("/Input");
    ASSERT_TRUE(QDir().mkpath(inputFolder));
    QFile input(inputFolder + QStringLiteral("/Poster.pdf"));
    ASSERT_TRUE(input.open(QIODevice::WriteOnly));
    input.write("%PDF-1.4\n");
    input.close();
    const QString jobName = QStringLiteral("20261215_010203_001");
    const QString jobFolder = i_oDir.path() + QStringLiteral("/Jobs/Org/") + jobName;
    // The job's folder is made before the JobDir is built on it.
    ASSERT_TRUE(QDir().mkpath(jobFolder));
    jobstore::JobDir job(MethodLiteral::IDX_COLOR, jobFolder);
    // The panel shows the folder of this path, not the file name, so the input lies outside the
    // job to tell the two folders apart.
    job.setInputFilePath(input.fileName());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the panel is filled, because the size text is written in the unit of that
        // moment.
        i_pEnv->setLengthUnit(c.unit);
        jobmodel::XmlSpool spool;
        spool.setFormat(QStringLiteral("PDF"));
        spool.setPaperSize(QSize(2540, 1270));
        spool.setScanDpi(254.0);
        spool.setFeedDpi(254.0);
        spool.setPages(c.pages);
        spool.setTimeAnalyze(c.analyzeMs);
        spool.setTimePreRIP(c.preRipMs);
        spool.setTimeJpeg(c.jpegMs);
        jobmodel::XmlLayout layout;
        for (int j = 0; j < c.jobs; ++j)
            layout.addJob(QStringLiteral("job%1").arg(j));
        ClFileInfoPanel panel(QStringLiteral("pl____ifl"), model());
        panel.forceSetProperty(&spool);
        panel.forceSetProperty(&layout);
        // Job and layout folder are passed together, since the panel shows the names of both.
        panel.forceSetProperty(&job, &dir);
        panel.forceDisp();
        EXPECT_EQ(panel.getText(QStringLiteral("xf____421")), inputFolder);
        EXPECT_EQ(panel.getText(QStringLiteral("xf____060")), QString::number(c.pages));
        EXPECT_EQ(panel.getText(QStringLiteral("lb____400")), jobName);
        EXPECT_EQ(panel.getText(QStringLiteral("lb____200")), c.layoutText);
        EXPECT_EQ(panel.getText(QStringLiteral("xf____417")), c.size);
        // In the second case 1000, 20000 and 300000 add up to 321000, which is formatted once as a
        // whole.
        EXPECT_EQ(panel.getText(QStringLiteral("xf____847")),
                  foundation::UnitUtil::getTimeString(c.analyzeMs + c.preRipMs + c.jpegMs));
        // Without spool information the panel is empty again.
        panel.forceSetProperty(static_cast<jobmodel::XmlSpool *>(nullptr));
        panel.forceDisp();
        EXPECT_TRUE(panel.getText(QStringLiteral("xf____403")).isEmpty());
    }
    // Puts the unit back to millimetres after the loop has ended on the last case.
    i_pEnv->setLengthUnit(0);
}

// Both lengths of a paper size show two decimals, whatever the rounding leaves of either.
TEST_F(InfoPanelTest, PaperSizeShowsTwoDecimalsOnBothLengths)
{
    struct Case {
        const char *name;
        int unit; // 0 mm, 1 inch
        double widthMm;
        double heightMm;
        const char *numbers;
    };
    // Rounding happens at the second decimal: 99.999 mm becomes 100.00, 0.004 becomes 0.00 and
    // still keeps its decimals. In inches 100 mm is 3.937, shown as 3.94, and 60 mm is 2.362,
    // shown as 2.36.
    const Case cases[] = {
        {"RoundedUpToWholeBesideWhole", 0, 99.999, 60.0, "100.00 x 60.00"},
        {"OneDecimalEach", 0, 50.8, 38.1, "50.80 x 38.10"},
        {"RoundedAndRoundedToZero", 0, 12.346, 0.004, "12.35 x 0.00"},
        {"WholeInches", 1, 254.0, 127.0, "10.00 x 5.00"},
        {"InchesRounded", 1, 100.0, 60.0, "3.94 x 2.36"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // paperSize takes millimetres in either case; the environment's unit decides the
        // conversion and the unit text at the end.
        i_pEnv->setLengthUnit(c.unit);
        EXPECT_EQ(InfoPanelText::paperSize(c.widthMm, c.heightMm),
                  QString::fromLatin1(c.numbers) + QLatin1Char(' ') + lit(c.unit ? "u014" : "u011"));
    }
    i_pEnv->setLengthUnit(0);
}

TEST_F(InfoPanelTest, CommandFileNeverPrintedHasNoPrintTime)
{
    // A print time of zero means that nothing was printed and leaves the field empty, while the
    // file size is shown in both passes.
    for (const qint64 ms : {qint64(0), qint64(90000)}) {
        SCOPED_TRACE(ms);
        jobmodel::XmlVqx vqx;
        vqx.setVqxFileSize(2048);
        vqx.setTimePrn(ms);
        VqxInfoPanel panel(QStringLiteral("pl____ivq"), model());
        panel.forceSetProperty(&vqx);
        panel.forceDisp();
        EXPECT_EQ(panel.getText(QStringLiteral("xf____848")),
                  ms == 0 ? QString() : foundation::UnitUtil::getTimeString(ms));
        EXPECT_EQ(panel.getText(QStringLiteral("xf____030")),
                  foundation::UnitUtil::getFileSizeString(2048));
    }
}

// ---- print mode and device profile ----

// A panel whose device profile is the test's (null: the printer has no such profile).
template <class Panel> class WithProfile final : public Panel {
public:
    // The profile comes first and the remaining arguments go on unchanged to the panel's own
    // constructor, so one template serves panels with different constructors.
    template <class... Args>
    explicit WithProfile(std::shared_ptr<const settings::DeviceProfile> profile, Args &&...args)
        : Panel(std::forward<Args>(args)...), i_pProfile(std::move(profile))
    {
    }

protected:
    // Replaces the lookup without a name. The base constructor has finished before i_pProfile is
    // set, so this override can't serve calls made during construction.
    std::shared_ptr<const settings::DeviceProfile> _getProfileInfo() const override
    {
        return i_pProfile;
    }

private:
    std::shared_ptr<const settings::DeviceProfile> i_pProfile;
};

// Needed beside WithProfile because this panel looks its profile up through a method that takes
// the profile name. Printer 1 and the colour method are fixed here.
class ProfilePanel final : public DeviceProfileInfoPanel {
public:
    ProfilePanel(std::shared_ptr<const settings::DeviceProfile> profile,
                 std::shared_ptr<const settings::AbPropModel> model)
        : DeviceProfileInfoPanel(QStringLiteral("pl____prf"), 1, std::move(model),
                                 MethodLiteral::IDX_COLOR),
          i_pProfile(std::move(profile))
    {
    }

protected:
    std::shared_ptr<const settings::DeviceProfile> _getProfileInfo(const QString &) const override
    {
        return i_pProfile;
    }

private:
    std::shared_ptr<const settings::DeviceProfile> i_pProfile;
};

TEST_F(InfoPanelTest, DeviceProfileVersionAndUnknownProfile)
{
    jobmodel::XmlPrint print;
    print.setDeviceProfileName(QStringLiteral("Banner"));
    // The two version numbers are joined as whole numbers: 3 and 10 give "v3.10", not 3.1. Ink
    // type and colour set are joined with a space into one field.
    ProfilePanel known(profileOf({{QStringLiteral("MajorVersion"), 3},
                                  {QStringLiteral("MinorVersion"), 10},
                                  {QStringLiteral("InkTypeName"), QStringLiteral("SS21")},
                                  {QStringLiteral("ColorsetName"), QStringLiteral("4 colors")},
                                  {QStringLiteral("MediaName"), QStringLiteral("Banner")},
                                  {QStringLiteral("OutputName"), QStringLiteral("720 x 720")},
                                  {QStringLiteral("DefaultPass"), 8},
                                  {QStringLiteral("DefaultLayerCount"), -1},
                                  {QStringLiteral("DeviceProfileName"), QStringLiteral("Banner")}}),
                       model());
    known.forceSetProperty(&print);
    known.forceDisp();
    EXPECT_EQ(known.getText(QStringLiteral("xf____ver")), QStringLiteral("v3.10"));
    EXPECT_EQ(known.getText(QStringLiteral("xf____ink")), QStringLiteral("SS21 4 colors"));
    // The print document still names a profile, but the printer has none of that name. The fields
    // that depend on it must be blank, while the label checked last remains visible.
    ProfilePanel unknown(nullptr, model());
    unknown.forceSetProperty(&print);
    unknown.forceDisp();
    for (const char *field : {"xf____ink", "xf____mda", "xf____res", "xf____ver", "xf____fle"})
        EXPECT_TRUE(unknown.getText(QString::fromLatin1(field)).isEmpty()) << field;
    EXPECT_TRUE(unknown.isShown(QStringLiteral("lb___c842")));
}

TEST_F(InfoPanelTest, PrintModeValuesAndRows)
{
    // The illumination option is text with the permitted values separated by commas. Both fan
    // options are switched on together, to show which of them decides the text.
    const auto uv = model({{QStringLiteral("O_UvIrradiation"), true},
                           {QStringLiteral("O_UvIlluminationValue"), QStringLiteral("100,80,60")},
                           {QStringLiteral("O_ScanPauseTime"), true},
                           {QStringLiteral("O_DotSize"), true},
                           {QStringLiteral("O_HeaterStandBy"), true},
                           {QStringLiteral("O_AdsorbFanCtrl"), true},
                           {QStringLiteral("O_AdsorbFanCtrl_5"), true}});
    struct Case {
        const char *name;
        int dotType;
        int illumination;
        QString wantIllumination;
        bool dotRows;
    };
    // 80 is in the model's list and appears with its unit; 70 isn't, so nothing is written and the
    // new panel's empty text remains. Dot type 1 hides the dot rows whatever the print document
    // holds.
    const Case cases[] = {
        {"ListedIllumination", 0, 80, QStringLiteral("80") + lit("u111"), true},
        {"DotTypeOneHidesDotRows", 1, 80, QStringLiteral("80") + lit("u111"), false},
        {"UnlistedIlluminationKeepsText", 0, 70, QString(), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        jobmodel::XmlPrint print;
        print.setDeviceProfileName(QStringLiteral("Banner"));
        // Stored in tenths: 15 is shown as 1.5.
        print.setScanDry(15);
        print.setColorUvIrradiation(0);
        print.setColorUvIllumination(c.illumination);
        print.setHeaterStandbyMode(-1);
        print.setAdsorbFan(1);
        // The list has two entries although the panel has three size fields, which tests the guard
        // for short lists.
        print.setDotSize(QList<std::optional<int>>{4, 7});
        print.setDotSizeMode(0);
        // A new panel for each case, so that no text of the case before can pass for a result of
        // this one.
        WithProfile<ClPrintModeInfoPanel> panel(
            profileOf({{QStringLiteral("DotTypeCode"), c.dotType},
                       {QStringLiteral("HalfToneGroupCode"), 0}}),
            QStringLiteral("pl____mod"), 1,
            uv);
        panel.forceSetProperty(&print);
        panel.forceDisp();
        EXPECT_EQ(panel.getText(QStringLiteral("xf____dry")), QStringLiteral("1.5"));
        EXPECT_EQ(panel.getText(QStringLiteral("xf____ill")), c.wantIllumination);
        EXPECT_EQ(panel.isShown(QStringLiteral("lb___p026")), c.dotRows);
        // The last size row follows the dot type even though its text is empty in every case, so
        // being visible and having a value are checked separately.
        EXPECT_EQ(panel.isShown(QStringLiteral("xf___c868")), c.dotRows);
        // Heater standby by the printer: its text, no minutes.
        EXPECT_EQ(panel.getText(QStringLiteral("xf____hst")), lit("v016"));
        EXPECT_FALSE(panel.isShown(QStringLiteral("lb___u052hs")));
        // Both fan options: the five-step texts win.
        EXPECT_EQ(panel.getText(QStringLiteral("xf____fan")), lit("v039"));
        // A dot-size list of two: small and medium shown, large left empty.
        EXPECT_EQ(panel.getText(QStringLiteral("xf___c870")), QStringLiteral("4"));
        EXPECT_EQ(panel.getText(QStringLiteral("xf___c869")), QStringLiteral("7"));
        EXPECT_TRUE(panel.getText(QStringLiteral("xf___c868")).isEmpty());
        // No special ink set with clear ink: no clear rows on a UV model.
        EXPECT_FALSE(panel.isShown(QStringLiteral("lb___p024")));
    }
}

// ---- image edit, matching, presets ----

TEST_F(InfoPanelTest, ImageEditTexts)
{
    // Is_Vertical makes this a roll model and F_Paneling lets the paneling rows appear.
    const auto roll = model({{QStringLiteral("Is_Vertical"), true},
                             {QStringLiteral("F_Paneling"), true}});
    jobmodel::XmlEdit edit;
    edit.setRotate(90);
    edit.setPanelType(1);
    edit.setPanelOffsetChild(1);
    edit.setPanelOffsetMother(2);
    edit.setPanelSizeWay(1);
    edit.setPanelScanCounts(2);
    ClAllImageEditInfoPanel panel(QStringLiteral("pl____img"), roll);
    panel.forceSetProperty(&edit);
    // No area document on a roll model: the centring says nothing.
    panel.forceSetProperty(static_cast<jobmodel::AbXmlArea *>(nullptr));
    panel.forceDisp();
    EXPECT_EQ(panel.getText(QStringLiteral("xf____rta")), lit("e021"));
    // The offset of the child comes first and that of the mother second.
    EXPECT_EQ(panel.getText(QStringLiteral("xf____pof")), QStringLiteral("1 / 2"));
    // Panels are given by count here, so the scan count of 2 is shown and the scan size stays
    // blank.
    EXPECT_EQ(panel.getText(QStringLiteral("xf____psz")), lit("e332"));
    EXPECT_TRUE(panel.getText(QStringLiteral("xf____pls")).isEmpty());
    EXPECT_EQ(panel.getText(QStringLiteral("xf____pns")), QStringLiteral("2"));
    EXPECT_TRUE(panel.getText(QStringLiteral("xf____ctr")).isEmpty());
    EXPECT_TRUE(panel.isShown(QStringLiteral("xf____pof")));
    EXPECT_FALSE(panel.isShown(QStringLiteral("xf____stt")));
    // An angle without a text keeps the one shown; seal paneling swaps the rows.
    edit.setRotate(45);
    edit.setPanelType(4);
    panel.forceDisp();
    // 45 has no text of its own, so the one for 90 is still there. This depends on using the same
    // panel as above.
    EXPECT_EQ(panel.getText(QStringLiteral("xf____rta")), lit("e021"));
    EXPECT_FALSE(panel.isShown(QStringLiteral("xf____pof")));
    EXPECT_TRUE(panel.isShown(QStringLiteral("xf____stt")));
}

TEST_F(InfoPanelTest, MatchingModesIntentsAndSavedInks)
{
    struct Case {
        const char *name;
        int mode, intent, save;
        QStringList want; // mode, intent, K, C, M, Y
    };
    // With mode 2 a save value of 9 marks K and C with one text and M and Y with the other. Mode 1
    // gets the same intent and save value, yet all five fields after the mode stay blank.
    const Case cases[] = {
        {"IcmIntentThreeSavesKAndC", 2, 3, 9,
         {lit("p120"), lit("p123"), lit("v002"), lit("v002"), lit("v003"), lit("v003")}},
        {"GrayHasNoIntentNorSaves", 1, 3, 9, {lit("p112"), QString(), QString(), QString(), QString(), QString()}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        jobmodel::XmlEdit edit;
        edit.setIllustMatching(c.mode);
        edit.setIllustIntent(c.intent);
        edit.setIllustSaveColor(c.save);
        MatchingInfoPanel panel(QStringLiteral("pl____mch"), model());
        panel.forceSetProperty(&edit);
        panel.forceDisp();
        QStringList got;
        for (const char *field : {"xf____ill", "xf____itl", "xf____kil", "xf____cil", "xf____mil", "xf____yil"})
            got << panel.getText(QString::fromLatin1(field));
        // Comparing the whole list at once shows the complete row when a single field differs.
        EXPECT_EQ(got, c.want);
    }
}

TEST_F(InfoPanelTest, PresetNamesAndSeparationDefaults)
{
    jobmodel::XmlEdit edit;
    // Just the separation preset is named. The colour panel therefore shows its text for no
    // preset, the separation panel shows the name, and the replacement panel shows nothing.
    edit.setSeparationAdjustFile(QStringLiteral("Sep A"));
    ClColorAdjustInfoPanel color(QStringLiteral("pl____cad"), model());
    SpColorAdjustInfoPanel separated(QStringLiteral("pl____cad"), model());
    ColorReplaceInfoPanel replace(QStringLiteral("pl____rep"), model());
    for (AbPropertyInfoPanel *panel : std::initializer_list<AbPropertyInfoPanel *>{&color, &separated, &replace}) {
        // The list holds the display base, while the document is set through another interface, so
        // the cast goes sideways at run time. A panel added to the list has to implement
        // IfPropEditPanel, since the result isn't checked for null.
        dynamic_cast<IfPropEditPanel *>(panel)->forceSetProperty(&edit);
        panel->forceDisp();
    }
    EXPECT_EQ(color.getText(QStringLiteral("xf____adj")), lit("v006"));
    EXPECT_EQ(separated.getText(QStringLiteral("xf____adj")), QStringLiteral("Sep A"));
    EXPECT_TRUE(replace.getText(QStringLiteral("xf____rep")).isEmpty());

    jobmodel::XmlPrint print;
    // The expected numbers below are the document's defaults, so changing a default means changing
    // them too.
    print.setDefaults();
    RpSeparationSetupInfoPanel setup(QStringLiteral("pl____sps"), model());
    setup.forceSetProperty(&print);
    setup.forceDisp();
    QStringList got;
    for (const char *field : {"xf____lin", "xf____agc", "xf____agm", "xf____agy", "xf____agk",
                              "xf____blc", "xf____blk"})
        got << setup.getText(QString::fromLatin1(field));
    // The first value is shown as a whole number and the four angles with two decimals, even when
    // they are whole.
    EXPECT_EQ(got, QStringList({QStringLiteral("45"), QStringLiteral("15.00"), QStringLiteral("75.00"),
                                QStringLiteral("0.00"), QStringLiteral("45.00"), lit("v002"),
                                lit("v002")}));
}

// ---- special colours ----

class LoadedInks final : public SpecialColorAdjustInfoPanel {
public:
    // Takes the place of the printer's status: a list gives the special inks loaded, and nullopt
    // means that no status could be had.
    LoadedInks(std::optional<QList<int>> loaded, std::shared_ptr<const settings::AbPropModel> model)
        : SpecialColorAdjustInfoPanel(QStringLiteral("pl____sad"), 1, std::move(model)),
          i_oLoaded(std::move(loaded))
    {
    }

protected:
    std::optional<QList<int>> _geSpInks() const override { return i_oLoaded; }

private:
    std::optional<QList<int>> i_oLoaded;
};

TEST_F(InfoPanelTest, SpecialColourRowsFollowTheInkSet)
{
    // Composition is switched on for the model, because the density fields of the inks are checked
    // as well.
    const auto composing = model({{QStringLiteral("F_AutoSpecialColorComposition"), true},
                                  {QStringLiteral("F_Composition"), false}});
    jobmodel::XmlPrint print;
    print.setDeviceProfileName(QStringLiteral("Banner"));
    // The number is the code of an ink set in the profile, not a position: 5 picks the first of
    // the two sets given below.
    print.setSpecialColorset(5);
    jobmodel::XmlEdit edit;
    // The same 128 is shown in two ways: the CMYK point as a percentage, 128 of 255 giving 50, and
    // the RGB point unchanged as 128.
    edit.setSpecialInkEmphasisCmykPoint(128);
    edit.setSpecialInkEmphasisRgbPoint(128);
    // One maximum density for two non-clear inks: the second row stays empty.
    edit.setSpecialInkEmphasisMaxDensity(QList<std::optional<int>>{255});
    // Densities run to 255 and are shown in percent: 255 gives 100, 128 gives 50, and 1 is below
    // half a percent and gives 0.
    edit.setSpecialColorCompositionDensity(QList<std::optional<int>>{255, 128, 1});
    // Both sets are in the one profile that the fixture's lookup returns, so switching between
    // them later needs only another set code in the print document.
    i_oProfiles.pProfile = profileOf({}, {inkSet(5, {131, 10, 136}), inkSet(6, {20})});

    LoadedInks panel(QList<int>{12, 11}, composing);
    panel.forceSetProperty(&edit);
    panel.forceSetProperty(&print);
    panel.forceDisp();
    // The placeholder 131 became the loaded ink 12; 10 and 136 keep their codes and the order of
    // the set is kept.
    EXPECT_EQ(panel.getInkCodes(), QList<int>({12, 10, 136}));
    // The label's name contains the resolved ink code in three digits, 012 here and 020 for the
    // other set further down, so it changes along with the ink.
    const auto *first = panel.findChild<QLabel *>(QStringLiteral("lb_mii0120"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text(), lit("i012"));
    EXPECT_EQ(panel.getText(QStringLiteral("xf___p606")), QStringLiteral("50"));
    EXPECT_EQ(panel.getText(QStringLiteral("xf___p607")), QStringLiteral("128"));
    EXPECT_EQ(panel.getText(QStringLiteral("xf___p6020")), QStringLiteral("100"));
    EXPECT_TRUE(panel.getText(QStringLiteral("xf___p6021")).isEmpty());
    EXPECT_EQ(panel.getText(QStringLiteral("xf___p6121")), QStringLiteral("50"));
    EXPECT_EQ(panel.getText(QStringLiteral("xf___p6122")), QStringLiteral("0"));
    EXPECT_TRUE(panel.isShown(QStringLiteral("pl____inkc")));

    // Another condition's ink set replaces every row.
    print.setSpecialColorset(6);
    // The document is handed over again because the rows are made anew for the ink set it names.
    panel.forceSetProperty(&print);
    panel.forceDisp();
    EXPECT_EQ(panel.getInkCodes(), QList<int>({20}));
    // Asking the mapper shows that the old names are really gone; a leftover entry would let later
    // displays write to a row that no longer belongs to the set.
    EXPECT_EQ(panel.getComponentMapper().getComponent(QStringLiteral("lb_mii0120")), nullptr);
    EXPECT_EQ(panel.getComponentMapper().getComponent(QStringLiteral("xf___p6122")), nullptr);
    EXPECT_NE(panel.getComponentMapper().getComponent(QStringLiteral("lb_mii0200")), nullptr);
    EXPECT_FALSE(panel.isShown(QStringLiteral("pl____inkc")));

    // Without a printer status the placeholder keeps its own name.
    print.setSpecialColorset(5);
    LoadedInks unresolved(std::nullopt, composing);
    unresolved.forceSetProperty(&edit);
    unresolved.forceSetProperty(&print);
    // The codes are already known once the documents are set; no forceDisp is needed to read them.
    EXPECT_EQ(unresolved.getInkCodes(), QList<int>({131, 10, 136}));
}

// ---- the class table ----

TEST_F(InfoPanelTest, PanelsByNameComeOnlyFromTheTable)
{
    for (const QString &name : InfoPanelClasses::getClassNames()) {
        SCOPED_TRACE(test::str(name));
        // Print mode panels also need a printer number and so are made by the other overload; the
        // end of the name tells which one to call.
        const bool printer = name.endsWith(QLatin1String("PrintModeInfoPanel"));
        std::unique_ptr<AbPropertyInfoPanel> panel =
            printer ? InfoPanelClasses::create(name, QStringLiteral("pl____mod"), 1, model())
                    : InfoPanelClasses::create(name, QStringLiteral("pl____ifl"), model());
        ASSERT_NE(panel, nullptr);
    }
    // A name that isn't in the table must throw and not return null.
    EXPECT_THROW(InfoPanelClasses::create(QStringLiteral("rip.info.VqFileInfoPanel"),
                                          QStringLiteral("pl____ifl"), model()),
                 foundation::ClassNotFoundException);
    // This name is in the table, but not for the overload with a printer number, so the two ways
    // of creating a panel don't stand in for each other.
    EXPECT_THROW(InfoPanelClasses::create(QStringLiteral("rip.info.ClFileInfoPanel"),
                                          QStringLiteral("pl____mod"), 1, model()),
                 foundation::ClassNotFoundException);
}

} // namespace
} // namespace kelp::conditions
