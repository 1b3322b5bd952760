/*
 * Checks printer data record by record and keeps an index of it, without loading the dots. open
 * reads the fixed header, then hands each record to _readJob, _readSheet or _readBand by its tag
 * until the end record, whose counts must match what was read. Each of these moves the shared
 * position past its record only on success, so an error names a byte in or at the record at fault.
 * Bands belong to the sheet read last. readRows later fetches rows from the offsets stored in a
 * band, so the device must stay open and unchanged while the reader is used.
 */
#include "VexPrintReader.h"

#include "vex/VexCmdPrn7.h"

#include <QtCore/QIODevice>
#include <QtCore/QtEndian>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace kelp::vex {

namespace {
namespace printreader {

quint32 u32(const char *bytes)
{
    return qFromLittleEndian<quint32>(bytes);
}

qint32 i32(const char *bytes)
{
    return qFromLittleEndian<qint32>(bytes);
}

double f64(const char *bytes)
{
    // The bytes are put in host order as an integer first and only then copied into a double, so
    // no double is ever loaded from swapped or unaligned bytes.
    const quint64 bits = qFromLittleEndian<quint64>(bytes);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A resolution a print can have: a positive number of dots per inch, not absurdly many.
bool isResolution(double dpi)
{
    return std::isfinite(dpi) && dpi > 0 && dpi <= 1e6;
}

// Gives a tag as a hexadecimal number and as its four characters in file order, lowest byte first.
// A byte outside printable ASCII shows as a question mark, so damaged data cannot put control
// characters in the message: 0x00414243 reads "CBA?".
QString tagText(quint32 tag)
{
    QString text;
    for (int i = 0; i < 4; ++i) {
        const char c = char(tag >> (8 * i));
        text += c >= 0x20 && c < 0x7f ? QChar::fromLatin1(c) : QLatin1Char('?');
    }
    return QStringLiteral("0x%1 (\"%2\")").arg(tag, 8, 16, QLatin1Char('0')).arg(text);
}

// The dots mm make at dpi, at most most.
qint64 mostDots(double mm, double dpi, qint64 most)
{
    // The fraction is dropped: 1000 mm at 600 dpi is 23622.04 dots and gives 23622, unless most is
    // smaller.
    return std::min(most, qint64(mm / 25.4 * dpi));
}

QString rectText(qint64 x, qint64 y, qint64 width, qint64 height)
{
    return QStringLiteral("scan %1, feed %2, %3 x %4 dots").arg(x).arg(y).arg(width).arg(height);
}

} // namespace printreader
} // namespace

// Small reads, up to a quarter of the 64 KB window (16384 bytes), are served from bytes read
// ahead, so walking many short records costs few device calls; larger ones go straight into data.
// Though const, it moves the device position and refills the window, so two threads must not use
// one reader at once.
bool VexPrintReader::_readAt(qint64 at, qint64 size, char *data) const
{
    constexpr qint64 AHEAD = 64 << 10;
    if (size <= AHEAD / 4 && at >= 0) {
        // The window is refilled from at itself whenever the wanted range is not wholly inside it,
        // even if part of it was.
        if (at < i_zAhead || at + size > i_zAhead + i_oAhead.size()) {
            i_oAhead.resize(AHEAD);
            i_zAhead = at;
            qint64 got = 0;
            if (i_pDevice->seek(at)) {
                // A device may return fewer bytes than asked, so reading goes on until the window
                // is full or a read gives nothing. max keeps an error result of -1 from lowering
                // the count.
                for (qint64 n = 1; got < AHEAD && n > 0; got += std::max<qint64>(n, 0))
                    n = i_pDevice->read(i_oAhead.data() + got, AHEAD - got);
            }
            // Near the end of the device the window is shorter; shrinking it to what was read
            // keeps later range checks from accepting bytes that were not filled.
            i_oAhead.resize(got);
            if (got < size)
                return false;
        }
        std::memcpy(data, i_oAhead.constData() + (at - i_zAhead), size_t(size));
        return true;
    }
    if (!i_pDevice->seek(at))
        return false;
    while (size > 0) {
        const qint64 n = i_pDevice->read(data, size);
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

// Returns false so that a check can store its message and leave in one statement. It does not
// clear the sheets read so far, so their presence does not mean open succeeded.
bool VexPrintReader::_fail(qint64 at, const QString &what)
{
    i_sError = QStringLiteral("damaged printer data at byte %1: %2").arg(at).arg(what);
    return false;
}

bool VexPrintReader::open(QIODevice *device)
{
    using namespace printreader;
    *this = VexPrintReader();
    // Must follow the reset above, which would clear the pointer again.
    i_pDevice = device;
    const qint64 size = device->size();
    char head[VEX_PRN_HEADER_SIZE];
    if (size < VEX_PRN_HEADER_SIZE || !_readAt(0, VEX_PRN_HEADER_SIZE, head)
        || std::memcmp(head, VEX_PRN_MAGIC, 8) != 0) {
        i_sError = QStringLiteral("not printer data of the File port (no %1 header)")
                       .arg(QLatin1String(VEX_PRN_MAGIC));
        return false;
    }
    if (u32(head + 8) != quint32(VEX_PRN_HEADER_SIZE))
        return _fail(8, QStringLiteral("header size %1, not %2").arg(u32(head + 8))
                            .arg(VEX_PRN_HEADER_SIZE));
    i_iFormat = int(u32(head + 12));
    i_dScanDpi = f64(head + 16);
    i_dFeedDpi = f64(head + 24);
    if (!isResolution(i_dScanDpi) || !isResolution(i_dFeedDpi))
        return _fail(16, QStringLiteral("resolution %1 x %2 dpi is not a print resolution")
                             .arg(i_dScanDpi).arg(i_dFeedDpi));
    // Each reader below advances this by at least its record's fixed size, so the loop ends even
    // on damaged data.
    qint64 at = VEX_PRN_HEADER_SIZE;
    for (;;) {
        char tagBytes[4];
        if (size - at < 4 || !_readAt(at, 4, tagBytes))
            return _fail(at, QStringLiteral("cut short: the file ends without its end record"));
        const quint32 tag = u32(tagBytes);
        if (tag == VEX_PRN_TAG_END) {
            char end[VEX_PRN_END_SIZE];
            if (size - at < VEX_PRN_END_SIZE || !_readAt(at, VEX_PRN_END_SIZE, end))
                return _fail(at, QStringLiteral("cut short inside the end record"));
            // Comparing the counts finds whole records lost or added, which the checks of single
            // records cannot notice.
            if (u32(end + 4) != quint32(i_oSheet_l.size()))
                return _fail(at, QStringLiteral("the end record counts %1 sheet(s), the data holds %2")
                                     .arg(u32(end + 4)).arg(i_oSheet_l.size()));
            if (u32(end + 8) != quint32(i_iBands))
                return _fail(at, QStringLiteral("the end record counts %1 band(s), the data holds %2")
                                     .arg(u32(end + 8)).arg(i_iBands));
            // The end record must also be the end of the file; anything after it is refused.
            if (size != at + VEX_PRN_END_SIZE)
                return _fail(at + VEX_PRN_END_SIZE,
                             QStringLiteral("%1 byte(s) follow the end record")
                                 .arg(size - at - VEX_PRN_END_SIZE));
            return true;
        }
        bool read = false;
        if (tag == VEX_PRN_TAG_JOB)
            read = _readJob(at, size);
        else if (tag == VEX_PRN_TAG_SHEET)
            read = _readSheet(at, size);
        else if (tag == VEX_PRN_TAG_BAND)
            read = _readBand(at, size);
        else
            return _fail(at, QStringLiteral("unknown record %1").arg(tagText(tag)));
        if (!read)
            return false;
    }
}

// The job record is optional, but there is at most one and it comes before the first sheet. Its
// length is checked against the bytes left and then against the limit before memory is taken for
// it, so a damaged length cannot ask for a huge buffer.
bool VexPrintReader::_readJob(qint64 &at, qint64 size)
{
    using namespace printreader;
    char record[8];
    if (size - at < 8 || !_readAt(at, 8, record))
        return _fail(at, QStringLiteral("cut short inside the job record"));
    if (!i_oSheet_l.isEmpty())
        return _fail(at, QStringLiteral("a job record after the first sheet"));
    if (i_bJob)
        return _fail(at, QStringLiteral("a second job record"));
    const qint64 length = u32(record + 4);
    if (length > size - at - 8)
        return _fail(at, QStringLiteral("the job record's %1 bytes run past the end of the file "
                                        "(%2 left)").arg(length).arg(size - at - 8));
    if (length > MAX_JOB_RECORD)
        return _fail(at, QStringLiteral("a job record of %1 bytes (at most %2)").arg(length)
                             .arg(MAX_JOB_RECORD));
    QByteArray text(length, Qt::Uninitialized);
    if (!_readAt(at + 8, length, text.data()))
        return _fail(at, QStringLiteral("the job record cannot be read"));
    i_oJob = vexParseJobRecord(text);
    i_bJob = true;
    at += 8 + length;
    return true;
}

bool VexPrintReader::_readSheet(qint64 &at, qint64 size)
{
    using namespace printreader;
    char record[VEX_PRN_SHEET_SIZE];
    if (size - at < VEX_PRN_SHEET_SIZE || !_readAt(at, VEX_PRN_SHEET_SIZE, record))
        return _fail(at, QStringLiteral("cut short inside sheet %1's record")
                             .arg(i_oSheet_l.size() + 1));
    // Positions are signed and sizes unsigned in the file; both are widened to 64 bits so the sums
    // below cannot wrap round.
    const qint64 x = i32(record + 4), y = i32(record + 8);
    const qint64 width = u32(record + 12), height = u32(record + 16);
    const QString which = QStringLiteral("sheet %1 (%2)").arg(i_oSheet_l.size() + 1)
                              .arg(rectText(x, y, width, height));
    if (i_oSheet_l.size() >= MAX_SHEETS)
        return _fail(at, QStringLiteral("more than %1 sheets").arg(MAX_SHEETS));
    const qint64 widest = mostDots(MAX_MEDIA_WIDTH_MM, i_dScanDpi, MAX_SHEET_WIDTH);
    if (width > widest)
        return _fail(at, QStringLiteral("%1 is wider than media can be (at most %2 dots, %3 m at "
                                        "%4 dpi)").arg(which).arg(widest)
                             .arg(MAX_MEDIA_WIDTH_MM / 1000).arg(i_dScanDpi));
    if (x + width > INT_MAX || y + height > INT_MAX)
        return _fail(at, QStringLiteral("%1 reaches past the last dot of the media").arg(which));
    // An empty sheet's rectangle ends the dot before it starts, which at the media's first dot
    // is no 32-bit coordinate.
    if (x + width - 1 < INT_MIN || y + height - 1 < INT_MIN)
        return _fail(at, QStringLiteral("%1 ends before the first dot of the media").arg(which));
    // Blank media costs no file bytes, so only this keeps a few bytes from declaring rows that
    // take hours to draw (and a height past 2^31 from wrapping round in the rectangle below).
    const qint64 longest = mostDots(MAX_MEDIA_LENGTH_MM, i_dFeedDpi, MAX_SHEET_LENGTH);
    if (height > longest)
        return _fail(at, QStringLiteral("%1 is longer than media can be (at most %2 rows, %3 m at "
                                        "%4 dpi)").arg(which).arg(longest)
                             .arg(MAX_MEDIA_LENGTH_MM / 1000).arg(i_dFeedDpi));
    // Sheets lie along the media from its start, each at or below the one before it (a form
    // feed moves on): one placed before the start or above the sheet before it is a place that
    // wrapped round or was damaged, not one the writer makes.
    if (y < 0)
        return _fail(at, QStringLiteral("%1 lies before the start of the media").arg(which));
    // Only the feed positions are compared, so a sheet may start on the same row as the one before
    // it or overlap it.
    if (!i_oSheet_l.isEmpty() && y < i_oSheet_l.last().rctSheet.y())
        return _fail(at, QStringLiteral("%1 lies before sheet %2 (feed %3)").arg(which)
                             .arg(i_oSheet_l.size()).arg(i_oSheet_l.last().rctSheet.y()));
    // Bands and inks start empty and are filled by the band records that follow. A sheet of zero
    // width or height is accepted here, but no band can lie in it.
    VexPrnSheet sheet;
    sheet.rctSheet = QRect(int(x), int(y), int(width), int(height));
    sheet.zRecord = at;
    i_oSheet_l.append(sheet);
    at += VEX_PRN_SHEET_SIZE;
    return true;
}

// Checks a band's layout against its sheet and the file size, then records where its rows are and
// steps over them without reading them. The checks on size and position come before the values are
// narrowed to int, so the casts below lose nothing.
bool VexPrintReader::_readBand(qint64 &at, qint64 size)
{
    using namespace printreader;
    if (i_oSheet_l.isEmpty())
        return _fail(at, QStringLiteral("a band before the first sheet"));
    // The reference stays valid because no sheet is appended while a band is read.
    VexPrnSheet &sheet = i_oSheet_l.last();
    const QString which = QStringLiteral("band %1 of sheet %2").arg(sheet.bands.size() + 1)
                              .arg(i_oSheet_l.size());
    char record[VEX_PRN_BAND_SIZE];
    if (size - at < VEX_PRN_BAND_SIZE || !_readAt(at, VEX_PRN_BAND_SIZE, record))
        return _fail(at, QStringLiteral("cut short inside %1's record").arg(which));
    if (i_iBands >= MAX_BANDS)
        return _fail(at, QStringLiteral("more than %1 bands").arg(MAX_BANDS));
    const qint64 x = i32(record + 4), y = i32(record + 8);
    const qint64 width = u32(record + 12), height = u32(record + 16);
    const quint32 planes = u32(record + 20), mode = u32(record + 24);
    const quint32 bitOffset = u32(record + 28);
    const qint64 rowBytes = u32(record + 32);
    const qint64 filler = u32(record + 44);
    // The record has room for eight ink bytes, from byte 36 up to the filler length at byte 44, so
    // more planes would index past them.
    if (planes < 1 || planes > 8)
        return _fail(at, QStringLiteral("%1 has %2 planes (1 to 8)").arg(which).arg(planes));
    if (mode != quint32(VEX_PRN_COVER) && mode != quint32(VEX_PRN_LAYER))
        return _fail(at, QStringLiteral("%1 meets earlier bands in way %2 (0 or 1)").arg(which)
                             .arg(mode));
    if (bitOffset > 7)
        return _fail(at, QStringLiteral("%1 starts its rows at bit %2 (0 to 7)").arg(which)
                             .arg(bitOffset));
    const QRect &area = sheet.rctSheet;
    if (width == 0 || height == 0 || x < area.x() || y < area.y()
        || x + width > qint64(area.x()) + area.width()
        || y + height > qint64(area.y()) + area.height())
        return _fail(at, QStringLiteral("%1 (%2) does not lie inside its sheet (%3)").arg(which)
                             .arg(rectText(x, y, width, height))
                             .arg(rectText(area.x(), area.y(), area.width(), area.height())));
    // A row starts bitOffset bits into its first byte, so those bits count towards its length:
    // offset 3 and width 10 need (3 + 10 + 7) / 8 = 2 bytes.
    if (rowBytes != (bitOffset + width + 7) / 8)
        return _fail(at, QStringLiteral("%1 has rows of %2 bytes where its width needs %3")
                             .arg(which).arg(rowBytes).arg((bitOffset + width + 7) / 8));
    if (filler >= 4096)
        return _fail(at, QStringLiteral("%1 has %2 bytes of filler (at most 4095)").arg(which)
                             .arg(filler));
    // At most 8 x 2^31 x 2^17 bytes: no overflow in 64 bits.
    const qint64 rows = qint64(planes) * height * rowBytes;
    const qint64 left = size - at - VEX_PRN_BAND_SIZE;
    // The filler sits between the record and the rows, so both must fit in what is left.
    if (filler + rows > left)
        return _fail(at, QStringLiteral("%1's %2 bytes of rows run past the end of the file "
                                        "(%3 left)").arg(which).arg(filler + rows).arg(left));
    VexPrnBand band;
    band.rctBand = QRect(int(x), int(y), int(width), int(height));
    band.iMode = int(mode);
    band.iPlanes = int(planes);
    band.iBitOffset = int(bitOffset);
    band.iRowBytes = int(rowBytes);
    std::memcpy(band.inks.data(), record + 36, 8);
    band.zRecord = at;
    band.zRows = at + VEX_PRN_BAND_SIZE + filler;
    // The sheet lists each ink once, in order of first use: bands with inks 1, 2 and then 2, 3
    // give 1, 2, 3. Unused bytes of the eight are not looked at.
    for (int p = 0; p < band.iPlanes; ++p) {
        if (!sheet.inks.contains(char(band.inks[p])))
            sheet.inks.append(char(band.inks[p]));
    }
    // Counts the dot positions the bands cover in all their planes, not the dots laid; where bands
    // overlap, each one counts.
    sheet.zDots += qint64(planes) * width * height;
    sheet.bands.append(band);
    ++i_iBands;
    at = band.zRows + rows;
    return true;
}

// Planes are stored one after another, each with all its rows, so one call reads adjoining rows of
// a single plane. With 100 rows of 50 bytes, row 10 of plane 2 starts (200 + 10) * 50 = 10500
// bytes after zRows. The band must come from this reader, since its offsets refer to this device,
// and data must have room for rows * iRowBytes bytes. Rows come back as stored, still shifted by
// iBitOffset.
bool VexPrintReader::readRows(const VexPrnBand &band, int plane, int row, int rows,
                              char *data) const
{
    // The sum is made in 64 bits, so a large row and count cannot wrap round and pass the check.
    if (plane < 0 || plane >= band.iPlanes || row < 0 || rows < 0
        || qint64(row) + rows > band.rctBand.height())
        return false;
    const qint64 at = band.zRows + (qint64(plane) * band.rctBand.height() + row) * band.iRowBytes;
    return _readAt(at, qint64(rows) * band.iRowBytes, data);
}

} // namespace kelp::vex
