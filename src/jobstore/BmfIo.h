// The program's own preview files of one job, written from the engine's preview pages and read
// back by the colour-replacement editor: one raster page file "page{0,number,###000}.ppx" per
// page (six-byte pixel records, no header), the composite preview and thumbnail JPEGs, the
// four ink previews of an "Rp" job, the spool document's colour flags and the spot-ink list.
// One object per job and use. The writing callbacks come from the inspection library, the first
// page's before any other, then several pages at once from threads of its own (each page's calls
// on one thread): what the pages share (the spool document, its colour flags) is written under
// the object's write lock. Reading: one page must not be used from two threads at once.
#pragma once

#include "vex/VexBmfAccs7.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

class QFile;

namespace kelp::foundation {
class BOOLEAN;
class INTEGER;
class STRING;
} // namespace kelp::foundation

namespace kelp::jobmodel {
class PropSpotInput;
class XmlSpool;
} // namespace kelp::jobmodel

namespace kelp::jobstore {

class JobDir;

class BmfIo : public kelp::vex::IfVexBmfSink {
public:
    // The largest side of a thumbnail before subsampling stops shrinking it further.
    static constexpr int THUMBNAIL_SIDE = 160;

    // Takes the job's spool document (its page count sizes every per-page list) and its current
    // spot information. The job folder must outlive this object.
    explicit BmfIo(JobDir &job);
    ~BmfIo() override;
    BmfIo(const BmfIo &) = delete;
    BmfIo &operator=(const BmfIo &) = delete;

    // Inspection library callbacks; false on failure (passed to the central handler).
    bool createSpotInfo() override;
    bool notifySpotData(int index, const QString &name) override;
    bool saveSpotInfo() override;
    bool openOutputChannel(int page, int width, int height) override;
    bool notifyPreviewData(int page, int x, int y, int count, const QByteArray &data) override;
    bool closeOutputChannel(int page) override;

    // Reading: the whole page file in memory; false when it is missing or short.
    bool openInputChannel(int page);
    bool _openInputChannel(int page) { return openInputChannel(page); }
    // False when the page was not open.
    bool closeInputChannel(int page);
    bool _closeInputChannel(int page) { return closeInputChannel(page); }
    void closeAllInputChannel();

    // "page{0,number,###000}.ppx" with page - 1.
    static QString getPpxFileName(int page);
    static QString _getPpxFileName(int page) { return getPpxFileName(page); }
    // s = max(1, max(width, height) / 160).
    static int getThumbnailSubsampling(int width, int height);

    // The record of pixel (x, y) of an open page. The spot name is null for spot index 0.
    void getPixelInfo(int page, int x, int y, foundation::BOOLEAN &vector,
                      foundation::INTEGER &colorSpace, foundation::INTEGER &kcmy,
                      foundation::INTEGER &rgb, foundation::INTEGER &spotIndex,
                      foundation::STRING &spotName) const;
    // The replaceable colours of an open page (serialised by the object's lock).
    void getReplaceInfo(int page, std::map<int, QString> &spotNames,
                        std::map<int, std::int32_t> &spotColors,
                        std::set<std::int32_t> &vectorColors, std::set<int> &rasterCodes);
    // The page's preview JPEG with the replacements drawn in; none when it cannot be read.
    std::optional<QImage> getReplacedImage(int page,
                                           const std::map<int, std::int32_t> &spotReplace,
                                           const std::map<std::int32_t, std::int32_t> &colorReplace);

private:
    bool _isPage(int page) const { return page >= 1 && page <= i_nPages; }
    // A name the spool document gives, used only as one name inside the job folder.
    std::optional<QString> _jobFile(const QString &name) const;
    bool _writeJpeg(const QImage &image, const QString &name, int subsampling) const;
    bool _writeInkPreviews();
    const uchar *_record(int page, int x, int y) const;

    JobDir &i_dirJob;
    jobmodel::XmlSpool *i_infSpool = nullptr;
    int i_nPages = 0;
    std::vector<std::unique_ptr<QFile>> i_ostmPpx_a;
    std::vector<QByteArray> i_bfPpx_a;
    std::set<int> i_iPage_s;
    std::vector<QImage> i_imgCpst_a;
    int i_pxWidth = 0;
    int i_pxHeight = 0;
    qint64 i_zPpx = 0;
    jobmodel::PropSpotInput *i_propSpot = nullptr;
    // Per page: RGB, CMYK and gray pixels of vector (V) and raster (R) objects.
    std::vector<char> i_bRgbV_a, i_bRgbR_a, i_bCmykV_a, i_bCmykR_a, i_bGrayV_a, i_bGrayR_a;
    std::mutex i_oReplaceLock;
    // The writing callbacks' shared state: the spool document and the page size.
    std::mutex i_oWriteLock;
};

} // namespace kelp::jobstore
