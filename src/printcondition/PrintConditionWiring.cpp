/*
 * Ties three tab names to functions that build the matching conditions panel. install() creates no
 * panel itself: a panel comes into being only when its function is called with an editor and a
 * key, so this has to run before a tab is asked for by one of these names.
 */
#include "printcondition/PrintConditionWiring.h"

#include "printcondition/ui/ApConditionsPanel.h"
#include "printcondition/ui/ClConditionsPanel.h"
#include "printcondition/ui/RpConditionsPanel.h"

#include "editor/AbJobEditorWindow.h"
#include "editor/EditorTabFactory.h"

namespace kelp::printcondition {

void PrintConditionWiring::install()
{
    using editor::AbJobEditor;
    using editor::EditorTabFactory;
    EditorTabFactory::registerTab(QStringLiteral("ClConditionsPanel"),
                                  [](AbJobEditor &editor, const QString &key, int) -> QWidget * {
                                      // The panel is handed out as a bare pointer from new, so
                                      // whoever calls the function has to take it over. The int
                                      // argument is not used.
                                      return new ClConditionsPanel(&editor, key);
                                  });
    EditorTabFactory::registerTab(QStringLiteral("ApConditionsPanel"),
                                  [](AbJobEditor &editor, const QString &key, int) -> QWidget * {
                                      return new ApConditionsPanel(&editor, key);
                                  });
    EditorTabFactory::registerTab(QStringLiteral("RpConditionsPanel"),
                                  [](AbJobEditor &editor, const QString &key, int) -> QWidget * {
                                      return new RpConditionsPanel(&editor, key);
                                  });
}

} // namespace kelp::printcondition
