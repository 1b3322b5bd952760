/*
 * Implements two panels of one button each that change the tiling of the target job. The button's
 * event arrives in update(), is recognised by object name and runs the press method, whose
 * exceptions are caught there. A press changes the job's XmlEdit first and informs the mediator
 * afterwards. forceSetTarget has to supply the job beforehand; without a job or its edit
 * parameters a press does nothing.
 */
#include "layout/ui/TileCommandPanels.h"

#include "layout/IfTileMediator.h"

#include "editor/EditJobStructure.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/ButtonFactory.h"

#include "jobmodel/XmlEdit.h"

#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>

namespace kelp::layout {

namespace {

// The key serves as the object name that isSource later compares, so both must use the same
// constant.
QPushButton *commandButton(gui::ComponentMapper &mapper, gui::AbMappablePanel *panel, const char *key)
{
    QPushButton *button = gui::ButtonFactory::getInstance()->create(QString::fromLatin1(key), panel);
    mapper.addComponent(button);
    return button;
}

// The stretch in front of the button pushes it to the right edge. Constructing the layout with the
// panel installs it there and gives the panel ownership.
void layoutCommandButton(QWidget *panel, QPushButton *button)
{
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    row->addWidget(button);
}

bool isSource(QObject *source, const char *key)
{
    return source && source->objectName() == QLatin1String(key);
}

} // namespace

// The mediator is neither owned nor checked for null; it must outlive the panel, since a press
// calls it directly.
TileInitPanel::TileInitPanel(IfTileMediator *mediator, const QString &key, QWidget *parent)
    : gui::AbMappablePanel(key, parent), i_mdtrTile(mediator)
{
    _buildPanel();
}

TileInitPanel::~TileInitPanel() = default;

void TileInitPanel::_createComponents()
{
    i_btnInit = commandButton(i_mprCmp, this, BTN_INIT);
}

void TileInitPanel::_layoutComponents()
{
    layoutCommandButton(this, i_btnInit);
}

void TileInitPanel::update(QObject *source, const gui::ComponentEvent &)
{
    if (!isSource(source, BTN_INIT))
        return;
    try {
        _pressTileInit();
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

// Every tile setting back to its default, tiling kept on; asks nothing (the job's documents
// change in memory only until the editor's Update).
void TileInitPanel::_pressTileInit()
{
    jobmodel::XmlEdit *edit = i_strctEditJob ? i_strctEditJob->getEditParam() : nullptr;
    if (!edit)
        return;
    // The flag is set after the reset, so tiling ends up on whatever initTiling leaves in it. The
    // report comes last, when the settings are final.
    edit->initTiling();
    edit->setTiling(true);
    i_mdtrTile->reportPressInit();
}

TileCancelPanel::TileCancelPanel(IfTileMediator *mediator, const QString &key, QWidget *parent)
    : gui::AbMappablePanel(key, parent), i_mdtrTile(mediator)
{
    _buildPanel();
}

TileCancelPanel::~TileCancelPanel() = default;

void TileCancelPanel::_createComponents()
{
    i_btnCancel = commandButton(i_mprCmp, this, BTN_CANCEL);
}

void TileCancelPanel::_layoutComponents()
{
    layoutCommandButton(this, i_btnCancel);
}

void TileCancelPanel::update(QObject *source, const gui::ComponentEvent &)
{
    if (!isSource(source, BTN_CANCEL))
        return;
    try {
        _pressCancelTile();
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

// Only the tiling flag: the grid, sizes and print tiles stay for a later return to tiling.
void TileCancelPanel::_pressCancelTile()
{
    // A missing job and a job without edit parameters are treated alike: nothing changes and the
    // mediator is not told.
    jobmodel::XmlEdit *edit = i_strctEditJob ? i_strctEditJob->getEditParam() : nullptr;
    if (!edit)
        return;
    edit->setTiling(false);
    i_mdtrTile->reportCancelTile();
}

} // namespace kelp::layout
