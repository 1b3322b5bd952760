// The panels inside the replacement mode tabs: the setup panels where the operator types the
// replacement of the chosen colour (ink amounts or a Lab target, gradation ranges, the mono-colour
// source and output inks) and stores it in the preset, and the colour information panel. Amounts
// are shown in percent and stored 0 .. 255. GUI thread; owned by their tab.
#pragma once

#include "color/ui/ReplaceInterfaces.h"
#include "color/ui/ReplaceModePanels.h"

#include "gui/ui/AbMappablePanel.h"

#include <QtCore/QMap>
#include <QtGui/QColor>

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;

namespace kelp::gui {
class NumberSpinner;
class StoppableCheckBox;
} // namespace kelp::gui

namespace kelp::color {

class AbMultiColorSetupPanel : public gui::AbMappablePanel {
    Q_OBJECT

public:
    static constexpr const char *BTN_SETUP = "bt___o044";
    static constexpr const char *BTN_DELETE = "bt___o007";
    static constexpr const char *PNL_OUTPUT = "pl___c816";
    static constexpr int MAX_ENTRY = 5000;

    ~AbMultiColorSetupPanel() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;
    void forceSetTarget(const QList<int> &inks);
    // The ink names of the job's ink set by code; a row's label shows its ink's name from here,
    // else its colour name. Takes effect when the rows are next built (forceSetTarget).
    void forceSetInkNames(const QMap<int, QString> &names) { i_sInkName_m = names; }
    void forceSetReplaceInfo(const SpotNames &spotNames, const SpotColors &spotColors,
                             const ColorSet &colors);
    void forceSetProperty(const ReplacePresetPtr &preset);
    void forceReplaceDataClear();
    void forceDispSetupInfo(OptInt spot, OptInt kcmy);
    void forceDispPixelInfo(OptInt spot, OptInt kcmy);
    virtual void forceClearDisplay() = 0;

    QPushButton *getSetupButton() const { return i_btSetup; }
    QPushButton *getDeleteButton() const { return i_btDelete; }

    virtual void _processReplaceDataUpdate() = 0;
    virtual void _processReplaceDataDelete() = 0;

protected:
    AbMultiColorSetupPanel(AbMultiColorReplacePanel *mediator, const QString &key);
    void _createComponents() override;
    void _layoutComponents() override;
    // Whatever the subclass lays out above the output panel's place.
    virtual QWidget *_getOutputArea() { return i_pnlOutput; }
    virtual void _setupOutputPanel(const QList<int> &previousInks) = 0;
    virtual void _disp(OptInt spot, OptInt kcmy) = 0;
    virtual void _setEnabled() = 0;
    // Enabled when a preset in multi-colour mode is set and the chosen colour is one of the
    // page's (a spot of the spot map or a value of the set).
    bool _isEditable() const;
    // The spot colour name of the chosen spot; null for a colour value.
    QString _spotName() const;
    // Refuses a new entry once the preset holds the most entries, with the warning.
    bool _checkEntryCount(bool exists) const;
    // One ink row (label, spinner, unit label) in row of grid; the widgets are filed by name.
    gui::NumberSpinner *_addInkRow(QWidget *grid, int row, const QString &labelName, int code,
                                   const QString &spinnerName, const QString &unitName);
    void _removeComponent(const QString &name);

    AbMultiColorReplacePanel *i_mdtrRep;
    SpotNames i_sSpot_m;
    SpotColors i_vlSpot_m;
    ColorSet i_vlKcmy_s;
    QList<int> i_cdInk_a;
    QMap<int, QString> i_sInkName_m;
    ReplacePresetPtr i_propRep;
    OptInt i_idxSpot;
    OptInt i_vlKcmy;
    QWidget *i_pnlOutput = nullptr;
    QPushButton *i_btSetup = nullptr;
    QPushButton *i_btDelete = nullptr;
};

class MultiColorSetupPanel final : public AbMultiColorSetupPanel {
    Q_OBJECT

public:
    static constexpr int MODE_INK = 0;
    static constexpr int MODE_LAB = 1;
    static constexpr const char *PNL_SETUP = "pl____set";
    static constexpr const char *PNL_LAB = "pl____lab";
    static constexpr const char *LBL_LAB_L = "lb___c185";
    static constexpr const char *LBL_LAB_A = "lb___c186";
    static constexpr const char *LBL_LAB_B = "lb___c187";
    static constexpr const char *TXT_LAB_L = "xf___c185";
    static constexpr const char *TXT_LAB_A = "xf___c186";
    static constexpr const char *TXT_LAB_B = "xf___c187";
    static constexpr const char *LBL_INK = "lb__o";
    static constexpr const char *SPI_INK_VALUE = "sn_____ov";
    static constexpr const char *LBL_INK_UNIT = "lb___u111o";

    MultiColorSetupPanel(AbMultiColorReplacePanel *mediator, const QString &key);

    void update(QObject *source, const gui::ComponentEvent &event) override;
    void forceClearDisplay() override;
    void forceSetCmyk(int c, int m, int y, int k);
    void _processReplaceDataUpdate() override;
    void _processReplaceDataDelete() override;

    int getSetupMode() const { return i_iSetupMode; }
    gui::NumberSpinner *getInkSpinner(int row) const;
    QLineEdit *getLabField(int which) const;
    // Switches the panel to Lab entry (the panel itself offers no control for it).
    void setSetupMode(int mode);

    static QString _getInkLabelName(int code, int row);
    static QString _getInkSpinnerName(int row);
    static QString _getUnitLabelName(int row);

protected:
    void _createComponents() override;
    void _layoutComponents() override;
    void _setupOutputPanel(const QList<int> &previousInks) override;
    void _disp(OptInt spot, OptInt kcmy) override;
    void _setEnabled() override;

private:
    void _dispPanel();
    void _setSpinners(const std::optional<QList<int>> &values);
    void _setLab(const std::optional<QList<float>> &lab);

    int i_iSetupMode = MODE_INK;
    QWidget *i_pnlSet = nullptr;
    QWidget *i_pnlLab = nullptr;
    QLineEdit *i_xfLab[3] = {nullptr, nullptr, nullptr};
};

class GradationSetupPanel final : public AbMultiColorSetupPanel {
    Q_OBJECT

public:
    static constexpr const char *PNL_UPPER = "pl___c857";
    static constexpr const char *LBL_UPPER = "lb___c857";
    static constexpr const char *PNL_LOWER = "pl___c858";
    static constexpr const char *LBL_LOWER = "lb___c858";
    static constexpr const char *LBL_UPPER_INK = "lb__u";
    static constexpr const char *LBL_LOWER_INK = "lb__l";
    static constexpr const char *SPI_UPPER_INK_VALUE = "sn_____uv";
    static constexpr const char *SPI_LOWER_INK_VALUE = "sn_____lv";
    static constexpr const char *LBL_UPPER_INK_UNIT = "lb___u111u";
    static constexpr const char *LBL_LOWER_INK_UNIT = "lb___u111l";

    GradationSetupPanel(AbMultiColorReplacePanel *mediator, const QString &key);

    void update(QObject *source, const gui::ComponentEvent &event) override;
    void forceClearDisplay() override;
    void _processReplaceDataUpdate() override;
    void _processReplaceDataDelete() override;

    gui::NumberSpinner *getUpperSpinner(int row) const;
    gui::NumberSpinner *getLowerSpinner(int row) const;

protected:
    void _createComponents() override;
    void _layoutComponents() override;
    void _setupOutputPanel(const QList<int> &previousInks) override;
    void _disp(OptInt spot, OptInt kcmy) override;
    void _setEnabled() override;

private:
    void _updateUpperInkValue(QObject *source);
    void _updateLowerInkValue(QObject *source);
    void _setAll(const std::optional<QList<int>> &values);

    QWidget *i_pnlUpper = nullptr;
    QWidget *i_pnlLower = nullptr;
};

class MonoColorSetupPanel final : public gui::AbMappablePanel {
    Q_OBJECT

public:
    static constexpr const char *PNL_SOURCE = "pl___r202";
    static constexpr const char *BORDER_SOURCE = "r202";
    static constexpr const char *LBL_INPUT = "lb___c815";
    static constexpr const char *LBL_INPUT_IMG = "lb______i";
    static constexpr const char *RDO_SOURCE_C = "rb___i001";
    static constexpr const char *RDO_SOURCE_M = "rb___i002";
    static constexpr const char *RDO_SOURCE_Y = "rb___i003";
    static constexpr const char *RDO_SOURCE_K = "rb___i004";
    static constexpr const char *RDO_DUMMY = "rb_______";
    static constexpr const char *LBL_ARROW_IMG = "lb_____ai";
    static constexpr const char *PNL_AFTER = "pl___r203";
    static constexpr const char *BORDER_AFTER = "r203";
    static constexpr const char *LBL_OUTPUT = "lb___r204";
    static constexpr const char *LBL_OUTPUT_CMYK_IMG = "lb______o";
    static constexpr const char *LBL_OUTPUT_C_IMG = "lb_____oc";
    static constexpr const char *LBL_OUTPUT_M_IMG = "lb_____om";
    static constexpr const char *LBL_OUTPUT_Y_IMG = "lb_____oy";
    static constexpr const char *LBL_OUTPUT_K_IMG = "lb_____ok";
    static constexpr const char *CHK_AFTER = "cb___";

    MonoColorSetupPanel(MonoColorReplacePanel *mediator, const QString &key);
    ~MonoColorSetupPanel() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;
    void forceSetTarget(const QList<int> &inks) { i_cdInk_a = inks; }
    // The inks of the check boxes, each by its name in names (the ink sets' names by code)
    // where that has one, else by the Literal name of its code.
    void forceSetInkName(const QList<int> &inks, const QMap<int, QString> &names = {});
    void forceSetProperty(const ReplacePresetPtr &preset) { i_propRep = preset; }
    void forceDisp();

    QList<gui::StoppableCheckBox *> getInkBoxes() const { return i_cbInk_l; }
    QAbstractButton *getSourceButton(int source) const;
    // The output picture shown: "lb______o" or that of the chosen channel.
    QString getVisibleOutputImage() const;

    static QString _getInkBoxName(int code, int index);

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    void _setupInks();
    void _setEnabled();
    void _setImgLabelVisible();

    MonoColorReplacePanel *i_mdtrRep;
    QList<int> i_cdInk_a;
    QList<int> i_cdInkName_a;
    QMap<int, QString> i_sInkName_m;
    ReplacePresetPtr i_propRep;
    QButtonGroup *i_grpSource = nullptr;
    QWidget *i_pnlSource = nullptr;
    QWidget *i_pnlAfter = nullptr;
    QList<gui::StoppableCheckBox *> i_cbInk_l;
};

class MultiColorInfoPanel final : public gui::AbMappablePanel {
    Q_OBJECT

public:
    static constexpr const char *BORDER_INPUT = "c815";
    static constexpr const char *LITERAL_UNIT_PER = "u111";
    static constexpr const char *LITERAL_VECTOR = "p103";
    static constexpr const char *LITERAL_RASTER = "p104";
    static constexpr const char *LITERAL_MODE_GRAY = "c183";
    static constexpr const char *LITERAL_MODE_RGB = "c180";
    static constexpr const char *LITERAL_MODE_CMYK = "c181";
    static constexpr const char *LBL_IMAGE_VALUE = "lb____img";
    static constexpr const char *LBL_COLOR_MODE_VALUE = "lb_____cm";
    static constexpr const char *LBL_COLOR_NAME_VALUE = "lb_____cn";
    static constexpr const char *PNL_INPUT_COLOR = "pl____ici";
    static constexpr const char *PNL_INPUT_CMYK = "pl_____ic";
    static constexpr const char *PNL_INPUT_RGB = "pl_____ir";

    MultiColorInfoPanel(AbMultiColorReplacePanel *mediator, const QString &key);

    void forceSetReplaceInfo(const SpotNames &spotNames) { i_sSpot_m = spotNames; }
    void forceDispSetupInfo(OptInt spot, OptInt kcmy);
    void forceDispPixelInfo(bool vector, int colorSpace, int kcmy, int rgb, int spot,
                            const QString &name);
    void forceClearDisplay() { _clearDisplay(); }
    void forceReplaceDataClear();

    // The text of a value label by key ("lb_____ic", "lb_____cn", ...).
    QString getValue(const QString &key) const;
    QColor getSwatch() const;
    bool isCmykShown() const;
    bool isRgbShown() const;
    // The width the panel needs to show a colour's values, whether one is shown yet or not.
    int getWidthForValues() const;

protected:
    void _createComponents() override;
    void _layoutComponents() override;
    void changeEvent(QEvent *event) override;

private:
    void _clearDisplay();
    void _showCmyk(int kcmy);
    // Keeps the value labels wide enough for their widest value in the font they now have.
    void _fitValueWidths();

    AbMultiColorReplacePanel *i_mdtrRep;
    SpotNames i_sSpot_m;
    QString i_sUnit;
    QString i_sVector;
    QString i_sRaster;
    QString i_sGray;
    QString i_sRgb;
    QString i_sCmyk;
    QWidget *i_pnlSwatch = nullptr;
    QWidget *i_pnlCmyk = nullptr;
    QWidget *i_pnlRgb = nullptr;
    QWidget *i_pnlValues = nullptr;
};

} // namespace kelp::color
