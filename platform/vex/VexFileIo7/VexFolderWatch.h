// Folder watching of the file library (inotify). Runs on the caller's thread and holds no lock,
// so any number of folders can be watched at once.
#pragma once

#include "vex/VexFileIo7.h"

namespace kelp::vex {

// The watch protocol: notifyStart once the watch is set up, inspectFolder after each change
// (a file closed after writing or moved in, a sub-folder created), queryStop at least every
// 100 ms, and notifyStop always last, also when the watch could not begin (then without
// notifyStart). A folder that disappears ends the watch with VEX_FAILED.
int watchFolder(IfVexCallback *cb, const QString &folder, IfVexFolderObserver *observer,
                bool failAtOnce);

} // namespace kelp::vex
