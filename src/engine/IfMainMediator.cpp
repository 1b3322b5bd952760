/*
 * Holds one process-wide atomic pointer to the installed mediator; getInstance falls back to a
 * stateless default while it is null, so callers need no null check. Nothing here owns or deletes
 * the mediator.
 */
#include "engine/IfMainMediator.h"

#include "foundation/logging/AppLogger.h"
#include "foundation/logging/IfMainWindowHolder.h"
#include "foundation/logging/LogLevel.h"
#include "foundation/logging/Logger.h"

#include <atomic>

namespace kelp::engine {

namespace {

// No main window yet: a quiet line still reaches the application log, as it would with one.
class NoMainMediator final : public IfMainMediator {
public:
    void showWarning(const QString &text) override
    {
        foundation::IfMainWindowHolder::getInstance().showWarning(text);
    }
    void showQuietInfo(const QString &text) override
    {
        if (foundation::Logger *logger = foundation::AppLogger::getLogger())
            logger->log(foundation::LogLevel::INFO, text);
    }
    void clearProgressView(int) override {}
};

std::atomic<IfMainMediator *> c_oMediator{nullptr};

} // namespace

IfMainMediator &IfMainMediator::getInstance()
{
    // Function-local, so it is ready however early the first call comes.
    static NoMainMediator c_oDefault;
    IfMainMediator *installed = c_oMediator.load(std::memory_order_acquire);
    return installed ? *installed : c_oDefault;
}

IfMainMediator *IfMainMediator::setInstance(IfMainMediator *mediator)
{
    // Release publishes the finished mediator to the acquire load in getInstance; the old pointer
    // goes back to the caller, its owner.
    return c_oMediator.exchange(mediator, std::memory_order_acq_rel);
}

} // namespace kelp::engine
