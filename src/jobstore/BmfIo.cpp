/*
 * Writes a job's preview pages as record files with JPEG pictures beside them, and reads the
 * records back for pixel queries and colour replacement. On the writing side each page is opened,
 * fed its rows and closed; closing saves the pictures and merges the page's colour kinds into the
 * job's spool information. On the reading side a page's records must be loaded by openInputChannel
 * before its pixels can be examined or replaced. Pages count from 1 while the per-page arrays
 * count from 0. One width and height serve both sides and are overwritten by each successful open.
 */
#include "jobstore/BmfIo.h"

#include "jobstore/BmfUtil.h"
#include "jobstore/IfJobTabler.h"
#include "jobstore/IfReplaceColorUtil.h"
#include "jobstore/JobDir.h"

#include "foundation/values/BOOLEAN.h"
#include "foundation/values/INTEGER.h"
#include "foundation/lang/IfMemoryReclaimer.h"
#include "foundation/lang/JavaMessageFormat.h"
#include "foundation/logging/MethodLiteral.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/lang/NameCheck.h"
#include "foundation/values/STRING.h"
#include "foundation/logging/SimpleExceptionHandler.h"
#include "gui/ImageUtil.h"
#include "jobmodel/PropSpotInput.h"
#include "jobmodel/XmlSpool.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace kelp::jobstore {

namespace {
namespace bmfio {

// Turns the exception being handled into the calling method's result, which is whatever the
// handler returns. It must be called from inside a catch block, because elsewhere
// std::current_exception is empty.
bool handled()
{
    return foundation::SimpleExceptionHandler::getInstance().handleException(
        std::current_exception());
}

// A new QImage has uninitialised pixels, so the fill makes rows that are never delivered come out
// white in the page's pictures.
QImage whitePage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace bmfio
} // namespace

BmfIo::BmfIo(JobDir &job) : i_dirJob(job)
{
    i_infSpool = job.getSpoolInfo();
    // Without spool information, or with a negative page count, the job has 0 pages and the arrays
    // stay empty. A negative value cast to size_t would otherwise ask for an enormous array.
    i_nPages = i_infSpool ? std::max(0, i_infSpool->queryPages()) : 0;
    const size_t pages = size_t(i_nPages);
    i_ostmPpx_a.resize(pages);
    i_bfPpx_a.resize(pages);
    i_imgCpst_a.resize(pages);
    for (auto *flags : {&i_bRgbV_a, &i_bRgbR_a, &i_bCmykV_a, &i_bCmykR_a, &i_bGrayV_a, &i_bGrayR_a})
        flags->assign(pages, 0);
    i_propSpot = job.getSpotInfo();
}

BmfIo::~BmfIo() = default;

// The number in the name counts from 0 and is padded to three digits: page 1 is page000.ppx and
// page 12 is page011.ppx. Writing and reading both take the name from here, so they must keep
// agreeing on it.
QString BmfIo::getPpxFileName(int page)
{
    return foundation::JavaMessageFormat::format(QStringLiteral("page{0,number,###000}.ppx"),
                                                 QVariantList{page - 1});
}

// Integer division rounds the factor down, so a longer side of two and a half times THUMBNAIL_SIDE
// gives 2. A picture smaller than THUMBNAIL_SIDE would give 0, which the outer max raises to 1,
// meaning full size.
int BmfIo::getThumbnailSubsampling(int width, int height)
{
    return std::max(1, std::max(width, height) / THUMBNAIL_SIDE);
}

// Builds a path in the job's folder only for a name that is a single path component, so a name
// cannot lead into another folder. Callers must treat an empty result as a failure.
std::optional<QString> BmfIo::_jobFile(const QString &name) const
{
    if (!foundation::NameCheck::isSingleComponent(name))
        return std::nullopt;
    return QDir(i_dirJob.getThisDir()).filePath(name);
}

bool BmfIo::createSpotInfo()
{
    try {
        i_propSpot = i_dirJob.createSpotInfo();
        return i_propSpot != nullptr;
    } catch (...) {
        return bmfio::handled();
    }
}

// Needs the spot information taken in the constructor or made by createSpotInfo. Without it the
// throw below ends in the catch, so the caller gets the handler's result rather than an exception.
bool BmfIo::notifySpotData(int index, const QString &name)
{
    try {
        if (!i_propSpot)
            throw std::runtime_error("no spot information to record a spot ink in");
        i_propSpot->setSpot(index, name);
        return true;
    } catch (...) {
        return bmfio::handled();
    }
}

bool BmfIo::saveSpotInfo()
{
    try {
        return i_dirJob.saveSpotInfo();
    } catch (...) {
        return bmfio::handled();
    }
}

// Page 1 must be opened before any page is closed: opening it clears the document's colour flags,
// and each close adds to them. An existing record file of the page is truncated.
bool BmfIo::openOutputChannel(int page, int width, int height)
{
    try {
        std::scoped_lock guard(i_oWriteLock);
        if (!_isPage(page) || !i_infSpool || width <= 0 || height <= 0)
            throw std::invalid_argument("preview page out of range");
        const std::optional<QString> path = _jobFile(getPpxFileName(page));
        if (!path)
            throw std::invalid_argument("preview page name");
        auto file = std::make_unique<QFile>(*path);
        if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error("cannot create the preview page file");
        // The slot is filled only once the file is open, so a failed open does not leave the page
        // looking writable to notifyPreviewData.
        i_ostmPpx_a[size_t(page - 1)] = std::move(file);
        i_pxWidth = width;
        i_pxHeight = height;
        i_infSpool->setPreviewSize(QSize(width, height));
        // The cast comes first so that the product is computed in 64 bits. 50000 by 50000 pixels
        // is already 2,500,000,000, more than an int holds, before the record size is multiplied
        // in.
        i_zPpx = qint64(width) * height * BmfUtil::RECORD_SIZE;
        i_imgCpst_a[size_t(page - 1)] = bmfio::whitePage(width, height);
        if (page == 1) {
            i_infSpool->setRgbVector(false);
            i_infSpool->setRgbRaster(false);
            i_infSpool->setCmykVector(false);
            i_infSpool->setCmykRaster(false);
            i_infSpool->setGrayVector(false);
            i_infSpool->setGrayRaster(false);
        }
        return true;
    } catch (...) {
        return bmfio::handled();
    }
}

// Takes one row, paints it into the page's picture and appends it to the record file. y places the
// row only in the picture; the file is written sequentially. Since readers find a pixel at y *
// width + x, rows must come from top to bottom and each data must hold one full row.
bool BmfIo::notifyPreviewData(int page, int x, int y, int count, const QByteArray &data)
{
    try {
        if (!_isPage(page) || !i_ostmPpx_a[size_t(page - 1)])
            throw std::invalid_argument("preview page not open for writing");
        QImage &image = i_imgCpst_a[size_t(page - 1)];
        // data is indexed by page column, not from x. With x 10 and count 5, records 10 to 14 are
        // read, so data must hold at least 15 records.
        const int last = x + count;
        if (x < 0 || y < 0 || y >= image.height() || last > image.width()
            || data.size() < qint64(last) * BmfUtil::RECORD_SIZE)
            throw std::invalid_argument("preview row outside the page");
        const auto *records = reinterpret_cast<const uchar *>(data.constData());
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        const size_t at = size_t(page - 1);
        // The kinds of the row's records (the high half of their first byte: raster, CMYK, RGB,
        // gray bits) are gathered and turned into the page's flags once the row is read. A record
        // like the one before it (a page's background and fills run long) takes its colour.
        quint32 kinds = 0;
        for (int c = x; c < last; ++c) {
            const qsizetype off = qsizetype(c) * BmfUtil::RECORD_SIZE;
            // The first record of the range is always decoded. At x 0 nothing precedes it in data,
            // and at a larger x the pixel to its left was not painted by this call.
            if (c > x && std::memcmp(records + off, records + off - BmfUtil::RECORD_SIZE,
                                     BmfUtil::RECORD_SIZE) == 0) {
                line[c] = line[c - 1];
                continue;
            }
            // The high half of a byte is 0 to 15, so 16 bits are enough. A first byte of 0x93 sets
            // bit 9, and the loop below rebuilds 0x90 from it to ask for its kind once per row
            // instead of once per pixel.
            kinds |= 1u << (records[off] >> 4);
            line[c] = 0xFF000000u | quint32(BmfUtil::BmfToRgb(records, off));
        }
        for (int kind = 0; kinds != 0 && kind < 16; ++kind) {
            if ((kinds & (1u << kind)) == 0)
                continue;
            const uchar flags = uchar(kind << 4);
            const bool raster = BmfUtil::isRaster(&flags, 0);
            switch (BmfUtil::getColorSpace(&flags, 0)) {
            case BmfUtil::CS_CMYK: (raster ? i_bCmykR_a : i_bCmykV_a)[at] = 1; break;
            case BmfUtil::CS_RGB: (raster ? i_bRgbR_a : i_bRgbV_a)[at] = 1; break;
            case BmfUtil::CS_GRAY: (raster ? i_bGrayR_a : i_bGrayV_a)[at] = 1; break;
            default: break;
            }
        }
        // The whole of data goes to the file, not just the columns painted. QFile buffers its
        // writes, so a full disk may show up only at the flush in closeOutputChannel.
        if (i_ostmPpx_a[at]->write(data) != data.size())
            throw std::runtime_error("cannot write the preview page file");
        return true;
    } catch (...) {
        return bmfio::handled();
    }
}

// Finishes a page: closes its record file, saves its pictures and merges its colour flags. A
// failed write does not stop the later steps; it only makes the result false.
bool BmfIo::closeOutputChannel(int page)
{
    try {
        if (!_isPage(page) || !i_ostmPpx_a[size_t(page - 1)])
            throw std::invalid_argument("preview page not open for writing");
        const size_t at = size_t(page - 1);
        // Moving the file out of the slot closes the page for further rows, even if a later step
        // fails. The file must be flushed and closed before _writeInkPreviews, which may read it
        // back from disk.
        std::unique_ptr<QFile> file = std::move(i_ostmPpx_a[at]);
        bool written = file->flush();
        file->close();
        file.reset();

        const QImage image = std::move(i_imgCpst_a[at]);
        i_imgCpst_a[at] = QImage();
        int method = 0;
        QString jpegName, thumbnailName;
        {
            std::scoped_lock guard(i_oWriteLock);
            method = i_dirJob.getMethod();
            jpegName = i_infSpool->queryJpegFileName(page);
            thumbnailName = i_infSpool->queryThumbnailFileName(page);
        }
        // The page's pictures are its own files: written beside the other pages' work.
        const int subsampling = getThumbnailSubsampling(image.width(), image.height());
        // Only these two methods get a full-size picture of the page; IDX_RIP_SEP gets one picture
        // per ink further down. The save stands before "&& written" so that it runs even after an
        // earlier failure.
        if (method == foundation::MethodLiteral::IDX_COLOR
            || method == foundation::MethodLiteral::IDX_APP_SEP)
            written = _writeJpeg(image, jpegName, 1) && written;
        written = _writeJpeg(image, thumbnailName, subsampling) && written;
        std::scoped_lock guard(i_oWriteLock);
        // This runs at the close of each page but draws on page 1 alone. It stays under the lock
        // because opening page 1 for input changes the shared width and height.
        if (method == foundation::MethodLiteral::IDX_RIP_SEP)
            written = _writeInkPreviews() && written;

        // The document holds the union over the pages.
        auto unite = [](std::optional<bool> stored, char page) -> bool {
            // A flag not stored yet counts as false, and a true one stays true. If only page 2 has
            // RGB raster data, closing it sets the flag and closing page 3 leaves it set.
            return stored.value_or(false) || page != 0;
        };
        i_infSpool->setRgbVector(unite(i_infSpool->getRgbVector(), i_bRgbV_a[at]));
        i_infSpool->setRgbRaster(unite(i_infSpool->getRgbRaster(), i_bRgbR_a[at]));
        i_infSpool->setCmykVector(unite(i_infSpool->getCmykVector(), i_bCmykV_a[at]));
        i_infSpool->setCmykRaster(unite(i_infSpool->getCmykRaster(), i_bCmykR_a[at]));
        i_infSpool->setGrayVector(unite(i_infSpool->getGrayVector(), i_bGrayV_a[at]));
        i_infSpool->setGrayRaster(unite(i_infSpool->getGrayRaster(), i_bGrayR_a[at]));

        // RGB data does not fit this method, so the operator is warned and the result is false
        // although the page's files are already written. The test follows the merge so that this
        // page's own flags count.
        if (method == foundation::MethodLiteral::IDX_RIP_SEP
            && (i_infSpool->queryRgbRaster() || i_infSpool->queryRgbVector())) {
            IfJobTabler::getInstance().showWarning(foundation::MsgLocalizer::getFormatString(
                QStringLiteral("EJ1_JOB005_SPL_RGB_RIP_SEP"),
                QVariantList{i_dirJob.getInputFileName()}));
            return false;
        }
        return written;
    } catch (...) {
        return bmfio::handled();
    }
}

bool BmfIo::_writeJpeg(const QImage &image, const QString &name, int subsampling) const
{
    const std::optional<QString> path = _jobFile(name);
    if (!path || image.isNull())
        return false;
    return subsampling > 1 ? gui::ImageUtil::saveSubsamplingImage(image, *path, subsampling)
                           : gui::ImageUtil::saveImage(image, *path);
}

// Makes a full-size picture and a thumbnail for each of the four inks from page 1's records. It
// stops at the first ink that cannot be saved.
bool BmfIo::_writeInkPreviews()
{
    const bool wasOpen = i_iPage_s.count(1) != 0;
    if (!wasOpen && !openInputChannel(1))
        return false;
    // Read only after the channel is open, because openInputChannel sets both values.
    const int width = i_pxWidth, height = i_pxHeight;
    const auto *records = reinterpret_cast<const uchar *>(i_bfPpx_a[0].constData());
    const int subsampling = getThumbnailSubsampling(width, height);
    bool written = true;
    // C, M, Y, K: bits 16, 8, 0 and 24 of the packed colour.
    const int shifts[4] = {16, 8, 0, 24};
    for (int n = 1; n <= 4 && written; ++n) {
        QImage image(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                const qsizetype off = (qsizetype(y) * width + x) * BmfUtil::RECORD_SIZE;
                // More ink gives a darker grey. For a packed colour of 0x20FF8000, C is 255 and
                // becomes 0, M is 128 and becomes 127, Y is 0 and becomes 255, and K is 32 and
                // becomes 223.
                const int v = int((quint32(BmfUtil::BmfToKcmy(records, off)) >> shifts[n - 1]) & 0xFF);
                line[x] = qRgb(255 - v, 255 - v, 255 - v);
            }
        }
        written = _writeJpeg(image, i_infSpool->querySeparationJpegFileName(n), 1)
            && _writeJpeg(image, i_infSpool->querySeparationThumbnailFileName(n), subsampling);
    }
    // A page that was already open belongs to the caller and stays open; only a channel opened
    // here is closed.
    if (!wasOpen)
        closeInputChannel(1);
    return written;
}

// Loads all of a page's records into memory. A missing or short file returns false without going
// through the exception handler.
bool BmfIo::openInputChannel(int page)
{
    try {
        if (!_isPage(page) || !i_infSpool)
            return false;
        const std::optional<QString> path = _jobFile(getPpxFileName(page));
        if (!path)
            return false;
        QFile file(*path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const int width = i_infSpool->queryPreviewScan();
        const int height = i_infSpool->queryPreviewFeed();
        const qint64 size = qint64(width) * height * BmfUtil::RECORD_SIZE;
        if (width <= 0 || height <= 0)
            return false;
        QByteArray buffer = file.read(size);
        if (buffer.size() < size)
            return false;
        // Nothing is changed until the full size has been read, so a failed open keeps the earlier
        // dimensions and any buffer the page already had.
        i_pxWidth = width;
        i_pxHeight = height;
        i_zPpx = size;
        i_bfPpx_a[size_t(page - 1)] = std::move(buffer);
        i_iPage_s.insert(page);
        return true;
    } catch (...) {
        return bmfio::handled();
    }
}

bool BmfIo::closeInputChannel(int page)
{
    try {
        if (i_iPage_s.count(page) == 0)
            return false;
        i_bfPpx_a[size_t(page - 1)] = QByteArray();
        i_iPage_s.erase(page);
        // The buffer of a large preview is given back at once.
        foundation::IfMemoryReclaimer::getInstance().forceGc();
        return true;
    } catch (...) {
        return bmfio::handled();
    }
}

void BmfIo::closeAllInputChannel()
{
    // The loop runs over a copy because closeInputChannel erases the page from i_iPage_s, which
    // would invalidate the iterator in use.
    const std::set<int> open = i_iPage_s;
    for (int page : open)
        closeInputChannel(page);
}

// The pointer leads into the page's buffer and is valid only until that page is closed or opened
// again. At width 100, x 5 and y 2 give record 205.
const uchar *BmfIo::_record(int page, int x, int y) const
{
    if (i_iPage_s.count(page) == 0 || x < 0 || y < 0 || x >= i_pxWidth || y >= i_pxHeight)
        throw std::out_of_range("no preview pixel there");
    return reinterpret_cast<const uchar *>(i_bfPpx_a[size_t(page - 1)].constData())
        + (qsizetype(y) * i_pxWidth + x) * BmfUtil::RECORD_SIZE;
}

void BmfIo::getPixelInfo(int page, int x, int y, foundation::BOOLEAN &vector,
                         foundation::INTEGER &colorSpace, foundation::INTEGER &kcmy,
                         foundation::INTEGER &rgb, foundation::INTEGER &spotIndex,
                         foundation::STRING &spotName) const
{
    // Looked up first, so a bad position throws to the caller before any of the output values is
    // changed.
    const uchar *record = _record(page, x, y);
    vector.setboolean(BmfUtil::isVector(record, 0));
    colorSpace.setint(BmfUtil::getColorSpace(record, 0));
    kcmy.setint(BmfUtil::BmfToKcmy(record, 0));
    rgb.setint(BmfUtil::BmfToRgb(record, 0));
    const int spot = BmfUtil::getSpotIndex(record, 0);
    spotIndex.setint(spot);
    spotName.setString(spot > 0 && i_propSpot ? i_propSpot->getSpot(spot) : QString());
}

// Adds a page's replaceable colours to the caller's collections without clearing them, so several
// pages can be gathered in turn. Spot inks are listed by index, other vector colours by exact
// value and raster colours by code.
void BmfIo::getReplaceInfo(int page, std::map<int, QString> &spotNames,
                           std::map<int, std::int32_t> &spotColors,
                           std::set<std::int32_t> &vectorColors, std::set<int> &rasterCodes)
{
    std::scoped_lock guard(i_oReplaceLock);
    if (i_iPage_s.count(page) == 0)
        throw std::out_of_range("preview page not open");
    const auto *records = reinterpret_cast<const uchar *>(i_bfPpx_a[size_t(page - 1)].constData());
    const IfReplaceColorUtil &colors = IfReplaceColorUtil::getInstance();
    const qint64 pixels = qint64(i_pxWidth) * i_pxHeight;
    for (qint64 i = 0; i < pixels; ++i) {
        const qsizetype off = qsizetype(i) * BmfUtil::RECORD_SIZE;
        // A pixel like the one before it adds nothing new (pages hold long runs of one colour).
        if (i > 0 && std::memcmp(records + off, records + off - BmfUtil::RECORD_SIZE,
                                 BmfUtil::RECORD_SIZE) == 0)
            continue;
        const bool vector = BmfUtil::isVector(records, off);
        const int spot = BmfUtil::getSpotIndex(records, off);
        const std::int32_t kcmy = BmfUtil::BmfToKcmy(records, off);
        if (!colors.isReplaceablePixel(vector, BmfUtil::getColorSpace(records, off), kcmy, spot))
            continue;
        if (vector && spot >= 1) {
            // The first pixel met with a spot ink decides the colour listed for it; later tints of
            // the same ink are ignored.
            if (spotNames.count(spot) == 0) {
                spotNames[spot] = i_propSpot ? i_propSpot->getSpot(spot) : QString();
                spotColors[spot] = kcmy;
            }
        } else if (vector) {
            vectorColors.insert(kcmy);
        } else if (spot == 0) {
            const int code = colors.getRasterColorCode(kcmy);
            if (code != -1)
                rasterCodes.insert(code);
        }
    }
}

// Recolours a copy of the page's saved full-size JPEG, using the loaded records to decide each
// pixel's replacement. The files on disk stay as they are, and the result is empty when the
// picture cannot be read.
std::optional<QImage> BmfIo::getReplacedImage(int page,
                                              const std::map<int, std::int32_t> &spotReplace,
                                              const std::map<std::int32_t, std::int32_t> &colorReplace)
{
    if (i_iPage_s.count(page) == 0 || !i_infSpool)
        throw std::out_of_range("preview page not open");
    const std::optional<QString> path = _jobFile(i_infSpool->queryJpegFileName(page));
    if (!path)
        return std::nullopt;
    std::optional<QImage> read = gui::ImageUtil::getImage(*path);
    if (!read)
        return std::nullopt;
    // The loop below writes 32-bit pixels, while a JPEG may load in another format, such as 8-bit
    // grey.
    QImage image = read->convertToFormat(QImage::Format_RGB32);
    const auto *records = reinterpret_cast<const uchar *>(i_bfPpx_a[size_t(page - 1)].constData());
    const IfReplaceColorUtil &colors = IfReplaceColorUtil::getInstance();
    const int width = std::min(i_pxWidth, image.width());
    const int height = std::min(i_pxHeight, image.height());
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // The row step is the records' own width, even when a narrower picture limits the
            // loop.
            const qsizetype off = (qsizetype(y) * i_pxWidth + x) * BmfUtil::RECORD_SIZE;
            const int space = BmfUtil::getColorSpace(records, off);
            if (space == BmfUtil::CS_RGB || space == BmfUtil::CS_NONE)
                continue;
            const bool vector = BmfUtil::isVector(records, off);
            const int spot = BmfUtil::getSpotIndex(records, off);
            const std::int32_t kcmy = BmfUtil::BmfToKcmy(records, off);
            std::optional<std::int32_t> replacement;
            // The cases match those of getReplaceInfo, so the keys it collects find their pixels
            // here. colorReplace serves two kinds of key: the exact colour for vector pixels and
            // the colour code for raster ones.
            if (vector && spot >= 1) {
                if (auto it = spotReplace.find(spot); it != spotReplace.end())
                    replacement = it->second;
            } else if (vector) {
                if (auto it = colorReplace.find(kcmy); it != colorReplace.end())
                    replacement = it->second;
            } else if (spot == 0) {
                const int code = colors.getRasterColorCode(kcmy);
                if (code != -1)
                    if (auto it = colorReplace.find(code); it != colorReplace.end())
                        replacement = it->second;
            }
            // A pixel without a replacement keeps its colour from the JPEG.
            if (replacement)
                line[x] = 0xFF000000u | quint32(BmfUtil::KcmyToRgb(*replacement));
        }
    }
    return image;
}

} // namespace kelp::jobstore
