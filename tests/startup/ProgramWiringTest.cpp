// The program's wiring has one rule for the real start: every seam gets its real class, whatever
// was installed there before; a test puts its double in after the wiring.
#include "program/ProgramWiring.h"

#include "foundation/logging/IfMessagePresenter.h"
#include "foundation/monitors/IfStatClock.h"
#include "foundation/logging/ui/DialogMessagePresenter.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace kelp::program {
namespace {

class StoppedClock final : public foundation::IfStatClock {
public:
    std::int64_t currentMillis() override { return 0; }
    void sleep(std::chrono::milliseconds) override {}
    bool waitPeriod(std::chrono::milliseconds, std::stop_token) override { return false; }
};

class SilentPresenter final : public foundation::IfMessagePresenter {
public:
    void showMessage(QObject *, const QString &, const QString &, int) override {}
    int showQuestion(QObject *, const QString &, const QString &, int) override { return 0; }
};

TEST(ProgramWiringTest, TheWiringPutsTheRealClassBehindASeamADoubleHeldBefore)
{
    StoppedClock clock;
    SilentPresenter presenter;
    foundation::IfStatClock::setInstance(&clock);
    foundation::IfMessagePresenter::setInstance(&presenter);
    ProgramWiring::install();
    EXPECT_EQ(typeid(foundation::IfStatClock::getInstance()), typeid(foundation::SteadyStatClock));
    EXPECT_EQ(&foundation::IfMessagePresenter::getInstance(),
              &foundation::DialogMessagePresenter::getInstance());
    // A double put in after the wiring answers.
    foundation::IfStatClock::setInstance(&clock);
    EXPECT_EQ(&foundation::IfStatClock::getInstance(), &clock);
    foundation::IfStatClock::setInstance(nullptr);
}

} // namespace
} // namespace kelp::program
