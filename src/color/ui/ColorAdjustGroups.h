// The curve-tab groups of the colour-adjust tab: the group base fans the frame's commands out to
// its content tabs in registration order; the colour group ("Cl") holds the density, curve and
// K-ratio panes and picks the curve tabs the device profile supports; the separation group
// ("Ap", "Rp") holds the one separation curve tab. GUI thread.
#pragma once

#include "color/ColorEditInterfaces.h"

#include "editor/IfDeviceProfileRelatedColleague.h"

#include "gui/ui/AbMappablePanel.h"

class QPushButton;
class QTabWidget;

namespace kelp::gui {
class StoppableTabbedPane;
}

namespace kelp::settings {
class DeviceProfile;
}

namespace kelp::color {

class AbColorAdjustPanel;

class AbColorAdjustGroup : public gui::AbMappablePanel,
                           public IfColorAdjustColleague,
                           public editor::IfDeviceProfileRelatedColleague {
    Q_OBJECT

public:
    static constexpr const char *TAB_ADJ = "tp_______";
    static constexpr const char *BTN_UPDT = "bt500o021";

    ~AbColorAdjustGroup() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;
    void forceSetTarget(jobmodel::XmlEdit *edit, jobmodel::XmlPrint *print) override = 0;
    void forceSetTarget(const PresetPtr &preset) override;
    virtual void forceReflectProperty(const PresetPtr &preset);
    virtual void forcePropertyUpdate();
    void forceDisp() override;
    // The shown preset is the standard entry's view: every tab shows it greyed, Update is off.
    void forceReadOnly(bool readOnly);
    bool isReadOnly() const { return i_bReadOnly; }
    // A density tab's black density changed between zero and non-zero.
    virtual void reportCheckKRatioCurveValid(QObject *source);

    gui::StoppableTabbedPane *getTabPane() const { return i_tpAdj; }
    QPushButton *getUpdateButton() const { return i_btUpdate; }
    const QList<IfColorAdjustContent *> &getContents() const { return i_clgAdj_l; }
    PresetPtr getPreset() const { return i_propAdj; }

protected:
    AbColorAdjustGroup(AbColorAdjustPanel *frame, const QString &key);
    void _layoutComponents() override;
    void _createComponents() override;
    virtual void _setEnabled();
    void _removeAdjustContentColleague(IfColorAdjustContent *content);
    void _addAdjustContentColleague(IfColorAdjustContent *content);
    // The device profile the print parameters name; null when none.
    std::shared_ptr<const settings::DeviceProfile> _getProfile() const;
    static void _titleTabs(QTabWidget *tabs);

    AbColorAdjustPanel *i_mdtrAdj;
    QList<IfColorAdjustContent *> i_clgAdj_l;
    jobmodel::XmlEdit *i_prmEdit = nullptr;
    jobmodel::XmlPrint *i_prmPrint = nullptr;
    PresetPtr i_propAdj;
    bool i_bReadOnly = false;
    gui::StoppableTabbedPane *i_tpAdj = nullptr;
    QPushButton *i_btUpdate = nullptr;
};

class ClColorAdjustGroup final : public AbColorAdjustGroup {
    Q_OBJECT

public:
    static constexpr const char *PNL_DNSTY = "pl___p109";
    static constexpr const char *TAB_DNSTY = "tp______d";
    static constexpr const char *PNL_D_WHL = "pl___c834";
    static constexpr const char *PNL_D_ILL = "pl_d_p103";
    static constexpr const char *PNL_D_IMG = "pl_d_p104";
    static constexpr const char *PNL_CURVE = "pl___p111";
    static constexpr const char *TAB_CURVE = "tp______c";
    static constexpr const char *PNL_C_MLM = "pl___p113m";
    static constexpr const char *PNL_C_LMT = "pl___p113s";
    static constexpr const char *PNL_C_LNR = "pl___p117";
    static constexpr const char *PNL_C_GRY = "pl___p112";
    static constexpr const char *PNL_RATIO = "pl___p110";
    static constexpr const char *TAB_RATIO = "tp______r";
    static constexpr const char *PNL_K_ILL = "pl_k_p103";
    static constexpr const char *PNL_K_IMG = "pl_k_p104";

    ClColorAdjustGroup(AbColorAdjustPanel *frame, const QString &key);
    void forceSetTarget(jobmodel::XmlEdit *edit, jobmodel::XmlPrint *print) override;
    using AbColorAdjustGroup::forceSetTarget;
    void forceDeviceProfileChanged() override;
    void reportCheckKRatioCurveValid(QObject *source) override;
    QTabWidget *getCurveTabs() const { return i_tpCurve; }
    QTabWidget *getDensityTabs() const { return i_tpDensity; }
    QTabWidget *getRatioTabs() const { return i_tpRatio; }
    // The content tab of that key.
    QWidget *getContent(const QString &key) const;

protected:
    void _createComponents() override;
    void _initCurveTab();

private:
    QTabWidget *i_tpDensity = nullptr;
    QTabWidget *i_tpCurve = nullptr;
    QTabWidget *i_tpRatio = nullptr;
    QMap<QString, QWidget *> i_pnlContent_m;
};

class SpColorAdjustGroup final : public AbColorAdjustGroup {
    Q_OBJECT

public:
    static constexpr const char *PNL_CURVE = "pl___p111";
    static constexpr const char *TAB_CURVE = "tp______c";
    static constexpr const char *PNL_SEPARATION = "pl___t206";

    SpColorAdjustGroup(AbColorAdjustPanel *frame, const QString &key);
    void forceSetTarget(jobmodel::XmlEdit *edit, jobmodel::XmlPrint *print) override;
    using AbColorAdjustGroup::forceSetTarget;
    void forceDeviceProfileChanged() override;
    QWidget *getSeparationTab() const { return i_pnlSeparation; }

protected:
    void _createComponents() override;
    void _initCurveTab();

private:
    QTabWidget *i_tpCurve = nullptr;
    QWidget *i_pnlSeparation = nullptr;
};

} // namespace kelp::color
