// Pre-RIP: every page of the input becomes one preview page file in the job's work folder
// (vex/VexBmfPage.h), and the spool document learns format, pages, sizes and resolutions.
#include "OrbEngine.h"

#include "vex/VexBmfPage.h"
#include "vex/VexDsc.h"
#include "vex/VexFailSwitch.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

namespace kelp::vex::orb {

namespace {
namespace orbprerip {

// PostScript, EPS and PDF pages are previewed at this resolution...
constexpr double PREVIEW_DPI = 72.0;
// ...and pages and pictures larger than this along either side smaller.
constexpr int PREVIEW_MAX = 1200;
constexpr double POINTS_PER_INCH = 72.0;
constexpr double MM_PER_INCH = 25.4;

// Rows of records are composed this many at a time into one reused buffer.
constexpr int RECORD_ROWS = 64;

// The resolution at which dots span a side of that many points, the side taken to the
// micrometre: dots / resolution × 25.4 never comes out above that length, so dividing the page
// into equal parts leaves no sliver over.
double pageResolution(int dots, double points)
{
    const double mm = std::round(points * MM_PER_INCH / POINTS_PER_INCH * 1000.0) / 1000.0;
    if (dots <= 0 || mm <= 0.0)
        return PREVIEW_DPI;
    double dpi = dots / (mm / MM_PER_INCH);
    while (dots / dpi * MM_PER_INCH > mm)
        dpi = std::nextafter(dpi, std::numeric_limits<double>::infinity());
    return dpi;
}

// Writes the records of one page at the preview size to file.
bool writePageRecords(QFile &file, const OrbPage &page, int width, int height)
{
    const bool picture = page.eKind == OrbPageKind::RgbPicture
        || page.eKind == OrbPageKind::GrayPicture;
    QImage rgb;
    if (picture)
        rgb = page.rgb.size() == QSize(width, height)
            ? page.rgb
            : page.rgb.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    OrbCmykImage scaledCmyk;
    if (!picture && (page.cmyk.iWidth != width || page.cmyk.iHeight != height))
        scaledCmyk = page.cmyk.scaled(width, height);
    // Read through a const reference: the non-const accessor would copy the shared pixels.
    const OrbCmykImage &cmyk = scaledCmyk.px.isEmpty() ? page.cmyk : scaledCmyk;
    const qint64 rowBytes = qint64(width) * VEX_BMF_RECORD;
    QByteArray chunk(rowBytes * std::min(height, RECORD_ROWS), Qt::Uninitialized);
    for (int top = 0; top < height; top += RECORD_ROWS) {
        const int rows = std::min(RECORD_ROWS, height - top);
        std::memset(chunk.data(), 0, size_t(rowBytes * rows));
        auto *out = reinterpret_cast<uchar *>(chunk.data());
        for (int y = top; y < top + rows; ++y) {
            const QRgb *line =
                picture ? reinterpret_cast<const QRgb *>(rgb.constScanLine(y)) : nullptr;
            for (int x = 0; x < width; ++x, out += VEX_BMF_RECORD) {
                if (page.eKind == OrbPageKind::RgbPicture) {
                    out[0] = VEX_BMF_RASTER | VEX_BMF_RGB;
                    out[3] = uchar(qRed(line[x]));
                    out[4] = uchar(qGreen(line[x]));
                    out[5] = uchar(qBlue(line[x]));
                    continue;
                }
                if (page.eKind == OrbPageKind::GrayPicture) {
                    out[0] = VEX_BMF_RASTER | VEX_BMF_GRAY;
                    out[2] = uchar(255 - qGray(line[x]));
                    continue;
                }
                const uchar *dot = cmyk.at(x, y);
                if (page.eKind == OrbPageKind::CmykPicture) {
                    out[0] = VEX_BMF_RASTER | VEX_BMF_CMYK;
                } else if (dot[0] == 0 && dot[1] == 0 && dot[2] == 0) {
                    // Unpainted paper is background; black alone was drawn in gray.
                    if (dot[3] == 0)
                        continue;
                    out[0] = VEX_BMF_GRAY;
                    out[2] = dot[3];
                    continue;
                } else {
                    out[0] = VEX_BMF_CMYK;
                }
                out[2] = dot[3];
                out[3] = dot[0];
                out[4] = dot[1];
                out[5] = dot[2];
            }
        }
        if (file.write(chunk.constData(), rowBytes * rows) != rowBytes * rows)
            return false;
    }
    return true;
}

} // namespace orbprerip
} // namespace

int orbPreRip(IfVexCallback *cb, IfVexRipProgress *progress, IfVexSpool &spool)
{
    using namespace orbprerip;
    const QString input = cb->querySourcePath();
    const QString work = cb->queryJobWorkDir();
    auto stopped = [progress](int phase, int readPercent, int percent, int page) {
        return progress && progress->notifyRipProgress(phase, readPercent, percent, page);
    };
    const OrbFormat format = orbSniffFormat(input);
    if (format == OrbFormat::Unknown) {
        orbReportError(cb, ORB_ERR_INPUT, QFileInfo(input).fileName(), __LINE__);
        return VEX_FAILED;
    }
    QString base = spool.queryBmfFileBase();
    if (base.isEmpty())
        base = QStringLiteral("page");
    if (!orbIsPlainName(base) || work.isEmpty()) {
        orbReportError(cb, ORB_ERR_NAME, base, __LINE__);
        return VEX_FAILED;
    }
    if (stopped(IfVexOrbCtrl7::PHASE_READ, 0, 0, 0))
        return VEX_CANCEL;

    // Pages are written aside and moved in together, so a stop leaves the old pages or none.
    QTemporaryDir staging(QDir(work).filePath(QStringLiteral("bmf-XXXXXX")));
    if (!staging.isValid()) {
        orbReportWriteError(cb, work, errno, __LINE__);
        return VEX_FAILED;
    }
    // Every page is previewed at the size of the first, which the spool document keeps.
    int count = 0;
    int width = 0;
    int height = 0;
    double scanDpi = 0.0;
    double feedDpi = 0.0;
    auto writePage = [&](OrbPage &&page) {
        if (count == 0) {
            const OrbCmykImage &first = page.cmyk;
            const double shrink =
                std::min(1.0, double(PREVIEW_MAX) / std::max(first.iWidth, first.iHeight));
            width = std::max(1, int(std::lround(first.iWidth * shrink)));
            height = std::max(1, int(std::lround(first.iHeight * shrink)));
            scanDpi = first.dScanDpi * width / first.iWidth;
            feedDpi = first.dFeedDpi * height / first.iHeight;
        }
        const QString name = vexBmfPageName(base, count + 1);
        // A plain file: the staging folder already keeps half-written pages out of sight.
        QFile file(QDir(staging.path()).filePath(name));
        errno = 0;
        // "VexOrbCtrl7.previewNoRoom" listed: the page is written as onto a full disk.
        const bool noRoom = vexShouldFail(QStringLiteral("VexOrbCtrl7"),
                                          QStringLiteral("previewNoRoom"));
        if (noRoom || !file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)
            || file.write(vexBmfHeader(width, height)) < 0
            || !writePageRecords(file, page, width, height) || !file.flush()) {
            // Qt tells a write that found no room apart from other failures.
            const int error = noRoom || file.error() == QFileDevice::ResourceError ? ENOSPC
                                                                                 : errno;
            orbReportWriteError(cb, name, error, __LINE__);
            return int(VEX_FAILED);
        }
        ++count;
        return int(VEX_SUCCESS);
    };

    VexDscInfo dsc;
    std::vector<QSizeF> pagePoints;
    int result = VEX_SUCCESS;
    if (orbIsPostScript(format)) {
        // Each page is previewed while Ghostscript renders the next one; a page too large for
        // the preview at its resolution is rendered at a lower one, never at full size.
        dsc = vexReadDsc(input);
        const int expected = std::max(1, dsc.iPages);
        result = orbRenderPostScriptBounded(
            cb, input, format, work, PREVIEW_DPI, PREVIEW_DPI, 0, 0, PREVIEW_MAX, PREVIEW_MAX,
            [&stopped, expected](int done) {
                const int percent = std::min(99, done * 100 / expected);
                return stopped(IfVexOrbCtrl7::PHASE_READ, percent, percent, done);
            },
            writePage, &pagePoints);
    } else {
        std::vector<OrbPage> pages;
        result = orbReadPictures(cb, input, -1, pages);
        for (size_t i = 0; result == VEX_SUCCESS && i < pages.size(); ++i) {
            result = writePage(std::move(pages[i]));
            pages[i] = OrbPage();  // the page's memory goes as soon as it is written
        }
    }
    if (result != VEX_SUCCESS)
        return result;
    if (count == 0) {
        orbReportError(cb, ORB_ERR_INPUT, QFileInfo(input).fileName(), __LINE__);
        return VEX_FAILED;
    }
    for (int i = 0; i < count; ++i) {
        if (stopped(IfVexOrbCtrl7::PHASE_PREVIEW, 100, (i + 1) * 100 / count, i + 1))
            return VEX_CANCEL;
    }
    QDir workDir(work);
    const QString pattern = base + QStringLiteral("_*.bmf");
    for (const QString &old : workDir.entryList({pattern}, QDir::Files))
        workDir.remove(old);
    for (int i = 0; i < count; ++i) {
        const QString name = vexBmfPageName(base, i + 1);
        if (!QFile::rename(QDir(staging.path()).filePath(name), workDir.filePath(name))) {
            const int error = errno;
            for (int k = 0; k < i; ++k)
                workDir.remove(vexBmfPageName(base, k + 1));
            orbReportWriteError(cb, name, error, __LINE__);
            return VEX_FAILED;
        }
    }

    // A page description's page has a size of its own (its media box), which the preview's
    // whole dots only come near: the resolutions are those that make the preview exactly that
    // size, so the page reads as its own size rather than one rounded to the preview's dots.
    if (!pagePoints.empty()) {
        scanDpi = pageResolution(width, pagePoints.front().width());
        feedDpi = pageResolution(height, pagePoints.front().height());
    }
    spool.notifyFormat(orbFormatName(format));
    spool.notifyPages(count);
    spool.notifyResolutions(scanDpi, feedDpi);
    spool.notifyPreviewSizes(width, height);
    spool.notifyPaperSizes(width, height);
    spool.notifyBmfFileBase(base);
    if (!dsc.title.isEmpty())
        spool.notifyTitle(QString::fromLatin1(dsc.title));
    else
        spool.notifyTitle(QFileInfo(input).fileName());
    cb->notifyLog(1,
                  QStringLiteral("Pre-RIP %1: %2 page(s), preview %3 x %4")
                      .arg(orbFormatName(format))
                      .arg(count)
                      .arg(width)
                      .arg(height),
                  QStringLiteral("OrbPreRip.cpp"), __LINE__);
    return VEX_SUCCESS;
}

} // namespace kelp::vex::orb
