// What the operator does with mouse and keys on the print-area picture: move the area, resize
// it by a corner, drag the origin along an indicator strip and nudge it with the arrow keys.
// It writes the preset's keys directly and asks the tab (through the picture panel) to correct
// and redisplay. AreaImageDelegator (plain), FixOrgAreaImageDelegator (centred axis changes by
// twice the pointer movement) and DetectAreaImageDelegator (sizes only, no move or origin drag).
// Only a removable preset installs the adapters. GUI thread.
#pragma once

#include "layout/ui/IfAreaImageObserver.h"

#include "foundation/values/RectDouble.h"

#include <memory>

namespace kelp::printsettings {
class AbPropArea;
}

namespace kelp::layout {

class AbAreaImagePanel;
class AbCoordinatesConverter;
class AbInfArea;
class AreaImageMouseMotionListener;
class AbAreaImageAdapter;

class AbAreaImageDelegator : public IfAreaImageObserver {
public:
    static constexpr int IDX_CHANGE_NONE = 0;
    static constexpr int IDX_CHANGE_POS = 1;
    static constexpr int IDX_CHANGE_SIZE = 2;
    static constexpr int IDX_SIZE_LT = 0;
    static constexpr int IDX_SIZE_LB = 1;
    static constexpr int IDX_SIZE_RB = 2;
    static constexpr int IDX_SIZE_RT = 3;
    static constexpr int IDX_VIEWER = 0;
    static constexpr int IDX_IND_V = 1;
    static constexpr int IDX_IND_H = 2;
    static constexpr int DOTS_VALID = 10;
    static constexpr int DOTS_ORG_VALID = 7;

    ~AbAreaImageDelegator() override;
    AbAreaImageDelegator(const AbAreaImageDelegator &) = delete;
    AbAreaImageDelegator &operator=(const AbAreaImageDelegator &) = delete;

    virtual void setTarget(printsettings::AbPropArea *area);
    void setPrintAreaScanLimit(double mm) { i_dMinAreaScan = mm; }
    void setPrintAreaFeedLimit(double mm) { i_dMinAreaFeed = mm; }
    int getRangeChanging() const { return i_idxRangeChanging; }
    int getSizeChanging() const { return i_idxSizeChanging; }

    void changeScaleViewerPanelSelected(const QPoint &point) override;
    void changeKeyReleased(QKeyEvent *) override {}
    void changeKeyPressed(QKeyEvent *event) override;
    void changeIndVSelected(const QPoint &point) override;
    void changeIndVEnd() override;
    void changeIndVDragged(const QPoint &point) override;
    void changeIndHSelected(const QPoint &point) override;
    void changeIndHEnd() override;
    void changeIndHDragged(const QPoint &point) override;
    void changeFocusLost() override;
    void changeFocusGet() override;
    void changeClipSelected(const QPoint &point) override;
    void changeClipScale(const QPoint &point) override;
    void changeClipOffset(const QPoint &point) override;
    void changeClipEnd() override;

protected:
    AbAreaImageDelegator(AbAreaImagePanel *panel, AbCoordinatesConverter *converter,
                         const AbInfArea *area);
    // The print area in picture millimetres.
    foundation::RectDouble _getClipSize() const;
    void _buildViewerListener(bool add);
    void _buildIndVListener(bool add);
    void _buildIndHListener(bool add);
    void _buildListener(bool add, int canvas);
    // One resize pass with the pointer offset (mm) and the size factors across and along.
    virtual void _scalePass(double dx, double dy);
    void _scalePassWith(double dx, double dy, double sf, double ff, bool fixScan, bool fixFeed);
    double _get(const char *key) const;
    void _set(const char *key, double value);
    double _dotsToMm(double dots) const;
    void _applyOrg(bool vertical, int at, bool last);

    double i_lastOrg = 0.0;
    double i_dMinAreaScan = 25.4;
    double i_dMinAreaFeed = 25.4;
    AbAreaImagePanel *i_pnlAreaImagePanel;
    std::unique_ptr<AbAreaImageAdapter> i_lsnrScaleViewerFocus;
    std::unique_ptr<AbAreaImageAdapter> i_lsnrScaleViewerKey;
    std::unique_ptr<AbAreaImageAdapter> i_lsnrScaleViewerMouse;
    std::unique_ptr<AbAreaImageAdapter> i_lsnrClipMouse;
    std::unique_ptr<AreaImageMouseMotionListener> i_lsnrClipMouseMotion;
    std::unique_ptr<AbAreaImageAdapter> i_lsnrIndVMouse;
    std::unique_ptr<AbAreaImageAdapter> i_lsnrIndVMouseMotion;
    std::unique_ptr<AbAreaImageAdapter> i_lsnrIndHMouse;
    std::unique_ptr<AbAreaImageAdapter> i_lsnrIndHMouseMotion;
    foundation::RectDouble i_mmLastClip;
    QPoint i_ptAnchor{-1, -1};
    QPoint i_ptStretched;
    QPoint i_ptLast;
    int i_idxRangeChanging = IDX_CHANGE_NONE;
    int i_idxSizeChanging = IDX_SIZE_LT;
    printsettings::AbPropArea *i_propArea = nullptr;
    const AbInfArea *i_infArea;
    AbCoordinatesConverter *i_cvtCoordinates;
};

class AreaImageDelegator final : public AbAreaImageDelegator {
public:
    AreaImageDelegator(AbAreaImagePanel *panel, AbCoordinatesConverter *converter,
                       const AbInfArea *area)
        : AbAreaImageDelegator(panel, converter, area)
    {
    }
};

class FixOrgAreaImageDelegator final : public AbAreaImageDelegator {
public:
    FixOrgAreaImageDelegator(AbAreaImagePanel *panel, AbCoordinatesConverter *converter,
                             const AbInfArea *area)
        : AbAreaImageDelegator(panel, converter, area)
    {
    }

protected:
    void _scalePass(double dx, double dy) override;
};

class DetectAreaImageDelegator final : public AbAreaImageDelegator {
public:
    DetectAreaImageDelegator(AbAreaImagePanel *panel, AbCoordinatesConverter *converter,
                             const AbInfArea *area)
        : AbAreaImageDelegator(panel, converter, area)
    {
    }
    void changeKeyPressed(QKeyEvent *) override {}
    void changeIndVSelected(const QPoint &) override {}
    void changeIndHSelected(const QPoint &) override {}
    void changeClipOffset(const QPoint &) override {}

protected:
    void _scalePass(double dx, double dy) override;
};

} // namespace kelp::layout
