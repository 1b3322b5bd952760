/*
 * Connects the colour replacement rules and the four colour tabs to the rest of the program at
 * start-up. The rules are registered first, then one factory function per tab under its string
 * key. Panels are created when a factory function is called, not here.
 */
#include "color/ColorWiring.h"

#include "color/ColorUtil.h"

#include "color/ui/ColorEditFrames.h"

#include "editor/AbJobEditorWindow.h"
#include "editor/EditorTabFactory.h"

namespace kelp::color {

void ColorWiring::install()
{
    // The preview reader lists and paints replaceable colours by the replacement tab's rules.
    ColorUtil::install();
    using editor::AbJobEditor;
    using editor::EditorTabFactory;
    // The lambda captures nothing and allocates a new panel per call, passing the editor on by
    // address and the key and mode unchanged. The result goes back as a plain QWidget pointer. The
    // three registrations below follow the same pattern with their own panel class.
    EditorTabFactory::registerTab(QStringLiteral("ClJobsColorEditPanel"),
                                  [](AbJobEditor &editor, const QString &key, int mode) -> QWidget * {
                                      return new ClJobsColorEditPanel(&editor, key, mode);
                                  });
    EditorTabFactory::registerTab(QStringLiteral("ClPagesColorEditPanel"),
                                  [](AbJobEditor &editor, const QString &key, int mode) -> QWidget * {
                                      return new ClPagesColorEditPanel(&editor, key, mode);
                                  });
    EditorTabFactory::registerTab(QStringLiteral("ApColorEditPanel"),
                                  [](AbJobEditor &editor, const QString &key, int mode) -> QWidget * {
                                      return new ApColorEditPanel(&editor, key, mode);
                                  });
    EditorTabFactory::registerTab(QStringLiteral("RpColorEditPanel"),
                                  [](AbJobEditor &editor, const QString &key, int mode) -> QWidget * {
                                      return new RpColorEditPanel(&editor, key, mode);
                                  });
}

} // namespace kelp::color
