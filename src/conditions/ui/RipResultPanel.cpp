/*
 * Fills in the parts of the result panel that depend on the ripped job: the page list in the title
 * field, the factor that scales ink use, and the command-print time. They read the RIP result, and
 * the factor and time also draw on the edit, print and layout parameters.
 */
#include "conditions/ui/RipResultPanel.h"

#include "conditions/InfoPanelText.h"

#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlRip.h"

#include "foundation/lang/JavaMessageFormat.h"
#include "foundation/logging/MethodLiteral.h"

namespace kelp::conditions {

RipResultPanel::RipResultPanel(const QString &key,
                               std::shared_ptr<const settings::AbPropModel> model, int method)
    : AbResultPanel(key, std::move(model), method)
{
    _buildPanel();
}

RipResultPanel::~RipResultPanel() = default;

void RipResultPanel::_dispTitle()
{
    // With this method the title field is left untouched.
    if (i_idxMethod == foundation::MethodLiteral::IDX_RIP_SEP)
        return;
    // "1, 2, 5": every page but the last through "{0}, ", the last plainly; no pages, no text.
    const QList<int> pages = i_infRip->getPages().value_or(QList<int>());
    QString text;
    for (int i = 0; i < pages.size(); ++i) {
        text += i + 1 < pages.size()
            ? foundation::JavaMessageFormat::format(QStringLiteral("{0}, "), {pages[i]})
            : QString::number(pages[i]);
    }
    _setText(_titleFieldKey(), text);
}

double RipResultPanel::_inkFactor() const
{
    return InfoPanelText::jobInkFactor(i_prmEdit, i_prmPrint);
}

void RipResultPanel::_dispCmdPrnTime()
{
    const QString time = _timeText(i_infRip->getTimeCmdPrn());
    // Without a layout the count is 1 and the time stands alone. With three jobs a non-empty time
    // goes through withCount together with the 3, while an empty time stays empty.
    const int jobs = i_prmLayout ? i_prmLayout->queryJobCounts() : 1;
    // The time was spent on the whole layout when it holds several jobs.
    _setText(QStringLiteral("xf____846"),
             time.isEmpty() || jobs == 1 ? time : InfoPanelText::withCount(time, jobs, "u151"));
}

} // namespace kelp::conditions
