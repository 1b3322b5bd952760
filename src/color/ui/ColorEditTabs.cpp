// The least forms of the matching and special-colour tabs.
#include "color/ui/ColorMatchingPanel.h"
#include "color/ui/SpecialColorAdjustPanel.h"

namespace kelp::color {

ColorMatchingPanel::ColorMatchingPanel(QTabWidget *tabPane, const QString &key,
                                       AbColorEditPanel *frame)
    : gui::AbTabablePanel(key, tabPane), i_mdtrColor(frame)
{
    _buildPanel();
}

void ColorMatchingPanel::forceSetTarget(jobmodel::XmlEdit *edit, jobmodel::XmlPrint *print)
{
    i_prmEdit = edit;
    i_prmPrint = print;
}

SpecialColorAdjustPanel::SpecialColorAdjustPanel(int editMode, QTabWidget *tabPane,
                                                 const QString &key, AbColorEditPanel *frame)
    : gui::AbTabablePanel(key, tabPane), i_iEditMode(editMode), i_mdtrColor(frame)
{
    _buildPanel();
}

void SpecialColorAdjustPanel::forceSetTarget(jobmodel::XmlEdit *, jobmodel::XmlPrint *) {}

} // namespace kelp::color
