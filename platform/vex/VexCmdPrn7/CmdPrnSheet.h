// The sheets one print operation sends, and the writer that turns them into the printer-data
// stream: each item is a halftoned raster file placed at a point of the media, cut to its
// sheet, and sent as one band of raster rows (format in README.md). The writer also counts, per
// item, the dots it laid on each plane.
#pragma once

#include "vex/VexCmdPrn7.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QString>

namespace kelp::vex {

class CmdPrnOutput;

struct CmdPrnItem {
    QString sPath;
    QPoint ptAt;  // media dots of the raster's top-left dot
    int iMode = VEX_PRN_COVER;
    int iPlane = -1;  // >= 0: only this plane, printed with black ink
    int iPage = 1;    // what the progress reports
    QPoint ptTile;    // the tile (column, row) it prints, for the tile reports
    QString sName;    // what it is, for a message ("page 3 of 42"); the page when empty

    // Filled by the writer.
    int iWidth = 0;
    int iHeight = 0;
    qint64 zFile = 0;
    QByteArray inks;
    QList<qint64> dots;  // per plane of the raster: dots laid on the sheet
};

struct CmdPrnSheet {
    QRect rctSheet;  // media dots: the bound cut to the clip
    QList<CmdPrnItem> items;
    // What the view means to print before the print area cuts it (the bound, moved as the
    // sheet is): an item is meant to print as far as it lies inside it. Null: all of it.
    QRect rctBound;
};

// Sends the header, the job record (jobText, see CmdPrnJob.h), the sheets and the end record.
// VEX_SUCCESS, VEX_FAILED after notifyError or VEX_CANCEL when the cancel query answered true;
// the output is not committed.
int cmdPrnSendSheets(IfVexCallback *cb, CmdPrnOutput &out, int dpiScan, int dpiFeed,
                     const QByteArray &jobText, QList<CmdPrnSheet> &sheets);

} // namespace kelp::vex
