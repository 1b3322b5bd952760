// The RIP stand-in's colour replacement: the job's colour replace preset acts on the plain ink
// values before the profile and adjust curves; in multi-colour mode a dot of an entry's colour
// value takes the entry's ink amounts, in mono-colour mode every dot prints the source channel
// with the chosen inks.
#include "JobStoreTestSupport.h"
#include "TestSupport.h"

#include "jobstore/JobDir.h"

#include "foundation/logging/MethodLiteral.h"
#include "foundation/native/OrbRip.h"

#include "vex/VexRaster.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace kelp::jobstore {
namespace {

using foundation::AbRipNativeParent;
using foundation::MethodLiteral;

using ReplaceRip = jobstoretest::RecordingRip;

// An edit document naming its replace (and adjust) preset files directly.
class ReplaceEdit final : public jobmodel::XmlEdit {
public:
    QString queryColorReplaceFilePath(const QString &, int) const override { return sReplace; }
    QString queryColorAdjustFilePath(const QString &) const override { return sAdjust; }
    QString sReplace;
    QString sAdjust;
};

using Dot = std::array<int, 4>; // C, M, Y, K

class RipColorReplaceTest : public jobstoretest::JobStoreFixture {
protected:
    RipColorReplaceTest() : i_oNative("KELP_NATIVE_DIR", kelp::test::nativeBuildDir())
    {
        // 4 x 2 dots at the print resolution (360 dpi): red, green, white and a gray per row.
        QImage picture(4, 2, QImage::Format_RGB32);
        for (int y = 0; y < 2; ++y) {
            picture.setPixel(0, y, qRgb(255, 0, 0));
            picture.setPixel(1, y, qRgb(0, 255, 0));
            picture.setPixel(2, y, qRgb(255, 255, 255));
            picture.setPixel(3, y, qRgb(128, 64, 191));
        }
        picture.setDotsPerMeterX(14173);
        picture.setDotsPerMeterY(14173);
        i_sPicture = i_oDir.path() + QStringLiteral("/patch.png");
        EXPECT_TRUE(picture.save(i_sPicture));
    }

    QString write(const QString &name, const QByteArray &text)
    {
        const QString path = i_oDir.path() + QLatin1Char('/') + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        return path;
    }

    // The contone dots of the picture ripped with the presets, row 0.
    std::optional<QList<Dot>> rip(const QString &replace, const QString &adjust = QString())
    {
        QDir(i_oDir.path() + QStringLiteral("/Jobs")).removeRecursively();
        const QString folder =
            makeJobFolder(MethodLiteral::IDX_COLOR, QStringLiteral("20240102_030405_007"));
        JobDir dir(MethodLiteral::IDX_COLOR, folder);
        dir.setInputFilePath(i_sPicture);
        jobmodel::XmlSpool *spool = dir.createSpoolInfo();
        spool->setDefaults();
        spool->setSpooled(1);
        ReplaceRip orb(i_sPicture, dir.getThisDir(), dir.getWrkDir(), nullptr, 0);
        orb.startProgress();
        if (orb.preRip(*i_pEnv, *spool) != AbRipNativeParent::NATIVE_SUCCESS)
            return std::nullopt;
        jobmodel::XmlPrint print;
        print.setDefaults();
        ReplaceEdit edit;
        edit.setDefaults();
        edit.sReplace = replace;
        edit.sAdjust = adjust;
        jobmodel::XmlRip *info = dir.createRipInfo();
        info->setDefaults();
        const int rc = orb.colorRip(*i_pEnv, *spool, *info, print, edit);
        EXPECT_EQ(rc, AbRipNativeParent::NATIVE_SUCCESS) << test::str(orb.i_sError_l.join(u','));
        EXPECT_TRUE(orb.i_sError_l.isEmpty()) << test::str(orb.i_sError_l.join(u','));
        const std::optional<vex::VexRaster> raster =
            vex::vexReadRaster(dir.getThisDir() + QLatin1Char('/') + info->queryCmykFileName(1));
        if (!raster)
            return std::nullopt;
        QList<Dot> dots;
        for (int x = 0; x < raster->iWidth; ++x) {
            Dot dot{};
            for (int ink = vex::VEX_INK_CYAN; ink <= vex::VEX_INK_BLACK; ++ink)
                dot[size_t(ink - 1)] = raster->value(raster->planeOf(ink), x, 0);
            dots.append(dot);
        }
        return dots;
    }

    test::ScopedEnv i_oNative;
    QString i_sPicture;
};

TEST_F(RipColorReplaceTest, PresetActsOnThePlainInksBeforeTheCurves)
{
    const std::optional<QList<Dot>> plain = rip(QString());
    ASSERT_TRUE(plain);
    // Red is M + Y, white nothing, the last dot C 127 M 191 Y 64 with K 64 taken out.
    ASSERT_EQ(plain->size(), 4);
    EXPECT_EQ(plain->at(0), (Dot{0, 255, 255, 0}));
    EXPECT_EQ(plain->at(2), (Dot{0, 0, 0, 0}));
    EXPECT_EQ(plain->at(3), (Dot{63, 127, 0, 64}));

    const QByteArray head = "#Color replace setting\n_VERSION=1.03\nMultiColorInk=1,2,3,4,144\n"
                            "MultiColorInkCount=5\n";
    struct Case {
        const char *name;
        QByteArray preset;
        std::function<Dot(const Dot &)> expected;
    };
    const Case cases[] = {
        // K,C,M,Y of red is 0,0,255,255; the special ink's amount has no plane here.
        {"RedTakesItsEntrysInks",
         head + "ReplaceMode=0\nColorValueToInkCount=1\nColorValueToInk_0000=0,0,255,255;255,0,0,0,99\n",
         [](const Dot &d) { return d == Dot{0, 255, 255, 0} ? Dot{255, 0, 0, 0} : d; }},
        {"AValueNoDotHasChangesNothing",
         head + "ColorValueToInkCount=1\nColorValueToInk_0000=0,0,255,254;255,0,0,0,0\n",
         [](const Dot &d) { return d; }},
        {"MonoColourPrintsMagentaWithCyanAndBlack",
         head + "ReplaceMode=1\nMonoColorSrc=2\nMonoColorDst=1,4,131\nMonoColorDstCount=3\n"
                "ColorValueToInkCount=1\nColorValueToInk_0000=0,0,255,255;255,0,0,0,0\n",
         [](const Dot &d) { return Dot{d[1], 0, 0, d[1]}; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QList<Dot>> replaced = rip(write(QStringLiteral("R.properties"), c.preset));
        ASSERT_TRUE(replaced);
        for (qsizetype x = 0; x < plain->size(); ++x)
            EXPECT_EQ(replaced->at(x), c.expected(plain->at(x))) << x;
    }

    // The adjust curves come after: the replaced cyan is halved with every other cyan.
    QByteArray halfCyan = "GrayCurve_0001=";
    for (int i = 0; i < 256; ++i)
        halfCyan += QByteArray::number(i / 2) + (i < 255 ? "," : "\n");
    const std::optional<QList<Dot>> both = rip(
        write(QStringLiteral("R.properties"),
              head + "ColorValueToInkCount=1\nColorValueToInk_0000=0,0,255,255;255,0,0,0,0\n"),
        write(QStringLiteral("A.properties"), halfCyan));
    ASSERT_TRUE(both);
    EXPECT_EQ(both->at(0), (Dot{127, 0, 0, 0}));
    EXPECT_EQ(both->at(1)[0], plain->at(1)[0] / 2);
}

} // namespace
} // namespace kelp::jobstore
