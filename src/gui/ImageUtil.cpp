/*
 * Decodes and encodes picture files and thins pictures out to every n-th pixel. getImage,
 * getSubsamplingImage and _write leave their try blocks early through ExceptionUtil, hand what was
 * thrown to SimpleExceptionHandler and return the result they started with, none or false.
 * readImage and the getPaintImage for bytes work without that handler. Both save methods end in
 * _write, which like getSubsamplingImage picks the codec by the suffix from getSuffix.
 */
#include "gui/ImageUtil.h"

#include "foundation/lang/ExceptionUtil.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QBuffer>
#include <QtCore/QFileInfo>
#include <QtGui/QImageReader>
#include <QtGui/QImageWriter>

namespace kelp::gui {

using foundation::ExceptionUtil;
using foundation::SimpleExceptionHandler;

QString ImageUtil::getSuffix(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype point = name.lastIndexOf(QLatin1Char('.'));
    // The first test covers a name without a point (-1) and one that starts with its only point
    // (0). "Photo.JPG" gives "jpg", while ".png" and "scan." give nothing.
    if (point <= 0 || point == name.size() - 1)
        return {};
    return name.mid(point + 1).toLower();
}

QImage ImageUtil::readImage(const QString &path, QString *why)
{
    // Cleared first because getImage tells two cases apart by it: a null picture with an empty why
    // means there is no such file, one with a text means the file did not decode.
    if (why)
        why->clear();
    if (!QFileInfo(path).isFile())
        return QImage();
    QImageReader reader(path);
    QImage picture = reader.read();
    if (picture.isNull() && why) {
        *why = reader.errorString();
        // Keeps a failed decode from looking like a missing file when the reader has no text of
        // its own.
        if (why->isEmpty())
            *why = QStringLiteral("not decoded");
    }
    return picture;
}

std::optional<QImage> ImageUtil::getImage(const QString &path)
{
    std::optional<QImage> result;
    try {
        QString why;
        QImage picture = readImage(path, &why);
        if (picture.isNull() && why.isEmpty())
            ExceptionUtil::normalReturn();
        if (picture.isNull())
            ExceptionUtil::abnormalReturn(path + QStringLiteral(": ") + why);
        result = std::move(picture);
    } catch (...) {
        SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

std::optional<QImage> ImageUtil::getPaintImage(const QString &path)
{
    std::optional<QImage> image = getImage(path);
    if (image)
        _toPaintFormat(*image);
    return image;
}

std::optional<QImage> ImageUtil::getPaintImage(const QByteArray &bytes, const QByteArray &format)
{
    QBuffer buffer;
    // The bytes go in before open, since QBuffer does not take new data while it is open.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    QImage picture = reader.read();
    if (picture.isNull())
        return std::nullopt;
    _toPaintFormat(picture);
    return picture;
}

void ImageUtil::_toPaintFormat(QImage &picture)
{
    const QImage::Format paint =
        picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    // A picture already in the wanted format is left alone, which spares a pass over its pixels.
    if (picture.format() != paint)
        picture.convertTo(paint);
}

std::optional<QImage> ImageUtil::getSubsamplingImage(const QString &path, int period)
{
    std::optional<QImage> result;
    try {
        // Comes before the divisions below, which a period of 0 would break.
        if (period < 1)
            ExceptionUtil::bugAbort(QStringLiteral("subsampling period %1").arg(period));
        if (!QFileInfo(path).isFile())
            ExceptionUtil::normalReturn();
        const QString suffix = getSuffix(path);
        // Qt lists its format names in lower case, which is how getSuffix returns the suffix.
        if (suffix.isEmpty() || !QImageReader::supportedImageFormats().contains(suffix.toLatin1()))
            ExceptionUtil::normalReturn();
        QImageReader reader(path, suffix.toLatin1());
        // Asks for the size without decoding the picture. Some formats cannot tell it; then the
        // picture is decoded in full and thinned out afterwards.
        const QSize full = reader.size();
        if (period > 1 && full.isValid()) {
            // Keeping columns 0, p, 2p, ... leaves ceil(w / p) of them.
            reader.setScaledSize(QSize((full.width() + period - 1) / period,
                                       (full.height() + period - 1) / period));
        }
        QImage picture = reader.read();
        if (picture.isNull())
            ExceptionUtil::abnormalReturn(path + QStringLiteral(": ") + reader.errorString());
        // Only for a reader that gave no size. With a known size the reader has already scaled,
        // and a second pass would shrink the picture twice.
        if (period > 1 && !full.isValid())
            picture = subsample(picture, period);
        result = std::move(picture);
    } catch (...) {
        SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

QImage ImageUtil::subsample(const QImage &picture, int period)
{
    if (period <= 1 || picture.isNull())
        return picture;
    // Rounds up, so a last partial step still keeps its first column. A width of 10 with period 4
    // gives (10 + 3) / 4 = 3, the columns 0, 4 and 8; the highest one read stays below the width.
    const int width = (picture.width() + period - 1) / period;
    const int height = (picture.height() + period - 1) / period;
    // Pixels of 32-bit RGB and ARGB are read as they are: only the kept ones are ever touched.
    const bool direct = picture.format() == QImage::Format_RGB32
        || picture.format() == QImage::Format_ARGB32;
    // The loop reads each pixel as a 32-bit QRgb, so a picture in another format is converted as a
    // whole first.
    const QImage source = direct ? picture : picture.convertToFormat(QImage::Format_ARGB32);
    QImage target(width, height, source.format());
    for (int y = 0; y < height; ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(y * period));
        auto *out = reinterpret_cast<QRgb *>(target.scanLine(y));
        for (int x = 0; x < width; ++x)
            out[x] = in[x * period];
    }
    // An opaque picture that went through ARGB32 only for the copying goes back to a format
    // without alpha, so subsampling does not make it look transparent to later code.
    return picture.hasAlphaChannel() || target.format() == QImage::Format_RGB32
        ? target
        : target.convertToFormat(QImage::Format_RGB32);
}

bool ImageUtil::saveImage(const QImage &picture, const QString &path)
{
    // 100 is the top of Qt's quality scale; the -1 in saveSubsamplingImage skips setQuality in
    // _write.
    return _write(picture, path, 100);
}

bool ImageUtil::saveSubsamplingImage(const QImage &picture, const QString &path, int period)
{
    if (period < 1)
        return false;
    return _write(subsample(picture, period), path, -1);
}

bool ImageUtil::_write(const QImage &picture, const QString &path, int quality)
{
    bool result = false;
    try {
        const QString suffix = getSuffix(path);
        if (suffix.isEmpty() || !QImageWriter::supportedImageFormats().contains(suffix.toLatin1()))
            ExceptionUtil::normalReturn();
        if (picture.isNull())
            ExceptionUtil::abnormalReturn(QStringLiteral("no picture to write to ") + path);
        // The writer goes out of scope (and closes the file) whether or not the write worked.
        QImageWriter writer(path, suffix.toLatin1());
        if (quality >= 0)
            writer.setQuality(quality);
        if (!writer.write(picture))
            ExceptionUtil::abnormalReturn(path + QStringLiteral(": ") + writer.errorString());
        // Reached only after a successful write, so every earlier exit returns false.
        result = true;
    } catch (...) {
        SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

} // namespace kelp::gui
