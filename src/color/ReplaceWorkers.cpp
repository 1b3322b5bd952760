#include "color/ReplaceWorkers.h"

#include <QtCore/QThread>
#include <QtCore/QThreadPool>

namespace kelp::color {

namespace {

// Idle priority is the one below normal that Linux honours for an ordinary process (a
// scheduling class of its own, SCHED_IDLE): the threads still take any processor nobody else of
// the program wants, so a read ends as soon as the repaint is done. Under load the repaint
// otherwise waits on Qt's paint pieces while a preset is parsed beside it on the same share of
// the machine. Four threads: a preset, a page and the tab's two tables at once.
struct Workers {
    Workers()
    {
        oPool.setThreadPriority(QThread::IdlePriority);
        oPool.setMaxThreadCount(4);
    }
    QThreadPool oPool;
};

} // namespace

QThreadPool *replaceWorkers()
{
    static Workers c_oWorkers;
    return &c_oWorkers.oPool;
}

} // namespace kelp::color
