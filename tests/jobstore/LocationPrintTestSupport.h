// What the printing tests share: rasters with distinct planes, the comparison of a printed
// sheet with rasters placed on it, wrappers that record errors and never ask the disk monitor,
// and a fixture with a job store, a 254 dpi device profile, the stand-ins and a file port.
#pragma once

#include "JobStoreTestSupport.h"
#include "TestSupport.h"
#include "VexPrintImage.h"

#include "jobstore/ApDirControler.h"
#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"
#include "jobstore/RpDirControler.h"

#include "settings/DbRecord.h"
#include "settings/PropPortFile.h"

#include "foundation/lang/ClassRegistry.h"
#include "foundation/native/CommandPrint.h"
#include "foundation/logging/MethodLiteral.h"
#include "foundation/native/OrbRip.h"
#include "foundation/values/RectDouble.h"

#include <QtCore/QDir>

#include <gtest/gtest.h>

#include <functional>

namespace kelp::jobstore::lptest {

using foundation::AbRipNativeParent;
using foundation::CommandPrint;
using foundation::MethodLiteral;
using foundation::PtDouble;
using jobmodel::XmlEdit;
using jobmodel::XmlPrint;
using jobmodel::XmlRip;
using kelp::vex::VexRaster;

inline constexpr int LP_PRINTER = 2;
inline constexpr int LP_METHOD = MethodLiteral::IDX_APP_SEP;
// The layout and the job carry the same key. saveJob writes LP_LAYOUT into the job as its layout
// folder and layoutOf builds the folder under that name, so the two must stay in step.
inline const QString LP_LAYOUT = QStringLiteral("20240102_030405_006");
inline const QString LP_JOB = QStringLiteral("20240102_030405_006");
// The order fixes the plane numbers: lpRaster appends the inks in this order, so plane 3 is black,
// and lpExpectSheet looks up each printed plane by the ink at the same index.
inline const QList<int> LP_INKS{vex::VEX_INK_CYAN, vex::VEX_INK_MAGENTA, vex::VEX_INK_YELLOW,
                         vex::VEX_INK_BLACK};

// A halftoned CMYK raster whose planes differ from one another and from other seeds; the black
// plane stays empty when asked, so an unprinted plate can be told apart.
inline VexRaster lpRaster(QSize size, int seed, bool blackEmpty = false)
{
    VexRaster raster;
    raster.iWidth = size.width();
    raster.iHeight = size.height();
    raster.iBits = 1;
    raster.dScanDpi = raster.dFeedDpi = 254;
    for (int ink : LP_INKS)
        raster.inks.append(char(ink));
    // Size, depth and inks are set first because the planes are laid out from them. The loops
    // below only set bits, so a dot that is never touched, and the whole black plane when it is
    // skipped, stays as allocate left it.
    raster.allocate();
    for (int p = 0; p < 4; ++p) {
        if (p == 3 && blackEmpty)
            continue;
        for (int y = 0; y < raster.iHeight; ++y) {
            uchar *row = raster.row(p, y);
            for (int x = 0; x < raster.iWidth; ++x) {
                // Both the step and the period depend on the plane. In row 0 with seed 0, plane 0
                // has dots at x = 0, 5, 10, plane 1 at 0, 3, 6 and plane 2 at 0, 7, 14, so swapped
                // planes or pages show up in a comparison.
                if ((x * (p + 1) + y * 3 + seed) % (5 + p) == 0)
                    row[x / 8] |= uchar(0x80 >> (x % 8));
            }
        }
    }
    return raster;
}

inline qint64 lpDots(const VexRaster &raster, int plane)
{
    qint64 dots = 0;
    for (int y = 0; y < raster.iHeight; ++y) {
        for (int x = 0; x < raster.iWidth; ++x)
            dots += raster.value(plane, x, y) ? 1 : 0;
    }
    return dots;
}

struct LpPlaced {
    VexRaster raster;
    QPoint at;           // media dots
    bool layer = false;  // laid over what is below instead of covering it
};

// Compares a printed sheet with the rasters painted at their places (a later one covering an
// earlier one), every ink plane dot by dot.
inline void lpExpectSheet(const test::VexPrintedSheet &printed, const QRect &sheet,
                   const QList<LpPlaced> &placed)
{
    // A fatal assertion leaves this helper only. The calling test carries on unless it checks for
    // the failure itself.
    ASSERT_EQ(printed.rctSheet, sheet);
    for (int plane = 0; plane < LP_INKS.size(); ++plane) {
        SCOPED_TRACE(plane);
        // One byte per dot, counted from the sheet's corner. Zero is the blank sheet that the
        // rasters are painted on.
        QByteArray expected(qsizetype(sheet.width()) * sheet.height(), '\0');
        for (const LpPlaced &p : placed) {
            // A raster that hangs over the sheet is cut, not moved, because its own dots are still
            // counted from p.at. QRect's bottom and right are inclusive, hence the <= below; a
            // raster wholly outside gives an empty rectangle and paints nothing.
            const QRect cut = QRect(p.at, QSize(p.raster.iWidth, p.raster.iHeight)) & sheet;
            for (int y = cut.top(); y <= cut.bottom(); ++y) {
                for (int x = cut.left(); x <= cut.right(); ++x) {
                    char &dot = expected[qsizetype(y - sheet.y()) * sheet.width() + x - sheet.x()];
                    const char value = char(p.raster.value(plane, x - p.at.x(), y - p.at.y()));
                    // A covering raster writes its blank dots too and so erases what lies below,
                    // while a layer can only add dots.
                    dot = p.layer ? char(dot | value) : value;
                }
            }
        }
        // An ink without a printed plane counts as blank, which passes only if the placed rasters
        // have no dot in that ink either.
        const int index = printed.raster.planeOf(LP_INKS[plane]);
        const QByteArray actual = index < 0
            ? QByteArray(expected.size(), '\0')
            : printed.raster.data.mid(qsizetype(index) * expected.size(), expected.size());
        // Comparing inside EXPECT_TRUE keeps a failure to this one line; EXPECT_EQ would print
        // both byte arrays.
        EXPECT_TRUE(actual == expected) << "plane differs from the placed rasters";
    }
}

// Records the library's errors; the work space is always sufficient; cancels at the first
// progress report when asked.
class LpPrint : public CommandPrint {
public:
    LpPrint(const QString &dir) : CommandPrint(dir, dir, nullptr, LP_PRINTER) {}
    void notifyError(int id, int code, const QString &add, const QString &file, int line) override
    {
        // The low 12 bits of the id are kept, so 0x12345 is recorded as 0x345. Tests must compare
        // with the masked number.
        i_iError_l.append(id & 0xFFF);
        i_sAdd_l.append(add);
    }
    bool notifyProgress(int phase, int percent, int page) override
    {
        // The cancel is raised before the base class handles the report, so that same call already
        // runs with the cancel indicated.
        if (bCancelAtFirst)
            indicateCancel();
        return CommandPrint::notifyProgress(phase, percent, page);
    }
    void notifyLog(int, const QString &text, const QString &, int) override
    {
        i_sLog_l.append(text);
    }
    QList<int> i_iError_l;
    QStringList i_sAdd_l;
    QStringList i_sLog_l;
    bool bCancelAtFirst = false;

protected:
    bool _checkWorkSpace() override { return true; }
};

// The RIP counterpart of LpPrint. An error is stored as text, its masked id in hexadecimal
// followed by the added text, so id 0x1234 with "x" becomes "234 x"; preRipJob prints these lines
// when the pre-RIP fails.
class LpRip : public foundation::OrbRip {
public:
    LpRip(const QString &source, const QString &dir, const QString &work)
        : OrbRip(source, dir, work, nullptr, LP_PRINTER)
    {
    }
    void notifyError(int id, int code, const QString &add, const QString &file, int line) override
    {
        i_sError_l.append(QStringLiteral("%1 %2").arg(id & 0xFFF, 0, 16).arg(add));
    }
    // The lines the job's RIP log would get.
    void notifyLog(int, const QString &text, const QString &, int) override
    {
        i_sLog_l.append(text);
    }
    QStringList i_sError_l;
    QStringList i_sLog_l;

protected:
    bool _checkWorkSpace() override { return true; }
};

class LocationPrintTest : public jobstoretest::JobStoreFixture {
protected:
    LocationPrintTest()
        : i_oNative("KELP_NATIVE_DIR", test::nativeBuildDir()),
          i_oPorts("KELP_PORTS", i_oDir.path() + QStringLiteral("/Ports.json")),
          i_oFail("KELP_VEX_FAIL", QString())
    {
        addPrinter(LP_PRINTER, QStringLiteral("010501"));
        auto &registry = foundation::ClassRegistry::getInstance();
        // Whatever the registry holds under the two names is dropped before the classes register
        // themselves, and existing instances are disposed after that, so a test does not meet a
        // controller left by an earlier one.
        registry.unregisterClass(QStringLiteral("ApDirControler"));
        registry.unregisterClass(QStringLiteral("RpDirControler"));
        ApDirControler::registerClass();
        RpDirControler::registerClass();
        ApDirControler::disposeInstance();
        RpDirControler::disposeInstance();
        // 254 dpi: ten dots per millimetre.
        auto profile = i_oPrintProfiles.add(7, QStringLiteral("Dev"));
        settings::DbRecord record;
        // layoutOf refers to this profile by the number 7 and the name "Dev", and lpRaster uses
        // the same 254 dpi. Changing one without the others shifts every expected dot.
        record.put(QStringLiteral("ScanResolution"), 254);
        record.put(QStringLiteral("FeedResolution"), 254);
        profile->setRecord(record);
        i_sOut = i_oDir.path() + QStringLiteral("/Out");
        QDir().mkpath(i_sOut);
        // The directory and the file name set here together make the path that outPath returns, so
        // the three change together.
        i_oFilePort.set(QStringLiteral("Directory"), i_sOut);
        i_oFilePort.setVqxFileName(QStringLiteral("print.vqx"));
    }
    ~LocationPrintTest() override
    {
        // The destructor body runs before the members and the base fixture are destroyed, so the
        // controllers go while the environment values and folders still exist.
        ApDirControler::disposeInstance();
        RpDirControler::disposeInstance();
    }

    struct Job {
        QString key = LP_JOB;
        QSize size{40, 24};
        QList<int> pages{1};
        std::function<void(XmlEdit &)> edit = nullptr;
    };

    // The job's documents and one raster per page (seeded by page and key).
    QList<VexRaster> saveJob(const Job &job, bool blackEmpty = false)
    {
        QList<VexRaster> rasters;
        // The folder's properties, the edit parameters and the RIP information are created and
        // saved in turn. The edit hook runs before its document is saved, so its changes reach the
        // disk.
        JobDir dir(i_iMethod, makeJobFolder(i_iMethod, job.key));
        dir.setPrinterNo(LP_PRINTER);
        dir.setLayoutDir(LP_LAYOUT);
        EXPECT_TRUE(dir.savePropDir());
        XmlEdit *edit = dir.createEditParam();
        if (job.edit)
            job.edit(*edit);
        EXPECT_TRUE(dir.saveEditParam());
        XmlRip *rip = dir.createRipInfo();
        rip->setPages(job.pages);
        rip->setEditedSize(job.size);
        rip->setCmykFileBaseName(QStringLiteral("Rip"));
        for (int page : job.pages) {
            // Pages are 7 apart and the key adds 0 to 4, so two pages never share a seed: page 1
            // gets 7 to 11, page 2 gets 14 to 18. The rasters are returned in the order of
            // job.pages.
            rasters.append(lpRaster(job.size, page * 7 + int(qHash(job.key) % 5), blackEmpty));
            EXPECT_GT(vex::vexWriteRaster(dir.getThisDir() + QLatin1Char('/')
                                              + rip->queryBinaryFileName(page),
                                          rasters.last()),
                      0);
        }
        EXPECT_TRUE(dir.saveRipInfo());
        return rasters;
    }

    // The job's input is the fixture below tests/fixtures/rip, pre-RIPped into a new spool
    // document that is saved.
    void preRipJob(JobDir &dir, const QString &fixture)
    {
        dir.setInputFilePath(QDir::isAbsolutePath(fixture)
                                 ? fixture
                                 : test::fixturePath(QStringLiteral("rip/") + fixture));
        EXPECT_TRUE(dir.savePropDir());
        jobmodel::XmlSpool *spool = dir.createSpoolInfo();
        spool->setDefaults();
        spool->setSpooled(1);
        LpRip pre(dir.getInputFilePath(), dir.getThisDir(), dir.getWrkDir());
        // The spool document is saved only after a successful pre-RIP. A failure returns from this
        // function alone, so the calling test goes on without a saved document.
        ASSERT_EQ(pre.preRip(*i_pEnv, *spool), AbRipNativeParent::NATIVE_SUCCESS)
            << test::str(pre.i_sError_l.join(u','));
        ASSERT_TRUE(dir.saveSpoolInfo());
    }

    std::unique_ptr<LayoutDir> layoutOf(const QList<std::pair<QString, PtDouble>> &jobs,
                                        const std::function<void(XmlPrint &)> &print = {},
                                        double areaX = 0, double areaScan = 100,
                                        int policyScan = 0)
    {
        auto layout = std::make_unique<LayoutDir>(i_iMethod,
                                                  makeLayoutFolder(i_iMethod, LP_LAYOUT));
        auto doc = std::make_unique<jobmodel::XmlLayout>();
        for (const auto &job : jobs)
            doc->addJob(job.first, job.second);
        layout->setLayoutParam(std::move(doc));
        auto prm = settings::AccessXml::newPropertyAs<XmlPrint>(QStringLiteral("XmlPrint"),
                                                               LP_PRINTER);
        // The profile is set before the hook runs, which lets a test replace it along with the
        // other print parameters.
        prm->setDeviceProfile(7, QStringLiteral("Dev"));
        if (print)
            print(*prm);
        layout->setPrintParam(std::move(prm));
        auto area = settings::AccessXml::newPropertyAs<jobmodel::XmlAreaV>(
            QStringLiteral("XmlAreaV"), LP_PRINTER);
        // The values are x, y, scan and feed in millimetres, so the defaults give a sheet area of
        // 1000 by 2000 dots at 254 dpi.
        area->setPrintArea(foundation::RectDouble(areaX, 0, areaScan, 200));
        area->setOrgPosition(PtDouble(0, 0));
        area->setPlacePolicyScan(policyScan);
        area->setPlacePolicyFeed(0);
        layout->setAreaParam(std::move(area));
        return layout;
    }

    QString outPath() const { return i_sOut + QStringLiteral("/print.vqx"); }

    std::optional<test::VexPrintData> printed() const { return test::vexReadPrintData(outPath()); }

    // The print method of the jobs and layouts saveJob and layoutOf make.
    int i_iMethod = LP_METHOD;
    // Members are built in the order of declaration, so the environment values are in place before
    // i_oFilePort is constructed.
    test::ScopedEnv i_oNative;
    test::ScopedEnv i_oPorts;
    test::ScopedEnv i_oFail;
    QString i_sOut;
    settings::PropPortFile i_oFilePort;
};


} // namespace kelp::jobstore::lptest
