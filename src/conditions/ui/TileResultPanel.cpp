/*
 * Shows the RIP result of a single tile on top of AbResultPanel, replacing its title, ink factor
 * and command print time. The overrides read i_infRip, i_prmPrint and i_prmEdit when the display
 * runs, while i_ptTile is fixed at construction and answers the getters.
 */
#include "conditions/ui/TileResultPanel.h"

#include "conditions/InfoPanelText.h"

#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlRip.h"

#include "foundation/lang/JavaMessageFormat.h"
#include "foundation/logging/MethodLiteral.h"

namespace kelp::conditions {

TileResultPanel::TileResultPanel(const QString &key,
                                 std::shared_ptr<const settings::AbPropModel> model,
                                 const QPoint &tile)
    : AbResultPanel(key, std::move(model), foundation::MethodLiteral::IDX_COLOR), i_ptTile(tile)
{
    // Runs in this constructor's body, where virtual calls already reach this class's overrides;
    // during the base constructor they would not.
    _buildPanel();
}

TileResultPanel::~TileResultPanel() = default;

void TileResultPanel::_dispTitle()
{
    // The pattern pads to two digits, so scan 3 and feed 12 show as "03 - 12".
    _setText(_titleFieldKey(),
             foundation::JavaMessageFormat::format(
                 QStringLiteral("{0,number,##00} - {1,number,##00}"),
                 {i_infRip->queryTileScanNumber(), i_infRip->queryTileFeedNumber()}));
}

double TileResultPanel::_inkFactor() const
{
    return InfoPanelText::tileInkFactor(i_prmPrint);
}

void TileResultPanel::_dispCmdPrnTime()
{
    const QString time = _timeText(i_infRip->getTimeCmdPrn());
    // Tiles placed one by one are printed together: the time counts the tiles chosen. Without
    // a stored choice the time stands alone.
    const std::optional<QList<QPoint>> chosen =
        i_prmEdit && i_prmEdit->getTileFreeLocation().value_or(false)
        ? i_prmEdit->getTilePrintTile()
        : std::nullopt;
    // An empty time stays empty even when tiles are chosen, so a count never stands alone.
    _setText(QStringLiteral("xf____846"),
             time.isEmpty() || !chosen ? time
                                       : InfoPanelText::withCount(time, int(chosen->size()), "c843"));
}

} // namespace kelp::conditions
