#include "program/ProgramWiring.h"

#include "color/ColorWiring.h"
#include "conditionwindow/ConditionWindowWiring.h"

#include "editor/EditorWiring.h"

#include "jobinfo/JobInfoWiring.h"
#include "layout/LayoutWiring.h"
#include "printcondition/PrintConditionWiring.h"

#include "printers/PrintersWiring.h"

#include "shell/StartupWiring.h"

namespace kelp::program {

void ProgramWiring::install()
{
    shell::StartupWiring::install();
    // The printer windows and status panels, behind the main window's and controllers' seams.
    printers::PrintersWiring::install();
    // The edit and append commands open the job editor; the checkers read the open one.
    editor::EditorWiring::install();
    // The trimming view draws the job with the layout preview's painter.
    layout::LayoutWiring::install();
    // The job list's properties command opens the job property dialog.
    jobinfo::JobInfoWiring::install();
    // The conditions tab of the job editor window, one per print method.
    printcondition::PrintConditionWiring::install();
    // The colour tab of the job editor window, one per print method and edit mode.
    color::ColorWiring::install();
    // The job editor's Condition button opens the print-condition window of the method.
    conditionwindow::ConditionWindowWiring::install();
}

} // namespace kelp::program
