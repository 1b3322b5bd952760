#include "VexSheetComposer.h"

#include "VexPrintReader.h"

#include "vex/VexCmdPrn7.h"

#include <algorithm>
#include <cstring>

namespace kelp::vex {

namespace {
namespace sheetcomposer {

bool bitAt(const uchar *bytes, qint64 bit)
{
    return bytes[bit >> 3] & (0x80 >> (bit & 7));
}

void setBit(uchar *bytes, qint64 bit)
{
    bytes[bit >> 3] |= uchar(0x80 >> (bit & 7));
}

void clearBit(uchar *bytes, qint64 bit)
{
    bytes[bit >> 3] &= uchar(~(0x80 >> (bit & 7)));
}

// Adds count dots of src from bit from to dst from bit to. Only the bytes holding those dots
// are read, so bits before the first dot and past the last are never taken.
void orBits(uchar *dst, qint64 to, const uchar *src, qint64 from, qint64 count)
{
    for (; count > 0 && (to & 7) != 0; ++to, ++from, --count) {
        if (bitAt(src, from))
            setBit(dst, to);
    }
    uchar *out = dst + (to >> 3);
    const uchar *in = src + (from >> 3);
    const qint64 whole = count >> 3;
    const int shift = int(from & 7);
    if (shift == 0) {
        for (qint64 i = 0; i < whole; ++i)
            out[i] |= in[i];
    } else {
        // in[i + 1] holds dots of the last whole byte when the source is not aligned.
        for (qint64 i = 0; i < whole; ++i)
            out[i] |= uchar((in[i] << shift) | (in[i + 1] >> (8 - shift)));
    }
    to += whole * 8;
    from += whole * 8;
    for (count &= 7; count > 0; ++to, ++from, --count) {
        if (bitAt(src, from))
            setBit(dst, to);
    }
}

// Clears count dots of dst from bit to.
void clearBits(uchar *dst, qint64 to, qint64 count)
{
    for (; count > 0 && (to & 7) != 0; ++to, --count)
        clearBit(dst, to);
    std::memset(dst + (to >> 3), 0, size_t(count >> 3));
    to += count & ~qint64(7);
    for (count &= 7; count > 0; ++to, --count)
        clearBit(dst, to);
}

// The most dots the pictures of sheets whose bands carry dots may cover.
qint64 mostDrawn(qint64 dots)
{
    return std::max(VexSheetComposer::MIN_DRAWN_AREA, VexSheetComposer::BLANK_PER_DOT * dots);
}

} // namespace sheetcomposer
} // namespace

QString VexSheetComposer::whyNotDrawn(const VexPrnSheet &sheet)
{
    const qint64 area = qint64(sheet.rctSheet.width()) * sheet.rctSheet.height();
    const qint64 most = sheetcomposer::mostDrawn(sheet.zDots);
    if (area <= most)
        return QString();
    return QStringLiteral("%1 x %2 dots is more blank media than its bands' %3 dots can "
                          "belong to (at most %4 dots a sheet)")
        .arg(sheet.rctSheet.width()).arg(sheet.rctSheet.height()).arg(sheet.zDots).arg(most);
}

QString VexSheetComposer::whyNotDrawn(const VexPrintReader &reader)
{
    // A drawn sheet covers at most 2^32 dots or 64 times its bands' dots, and the bands' dots
    // are at most 8 a byte of the file: no sum here comes near 2^63.
    int sheets = 0;
    qint64 area = 0, dots = 0;
    for (const VexPrnSheet &sheet : reader.sheets()) {
        // Sheets that print nothing or are refused alone are not drawn.
        if (sheet.rctSheet.isEmpty() || sheet.bands.isEmpty() || !whyNotDrawn(sheet).isNull())
            continue;
        ++sheets;
        area += qint64(sheet.rctSheet.width()) * sheet.rctSheet.height();
        dots += sheet.zDots;
    }
    const qint64 most = sheetcomposer::mostDrawn(dots);
    if (area <= most)
        return QString();
    return QStringLiteral("%1 sheet(s) of %2 dots in all are more blank media than their "
                          "bands' %3 dots can belong to (at most %4 dots a print)")
        .arg(sheets).arg(area).arg(dots).arg(most);
}

VexSheetComposer::VexSheetComposer(const VexPrintReader &reader, int sheet, qint64 budget)
    : i_oReader(reader), i_oSheet(reader.sheets().at(sheet)), i_oInks(i_oSheet.inks)
{
    std::fill(std::begin(i_aPlaneOfInk), std::end(i_aPlaneOfInk), -1);
    for (int p = 0; p < i_oInks.size(); ++p)
        i_aPlaneOfInk[uchar(i_oInks.at(p))] = p;
    const QRect &area = i_oSheet.rctSheet;
    i_iRowBytes = (area.width() + 7) / 8;
    // The strip's planes and the read buffer (a band's row is at most one byte longer).
    const qint64 perRow = qint64(planes()) * i_iRowBytes + i_iRowBytes + 1;
    i_iStripRows = int(std::clamp<qint64>(budget / perRow, 1, std::max(1, area.height())));
    i_oStrip = QByteArray(qint64(planes()) * i_iStripRows * i_iRowBytes, '\0');
    i_oRead = QByteArray(qint64(i_iStripRows) * (i_iRowBytes + 1), '\0');
    i_oLaid = QByteArray(i_iStripRows, '\0');
    for (int b = 0; b < i_oSheet.bands.size(); ++b)
        i_iByTop_l.append(b);
    std::stable_sort(i_iByTop_l.begin(), i_iByTop_l.end(), [this](int a, int b) {
        return i_oSheet.bands.at(a).rctBand.y() < i_oSheet.bands.at(b).rctBand.y();
    });
}

bool VexSheetComposer::next()
{
    using namespace sheetcomposer;
    const QRect &area = i_oSheet.rctSheet;
    i_iTop += i_iRows;
    i_iRows = 0;
    if (i_iTop >= area.height() || !i_sError.isEmpty())
        return false;
    i_iRows = std::min(i_iStripRows, area.height() - i_iTop);
    // The strip is clear but for the rows the strip before laid.
    for (int y = 0; y < i_iStripRows; ++y) {
        if (i_oLaid.at(y) == 0)
            continue;
        for (int p = 0; p < planes(); ++p)
            std::memset(_row(p, y), 0, size_t(i_iRowBytes));
        i_oLaid[y] = 0;
    }
    const int bottom = i_iTop + i_iRows;
    const auto topOf = [this, &area](int b) { return i_oSheet.bands.at(b).rctBand.y() - area.y(); };
    while (i_iNext < i_iByTop_l.size() && topOf(i_iByTop_l.at(i_iNext)) < bottom)
        i_iActive_l.append(i_iByTop_l.at(i_iNext++));
    i_iActive_l.removeIf([&](int b) {
        return topOf(b) + i_oSheet.bands.at(b).rctBand.height() <= i_iTop;
    });
    // Stream order: a later band covers or adds to an earlier one.
    std::sort(i_iActive_l.begin(), i_iActive_l.end());
    for (const int b : std::as_const(i_iActive_l)) {
        const VexPrnBand &band = i_oSheet.bands.at(b);
        const int bandTop = topOf(b);
        const int first = std::max(i_iTop, bandTop);
        const int last = std::min(bottom, bandTop + band.rctBand.height());
        const qint64 x = band.rctBand.x() - area.x();
        const qint64 width = band.rctBand.width();
        std::memset(i_oLaid.data() + (first - i_iTop), 1, size_t(last - first));
        if (band.iMode == VEX_PRN_COVER) {
            for (int p = 0; p < planes(); ++p) {
                for (int y = first; y < last; ++y)
                    clearBits(_row(p, y - i_iTop), x, width);
            }
        }
        for (int q = 0; q < band.iPlanes; ++q) {
            const int plane = i_aPlaneOfInk[band.inks[size_t(q)]];
            if (!i_oReader.readRows(band, q, first - bandTop, last - first, i_oRead.data())) {
                i_sError = QStringLiteral("the rows of band %1 cannot be read (the file changed?)")
                               .arg(b + 1);
                i_iRows = 0;
                return false;
            }
            const auto *rows = reinterpret_cast<const uchar *>(i_oRead.constData());
            for (int y = first; y < last; ++y) {
                orBits(_row(plane, y - i_iTop), x, rows + qint64(y - first) * band.iRowBytes,
                       band.iBitOffset, width);
            }
        }
    }
    return true;
}

} // namespace kelp::vex
