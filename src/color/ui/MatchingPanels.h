// The sub-panels of the colour matching tab: the matching switch, the method, intent and kept
// inks of the vector ("Illust") and raster ("Image") parts, and the RGB and CMYK input
// profiles. Each keeps the tab as mediator and the documents the tab hands it, and writes a
// control's setting into the edit document as soon as the operator changes it. GUI thread;
// owned by the tab.
#pragma once

#include "color/ColorEditInterfaces.h"

#include "editor/IfDeviceProfileRelatedColleague.h"

#include "gui/ui/AbMappablePanel.h"

#include <QtCore/QMap>

#include <functional>
#include <optional>

class QButtonGroup;
class QLabel;

namespace kelp::gui {
class StoppableCheckBox;
class StoppableComboBox;
} // namespace kelp::gui

namespace kelp::settings {
class AbProfileControler;
}

namespace kelp::color {

class ColorMatchingPanel;

class MatchingEnablePanel final : public gui::AbMappablePanel, public IfColorEditColleague {
    Q_OBJECT

public:
    static constexpr const char *CHK_ENBL = "cb500v008";

    MatchingEnablePanel(ColorMatchingPanel *mediator, const QString &key);
    void forceSetTarget(jobmodel::XmlEdit *edit, jobmodel::XmlPrint *print) override;
    void forceDisp() override;
    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    ColorMatchingPanel *i_mdtrMatch;
    jobmodel::XmlEdit *i_prmEdit = nullptr;
    jobmodel::XmlPrint *i_prmPrint = nullptr;
    gui::StoppableCheckBox *i_chkEnable = nullptr;
};

// The method, intent and kept inks of one part; the subclass names the part's accessors.
class AbMatchingPanel : public gui::AbMappablePanel,
                        public IfColorEditColleague,
                        public editor::IfDeviceProfileRelatedColleague {
    Q_OBJECT

public:
    static constexpr const char *RDO_GRAY = "rb501p112";
    static constexpr const char *RDO_ICM = "rb502p120";
    static constexpr const char *CMB_ITNT = "mx502____";
    static constexpr const char *CHK_K = "cb503p130";
    static constexpr const char *CHK_C = "cb504p131";
    static constexpr const char *CHK_M = "cb505p132";
    static constexpr const char *CHK_Y = "cb506p133";
    // The stored methods and the kept-ink bits.
    static constexpr int MCH_GRAY = 1;
    static constexpr int MCH_ICM = 2;
    static constexpr int SAVE_K = 1;
    static constexpr int SAVE_Y = 2;
    static constexpr int SAVE_M = 4;
    static constexpr int SAVE_C = 8;

    ~AbMatchingPanel() override;

    void forceSetTarget(jobmodel::XmlEdit *edit, jobmodel::XmlPrint *print) override;
    void forceDisp() override;
    void forceDeviceProfileChanged() override;
    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;

    // Whether the job's device profile offers the gray method (gray balance, or curves of
    // version 3 or later); false without a profile.
    bool isGrayAllowed() const;

protected:
    AbMatchingPanel(ColorMatchingPanel *mediator, const QString &key);
    void _createComponents() override;
    void _layoutComponents() override;
    // The gray radio follows the device profile; a stored gray method it does not offer
    // becomes ICM with the part's advice.
    virtual void _correctMatchingMethod();
    virtual void _initIntentList();

    // The part's title label, advice and accessors.
    virtual const char *_titleKey() const = 0;
    virtual const char *_adviceKey() const = 0;
    virtual std::optional<int> _getMatching() const = 0;
    virtual void _setMatching(int method) = 0;
    virtual std::optional<int> _getIntent() const = 0;
    virtual void _setIntent(int intent) = 0;
    virtual std::optional<int> _getSaveColor() const = 0;
    virtual void _setSaveColor(int mask) = 0;

    ColorMatchingPanel *i_mdtrMatch;
    QMap<int, QString> i_itntIcm_m;
    jobmodel::XmlEdit *i_prmEdit = nullptr;
    jobmodel::XmlPrint *i_prmPrint = nullptr;

private:
    void _setSaveBit(int bit, bool on);
    void _setChecked(const char *key, bool on);

    QLabel *i_lblTitle = nullptr;
    QButtonGroup *i_grpMethod = nullptr;
    gui::StoppableComboBox *i_cmbIntent = nullptr;
};

class IllustMatchingPanel final : public AbMatchingPanel {
    Q_OBJECT

public:
    static constexpr const char *LBL_TITLE = "lb___p103";
    static constexpr const char *ADVICE = "AJ0_EDT010_GRAY_RESET_ILL";

    IllustMatchingPanel(ColorMatchingPanel *mediator, const QString &key);

protected:
    const char *_titleKey() const override { return LBL_TITLE; }
    const char *_adviceKey() const override { return ADVICE; }
    std::optional<int> _getMatching() const override;
    void _setMatching(int method) override;
    std::optional<int> _getIntent() const override;
    void _setIntent(int intent) override;
    std::optional<int> _getSaveColor() const override;
    void _setSaveColor(int mask) override;
};

class ImageMatchingPanel final : public AbMatchingPanel {
    Q_OBJECT

public:
    static constexpr const char *LBL_TITLE = "lb___p104";
    static constexpr const char *ADVICE = "AJ0_EDT011_GRAY_RESET_IMG";

    ImageMatchingPanel(ColorMatchingPanel *mediator, const QString &key);

protected:
    const char *_titleKey() const override { return LBL_TITLE; }
    const char *_adviceKey() const override { return ADVICE; }
    std::optional<int> _getMatching() const override;
    void _setMatching(int method) override;
    std::optional<int> _getIntent() const override;
    void _setIntent(int intent) override;
    std::optional<int> _getSaveColor() const override;
    void _setSaveColor(int mask) override;
};

class InputProfilePanel final : public gui::AbMappablePanel, public IfColorEditColleague {
    Q_OBJECT

public:
    static constexpr const char *LBL_TITLE = "lb___c200";
    static constexpr const char *CHK_RGB = "cb501c180";
    static constexpr const char *CMB_RGB = "mx500____";
    static constexpr const char *CHK_CMYK = "cb502c181";
    static constexpr const char *CMB_CMYK = "mx501____";

    InputProfilePanel(ColorMatchingPanel *mediator, const QString &key);
    ~InputProfilePanel() override;

    void forceSetTarget(jobmodel::XmlEdit *edit, jobmodel::XmlPrint *print) override;
    void forceDisp() override;
    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;

    // The installed input profiles (RGB, or CMYK with cmyk set): the program's controllers by
    // default; a test bench may replace them (an empty function restores them). Read when a
    // panel is built.
    static void setProfileLookup(std::function<settings::AbProfileControler *(bool cmyk)> lookup);
    static settings::AbProfileControler *profiles(bool cmyk);
    // A profile's name as the lists show it: up to its last ".".
    static QString displayName(const QString &profileName);

protected:
    void _createComponents() override;
    void _layoutComponents() override;
    void _initProfileList(bool cmyk);

private:
    void _selectProfile(bool cmyk);
    void _storeProfile(bool cmyk);

    ColorMatchingPanel *i_mdtrMatch;
    QMap<int, QString> i_profRgb_m;
    QMap<int, QString> i_profCmyk_m;
    jobmodel::XmlEdit *i_prmEdit = nullptr;
    jobmodel::XmlPrint *i_prmPrint = nullptr;
    gui::StoppableCheckBox *i_chkRgb = nullptr;
    gui::StoppableComboBox *i_cmbRgb = nullptr;
    gui::StoppableCheckBox *i_chkCmyk = nullptr;
    gui::StoppableComboBox *i_cmbCmyk = nullptr;
};

} // namespace kelp::color
