// The colour table of a multi-colour or gradation replacement tab: two radio buttons choose the
// display mode (the colours on the page, or the preset's entries not on the page), and the table
// lists the rows of the row table its tabler shows. Choosing a row selects that colour in the
// group; a colour selected elsewhere selects its row here. Header clicks sort by the column,
// forward then backward. GUI thread; owned by its tab.
#pragma once

#include "color/IfReplaceTable.h"

#include "gui/ui/AbMappablePanel.h"

#include <QtCore/QMetaObject>

#include <map>
#include <memory>
#include <optional>

class QTableView;

namespace kelp::gui {
class TablePane;
}

namespace kelp::color {

class IfReplaceTableMediator;
class ReplaceTableColumnModel;
class ReplaceTableModel;

class ReplaceTablePanel final : public gui::AbMappablePanel, public IfReplaceTable {
    Q_OBJECT

public:
    static constexpr const char *TBL_REP = "tl_______";
    static constexpr const char *RDO_IMAGE_USED = "rb___r107";
    static constexpr const char *RDO_IMAGE_NOT_USED = "rb___r108";
    static constexpr int DSP_IMAGE_USED = 1;
    static constexpr int DSP_IMAGE_NOT_USED = 2;

    ReplaceTablePanel(IfReplaceTableMediator *mediator, const QString &key,
                      QWidget *parent = nullptr);
    ~ReplaceTablePanel() override;

    QTableView *getTable() const;
    int getDisplayMode() const { return i_iMode; }
    std::optional<int> getSelectedSpot() const { return i_idxSpot; }
    std::optional<int> getSelectedKcmy() const { return i_vlKcmy; }

    // Stores the colour and selects its row.
    void forceSetSelecteReplaceInfo(std::optional<int> spot, std::optional<int> kcmy);
    // Selects the row of the stored colour again.
    void forceDisp();

    // IfReplaceTable.
    void setReplaceTableModel(ReplaceTableModel *model) override;
    void initTableColumns() override;
    void repaintTable() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;

protected:
    void _createComponents() override;
    void _layoutComponents() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ReplaceTableModel *_model() const;
    ReplaceTableColumnModel *_columns(ReplaceTableModel *model);
    void _selectRow();
    void _processTableSelectionChanged();
    void _processTableHeaderClicked(int column);
    void _changeDisplayMode(int mode);

    IfReplaceTableMediator *i_mdtrRep;
    std::optional<int> i_idxSpot;
    std::optional<int> i_vlKcmy;
    int i_iMode = DSP_IMAGE_USED;
    gui::TablePane *i_tblRep = nullptr;
    std::map<const ReplaceTableModel *, std::unique_ptr<ReplaceTableColumnModel>> i_clmRep_m;
    QMetaObject::Connection i_oSelection;
    // Set while the panel itself selects a row: that is no operator's choice.
    bool i_bSelecting = false;
};

} // namespace kelp::color
