#include "CmdPrnSheet.h"

#include "CmdPrnOutput.h"

#include "vex/VexErrorId.h"
#include "vex/VexRaster.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <QtCore/QtEndian>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstring>
#include <stop_token>
#include <thread>
#include <utility>

#include <unistd.h>

namespace kelp::vex {

namespace {
namespace cmdprnsheet {

// Rows are read and sent in pieces of about this size, and the progress is told once a chunk.
constexpr qint64 CHUNK_BYTES = 4 << 20;
// Runs of the file are read, looked at and sent in pieces of this size: one stays in the cache
// between its look and its send.
constexpr qint64 PIECE_BYTES = 256 << 10;
// Whole planes are copied in pieces of at most this size, the progress told after each.
constexpr qint64 COPY_BYTES = 64 << 20;
// The page size the kernel copies in (a power of two).
constexpr qint64 PAGE_BYTES = 4096;

// Reads size bytes at offset; false when the file ends first or cannot be read.
bool readFully(int fd, char *data, qint64 size, qint64 offset)
{
    while (size > 0) {
        const ssize_t n = ::pread(fd, data, size_t(size), off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
        offset += n;
    }
    return true;
}

class Record {
public:
    explicit Record(int size) : i_oBytes(size, '\0') {}
    void u32(int offset, quint32 value) { qToLittleEndian(value, i_oBytes.data() + offset); }
    void i32(int offset, qint32 value) { qToLittleEndian(value, i_oBytes.data() + offset); }
    void f64(int offset, double value)
    {
        quint64 bits;
        std::memcpy(&bits, &value, sizeof bits);
        qToLittleEndian(bits, i_oBytes.data() + offset);
    }
    char *data() { return i_oBytes.data(); }
    const QByteArray &bytes() const { return i_oBytes; }

private:
    QByteArray i_oBytes;
};

qint64 countDots(const uchar *bytes, qint64 size)
{
    return vexCountDots(bytes, size);
}

// Dots of one cut row: bitOffset dots skipped in the first byte, width dots counted.
qint64 countRowDots(const uchar *row, int bitOffset, int width)
{
    const int bytes = (bitOffset + width + 7) / 8;
    qint64 count = countDots(row, bytes);
    count -= std::popcount(unsigned(row[0] & ~(0xff >> bitOffset) & 0xff));
    const int tail = bytes * 8 - bitOffset - width;
    if (tail > 0)
        count -= std::popcount(unsigned(row[bytes - 1] & ((1u << tail) - 1)));
    return count;
}

// Whether the planes of the raster file at path match the check its header records (a file
// written before the check has none and passes; one that cannot be read is left to the send).
// Read in pieces that stay in the processor's cache between their read and their check; a stop
// asked for ends it early, passing.
bool planesMatchCheck(const QString &path, const std::stop_token &stop = {})
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const std::optional<VexRaster> head = vexReadRasterHeader(file);
    if (!head || head->iCheck == 0)
        return true;
    QByteArray buffer(int(std::min<qint64>(PIECE_BYTES, file.size())), Qt::Uninitialized);
    quint32 crc = 0;
    for (qint64 at = head->iHeaderSize, left = head->planeBytes() * head->planes(); left > 0;) {
        if (stop.stop_requested())
            return true;
        const qint64 size = std::min<qint64>(left, buffer.size());
        if (!readFully(file.handle(), buffer.data(), size, at))
            return true;
        crc = vexCrc32c(crc, reinterpret_cast<const uchar *>(buffer.constData()), size);
        at += size;
        left -= size;
    }
    return vexRasterCheckOf(crc) == head->iCheck;
}

// Checks raster files against their headers' checks, one after another, on a thread of its own
// while the print is sent: an output that puts nothing in place before its commit lets the
// check and the send run side by side, each reading the file once (the send copies it inside
// the kernel). Stops at the first damaged file; ended (and joined) when destroyed.
class RasterChecker {
public:
    explicit RasterChecker(QStringList paths)
        : i_oThread([this, paths = std::move(paths)](const std::stop_token &stop) {
              for (const QString &path : paths) {
                  if (stop.stop_requested())
                      return;
                  if (!planesMatchCheck(path, stop)) {
                      i_sDamaged = path;
                      i_bDamaged.store(true, std::memory_order_release);
                      return;
                  }
              }
          })
    {
    }
    // Whether a damaged file was found so far.
    bool foundDamage() const { return i_bDamaged.load(std::memory_order_acquire); }
    // The damaged file found (only once foundDamage() said so, or after finish()).
    const QString &damaged() const { return i_sDamaged; }
    // Waits until every file is checked; whether all matched.
    bool finish()
    {
        if (i_oThread.joinable())
            i_oThread.join();
        return !i_bDamaged.load(std::memory_order_acquire);
    }

private:
    std::atomic<bool> i_bDamaged{false};
    QString i_sDamaged;
    // Last: started once the members it writes exist, ended before they go.
    std::jthread i_oThread;
};

class Sender {
public:
    Sender(IfVexCallback *cb, CmdPrnOutput &out, qint64 total)
        : i_pCallback(cb), i_oOut(out), i_zTotal(std::max<qint64>(total, 1))
    {
    }

    // The checks running beside the send: a damaged file they find fails the send at its
    // next progress report.
    void watch(const RasterChecker *checker) { i_pChecker = checker; }

    int send(const QByteArray &bytes) { return send(bytes.constData(), bytes.size()); }
    int send(const char *data, qint64 size)
    {
        if (!i_oOut.write(data, size))
            return failed();
        i_zSent += size;
        return VEX_SUCCESS;
    }
    // The next size bytes sent are one band.
    void reserve(qint64 size) { i_oOut.reserve(size); }
    // Sends size bytes of the open file fd from offset; false after the output failed.
    bool copy(int fd, qint64 offset, qint64 size)
    {
        if (!i_oOut.copyFrom(fd, offset, size))
            return false;
        i_zSent += size;
        return true;
    }
    // Bytes of printer data sent so far.
    qint64 sent() const { return i_zSent; }
    // What a failed send or copy answers.
    int failed() const { return i_oOut.isCancelled() ? VEX_CANCEL : VEX_FAILED; }
    // Counts the source bytes taken and reports the progress; VEX_CANCEL when told to stop.
    int progress(qint64 bytes, int page)
    {
        if (i_pChecker && i_pChecker->foundDamage())
            return fail(CMDPRN_ERR_RASTER, EBADMSG, i_pChecker->damaged());
        i_zDone += bytes;
        const int percent = int(std::min<qint64>(100, i_zDone * 100 / i_zTotal));
        return i_pCallback->notifyProgress(VEX_PRN_PHASE_SEND, percent, page) ? VEX_CANCEL
                                                                               : VEX_SUCCESS;
    }
    int fail(int detail, int code, const QString &add)
    {
        i_pCallback->notifyError(vexErrorId(detail), code, add, QStringLiteral(__FILE__),
                                 __LINE__);
        return VEX_FAILED;
    }

private:
    IfVexCallback *i_pCallback;
    CmdPrnOutput &i_oOut;
    const RasterChecker *i_pChecker = nullptr;
    qint64 i_zTotal;
    qint64 i_zDone = 0;
    qint64 i_zSent = 0;
};

// Sends size bytes of the open file fd from offset, each piece read once into a buffer small
// enough to stay in the processor's cache, looked at there (seen: its dots counted) and sent
// from there, so the data is taken from memory once, as a plain copy takes it.
// unreported carries the bytes sent since the last progress report.
template<typename Seen>
int sendPieces(Sender &sender, int fd, const CmdPrnItem &item, qint64 offset, qint64 size,
               QByteArray &buffer, qint64 &unreported, Seen seen)
{
    while (size > 0) {
        const qint64 piece = std::min<qint64>(size, buffer.size());
        if (!readFully(fd, buffer.data(), piece, offset))
            return sender.fail(CMDPRN_ERR_RASTER, EIO, item.sPath);
        seen(reinterpret_cast<const uchar *>(buffer.constData()), piece);
        int rc = sender.send(buffer.constData(), piece);
        unreported += piece;
        if (rc == VEX_SUCCESS && unreported >= CHUNK_BYTES) {
            rc = sender.progress(unreported, item.iPage);
            unreported = 0;
        }
        if (rc != VEX_SUCCESS)
            return rc;
        offset += piece;
        size -= piece;
    }
    return VEX_SUCCESS;
}

// Sends one item's band. Its raster file was checked against its header's check already, or is
// being checked beside the send (see cmdPrnSendSheets).
int sendItem(Sender &sender, const QRect &sheet, CmdPrnItem &item, int &bands)
{
    QFile file(item.sPath);
    if (!file.open(QIODevice::ReadOnly))
        return sender.fail(CMDPRN_ERR_RASTER, ENOENT, item.sPath);
    const std::optional<VexRaster> head = vexReadRasterHeader(file);
    if (!head || head->iBits != 1 || item.iPlane >= head->planes())
        return sender.fail(CMDPRN_ERR_RASTER, EBADMSG, item.sPath);
    item.iWidth = head->iWidth;
    item.iHeight = head->iHeight;
    item.zFile = file.size();
    item.inks = head->inks;
    item.dots = QList<qint64>(head->planes(), 0);

    const QRect cut = QRect(item.ptAt, QSize(head->iWidth, head->iHeight)) & sheet;
    if (cut.isEmpty())
        return sender.progress(item.zFile, item.iPage);
    const int dx = cut.x() - item.ptAt.x();
    const int dy = cut.y() - item.ptAt.y();
    const int firstByte = dx / 8;
    const int bitOffset = dx % 8;
    const int rowBytes = (bitOffset + cut.width() + 7) / 8;
    const int srcRowBytes = head->rowBytes();
    QList<int> planes;
    for (int p = 0; p < head->planes(); ++p) {
        if (item.iPlane < 0 || item.iPlane == p)
            planes.append(p);
    }

    Record band(VEX_PRN_BAND_SIZE);
    band.u32(0, VEX_PRN_TAG_BAND);
    band.i32(4, cut.x());
    band.i32(8, cut.y());
    band.u32(12, quint32(cut.width()));
    band.u32(16, quint32(cut.height()));
    band.u32(20, quint32(planes.size()));
    band.u32(24, quint32(item.iMode));
    band.u32(28, quint32(bitOffset));
    band.u32(32, quint32(rowBytes));
    for (int i = 0; i < planes.size(); ++i)
        band.data()[36 + i] = item.iPlane >= 0 ? char(VEX_INK_BLACK) : head->inks.at(planes[i]);
    // Whole planes of a raster that records its dots are sent as they lie in the file, the
    // figures taken from its header. Filler after the band record starts the rows at the same
    // place in a page as in the file: a file port's copy inside the kernel then moves whole
    // pages, as a plain copy of the file does (about a fifth faster than a shifted one).
    const bool wholePlanes = dx == 0 && dy == 0 && cut.width() == head->iWidth
        && cut.height() == head->iHeight && head->dots.size() == head->planes();
    const qint64 firstAt = head->iHeaderSize + head->planeBytes() * planes.first();
    const int filler =
        wholePlanes ? int((firstAt - sender.sent() - VEX_PRN_BAND_SIZE) & (PAGE_BYTES - 1)) : 0;
    band.u32(44, quint32(filler));
    sender.reserve(VEX_PRN_BAND_SIZE + filler + qint64(planes.size()) * cut.height() * rowBytes);
    if (int rc = sender.send(band.bytes()); rc != VEX_SUCCESS)
        return rc;
    if (filler > 0) {
        if (int rc = sender.send(QByteArray(filler, '\0')); rc != VEX_SUCCESS)
            return rc;
    }
    ++bands;

    const int rowsPerChunk = int(std::max<qint64>(1, CHUNK_BYTES / srcRowBytes));
    // The byte range of a piece of rows of one plane in the file.
    auto range = [&](int p, int row, int rows) {
        return std::pair<qint64, qint64>(head->iHeaderSize + head->planeBytes() * p
                                             + qint64(dy + row) * srcRowBytes,
                                         qint64(rows) * srcRowBytes);
    };

    const int fd = file.handle();
    if (wholePlanes) {
        // The planes sent (all, or one) are one run of the file, copied in large pieces: each
        // copy call costs about as much again as a plain copy's, so fewer are faster.
        for (int p : planes)
            item.dots[p] = head->dots[p];
        qint64 at = firstAt;
        for (qint64 left = head->planeBytes() * planes.size(); left > 0;) {
            const qint64 size = std::min(left, COPY_BYTES);
            if (!sender.copy(fd, at, size))
                return sender.failed();
            if (int rc = sender.progress(size, item.iPage); rc != VEX_SUCCESS)
                return rc;
            at += size;
            left -= size;
        }
        return VEX_SUCCESS;
    }

    if (dx == 0 && cut.width() == head->iWidth) {
        // Whole rows: each plane's rows are one run of the file.
        const qint64 size = qint64(cut.height()) * srcRowBytes;
        QByteArray buffer(int(std::min<qint64>(PIECE_BYTES, size)), Qt::Uninitialized);
        qint64 unreported = 0;
        for (int p : planes) {
            const int rc = sendPieces(sender, fd, item, range(p, 0, cut.height()).first, size,
                                      buffer, unreported,
                                      [&item, p](const uchar *bytes, qint64 piece) {
                                          item.dots[p] += countDots(bytes, piece);
                                      });
            if (rc != VEX_SUCCESS)
                return rc;
        }
        return unreported > 0 ? sender.progress(unreported, item.iPage) : VEX_SUCCESS;
    }

    // Cut rows are taken one by one from the mapped planes.
    const uchar *base = file.map(0, file.size());
    QByteArray whole;
    if (!base) {
        whole = file.readAll();
        if (whole.size() != file.size())
            return sender.fail(CMDPRN_ERR_RASTER, EIO, item.sPath);
        base = reinterpret_cast<const uchar *>(whole.constData());
    }
    for (int p : planes) {
        for (int row = 0; row < cut.height();) {
            const int rows = std::min(rowsPerChunk, cut.height() - row);
            const auto [at, size] = range(p, row, rows);
            int rc = VEX_SUCCESS;
            for (int r = 0; r < rows && rc == VEX_SUCCESS; ++r) {
                const uchar *src = base + at + qint64(r) * srcRowBytes + firstByte;
                item.dots[p] += countRowDots(src, bitOffset, cut.width());
                rc = sender.send(reinterpret_cast<const char *>(src), rowBytes);
            }
            if (rc == VEX_SUCCESS)
                rc = sender.progress(size, item.iPage);
            if (rc != VEX_SUCCESS)
                return rc;
            row += rows;
        }
    }
    return VEX_SUCCESS;
}

} // namespace cmdprnsheet
} // namespace

int cmdPrnSendSheets(IfVexCallback *cb, CmdPrnOutput &out, int dpiScan, int dpiFeed,
                     const QByteArray &jobText, QList<CmdPrnSheet> &sheets)
{
    using namespace cmdprnsheet;
    qint64 total = 0;
    for (const CmdPrnSheet &sheet : sheets) {
        for (const CmdPrnItem &item : sheet.items)
            total += QFileInfo(item.sPath).size();
    }
    Sender sender(cb, out, total);
    // A raster of the right size whose data did not all reach the disk (a power cut after its
    // rename) fails the print: each file is read once more and its planes checked against its
    // header's check. What a device or a print server is sent reaches the printer at once, so
    // their files are checked before anything is sent; an output that puts nothing in place
    // before its commit has them checked on a thread of its own while the print is sent (the
    // caller never commits a send that failed).
    QStringList paths;
    QSet<QString> listed;
    for (const CmdPrnSheet &sheet : sheets) {
        for (const CmdPrnItem &item : sheet.items) {
            if (!listed.contains(item.sPath)) {
                listed.insert(item.sPath);
                paths.append(item.sPath);
            }
        }
    }
    std::optional<RasterChecker> checker;
    if (out.holdsUntilCommit()) {
        checker.emplace(std::move(paths));
        sender.watch(&*checker);
    } else {
        for (const QString &path : paths) {
            if (!planesMatchCheck(path))
                return sender.fail(CMDPRN_ERR_RASTER, EBADMSG, path);
        }
    }
    Record head(VEX_PRN_HEADER_SIZE);
    std::memcpy(head.data(), VEX_PRN_MAGIC, 8);
    head.u32(8, VEX_PRN_HEADER_SIZE);
    head.u32(12, VEX_PRN_FORMAT);
    head.f64(16, dpiScan);
    head.f64(24, dpiFeed);
    if (int rc = sender.send(head.bytes()); rc != VEX_SUCCESS)
        return rc;
    Record job(8);
    job.u32(0, VEX_PRN_TAG_JOB);
    job.u32(4, quint32(jobText.size()));
    if (int rc = sender.send(job.bytes() + jobText); rc != VEX_SUCCESS)
        return rc;
    int bands = 0;
    for (CmdPrnSheet &sheet : sheets) {
        const QRect area = sheet.rctSheet.isValid() ? sheet.rctSheet : QRect();
        Record record(VEX_PRN_SHEET_SIZE);
        record.u32(0, VEX_PRN_TAG_SHEET);
        record.i32(4, area.x());
        record.i32(8, area.y());
        record.u32(12, quint32(std::max(0, area.width())));
        record.u32(16, quint32(std::max(0, area.height())));
        record.u32(20, quint32(sheet.items.size()));
        if (int rc = sender.send(record.bytes()); rc != VEX_SUCCESS)
            return rc;
        for (CmdPrnItem &item : sheet.items) {
            if (int rc = sendItem(sender, area, item, bands); rc != VEX_SUCCESS)
                return rc;
        }
    }
    if (checker && !checker->finish())
        return sender.fail(CMDPRN_ERR_RASTER, EBADMSG, checker->damaged());
    Record end(VEX_PRN_END_SIZE);
    end.u32(0, VEX_PRN_TAG_END);
    end.u32(4, quint32(sheets.size()));
    end.u32(8, quint32(bands));
    return sender.send(end.bytes());
}

} // namespace kelp::vex
