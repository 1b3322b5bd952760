// The trimming sub-panel of the image edit pane: the four trims of the one selected job's source
// page, typed in mm or dragged as a rectangle over a preview of the unrotated source page. The
// spinners and the mouse work in source trims; every change is then corrected on the stored
// (output-frame) side it maps to, so the job keeps at least the minimum output and source size,
// and is reported to the pane. A plain click on the preview removes all trims. A job whose
// source page or ratio is zero is not trimmed. GUI thread only.
#pragma once

#include "gui/ui/AbMappablePanel.h"

#include <QtCore/QPoint>

#include <memory>

class QLabel;

namespace kelp::gui {
class AbLengthSpinnerExPanel;
class AbStrategicViewerPainter;
class StrategicViewer;
class ViewerPanel;
} // namespace kelp::gui

namespace kelp::jobmodel {
class XmlPrint;
}

namespace kelp::editor {

class EditJobStructure;
class IfImgMediator;
class TrimmingMouseAdapter;
class TrimmingMouseMotionAdapter;
struct ImageEditState;

class ImgTrimmingPanel : public gui::AbMappablePanel {
    Q_OBJECT
public:
    static constexpr const char *KEY = "pl___e110";
    static constexpr const char *PNL_VIEWER = "pl______v";
    static constexpr const char *LBL_TOP = "lb___e111";
    static constexpr const char *SPI_TOP = "sn______t";
    static constexpr const char *LBL_BOTTOM = "lb___e112";
    static constexpr const char *SPI_BOTTOM = "sn______b";
    static constexpr const char *LBL_LEFT = "lb___e113";
    static constexpr const char *SPI_LEFT = "sn______l";
    static constexpr const char *LBL_RIGHT = "lb___e114";
    static constexpr const char *SPI_RIGHT = "sn______r";
    static constexpr int IDX_CHG_TOP = 0, IDX_CHG_BOTTOM = 1, IDX_CHG_LEFT = 2, IDX_CHG_RIGHT = 3;
    // The smallest length trimming may leave, at construction.
    static constexpr double DEFAULT_MIN_SIZE = 0.353;

    ImgTrimmingPanel(ImageEditState *state, IfImgMediator *mediator, QWidget *parent = nullptr);
    ~ImgTrimmingPanel() override;

    // Preview positions in the canvas's dots from its top-left corner.
    virtual void processMouseReleased();
    virtual void processMousePressed(const QPoint &point, gui::StrategicViewer *canvas);
    virtual void processMouseDragged(const QPoint &point, gui::StrategicViewer *canvas);
    // The job may be null (not exactly one job selected); its painters replace the canvas's.
    virtual void forceSetTarget(const jobmodel::XmlPrint *printParams,
                                const std::shared_ptr<EditJobStructure> &job);
    virtual void forceSetOrgSizeLimit(double min);
    virtual void forceSetJobScanLimit(double min);
    virtual void forceSetJobFeedLimit(double min);
    virtual void forceDisp();
    // The four corrections without any display.
    virtual void forceCrctTriming();
    void update(QObject *source, const gui::ComponentEvent &event) override;
    using gui::AbMappablePanel::update;

    // The stored side a source side maps to for a rotation and mirror flag; a rotation other
    // than 0, 90, 180 or 270 gives the side back.
    static int rotateChangeIndex(int side, int rotation, bool mirrored);
    gui::ViewerPanel *getViewerPanel() const { return i_pnlViewer; }

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    void _updateViewerPanel();
    void _updateTrim(int side);
    int _getRotateChangeIndex(int side) const;
    void _crctTriming(int side);
    void _crctAll();
    void _disp();
    void _setEnabled();
    void _repaintFrame();
    // The job can be trimmed: a source page and ratios that are not zero.
    bool _isTrimmable() const;
    void _setOrgTrim(int side, double mm);
    double _getOrgTrim(int side) const;

    ImageEditState *i_staImageEdit;
    IfImgMediator *i_mdtrImg;
    double i_dMinJobScan = DEFAULT_MIN_SIZE;
    double i_dMinJobFeed = DEFAULT_MIN_SIZE;
    double i_dMinOrgSize = DEFAULT_MIN_SIZE;
    std::shared_ptr<EditJobStructure> i_strctEditJob;
    std::shared_ptr<gui::AbStrategicViewerPainter> i_painterTrimmingJob;
    std::shared_ptr<gui::AbStrategicViewerPainter> i_painterTrimming;
    QPoint i_ptAnchor;
    bool i_bDragged = false;

    gui::ViewerPanel *i_pnlViewer = nullptr;
    QLabel *i_lblTop = nullptr;
    gui::AbLengthSpinnerExPanel *i_spnTop = nullptr;
    QLabel *i_lblBottom = nullptr;
    gui::AbLengthSpinnerExPanel *i_spnBottom = nullptr;
    QLabel *i_lblLeft = nullptr;
    gui::AbLengthSpinnerExPanel *i_spnLeft = nullptr;
    QLabel *i_lblRight = nullptr;
    gui::AbLengthSpinnerExPanel *i_spnRight = nullptr;
    TrimmingMouseAdapter *i_lsnrMouse = nullptr;
    TrimmingMouseMotionAdapter *i_lsnrMotion = nullptr;
};

} // namespace kelp::editor
