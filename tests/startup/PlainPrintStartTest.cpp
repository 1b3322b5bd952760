// A plain job (no white, no special colour set, no clear) RIPped and printed on `make run`'s
// demo installation for the roll (010501), flatbed (060101) and white-ink flatbed (040202)
// models, as a new job starts, on the File port: the print sends the process plates only, each
// with dots, in covering bands; no white, clear or special plate and no layer band, inked or
// empty, reaches the printer.
#include "DemoInstallation.h"
#include "DemoProgramTest.h"
#include "TestSupport.h"

#include "vex/VexCmdPrn7.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kelp::startuptest::plainprint {
namespace {

class PlainPrintStartTest : public DemoProgramTest,
                            public ::testing::WithParamInterface<const char *> {
protected:
    PlainPrintStartTest() : i_oModel("KELP_DEMO_MODEL", QString::fromLatin1(GetParam())) {}

    void steps()
    {
        std::optional<test::VexPrintData> printed;
        printedOnce(QStringLiteral("plain.pdf"), printed);
        if (HasFatalFailure())
            return;
        std::ostringstream planes;
        for (const test::VexPrintedSheet &sheet : printed->sheets) {
            for (const char ink : sheet.raster.inks)
                planes << int(uchar(ink)) << ' ';
            for (qsizetype b = 0; b < sheet.modes.size(); ++b)
                EXPECT_EQ(sheet.modes.at(b), vex::VEX_PRN_COVER)
                    << "band " << b << " is a layer of its own";
        }
        const std::map<int, qint64> dots = inkedDots(*printed);
        ASSERT_FALSE(dots.empty());
        for (const auto &[ink, count] : dots) {
            // The process inks and the light inks of a six-colour set.
            EXPECT_LE(ink, 6) << "a plate of ink " << ink << " is sent; planes " << planes.str();
            EXPECT_GT(count, 0) << "the plate of ink " << ink << " is sent empty; planes "
                                << planes.str();
        }
    }

    test::ScopedEnv i_oModel;
};

TEST_P(PlainPrintStartTest, SendsOnlyTheInkedProcessPlates)
{
    runProgram([this] {
        steps();
    });
}

INSTANTIATE_TEST_SUITE_P(Models, PlainPrintStartTest,
                         ::testing::Values("010501", "060101", "040202"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             return std::string("Model") + info.param;
                         });

} // namespace
} // namespace kelp::startuptest::plainprint
