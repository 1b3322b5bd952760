/*
 * Holds one job's cloned documents, its layout entry and its pictures, the latter loaded page by
 * page on demand. The constructor clones the documents first, then asks the spool for the picture
 * names, which fixes the number of picture slots. Thumbnails and previews share one lazy path that
 * tries a prefetched picture before reading the file, and negatives are derived from the previews.
 * The editor's print method decides whether a page number means a page or a separation plate.
 * After cleanup the slots remain but yield null images.
 */
#include "editor/EditJobStructure.h"

#include "editor/EditorControler.h"

#include "jobstore/JobDir.h"

#include "jobmodel/PositionJob.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlPrint.h"
#include "jobmodel/XmlRip.h"
#include "jobmodel/XmlSpool.h"

#include "gui/ImageUtil.h"

#include "foundation/logging/AppLogger.h"
#include "foundation/logging/LogLevel.h"
#include "foundation/logging/Logger.h"
#include "foundation/logging/MethodLiteral.h"
#include "foundation/lang/NameCheck.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <stdexcept>

namespace kelp::editor {

namespace {

// A RIP-separated job shows the four plates of its first page.
constexpr int EditJobPLATES = 4;

// The clone comes back as the base class, so its real type is checked before it is handed on. A
// missing document or another class throws, which ends the construction of the job.
template <typename Doc> std::unique_ptr<Doc> cloneAs(const Doc *document, const char *what)
{
    if (document == nullptr)
        throw std::runtime_error(std::string("job folder without readable ") + what);
    std::unique_ptr<settings::AbXmlProperty> copy = document->clone();
    auto *typed = dynamic_cast<Doc *>(copy.get());
    if (typed == nullptr)
        throw std::runtime_error(std::string("unexpected document class for ") + what);
    // Ownership moves only after the cast has succeeded; until then copy still deletes the clone
    // if the throw above is taken.
    copy.release();
    return std::unique_ptr<Doc>(typed);
}

} // namespace

EditJobStructure::EditJobStructure(const jobmodel::XmlPrint *, const jobmodel::XmlLayout &layout,
                                   jobstore::JobDir &jobDir)
    : i_sJobDir(jobDir.getThisDir()), i_sJobSubDir(jobDir.getSubDir()),
      i_sInputFileName(jobDir.getInputFileName()),
      i_infSpool(
          cloneAs(static_cast<const jobmodel::XmlSpool *>(jobDir.getSpoolInfo()), "SpoolInfo.xml")),
      i_infRip(cloneAs(static_cast<const jobmodel::XmlRip *>(jobDir.getRipInfo()), "RipInfo.xml")),
      i_prmEdit(
          cloneAs(static_cast<const jobmodel::XmlEdit *>(jobDir.getEditParam()), "EditParam.xml")),
      i_posJob(layout.getPosition(i_sJobSubDir))
{
    // Names come from the spool clone, so this has to follow the initialisers. Negatives get one
    // slot per preview, which lets getNegativeImage use the same page numbers.
    i_oThmb.name(_imageNames(false));
    i_oJob.name(_imageNames(true));
    const qsizetype count = i_oJob.sName_a.size();
    i_imgNegative_a.resize(count);
    i_bNegativeMade_a.fill(false, count);
}

EditJobStructure::~EditJobStructure() = default;

int EditJobStructure::_getPages() const
{
    switch (EditorControler::getInstance().getMethod()) {
    case foundation::MethodLiteral::IDX_COLOR:
    case foundation::MethodLiteral::IDX_APP_SEP:
        // A missing or negative count becomes 0, so loops over the pages simply do not run.
        return std::max(0, i_infSpool->getPages().value_or(0));
    case foundation::MethodLiteral::IDX_RIP_SEP:
        return std::max(0, i_infSpool->getRipSepPages().value_or(0));
    default:
        return 1;
    }
}

QList<int> EditJobStructure::_getPrintPages(const jobmodel::XmlPrint *print) const
{
    switch (EditorControler::getInstance().getMethod()) {
    case foundation::MethodLiteral::IDX_COLOR:
    case foundation::MethodLiteral::IDX_APP_SEP:
        return i_infRip->getPages().value_or(QList<int>());
    case foundation::MethodLiteral::IDX_RIP_SEP: {
        QList<int> plates;
        if (print == nullptr)
            return plates;
        // The order fixes the plate numbers: cyan 1, magenta 2, yellow 3, black 4. With just cyan
        // and black set the result is 1 and 4.
        const bool flags[EditJobPLATES] = {print->getRipSepPrintCyan().value_or(false),
                                           print->getRipSepPrintMagenta().value_or(false),
                                           print->getRipSepPrintYellow().value_or(false),
                                           print->getRipSepPrintBlack().value_or(false)};
        for (int plate = 1; plate <= EditJobPLATES; ++plate) {
            if (flags[plate - 1])
                plates.append(plate);
        }
        return plates;
    }
    default:
        return QList<int>();
    }
}

QStringList EditJobStructure::_imageNames(bool previews) const
{
    QStringList names;
    const int method = EditorControler::getInstance().getMethod();
    if (method == foundation::MethodLiteral::IDX_COLOR ||
        method == foundation::MethodLiteral::IDX_APP_SEP) {
        const int pages = _getPages();
        for (int page = 1; page <= pages; ++page)
            names.append(previews ? i_infSpool->queryJpegFileName(page)
                                  : i_infSpool->queryThumbnailFileName(page));
    } else if (method == foundation::MethodLiteral::IDX_RIP_SEP) {
        // The four plates of the first page; a spool that reports fewer plates (no page count)
        // shows the plates it has rather than reading beyond them.
        const int plates = std::min(EditJobPLATES, _getPages());
        for (int plate = 1; plate <= plates; ++plate)
            names.append(previews ? i_infSpool->querySeparationJpegFileName(plate)
                                  : i_infSpool->querySeparationThumbnailFileName(plate));
    } else {
        // One empty name matches the single page _getPages gives for other methods; it loads as a
        // null image without touching the folder.
        names.append(QString());
    }
    return names;
}

QImage EditJobStructure::_loadNamed(const QString &name) const
{
    return name.isEmpty() ? QImage() : _getImage(name).value_or(QImage());
}

void EditJobStructure::LazyImages::name(const QStringList &names)
{
    // All four lists have the same length, one slot per name, and page n uses index n - 1.
    sName_a = names;
    oImage_a = QList<QImage>(names.size());
    bRead_a = QList<bool>(names.size(), false);
    oPrefetch_a = QList<std::shared_ptr<EditPicturePrefetch::Ticket>>(names.size());
}

void EditJobStructure::LazyImages::release()
{
    for (QImage &image : oImage_a)
        image = QImage();
    // Marking each slot as read keeps _lazyImage from decoding again after the release.
    bRead_a.fill(true);
    for (std::shared_ptr<EditPicturePrefetch::Ticket> &ticket : oPrefetch_a) {
        // Taking the ticket discards a decoded picture and makes the helper skip one still
        // waiting; it blocks for as long as the helper is decoding that picture.
        if (ticket)
            EditPicturePrefetch::take(*ticket);
        ticket.reset();
    }
}

const QImage &EditJobStructure::_lazyImage(LazyImages &images, int page) const
{
    static const QImage c_none;
    // Pages count from 1; anything outside the range gets the shared null image, so the returned
    // reference is valid in that case too.
    if (page < 1 || page > images.oImage_a.size())
        return c_none;
    const qsizetype at = page - 1;
    if (!images.bRead_a.at(at)) {
        // Marked first: a picture that fails is not read again at every paint.
        images.bRead_a[at] = true;
        std::optional<QImage> prefetched;
        // The local pointer keeps the ticket alive through take once the slot is emptied.
        if (const std::shared_ptr<EditPicturePrefetch::Ticket> ticket = images.oPrefetch_a.at(at)) {
            images.oPrefetch_a[at].reset();
            prefetched = EditPicturePrefetch::take(*ticket);
        }
        // Without a prefetched picture, because it was not decoded in time or failed to decode,
        // the file is read here.
        images.oImage_a[at] =
            prefetched ? *std::move(prefetched) : _loadNamed(images.sName_a.at(at));
    }
    return images.oImage_a.at(at);
}

void EditJobStructure::_prefetch(EditPicturePrefetch &prefetch, LazyImages &images, int page) const
{
    if (page < 1 || page > images.oImage_a.size())
        return;
    const qsizetype at = page - 1;
    const QString &name = images.sName_a.at(at);
    // A name that is not one plain file name is left to the reading that reports it.
    if (images.bRead_a.at(at) || images.oPrefetch_a.at(at) || name.isEmpty() ||
        !foundation::NameCheck::isSingleComponent(name))
        return;
    // Reached at most once per slot, since a ticket or a finished read stops the check above; the
    // ticket stays until the picture is asked for or released.
    images.oPrefetch_a[at] = prefetch.add(i_sJobDir + QLatin1Char('/') + name);
}

void EditJobStructure::prefetchPage(EditPicturePrefetch &prefetch, int page) const
{
    _prefetch(prefetch, i_oJob, page);
    _prefetch(prefetch, i_oThmb, page);
}

const QList<QImage> &EditJobStructure::_allImages(LazyImages &images) const
{
    for (int page = 1; page <= images.oImage_a.size(); ++page)
        _lazyImage(images, page);
    // A page without a picture stays in the list as a null image, so index n - 1 still belongs to
    // page n.
    return images.oImage_a;
}

const QImage &EditJobStructure::getJobImage(int page) const
{
    return _lazyImage(i_oJob, page);
}

const QList<QImage> &EditJobStructure::getJobImages() const
{
    return _allImages(i_oJob);
}

const QImage &EditJobStructure::getThumbnailImage(int page) const
{
    return _lazyImage(i_oThmb, page);
}

const QList<QImage> &EditJobStructure::getThumbnailImages() const
{
    return _allImages(i_oThmb);
}

bool EditJobStructure::hasJobImage() const
{
    for (int page = 1; page <= getJobImageCount(); ++page) {
        if (!getJobImage(page).isNull())
            return true;
    }
    return false;
}

std::optional<QImage> EditJobStructure::_getImage(const QString &fileName) const
{
    // The name comes from the job's own document; it may only name a file of this folder.
    if (!foundation::NameCheck::isSingleComponent(fileName)) {
        // Logging is optional here: without a logger the name is still refused.
        if (foundation::Logger *logger = foundation::AppLogger::getLogger()) {
            logger->log(foundation::LogLevel::WARNING,
                        QStringLiteral("Preview name \"%1\" of job %2 is not a file name of the "
                                       "job folder; no image loaded")
                            .arg(fileName, i_sJobSubDir));
        }
        return std::nullopt;
    }
    return gui::ImageUtil::getImage(i_sJobDir + QLatin1Char('/') + fileName);
}

const QImage &EditJobStructure::getNegativeImage(int page)
{
    static const QImage c_none;
    if (page < 1 || page > i_imgNegative_a.size())
        return c_none;
    const qsizetype at = page - 1;
    if (!i_bNegativeMade_a.at(at)) {
        try {
            // A deep copy, so inverting leaves the kept preview as it is.
            QImage negative = getJobImage(page).copy();
            // Colour samples only, as a single lookup table leaves an alpha band alone.
            negative.invertPixels(QImage::InvertRgb);
            i_imgNegative_a[at] = std::move(negative);
            // Set last, so a failure leaves the slot null and the next call tries again.
            i_bNegativeMade_a[at] = true;
        } catch (...) {
            foundation::SimpleExceptionHandler::handleCurrent();
        }
    }
    return i_imgNegative_a.at(at);
}

const QList<QImage> &EditJobStructure::getNegativeImages()
{
    for (int page = 1; page <= i_imgNegative_a.size(); ++page)
        getNegativeImage(page);
    return i_imgNegative_a;
}

void EditJobStructure::cleanup()
{
    if (i_bCleaned)
        return;
    // Nothing is decoded or made after the release.
    i_oThmb.release();
    i_oJob.release();
    // The slots are emptied, not removed, so page counts and indexes stay the same.
    for (QImage &image : i_imgNegative_a)
        image = QImage();
    // Marked as made so that getNegativeImage returns the emptied slot and does no work.
    i_bNegativeMade_a.fill(true);
    i_bCleaned = true;
}

} // namespace kelp::editor
