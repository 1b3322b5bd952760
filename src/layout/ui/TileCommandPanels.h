// The two buttons at the bottom right of the tile edit pane: Init resets every tile setting of
// the job and keeps tiling on; Cancel switches tiling off, after which the job editor leaves
// tile editing. GUI thread only; owned by the pane.
#pragma once

#include "gui/ui/AbMappablePanel.h"

#include <memory>

class QPushButton;

namespace kelp::editor {
class EditJobStructure;
}

namespace kelp::layout {

class IfTileMediator;

class TileInitPanel : public gui::AbMappablePanel {
    Q_OBJECT

public:
    using JobPtr = std::shared_ptr<editor::EditJobStructure>;
    static constexpr const char *BTN_INIT = "bt___o011";

    TileInitPanel(IfTileMediator *mediator, const QString &key, QWidget *parent = nullptr);
    ~TileInitPanel() override;
    void forceSetTarget(const JobPtr &job) { i_strctEditJob = job; }
    void forceDisp() {}
    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;
    QPushButton *getButton() const { return i_btnInit; }

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    void _pressTileInit();

    JobPtr i_strctEditJob;
    IfTileMediator *i_mdtrTile;
    QPushButton *i_btnInit = nullptr;
};

class TileCancelPanel : public gui::AbMappablePanel {
    Q_OBJECT

public:
    using JobPtr = std::shared_ptr<editor::EditJobStructure>;
    static constexpr const char *BTN_CANCEL = "bt___o025";

    TileCancelPanel(IfTileMediator *mediator, const QString &key, QWidget *parent = nullptr);
    ~TileCancelPanel() override;
    void forceSetTarget(const JobPtr &job) { i_strctEditJob = job; }
    void forceDisp() {}
    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;
    QPushButton *getButton() const { return i_btnCancel; }

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    void _pressCancelTile();

    JobPtr i_strctEditJob;
    IfTileMediator *i_mdtrTile;
    QPushButton *i_btnCancel = nullptr;
};

} // namespace kelp::layout
