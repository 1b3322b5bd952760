// One row of a job's progress view: a step's caption, bar, elapsed and remaining time and page
// or pass counter, and the arithmetic that turns the step's reports into what the row shows.
// The step that owns a content is its only writer (its worker thread); the row's widgets (the
// view, GUI thread) attach as the content's display and receive a copy of the shown state only
// when a shown value changes. Owned jointly by the request and its job structure.
#pragma once

#include <QtCore/QPoint>
#include <QtCore/QString>
#include <QtGui/QRgb>

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

namespace kelp::engine {

class IfProgressDisplay;

class AbProgressContent {
public:
    // Component key of every progress bar.
    static constexpr const char *PRB_PROC = "pb_______";

    // Which counter a row shows in its first cell.
    enum class Counter { NONE, PAGES, TIMES };

    // What the row's widgets show; the display receives a copy whenever a part of it changes.
    struct Shown {
        int iPercent = 0;
        // The bar runs without a value until the first positive percentage.
        bool bIndeterminate = false;
        std::optional<std::int64_t> oPassedMs;
        // Absent while no estimate can be made (nothing done yet).
        std::optional<std::int64_t> oRemainMs;
        std::optional<int> oPage;
        std::optional<int> oTotalPages;
        std::optional<int> oTimes;
        std::optional<int> oTotalTimes;
        QString sFileName;
        bool operator==(const Shown &) const = default;
    };

    // The row's make-up, fixed by the concrete class.
    struct Look {
        QString sCaptionKey;        // literal key of the caption; empty: no caption
        std::optional<QRgb> oColor; // bar colour; absent: no bar
        bool bTimes = false;        // elapsed and remaining time displays
        Counter eCounter = Counter::NONE;
        bool bFileName = false;      // a read-only file-name field alone
        std::optional<QPoint> oTile; // a tile-number display alone
        // start() leaves a bar at 0 running without a value and keeps a first start.
        bool bIndeterminateStart = false;
    };

    // Milliseconds since the epoch; the test seam of every content's clock.
    using Clock = std::function<std::int64_t()>;

    virtual ~AbProgressContent();
    AbProgressContent(const AbProgressContent &) = delete;
    AbProgressContent &operator=(const AbProgressContent &) = delete;

    // The step begins: not finished, started now, page 1.
    virtual void start();
    // As start(), with the step's clock started at startMs (its request's start, from now()):
    // the row's elapsed time is that of the whole step, though its bar begins later.
    void startSince(std::int64_t startMs);
    // The step has ended after elapsedMs: the bar at 100 %, the elapsed time the step's own
    // (what its request records), nothing remaining.
    void finishAfter(std::int64_t elapsedMs);
    // Totals reach only a row that shows that counter; otherwise they stay 0.
    virtual void setTotalTimes(int total);
    virtual void setTotalPages(int total);
    virtual void setFileName(const QString &name);
    virtual void notifyTimes(int times);
    // Percent of the current page or pass, spread over the page or pass count.
    virtual void notifyPercent(int percent);
    // The page only moves forward.
    virtual void notifyPage(int page);

    virtual bool isSeparate() const;
    virtual int getPages() const;
    virtual int getCurrentPercent() const;
    virtual int getCurrentPage() const;
    int getTotalTimes() const;
    int getCurrentTimes() const;
    bool isFinish() const;
    bool isRunning() const;
    const Look &getLook() const { return i_oLook; }
    Shown getShown() const;

    // Attaches the row that shows this content (nullptr detaches); the row gets the current
    // state at once. The caller keeps the display alive until it detaches it.
    void setDisplay(IfProgressDisplay *display);

    // Replaces the clock of every content (nullptr: the system clock); answers the previous one.
    static Clock setClock(Clock clock);
    // The contents' clock now; the requests time their steps by it too.
    static std::int64_t now();

protected:
    AbProgressContent(bool separate, Look look);

    virtual void _stop();
    virtual void _notifyPage(int page);

private:
    void _start(std::int64_t startMs);
    void _show();

    mutable std::recursive_mutex i_oLock;
    const Look i_oLook;
    const bool i_bSeparate;
    IfProgressDisplay *i_pDisplay = nullptr;
    Shown i_oShown;
    int i_curPrcnt = 0;
    std::int64_t i_dtPassed = 0;
    std::int64_t i_dtRemain = 0;
    std::optional<std::int64_t> i_dtStart;
    int i_nmPages = 0;
    int i_curPage = 0;
    int i_nmTimes = 0;
    int i_curTimes = 0;
    bool i_bFinish = false;
};

// The widgets of one row as the content sees them. Called on the content's writer thread (or
// the attaching thread) with the content's lock held: implementations only post the copy on.
class IfProgressDisplay {
public:
    virtual ~IfProgressDisplay() = default;
    virtual void showProgress(const AbProgressContent::Shown &shown) = 0;
};

} // namespace kelp::engine
