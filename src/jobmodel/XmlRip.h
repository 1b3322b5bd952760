// The RIP results of a job ("RipInfo.xml") or of one tile ("TileInfo_CC_RR.xml"): pages to rip,
// raster sizes and names, ink use, printing plates and step times. Owned by its job folder; any
// thread (the engine reports on a channel worker): one lock guards every accessor, and a save
// takes the process-wide XML lock before it.
#pragma once

#include "settings/AbXmlProperty.h"

#include "vex/VexJobDocs.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QSize>
#include <QtCore/QString>

#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace kelp::settings {
class BeanClass;
}

namespace kelp::jobmodel {

class XmlRip : public settings::AbXmlProperty, public kelp::vex::IfVexRip {
public:
    static constexpr const char *JAVA_NAME = "rip.properties.XmlRip";
    static constexpr const char *MY_FILE_NAME = "RipInfo.xml";
    static constexpr const char *MY_VERSION = "1.01";
    static constexpr const char *TILE_INFO_NAME = "TileInfo";
    static constexpr const char *TILE_FILE_NAME = "Tile";
    static constexpr const char *CMYK_EXTENSION = "cmyk";
    static constexpr const char *BINARY_EXTENSION = "bin";
    static constexpr const char *DEFAULT_BASE_NAME = "Rip";

    using InkMap = std::map<int, int>;
    using PlateMap = std::map<int, bool>;
    using PagePlateMap = std::map<int, PlateMap>;
    // The most plates a page has: the largest ink set of the model tables (inner models have 8).
    static constexpr int MAX_PAGE_PLATES = 8;

    XmlRip();
    ~XmlRip() override;

    static const settings::BeanClass &xmlRipClass();
    // "TileInfo_{0,number,##00}_{1,number,##00}.xml": column across, row along, both from 1.
    static QString getFileName(int column, int row);

    const settings::BeanClass &beanClass() const override { return xmlRipClass(); }
    std::unique_ptr<settings::AbXmlProperty> clone() const override;
    bool equals(const settings::AbXmlProperty *other) const override;
    void copy(settings::AbXmlProperty *target) const override;
    // The defaults of the values the load refused as damage; the stored version stays.
    void fillRefusedValues() override;

    // Stored properties; absent is std::nullopt (or a null text). Every getter hands out a copy.
    std::optional<QList<int>> getPages() const;
    void setPages(const std::optional<QList<int>> &pages);
    std::optional<InkMap> getInkUsed() const;
    void setInkUsed(const std::optional<InkMap> &inkUsed);
    std::optional<PagePlateMap> getPrintPlate() const;
    void setPrintPlate(const std::optional<PagePlateMap> &printPlate);
    std::optional<QPoint> getTileNumber() const;
    void setTileNumber(const std::optional<QPoint> &tileNumber);
    std::optional<qint64> getTimeRIP() const;
    void setTimeRIP(std::optional<qint64> ms);
    std::optional<qint64> getTimeEdtSep() const;
    void setTimeEdtSep(std::optional<qint64> ms);
    std::optional<qint64> getTimeCmdPrn() const;
    void setTimeCmdPrn(std::optional<qint64> ms);
    std::optional<qint64> getTimeRIPnPrn() const;
    void setTimeRIPnPrn(std::optional<qint64> ms);
    std::optional<QDateTime> getDate() const;
    void setDate(const std::optional<QDateTime> &date);
    QString getCmykFileBaseName() const;
    void setCmykFileBaseName(const QString &name);
    std::optional<qint64> getCmykFileSize() const;
    void setCmykFileSize(std::optional<qint64> bytes);
    std::optional<QSize> getEditedSize() const;
    void setEditedSize(const std::optional<QSize> &size);
    QString getBinaryFileBaseName() const;
    void setBinaryFileBaseName(const QString &name);
    std::optional<qint64> getBinaryFileSize() const;
    void setBinaryFileSize(std::optional<qint64> bytes);

    // Engine reports.
    void notifyCmykFileSize(qint64 bytes) override;
    void notifyBinaryFileSize(qint64 bytes) override;
    void notifyEditedScanSize(int width) override;
    void notifyEditedFeedSize(int height) override;
    void notifyInkUsed(int ink, int amount) override;
    void notifyPrintPlate(int page, int plate, bool print) override;

    // Engine queries. Absent numbers answer 0.
    std::optional<QList<int>> queryPages() const override;
    int queryTileScanNumber() const;
    int queryTileFeedNumber() const;
    int queryEditedScanSize() const;
    int queryEditedFeedSize() const;
    qint64 queryCmykFileSize() const;
    qint64 queryBinaryFileSize() const;
    QString queryCmykFileName(int page) const override;
    QString queryBinaryFileName(int page) const override;
    QString queryTileCmykFileName() const override;
    QString queryTileBinaryFileName() const override;
    QString queryCpsiLogFileName() const;
    // The plates of one page; none when nothing was reported for it.
    std::optional<PlateMap> getPagePrintPlate(int page) const;

    // Forgets what the engine produced; pages, tile number, times and base names stay.
    void clearRippedInfo();
    // The four times to 0 and the date removed.
    void clearTimeInfo();
    void resetForPrinterChange();

protected:
    XmlRip(const XmlRip &other);
    void _setDefaults() override;

private:
    struct Values {
        std::optional<QList<int>> i_iPage_a;
        std::optional<InkMap> i_mpInkUsed;
        std::optional<PagePlateMap> i_mpPrintPlate;
        std::optional<QPoint> i_ptTileNumber;
        std::optional<qint64> i_tmRip;
        std::optional<qint64> i_tmEdtSep;
        std::optional<qint64> i_tmCmdPrn;
        std::optional<qint64> i_tmRipNPrn;
        std::optional<QDateTime> i_dtDate;
        QString i_sCmykFileBaseName;
        std::optional<qint64> i_zCmykFile;
        std::optional<QSize> i_dmEditedSize;
        QString i_sBinaryFileBaseName;
        std::optional<qint64> i_zBinaryFile;
    };

    Values _values() const;
    QString _tileRasterName(const char *extension) const;

    mutable std::recursive_mutex i_oLock;
    Values i_oValues;
};

} // namespace kelp::jobmodel
