/*
 * Hands out the installed error sink, or, while the pointer is null, a default that writes to
 * standard error and then to the application log.
 */
#include "foundation/logging/IfOperatorMessage.h"

#include "foundation/logging/AppLogger.h"
#include "foundation/logging/LogLevel.h"
#include "foundation/logging/Logger.h"

#include <atomic>
#include <cstdio>

namespace kelp::foundation {

namespace {

class DefaultOperatorMessage final : public IfOperatorMessage {
public:
    // Until a window can show it, the console and the log keep the text for the operator.
    void error(const QString &text) override
    {
        // The temporary byte array lives until the end of this statement, so the pointer stays
        // valid throughout fputs.
        std::fputs((text + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
        // Logged last, so the console already has the text if the logger call fails.
        AppLogger::getLogger()->log(LogLevel::SEVERE, text);
    }
};

std::atomic<IfOperatorMessage *> c_oIfOperatorMessageInstance{nullptr};

} // namespace

IfOperatorMessage &IfOperatorMessage::getInstance()
{
    static DefaultOperatorMessage c_oDefault;
    IfOperatorMessage *installed = c_oIfOperatorMessageInstance.load(std::memory_order_acquire);
    return installed ? *installed : c_oDefault;
}

void IfOperatorMessage::setInstance(IfOperatorMessage *instance)
{
    c_oIfOperatorMessageInstance.store(instance, std::memory_order_release);
}

} // namespace kelp::foundation
