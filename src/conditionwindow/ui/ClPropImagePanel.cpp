/*
 * Plugs this method's image-edit information panel into the shared image tab and vets the target
 * jobs before an apply. One unsuitable job refuses the whole list.
 */
#include "conditionwindow/ui/ClPropImagePanel.h"

#include "conditions/ui/ClAppliableImageEditInfoPanel.h"

#include "jobmodel/XmlEdit.h"

namespace kelp::conditionwindow {

ClPropImagePanel::ClPropImagePanel(ConditionPropGroup *group, const QString &key,
                                   QTabWidget *tabPane,
                                   conditions::AbEditableConditionControler *controler)
    : AbPropImagePanel(group, key, tabPane, controler)
{
    _build();
}

ClPropImagePanel::~ClPropImagePanel() = default;

std::unique_ptr<conditions::AbPropertyInfoPanel> ClPropImagePanel::_createInfoPanel()
{
    return std::make_unique<conditions::ClAppliableImageEditInfoPanel>(PNL_INFO, i_propModel);
}

bool ClPropImagePanel::_isAppliable(const QList<jobmodel::XmlEdit *> &jobs)
{
    // The first job that fails decides which advice is shown, and paneling is tested before
    // tiling. Null entries are skipped, so an empty list passes.
    for (const jobmodel::XmlEdit *job : jobs) {
        if (!job)
            continue;
        if (job->queryPaneling() != 0) {
            _advice("AJ0_CND050_CANT_APPLY_TO_PANELING");
            return false;
        }
        // An unset tiling value counts as not tiled.
        if (job->getTiling().value_or(false)) {
            _advice("AJ0_CND051_CANT_APPLY_TO_TILING");
            return false;
        }
    }
    return true;
}

} // namespace kelp::conditionwindow
