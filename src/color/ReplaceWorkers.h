#pragma once

class QThreadPool;

namespace kelp::color {

// The threads that read and list for the colour-replacement tab: its preset opened and parsed,
// its page's colours and highlighted image, its tables listed. Qt's raster engine hands pieces of
// a repaint to the global pool and the GUI thread waits for them; the tab's reads stay off that
// pool so a repaint made while the tab is read does not share its threads with them. Stores,
// creations and removals of presets stay on the global pool.
QThreadPool *replaceWorkers();

} // namespace kelp::color
