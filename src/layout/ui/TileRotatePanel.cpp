#include "layout/ui/TileRotatePanel.h"

#include "layout/IfTileMediator.h"

#include "editor/EditJobStructure.h"

#include "gui/ui/StoppableComboBox.h"

#include "jobmodel/XmlEdit.h"

namespace kelp::layout {

using jobmodel::XmlEdit;

TileRotatePanel::TileRotatePanel(IfTileMediator *mediator, const QString &key, QWidget *parent)
    : editor::AbRotatePanel(key, parent), i_mdtrTile(mediator)
{
    _buildPanel();
    forceDisp();
}

TileRotatePanel::~TileRotatePanel() = default;

void TileRotatePanel::forceSetTarget(const JobPtr &job)
{
    i_strctEditJob = job && job->getEditParam() ? job : nullptr;
}

void TileRotatePanel::forceSetSelectedTile(const std::optional<QPoint> &tileNumber)
{
    i_ptSelectedTile = tileNumber;
    i_idxScan = tileNumber ? tileNumber->x() - 1 : 0;
    i_idxFeed = tileNumber ? tileNumber->y() - 1 : 0;
}

std::optional<int> TileRotatePanel::_storedRotate() const
{
    if (!i_strctEditJob || !i_ptSelectedTile || i_idxScan < 0 || i_idxFeed < 0)
        return std::nullopt;
    const jobmodel::EditInts2 rotates = i_strctEditJob->getEditParam()->getTileRotates();
    if (!rotates || i_idxScan >= rotates->size())
        return std::nullopt;
    const jobmodel::EditInts &column = (*rotates)[i_idxScan];
    if (!column || i_idxFeed >= column->size())
        return std::nullopt;
    return (*column)[i_idxFeed].value_or(XmlEdit::IDX_ROTATE_0);
}

void TileRotatePanel::forceDisp()
{
    _stopListener();
    const std::optional<int> rotate = _storedRotate();
    i_cmbRotate->setCurrentIndex(rotate ? indexOf(*rotate) : -1);
    _startListener();
    _setEnabled();
}

void TileRotatePanel::_setEnabled()
{
    i_cmbRotate->setEnabled(_storedRotate().has_value());
}

void TileRotatePanel::_updateRotate(int degrees)
{
    const std::optional<int> stored = _storedRotate();
    if (!stored || *stored == degrees)
        return;
    XmlEdit &edit = *i_strctEditJob->getEditParam();
    jobmodel::EditInts2 rotates = edit.getTileRotates();
    (*(*rotates)[i_idxScan])[i_idxFeed] = degrees;
    edit.setTileRotates(rotates);
    i_mdtrTile->reportChangeTileRotate();
}

} // namespace kelp::layout
