// The small panels at the right of the image edit pane: the input and output size of the one
// selected job, the printer's media (roll panes) or the layout's print area (flatbed panes), and
// the tile start button of the colour panes. The tile pane derives its own media and print-area
// panels from the bases. GUI thread only; owned by the pane.
#pragma once

#include "editor/IfImageEditColleague.h"
#include "editor/IfMediaStatusChanged.h"

#include "gui/ui/AbMappablePanel.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kelp::gui {
class AbLengthTextFieldPanel;
}

namespace kelp::jobmodel {
class AbXmlArea;
class XmlAreaF;
class XmlPrint;
} // namespace kelp::jobmodel

namespace kelp::editor {

class EditJobStructure;
class IfTileExecMediator;
struct ImageEditState;

class SizeInfoPanel : public gui::AbMappablePanel, public IfImageEditColleague {
    Q_OBJECT

public:
    static constexpr const char *KEY = "pl_____is";
    static constexpr const char *LBL_IN = "lb___c815";
    static constexpr const char *LBL_IN_SCAN = "lb___c817_1";
    static constexpr const char *TXT_IN_SCAN = "xf_______1";
    static constexpr const char *LBL_IN_FEED = "lb___c818_1";
    static constexpr const char *TXT_IN_FEED = "xf_______2";
    static constexpr const char *LBL_OUT = "lb___c816";
    static constexpr const char *LBL_OUT_SCAN = "lb___c817_2";
    static constexpr const char *TXT_OUT_SCAN = "xf_______3";
    static constexpr const char *LBL_OUT_FEED = "lb___c818_2";
    static constexpr const char *TXT_OUT_FEED = "xf_______4";

    SizeInfoPanel(const QString &key, ImageEditState *state, QWidget *parent = nullptr);
    ~SizeInfoPanel() override;
    // The job is the single selected job or null.
    virtual void forceSetTarget(const jobmodel::XmlPrint *print,
                                const std::shared_ptr<EditJobStructure> &job);
    void forceDisp() override;

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    ImageEditState *i_staImageEdit;
    const jobmodel::XmlPrint *i_prmPrint = nullptr;
    std::shared_ptr<EditJobStructure> i_strctEditJob;
    gui::AbLengthTextFieldPanel *i_txtInScan = nullptr;
    gui::AbLengthTextFieldPanel *i_txtInFeed = nullptr;
    gui::AbLengthTextFieldPanel *i_txtOutScan = nullptr;
    gui::AbLengthTextFieldPanel *i_txtOutFeed = nullptr;
};

// The valid media width and feed length of the editor's printer and a button that reads them
// from the printer.
class AbMediaInfoPanel : public gui::AbMappablePanel,
                         public IfImageEditColleague,
                         public IfMediaStatusChanged {
    Q_OBJECT

public:
    static constexpr const char *KEY = "pl_____mi";
    static constexpr const char *LBL_MEDIA = "lb___c203";
    static constexpr const char *LBL_WIDTH = "lb___c817";
    static constexpr const char *TXT_WIDTH = "xf____817";
    static constexpr const char *LBL_HEIGHT = "lb___c818";
    static constexpr const char *TXT_HEIGHT = "xf____818";
    static constexpr const char *BTN_GET_MEDIA_SIZE = "bt446o050";

    ~AbMediaInfoPanel() override;
    void forceDisp() override;
    // GUI thread (the listener's events are delivered there).
    void mediaStatusChanged() override;
    void update(QObject *source, const gui::ComponentEvent &event) override;
    using gui::AbMappablePanel::update;
    QString widthText() const;
    QString heightText() const;

protected:
    explicit AbMediaInfoPanel(const QString &key, QWidget *parent = nullptr);
    void _createComponents() override;

    QLabel *i_lblMedia = nullptr;
    QLabel *i_lblWidth = nullptr;
    QLineEdit *i_txtWidth = nullptr;
    QLabel *i_lblHeight = nullptr;
    QLineEdit *i_txtHeight = nullptr;
    QPushButton *i_btnGetMediaSize = nullptr;
};

class MediaInfoPanel : public AbMediaInfoPanel {
    Q_OBJECT

public:
    explicit MediaInfoPanel(const QString &key, QWidget *parent = nullptr);
    ~MediaInfoPanel() override;

protected:
    void _layoutComponents() override;
};

// The size of the layout's flatbed print area.
class AbPrintAreaInfoPanel : public gui::AbMappablePanel, public IfImageEditColleague {
    Q_OBJECT

public:
    static constexpr const char *KEY = "pl_____ai";
    static constexpr const char *LBL_AREA = "lb___p500";
    static constexpr const char *LBL_AREA_SCAN = "lb___c817";
    static constexpr const char *TXT_AREA_SCAN = "xf_____as";
    static constexpr const char *LBL_AREA_FEED = "lb___c818";
    static constexpr const char *TXT_AREA_FEED = "xf_____af";

    ~AbPrintAreaInfoPanel() override;
    // Only a flatbed area document is kept; any other clears it.
    virtual void forceSetTarget(jobmodel::AbXmlArea *area);
    void forceDisp() override;

protected:
    AbPrintAreaInfoPanel(const QString &key, bool roll, QWidget *parent = nullptr);
    void _createComponents() override;
    void _layoutComponents() override;

    bool i_bRoll;
    jobmodel::XmlAreaF *i_prmArea = nullptr;
    gui::AbLengthTextFieldPanel *i_txtAreaScan = nullptr;
    gui::AbLengthTextFieldPanel *i_txtAreaFeed = nullptr;
};

class PrintAreaInfoPanel : public AbPrintAreaInfoPanel {
    Q_OBJECT

public:
    PrintAreaInfoPanel(const QString &key, bool roll, QWidget *parent = nullptr);
    ~PrintAreaInfoPanel() override;
};

// Turns the one selected job into a tiled job and asks the editor for tile editing.
// Methods with a leading underscore keep the names the rest of the program calls them by.
class TileExecPanel : public gui::AbMappablePanel, public IfImageEditColleague {
    Q_OBJECT

public:
    static constexpr const char *KEY = "pl___t203";
    static constexpr const char *BTN_EXEC = "bt___t203";

    TileExecPanel(const QString &key, ImageEditState *state, IfTileExecMediator *mediator,
                  QWidget *parent = nullptr);
    ~TileExecPanel() override;
    virtual void forceSetTarget(const jobmodel::XmlPrint *print,
                                const std::shared_ptr<EditJobStructure> &job);
    void forceDisp() override;
    void update(QObject *source, const gui::ComponentEvent &event) override;
    using gui::AbMappablePanel::update;
    // Whether the job may be tiled now (the state and the job's trims, edges and compositions).
    bool canTile() const;
    // The button follows canTile unless the tile pane is missing.
    void _setEnabled();
    QPushButton *getButton() const { return i_btnExec; }

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    ImageEditState *i_staImageEdit;
    IfTileExecMediator *i_mdtrTile;
    const jobmodel::XmlPrint *i_prmPrint = nullptr;
    std::shared_ptr<EditJobStructure> i_strctEditJob;
    QPushButton *i_btnExec = nullptr;
};

} // namespace kelp::editor
