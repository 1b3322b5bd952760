// The print-area tab of the flatbed job editors: the mediator over the picture of the table,
// the preset list and the group of value panels. It holds the model's table geometry, the
// display-origin converter and the correction rules; a change reported by a panel is corrected
// and every colleague redisplayed. One concrete class per model ("PrintArea" + model key),
// made by PrintAreaFactory; PrintAreaGroup holds the value panels and the Update button.
// GUI thread; owned by the editor's tabbed pane.
#pragma once

#include "layout/ui/IfPrintAreaColleague.h"

#include "editor/IfEditorTabs.h"
#include "editor/IfJobEditorColleague.h"
#include "editor/IfPropertyManagedColleague.h"

#include "gui/ui/AbMappablePanel.h"
#include "gui/ui/AbTabablePanel.h"

#include <QtCore/QList>

#include <memory>
#include <optional>

class QPushButton;
class QSplitter;
class QTabWidget;

namespace kelp::editor {
class AbJobEditor;
}

namespace kelp::jobmodel {
class XmlAreaF;
}

namespace kelp::layout {

class AbAreaImagePanel;
class AbCoordinatesConverter;
class AbInfArea;
class AbPrintAreaDelegator;
class AbPrintAreaPanel;
class AreaListPanel;

class PrintAreaGroup final : public gui::AbMappablePanel, public IfPrintAreaColleague {
    Q_OBJECT

public:
    static constexpr const char *TAB_AREA = "tp_______";
    static constexpr const char *BTN_UPDATE = "bt700o021";

    PrintAreaGroup(AbPrintAreaPanel *mediator, const QString &key);
    ~PrintAreaGroup() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;
    void forceSetTarget(printsettings::AbPropArea *area) override;
    void forceDisp() override;
    void forceReflectProperty(printsettings::AbPropArea &area);
    QTabWidget *forceGetAreaTab() const { return i_tpArea; }
    void forceAddColleague(QWidget *component, IfPrintAreaColleague *colleague);
    QPushButton *getUpdateButton() const { return i_btnUpdate; }

    void reportChangePropValue(int index);
    void reportCrctClipValue(int index);
    void reportCrctOrgScan();
    void reportCrctOrgFeed();

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    void _setEnabled();

    AbPrintAreaPanel *i_mdtrArea;
    QList<IfPrintAreaColleague *> i_clgThis_l;
    printsettings::AbPropArea *i_propArea = nullptr;
    QTabWidget *i_tpArea = nullptr;
    QPushButton *i_btnUpdate = nullptr;
};

class AbPrintAreaPanel : public gui::AbTabablePanel,
                         public IfPrintAreaMediator,
                         public editor::IfJobEditorColleague,
                         public editor::IfPropertyManagedColleague,
                         public editor::IfPrintAreaTab {
    Q_OBJECT

public:
    static constexpr const char *CLASS_PREFIX = "PrintArea";
    static constexpr const char *PNL_AREA_LIST = "pl_______w";
    static constexpr const char *PNL_AREA_GROUP = "pl_______g";
    static constexpr const char *PNL_AREA_IMAGE = "pl_______i";
    static constexpr const char *SPL_VERT_MAIN = "pp_______1";
    static constexpr const char *SPL_HORI_EDIT = "pp_______2";
    static constexpr const char *PNL_CLIP = "pl___p502";
    static constexpr const char *PNL_ORG = "pl___p503";
    static constexpr const char *PNL_POLICY = "pl___p504";
    static constexpr const char *KEY_SPLIT_MAIN = "AreaSplitMain";
    static constexpr const char *KEY_SPLIT_EDIT = "AreaSplitEdit";

    ~AbPrintAreaPanel() override;

    // The job editor's operations.
    void forceSetTarget(jobmodel::XmlAreaF *area) override;
    void forceDisp() override;
    bool forcePropertyUpdate() override;
    void forcePropertyDispose() override;
    void loadProperty() override;
    void updateProperty() override;

    // Reports of the list, the group and the picture.
    void reportUpdatePressed();
    void reportPropertySelectionChanged(printsettings::AbPropArea *area);
    void reportNewPropertyCreated(printsettings::AbPropArea &area);
    void reportChangePropValue(int index) override;
    void reportCrctClipValue(int index) override;
    void reportCrctOrgScan() override;
    void reportCrctOrgFeed() override;

    editor::AbJobEditor *getEditor() const { return i_mdtrRoot; }
    jobmodel::XmlAreaF *getArea() const { return i_prmArea; }
    AreaListPanel *getListPanel() const { return i_pnlList; }
    PrintAreaGroup *getGroup() const { return i_pnlGroup; }
    AbAreaImagePanel *getImagePanel() const { return i_pnlAreaImage; }
    const AbInfArea *getInfArea() const { return i_infArea.get(); }
    AbCoordinatesConverter *getConverter() const { return i_cvtCoordinates.get(); }

protected:
    // Needs the table geometry of the editor's printer: the concrete constructor calls
    // _initialize once its members are ready.
    AbPrintAreaPanel(editor::AbJobEditor *editor, const QString &key, QTabWidget *tab);
    void _initialize();
    void _createComponents() override;
    void _layoutComponents() override;
    // The model's picture, value panels and correction rules.
    virtual AbAreaImagePanel *_createImagePanel() = 0;
    virtual void _createValuePanels(QTabWidget *tab) = 0;
    virtual std::unique_ptr<AbPrintAreaDelegator> _createDelegator() = 0;
    void _addValuePanel(QWidget *panel, IfPrintAreaColleague *colleague);
    void _setSettingValueLimit();
    void _dispAll();
    void _addColleague(QWidget *component, IfPrintAreaColleague *colleague);
    void _applyDividers();
    void showEvent(QShowEvent *event) override;

    QList<IfPrintAreaColleague *> i_clgThis_l;
    editor::AbJobEditor *i_mdtrRoot;
    jobmodel::XmlAreaF *i_prmArea = nullptr;
    AreaListPanel *i_pnlList = nullptr;
    PrintAreaGroup *i_pnlGroup = nullptr;
    AbAreaImagePanel *i_pnlAreaImage = nullptr;
    std::unique_ptr<AbInfArea> i_infArea;
    std::unique_ptr<AbCoordinatesConverter> i_cvtCoordinates;
    std::unique_ptr<AbPrintAreaDelegator> i_delegatorPrintArea;
    QSplitter *i_splMain = nullptr;
    QSplitter *i_splEdit = nullptr;
    // Stored divider positions waiting for the splits to be laid out.
    std::optional<int> i_iPendingMain;
    std::optional<int> i_iPendingEdit;
    // No main divider stored: the first split gives the editing panes what they ask for and
    // the picture the rest.
    bool i_bPendingFirstSplit = false;
};

// Free area and origin: clip, origin and policy panels.
class PrintArea060101 : public AbPrintAreaPanel {
    Q_OBJECT
public:
    PrintArea060101(editor::AbJobEditor *editor, const QString &key, QTabWidget *tab);

protected:
    AbAreaImagePanel *_createImagePanel() override;
    void _createValuePanels(QTabWidget *tab) override;
    std::unique_ptr<AbPrintAreaDelegator> _createDelegator() override;
};

// Origin at the area's centre: the fixed-origin clip panel only.
class PrintArea040201 : public AbPrintAreaPanel {
    Q_OBJECT
public:
    PrintArea040201(editor::AbJobEditor *editor, const QString &key, QTabWidget *tab);

protected:
    AbAreaImagePanel *_createImagePanel() override;
    void _createValuePanels(QTabWidget *tab) override;
    std::unique_ptr<AbPrintAreaDelegator> _createDelegator() override;
};

// Area size from the printer: the detecting clip panel only.
class PrintArea060102 final : public AbPrintAreaPanel {
    Q_OBJECT
public:
    PrintArea060102(editor::AbJobEditor *editor, const QString &key, QTabWidget *tab);

protected:
    AbAreaImagePanel *_createImagePanel() override;
    void _createValuePanels(QTabWidget *tab) override;
    std::unique_ptr<AbPrintAreaDelegator> _createDelegator() override;
};

} // namespace kelp::layout
