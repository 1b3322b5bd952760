/*
 * Keeps the state of one progress row and pushes a snapshot of it to the attached display when
 * something visible changes. A start sets the start time; notifyPercent then turns the share of
 * the current page or pass into a percentage of the whole and derives elapsed and remaining time
 * from it. Reaching 100, or finishAfter, clears the start time and marks the row finished. Totals
 * and the current page or pass should be set before the percentages that depend on them. All state
 * is guarded by i_oLock, which is taken again in nested calls and so has to be recursive.
 */
#include "engine/AbProgressContent.h"

#include "foundation/lang/JavaMath.h"
#include "foundation/lang/TimeCalc.h"

#include <QtCore/QDateTime>

#include <algorithm>
#include <limits>

namespace kelp::engine {

namespace {
namespace progresscontent {

std::mutex &clockLock()
{
    // Created on first use, so the lock is ready even when called during static initialisation.
    static std::mutex lock;
    return lock;
}

AbProgressContent::Clock &clockSlot()
{
    static AbProgressContent::Clock clock;
    return clock;
}

} // namespace progresscontent
} // namespace

AbProgressContent::AbProgressContent(bool separate, Look look)
    : i_oLook(std::move(look)), i_bSeparate(separate)
{
}

AbProgressContent::~AbProgressContent() = default;

AbProgressContent::Clock AbProgressContent::setClock(Clock clock)
{
    std::scoped_lock guard(progresscontent::clockLock());
    // The former clock is handed back so that the caller can restore it; an empty clock returns
    // now to the system time.
    Clock previous = std::move(progresscontent::clockSlot());
    progresscontent::clockSlot() = std::move(clock);
    return previous;
}

std::int64_t AbProgressContent::now()
{
    {
        std::scoped_lock guard(progresscontent::clockLock());
        // The clock runs while this plain mutex is held, so it must not call now or setClock
        // itself.
        if (progresscontent::clockSlot())
            return progresscontent::clockSlot()();
    }
    return QDateTime::currentMSecsSinceEpoch();
}

void AbProgressContent::start()
{
    startSince(now());
}

void AbProgressContent::startSince(std::int64_t startMs)
{
    std::scoped_lock guard(i_oLock);
    // Without this setting each start counts time afresh; with it, a start is ignored while one is
    // still in force.
    if (!i_oLook.bIndeterminateStart) {
        _start(startMs);
        return;
    }
    // A content started again for a later pass keeps its first start time and page.
    if (i_dtStart)
        return;
    _start(startMs);
    // The indeterminate look is for a coloured row that has no progress yet; notifyPercent ends it
    // with the first value above 0.
    if (i_oLook.oColor && i_curPrcnt <= 0 && !i_oShown.bIndeterminate) {
        i_oShown.bIndeterminate = true;
        _show();
    }
}

void AbProgressContent::_start(std::int64_t startMs)
{
    i_bFinish = false;
    i_dtStart = startMs;
    // Takes effect only if the current page is below 1, so a restart does not turn the page back.
    _notifyPage(1);
}

void AbProgressContent::finishAfter(std::int64_t elapsedMs)
{
    std::scoped_lock guard(i_oLock);
    // Internal and shown values are set together, so a later report of 100 finds nothing changed
    // and does not redraw.
    i_curPrcnt = 100;
    i_dtPassed = elapsedMs;
    i_dtRemain = 0;
    i_oShown.iPercent = 100;
    i_oShown.bIndeterminate = false;
    i_oShown.oPassedMs = elapsedMs;
    i_oShown.oRemainMs = 0;
    _show();
    _stop();
}

void AbProgressContent::setTotalTimes(int total)
{
    std::scoped_lock guard(i_oLock);
    if (i_oLook.eCounter != Counter::TIMES)
        return;
    i_nmTimes = total;
    i_oShown.oTotalTimes = total;
    _show();
}

void AbProgressContent::setTotalPages(int total)
{
    std::scoped_lock guard(i_oLock);
    if (i_oLook.eCounter != Counter::PAGES)
        return;
    i_nmPages = total;
    i_oShown.oTotalPages = total;
    _show();
}

void AbProgressContent::setFileName(const QString &name)
{
    std::scoped_lock guard(i_oLock);
    if (!i_oLook.bFileName || i_oShown.sFileName == name)
        return;
    i_oShown.sFileName = name;
    _show();
}

void AbProgressContent::notifyTimes(int times)
{
    std::scoped_lock guard(i_oLock);
    if (i_oLook.eCounter != Counter::TIMES || times == i_curTimes)
        return;
    i_curTimes = times;
    i_oShown.oTimes = times;
    _show();
}

void AbProgressContent::notifyPercent(int percent)
{
    std::scoped_lock guard(i_oLock);
    // The whole of the job so far: the pages (or passes) before this one, plus this one's share.
    // Single precision, as the row has always computed it.
    int count = 0;
    int current = 0;
    // Pages take precedence over passes; with neither total set, the percentage is used as it
    // came.
    if (i_nmPages > 0) {
        count = i_nmPages;
        current = i_curPage;
    } else if (i_nmTimes > 0) {
        count = i_nmTimes;
        current = i_curTimes;
    }
    int value = percent;
    if (count > 0) {
        // Page 3 of 4 at 50 percent gives a base of 50 and a share of 12.5; with 0.5 for rounding
        // that makes 63. A single page has base 0 even if no current page was noted, where the
        // formula would give -100.
        const float base = count == 1 ? 0.0f : float(current - 1) / float(count) * 100.0f;
        value = foundation::JavaMath::toInt(float(percent) / float(count) + base + 0.5f);
    }
    // Needed also when several pages are set but none is current yet: the base is then negative.
    value = std::clamp(value, 0, 100);

    bool changed = false;
    if (value != i_curPrcnt) {
        if (i_curPrcnt <= 0 && value > 0)
            i_oShown.bIndeterminate = false;
        i_curPrcnt = value;
        i_oShown.iPercent = value;
        changed = true;
    }
    if (i_dtStart) {
        const std::int64_t at = now();
        const std::int64_t elapsed = at - *i_dtStart;
        // The step's first report shows its elapsed time, also within its first second (and a
        // step that ends within it says how long it took); later ones each whole second.
        const bool first = !i_oShown.oPassedMs;
        const bool ending = value >= 100 && elapsed != i_dtPassed;
        // Going from 1400 to 1900 ms stays within the same second and does not redraw by itself;
        // 2050 ms does.
        if (first || ending || elapsed / 1000 != i_dtPassed / 1000) {
            i_dtPassed = elapsed;
            i_oShown.oPassedMs = elapsed;
            changed = true;
        }
        // Very early figures give no estimate: 5 percent after 800 ms shows none, but 5 percent
        // after 1200 ms or 11 percent after 800 ms does.
        if (elapsed > 1000 || i_curPrcnt > 10) {
            // Nothing done yet gives no finite estimate: the display stays empty then.
            const std::int64_t remain = i_curPrcnt > 0
                                            ? foundation::TimeCalc::calcRemain(
                                                  QDateTime::fromMSecsSinceEpoch(*i_dtStart),
                                                  QDateTime::fromMSecsSinceEpoch(at), i_curPrcnt)
                                            : std::numeric_limits<std::int64_t>::max();
            // An estimate below a second is shown too, rather than nothing, and a step that
            // ends has nothing left.
            const bool firstEstimate = i_curPrcnt > 0 && !i_oShown.oRemainMs;
            const bool ended = value >= 100 && i_oShown.oRemainMs != remain;
            // At 0 percent the maximum value is stored once, so further reports at 0 do not redraw
            // for it.
            if (firstEstimate || ended || remain / 1000 != i_dtRemain / 1000) {
                i_dtRemain = remain;
                if (i_curPrcnt > 0)
                    i_oShown.oRemainMs = remain;
                else
                    i_oShown.oRemainMs.reset();
                changed = true;
            }
        }
    }
    // One redraw covers percentage, elapsed and remaining time, and it comes before _stop clears
    // the start time.
    if (changed)
        _show();
    if (value >= 100)
        _stop();
}

void AbProgressContent::notifyPage(int page)
{
    std::scoped_lock guard(i_oLock);
    _notifyPage(page);
}

void AbProgressContent::_notifyPage(int page)
{
    std::scoped_lock guard(i_oLock);
    // The page only moves forward, and a late report of an earlier page is dropped; notifyTimes,
    // in contrast, accepts a lower number.
    if (i_oLook.eCounter != Counter::PAGES || i_curPage >= page)
        return;
    i_curPage = page;
    i_oShown.oPage = page;
    _show();
}

void AbProgressContent::_stop()
{
    std::scoped_lock guard(i_oLock);
    // Without a start time later reports no longer advance the elapsed time, and the next start
    // counts afresh whatever the look.
    i_dtStart.reset();
    i_bFinish = true;
}

bool AbProgressContent::isSeparate() const
{
    return i_bSeparate;
}

int AbProgressContent::getPages() const
{
    std::scoped_lock guard(i_oLock);
    return i_nmPages;
}

int AbProgressContent::getCurrentPercent() const
{
    std::scoped_lock guard(i_oLock);
    return i_curPrcnt;
}

int AbProgressContent::getCurrentPage() const
{
    std::scoped_lock guard(i_oLock);
    return i_curPage;
}

int AbProgressContent::getTotalTimes() const
{
    std::scoped_lock guard(i_oLock);
    return i_nmTimes;
}

int AbProgressContent::getCurrentTimes() const
{
    std::scoped_lock guard(i_oLock);
    return i_curTimes;
}

bool AbProgressContent::isFinish() const
{
    std::scoped_lock guard(i_oLock);
    return i_bFinish;
}

bool AbProgressContent::isRunning() const
{
    std::scoped_lock guard(i_oLock);
    return i_dtStart.has_value();
}

AbProgressContent::Shown AbProgressContent::getShown() const
{
    std::scoped_lock guard(i_oLock);
    return i_oShown;
}

void AbProgressContent::setDisplay(IfProgressDisplay *display)
{
    std::scoped_lock guard(i_oLock);
    i_pDisplay = display;
    // A newly attached display gets the present state at once; null detaches, and _show then does
    // nothing.
    _show();
}

void AbProgressContent::_show()
{
    // Runs with i_oLock held, on the thread that made the change. The display is not owned, and
    // must not wait for another thread that needs this content.
    if (i_pDisplay)
        i_pDisplay->showProgress(i_oShown);
}

} // namespace kelp::engine
