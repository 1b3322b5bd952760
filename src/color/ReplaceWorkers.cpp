#include "color/ReplaceWorkers.h"

#include <QtCore/QThreadPool>

namespace kelp::color {

namespace {

// Four threads: a preset, a page and the tab's two tables at once. Like the global pool, it
// waits for its work when the program ends.
struct Workers {
    Workers() { oPool.setMaxThreadCount(4); }
    QThreadPool oPool;
};

} // namespace

QThreadPool *replaceWorkers()
{
    static Workers c_oWorkers;
    return &c_oWorkers.oPool;
}

} // namespace kelp::color
