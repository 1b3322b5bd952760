/*
 * Equips the shared device-profile table for colour jobs with the editor's colour profile
 * controller and with the row and column models made for it.
 */
#include "printcondition/ui/ClProfileTabler.h"

#include "printcondition/ClProfileTableModel.h"
#include "printcondition/ui/ClProfileTableColumnModel.h"

#include "editor/EditorControler.h"

#include "settings/ClProfileControler.h"

#include <QtWidgets/QTableView>

namespace kelp::printcondition {

ClProfileTabler::ClProfileTabler(AbConditionsPanel *mediator, QTableView *table)
    : AbProfileTabler(mediator, table)
{
    _init();
}

void ClProfileTabler::_initConcrete()
{
    i_ctlrProf = editor::EditorControler::getInstance().getClProfileControler().get();
    i_mdlProf = new ClProfileTableModel(i_tblProf);
    // Takes i_mdlProf, so the row model must exist first.
    i_mdlColumn = new ClProfileTableColumnModel(i_tblProf, i_mdlProf, this, this);
}

} // namespace kelp::printcondition
