// The spool information document "SpoolInfo.xml" of a job folder (and the template of a saved
// print condition): what intake and the engine learned about the input file. Owned by its job
// folder handle; any thread: the accessors, reports and queries take the document's own lock.
#pragma once

#include "settings/AbXmlProperty.h"

#include "vex/VexJobDocs.h"

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QSize>
#include <QtCore/QString>

#include <memory>
#include <mutex>
#include <optional>

namespace kelp::foundation {
// A declaration is enough for a return type; code that calls queryPaperSizeMm must include the
// full header.
class DimDouble;
}

namespace kelp::settings {
class BeanClass;
}

namespace kelp::jobmodel {

class DocumentProperty;

// Each stored value can be absent, and the class offers two views of it: the getters show the
// absence, the queries replace it with zero or false where the value is a number, a size or a
// flag. Setters and reports replace a value without checking its range; the limits are applied
// when a document is loaded.
class XmlSpool : public settings::AbXmlProperty, public kelp::vex::IfVexSpool {
public:
    // The name under which xmlSpoolClass registers the type. Stored documents depend on it, so it
    // must not follow a renaming of the C++ class.
    static constexpr const char *JAVA_NAME = "rip.properties.XmlSpool";
    static constexpr const char *MY_FILE_NAME = "SpoolInfo.xml";
    // The constructor takes this as the class version and _setDefaults stamps it on the document.
    // A change of the stored form that needs conversion belongs in _versionChange, as with the
    // step at 1.03.
    static constexpr const char *MY_VERSION = "1.05";

    // Format codes of queryFormat, in the order they are tried.
    static constexpr int FORMAT_UNKNOWN = 0;
    // The codes from here on equal the position in the format table of the source file plus one,
    // so the two lists must be extended together and in the same order.
    static constexpr int FORMAT_PS = 1;
    static constexpr int FORMAT_EPS = 2;
    static constexpr int FORMAT_PDF = 3;
    static constexpr int FORMAT_TIFF = 4;
    static constexpr int FORMAT_BMP = 5;
    static constexpr int FORMAT_JPEG = 6;
    static constexpr int FORMAT_HPGL = 7;
    static constexpr int FORMAT_VQX = 8;

    XmlSpool();
    ~XmlSpool() override;

    static QString getFileName() { return QString::fromLatin1(MY_FILE_NAME); }
    // Returns one shared description for all documents of this type; the reference stays valid for
    // the life of the program.
    static const settings::BeanClass &xmlSpoolClass();

    const settings::BeanClass &beanClass() const override { return xmlSpoolClass(); }
    // The caller owns the result, which has its own lock and can be changed without affecting this
    // document.
    std::unique_ptr<settings::AbXmlProperty> clone() const override;
    // Base file names are compared without regard to case, the other texts exactly.
    bool equals(const settings::AbXmlProperty *other) const override;
    // Locks both documents for the whole transfer, so other threads that use the lock see the
    // target before or after it, not in between.
    void copy(settings::AbXmlProperty *target) const override;
    // The defaults of the values the load refused as damage; the stored version stays.
    void fillRefusedValues() override;

// Defines a getter that returns a copy made under the lock and a setter that replaces the text. A
// null text means absent, and _setDefaults may later fill it.
#define KELP_SPOOL_TEXT(Name, field)                                                             \
    QString get##Name() const                                                                    \
    {                                                                                            \
        std::lock_guard<std::recursive_mutex> guard(i_oLock);                                   \
        return field;                                                                            \
    }                                                                                            \
    void set##Name(const QString &value)                                                        \
    {                                                                                            \
        std::lock_guard<std::recursive_mutex> guard(i_oLock);                                   \
        field = value;                                                                           \
    }
// The same pair for values with an explicit absent state: passing std::nullopt clears the field.
// Separate calls lock separately, so two getters in a row may straddle an engine report.
#define KELP_SPOOL_VALUE(Type, Name, field)                                                      \
    std::optional<Type> get##Name() const                                                        \
    {                                                                                            \
        std::lock_guard<std::recursive_mutex> guard(i_oLock);                                   \
        return field;                                                                            \
    }                                                                                            \
    void set##Name(std::optional<Type> value)                                                   \
    {                                                                                            \
        std::lock_guard<std::recursive_mutex> guard(i_oLock);                                   \
        field = value;                                                                           \
    }
    // The list also generates an optional setter for SpoolFileSize next to the 64-bit one below. A
    // plain integer argument picks the 64-bit overload and is capped, while std::nullopt picks the
    // optional one and clears the size.
    KELP_SPOOL_TEXT(Format, i_sFormat)
    KELP_SPOOL_TEXT(Title, i_sTitle)
    KELP_SPOOL_TEXT(DscTitle, i_sDscTitle)
    KELP_SPOOL_TEXT(DscCreater, i_sDscCreater)
    KELP_SPOOL_TEXT(BmfFileBaseName, i_sBmfFileBase)
    KELP_SPOOL_TEXT(PreviewFileBaseName, i_sPrevFileBase)
    KELP_SPOOL_TEXT(ThumbnailFileBaseName, i_sThumbFileBase)
    KELP_SPOOL_TEXT(PreSeparationFileBaseName, i_sPreSepFileBase)
    KELP_SPOOL_TEXT(JobMemo, i_sJobMemo)
    KELP_SPOOL_VALUE(int, ClientType, i_cdClient)
    KELP_SPOOL_VALUE(int, OsxAppType, i_cdOsxApp)
    KELP_SPOOL_VALUE(int, Spooled, i_idxSpooled)
    KELP_SPOOL_VALUE(int, SpoolFileSize, i_zSpoolFile)
    KELP_SPOOL_VALUE(QDateTime, Date, i_dtCreate)
    KELP_SPOOL_VALUE(double, ScanDpi, i_dpiScan)
    KELP_SPOOL_VALUE(double, FeedDpi, i_dpiFeed)
    KELP_SPOOL_VALUE(int, Pages, i_nPages)
    KELP_SPOOL_VALUE(QSize, PaperSize, i_dmPaper)
    KELP_SPOOL_VALUE(QSize, PreviewSize, i_dmPreview)
    KELP_SPOOL_VALUE(bool, RgbVector, i_bRgbVector)
    KELP_SPOOL_VALUE(bool, RgbRaster, i_bRgbRaster)
    KELP_SPOOL_VALUE(bool, CmykVector, i_bCmykVector)
    KELP_SPOOL_VALUE(bool, CmykRaster, i_bCmykRaster)
    KELP_SPOOL_VALUE(bool, GrayVector, i_bGrayVector)
    KELP_SPOOL_VALUE(bool, GrayRaster, i_bGrayRaster)
    KELP_SPOOL_VALUE(qint64, TimeAnalyze, i_tmAnalyze)
    KELP_SPOOL_VALUE(qint64, TimePreRIP, i_tmPreRip)
    KELP_SPOOL_VALUE(qint64, TimeJpeg, i_tmJpeg)
#undef KELP_SPOOL_TEXT
#undef KELP_SPOOL_VALUE

    // The size of a file that may reach 2 GiB or more: the stored integer stays 32 bits wide (so
    // older readers keep reading it) and holds the largest value it can instead of wrapping.
    void setSpoolFileSize(qint64 bytes);

    // Pages of a job printed separated ("Rp"): four plates per page. Not stored.
    std::optional<int> getRipSepPages() const;

    // Engine reports.
    void notifyTitle(const QString &title) override;
    void notifyResolutions(double scanDpi, double feedDpi) override;
    // Dots in the scan direction come first, then dots in the feed direction; the preview report
    // uses the same order.
    void notifyPaperSizes(int width, int height) override;
    void notifyPreviewSizes(int width, int height) override;
    void notifyPages(int count) override;
    void notifyClientType(int kind);
    // Expects the upper-case spelling of the format table, because queryFormat compares exactly.
    void notifyFormat(const QString &format) override;
    void notifyBmfFileBase(const QString &base) override;
    // The raw comment bytes are kept in memory only; the stored titles stay as they are.
    void notifyDscTitle(const QByteArray &bytes) override;
    void notifyDscCreater(const QByteArray &bytes) override;
    // Returns the bytes of the last report, empty if there was none; a loaded document has none
    // either, as they are not stored.
    QByteArray getDscTitleBytes() const;
    QByteArray getDscCreaterBytes() const;

    // Derived queries.
    int queryFormat() const override;
    // Answers 0 for an unknown count; getPages tells that apart from a stored 0.
    int queryPages() const override;
    int queryClientType() const;
    int queryOsxAppType() const;
    int querySpoolFileSize() const;
    int queryPaperScan() const;
    int queryPaperFeed() const;
    int queryPreviewScan() const override;
    int queryPreviewFeed() const override;
    double queryScanResolution() const override;
    double queryFeedResolution() const override;
    // Computes both directions from one consistent set of values. Use it instead of the two single
    // queries when width and height must belong together.
    foundation::DimDouble queryPaperSizeMm() const;
    double queryPaperScanMm() const;
    double queryPaperFeedMm() const;
    bool queryRgbVector() const;
    bool queryRgbRaster() const;
    bool queryCmykVector() const;
    bool queryCmykRaster() const;
    bool queryGrayVector() const;
    bool queryGrayRaster() const;
    QString queryCreater() const;
    QString queryJobMemo() const;
    QString queryPrevFileBase() const;
    QString queryThumbnailFileBase() const;
    QString queryPreSeparationFileBase() const;
    QString queryBmfFileBase() const override;
    QString queryCpsiLogFileName() const;

    // File names of a page.
    QString queryJpegFileName(int page) const;
    // Takes a page counted from 1 and applies the same shift as the preview name, so the image and
    // its thumbnail carry the same number.
    QString queryThumbnailFileName(int page) const;
    // Takes the number exactly as it appears in the file name, unlike the page queries above.
    QString querySeparationJpegFileName(int n) const;
    QString querySeparationThumbnailFileName(int n) const;
    QString queryCmykFileNameC(int n) const;
    QString queryCmykFileNameM(int n) const;
    QString queryCmykFileNameY(int n) const;
    QString queryCmykFileNameK(int n) const;
    // The pre-separation names use their own base, so changing the preview base leaves them as
    // they are.
    QString queryPreCmykFileNameC(int n) const;
    QString queryPreCmykFileNameM(int n) const;
    QString queryPreCmykFileNameY(int n) const;
    QString queryPreCmykFileNameK(int n) const;

protected:
    // Protected so that outside code copies through clone(), which keeps the dynamic type.
    XmlSpool(const XmlSpool &other);

    void _setDefaults() override;
    // Adjusts values to the current meaning before the base class does its part of the version
    // change.
    bool _versionChange(const QString &storedVersion, const QString &classVersion) override;

private:
    // Lets the property rows reach the private members that they are bound to.
    friend class DocumentProperty;

    // The page number in preview names: 0-based for jobs the "Orb" core spooled.
    int _previewNumber(int page) const;
    static QString _pageName(const char *pattern, const QString &base, int number);

    // Mutable because const getters and queries lock it too. Being recursive, it lets a method
    // that holds it call another one that locks again.
    mutable std::recursive_mutex i_oLock;

    // A null text marks an absent value, as std::nullopt does for the optionals; an empty text
    // counts as present.
    QString i_sFormat;
    QString i_sTitle;
    QString i_sDscTitle;
    QString i_sDscCreater;
    std::optional<int> i_cdClient;
    std::optional<int> i_cdOsxApp;
    // Value 1 selects preview numbers from 0 and the preview raster as page size; other values, or
    // none, select the page number as given and the paper size. It gets no default, but documents
    // below version 1.03 are set to 0.
    std::optional<int> i_idxSpooled;
    // Holds at most 2147483647, so that value may stand for a larger file.
    std::optional<int> i_zSpoolFile;
    std::optional<QDateTime> i_dtCreate;
    // The scan resolution belongs to the widths of the sizes below and the feed resolution to
    // their heights; the two may differ.
    std::optional<double> i_dpiScan;
    std::optional<double> i_dpiFeed;
    std::optional<int> i_nPages;
    std::optional<QSize> i_dmPaper;
    std::optional<QSize> i_dmPreview;
    QString i_sBmfFileBase;
    QString i_sPrevFileBase;
    QString i_sThumbFileBase;
    QString i_sPreSepFileBase;
    // The six flags stay absent until something sets them; the queries report that as false, the
    // getters as std::nullopt.
    std::optional<bool> i_bRgbVector;
    std::optional<bool> i_bRgbRaster;
    std::optional<bool> i_bCmykVector;
    std::optional<bool> i_bCmykRaster;
    std::optional<bool> i_bGrayVector;
    std::optional<bool> i_bGrayRaster;
    std::optional<qint64> i_tmAnalyze;
    std::optional<qint64> i_tmPreRip;
    std::optional<qint64> i_tmJpeg;
    QString i_sJobMemo;

    // Unstored: the comment bytes as the engine last reported them.
    QByteArray i_byDscTitle;
    QByteArray i_byDscCreater;
};

} // namespace kelp::jobmodel
