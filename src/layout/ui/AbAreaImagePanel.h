// The picture of the print-area tab: the flatbed table to scale with its max area, the print
// area, the origin and a sample job at the origin, with rulers and two indicator strips on a
// ruler panel, and (plain variant) the arrow-key step above it. The operator edits the preset
// on it through the delegator. AreaImagePanel, FixOrgAreaImagePanel and DetectAreaImagePanel
// differ in their delegator and in showing the step row. GUI thread; owned by the tab.
#pragma once

#include "layout/ui/IfPrintAreaColleague.h"

#include "gui/ui/AbMappablePanel.h"

#include <QtCore/QStringList>
#include <QtGui/QImage>

#include <array>
#include <memory>

class QLabel;

namespace kelp::gui {
class AbPainterScale;
class ScaleViewerPanel;
class StoppableComboBox;
class StrategicViewer;
} // namespace kelp::gui

namespace kelp::layout {

class AbAreaImageAdapter;
class AbAreaImageDelegator;
class AbCoordinatesConverter;
class AbInfArea;
class AbPainterAreaIndicator;
class PainterClip;
class PainterOmit;
class PainterOrg;
class PainterTable;

class AbAreaImagePanel : public gui::AbMappablePanel, public IfPrintAreaColleague {
    Q_OBJECT

public:
    static constexpr const char *PNL_AREA_IMAGE = "pl_______";
    static constexpr const char *CMB_MOVEMENT = "mx_______";
    static constexpr const char *LBL_MOVEMENT = "lb___o800";
    static constexpr const char *LBL_MOVEMENT_UNIT = "lb_______";
    static constexpr int DEFAULT_STEP = 2;

    ~AbAreaImagePanel() override;

    void forceSetTarget(printsettings::AbPropArea *area) override;
    void forceDisp() override;
    void forceSetPrintAreaScanLimit(double mm);
    void forceSetPrintAreaFeedLimit(double mm);
    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;

    // Reports of the delegator, passed on to the tab.
    void reportDisp();
    void reportCrctOrgScan();
    void reportCrctOrgFeed();
    void reportCrctClipValue(int index);
    void reportChangePropValue();

    // The arrow-key step of the selected item, mm.
    double getKeyMovValue() const;
    gui::StrategicViewer *getViewer() const;
    gui::ScaleViewerPanel *getScaleViewerPanel() const { return i_pnlScaleViewer; }
    gui::StrategicViewer *getIndicatorV() const;
    gui::StrategicViewer *getIndicatorH() const;
    gui::StoppableComboBox *getMovementBox() const { return i_cmbMovement; }
    AbAreaImageDelegator *getDelegator() const { return i_delegatorAreaImage.get(); }
    AbPainterAreaIndicator *getIndicatorPainterV() const { return i_painterIndicatorV.get(); }
    AbPainterAreaIndicator *getIndicatorPainterH() const { return i_painterIndicatorH.get(); }

    // Listener plumbing of the delegator, by the adapter's kind.
    void setViewerListener(AbAreaImageAdapter *listener);
    void setScaleViewerPanelListener(AbAreaImageAdapter *listener);
    void setIndVListener(AbAreaImageAdapter *listener);
    void setIndHListener(AbAreaImageAdapter *listener);
    void removeViewerListener(AbAreaImageAdapter *listener);
    void removeScaleViewerPanelListener(AbAreaImageAdapter *listener);
    void removeIndVListener(AbAreaImageAdapter *listener);
    void removeIndHListener(AbAreaImageAdapter *listener);
    void clearViewerListener();
    void clearIndVListener();
    void clearIndHListener();

protected:
    AbAreaImagePanel(IfPrintAreaMediator *mediator, const QString &key,
                     AbCoordinatesConverter *converter, const AbInfArea *area);
    void _createComponents() override;
    void _layoutComponents() override;
    // The concrete class's delegator.
    virtual std::unique_ptr<AbAreaImageDelegator> _createDelegator() = 0;
    virtual bool _showsStep() const { return true; }
    // Builds the panel and installs the painters; the concrete constructor calls it.
    void _initialize();
    void _disp();
    void _setDispShowInfo();
    void _setScaleSize();
    void _updateScaleViewerPanel();

    IfPrintAreaMediator *i_mdtrArea;
    printsettings::AbPropArea *i_propArea = nullptr;
    QStringList i_stKeyMov_a;
    std::array<int, 5> i_dcmlsKeyMov_a{2, 1, 0, 0, 0};
    std::array<double, 5> i_mmMovStep_a{};
    AbCoordinatesConverter *i_cvtCoordinates;
    const AbInfArea *i_infArea;
    std::shared_ptr<gui::AbPainterScale> i_painterScaleV;
    std::shared_ptr<gui::AbPainterScale> i_painterScaleH;
    std::shared_ptr<AbPainterAreaIndicator> i_painterIndicatorV;
    std::shared_ptr<AbPainterAreaIndicator> i_painterIndicatorH;
    std::shared_ptr<PainterTable> i_painterTable;
    std::shared_ptr<PainterClip> i_painterClip;
    std::shared_ptr<PainterOmit> i_painterOmit;
    std::shared_ptr<PainterOrg> i_painterOrg;
    std::unique_ptr<AbAreaImageDelegator> i_delegatorAreaImage;
    QImage i_omitImage;
    QLabel *i_lblMovement = nullptr;
    gui::StoppableComboBox *i_cmbMovement = nullptr;
    QLabel *i_lblMovementUnit = nullptr;
    gui::ScaleViewerPanel *i_pnlScaleViewer = nullptr;
};

class AreaImagePanel final : public AbAreaImagePanel {
    Q_OBJECT
public:
    AreaImagePanel(IfPrintAreaMediator *mediator, const QString &key,
                   AbCoordinatesConverter *converter, const AbInfArea *area);

protected:
    std::unique_ptr<AbAreaImageDelegator> _createDelegator() override;
};

class FixOrgAreaImagePanel final : public AbAreaImagePanel {
    Q_OBJECT
public:
    FixOrgAreaImagePanel(IfPrintAreaMediator *mediator, const QString &key,
                         AbCoordinatesConverter *converter, const AbInfArea *area);

protected:
    std::unique_ptr<AbAreaImageDelegator> _createDelegator() override;
    bool _showsStep() const override { return false; }
};

class DetectAreaImagePanel final : public AbAreaImagePanel {
    Q_OBJECT
public:
    DetectAreaImagePanel(IfPrintAreaMediator *mediator, const QString &key,
                         AbCoordinatesConverter *converter, const AbInfArea *area);

protected:
    std::unique_ptr<AbAreaImageDelegator> _createDelegator() override;
    bool _showsStep() const override { return false; }
};

} // namespace kelp::layout
