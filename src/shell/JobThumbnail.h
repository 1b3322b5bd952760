// A job's thumbnail as a row of the job tables holds it: the bytes of its picture file, read when
// the row is made, decoded only when the row is drawn. Listing thousands of stored jobs then
// reads each small file and decodes none; the few rows on screen decode theirs, and the decoded
// pictures are kept in one cache of bounded size shared by all rows. A value type: copies share
// the bytes; any thread.
#pragma once

#include <QtCore/QMetaType>
#include <QtGui/QImage>

#include <memory>
#include <optional>

class QString;
class QVariant;

namespace kelp::shell {

class JobThumbnail {
public:
    JobThumbnail() = default;

    // The picture file's bytes; none when the file cannot be read or its bytes are no picture
    // a reader knows (the file's suffix names the reader tried first, as for a file read by
    // its path).
    static std::optional<JobThumbnail> read(const QString &path);
    // A table cell's picture, whether the row holds a thumbnail or a decoded image; a null
    // image for anything else.
    static QImage toImage(const QVariant &value);

    // The decoded picture in the format the tables draw from (32 bits a pixel, premultiplied
    // when it has transparency); a null image when the bytes do not decode.
    QImage toImage() const;
    bool isNull() const { return !i_pData; }

    // Same bytes, same picture.
    bool operator==(const JobThumbnail &other) const;

private:
    struct Data;
    explicit JobThumbnail(std::shared_ptr<const Data> data);

    std::shared_ptr<const Data> i_pData;
};

} // namespace kelp::shell

Q_DECLARE_METATYPE(kelp::shell::JobThumbnail)
