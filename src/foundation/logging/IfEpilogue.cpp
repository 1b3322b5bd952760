/*
 * Ends the process on request, through an installed controller or else the built-in default. The
 * default first checks for a running hot-folder change; if there is one, it logs a warning and
 * returns, so callers must expect exit and abort to come back.
 */
#include "foundation/logging/IfEpilogue.h"

#include "foundation/logging/AppLogger.h"
#include "foundation/logging/AppStat.h"
#include "foundation/logging/IfProductInfo.h"
#include "foundation/logging/LogLevel.h"
#include "foundation/logging/Logger.h"
#include "foundation/logging/LoggerUtil.h"
#include "foundation/logging/MsgLocalizer.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace kelp::foundation {

namespace {

class DefaultEpilogue final : public IfEpilogue {
public:
    void exit(bool orderly) override
    {
        if (_isRefused())
            return;
        // Status 0 needs both conditions: exit(true) after memory ran out still ends with 1.
        _end(orderly && !AppStat::getInstance().isOutOfMemory() ? 0 : 1);
    }

    void abort() override
    {
        if (_isRefused())
            return;
        _end(1);
    }

private:
    static bool _isRefused()
    {
        if (!AppStat::getInstance().isHotFolderChanging())
            return false;
        AppLogger::getLogger()->log(
            LogLevel::WARNING,
            MsgLocalizer::getFormatString(QStringLiteral("AJ1_APP009_CANT_EXIT_HOT"),
                                          {IfProductInfo::getInstance().getProductName()}));
        return true;
    }

    // quick_exit runs no static destructors, which other threads may still be using, so it is
    // safe from any thread; the log outputs are closed first so their lock files go.
    [[noreturn]] static void _end(int status)
    {
        // Set before the loggers close, so code that checks the flag sees it throughout the
        // shutdown.
        AppStat::getInstance().setFinalizing(true);
        LoggerUtil::closeAllLoggers();
        // quick_exit need not flush C streams, so buffered output is written here.
        std::fflush(nullptr);
        std::quick_exit(status);
    }
};

std::atomic<IfEpilogue *> c_oIfEpilogueInstance{nullptr};

} // namespace

IfEpilogue &IfEpilogue::getInstance()
{
    static DefaultEpilogue c_oDefault;
    IfEpilogue *installed = c_oIfEpilogueInstance.load(std::memory_order_acquire);
    return installed ? *installed : c_oDefault;
}

void IfEpilogue::setInstance(IfEpilogue *epilogue)
{
    c_oIfEpilogueInstance.store(epilogue, std::memory_order_release);
}

} // namespace kelp::foundation
