// The value panels of the print-area tab, each one tab of the group's tabbed pane: the clip
// panel (area size and offsets, Default; ClipPanel, FixOrgClipPanel with the centred axis,
// DetectClipPanel with Get area), the origin panel and the placement-policy panel. A panel
// writes the preset in memory through the tab's converter and reports a change index to the
// group; every control is disabled while the preset is not removable. GUI thread; owned by the
// group's tabbed pane.
#pragma once

#include "layout/ui/IfPrintAreaColleague.h"

#include "gui/ui/AbTabablePanel.h"

class QButtonGroup;
class QGridLayout;
class QLabel;
class QPushButton;
class QTabWidget;

namespace kelp::gui {
class AbLengthSpinnerExPanel;
class StoppableRadioButton;
} // namespace kelp::gui

namespace kelp::layout {

class AbCoordinatesConverter;
class AbInfArea;
class PrintAreaGroup;

// Shared by the three panels: the preset, the converter and the removable check.
class AbPrintAreaValuePanel : public gui::AbTabablePanel,
                              public IfPrintAreaColleague,
                              public IfPrintAreaGroupColleague {
    Q_OBJECT

public:
    void forceSetTarget(printsettings::AbPropArea *area) override;
    void forceDisp() override;
    printsettings::AbPropArea *getTarget() const { return i_propArea; }

protected:
    AbPrintAreaValuePanel(PrintAreaGroup *group, const QString &key, QTabWidget *tab,
                          AbCoordinatesConverter *converter);
    virtual void _disp() = 0;
    virtual void _setEnabled() = 0;
    bool _isRemovable() const;
    double _get(const char *key) const;
    int _getInt(const char *key) const;
    void _set(const char *key, double value);
    void _setInt(const char *key, int value);
    // A length spinner without limits, 2 decimals in 8 columns.
    gui::AbLengthSpinnerExPanel *_createSpinner(const char *key);
    // Shows mm with the spinner's listener stopped.
    static void _show(gui::AbLengthSpinnerExPanel *spinner, double mm);
    // Whether the spinner shows what mm is shown as (typing the shown value changes nothing).
    static bool _shows(gui::AbLengthSpinnerExPanel *spinner, double mm);
    static void _select(QButtonGroup *group, int index);
    void _report(int index);

    PrintAreaGroup *i_mdtrGroup;
    printsettings::AbPropArea *i_propArea = nullptr;
    AbCoordinatesConverter *i_cvtCoordinates;
};

class AbClipPanel : public AbPrintAreaValuePanel {
    Q_OBJECT

public:
    static constexpr const char *BTN_DEFAULT = "bt___v007";
    static constexpr const char *LBL_SCAN = "lb___c817";
    static constexpr const char *LBL_FEED = "lb___c818";
    static constexpr const char *LBL_SCAN_OFFSET = "lb___c839";
    static constexpr const char *LBL_FEED_OFFSET = "lb___c840";
    static constexpr const char *SPI_SCAN = "sn_______1";
    static constexpr const char *SPI_FEED = "sn_______2";
    static constexpr const char *SPI_SCAN_OFFSET = "sn_______3";
    static constexpr const char *SPI_FEED_OFFSET = "sn_______4";

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;
    void forceReflectProperty(printsettings::AbPropArea &area) override;

protected:
    AbClipPanel(PrintAreaGroup *group, const QString &key, QTabWidget *tab,
                AbCoordinatesConverter *converter, const AbInfArea *area);
    void _createComponents() override;
    void _layoutComponents() override;
    void _disp() override;
    void _setEnabled() override;
    // Handles the variant's own keys; true when it did.
    virtual bool _update(const QString &name) { (void)name; return false; }
    void _updateAreaScanSize();
    void _updateAreaFeedSize();
    void _updateAreaScanOffset();
    void _updateAreaFeedOffset();
    void _pressDefault();
    // Label and spinner rows from row on.
    void _layoutRows(QGridLayout *grid, int row, bool offsets);

    const AbInfArea *i_infArea;
    QPushButton *i_btnDefault = nullptr;
    QLabel *i_lblScan = nullptr;
    QLabel *i_lblFeed = nullptr;
    QLabel *i_lblScanOffset = nullptr;
    QLabel *i_lblFeedOffset = nullptr;
    gui::AbLengthSpinnerExPanel *i_spnScan = nullptr;
    gui::AbLengthSpinnerExPanel *i_spnFeed = nullptr;
    gui::AbLengthSpinnerExPanel *i_spnScanOffset = nullptr;
    gui::AbLengthSpinnerExPanel *i_spnFeedOffset = nullptr;
};

class ClipPanel final : public AbClipPanel {
    Q_OBJECT
public:
    ClipPanel(PrintAreaGroup *group, const QString &key, QTabWidget *tab,
              AbCoordinatesConverter *converter, const AbInfArea *area);
};

class FixOrgClipPanel final : public AbClipPanel {
    Q_OBJECT
public:
    static constexpr const char *LBL_FIX_ORG = "lb___p505";
    static constexpr const char *RDO_FIX_ORG_SCAN = "rb___c819";
    static constexpr const char *RDO_FIX_ORG_FEED = "rb___c820";

    FixOrgClipPanel(PrintAreaGroup *group, const QString &key, QTabWidget *tab,
                    AbCoordinatesConverter *converter, const AbInfArea *area);

protected:
    void _createComponents() override;
    void _layoutComponents() override;
    void _disp() override;
    void _setEnabled() override;
    bool _update(const QString &name) override;

private:
    void _updateFixOrg(bool scan);
    QLabel *i_lblFixOrg = nullptr;
    QButtonGroup *i_grpFixOrg = nullptr;
};

class DetectClipPanel final : public AbClipPanel {
    Q_OBJECT
public:
    static constexpr const char *BTN_GET_AREA = "bt___o041";

    DetectClipPanel(PrintAreaGroup *group, const QString &key, QTabWidget *tab,
                    AbCoordinatesConverter *converter, const AbInfArea *area);
    // While the printer's status is being read.
    bool isGettingArea() const { return i_bGettingArea; }

protected:
    void _createComponents() override;
    void _layoutComponents() override;
    void _setEnabled() override;
    bool _update(const QString &name) override;

private:
    void _pressGetArea();
    // On the GUI thread with the status read (none: the reading failed).
    void _applyArea(bool read, qint64 width, qint64 length);
    QPushButton *i_btnGetArea = nullptr;
    bool i_bGettingArea = false;
};

class OrgPanel final : public AbPrintAreaValuePanel {
    Q_OBJECT
public:
    static constexpr const char *LBL_SCAN = "lb___c819";
    static constexpr const char *LBL_FEED = "lb___c820";
    static constexpr const char *SPI_SCAN = "sn_______1";
    static constexpr const char *SPI_FEED = "sn_______2";
    static constexpr const char *BTN_SCAN_CORNER = "bt___v019s";
    static constexpr const char *BTN_SCAN_CENTER = "bt___v020s";
    static constexpr const char *BTN_FEED_CORNER = "bt___v019f";
    static constexpr const char *BTN_FEED_CENTER = "bt___v020f";

    OrgPanel(PrintAreaGroup *group, const QString &key, QTabWidget *tab,
             AbCoordinatesConverter *converter);
    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;
    void forceReflectProperty(printsettings::AbPropArea &area) override;

protected:
    void _createComponents() override;
    void _layoutComponents() override;
    void _disp() override;
    void _setEnabled() override;

private:
    void _setOrg(bool scan, double stored);
    QLabel *i_lblScan = nullptr;
    QLabel *i_lblFeed = nullptr;
    gui::AbLengthSpinnerExPanel *i_spnScan = nullptr;
    gui::AbLengthSpinnerExPanel *i_spnFeed = nullptr;
    QPushButton *i_btnScanCorner = nullptr;
    QPushButton *i_btnScanCenter = nullptr;
    QPushButton *i_btnFeedCorner = nullptr;
    QPushButton *i_btnFeedCenter = nullptr;
};

class PolicyPanel final : public AbPrintAreaValuePanel {
    Q_OBJECT
public:
    static constexpr const char *LBL_SCAN = "lb___c819";
    static constexpr const char *LBL_FEED = "lb___c820";
    static constexpr const char *RDO_SCAN_FRONT = "rb___v021s";
    static constexpr const char *RDO_SCAN_CENTER = "rb___v022s";
    static constexpr const char *RDO_SCAN_BACK = "rb___v032s";
    static constexpr const char *RDO_FEED_FRONT = "rb___v021f";
    static constexpr const char *RDO_FEED_CENTER = "rb___v022f";
    static constexpr const char *RDO_FEED_BACK = "rb___v032f";

    PolicyPanel(PrintAreaGroup *group, const QString &key, QTabWidget *tab,
                AbCoordinatesConverter *converter);
    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;
    void forceReflectProperty(printsettings::AbPropArea &area) override;

protected:
    void _createComponents() override;
    void _layoutComponents() override;
    void _disp() override;
    void _setEnabled() override;

private:
    void _updatePolicy(bool scan, int policy);
    QLabel *i_lblScan = nullptr;
    QLabel *i_lblFeed = nullptr;
    QButtonGroup *i_grpScan = nullptr;
    QButtonGroup *i_grpFeed = nullptr;
};

} // namespace kelp::layout
