#pragma once

class QThreadPool;

namespace kelp::color {

// The threads that read and list for the colour-replacement tab: its preset opened and parsed,
// its page's colours and highlighted image, its tables listed. They run below the GUI thread's
// priority: while the tab is being read, the GUI thread's repaints, and the paint pieces Qt's
// raster engine hands to the global pool, go first. Stores, creations and removals of presets
// stay on the global pool.
QThreadPool *replaceWorkers();

} // namespace kelp::color
