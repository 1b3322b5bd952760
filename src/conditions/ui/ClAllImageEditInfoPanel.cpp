/*
 * Lays out the image-edit groups of a colour job and switches between two alternative sets of
 * paneling rows. Both sets are laid out when the panel is built; each display first lets the base
 * class do its work and then shows one set and hides the other, according to the edit document.
 */
#include "conditions/ui/ClAllImageEditInfoPanel.h"

#include "jobmodel/XmlEdit.h"

#include "settings/AbPropModel.h"

namespace kelp::conditions {

// NoBuild stops the base from building with its shorter layout, since this class's override is not
// reachable from a base constructor.
ClAllImageEditInfoPanel::ClAllImageEditInfoPanel(const QString &key, std::shared_ptr<const settings::AbPropModel> model)
    : ClAppliableImageEditInfoPanel(key, std::move(model), NoBuild())
{
    _buildPanel();
}

ClAllImageEditInfoPanel::~ClAllImageEditInfoPanel() = default;

void ClAllImageEditInfoPanel::_layoutComponents()
{
    ClAppliableImageEditInfoPanel::_layoutComponents();
    _layoutCopies();
    _layoutTrimming();
    _layoutPaneling();
    _layoutSeals();
    _layoutTiling();
    _layoutDischarge();
}

void ClAllImageEditInfoPanel::forceDisp()
{
    AbImageEditInfoPanel::forceDisp();
    // Without the paneling option, a vertical model or an edit document there is nothing to
    // switch, and visibility stays as the base display left it.
    if (!_option("F_Paneling") || !(i_propModel && i_propModel->isVertical()) || !i_prmEdit)
        return;
    const bool seal = i_prmEdit->queryPaneling() == jobmodel::XmlEdit::IDX_PANEL_SEAL;
    const QStringList panelRows = {
        QStringLiteral("lb___c825"), QStringLiteral("xf____pof"), QStringLiteral("lb___c831"),
        QStringLiteral("xf____psz"), QStringLiteral("lb_l_c817"), QStringLiteral("xf____pls"),
        QStringLiteral("lb____pls"), QStringLiteral("lb_l_c818"), QStringLiteral("xf____plf"),
        QStringLiteral("lb____plf"), QStringLiteral("lb_n_c817"), QStringLiteral("xf____pns"),
        QStringLiteral("lb_psu091"), QStringLiteral("lb_n_c818"), QStringLiteral("xf____pnf"),
        QStringLiteral("lb_pfu091")};
    const QStringList sealRows = {
        QStringLiteral("lb___e341"), QStringLiteral("xf____stt"), QStringLiteral("lb_stu091"),
        QStringLiteral("lb_scc819"), QStringLiteral("xf____ssc"), QStringLiteral("lb_ssu091"),
        QStringLiteral("lb_smc837"), QStringLiteral("xf____ssm"), QStringLiteral("lb____ssm"),
        QStringLiteral("lb_fmc838"), QStringLiteral("xf____sfm"), QStringLiteral("lb____sfm"),
        QStringLiteral("lb___e343"), QStringLiteral("xf____srl")};
    // Exactly one set is switched on: IDX_PANEL_SEAL shows the seal rows, any other kind the panel
    // rows. A component added to either group needs its key in the matching list, or it will not
    // follow the switch.
    _setVisible(panelRows, !seal);
    _setVisible(sealRows, seal);
}

} // namespace kelp::conditions
