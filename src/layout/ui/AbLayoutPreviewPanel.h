// The mediator of a layout preview's viewer: it holds the jobs under edit and the print and
// area documents, computes the displayed range, places the rulers, sets up the media or table
// painters and the job painters and hands the ordered painter lists to the viewer; in the
// working mode it offers the movement-step combo of the arrow keys. The roll and flatbed
// variants below supply the media or table. GUI thread; owned by the pane that shows it.
// Methods with a leading underscore keep the names the rest of the program calls them by.
#pragma once

#include "layout/PreviewGeometry.h"

#include "gui/ui/AbMappablePanel.h"

#include "foundation/values/DimDouble.h"

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtCore/QSize>

#include <memory>
#include <optional>

class QMenu;

namespace kelp::editor {
class EditJobStructure;
}

namespace kelp::jobmodel {
class AbXmlArea;
class XmlPrint;
} // namespace kelp::jobmodel

namespace kelp::gui {
class AbPainterScale;
class AbStrategicViewerPainter;
} // namespace kelp::gui

namespace kelp::layout {

class AbPreviewPanel;
class JobPainterMapper;

class AbLayoutPreviewPanel : public gui::AbMappablePanel {
    Q_OBJECT
public:
    using JobList = QList<std::shared_ptr<editor::EditJobStructure>>;
    using PainterPtr = std::shared_ptr<gui::AbStrategicViewerPainter>;

    static constexpr const char *CLASS_PREFIX = "LayPrev";
    static constexpr const char *CLASS_PREFIX_TILE = "TileLayPrev";
    static constexpr const char *PNL_PREVIEW = "pl_______";
    static constexpr const char *LBL_MOVEMENT = "lb___o800";
    static constexpr const char *CMB_MOVEMENT = "mx_______";
    static constexpr const char *LBL_MOVEMENT_UNIT = "lb_______";
    static constexpr int MODE_WORK = 0;
    static constexpr int MODE_REFER = 1;

    ~AbLayoutPreviewPanel() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;

    // The viewer panel reports every resize and scroll.
    virtual void reportViewportSize(const QPoint &viewPosition, const QSize &viewSize);
    virtual void reportFocusLost();
    virtual void reportFocusGet();
    virtual void forceSetTarget(jobmodel::XmlPrint *print, jobmodel::AbXmlArea *area,
                                const JobList &jobs);
    void forceSetScaleScanLimit(double min, double max);
    void forceSetScaleFeedLimit(double min, double max);
    void forceSetPopupMenu(QMenu *menu);
    void forceSetMoveScanLimit(double min, double max);
    void forceSetMoveFeedLimit(double min, double max);
    virtual void forceDisp();

    // The step (mm) of the selected movement item; 0 in the display-only mode.
    double _getKeyMovValue() const;

    AbPreviewPanel *getPreviewPanel() const { return i_pnlPreview; }
    JobPainterMapper &getJobPainterMapper() const { return *i_mprJobPainter; }
    foundation::DimDouble getRBMargin() const { return i_dmRBMargin; }
    const JobList &getEditJobs() const { return i_strctEditJob_l; }
    int getMode() const { return i_iMode; }
    jobmodel::XmlPrint *getPrint() const { return i_prmPrint; }
    jobmodel::AbXmlArea *getArea() const { return i_prmArea; }
    const PreviewGeometry::Limits &getMoveLimits() const { return i_oMoveLimits; }
    QMenu *getPopupMenu() const;
    // The range shown (mm) and the margin it sets, as the last display computed them.
    virtual foundation::DimDouble _getViewerDispRange();
    virtual QList<PainterPtr> _createViewerPainterList() = 0;

protected:
    AbLayoutPreviewPanel(const QString &key, int mode);

    void _createComponents() override;
    void _layoutComponents() override;
    // The shared part of the construction; the variants call it at the end of theirs.
    virtual void _initialize();
    virtual AbPreviewPanel *_createPreviewPanel() = 0;
    virtual void _createScalePainter();
    virtual void _createPainter() = 0;
    virtual void _setupScalePainter();
    virtual void _setupPainter() = 0;
    virtual void _setupJobPainter() = 0;
    virtual void _createJobPainter();
    virtual void _disp();
    // The media or table rectangle of the displayed range, in the jobs' frame; jobs is shifted
    // by the scan centring when the variant centres.
    virtual foundation::RectDouble _getMediaRect(foundation::RectDouble &jobs) const = 0;
    // The print-area corner Z the rulers start from (mm, before the margin).
    virtual foundation::PtDouble _getScaleOrigin() const = 0;
    virtual bool _isRoll() const = 0;

    JobList i_strctEditJob_l;
    PreviewGeometry::Limits i_oMoveLimits;
    double i_dScaleScanMin = 0.0;
    double i_dScaleScanMax = 0.0;
    double i_dScaleFeedMin = 0.0;
    double i_dScaleFeedMax = 0.0;
    QStringList i_stKeyMov_a;
    QList<double> i_dKeyMov_a;
    AbPreviewPanel *i_pnlPreview = nullptr;
    jobmodel::XmlPrint *i_prmPrint = nullptr;
    jobmodel::AbXmlArea *i_prmArea = nullptr;
    QPointer<QMenu> i_oPmn;
    std::unique_ptr<JobPainterMapper> i_mprJobPainter;
    std::shared_ptr<gui::AbPainterScale> i_painterScaleV;
    std::shared_ptr<gui::AbPainterScale> i_painterScaleH;
    int i_iMode;
    foundation::DimDouble i_dmRBMargin;
    std::optional<QPoint> i_ptViewPosition;
    std::optional<QSize> i_dmViewSize;
    QString i_sKey;
};

} // namespace kelp::layout
