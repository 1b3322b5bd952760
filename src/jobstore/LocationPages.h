// Placement view of a layout holding one job printed page by page (colour and application-
// separated layouts). Made by LayoutDir::createLocationPages; see AbLocation for the threading.
#pragma once

#include "jobstore/AbLocation.h"

#include <QtCore/QList>

#include <memory>

namespace kelp::jobmodel {
class PositionJob;
class XmlEdit;
} // namespace kelp::jobmodel

namespace kelp::jobstore {

class JobDir;

class LocationPages : public AbLocation, public virtual kelp::vex::IfVexLocationPages {
public:
    // Finds the job of position 0 through the directory controller of the layout's method;
    // throws std::runtime_error when the job or its RIP information or edit parameters are
    // missing.
    explicit LocationPages(LayoutDir &layoutDir);
    ~LocationPages() override;

    virtual QList<int> queryPages();
    virtual int queryPageScanCount();
    virtual int queryPageRippedScanSize(int dpi);
    virtual int queryPageRippedFeedSize(int dpi);
    // 1 only when the edit parameters nest pages and more than one page was ripped.
    virtual int queryPageNest();
    virtual int queryPageMarginScan(int dpi);
    virtual int queryPageMarginFeed(int dpi);
    virtual int queryPageEditedScanSize();
    virtual int queryPageEditedFeedSize();
    virtual qint64 queryPageCmykFileSize();
    virtual QString queryPageCmykFilePath(int page);
    virtual bool queryPageClearPlate(int page);
    virtual qint64 queryPageBinaryFileSize();
    virtual QString queryPageBinaryFilePath(int page);
    // 0: the one job sits at the bound's origin.
    virtual int queryJobOffsetScan(int dpi, int index);
    virtual int queryJobOffsetFeed(int dpi, int index);
    virtual int queryDuplicateScanCount();
    virtual int queryDuplicatePitchScan(int dpi);
    virtual int queryDuplicatePitchFeed(int dpi);
    virtual bool queryDuplicateNest();
    virtual int queryDuplicateMarginScan(int dpi);
    virtual int queryDuplicateMarginFeed(int dpi);
    virtual int queryDuplicateIntervalWay();
    virtual int queryDuplicateCount();
    virtual QString queryCpsiLogFilePath();
    virtual bool queryClearPlate();
    virtual void notifyPagePrintPlate(int page, int plate, bool printed);
    virtual void notifyPageEditedScanSize(int width);
    virtual void notifyPageEditedFeedSize(int height);
    virtual void notifyPageCmykFileSize(qint64 size);
    virtual void notifyPageBinaryFileSize(qint64 size);
    virtual void notifyInkUsed(int ink, int amount);
    virtual JobDir *getJobDir() const;

protected:
    QRect _initBound(int dpiScan, int dpiFeed) override;
    void _checkSpecialColorComposition() override;
    virtual bool _checkClearPlate(int page);
    virtual bool _checkClearPlate();

    // The copy grid of one page (steps shared with the layer views): cols x rows copies of
    // pw x ph, by pitch or by margin.
    QSize _copyBlock(int dpiScan, int dpiFeed);
    // The bound of that grid placed at the job's offset (the layer views print one page).
    QRect _copyBound(int dpiScan, int dpiFeed);

    std::shared_ptr<jobmodel::PositionJob> i_posJob;
    std::shared_ptr<JobDir> i_dirJob;
    jobmodel::XmlRip *i_infRip = nullptr;
    jobmodel::XmlEdit *i_prmEdit = nullptr;
};

} // namespace kelp::jobstore
