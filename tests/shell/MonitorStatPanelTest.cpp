/*
 * Checks the arithmetic behind the monitor strip and then the strip's panels themselves. The first
 * two tests feed plain numbers to MonitorUsage: disk figures are first reduced by a reserve, and
 * the result goes into the same percentage function. The panel tests depend on process-wide
 * switches in AppStat, which createPanels() is expected to follow, so MonitorSwitches must be set
 * up before the panels are made and must outlive their creation. Live machine figures are held to
 * ranges, while keys, order and colours are compared with fixed values.
 */
#include "shell/MonitorUsage.h"
#include "shell/ui/AbMonitorStatPanel.h"

#include "foundation/logging/AppStat.h"

#include <QtCore/QDir>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <limits>

namespace kelp::shell {
namespace {

constexpr qint64 MONITOR_MB = 1024 * 1024;

TEST(MonitorUsageTest, UsedShareRoundsHalvesUpAndSurvivesAnEmptyTotal)
{
    struct Row {
        const char *name;
        qint64 total;
        qint64 free;
        int percent;
    };
    // Used share is total minus free. With 24.5 of 100 MB free, 75.5 percent is used and becomes
    // 76; 754 of 1000 is 75.4 and becomes 75. A zero total must give 0 instead of dividing by it,
    // and the largest sizes would overflow qint64 if simply multiplied by 100.
    const Row rows[] = {
        {"QuarterFree", 100 * MONITOR_MB, 25 * MONITOR_MB, 75},
        {"HalfAPercentGoesUp", 100 * MONITOR_MB, 245 * MONITOR_MB / 10, 76},
        {"JustBelowAHalf", 1000, 246, 75},
        {"NothingFree", 4096, 0, 100},
        {"AllFree", 4096, 4096, 0},
        {"NoTotalAtAll", 0, 0, 0},
        {"HugeSizes", std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max() / 2,
         50},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(MonitorUsage::queryUsedPercent(row.total, row.free), row.percent);
    }
}

TEST(MonitorUsageTest, DiskSpaceIsWhatJobsMayStillUse)
{
    struct Row {
        const char *name;
        qint64 total;
        qint64 free;
        qint64 reserve;
        qint64 shownTotal;
        qint64 shownFree;
        int percent;
    };
    // The reserve comes off both figures: 1000 and 600 with 200 reserved give 800 and 400, so 50
    // percent used. Free space of 100 under the same reserve would be -100 and is held at 0, which
    // reads as 100 percent.
    const Row rows[] = {
        {"AboveTheReserve", 1000, 600, 200, 800, 400, 50},
        {"BelowTheReserveShowsNothingFree", 1000, 100, 200, 800, 0, 100},
        {"NoReserve", 1000, 250, 0, 1000, 250, 75},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const auto [total, free] = MonitorUsage::queryDiskSpace(row.total, row.free, row.reserve);
        EXPECT_EQ(total, row.shownTotal);
        EXPECT_EQ(free, row.shownFree);
        EXPECT_EQ(MonitorUsage::queryUsedPercent(total, free), row.percent);
    }
}

// The start-up switches of one test, put back afterwards.
class MonitorSwitches {
public:
    MonitorSwitches(bool heap, bool physical, bool virtualMemory, bool cpu)
    {
        foundation::AppStat &state = foundation::AppStat::getInstance();
        // Read before _set() overwrites them; the order heap, physical, virtual, CPU is the one
        // the destructor hands back by index.
        i_bWas = {state.isDispHeapStatus(), state.isDispPhysicalMemoryStatus(),
                  state.isDispVirtualMemoryStatus(), state.isDispCpuStatus()};
        _set(heap, physical, virtualMemory, cpu);
    }
    ~MonitorSwitches() { _set(i_bWas[0], i_bWas[1], i_bWas[2], i_bWas[3]); }

private:
    static void _set(bool heap, bool physical, bool virtualMemory, bool cpu)
    {
        foundation::AppStat &state = foundation::AppStat::getInstance();
        state.setDispHeapStatus(heap);
        state.setDispPhysicalMemoryStatus(physical);
        state.setDispVirtualMemoryStatus(virtualMemory);
        state.setDispCpuStatus(cpu);
    }
    std::array<bool, 4> i_bWas{};
};

TEST(MonitorStatPanelTest, TheSwitchesDecideWhichPanelsExist)
{
    struct Row {
        const char *name;
        bool heap, physical, virtualMemory, cpu;
        QStringList keys;
    };
    const Row rows[] = {
        {"WithoutTheOptionOnlyTheDisk", false, false, false, false, {"pn____dsk"}},
        {"EveryPanelInOrder",
         true,
         true,
         true,
         true,
         {"pn____dsk", "pn____hep", "pn____phy", "pn____vir", "pn____cpu"}},
        {"JustTheCpu", false, false, false, true, {"pn____dsk", "pn____cpu"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Lives for one row and is declared before the strip, so the strip goes first and the old
        // switches return before the next row.
        const MonitorSwitches switches(row.heap, row.physical, row.virtualMemory, row.cpu);
        QWidget strip;
        QStringList keys;
        for (const AbMonitorStatPanel *panel : AbMonitorStatPanel::createPanels(&strip)) {
            keys << panel->objectName();
            EXPECT_GE(panel->getPercent(), 0);
            EXPECT_LE(panel->getPercent(), 100);
            EXPECT_TRUE(panel->getCapacityText().startsWith(QLatin1Char('(')));
        }
        // Compares the order as well as the set: the disk panel leads and is there even with the
        // four switches off.
        EXPECT_EQ(keys, row.keys);
    }
}

TEST(MonitorStatPanelTest, TheStripDrawsEveryPanel)
{
    const MonitorSwitches switches(true, true, true, true);
    QWidget strip;
    auto *layout = new QVBoxLayout(&strip);
    for (AbMonitorStatPanel *panel : AbMonitorStatPanel::createPanels(&strip))
        layout->addWidget(panel);
    strip.resize(420, strip.sizeHint().height());
    // grab() renders the widget into a pixmap without a window having to be shown.
    const QImage picture = strip.grab().toImage();
    ASSERT_FALSE(picture.isNull());
    // The picture stays in the temporary folder, and failing colour checks print its path.
    const QString out = QDir::tempPath() + QStringLiteral("/kelp-monitor-panels.png");
    picture.save(out);
    // Each bar fills in its own colour (the CPU bar's share is whatever the machine shows, so
    // the heap bar, never empty, stands for the drawn colours).
    const auto hasColour = [&](const QColor &colour) {
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QColor pixel = picture.pixelColor(x, y);
                // Each channel may be off by up to 23, so smoothed or slightly shifted pixels
                // still count; a red of 245 accepts 222 and above.
                if (std::abs(pixel.red() - colour.red()) < 24 &&
                    std::abs(pixel.green() - colour.green()) < 24 &&
                    std::abs(pixel.blue() - colour.blue()) < 24)
                    return true;
            }
        return false;
    };
    EXPECT_TRUE(hasColour(QColor(245, 146, 10))) << out.toStdString();
    EXPECT_TRUE(hasColour(AbMonitorStatPanel::queryBackground())) << out.toStdString();
}

} // namespace
} // namespace kelp::shell
