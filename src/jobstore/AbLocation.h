// Base of the print-time placement views: what the command-print library asks of a layout folder
// while it prints (bound and clip in printer dots, overprint and clear needs). Made for one print
// request by a LayoutDir factory and owned by the caller; called on the print channel's worker
// thread. The query and notify names are found by name by the outside libraries: keep them.
#pragma once

#include "vex/VexCmdPrn7.h"

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QString>

#include <memory>
#include <mutex>
#include <optional>

namespace kelp::foundation {
class PtDouble;
}

namespace kelp::jobmodel {
class AbXmlArea;
class PositionJob;
class XmlEdit;
class XmlLayout;
class XmlPrint;
class XmlRip;
} // namespace kelp::jobmodel

namespace kelp::jobstore {

class JobDir;
class LayoutDir;

class AbLocation : public virtual kelp::vex::IfVexLocation {
public:
    // Takes the folder's print, area and layout documents (loaded by the folder on first use);
    // throws std::runtime_error when one of them cannot be read.
    explicit AbLocation(LayoutDir &layoutDir);
    ~AbLocation() override;
    AbLocation(const AbLocation &) = delete;
    AbLocation &operator=(const AbLocation &) = delete;

    virtual bool queryOverPrint();
    virtual QString queryLayoutWorkDir() const;
    virtual int queryClipY(int dpi) const;
    virtual int queryClipX(int dpi) const;
    virtual int queryClipScan(int dpi) const;
    // -1 for an unlimited roll.
    virtual int queryClipFeed(int dpi) const;
    virtual bool queryClearPrint();
    // The layout document's leave to cut its jobs at the print area (the editor's Update).
    virtual bool queryClipAccepted();
    // Into the layout's print log ("Print.log" of the layout folder).
    bool notifyPrintLog(int level, const QString &text, const QString &file, int line) override;
    // The first bound query computes the bound with its resolutions; later ones return it as kept.
    virtual int queryBoundY(int dpiScan, int dpiFeed);
    virtual int queryBoundX(int dpiScan, int dpiFeed);
    virtual int queryBoundScan(int dpiScan, int dpiFeed);
    virtual int queryBoundFeed(int dpiScan, int dpiFeed);

protected:
    virtual QRect _initBound(int dpiScan, int dpiFeed) = 0;
    // The rectangle of an item of size dots placed at offsetMm by the area's policies and origin.
    virtual QRect _getAbsoluteJobRect(int dpiScan, int dpiFeed,
                                      const std::optional<foundation::PtDouble> &offsetMm,
                                      const QSize &size) const;
    virtual void _checkSpecialColorComposition() = 0;
    // Centres the bound across the area when the area has no scan origin and centres the scan.
    virtual QRect _centeringScanBound(const QRect &bound, int dpiScan) const;

    // The smallest rectangle holding every item, scan-centred; offsets receives each item's
    // place inside it (before centring). Views of several items build their bound with it.
    QRect _unionBound(const QList<QRect> &items, QList<QPoint> &offsets, int dpiScan) const;

    // Steps shared by the overprint and clear checks: whether the printer's model composes
    // special colours at all, and the ink codes of the print parameters' special colour set
    // (none when the set is 0 or cannot be found).
    bool _isCompositionableModel() const;
    QList<int> _getSpecialInkCodes() const;
    // Whether page records ink of a clear code of inkCodes as printed.
    static bool _isClearPlatePrinted(const jobmodel::XmlRip *rip, int page,
                                     const QList<int> &inkCodes);
    static bool _isAnyClearPlatePrinted(const jobmodel::XmlRip *rip, const QList<int> &inkCodes);
    // The job folder of key through the directory controller of the layout's method; throws
    // std::runtime_error when there is none or the folder lacks its RIP information.
    std::shared_ptr<JobDir> _findJobDir(const QString &key) const;
    // Position 0 of the layout with its job folder, RIP information and edit parameters; throws
    // std::runtime_error when one of them is missing.
    struct FirstJob {
        std::shared_ptr<jobmodel::PositionJob> position;
        std::shared_ptr<JobDir> dir;
        jobmodel::XmlRip *rip = nullptr;
        jobmodel::XmlEdit *edit = nullptr;
    };
    FirstJob _getFirstJob() const;
    // Clears both flags; the special ink codes, or none when the model composes no special
    // colours (the flags then stay cleared). Called under the view's lock.
    std::optional<QList<int>> _startSpecialColorCheck();
    // "{0}{1}{2}": folder, separator, name.
    static QString _filePath(const QString &folder, const QString &name);

    LayoutDir &i_dirLayout;
    jobmodel::XmlPrint *i_prmPrint = nullptr;
    jobmodel::AbXmlArea *i_prmArea = nullptr;
    jobmodel::XmlLayout *i_prmLayout = nullptr;
    std::optional<QRect> i_rctBound;
    bool i_bOverPrint = false;
    bool i_bClearPrint = false;
    mutable std::recursive_mutex i_oLock;

private:
    const QRect &_bound(int dpiScan, int dpiFeed);
};

} // namespace kelp::jobstore
