// Reads and writes picture files by their file suffix, also keeping only every n-th column and
// row for thumbnails and previews. Static; any thread (the codecs keep no shared state).
#pragma once

#include <QtGui/QImage>

#include <optional>

class QByteArray;
class QString;

namespace kelp::gui {

class ImageUtil {
public:
    // The decoded picture; none when the file does not exist or cannot be decoded (reported).
    static std::optional<QImage> getImage(const QString &path);
    // The same without a report: a null picture when the file does not exist or does not
    // decode, why (when given) then saying why a file that is there did not decode.
    static QImage readImage(const QString &path, QString *why = nullptr);
    // The same picture in the format a painter draws from without converting it: an opaque one
    // in 32 bits a pixel (what JPEG gives, kept as decoded), one with transparency
    // premultiplied. For pictures read once and drawn many times, as table thumbnails are.
    static std::optional<QImage> getPaintImage(const QString &path);
    // The same for a picture file's bytes, the reader for format (a file suffix) tried first as
    // for a file read by its path; none when the bytes do not decode.
    static std::optional<QImage> getPaintImage(const QByteArray &bytes, const QByteArray &format);
    // The first picture of the file decoded at 1/period of its size (the reader's scaled
    // decoding); none when the file is missing, has no reader for its suffix or period < 1.
    static std::optional<QImage> getSubsamplingImage(const QString &path, int period);
    // Writes picture with the writer for the suffix of path at the highest quality.
    static bool saveImage(const QImage &picture, const QString &path);
    // Writes every period-th column and row of picture (from 0) with the writer's defaults.
    static bool saveSubsamplingImage(const QImage &picture, const QString &path, int period);

    // The text after the last point of the file name of path, lower case; empty when the name
    // has no point or the point is its first or last character.
    static QString getSuffix(const QString &path);
    // Every period-th column and row of picture from column and row 0.
    static QImage subsample(const QImage &picture, int period);

private:
    static void _toPaintFormat(QImage &picture);
    static bool _write(const QImage &picture, const QString &path, int quality);
};

} // namespace kelp::gui
