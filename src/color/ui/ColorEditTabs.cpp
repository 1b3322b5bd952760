// The least form of the special-colour tab.
#include "color/ui/SpecialColorAdjustPanel.h"

namespace kelp::color {

SpecialColorAdjustPanel::SpecialColorAdjustPanel(int editMode, QTabWidget *tabPane,
                                                 const QString &key, AbColorEditPanel *frame)
    : gui::AbTabablePanel(key, tabPane), i_iEditMode(editMode), i_mdtrColor(frame)
{
    _buildPanel();
}

void SpecialColorAdjustPanel::forceSetTarget(jobmodel::XmlEdit *, jobmodel::XmlPrint *) {}

} // namespace kelp::color
