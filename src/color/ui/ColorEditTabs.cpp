// The least forms of the replacement and special-colour tabs.
#include "color/ui/ReplacePanel.h"
#include "color/ui/SpecialColorAdjustPanel.h"

namespace kelp::color {

ReplacePanel::ReplacePanel(QTabWidget *tabPane, const QString &key, AbColorEditPanel *frame)
    : gui::AbTabablePanel(key, tabPane), i_mdtrColor(frame)
{
    _buildPanel();
}

void ReplacePanel::forceSetTarget(jobmodel::XmlEdit *, jobmodel::XmlPrint *) {}

SpecialColorAdjustPanel::SpecialColorAdjustPanel(int editMode, QTabWidget *tabPane,
                                                 const QString &key, AbColorEditPanel *frame)
    : gui::AbTabablePanel(key, tabPane), i_iEditMode(editMode), i_mdtrColor(frame)
{
    _buildPanel();
}

void SpecialColorAdjustPanel::forceSetTarget(jobmodel::XmlEdit *, jobmodel::XmlPrint *) {}

} // namespace kelp::color
