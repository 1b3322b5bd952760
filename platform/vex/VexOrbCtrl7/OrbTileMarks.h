// What a printed tile carries besides its part of the page: the room around it the layout keeps,
// the overlap (parting) lines, the cut line, the corner marks and the tile's number, laid out by
// the edit document (IfVexEdit::queryTileMarks) and drawn here on the tile's ink values.
#pragma once

#include "OrbCmykImage.h"

#include "vex/VexJobDocs.h"

#include <QtCore/QList>
#include <QtCore/QRect>
#include <QtCore/QSize>

namespace kelp::vex::orb {

class OrbTileMarks {
public:
    // frame: the output frame turned by the tile's rotation (dots); column and row from 1.
    OrbTileMarks(const IfVexEdit &edit, int column, int row, int scanDpi, int feedDpi,
                 const QSize &frame);

    // The part of the turned frame the page fills: the tile with its overlaps (top left origin).
    QRect keptPart() const { return i_rctGrown; }
    // The whole printed tile in the turned frame (top left origin; may reach beyond the frame).
    QRect box() const { return i_rctBox; }

    // The tile's part of the page (keptPart, clipped to the frame, as cropped there) laid into
    // the whole tile on blank media, with every mark drawn in black.
    OrbCmykImage framed(const OrbCmykImage &part, const QRect &kept) const;

private:
    void _drawOverlapLines(OrbCmykImage &tile) const;
    void _drawCutline(OrbCmykImage &tile) const;
    void _drawCornerMarks(OrbCmykImage &tile) const;
    void _drawNumber(OrbCmykImage &tile) const;

    VexTileMarks i_oMarks;
    QRect i_rctBox, i_rctGrown, i_rctOwn, i_rctCutline, i_rctNumber;  // turned frame, top left
    bool i_bOverlapLines = false;
    bool i_bTop = false, i_bLeft = false, i_bBottom = false, i_bRight = false;
    // Dots of a point (1/72 inch), of the overlap lines' dashes and of the cut line's.
    int i_iScanPoint = 1, i_iFeedPoint = 1, i_iScanDash = 1, i_iFeedDash = 1;
    int i_iScanCutDash = 1, i_iFeedCutDash = 1;
};

} // namespace kelp::vex::orb
