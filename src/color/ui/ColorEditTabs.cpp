// The least forms of the matching and replacement tabs.
#include "color/ui/ColorMatchingPanel.h"
#include "color/ui/ReplacePanel.h"

namespace kelp::color {

ColorMatchingPanel::ColorMatchingPanel(QTabWidget *tabPane, const QString &key,
                                       AbColorEditPanel *frame)
    : gui::AbTabablePanel(key, tabPane), i_mdtrColor(frame)
{
    _buildPanel();
}

// Keeps the two pointers as given, without copying what they point to, so a later change to either
// object is seen through them and both must stay valid while used.
void ColorMatchingPanel::forceSetTarget(jobmodel::XmlEdit *edit, jobmodel::XmlPrint *print)
{
    i_prmEdit = edit;
    i_prmPrint = print;
}

ReplacePanel::ReplacePanel(QTabWidget *tabPane, const QString &key, AbColorEditPanel *frame)
    : gui::AbTabablePanel(key, tabPane), i_mdtrColor(frame)
{
    _buildPanel();
}

// Accepts the call and drops both arguments, so nothing here depends on the chosen job.
void ReplacePanel::forceSetTarget(jobmodel::XmlEdit *, jobmodel::XmlPrint *) {}

} // namespace kelp::color
