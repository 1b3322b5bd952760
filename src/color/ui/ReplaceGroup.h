// The working area of the colour replacement tab ("pl______g"): the multi-colour, gradation and
// mono-colour tabs beside the job preview and the scanner preview, with the Update button. It
// keeps the preset being edited, the job and page shown and the job's opened preview raster; it
// reads the page's replaceable colours and builds the highlighted preview on workers; it turns
// clicks and mouse movement on the preview into a chosen colour or pixel information, and hands
// the device profile's ink lists to the mode tabs.
//
// Threads: widgets are touched on the GUI thread only. Workers only compute: they read the
// preview raster and hand their results back with queued calls to the GUI thread, which applies
// them, clears the running flag, re-enables the editor and stops the progress in every outcome.
// The raster is shared by the GUI thread (pixel information) and the workers under one lock, its
// own; the GUI thread only tries it, so it never waits for a worker.
#pragma once

#include "color/ui/ReplaceInterfaces.h"

#include "editor/IfDeviceProfileRelatedColleague.h"

#include "gui/ui/AbMappablePanel.h"

#include <QtCore/QFuture>
#include <QtCore/QList>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>

class QImage;
class QPushButton;
class QShowEvent;
class QSplitter;

namespace kelp::editor {
class EditJobStructure;
}

namespace kelp::gui {
class StoppableTabbedPane;
}

namespace kelp::color {

class GradationReplacePanel;
class MonoColorReplacePanel;
class MultiColorReplacePanel;
class ReplacePanel;
class ReplacePreviewPanel;
class ScannerMeasurement;
class ScannerPreviewPanel;

// One preview pixel as the raster records it.
struct ReplacePixel {
    bool bVector = false;
    int iColorSpace = 15;
    int iKcmy = 0;
    int iRgb = 0;
    int iSpot = 0;
    QString sName;
};

// The replaceable colours of one page, as the colour reader finds them.
struct ReplaceColors {
    std::map<int, QString> spotNames;
    std::map<int, std::int32_t> spotColors;
    std::set<std::int32_t> vectorColors;
    std::set<int> gradationKeys;
};

class ReplaceGroup final : public gui::AbMappablePanel,
                           public IfReplaceColleague,
                           public editor::IfDeviceProfileRelatedColleague {
    Q_OBJECT

public:
    static constexpr const char *TAB_REP = "tp_______";
    static constexpr const char *PNL_MULTI = "pl___r100";
    static constexpr const char *PNL_GRADATION = "pl___r300";
    static constexpr const char *PNL_MONO = "pl___r200";
    static constexpr const char *TAB_PREV = "tp______p";
    static constexpr const char *PNL_PREVIEW = "pl___r400";
    static constexpr const char *PNL_SCANNER = "pl___r401";
    static constexpr const char *SPL_PREV = "pp______p";
    static constexpr const char *BTN_UPDT = "bt509o021";
    static constexpr const char *SPLIT_KEY = "ColorReplaceSplitPreview";
    static constexpr int SPLIT_DEFAULT = 425;

    ReplaceGroup(ReplacePanel *mediator, const QString &key);
    ~ReplaceGroup() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;
    void loadProperty() override;
    void updateProperty() override;

    void reportSelecteReplaceInfoChanged(OptInt spot, OptInt kcmy, const QString &srcKey);
    void reportSelecteReplaceInfo();
    void reportReplacePixelPoint(const std::optional<QPoint> &point);
    void reportPressPreviewUpdate();
    void reportPixelPoint(const std::optional<QPoint> &point);
    void reportChangeColorReplaceMode();
    void reportCancelSetup(const std::optional<QPoint> &point);

    void forceSpecialColorsetChanged();
    void forceSetTarget(jobmodel::XmlPrint *print) override;
    void forceSetSelectedPage(int page);
    void forceSetProperty(const ReplacePresetPtr &preset);
    void forceSetEditJob(const std::shared_ptr<editor::EditJobStructure> &job);
    void forceReplaceDataClear();
    void forceReflectProperty(const ReplacePresetPtr &) {}
    void forceDisp() override;
    void forceDeviceProfileChanged() override;

    MultiColorReplacePanel *getMultiPanel() const { return i_pnlMulti; }
    GradationReplacePanel *getGradationPanel() const { return i_pnlGradation; }
    MonoColorReplacePanel *getMonoPanel() const { return i_pnlMono; }
    ReplacePreviewPanel *getPreviewPanel() const { return i_pnlPreview; }
    gui::StoppableTabbedPane *getReplaceTabs() const { return i_tpRep; }
    gui::StoppableTabbedPane *getPreviewTabs() const { return i_tpPrev; }
    QPushButton *getUpdateButton() const { return i_btUpdt; }
    ReplacePresetPtr getProperty() const { return i_propRep; }
    OptInt getSelectedSpot() const { return i_idxSpot; }
    OptInt getSelectedKcmy() const { return i_vlKcmy; }
    ScannerMeasurement *getScannerMeasurement() const { return i_oScan; }
    bool isSetting() const { return i_bSetting; }
    // A colour reader (or a queued one) has not finished yet.
    bool isReading() const;
    // Readers waiting for the running one to finish.
    int getPendingReadings() const { return int(i_oPending.size()); }
    bool hasPreviewRaster() const;
    // The colours the last finished reader handed to the tabs.
    const ReplaceColors &getColors() const { return i_oColors; }

protected:
    void _createComponents() override;
    void _layoutComponents() override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Raster;
    struct Reading {
        bool bJob = false;
        int iLastPage = 1;
    };

    void _disp();
    void _distributeInks();
    void _startReading(bool job);
    void _runNextReading();
    void _finishReading(quint64 generation, const std::shared_ptr<Raster> &raster, bool job,
                        const ReplaceColors &colors, const QString &failure);
    // The page's colours to the tables and the setup panels.
    void _applyColors();
    void _dispPixelInfo();
    std::optional<ReplacePixel> _readPixel(const QPoint &point) const;
    void _clearSelection();
    void _setReplaceJobImage(OptInt spot, OptInt kcmy);
    void _applyTabRule();
    void _selectTab(const QString &key);

    ReplacePanel *i_mdtrRep;
    jobmodel::XmlPrint *i_prmPrint = nullptr;
    std::shared_ptr<editor::EditJobStructure> i_strctJob;
    int i_iSelectedPage = 1;
    int i_iLastPage = 1;
    ReplacePresetPtr i_propRep;
    std::shared_ptr<Raster> i_ioBmf;
    std::optional<QPoint> i_ptPixl;
    OptInt i_idxSpot;
    OptInt i_vlKcmy;
    MultiColorReplacePanel *i_pnlMulti = nullptr;
    GradationReplacePanel *i_pnlGradation = nullptr;
    MonoColorReplacePanel *i_pnlMono = nullptr;
    ReplacePreviewPanel *i_pnlPreview = nullptr;
    ScannerPreviewPanel *i_pnlScanner = nullptr;
    // The scanner work of the scanner tab (a child object).
    ScannerMeasurement *i_oScan = nullptr;
    bool i_bThreadRunning = false;
    bool i_bSetting = false;

    gui::StoppableTabbedPane *i_tpRep = nullptr;
    gui::StoppableTabbedPane *i_tpPrev = nullptr;
    QSplitter *i_ppPrev = nullptr;
    QPushButton *i_btUpdt = nullptr;
    // Readers asked for while one runs; the finishing one starts the next.
    std::deque<Reading> i_oPending;
    // Raised by every job change and data clear: a reader result of an older generation is
    // dropped (the state it would describe is gone).
    quint64 i_iGeneration = 0;
    quint64 i_iHighlight = 0;
    ReplaceColors i_oColors;
    // The page's colours came while a preset was being read: the tables get both together.
    bool i_bColorsHeld = false;
    QList<QFuture<void>> i_oWorker_l;
    // Set while the group is destroyed: results that arrive then are dropped.
    bool i_bClosing = false;

    void _setScannerConverter();
    // Sets the divider asked for once the split is laid out; without one of the operator's,
    // the mode pane gets room for every colour value.
    void _applyDivider();
    void showEvent(QShowEvent *event) override;
    std::optional<int> i_iPendingLeft;
    bool i_bPendingFit = false;
};

} // namespace kelp::color
