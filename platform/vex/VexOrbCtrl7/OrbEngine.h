// Inside the RIP engine stand-in: reading an input's pages (Ghostscript for PostScript, EPS and
// PDF; Qt's image readers for pictures), the pre-RIP and the RIP operations.
#pragma once

#include "OrbCmykImage.h"

#include "vex/VexOrbCtrl7.h"

#include <QtGui/QImage>
#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <vector>

namespace kelp::vex::orb {

extern const QString ORB_LIBRARY;

// Error details of this library (see vex/VexErrorId.h).
constexpr int ORB_ERR_INPUT = 0x200;
constexpr int ORB_ERR_GS_FAILED = 0x201;
constexpr int ORB_ERR_GS_TIME = 0x202;
constexpr int ORB_ERR_GS_MISSING = 0x203;
constexpr int ORB_ERR_WRITE = 0x204;
constexpr int ORB_ERR_NAME = 0x205;
constexpr int ORB_ERR_FORCED = 0x206;
constexpr int ORB_ERR_GEOMETRY = 0x207;
constexpr int ORB_ERR_PRINT_LIBRARY = 0x208;
// The page's raster is larger than the printer's largest media can hold (or than this engine
// holds in memory).
constexpr int ORB_ERR_PAGE_SIZE = 0x209;
// The disk has no room for the raster files.
constexpr int ORB_ERR_DISK_SPACE = 0x20a;
// A print or edit setting holds a code this engine does not know, or an angle that is no number.
constexpr int ORB_ERR_SETTING = 0x20e;
// A colour profile the job names is missing or damaged on disk.
constexpr int ORB_ERR_PROFILE = 0x210;
// The edit document names a rendering intent this engine does not know.
constexpr int ORB_ERR_INTENT = 0x21f;

// The start of the line on which Ghostscript tells a page's own size.
constexpr const char *ORB_PAGE_SIZE_MARK = "KelpPageSize:";

// Not an operation result: a size check's answer that stops the run for a page too large.
constexpr int ORB_PAGE_TOO_LARGE = -100;

enum class OrbFormat { Unknown, PS, EPS, PDF, TIFF, BMP, JPEG, PNG };

// The format by the file's first bytes (never by its name).
OrbFormat orbSniffFormat(const QString &path);
// The spool document's format text ("PS", "EPS", "PDF", "TIFF", "BMP", "JPEG", "PNG").
QString orbFormatName(OrbFormat format);
bool orbIsPostScript(OrbFormat format);
// A name a document gives that may only be one file name inside its folder.
bool orbIsPlainName(const QString &name);

void orbReportError(IfVexCallback *cb, int detail, const QString &add, int line);
// A write that failed, with its errno (ENOSPC, EDQUOT for no room): the caller tells a full
// disk from a bad file by it.
void orbReportWriteError(IfVexCallback *cb, const QString &add, int error, int line);
// Whether the folder's drive has no block left for a writer: a renderer that failed while it
// wrote its temporary files there failed for the disk, whatever it said.
bool orbIsDriveFull(const QString &folder);

// What one page holds, which decides the preview records it gets.
enum class OrbPageKind { Vector, RgbPicture, GrayPicture, CmykPicture };

struct OrbPage {
    OrbPageKind eKind = OrbPageKind::Vector;
    OrbCmykImage cmyk;  // every kind
    QImage rgb;         // the picture as read, for RGB and gray pictures
};

// Answers true when the caller wants the running step stopped.
using OrbStopQuery = std::function<bool(int pagesDone)>;

// The Ghostscript program: KELP_VEX_GS when set, else "gs" on the search path.
QString orbGhostscriptProgram();
// The time limit of one Ghostscript run: KELP_VEX_GS_TIMEOUT_MS, else 300000 ms.
int orbGhostscriptTimeLimitMs();
// The arguments that render pages first..last (0: all) of input into outDir as CMYK PAM files.
// colorArgs: the colour options (OrbColorMatch::ghostscriptArgs); none keeps Ghostscript's own
// colour defaults (the preview).
QStringList orbGhostscriptArgs(const QString &input, OrbFormat format, const QString &outDir,
                               double xDpi, double yDpi, int first, int last,
                               const QStringList &colorArgs = {});

// Renders pages of a PostScript, EPS or PDF input at the resolution into pages (first..last,
// 0: all). Ghostscript hands the pages over its standard output; its own temporary files go
// into a temporary folder below workDir that is removed afterwards. VEX_SUCCESS,
// VEX_CANCEL when stop answered true, else VEX_FAILED after notifyError.
int orbRenderPostScript(IfVexCallback *cb, const QString &input, OrbFormat format,
                        const QString &workDir, double xDpi, double yDpi, int first, int last,
                        const OrbStopQuery &stop, std::vector<OrbPage> &pages);
// Takes one finished page, in page order; answers VEX_SUCCESS to go on, anything else ends the
// rendering with that result (the sink has reported its own error).
using OrbPageSink = std::function<int(OrbPage &&page)>;
// As above, but every page goes to sink as soon as Ghostscript has finished it, while the later
// pages are still rendering, so the caller's work on a page overlaps the rendering of the next.
int orbRenderPostScript(IfVexCallback *cb, const QString &input, OrbFormat format,
                        const QString &workDir, double xDpi, double yDpi, int first, int last,
                        const OrbStopQuery &stop, const OrbPageSink &sink);
// Asked with each page's size in dots (page from 1) before any of its dots are read: VEX_SUCCESS
// reads it; anything else ends the rendering with that result (reported by the check).
using OrbSizeCheck = std::function<int(int page, int width, int height)>;
// Takes pages row by row as Ghostscript hands them over, instead of whole: fnBegin is asked with
// each page's size (after the size check) and answers whether that page comes so (else it is
// read whole and goes to the page sink); fnRows then gets its whole rows as they come, in order
// (C, M, Y, K a dot; the bytes last only for the call), and fnEnd follows its last row and
// answers as a page sink does. The page as a whole is never in memory.
struct OrbRowSink {
    std::function<bool(int width, int height)> fnBegin;
    std::function<void(int firstRow, const uchar *dots, int rows)> fnRows;
    std::function<int()> fnEnd;
};
// As above, but no page is ever rendered larger than maxWidth x maxHeight dots: a page that
// would be is stopped as soon as its size is known and rendered again alone at the resolution
// that fits it (its dScanDpi and dFeedDpi tell which), then the rest at the asked resolution.
// pageSizes, when given, gets each page's own size in points (its media box), in page order.
// rows, when given, takes the pages it answers for row by row.
int orbRenderPostScriptBounded(IfVexCallback *cb, const QString &input, OrbFormat format,
                               const QString &workDir, double xDpi, double yDpi, int first,
                               int last, int maxWidth, int maxHeight, const OrbStopQuery &stop,
                               const OrbPageSink &sink, std::vector<QSizeF> *pageSizes = nullptr,
                               const OrbRowSink *rows = nullptr,
                               const QStringList &colorArgs = {});
// Reads the pictures of a TIFF, BMP, JPEG or PNG file (index 0 = first; -1: all).
int orbReadPictures(IfVexCallback *cb, const QString &input, int index,
                    std::vector<OrbPage> &pages);

int orbPreRip(IfVexCallback *cb, IfVexRipProgress *progress, IfVexSpool &spool);

enum class OrbRipKind { Color, App, RipSep, WhiteGenerate, Tile };
// keepCmyk: each page's contone file is written besides its halftoned one (RIP-and-print writes
// it only when the environment keeps it). countInk: the ink the pages take is reported to the
// RIP document (the environment's choice). layersAsPage: a layered RIP reports its layers as the
// one page of the job they make up (a RIP-and-print's progress counts the job's pages).
int orbRip(OrbRipKind kind, IfVexCallback *cb, IfVexRipProgress *progress, IfVexSpool &spool,
           IfVexRip &rip, IfVexPrint &print, IfVexEdit &edit, int column, int row,
           bool keepCmyk, bool countInk, bool layersAsPage = false,
           const QString &profileFolder = QString());

// RIP-and-print: rasterises into the files the view names, then sends them through the print
// library (loaded from this library's own folder). pages for the page forms, tiles for one tile.
int orbRipPrint(OrbRipKind kind, IfVexCallback *cb, IfVexRipProgress *progress,
                const IfVexEnv &env, IfVexSpool &spool, IfVexPrint &print, IfVexEdit &edit, IfVexLocationPages *pages,
                IfVexLocationTiles *tiles, IfVexPrintPort &port, int column, int row);

// A stand-in library in this library's own folder ("libVexCmdPrn7.so"), loaded by name; nullptr
// when it is missing or refuses this interface version. Callers keep the answer for the life of
// the process, as the library stays loaded.
IfVexLibrary *orbSiblingLibrary(const QString &fileName);

int orbConvLabToCmyk(double l, double a, double b, int &c, int &m, int &y, int &k,
                     bool &inGamut);

} // namespace kelp::vex::orb
