/*
 * Works out where one layout's print lies, in printer dots, and whether it needs overprint or
 * clear ink. Clip queries read the area document directly; bound queries go through _bound, which
 * has the subclass's _initBound compute a rectangle and keeps it. The overprint and clear queries
 * run the subclass's _checkSpecialColorComposition and then return the flag it left. The other
 * methods are building blocks for those two subclass steps: placement and union for the bound,
 * first job, ink codes and plate lookups for the flags. One recursive lock covers the kept bound
 * and both flags.
 */
#include "jobstore/AbLocation.h"

#include "jobstore/AbDirControler.h"
#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"

#include "jobmodel/AbXmlArea.h"
#include "jobmodel/PositionJob.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlPrint.h"
#include "jobmodel/XmlRip.h"

#include "settings/AbModelControler.h"
#include "settings/AbPropModel.h"
#include "settings/Controlers.h"

#include "foundation/native/AbRipNativeParent.h"
#include "foundation/ClassUtil.h"
#include "foundation/logging/InkLiteral.h"
#include "foundation/lang/NameCheck.h"
#include "foundation/values/PtDouble.h"
#include "foundation/values/SizeCalc.h"

#include <QtCore/QDir>

#include <algorithm>
#include <stdexcept>

namespace kelp::jobstore {

AbLocation::AbLocation(LayoutDir &layoutDir)
    : i_dirLayout(layoutDir),
      i_prmPrint(layoutDir.getPrintParam()),
      i_prmArea(layoutDir.getAreaParam()),
      i_prmLayout(layoutDir.getLayoutParam())
{
    // Later methods use the print, area and layout pointers mostly without a null test, so an
    // object must not come into being with one missing.
    if (!i_prmPrint || !i_prmArea || !i_prmLayout)
        throw std::runtime_error("layout documents missing in " +
                                 layoutDir.getThisDir().toStdString());
}

AbLocation::~AbLocation() = default;

bool AbLocation::queryOverPrint()
{
    // Held from the check to the return, because the check may rewrite both flags and another
    // thread must not read one halfway through.
    std::scoped_lock guard(i_oLock);
    _checkSpecialColorComposition();
    return i_bOverPrint;
}

bool AbLocation::queryClearPrint()
{
    std::scoped_lock guard(i_oLock);
    _checkSpecialColorComposition();
    return i_bClearPrint;
}

bool AbLocation::queryClipAccepted()
{
    return i_prmLayout && i_prmLayout->queryClipAccepted();
}

bool AbLocation::notifyPrintLog(int level, const QString &text, const QString &file, int line)
{
    foundation::AbRipNativeParent::logNotified(i_dirLayout.getPrintLogger(), level, text, file,
                                               line);
    // A fixed answer: nothing about the logging itself is reported back.
    return true;
}

QString AbLocation::queryLayoutWorkDir() const
{
    return i_dirLayout.getWrkDir();
}

// The caller passes the resolution of the axis asked about: feed for Y and Feed, scan for X and
// Scan.
int AbLocation::queryClipY(int dpi) const { return i_prmArea->queryAreaY(dpi); }
int AbLocation::queryClipX(int dpi) const { return i_prmArea->queryAreaX(dpi); }
int AbLocation::queryClipScan(int dpi) const { return i_prmArea->queryAreaScan(dpi); }
int AbLocation::queryClipFeed(int dpi) const { return i_prmArea->queryAreaFeed(dpi); }

const QRect &AbLocation::_bound(int dpiScan, int dpiFeed)
{
    std::scoped_lock guard(i_oLock);
    // The value is stored only once _initBound has returned, so if it throws, the next query
    // computes again.
    if (!i_rctBound)
        i_rctBound = _initBound(dpiScan, dpiFeed);
    return *i_rctBound;
}

int AbLocation::queryBoundY(int dpiScan, int dpiFeed) { return _bound(dpiScan, dpiFeed).y(); }
int AbLocation::queryBoundX(int dpiScan, int dpiFeed) { return _bound(dpiScan, dpiFeed).x(); }
int AbLocation::queryBoundScan(int dpiScan, int dpiFeed)
{
    return _bound(dpiScan, dpiFeed).width();
}
int AbLocation::queryBoundFeed(int dpiScan, int dpiFeed)
{
    return _bound(dpiScan, dpiFeed).height();
}

// Policy 0 puts the item's near edge on area + origin + offset, policy 2 its far edge, and other
// values its middle. With area 100, origin 50, offset 20 and width 40, x becomes 170, 130 or 150.
QRect AbLocation::_getAbsoluteJobRect(int dpiScan, int dpiFeed,
                                      const std::optional<foundation::PtDouble> &offsetMm,
                                      const QSize &size) const
{
    const int w = size.width();
    const int h = size.height();
    // Offsets are in millimetres and each axis converts with its own resolution; a missing offset
    // counts as 0.
    const int offX = offsetMm ? foundation::SizeCalc::dot(offsetMm->getX(), dpiScan) : 0;
    const int offY = offsetMm ? foundation::SizeCalc::dot(offsetMm->getY(), dpiFeed) : 0;
    const int areaX = i_prmArea->queryAreaX(dpiScan);
    const int orgX = i_prmArea->queryOrgX(dpiScan);
    const int areaY = i_prmArea->queryAreaY(dpiFeed);
    const int orgY = i_prmArea->queryOrgY(dpiFeed);
    int x = 0;
    switch (i_prmArea->queryPlacePolicyScan()) {
    case 0:
        x = areaX + orgX + offX;
        break;
    case 2:
        x = areaX + orgX + offX - w;
        break;
    default:
        // Without a scan origin the offset alone; scan centring places the bound later.
        x = orgX == -1 ? offX : areaX + orgX + offX - w / 2;
        break;
    }
    int y = 0;
    switch (i_prmArea->queryPlacePolicyFeed()) {
    case 0:
        y = areaY + orgY + offY;
        break;
    case 2:
        y = areaY + orgY + offY - h;
        break;
    default:
        // The halving drops a half dot: a height of 41 starts 20 dots before the point.
        y = areaY + orgY + offY - h / 2;
        break;
    }
    return QRect(x, y, w, h);
}

QRect AbLocation::_centeringScanBound(const QRect &bound, int dpiScan) const
{
    QRect result = bound;
    // moveLeft shifts the whole rectangle and keeps its width. With area x 100, area scan 1000 and
    // bound width 300, the left edge lands at 100 + 500 - 150 = 450.
    if (i_prmArea->queryOrgX(dpiScan) == -1 && i_prmArea->queryPlacePolicyScan() == 1)
        result.moveLeft(i_prmArea->queryAreaX(dpiScan) + i_prmArea->queryAreaScan(dpiScan) / 2 -
                        bound.width() / 2);
    return result;
}

QRect AbLocation::_unionBound(const QList<QRect> &items, QList<QPoint> &offsets,
                              int dpiScan) const
{
    offsets.clear();
    // Tested before first() is called, which needs at least one item; offsets stays empty as well.
    if (items.isEmpty())
        return _centeringScanBound(QRect(), dpiScan);
    int left = items.first().x();
    int top = items.first().y();
    // Edges are x + width, not QRect::right(), which is one dot less. Items at x 10 width 20 and x
    // 25 width 30 give left 10, right 55, width 45 and x offsets 0 and 15.
    int right = left + items.first().width();
    int bottom = top + items.first().height();
    for (const QRect &r : items) {
        left = std::min(left, r.x());
        top = std::min(top, r.y());
        right = std::max(right, r.x() + r.width());
        bottom = std::max(bottom, r.y() + r.height());
    }
    // Offsets follow the order of items and are relative to the union's corner, so they still hold
    // after centring moves the bound.
    for (const QRect &r : items)
        offsets.append(QPoint(r.x() - left, r.y() - top));
    return _centeringScanBound(QRect(left, top, right - left, bottom - top), dpiScan);
}

bool AbLocation::_isCompositionableModel() const
{
    const settings::AbModelControler *models = settings::Controlers::getModelControler();
    // Without a model controller, or a property for this printer number, the model counts as
    // composing nothing.
    const std::shared_ptr<settings::AbPropModel> model =
        models ? models->getModelProperty(i_prmPrint->getPrinterNo()) : nullptr;
    return model &&
           (model->isSimultaneouslyCompositionable() || model->isLayeredCompositionable());
}

QList<int> AbLocation::_getSpecialInkCodes() const
{
    if (i_prmPrint->querySpecialColorset() <= 0)
        return {};
    return i_prmPrint->querySpecialColorsetInkCode();
}

bool AbLocation::_isClearPlatePrinted(const jobmodel::XmlRip *rip, int page,
                                      const QList<int> &inkCodes)
{
    if (rip == nullptr)
        return false;
    const std::optional<jobmodel::XmlRip::PlateMap> plates = rip->getPagePrintPlate(page);
    if (!plates)
        return false;
    for (int code : inkCodes) {
        if (!foundation::InkLiteral::isClearInk(code))
            continue;
        // A clear code missing from the page's map, or held there as false, does not end the
        // search; the next code is tried.
        const auto it = plates->find(code);
        if (it != plates->end() && it->second)
            return true;
    }
    return false;
}

bool AbLocation::_isAnyClearPlatePrinted(const jobmodel::XmlRip *rip,
                                         const QList<int> &inkCodes)
{
    if (rip == nullptr)
        return false;
    const std::optional<jobmodel::XmlRip::PagePlateMap> pages = rip->getPrintPlate();
    if (!pages)
        return false;
    for (const auto &page : *pages)
        if (_isClearPlatePrinted(rip, page.first, inkCodes))
            return true;
    return false;
}

std::shared_ptr<JobDir> AbLocation::_findJobDir(const QString &key) const
{
    // The cast gives null both for no instance and for one of another class, so one test covers
    // both.
    auto *controler = dynamic_cast<AbDirControler *>(
        foundation::ClassUtil::getDirControlerInstance(i_dirLayout.getMethod()));
    if (controler == nullptr)
        throw std::runtime_error("no directory controller for the layout's method");
    // Tested before the lookup, so that a key made of several path parts never reaches the
    // controller.
    if (!foundation::NameCheck::isSingleComponent(key))
        throw std::runtime_error("no job named in the layout");
    std::shared_ptr<JobDir> job = controler->getJobDir(key);
    if (!job || job->getRipInfo() == nullptr)
        throw std::runtime_error("no RIP information for job " + key.toStdString());
    return job;
}

AbLocation::FirstJob AbLocation::_getFirstJob() const
{
    FirstJob job;
    job.position = i_prmLayout->getPosition(0);
    if (!job.position)
        throw std::runtime_error("no job in layout " + i_dirLayout.getThisDir().toStdString());
    // _findJobDir has already refused a job without RIP information, so only the edit parameters
    // need a test below. Both are plain pointers obtained from dir, which the result holds along
    // with them.
    job.dir = _findJobDir(job.position->getSubDir());
    job.rip = job.dir->getRipInfo();
    job.edit = job.dir->getEditParam();
    if (job.edit == nullptr)
        throw std::runtime_error("no edit parameters in " + job.dir->getThisDir().toStdString());
    return job;
}

std::optional<QList<int>> AbLocation::_startSpecialColorCheck()
{
    // Cleared before the early return, so a flag set by a previous check cannot survive it.
    i_bOverPrint = false;
    i_bClearPrint = false;
    if (!_isCompositionableModel())
        return std::nullopt;
    // An empty list differs from nullopt: the model does compose, but there are no codes for the
    // plate lookups to match.
    return _getSpecialInkCodes();
}

QString AbLocation::_filePath(const QString &folder, const QString &name)
{
    return folder + QDir::separator() + name;
}

} // namespace kelp::jobstore
