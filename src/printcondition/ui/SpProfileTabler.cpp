/*
 * Binds the shared profile table to separated jobs by supplying the controller, the row model and
 * the column model that its base class works with.
 */
#include "printcondition/ui/SpProfileTabler.h"

#include "printcondition/SpProfileTableModel.h"
#include "printcondition/ui/SpProfileTableColumnModel.h"

#include "editor/EditorControler.h"

#include "settings/SpProfileControler.h"

#include <QtWidgets/QTableView>

namespace kelp::printcondition {

SpProfileTabler::SpProfileTabler(AbConditionsPanel *mediator, QTableView *table)
    : AbProfileTabler(mediator, table)
{
    // Called from here because a base constructor cannot dispatch to this class's _initConcrete.
    _init();
}

void SpProfileTabler::_initConcrete()
{
    i_ctlrProf = editor::EditorControler::getInstance().getSpProfileControler().get();
    i_mdlProf = new SpProfileTableModel(i_tblProf);
    i_mdlColumn = new SpProfileTableColumnModel(i_tblProf, i_mdlProf, this, this);
}

} // namespace kelp::printcondition
