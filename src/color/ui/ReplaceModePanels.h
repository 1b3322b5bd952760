// The replacement mode tabs of the replacement group: the multi-colour tab ("pl___r100") and the
// gradation tab ("pl___r300"), each an information panel and a setup panel above the colour
// table, and the mono-colour tab ("pl___r200"). A tick on a tab's mode box makes its mode the
// preset's "ReplaceMode"; the box of the active mode cannot be unticked. GUI thread; owned by the
// group's tabbed pane.
#pragma once

#include "color/IfReplaceTableMediator.h"
#include "color/ui/ReplaceInterfaces.h"

#include "gui/ui/AbTabablePanel.h"

#include <QtCore/QMap>
#include <QtCore/QString>

#include <cstdint>
#include <map>
#include <set>

class QScrollArea;
class QSplitter;
class QTabWidget;

namespace kelp::gui {
class StoppableCheckBox;
}

namespace kelp::color {

class AbMultiColorSetupPanel;
class MonoColorSetupPanel;
class MultiColorInfoPanel;
class MultiColorSetupPanel;
class ReplaceGroup;
class ReplaceTablePanel;
class ReplaceTabler;

using SpotNames = std::map<int, QString>;
using SpotColors = std::map<int, std::int32_t>;
using ColorSet = std::set<std::int32_t>;

class AbMultiColorReplacePanel : public gui::AbTabablePanel,
                                 public IfReplaceContent,
                                 public IfReplaceTableMediator {
    Q_OBJECT

public:
    static constexpr const char *CHK_MODE = "cb___r101";
    static constexpr const char *SPL_TABLE = "pp______t";
    static constexpr const char *PNL_INFO = "pl___w800";
    static constexpr const char *PNL_SETUP = "pl___o044";
    static constexpr const char *PNL_TABLE = "pl______t";

    ~AbMultiColorReplacePanel() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;
    void forceSetTarget(const QList<int> &inks) override;
    // The ink set's names of the output inks, for the rows and the replacement texts.
    void forceSetInkNames(const QMap<int, QString> &names);
    void forceSetProperty(const ReplacePresetPtr &preset) override;
    void forceDisp() override;
    void forceSetReplaceInfo(const SpotNames &spotNames, const SpotColors &spotColors,
                             const ColorSet &colors);
    void forceSetSelecteReplaceInfo(OptInt spot, OptInt kcmy);
    void forceReplaceDataClear();
    void forceNotifyJobChanged();
    void forceDispPixelInfo(bool vector, int colorSpace, int kcmy, int rgb, int spot,
                            const QString &name);
    void forceClearDisplay();

    void reportSelecteReplaceInfoChanged(OptInt spot, OptInt kcmy, bool own) override;
    void reportSelecteReplaceInfo() override;
    void reportReplaceDataUpdate(OptInt spot, OptInt kcmy);
    void reportChangeDisplayMode(int index) override;
    void reportCancelSetup(const std::optional<QPoint> &point) override;

    gui::StoppableCheckBox *getModeBox() const { return i_cbMode; }
    MultiColorInfoPanel *getInfoPanel() const { return i_pnlInfo; }
    AbMultiColorSetupPanel *getSetupPanel() const { return i_pnlSetup; }
    ReplaceTablePanel *getTablePanel() const { return i_pnlTable; }
    ReplaceTabler *getTabler() const { return i_tbrRep; }
    QSplitter *getSplit() const { return i_ppTable; }
    // The input and output panels' pane above the table.
    QScrollArea *getSetupPane() const { return i_spSetup; }
    // The width the tab's content asks for: the input and output panels with room for every
    // colour value the input panel can show, and the table's columns, each with its frame and
    // scroll bar.
    int getWidthForContent() const;
    QList<int> getInks() const { return i_cdInk_a; }
    OptInt getSelectedSpot() const { return i_idxSpot; }
    OptInt getSelectedKcmy() const { return i_vlKcmy; }

protected:
    AbMultiColorReplacePanel(QTabWidget *tabPane, const QString &key, ReplaceGroup *group);
    void _createComponents() override;
    void _layoutComponents() override;
    virtual AbMultiColorSetupPanel *_createSetupPanel() = 0;
    // The table controller's target: 1 the normal table, 2 the gradation table.
    virtual int _getTableTarget() const = 0;
    // The setup panel beside the input panel rather than under it.
    virtual bool _isSetupBesideInfo() const { return false; }

    ReplaceGroup *i_mdtrGrp;
    QList<int> i_cdInk_a;
    ReplacePresetPtr i_propRep;
    OptInt i_idxSpot;
    OptInt i_vlKcmy;
    MultiColorInfoPanel *i_pnlInfo = nullptr;
    AbMultiColorSetupPanel *i_pnlSetup = nullptr;
    ReplaceTablePanel *i_pnlTable = nullptr;
    ReplaceTabler *i_tbrRep = nullptr;
    gui::StoppableCheckBox *i_cbMode = nullptr;
    QSplitter *i_ppTable = nullptr;
    // The colour table's place in the split.
    QWidget *i_pnlTableArea = nullptr;
    QScrollArea *i_spSetup = nullptr;

private:
    void _disp();
    void _setEnabled();
    void _updateColorReplaceMode();
    void _tableSelect();
};

class MultiColorReplacePanel final : public AbMultiColorReplacePanel {
    Q_OBJECT

public:
    static constexpr const char *SPLIT_KEY = "ColorReplaceSplitTable";

    MultiColorReplacePanel(QTabWidget *tabPane, const QString &key, ReplaceGroup *group);
    void loadProperty() override;
    void updateProperty() override;
    // A measured colour (channels 0 .. 255) for the selected colour's ink values.
    void forceSetCmyk(int c, int m, int y, int k);
    MultiColorSetupPanel *getMultiSetupPanel() const;

protected:
    AbMultiColorSetupPanel *_createSetupPanel() override;
    int _getTableTarget() const override { return 1; }
    bool _isSetupBesideInfo() const override { return true; }
};

class GradationReplacePanel final : public AbMultiColorReplacePanel {
    Q_OBJECT

public:
    GradationReplacePanel(QTabWidget *tabPane, const QString &key, ReplaceGroup *group);

protected:
    AbMultiColorSetupPanel *_createSetupPanel() override;
    int _getTableTarget() const override { return 2; }
};

class MonoColorReplacePanel final : public gui::AbTabablePanel, public IfReplaceContent {
    Q_OBJECT

public:
    static constexpr const char *CHK_MODE = "cb___r201";
    static constexpr const char *PNL_SETUP = "pl______s";

    MonoColorReplacePanel(QTabWidget *tabPane, const QString &key, ReplaceGroup *group);
    ~MonoColorReplacePanel() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;
    void forceSetTarget(const QList<int> &inks) override;
    void forceSetProperty(const ReplacePresetPtr &preset) override;
    void forceDisp() override;
    void forceSetInkName(const QList<int> &inks, const QMap<int, QString> &names = {});

    gui::StoppableCheckBox *getModeBox() const { return i_cbMode; }
    MonoColorSetupPanel *getSetupPanel() const { return i_pnlSetup; }

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    void _disp();
    void _setEnabled();
    void _updateColorReplaceMode();

    ReplaceGroup *i_mdtrGrp;
    ReplacePresetPtr i_propRep;
    MonoColorSetupPanel *i_pnlSetup = nullptr;
    gui::StoppableCheckBox *i_cbMode = nullptr;
};

} // namespace kelp::color
