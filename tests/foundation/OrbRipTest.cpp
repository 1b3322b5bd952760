// The RIP engine wrapper's own progress callbacks: the notify pause of the rasterising phase,
// the read percentage passed on at 100 every time, and the cancel and work-space answer.
#include "foundation/native/IfProgressObserver.h"
#include "foundation/native/OrbRip.h"

#include <QtCore/QStringList>

#include <gtest/gtest.h>

namespace kelp::foundation {
namespace {

// Every callback goes into one list under its own prefix, so a test can compare the order across
// callbacks as well as the numbers passed.
class OrbRipProgressLog final : public IfProgressObserver {
public:
    void notifyReadPercentChanged(int percent) override { log << QStringLiteral("read%1").arg(percent); }
    void notifyPhaseChanged(int phase) override { log << QStringLiteral("phase%1").arg(phase); }
    void notifyPercentChanged(int percent) override { log << QStringLiteral("pct%1").arg(percent); }
    void notifyPageChanged(int page) override { log << QStringLiteral("page%1").arg(page); }
    void notifyCancelDetected() override { log << QStringLiteral("cancel"); }
    QStringList log;
};

// Replaces the two protected hooks: the pause is added up in iSlept instead of waited for, and the
// work-space answer is whatever the test puts in bSpaceLeft.
class TestOrbRip final : public OrbRip {
public:
    explicit TestOrbRip(int pauseMs) { i_tmNotifySleep = pauseMs; }
    int iSlept = 0;
    int iDiskChecks = 0;
    bool bSpaceLeft = true;

protected:
    void _sleep(int ms) override { iSlept += ms; }
    bool _checkWorkSpace() override
    {
        ++iDiskChecks;
        return bSpaceLeft;
    }
};

TEST(OrbRipTest, NotifyPauseSlowsOnlyTheRasterisingPhase)
{
    struct Case {
        const char *name;
        int pause;
        int phase;
        int slept;
    };
    // One notifyRipProgress call with a pause of 5 in PHASE_RIP has to add up to 10, which is two
    // pauses of 5. A pause of 0, or phase 2, adds nothing.
    const Case cases[] = {{"NoPauseNeverSleeps", 0, OrbRip::PHASE_RIP, 0},
                          {"RipPhaseSleepsInThePercentStepAndAfter", 5, OrbRip::PHASE_RIP, 10},
                          {"OtherPhasesDoNotSleep", 5, 2, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each case keeps iSlept from carrying over into the next sum.
        TestOrbRip orb(c.pause);
        OrbRipProgressLog observer;
        orb.setProgressObserver(&observer);
        orb.startProgress();
        EXPECT_FALSE(orb.notifyRipProgress(c.phase, 10, 20, 1));
        EXPECT_EQ(orb.iSlept, c.slept);
    }
}

TEST(OrbRipTest, ReadPercentOfHundredIsPassedOnEveryTime)
{
    TestOrbRip orb(0);
    OrbRipProgressLog observer;
    orb.setProgressObserver(&observer);
    orb.startProgress();
    orb.notifyRipPercent(50, 10);
    orb.notifyRipPercent(50, 10);
    orb.notifyRipPercent(100, 10);
    orb.notifyRipPercent(100, 20);
    // Call by call: (50, 10) gives pct10 and read50, its repeat gives nothing, (100, 10) gives
    // only read100 because 10 was already reported, and (100, 20) gives pct20 and then read100
    // again.
    EXPECT_EQ(observer.log, (QStringList{QStringLiteral("pct10"), QStringLiteral("read50"),
                                         QStringLiteral("read100"), QStringLiteral("pct20"),
                                         QStringLiteral("read100")}));
    // A new operation starts counting afresh.
    orb.startProgress();
    observer.log.clear();
    orb.notifyRipPercent(50, 10);
    EXPECT_EQ(observer.log, (QStringList{QStringLiteral("pct10"), QStringLiteral("read50")}));
}

TEST(OrbRipTest, ProgressAnswersFromTheCancelFlagFirstThenTheWorkSpace)
{
    TestOrbRip orb(0);
    OrbRipProgressLog observer;
    orb.setProgressObserver(&observer);
    orb.startProgress();
    EXPECT_FALSE(orb.notifyRipProgress(1, 0, 0, 1));
    EXPECT_FALSE(orb.notifyRipProgress(1, 0, 0, 1));
    EXPECT_EQ(orb.iDiskChecks, 2);  // every call, not every 100th
    orb.bSpaceLeft = false;
    EXPECT_TRUE(orb.notifyRipProgress(1, 0, 0, 1));
    // The space is given back first, so the next true answer can only come from the cancel flag.
    orb.bSpaceLeft = true;
    orb.indicateCancel();
    const int checks = orb.iDiskChecks;
    EXPECT_TRUE(orb.notifyRipProgress(1, 0, 0, 2));
    // An unchanged count shows that a cancelled run is answered before the work space is looked
    // at.
    EXPECT_EQ(orb.iDiskChecks, checks);
    EXPECT_EQ(observer.log.last(), QStringLiteral("cancel"));
}

} // namespace
} // namespace kelp::foundation
