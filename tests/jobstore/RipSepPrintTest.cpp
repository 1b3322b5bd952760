// Printing a RIP-separated layout: every plate the print document selects is a film in black,
// in the order cyan, magenta, yellow, black, carrying that plate's dots and no other's, laid out
// where the job editor draws the plates (as pages: along the feed, form-fed when asked);
// and the plates a RIP of the job lays come from the separation screen the print document sets
// (ruling, dot shape and each plate's angle). The printer data is read back from the file port.
#include "LocationPrintTestSupport.h"

#include "OrbPlanes.h"

#include "jobstore/LocationPages.h"

#include "jobmodel/XmlSpool.h"

#include <QtGui/QImage>

#include <cstring>

namespace kelp::jobstore {
namespace {

using lptest::AbRipNativeParent;
using lptest::LocationPrintTest;
using lptest::LpPlaced;
using lptest::LpPrint;
using lptest::LpRip;
using lptest::MethodLiteral;
using lptest::PtDouble;
using lptest::VexRaster;
using lptest::XmlEdit;
using lptest::XmlPrint;
using lptest::XmlRip;
using lptest::LP_INKS;
using lptest::LP_JOB;
using lptest::lpExpectSheet;

// Which plates the print document selects, 1 cyan ... 4 black.
struct RsPlates {
    bool c = true, m = true, y = true, k = true;

    QList<int> list() const
    {
        QList<int> plates;
        for (int plate = 1; plate <= 4; ++plate) {
            if ((plate == 1 && c) || (plate == 2 && m) || (plate == 3 && y) || (plate == 4 && k))
                plates.append(plate);
        }
        return plates;
    }
    void setOn(XmlPrint &p) const
    {
        p.setRipSepPrintCyan(c);
        p.setRipSepPrintMagenta(m);
        p.setRipSepPrintYellow(y);
        p.setRipSepPrintBlack(k);
    }
};

// The raster as a film of one plate: that plate's plane laid in black, no other ink.
VexRaster rsFilm(const VexRaster &raster, int plate)
{
    VexRaster film = raster;
    film.allocate();
    const int black = int(LP_INKS.indexOf(vex::VEX_INK_BLACK));
    for (int y = 0; y < raster.iHeight; ++y)
        std::memcpy(film.row(black, y), raster.row(plate - 1, y), size_t(raster.rowBytes()));
    return film;
}

class RipSepPrintTest : public LocationPrintTest {
protected:
    RipSepPrintTest() { i_iMethod = MethodLiteral::IDX_RIP_SEP; }

    // The print holds the films of the plates, in their order, each the plate of raster in
    // black in its copies side by side, as the job editor lays the plates out: one after another
    // along the feed from at with gap dots between them on one sheet, or each on a sheet of its
    // own further along the feed with a form feed after every page.
    void expectFilms(const test::VexPrintData &data, const QList<int> &plates,
                     const VexRaster &raster, const QPoint &at, int copies, int gap,
                     bool formFeed)
    {
        const QSize block(raster.iWidth * copies, raster.iHeight);
        const auto films = [&](int plate, const QPoint &corner) {
            QList<LpPlaced> placed;
            for (int copy = 0; copy < copies; ++copy)
                placed.append({rsFilm(raster, plate), corner + QPoint(copy * raster.iWidth, 0)});
            return placed;
        };
        const auto blackOnly = [](const test::VexPrintedSheet &sheet) {
            EXPECT_EQ(sheet.raster.inks, QByteArray(1, char(vex::VEX_INK_BLACK)))
                << "films are laid in black ink only";
        };
        if (!formFeed) {
            ASSERT_EQ(data.sheets.size(), 1);
            const int n = int(plates.size());
            QList<LpPlaced> placed;
            for (int i = 0; i < n; ++i)
                placed += films(plates[i], at + QPoint(0, i * (block.height() + gap)));
            blackOnly(data.sheets[0]);
            lpExpectSheet(data.sheets[0],
                          QRect(at, QSize(block.width(), n * block.height() + (n - 1) * gap)),
                          placed);
            return;
        }
        ASSERT_EQ(data.sheets.size(), plates.size()) << "one sheet a selected plate";
        int below = at.y();
        for (int i = 0; i < plates.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "sheet " << i << ", plate " << plates[i]);
            const test::VexPrintedSheet &sheet = data.sheets[i];
            const QRect place(at.x(), sheet.rctSheet.y(), block.width(), block.height());
            EXPECT_GE(place.y(), below) << "each film follows the one before along the feed";
            below = place.y() + block.height();
            blackOnly(sheet);
            lpExpectSheet(sheet, place, films(plates[i], place.topLeft()));
        }
    }
};

TEST_F(RipSepPrintTest, EachSelectedPlateIsAFilmInBlackWhereTheEditorPlacesIt)
{
    struct Case {
        const char *name;
        RsPlates plates;
        int copies = 1;
        bool formFeed = false;
    };
    const Case cases[] = {
        {"AllFourPlates", {}},
        {"CyanAndBlack", {.m = false, .y = false}},
        {"MagentaAndYellowFormFed", {.c = false, .k = false}, 1, true},
        {"YellowAlone", {.c = false, .m = false, .k = false}},
        {"AllFourInTwoCopiesFormFed", {}, 2, true},
        {"BlackAloneInTwoCopies", {.c = false, .m = false, .y = false}, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RpDirControler::disposeInstance();
        QFile::remove(outPath());
        // The planes of the ripped page differ from one another, so a plate printed with
        // another plate's dots shows.
        const QList<VexRaster> rasters = saveJob({.size = QSize(40, 24), .edit = [&](XmlEdit &e) {
                                                      e.setDuplicateCount(c.copies);
                                                      e.setDuplicateScanCount(c.copies);
                                                      e.setPageMarginFeed(0.5);
                                                  }});
        auto layout = layoutOf({{LP_JOB, PtDouble(1, 2)}}, [&](XmlPrint &p) {
            c.plates.setOn(p);
            p.setSendFfEveryPage(c.formFeed);
        });
        auto view = layout->createLocationPages();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->queryPages(), c.plates.list());
        LpPrint print(layout->getThisDir());
        ASSERT_EQ(print.ripPagesPrint(*i_pEnv, *layout->getPrintParam(), *view, i_oFilePort),
                  AbRipNativeParent::NATIVE_SUCCESS)
            << test::str(QString::number(print.i_iError_l.value(0), 16));
        const auto data = printed();
        ASSERT_TRUE(data.has_value());
        // At the job's offset (1 mm, 2 mm), the page margin of 5 dots between the plates.
        expectFilms(*data, c.plates.list(), rasters[0], QPoint(10, 20), c.copies, 5, c.formFeed);
        // The print tells the RIP information the plates it laid, each by its own ink code.
        XmlRip::PlateMap laid;
        for (int plate : c.plates.list())
            laid[LP_INKS[plate - 1]] = true;
        EXPECT_EQ(view->getJobDir()->getRipInfo()->getPrintPlate(),
                  std::optional(XmlRip::PagePlateMap{{1, laid}}));
    }
}

TEST_F(RipSepPrintTest, NoSelectedPlatePrintsNothing)
{
    saveJob({});
    auto layout = layoutOf({{LP_JOB, PtDouble(0, 0)}},
                           [](XmlPrint &p) { RsPlates{false, false, false, false}.setOn(p); });
    auto view = layout->createLocationPages();
    ASSERT_NE(view, nullptr);
    LpPrint print(layout->getThisDir());
    EXPECT_EQ(print.ripPagesPrint(*i_pEnv, *layout->getPrintParam(), *view, i_oFilePort),
              AbRipNativeParent::NATIVE_FAILED);
    EXPECT_EQ(print.i_iError_l, QList<int>{0x2c8}) << "a view with nothing to print";
    EXPECT_FALSE(QFile::exists(outPath()));
}

// A RIP of the job lays each plate through the separation screen of the print document, and
// the print sends those plates: each film is its plate of the contone page halftoned at the
// print document's ruling, dot shape and that plate's angle.
TEST_F(RipSepPrintTest, RipThenPrintLaysEachPlateThroughTheSeparationScreen)
{
    // 80 x 48 dots at the profile's 254 dpi, every plate in mid-tones.
    const QString picture = i_oDir.path() + QStringLiteral("/separation.png");
    {
        QImage image(80, 48, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb(40 + x * 2, 200 - y * 3, 110 + (x + y) / 2));
        }
        image.setDotsPerMeterX(10000);
        image.setDotsPerMeterY(10000);
        ASSERT_TRUE(image.save(picture));
    }
    struct Case {
        const char *name;
        int lpi;
        int shape;
        std::array<float, 4> angles;  // C, M, Y, K
        RsPlates plates;
    };
    const Case cases[] = {
        {"Defaults", 45, 0, {15, 75, 0, 45}, {}},
        {"CoarseSquareDotsOtherAngles", 30, 2, {60, 30, 45, 0}, {.m = false}},
        {"FineLineDotsOtherAngles", 60, 3, {82.5f, 7.5f, 52.5f, 22.5f}, {.c = false, .y = false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RpDirControler::disposeInstance();
        QFile::remove(outPath());
        saveJob({.edit = [](XmlEdit &e) { e.setPageMarginFeed(1.0); }});
        {
            JobDir dir(i_iMethod, makeJobFolder(i_iMethod, LP_JOB));
            dir.setInputFilePath(picture);
            ASSERT_TRUE(dir.savePropDir());
            jobmodel::XmlSpool *spool = dir.createSpoolInfo();
            spool->setDefaults();
            spool->setSpooled(1);
            LpRip pre(picture, dir.getThisDir(), dir.getWrkDir());
            ASSERT_EQ(pre.preRip(*i_pEnv, *spool), AbRipNativeParent::NATIVE_SUCCESS)
                << test::str(pre.i_sError_l.join(u','));
            ASSERT_TRUE(dir.saveSpoolInfo());
        }
        auto layout = layoutOf({{LP_JOB, PtDouble(0, 0)}}, [&](XmlPrint &p) {
            if (c.lpi != 45)
                p.setRipSepLpi(c.lpi);
            if (c.shape != 0)
                p.setRipSepShape(c.shape);
            p.setRipSepAngleCyan(c.angles[0]);
            p.setRipSepAngleMagenta(c.angles[1]);
            p.setRipSepAngleYellow(c.angles[2]);
            p.setRipSepAngleBlack(c.angles[3]);
            c.plates.setOn(p);
        });
        auto view = layout->createLocationPages();
        ASSERT_NE(view, nullptr);
        JobDir *job = view->getJobDir();
        XmlPrint &prm = *layout->getPrintParam();
        LpRip orb(picture, job->getThisDir(), job->getWrkDir());
        ASSERT_EQ(orb.ripRip(*i_pEnv, *job->getSpoolInfo(), *job->getRipInfo(), prm,
                             *job->getEditParam()),
                  AbRipNativeParent::NATIVE_SUCCESS)
            << test::str(orb.i_sError_l.join(u','));
        // The RIP names the plates the print document selects as printed, the others not.
        EXPECT_EQ(job->getRipInfo()->getPrintPlate(),
                  std::optional(XmlRip::PagePlateMap{
                      {1, {{1, c.plates.c}, {2, c.plates.m}, {3, c.plates.y}, {4, c.plates.k}}}}));
        LpPrint print(layout->getThisDir());
        ASSERT_EQ(print.ripPagesPrint(*i_pEnv, prm, *view, i_oFilePort),
                  AbRipNativeParent::NATIVE_SUCCESS);

        // The plates the screen makes of the RIP's contone page.
        const auto contone = vex::vexReadRaster(view->queryPageCmykFilePath(1));
        ASSERT_TRUE(contone.has_value());
        ASSERT_EQ(contone->inks, QByteArray("\x01\x02\x03\x04", 4));
        ASSERT_EQ(QSize(contone->iWidth, contone->iHeight), QSize(80, 48));
        vex::orb::OrbScreen screen;
        screen.eKind = vex::orb::OrbScreen::Kind::Am;
        screen.dLpi = c.lpi;
        screen.iShape = c.shape;
        screen.aAngle = {c.angles[0], c.angles[1], c.angles[2], c.angles[3]};
        const VexRaster plates = vex::orb::orbHalftoned(*contone, nullptr, screen);
        // The screen's settings matter to these plates: the AM defaults lay other dots.
        if (c.lpi != 45 || c.shape != 0) {
            vex::orb::OrbScreen defaults;
            defaults.eKind = vex::orb::OrbScreen::Kind::Am;
            for (int plate : c.plates.list()) {
                EXPECT_NE(vex::orb::orbHalftoned(*contone, nullptr, defaults)
                              .data.mid(plates.planeBytes() * (plate - 1), plates.planeBytes()),
                          plates.data.mid(plates.planeBytes() * (plate - 1), plates.planeBytes()))
                    << "plate " << plate;
            }
        }
        const auto data = printed();
        ASSERT_TRUE(data.has_value());
        expectFilms(*data, c.plates.list(), plates, QPoint(0, 0), 1, 10, false);
    }
}

} // namespace
} // namespace kelp::jobstore
