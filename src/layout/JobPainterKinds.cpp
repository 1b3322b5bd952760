// The painters of copies, pages and panels share the unit drawing of the plain painter
// and differ in their units; they are defined together.
#include "layout/JobPainterDuplicate.h"
#include "layout/JobPainterPages.h"
#include "layout/JobPainterPanel.h"

#include "layout/JobAffineMoveDuplicate.h"
#include "layout/JobAffineMovePages.h"
#include "layout/JobAffineMovePanel.h"
#include "layout/JobDrawer.h"

#include "editor/EditJobStructure.h"
#include "editor/JobSizeCalc.h"

#include "jobmodel/XmlEdit.h"

#include <QtGui/QPainter>

namespace kelp::layout {

using editor::JobSizeCalc;
using foundation::DimDouble;

namespace {

// A frame of the job's whole output whose right and bottom edges are those of the first unit.
QRectF wholeFrom(const QRectF &first, const QSizeF &whole)
{
    return QRectF(first.x() + first.width() - whole.width(),
                  first.y() + first.height() - whole.height(), whole.width(), whole.height());
}

} // namespace

// Copies.

JobPainterDuplicate::JobPainterDuplicate(const jobmodel::XmlPrint *print,
                                         const jobmodel::AbXmlArea *area, JobPtr job)
    : JobPainter(print, area, job, std::make_unique<JobAffineMoveDuplicate>(job, area, print))
{
}

JobAffineMoveDuplicate &JobPainterDuplicate::_move() const
{
    return static_cast<JobAffineMoveDuplicate &>(*i_afnMove);
}

QRectF JobPainterDuplicate::_getRect(int number, const gui::StrategicCanvas &viewer)
{
    _setTransformSize(JobSizeCalc::getDrawImageJobSize(i_strctEditJob.get()));
    _move().setDuplicateNumber(number);
    const foundation::PtDouble at = i_afnMove->getPosition(viewer);
    return QRectF(QPointF(at.getX(), at.getY()),
                  _toDots(viewer, JobSizeCalc::getJobSize(i_strctEditJob.get())));
}

QRectF JobPainterDuplicate::getJobRect(bool whole, const gui::StrategicCanvas &viewer)
{
    const QRectF first = _getRect(1, viewer);
    if (!whole)
        return first;
    return wholeFrom(first, _toDots(viewer, JobSizeCalc::getJobOutputSize(
                                                i_prmPrint, i_strctEditJob.get())));
}

void JobPainterDuplicate::_execute(const gui::StrategicCanvas &viewer, QPainter &g)
{
    const jobmodel::XmlEdit *edit = i_strctEditJob ? i_strctEditJob->getEditParam() : nullptr;
    if (edit == nullptr)
        return;
    const int count = edit->queryDuplicate();
    for (int n = 1; n <= count; ++n) {
        const QRectF rect = _getRect(n, viewer);
        if (_checkDrawArea(viewer, rect))
            _drawUnit(viewer, g, 1);
    }
}

SearchResult JobPainterDuplicate::searchPoint(const gui::StrategicCanvas &viewer,
                                              const QPointF &point)
{
    SearchResult result;
    result.eKind = SearchResult::Kind::Duplicate;
    result.sSubDir = i_strctEditJob ? i_strctEditJob->getSubDir() : QString();
    const jobmodel::XmlEdit *edit = i_strctEditJob ? i_strctEditJob->getEditParam() : nullptr;
    if (edit == nullptr)
        return result;
    const QPointF at = _toDrawPoint(viewer, point);
    const int count = edit->queryDuplicate();
    for (int n = 1; n <= count; ++n) {
        if (_getRect(n, viewer).contains(at)) {
            result.bHit = true;
            result.bWhole = n != 1;
            result.iFirst = n;
            break;
        }
    }
    return result;
}

// Pages.

JobPainterPages::JobPainterPages(const jobmodel::XmlPrint *print, const jobmodel::AbXmlArea *area,
                                 JobPtr job)
    : JobPainter(print, area, job, std::make_unique<JobAffineMovePages>(job, area, print))
{
}

JobAffineMovePages &JobPainterPages::_move() const
{
    return static_cast<JobAffineMovePages &>(*i_afnMove);
}

QRectF JobPainterPages::_getRect(int page, int copy, const gui::StrategicCanvas &viewer)
{
    _setTransformSize(JobSizeCalc::getDrawImageJobSize(i_strctEditJob.get()));
    _move().setPageNumber(page);
    _move().setDuplicateNumber(copy);
    const foundation::PtDouble at = i_afnMove->getPosition(viewer);
    return QRectF(QPointF(at.getX(), at.getY()),
                  _toDots(viewer, JobSizeCalc::getJobSize(i_strctEditJob.get())));
}

QRectF JobPainterPages::getJobRect(bool whole, const gui::StrategicCanvas &viewer)
{
    const QRectF first = _getRect(1, 1, viewer);
    if (!whole)
        return first;
    return wholeFrom(first, _toDots(viewer, JobSizeCalc::getJobOutputSize(
                                                i_prmPrint, i_strctEditJob.get())));
}

void JobPainterPages::_execute(const gui::StrategicCanvas &viewer, QPainter &g)
{
    const jobmodel::XmlEdit *edit = i_strctEditJob ? i_strctEditJob->getEditParam() : nullptr;
    if (edit == nullptr)
        return;
    const QList<int> pages = i_strctEditJob->getPrintPages(i_prmPrint);
    const int copies = edit->queryDuplicate();
    for (int p = 1; p <= pages.size(); ++p) {
        for (int c = 1; c <= copies; ++c) {
            const QRectF rect = _getRect(p, c, viewer);
            if (_checkDrawArea(viewer, rect))
                _drawUnit(viewer, g, pages[p - 1]);
        }
    }
}

SearchResult JobPainterPages::searchPoint(const gui::StrategicCanvas &viewer, const QPointF &point)
{
    SearchResult result;
    result.eKind = SearchResult::Kind::Pages;
    result.sSubDir = i_strctEditJob ? i_strctEditJob->getSubDir() : QString();
    const jobmodel::XmlEdit *edit = i_strctEditJob ? i_strctEditJob->getEditParam() : nullptr;
    if (edit == nullptr)
        return result;
    const QPointF at = _toDrawPoint(viewer, point);
    const int pages = static_cast<int>(i_strctEditJob->getPrintPages(i_prmPrint).size());
    const int copies = edit->queryDuplicate();
    for (int p = 1; p <= pages; ++p) {
        for (int c = 1; c <= copies; ++c) {
            if (_getRect(p, c, viewer).contains(at)) {
                result.bHit = true;
                result.bWhole = !(p == 1 && c == 1);
                result.iFirst = p;
                result.iSecond = c;
                return result;
            }
        }
    }
    return result;
}

// Panels.

JobPainterPanel::JobPainterPanel(const jobmodel::XmlPrint *print, const jobmodel::AbXmlArea *area,
                                 JobPtr job)
    : JobPainter(print, area, job, std::make_unique<JobAffineMovePanel>(job, area, print))
{
}

JobAffineMovePanel &JobPainterPanel::_move() const
{
    return static_cast<JobAffineMovePanel &>(*i_afnMove);
}

QRectF JobPainterPanel::_getRect(int scan, int feed, const gui::StrategicCanvas &viewer)
{
    const editor::EditJobStructure *job = i_strctEditJob.get();
    _setTransformSize(JobSizeCalc::getDrawImagePanelSize(job, scan, feed));
    _move().setPanelNm(JobSizeCalc::getScanPanelNm(job), JobSizeCalc::getFeedPanelNm(job), scan,
                       feed);
    const foundation::PtDouble at = i_afnMove->getPosition(viewer);
    return QRectF(QPointF(at.getX(), at.getY()),
                  _toDots(viewer, JobSizeCalc::getPanelSize(job, scan, feed)));
}

QRectF JobPainterPanel::getJobRect(bool whole, const gui::StrategicCanvas &viewer)
{
    const QRectF first = _getRect(1, 1, viewer);
    if (!whole)
        return first;
    return wholeFrom(first, _toDots(viewer, JobSizeCalc::getJobOutputSize(
                                                i_prmPrint, i_strctEditJob.get())));
}

QList<QPoint> JobPainterPanel::getDrawnPanels() const
{
    QList<QPoint> panels;
    const editor::EditJobStructure *job = i_strctEditJob.get();
    const jobmodel::XmlEdit *edit = job ? job->getEditParam() : nullptr;
    if (edit == nullptr)
        return panels;
    const int type = edit->queryPaneling();
    const int m = JobSizeCalc::getScanPanelNm(job);
    const int n = JobSizeCalc::getFeedPanelNm(job);
    const DimDouble js = JobSizeCalc::getJobSize(job);
    for (int f = 1; f <= n; ++f) {
        for (int s = 1; s <= m; ++s) {
            // A seal job ends at its seal count.
            if (type == jobmodel::XmlEdit::IDX_PANEL_SEAL && edit->querySealCounts() < (f - 1) * m + s)
                return panels;
            if (type == jobmodel::XmlEdit::IDX_PANEL_B && f == n && s % 2 == 1 &&
                (f - 1) * js.getHeight() >= edit->getPanelFeedSize().value_or(0.0))
                continue;
            if (type == jobmodel::XmlEdit::IDX_PANEL_C && s == m && f % 2 == 1 &&
                (s - 1) * js.getWidth() >= edit->getPanelScanSize().value_or(0.0))
                continue;
            panels.append(QPoint(s, f));
        }
    }
    return panels;
}

void JobPainterPanel::_execute(const gui::StrategicCanvas &viewer, QPainter &g)
{
    const editor::EditJobStructure *job = i_strctEditJob.get();
    const jobmodel::XmlEdit *edit = job ? job->getEditParam() : nullptr;
    if (edit == nullptr)
        return;
    for (const QPoint &panel : getDrawnPanels()) {
        const QRectF rect = _getRect(panel.x(), panel.y(), viewer);
        if (!_checkDrawArea(viewer, rect))
            continue;
        if (panel != QPoint(1, 1)) {
            i_drawerJob->drawSimplicity(viewer, g, rect);
            continue;
        }
        g.setTransform(_createAffine(viewer));
        i_drawerJob->drawPartial(viewer, g, 1, JobSizeCalc::getDrawImagePanelRect(job, 1, 1));
        g.resetTransform();
        if (edit->queryEdgeExtending()) {
            const foundation::PtDouble outer = i_afnMove->getEdgePosition(viewer);
            const foundation::PtDouble inner = i_afnMove->getDrawImagePosition(viewer);
            i_drawerJob->drawEdge(
                viewer, g,
                QRectF(QPointF(outer.getX(), outer.getY()),
                       _toDots(viewer, JobSizeCalc::getPanelEdgeSize(job, 1, 1))),
                QRectF(QPointF(inner.getX(), inner.getY()),
                       _toDots(viewer, JobSizeCalc::getDrawImagePanelSize(job, 1, 1))));
        }
    }
}

SearchResult JobPainterPanel::searchPoint(const gui::StrategicCanvas &viewer, const QPointF &point)
{
    SearchResult result;
    result.eKind = SearchResult::Kind::Panel;
    result.sSubDir = i_strctEditJob ? i_strctEditJob->getSubDir() : QString();
    const QPointF at = _toDrawPoint(viewer, point);
    for (const QPoint &panel : getDrawnPanels()) {
        if (_getRect(panel.x(), panel.y(), viewer).contains(at)) {
            result.bHit = true;
            result.bWhole = panel != QPoint(1, 1);
            result.iFirst = panel.x();
            result.iSecond = panel.y();
            break;
        }
    }
    return result;
}

} // namespace kelp::layout
