// "VexBmfAccs7": reads the preview pages the RIP engine's pre-RIP left in the job's work folder
// and hands them, row by row in six-byte pixel records, to the caller's preview writer.
#pragma once

#include "vex/VexJobDocs.h"
#include "vex/VexNative.h"

namespace kelp::vex {

// The caller's preview writer. Each returns true on success; false stops the inspection. The
// first page is handed over (opened, its rows, closed) before any other; after it several pages
// may be handed over at once from different threads, each page's calls on one thread, in order.
class IfVexBmfSink {
public:
    virtual ~IfVexBmfSink() = default;
    virtual bool createSpotInfo() = 0;
    virtual bool notifySpotData(int index, const QString &name) = 0;
    virtual bool saveSpotInfo() = 0;
    virtual bool openOutputChannel(int page, int width, int height) = 0;
    // One whole row: x = 0, count = width, data = count records of 6 bytes; rows top to bottom.
    virtual bool notifyPreviewData(int page, int x, int y, int count, const QByteArray &data) = 0;
    virtual bool closeOutputChannel(int page) = 0;
};

class IfVexBmfAccs7 : public IfVexLibrary {
public:
    static constexpr const char *LIBRARY_NAME = "VexBmfAccs7";

    virtual int inspectBmf(IfVexCallback *cb, const IfVexEnv &env, IfVexSpool &spool,
                           IfVexBmfSink &sink) = 0;
};

} // namespace kelp::vex
