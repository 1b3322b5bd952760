// Special-ink settings of old print documents moving into the jobs' edit documents.
#include "JobStoreTestSupport.h"

#include "jobstore/ApDirControler.h"
#include "jobstore/ClDirControler.h"
#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"
#include "jobstore/VersionUpProcessor.h"

#include "settings/InkItem.h"
#include "settings/SpecialInksetItem.h"

#include "foundation/logging/MethodLiteral.h"

#include <QtCore/QDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace kelp::jobstore {
namespace {

using foundation::MethodLiteral;
using jobmodel::XmlEdit;
using jobmodel::XmlPrint;
using IntList = QList<std::optional<int>>;

// The one printer number the fixture registers. The unknown-printer test depends on 0 and 5 being
// different from it.
constexpr int PRN = 1;
// The same text as key(1). The two do not collide on disk, because storedPrint looks for this name
// under layoutDir and storedEdit looks for the job under orgDir.
const QString LAYOUT = QStringLiteral("20240301_101010_001");

// Builds a real layout with its jobs on disk, lets the processor run on it, and then judges the
// outcome from the saved files. makeLayout writes the input, controler lists it, and storedEdit
// and storedPrint read the result back through handles of their own, so a change that reached only
// the controller's cached objects would not pass.
class VersionUpProcessorTest : public jobstoretest::JobStoreFixture {
protected:
    // Both singletons outlive a single test, so they are dropped before the data is set up.
    // Profile 7 "Prof" has to match the setDeviceProfile call in makeLayout. It holds ink set 3
    // alone, which makes colour set 3 resolvable and 9 unknown. The set has two inks, and the
    // density lists used below have two entries as well.
    VersionUpProcessorTest()
    {
        ClDirControler::disposeInstance();
        VersionUpProcessor::disposeInstance();
        addPrinter(PRN, QStringLiteral("010501"));
        auto profile = i_oPrintProfiles.add(7, QStringLiteral("Prof"));
        const QList<settings::InkItem> inks{settings::InkItem(0x90, QStringLiteral("W"), 0),
                                            settings::InkItem(0x91, QStringLiteral("Cl"), 0)};
        profile->setSpecialInksets({settings::SpecialInksetItem(3, QStringLiteral("Set3"), inks)});
    }
    // Drops the instances again so that no handle or state of this test reaches the next one.
    ~VersionUpProcessorTest() override
    {
        VersionUpProcessor::disposeInstance();
        ClDirControler::disposeInstance();
    }

    // Pads the number with zeros to three digits: key(2) gives 20240301_101010_002.
    static QString key(int n) { return QStringLiteral("20240301_101010_%1").arg(n, 3, 10, QLatin1Char('0')); }

    // A layout of the colour method with jobs 1..jobs (each with default edit parameters) and a
    // print document stored as version, carrying the seven special-ink settings.
    void makeLayout(int jobs, const QString &version, int specialColorset, int printer = PRN)
    {
        const QString folder = makeLayoutFolder(MethodLiteral::IDX_COLOR, LAYOUT);
        LayoutDir layout(MethodLiteral::IDX_COLOR, folder);
        jobmodel::XmlLayout *doc = layout.createLayoutParam();
        // Each job is saved with its printer and its link to the layout before it is entered in
        // the layout document. The printer number is stored per job, which is how a test can give
        // the layout an unregistered one.
        for (int n = 1; n <= jobs; ++n) {
            JobDir job(MethodLiteral::IDX_COLOR, makeJobFolder(MethodLiteral::IDX_COLOR, key(n)));
            job.setPrinterNo(printer);
            job.setLayoutDir(LAYOUT);
            // A failing ASSERT returns from makeLayout alone; the calling test carries on with a
            // half-built layout and fails at its own checks.
            ASSERT_TRUE(job.savePropDir());
            ASSERT_NE(job.createEditParam(), nullptr);
            ASSERT_TRUE(job.saveEditParam());
            doc->addJob(key(n));
        }
        ASSERT_TRUE(layout.saveLayoutParam());

        XmlPrint *print = layout.createPrintParam();
        ASSERT_NE(print, nullptr);
        print->setDeviceProfile(7, QStringLiteral("Prof"));
        print->setSpecialColorset(specialColorset);
        print->setSpecialInkEmphasis(true);
        print->setSpecialInkEmphasisCmykPoint(40);
        print->setSpecialInkEmphasisRgbPoint(60);
        print->setSpecialInkEmphasisMaxDensity(IntList{80, 90});
        print->setSpecialColorComposition(true);
        print->setSpecialColorCompositionArea(2);
        print->setSpecialColorCompositionDensity(IntList{200, 210});
        // Sets the version under test in place of the one the new document came with. It has to
        // precede the save, since the processor decides by the stored version.
        print->set_VERSION(version);
        ASSERT_TRUE(layout.savePrintParam());
    }

    // Call this after makeLayout: the listing covers the folders present at that moment. The check
    // is an EXPECT because an ASSERT cannot be used in a function that returns a value.
    ClDirControler &controler()
    {
        ClDirControler &ctl = ClDirControler::getInstance();
        EXPECT_TRUE(ctl.listupDirs());
        return ctl;
    }

    // Opens the job through a new JobDir instead of asking the controller, so the values come from
    // the file. Returns null when there is no edit document.
    std::unique_ptr<XmlEdit> storedEdit(int n) const
    {
        JobDir job(MethodLiteral::IDX_COLOR, orgDir(MethodLiteral::IDX_COLOR) + QLatin1Char('/') + key(n));
        XmlEdit *edit = job.getEditParam();
        if (edit == nullptr)
            return nullptr;
        // The copy outlives the local JobDir. release() hands the ownership from the pointer
        // clone() returned to the one typed XmlEdit.
        return std::unique_ptr<XmlEdit>(static_cast<XmlEdit *>(edit->clone().release()));
    }
    std::unique_ptr<XmlPrint> storedPrint() const
    {
        LayoutDir layout(MethodLiteral::IDX_COLOR,
                         layoutDir(MethodLiteral::IDX_COLOR) + QLatin1Char('/') + LAYOUT);
        XmlPrint *print = layout.getPrintParam();
        if (print == nullptr)
            return nullptr;
        return std::unique_ptr<XmlPrint>(static_cast<XmlPrint *>(print->clone().release()));
    }
    // True only if all seven values equal those written by makeLayout. An empty optional is
    // unequal to a filled one, so a single missing setting gives false.
    static bool carriesSpecialInk(const XmlEdit &edit)
    {
        return edit.getSpecialInkEmphasis() == std::optional<bool>(true) &&
               edit.getSpecialInkEmphasisCmykPoint() == std::optional<int>(40) &&
               edit.getSpecialInkEmphasisRgbPoint() == std::optional<int>(60) &&
               edit.getSpecialInkEmphasisMaxDensity() == std::optional<IntList>(IntList{80, 90}) &&
               edit.getSpecialColorComposition() == std::optional<bool>(true) &&
               edit.getSpecialColorCompositionArea() == std::optional<int>(2) &&
               edit.getSpecialColorCompositionDensity() ==
                   std::optional<IntList>(IntList{200, 210});
    }
    // Tests for presence, not value: a stored false or 0 still counts as not cleared. One
    // remaining setting is enough to return false, so this is not the plain opposite of
    // carriesSpecialInk.
    static bool printCleared(const XmlPrint &print)
    {
        return !print.getSpecialInkEmphasis() && !print.getSpecialInkEmphasisCmykPoint() &&
               !print.getSpecialInkEmphasisRgbPoint() && !print.getSpecialInkEmphasisMaxDensity() &&
               !print.getSpecialColorComposition() && !print.getSpecialColorCompositionArea() &&
               !print.getSpecialColorCompositionDensity();
    }
};

TEST_F(VersionUpProcessorTest, OnlyPrintDocumentsStoredAs112Or113AreMoved)
{
    struct Case {
        const char *name;
        QString stored;
        bool moved;
    };
    // 1.11 and 1.14 sit directly outside the two moved versions and pin both ends of the range.
    // The last case takes its text from the class, so it follows when MY_VERSION changes.
    const Case cases[] = {
        {"Stored111", QStringLiteral("1.11"), false},
        {"Stored112", QStringLiteral("1.12"), true},
        {"Stored113", QStringLiteral("1.13"), true},
        {"Stored114", QStringLiteral("1.14"), false},
        {"Stored115", QStringLiteral("1.15"), false},
        {"ReadAtTheClassVersion", QString::fromLatin1(XmlPrint::MY_VERSION), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every pass rebuilds the same folder names, so the controller of the previous pass must
        // go first, or its handles could answer with old documents.
        ClDirControler::disposeInstance();
        makeLayout(1, c.stored, 3);
        VersionUpProcessor::getInstance().upgradeLayout(LAYOUT, controler());
        auto edit = storedEdit(1);
        ASSERT_NE(edit, nullptr);
        // Together with the check on the print document this demands all or nothing: either the
        // job has the seven values and the print document none, or the job lacks them and the
        // print document still holds some.
        EXPECT_EQ(carriesSpecialInk(*edit), c.moved);
        auto print = storedPrint();
        ASSERT_NE(print, nullptr);
        EXPECT_EQ(printCleared(*print), c.moved);
    }
}

TEST_F(VersionUpProcessorTest, EveryJobOfTheLayoutReceivesTheSettings)
{
    makeLayout(3, QStringLiteral("1.12"), 3);
    ClDirControler &ctl = controler();
    VersionUpProcessor::getInstance().upgradeLayout(LAYOUT, ctl);
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        auto edit = storedEdit(n);
        ASSERT_NE(edit, nullptr);
        EXPECT_TRUE(carriesSpecialInk(*edit));
        // The cached handle holds the same values the file does.
        EXPECT_TRUE(carriesSpecialInk(*ctl.getJobDir(key(n))->getEditParam()));
    }
    auto print = storedPrint();
    ASSERT_NE(print, nullptr);
    EXPECT_TRUE(printCleared(*print));
    // The print document is saved again at the class version, which the test above shows is not
    // moved, so a second run would find nothing to do.
    EXPECT_EQ(print->get_VERSION(), QString::fromLatin1(XmlPrint::MY_VERSION));
}

TEST_F(VersionUpProcessorTest, NoSpecialColorSetDropsTheSettings)
{
    // Colour set 0 means no special colours: the jobs receive nothing, yet the print document is
    // cleared all the same. Compare set 9 in the next test, which is an error and clears nothing.
    makeLayout(2, QStringLiteral("1.13"), 0);
    VersionUpProcessor::getInstance().upgradeLayout(LAYOUT, controler());
    for (int n = 1; n <= 2; ++n) {
        auto edit = storedEdit(n);
        ASSERT_NE(edit, nullptr);
        EXPECT_FALSE(carriesSpecialInk(*edit)) << n;
    }
    EXPECT_TRUE(printCleared(*storedPrint()));
}

TEST_F(VersionUpProcessorTest, UnknownInkSetLeavesThePrintDocumentAlone)
{
    // The profile has set 3 only, so 9 cannot be resolved. The run must throw before it saves
    // either side, otherwise the settings would be lost or exist twice.
    makeLayout(1, QStringLiteral("1.12"), 9);
    EXPECT_THROW(VersionUpProcessor::getInstance().upgradeLayout(LAYOUT, controler()),
                 std::runtime_error);
    auto print = storedPrint();
    ASSERT_NE(print, nullptr);
    EXPECT_FALSE(printCleared(*print)) << "the settings stay where they were";
    EXPECT_FALSE(carriesSpecialInk(*storedEdit(1)));
}

TEST_F(VersionUpProcessorTest, ALayoutWhosePrinterIsNotKnownKeepsItsSettings)
{
    // The first job names a printer that is not registered (as a job read badly reads 0): the
    // settings cannot be moved now and must not be dropped either.
    for (const int printer : {0, 5}) {
        SCOPED_TRACE(printer);
        // A controller left from the pass with printer 0 would still know the job under that
        // number.
        ClDirControler::disposeInstance();
        makeLayout(1, QStringLiteral("1.12"), 3, printer);
        EXPECT_THROW(VersionUpProcessor::getInstance().upgradeLayout(LAYOUT, controler()),
                     std::runtime_error);
        auto print = storedPrint();
        ASSERT_NE(print, nullptr);
        EXPECT_FALSE(printCleared(*print));
        EXPECT_FALSE(carriesSpecialInk(*storedEdit(1)));
    }
}

TEST_F(VersionUpProcessorTest, RestoreRunDisposesTheHandles)
{
    makeLayout(2, QStringLiteral("1.12"), 3);
    ClDirControler &ctl = controler();
    // The controller holds both handles with their documents read (and nobody else does: a
    // handle still held elsewhere keeps its documents).
    ASSERT_NE(ctl.getLayoutDir(LAYOUT)->getPrintParam(), nullptr);
    // Loads the job's document before the run, so that the later reads can tell a fresh handle
    // from a kept one.
    ASSERT_NE(ctl.getJobDir(key(1))->getEditParam(), nullptr);
    // Every handle the run took is released: none outlives it.
    const std::weak_ptr<LayoutDir> layoutHandle = ctl.getLayoutDir(LAYOUT);
    // Weak pointers watch the handles without keeping them alive. The shared pointers returned by
    // the getters are temporaries and are gone at the end of each statement.
    const std::weak_ptr<JobDir> jobHandles[] = {ctl.getJobDir(key(1)), ctl.getJobDir(key(2))};

    // Unlike upgradeLayout, which leaves the updated handles in the controller, this run has to
    // end with them released.
    VersionUpProcessor::getInstance().upgradeRestoreLayout(LAYOUT, ctl);
    EXPECT_TRUE(layoutHandle.expired());
    for (const std::weak_ptr<JobDir> &job : jobHandles)
        EXPECT_TRUE(job.expired());
    EXPECT_TRUE(carriesSpecialInk(*storedEdit(1)));
    EXPECT_TRUE(carriesSpecialInk(*storedEdit(2)));
    // The next access reads the files just saved.
    XmlPrint *print = ctl.getLayoutDir(LAYOUT)->getPrintParam();
    ASSERT_NE(print, nullptr);
    EXPECT_TRUE(printCleared(*print));
    EXPECT_EQ(print->getPreVersion(), QString()) << "read from the saved file, not the old object";
    XmlEdit *edit = ctl.getJobDir(key(1))->getEditParam();
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(carriesSpecialInk(*edit));
}

TEST_F(VersionUpProcessorTest, ConditionsOfTheColourMethodOnlyAreMoved)
{
    struct Case {
        const char *name;
        int method;
        bool moved;
    };
    const Case cases[] = {
        {"ColourCondition", MethodLiteral::IDX_COLOR, true},
        {"AppSeparatedConditionUntouched", MethodLiteral::IDX_APP_SEP, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // One folder per case, named after it, so the files of one case never serve the other.
        const QString folder = i_oDir.path() + QStringLiteral("/Cond/") + QLatin1String(c.name);
        QDir().mkpath(folder);
        const QString printPath = folder + QStringLiteral("/PrintParam.xml");
        const QString editPath = folder + QStringLiteral("/EditParam.xml");
        {
            // The edit document is saved with its defaults, so any special-ink value found later
            // came from the run. The block ends the life of both objects before the upgrade,
            // leaving just the files.
            auto edit = settings::AccessXml::newProperty(QStringLiteral("XmlEdit"), PRN);
            ASSERT_TRUE(edit->saveProperty(editPath));
            auto doc = settings::AccessXml::newProperty(QStringLiteral("XmlPrint"), PRN);
            auto *print = dynamic_cast<XmlPrint *>(doc.get());
            ASSERT_NE(print, nullptr);
            print->setDeviceProfile(7, QStringLiteral("Prof"));
            print->setSpecialColorset(3);
            print->setSpecialInkEmphasis(true);
            print->setSpecialInkEmphasisCmykPoint(40);
            print->setSpecialInkEmphasisRgbPoint(60);
            print->setSpecialInkEmphasisMaxDensity(IntList{80, 90});
            print->setSpecialColorComposition(true);
            print->setSpecialColorCompositionArea(2);
            print->setSpecialColorCompositionDensity(IntList{200, 210});
            print->set_VERSION(QStringLiteral("1.12"));
            ASSERT_TRUE(print->saveProperty(printPath));
        }
        // Taken after the save and before the run, as the reference for the untouched case.
        const QByteArray storedPrint = jobstoretest::JobStoreFixture::readBytes(printPath);

        // Conditions are addressed by folder, printer and method directly; no controller or layout
        // takes part.
        VersionUpProcessor::getInstance().upgradeCondition(PRN, c.method, folder);

        auto edit = settings::AccessXml::loadProperty(editPath, PRN);
        ASSERT_NE(dynamic_cast<XmlEdit *>(edit.get()), nullptr);
        EXPECT_EQ(carriesSpecialInk(*dynamic_cast<XmlEdit *>(edit.get())), c.moved);
        if (c.moved) {
            auto print = settings::AccessXml::loadProperty(printPath, PRN);
            ASSERT_NE(dynamic_cast<XmlPrint *>(print.get()), nullptr);
            EXPECT_TRUE(printCleared(*dynamic_cast<XmlPrint *>(print.get())));
        } else {
            // Comparing bytes is stricter than comparing settings: it also catches a document that
            // was merely saved again with a new version.
            EXPECT_EQ(jobstoretest::JobStoreFixture::readBytes(printPath), storedPrint);
        }
    }
}

} // namespace
} // namespace kelp::jobstore
