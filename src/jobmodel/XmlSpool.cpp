/*
 * Holds what is known about a job's input file as optional values and derives page sizes, format
 * codes and file names from them. The notify calls store values, the query calls read them with
 * plain fallbacks for absent ones, and both meet under one recursive lock per document. A single
 * table of property rows drives the load checks, the comparison and the copy into another
 * document. Version handling and default filling complete what a stored document lacks. The core
 * index affects two results: the numbers in preview names and the raster that gives the page size.
 */
#include "jobmodel/XmlSpool.h"

#include "jobmodel/AwtBeans.h"
#include "jobmodel/DocumentProperty.h"

#include "settings/DocumentBounds.h"
#include "settings/BeanClass.h"

#include "foundation/logging/AppStat.h"
#include "foundation/values/DimDouble.h"
#include "foundation/lang/JavaMessageFormat.h"
#include "foundation/lang/NormalizeUtil.h"
#include "foundation/values/SizeCalc.h"

#include <algorithm>
#include <limits>

namespace kelp::jobmodel {

using settings::DocumentBounds;

using settings::AbXmlProperty;
using settings::BeanClass;
using settings::BeanKind;
using settings::BeanProperty;
using P = DocumentProperty;

namespace {

// The base name comes first, then the number with at least three digits and no grouping: base
// "Preview" and number 7 give "Preview_007.jpeg", number 1234 gives "Preview_1234.jpeg".
constexpr const char *c_pageFile = "{0}_{1,number,###000}.jpeg";
// The prefix keeps separation images apart from page images that share a base and a number:
// "S_Preview_007.jpeg" beside "Preview_007.jpeg".
constexpr const char *c_sepFile = "S_{0}_{1,number,###000}.jpeg";
// The four plate patterns differ in the extension alone, so one base and one number name a
// matching set, such as "Preview_002.c", "Preview_002.m", "Preview_002.y" and "Preview_002.k".
constexpr const char *c_cFile = "{0}_{1,number,###000}.c";
constexpr const char *c_mFile = "{0}_{1,number,###000}.m";
constexpr const char *c_yFile = "{0}_{1,number,###000}.y";
constexpr const char *c_kFile = "{0}_{1,number,###000}.k";

// The formats in the order queryFormat tries them; the code is the index + 1.
constexpr const char *c_formats[] = {"PS", "EPS", "PDF", "TIFF", "BMP", "JPEG", "HPGL", "VQX"};

bool sameIgnoringCase(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

XmlSpool::XmlSpool()
{
    // Only the class version is set here. The optionals start without a value and the texts start
    // null, which is how _setDefaults later tells an unset field from a stored one.
    i_sPropVersion = QString::fromLatin1(MY_VERSION);
}

// Written out by hand because a mutex cannot be copied: the new document gets a fresh lock of its
// own. A field added to the class must be added to this list too, or clone() silently drops it.
XmlSpool::XmlSpool(const XmlSpool &other) : AbXmlProperty(other)
{
    // Locking the source alone is enough, since no other thread can reach the object still being
    // built. The lock keeps a report that sets two fields from being copied half done.
    std::lock_guard<std::recursive_mutex> guard(other.i_oLock);
    i_sFormat = other.i_sFormat;
    i_sTitle = other.i_sTitle;
    i_sDscTitle = other.i_sDscTitle;
    i_sDscCreater = other.i_sDscCreater;
    i_cdClient = other.i_cdClient;
    i_cdOsxApp = other.i_cdOsxApp;
    i_idxSpooled = other.i_idxSpooled;
    i_zSpoolFile = other.i_zSpoolFile;
    i_dtCreate = other.i_dtCreate;
    i_dpiScan = other.i_dpiScan;
    i_dpiFeed = other.i_dpiFeed;
    i_nPages = other.i_nPages;
    i_dmPaper = other.i_dmPaper;
    i_dmPreview = other.i_dmPreview;
    i_sBmfFileBase = other.i_sBmfFileBase;
    i_sPrevFileBase = other.i_sPrevFileBase;
    i_sThumbFileBase = other.i_sThumbFileBase;
    i_sPreSepFileBase = other.i_sPreSepFileBase;
    i_bRgbVector = other.i_bRgbVector;
    i_bRgbRaster = other.i_bRgbRaster;
    i_bCmykVector = other.i_bCmykVector;
    i_bCmykRaster = other.i_bCmykRaster;
    i_bGrayVector = other.i_bGrayVector;
    i_bGrayRaster = other.i_bGrayRaster;
    i_tmAnalyze = other.i_tmAnalyze;
    i_tmPreRip = other.i_tmPreRip;
    i_tmJpeg = other.i_tmJpeg;
    i_sJobMemo = other.i_sJobMemo;
    // The raw comment bytes have no property row, so this constructor carries them into a clone
    // while copy(), which walks the rows, leaves those of its target as they are.
    i_byDscTitle = other.i_byDscTitle;
    i_byDscCreater = other.i_byDscCreater;
}

XmlSpool::~XmlSpool() = default;

// Describes the stored form: each row ties a property name to a member and, where a range is
// known, to a test of the loaded value. A field without a row here is not compared by equals() and
// not transferred by copy().
const BeanClass &XmlSpool::xmlSpoolClass()
{
    using K = BeanKind;
    using S = XmlSpool;
    using B = DocumentBounds;
    // What a sound document holds; anything else is damage, refused at load.
    const auto refuse = [](settings::Bean &b) { static_cast<XmlSpool &>(b)._noteRefusedValue(); };
    // Adds a soundness test to a row. A value that fails is noted on the document through the
    // refuse callback, and fillRefusedValues supplies a default for it afterwards where
    // _setDefaults has one.
    const auto bounded = [refuse](BeanProperty row, std::function<bool(const QVariant &)> sound) {
        return B::bounded(std::move(row), "spool document", std::move(sound), refuse);
    };
    // Text rows share one test, so the length rule that notifyTitle cuts to is applied to loaded
    // texts in one place.
    const auto text = [bounded](const char *name, QString S::*member) {
        return bounded(P::text(name, member), B::soundText());
    };
    // Both resolutions go through the same test, because queryPaperSizeMm feeds the two of them
    // into one conversion.
    const auto dpi = [](const QVariant &v) { return B::resolutionFits(v.toDouble()); };
    // Built on the first call and shared from then on; the language makes the initialisation of a
    // local static thread-safe. The version row comes first and the others follow in name order.
    // Flags, dates, times, the client type and the core index are taken without a range test.
    static const BeanClass c(
        QString::fromLatin1(JAVA_NAME), [] { return std::make_unique<XmlSpool>(); },
        {AbXmlProperty::versionProperty(),
         text("bmfFileBaseName", &S::i_sBmfFileBase),
         P::value<int>("clientType", K::Integer, &S::i_cdClient),
         P::value<bool>("cmykRaster", K::Boolean, &S::i_bCmykRaster),
         P::value<bool>("cmykVector", K::Boolean, &S::i_bCmykVector),
         P::value<QDateTime>("date", K::Date, &S::i_dtCreate),
         text("dscCreater", &S::i_sDscCreater),
         text("dscTitle", &S::i_sDscTitle),
         bounded(P::value<double>("feedDpi", K::Double, &S::i_dpiFeed), dpi),
         text("format", &S::i_sFormat),
         P::value<bool>("grayRaster", K::Boolean, &S::i_bGrayRaster),
         P::value<bool>("grayVector", K::Boolean, &S::i_bGrayVector),
         text("jobMemo", &S::i_sJobMemo),
         bounded(P::value<int>("osxAppType", K::Integer, &S::i_cdOsxApp), B::soundInteger(0, 1)),
         bounded(P::value<int>("pages", K::Integer, &S::i_nPages),
                 B::soundInteger(0, B::MAX_PAGES)),
         bounded(P::size("paperSize", &S::i_dmPaper), &B::soundSize),
         text("preSeparationFileBaseName", &S::i_sPreSepFileBase),
         text("previewFileBaseName", &S::i_sPrevFileBase),
         bounded(P::size("previewSize", &S::i_dmPreview), &B::soundSize),
         P::value<bool>("rgbRaster", K::Boolean, &S::i_bRgbRaster),
         P::value<bool>("rgbVector", K::Boolean, &S::i_bRgbVector),
         bounded(P::value<double>("scanDpi", K::Double, &S::i_dpiScan), dpi),
         bounded(P::value<int>("spoolFileSize", K::Integer, &S::i_zSpoolFile),
                 B::soundInteger(0, std::numeric_limits<int>::max())),
         P::value<int>("spooled", K::Integer, &S::i_idxSpooled),
         text("thumbnailFileBaseName", &S::i_sThumbFileBase),
         P::value<qint64>("timeAnalyze", K::Long, &S::i_tmAnalyze),
         P::value<qint64>("timeJpeg", K::Long, &S::i_tmJpeg),
         P::value<qint64>("timePreRIP", K::Long, &S::i_tmPreRip),
         text("title", &S::i_sTitle)},
        B::MAX_DOCUMENT_BYTES);
    return c;
}

std::unique_ptr<AbXmlProperty> XmlSpool::clone() const
{
    // Every value is held by value, so the copy shares nothing with this document.
    return std::unique_ptr<AbXmlProperty>(new XmlSpool(*this));
}

// Compares row by row, so the unstored comment bytes have no influence on the result. The first
// difference ends the walk.
bool XmlSpool::equals(const AbXmlProperty *other) const
{
    // This has to come first: the cast further down is valid only if the base class has turned
    // away null and documents of another class.
    if (!AbXmlProperty::equals(other))
        return false;
    if (other == this)
        return true;
    const auto *spool = static_cast<const XmlSpool *>(other);
    // The base names name files on a file system that ignores case.
    const QString baseNames[] = {QStringLiteral("bmfFileBaseName"),
                                 QStringLiteral("previewFileBaseName"),
                                 QStringLiteral("thumbnailFileBaseName"),
                                 QStringLiteral("preSeparationFileBaseName")};
    // Walking the table means that a newly added row is compared without a change here, unless its
    // type needs a rule of its own.
    for (const BeanProperty &p : xmlSpoolClass().getProperties()) {
        const QVariant mine = P::comparable(p, p.get(*this));
        const QVariant theirs = P::comparable(p, p.get(*spool));
        // Base names that differ in case alone count as equal, so "Preview" matches "PREVIEW",
        // while a title with the same difference makes the documents unequal.
        if (std::find(std::begin(baseNames), std::end(baseNames), p.name) != std::end(baseNames)) {
            if (!sameIgnoringCase(mine.toString(), theirs.toString()))
                return false;
        } else if (p.type.kind == BeanKind::Bean) {
            // The bean rows of this class are the paper and preview sizes, so both sides are
            // turned into sizes and compared by width and height.
            if (AwtBeans::toSize(mine) != AwtBeans::toSize(theirs))
                return false;
        } else if (mine != theirs) {
            return false;
        }
    }
    return true;
}

// Overwrites the stored properties of an existing document; the target keeps its own lock and its
// raw comment bytes. The target must be an XmlSpool, as the cast does not check it.
void XmlSpool::copy(AbXmlProperty *target) const
{
    AbXmlProperty::copy(target);
    if (target == this)
        return;
    auto *spool = static_cast<XmlSpool *>(target);
    // Both locks are taken in one step with deadlock avoidance. Locking them one after the other
    // could block for good when two threads copy between the same two documents in opposite
    // directions.
    std::scoped_lock guard(i_oLock, spool->i_oLock);
    for (const BeanProperty &p : xmlSpoolClass().getProperties())
        p.set(*spool, p.get(*this));
}

// Limits the size to the 32-bit range before the narrowing cast: a file of 3221225472 bytes (3
// GiB) is stored as 2147483647. That is also the upper bound of the row's load test, so a capped
// size is accepted when read back.
void XmlSpool::setSpoolFileSize(qint64 bytes)
{
    const qint64 stored = std::clamp<qint64>(bytes, std::numeric_limits<int>::min(),
                                             std::numeric_limits<int>::max());
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    i_zSpoolFile = int(stored);
}

// Multiplies the page count by the four plates: 3 pages give 12. An unknown count stays absent
// instead of becoming 0.
std::optional<int> XmlSpool::getRipSepPages() const
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    const std::optional<int> pages = i_nPages;
    if (!pages)
        return std::nullopt;
    // The result is computed on each call, so it follows a later notifyPages without any update.
    return *pages * 4;
}

void XmlSpool::notifyTitle(const QString &title)
{
    // A title longer than a sound document keeps is cut to that length: the rest would make the
    // saved document one its own read refuses.
    const QString normalised = foundation::NormalizeUtil::getNormalizedString(title).left(
        DocumentBounds::MAX_TEXT_LENGTH);
    // The text is normalised and cut before the lock is taken, so other threads wait for the
    // assignment alone.
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    i_sTitle = normalised;
}

void XmlSpool::notifyResolutions(double scanDpi, double feedDpi)
{
    // Both values change under one lock, so queryPaperSizeMm cannot combine a new scan resolution
    // with an old feed resolution.
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    i_dpiScan = scanDpi;
    i_dpiFeed = feedDpi;
}

void XmlSpool::notifyPaperSizes(int width, int height)
{
    // Width is the scan direction and height the feed direction, in dots; queryPaperScan and
    // queryPaperFeed rely on that order.
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    i_dmPaper = QSize(width, height);
}

void XmlSpool::notifyPreviewSizes(int width, int height)
{
    // For a job with core index 1 this raster is also the source of the page size in millimetres,
    // so a report here changes queryPaperSizeMm as well.
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    i_dmPreview = QSize(width, height);
}

void XmlSpool::notifyPages(int count)
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    i_nPages = count;
}

void XmlSpool::notifyClientType(int kind)
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    i_cdClient = kind;
}

void XmlSpool::notifyFormat(const QString &format)
{
    // The text is kept as reported; queryFormat turns it into a code at each query and yields
    // FORMAT_UNKNOWN for a name outside its table.
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    i_sFormat = format;
}

void XmlSpool::notifyBmfFileBase(const QString &base)
{
    // The reported base is read back through getBmfFileBaseName, while queryBmfFileBase answers a
    // constant.
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    i_sBmfFileBase = base;
}

void XmlSpool::notifyDscTitle(const QByteArray &bytes)
{
    // The bytes go into their own field, so getDscTitle keeps returning the stored text and
    // getDscTitleBytes returns these.
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    i_byDscTitle = bytes;
}

void XmlSpool::notifyDscCreater(const QByteArray &bytes)
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    i_byDscCreater = bytes;
}

QByteArray XmlSpool::getDscTitleBytes() const
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    return i_byDscTitle;
}

QByteArray XmlSpool::getDscCreaterBytes() const
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    return i_byDscCreater;
}

// Searches the table for an exact, case-sensitive match: "PDF" at index 2 gives 3, whereas "pdf"
// or an unset format gives FORMAT_UNKNOWN.
int XmlSpool::queryFormat() const
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    for (int i = 0; i < int(std::size(c_formats)); ++i) {
        if (i_sFormat == QLatin1String(c_formats[i]))
            return i + 1;
    }
    return FORMAT_UNKNOWN;
}

// Generates a query that evaluates its expression under the lock. The result is built before the
// guard is released, so the caller gets a consistent value.
#define KELP_SPOOL_QUERY(Type, Name, expr)                                                       \
    Type XmlSpool::Name() const                                                                  \
    {                                                                                            \
        std::lock_guard<std::recursive_mutex> guard(i_oLock);                                   \
        return expr;                                                                             \
    }
// Absent numbers read as 0 and absent flags as false, so these queries cannot tell an unset value
// from a real zero; the optional getters can. Texts are returned as they are held, without a
// fallback.
KELP_SPOOL_QUERY(int, queryPages, i_nPages.value_or(0))
KELP_SPOOL_QUERY(int, queryClientType, i_cdClient.value_or(0))
KELP_SPOOL_QUERY(int, queryOsxAppType, i_cdOsxApp.value_or(0))
KELP_SPOOL_QUERY(int, querySpoolFileSize, i_zSpoolFile.value_or(0))
KELP_SPOOL_QUERY(int, queryPaperScan, i_dmPaper.value_or(QSize(0, 0)).width())
KELP_SPOOL_QUERY(int, queryPaperFeed, i_dmPaper.value_or(QSize(0, 0)).height())
KELP_SPOOL_QUERY(int, queryPreviewScan, i_dmPreview.value_or(QSize(0, 0)).width())
KELP_SPOOL_QUERY(int, queryPreviewFeed, i_dmPreview.value_or(QSize(0, 0)).height())
KELP_SPOOL_QUERY(double, queryScanResolution, i_dpiScan.value_or(0.0))
KELP_SPOOL_QUERY(double, queryFeedResolution, i_dpiFeed.value_or(0.0))
KELP_SPOOL_QUERY(bool, queryRgbVector, i_bRgbVector.value_or(false))
KELP_SPOOL_QUERY(bool, queryRgbRaster, i_bRgbRaster.value_or(false))
KELP_SPOOL_QUERY(bool, queryCmykVector, i_bCmykVector.value_or(false))
KELP_SPOOL_QUERY(bool, queryCmykRaster, i_bCmykRaster.value_or(false))
KELP_SPOOL_QUERY(bool, queryGrayVector, i_bGrayVector.value_or(false))
KELP_SPOOL_QUERY(bool, queryGrayRaster, i_bGrayRaster.value_or(false))
KELP_SPOOL_QUERY(QString, queryCreater, i_sDscCreater)
KELP_SPOOL_QUERY(QString, queryJobMemo, i_sJobMemo)
KELP_SPOOL_QUERY(QString, queryPrevFileBase, i_sPrevFileBase)
KELP_SPOOL_QUERY(QString, queryThumbnailFileBase, i_sThumbFileBase)
KELP_SPOOL_QUERY(QString, queryPreSeparationFileBase, i_sPreSepFileBase)
#undef KELP_SPOOL_QUERY

foundation::DimDouble XmlSpool::queryPaperSizeMm() const
{
    // The lock must last to the end of the method, because the size is used through a reference to
    // the member and is combined with two resolutions.
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    // The engine of the "Orb" core reports the page through its preview raster.
    const std::optional<QSize> &dots = i_idxSpooled == 1 ? i_dmPreview : i_dmPaper;
    // The size is converted with the scan and feed resolutions. Absent values enter the conversion
    // as a 0 by 0 size or a resolution of 0.0.
    return foundation::SizeCalc::mm(dots.value_or(QSize(0, 0)), i_dpiScan.value_or(0.0),
                                    i_dpiFeed.value_or(0.0));
}

double XmlSpool::queryPaperScanMm() const
{
    return queryPaperSizeMm().getWidth();
}

double XmlSpool::queryPaperFeedMm() const
{
    return queryPaperSizeMm().getHeight();
}

QString XmlSpool::queryBmfFileBase() const
{
    // The engine always writes its preview raster pages under this name.
    return QStringLiteral("page");
}

QString XmlSpool::queryCpsiLogFileName() const
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    // The name is built from the description of the running core, not from the core index stored
    // with the job.
    return foundation::JavaMessageFormat::format(
        QStringLiteral("{0}_PreRIP.log"),
        QVariantList{foundation::AppStat::getInstance().getCoreDesc()});
}

int XmlSpool::_previewNumber(int page) const
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    // With index 1, page 1 becomes number 0 and its image "Preview_000.jpeg"; with another index
    // or none it stays 1 and gives "Preview_001.jpeg".
    return i_idxSpooled == 1 ? page - 1 : page;
}

// Shared by the page and plate names, so the padding rule rests in the patterns alone. It is
// static and touches no field; callers pass in a copy of the base name.
QString XmlSpool::_pageName(const char *pattern, const QString &base, int number)
{
    return foundation::JavaMessageFormat::format(QString::fromLatin1(pattern),
                                                 QVariantList{base, number});
}

QString XmlSpool::queryJpegFileName(int page) const
{
    // Callers count pages from 1 whatever core spooled the job; the shift to the core's own
    // numbering happens here.
    return _pageName(c_pageFile, getPreviewFileBaseName(), _previewNumber(page));
}

QString XmlSpool::queryThumbnailFileName(int page) const
{
    return _pageName(c_pageFile, getThumbnailFileBaseName(), _previewNumber(page));
}

QString XmlSpool::querySeparationJpegFileName(int n) const
{
    // The number goes into the name as given, without the shift that page images get for core
    // index 1.
    return _pageName(c_sepFile, getPreviewFileBaseName(), n);
}

QString XmlSpool::querySeparationThumbnailFileName(int n) const
{
    return _pageName(c_sepFile, getThumbnailFileBaseName(), n);
}

QString XmlSpool::queryCmykFileNameC(int n) const
{
    // The plates of the preview share the base name of the page images and are told apart by
    // extension: number 2 gives "Preview_002.c" with the default base.
    return _pageName(c_cFile, getPreviewFileBaseName(), n);
}

QString XmlSpool::queryCmykFileNameM(int n) const
{
    return _pageName(c_mFile, getPreviewFileBaseName(), n);
}

QString XmlSpool::queryCmykFileNameY(int n) const
{
    return _pageName(c_yFile, getPreviewFileBaseName(), n);
}

QString XmlSpool::queryCmykFileNameK(int n) const
{
    return _pageName(c_kFile, getPreviewFileBaseName(), n);
}

QString XmlSpool::queryPreCmykFileNameC(int n) const
{
    // Same patterns with another base, so these files can lie beside the preview plates:
    // "PreSep_002.c" with the default base.
    return _pageName(c_cFile, getPreSeparationFileBaseName(), n);
}

QString XmlSpool::queryPreCmykFileNameM(int n) const
{
    return _pageName(c_mFile, getPreSeparationFileBaseName(), n);
}

QString XmlSpool::queryPreCmykFileNameY(int n) const
{
    return _pageName(c_yFile, getPreSeparationFileBaseName(), n);
}

QString XmlSpool::queryPreCmykFileNameK(int n) const
{
    return _pageName(c_kFile, getPreSeparationFileBaseName(), n);
}

// Fills gaps without replacing values already present, so a second call changes no field that the
// first one filled. The core index, the creation date and the six colour flags get no default and
// stay absent.
void XmlSpool::_setDefaults()
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    // The document is marked with the class version, which is why fillRefusedValues has to save
    // and restore the stored one.
    i_sFileVersion = i_sPropVersion;
    auto fillText = [](QString &field, const char *value) {
        // The test is for null, not for empty: a text deliberately set to an empty string is kept.
        if (field.isNull())
            field = QString::fromLatin1(value);
    };
    fillText(i_sFormat, "");
    fillText(i_sTitle, "");
    fillText(i_sDscTitle, "");
    fillText(i_sDscCreater, "");
    fillText(i_sBmfFileBase, "page");
    fillText(i_sPrevFileBase, "Preview");
    fillText(i_sThumbFileBase, "Thumbnail");
    fillText(i_sPreSepFileBase, "PreSep");
    fillText(i_sJobMemo, "");
    if (!i_cdClient) i_cdClient = 0;
    if (!i_cdOsxApp) i_cdOsxApp = 0;
    if (!i_zSpoolFile) i_zSpoolFile = 0;
    if (!i_dpiScan) i_dpiScan = 0.0;
    if (!i_dpiFeed) i_dpiFeed = 0.0;
    // Pages default to 1, whereas queryPages answers 0 as long as the field is absent.
    if (!i_nPages) i_nPages = 1;
    // One dot each way keeps the default size from being empty.
    if (!i_dmPaper) i_dmPaper = QSize(1, 1);
    if (!i_dmPreview) i_dmPreview = QSize(1, 1);
    if (!i_tmAnalyze) i_tmAnalyze = 0;
    if (!i_tmPreRip) i_tmPreRip = 0;
    if (!i_tmJpeg) i_tmJpeg = 0;
}

void XmlSpool::fillRefusedValues()
{
    // Read before the defaults are filled, since _setDefaults overwrites the version; putting it
    // back keeps the document marked with the version it was stored with.
    const QString stored = get_VERSION();
    _setDefaults();
    set_VERSION(stored);
}

bool XmlSpool::_versionChange(const QString &storedVersion, const QString &classVersion)
{
    // Before 1.03 no core index was kept: such jobs came from another engine core.
    if (_isVersionBelow(storedVersion, 1.03f)) {
        // A document of version 1.02 gets index 0 even if a value was read, so its preview names
        // use the page number unchanged and its page size comes from the paper size. One of
        // version 1.03 or later keeps its index.
        std::lock_guard<std::recursive_mutex> guard(i_oLock);
        i_idxSpooled = 0;
    }
    return AbXmlProperty::_versionChange(storedVersion, classVersion);
}

} // namespace kelp::jobmodel
