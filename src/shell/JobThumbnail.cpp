#include "shell/JobThumbnail.h"

#include "gui/ImageUtil.h"

#include "foundation/files/FileOperation.h"

#include <QtCore/QBuffer>
#include <QtCore/QCache>
#include <QtCore/QMutex>
#include <QtCore/QVariant>
#include <QtGui/QImageReader>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace kelp::shell {

namespace {

// Decoded pictures kept for drawing, in KB: several screens of rows of 160 x 120 thumbnails.
constexpr qint64 JOB_THUMBNAIL_CACHE_KB = 48 * 1024;

// The decoded pictures by thumbnail serial number. A number is never reused, so a thumbnail
// read again after its file changed never meets the picture of the old bytes.
class JobThumbnailCache {
public:
    static JobThumbnailCache &getInstance()
    {
        static JobThumbnailCache cache;
        return cache;
    }
    std::optional<QImage> find(quint64 serial)
    {
        QMutexLocker guard(&i_oLock);
        const QImage *picture = i_oPicture_m.object(serial);
        return picture ? std::optional<QImage>(*picture) : std::nullopt;
    }
    void keep(quint64 serial, const QImage &picture)
    {
        QMutexLocker guard(&i_oLock);
        i_oPicture_m.insert(serial, new QImage(picture),
                            std::max<qint64>(1, picture.sizeInBytes() / 1024));
    }

private:
    JobThumbnailCache() { i_oPicture_m.setMaxCost(JOB_THUMBNAIL_CACHE_KB); }
    QMutex i_oLock;
    QCache<quint64, QImage> i_oPicture_m;
};

// Whether the image readers take the bytes as a picture of the format. The reader of a JPEG name
// is the JPEG reader, which takes exactly the bytes that start with its start of image marker:
// that answer is given here, without the image readers' process-wide lock that every thread of a
// listing would queue for. Other names ask the readers.
bool jobThumbnailReadable(QByteArray &bytes, const QByteArray &format)
{
    static const bool c_bJpegReader = QImageReader::supportedImageFormats().contains("jpeg");
    if (c_bJpegReader && (format == "jpeg" || format == "jpg"))
        return bytes.startsWith("\xFF\xD8");
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer, format).canRead();
}

} // namespace

struct JobThumbnail::Data {
    QByteArray sBytes;
    // The file's suffix, the reader tried first.
    QByteArray sFormat;
    quint64 nSerial = 0;
};

JobThumbnail::JobThumbnail(std::shared_ptr<const Data> data) : i_pData(std::move(data)) {}

std::optional<JobThumbnail> JobThumbnail::read(const QString &path)
{
    // Rows hand the value to code that asks for a QImage: the conversion is known before the
    // first row holds one.
    static const bool c_bConverter = QMetaType::registerConverter<JobThumbnail, QImage>(
        [](const JobThumbnail &thumbnail) { return thumbnail.toImage(); });
    Q_UNUSED(c_bConverter);
    static std::atomic<quint64> s_nSerial{0};

    // One open and one read: a listing reads a thumbnail a job, in a folder it has just read.
    std::optional<QByteArray> bytes = foundation::FileOperation::readWholeFile(path);
    if (!bytes)
        return std::nullopt;
    auto data = std::make_shared<Data>();
    data->sBytes = std::move(*bytes);
    data->sFormat = gui::ImageUtil::getSuffix(path).toLatin1();
    // Only the header is looked at: a file no reader takes gives no thumbnail, as before.
    if (!jobThumbnailReadable(data->sBytes, data->sFormat))
        return std::nullopt;
    data->nSerial = ++s_nSerial;
    return JobThumbnail(std::move(data));
}

QImage JobThumbnail::toImage(const QVariant &value)
{
    if (value.typeId() == qMetaTypeId<JobThumbnail>())
        return value.value<JobThumbnail>().toImage();
    return value.typeId() == QMetaType::QImage ? value.value<QImage>() : QImage();
}

QImage JobThumbnail::toImage() const
{
    if (!i_pData)
        return QImage();
    JobThumbnailCache &cache = JobThumbnailCache::getInstance();
    if (std::optional<QImage> kept = cache.find(i_pData->nSerial))
        return *kept;
    // Decoded outside the cache's lock: two threads drawing the same row at once both decode.
    const QImage picture =
        gui::ImageUtil::getPaintImage(i_pData->sBytes, i_pData->sFormat).value_or(QImage());
    cache.keep(i_pData->nSerial, picture);
    return picture;
}

bool JobThumbnail::operator==(const JobThumbnail &other) const
{
    if (!i_pData || !other.i_pData)
        return i_pData == other.i_pData;
    return i_pData == other.i_pData || i_pData->sBytes == other.i_pData->sBytes;
}

} // namespace kelp::shell
