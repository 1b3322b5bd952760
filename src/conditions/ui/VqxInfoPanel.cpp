/*
 * Fills a fixed grid of labels and fields from a command file and its job folder. The two
 * forceSetProperty() overloads store plain pointers and draw nothing; forceDisp() then fills or
 * clears the fields, so both are set before it. The panel does not delete either object, and both
 * must still exist whenever the display runs.
 */
#include "conditions/ui/VqxInfoPanel.h"

#include "conditions/InfoPanelText.h"

#include "jobstore/JobDir.h"

#include "jobmodel/XmlVqx.h"

#include "foundation/lang/TimeCalc.h"
#include "foundation/values/UnitUtil.h"

namespace kelp::conditions {

VqxInfoPanel::VqxInfoPanel(const QString &key, std::shared_ptr<const settings::AbPropModel> model)
    : AbPropertyInfoPanel(key, std::move(model))
{
    _buildPanel();
}

VqxInfoPanel::~VqxInfoPanel() = default;

void VqxInfoPanel::forceSetProperty(jobstore::JobDir *job, jobstore::LayoutDir *)
{
    i_dirJob = job;
}

void VqxInfoPanel::forceDisp()
{
    // The command file alone decides: without it everything is cleared, even when a job folder is
    // set. Without a job folder only the three fields read from it are blank.
    if (!i_infVqx)
        _clear();
    else
        _dispProperty();
}

void VqxInfoPanel::_createComponents()
{
    // "lb___c411" and "lb___c420" have no field because the layout places them as titles.
    for (const char *label : {"lb___c402", "lb___c421", "lb___u030", "lb___c408", "lb___c411",
                              "lb___c848", "lb___c420", "lb___c400"})
        _createLabel(QString::fromLatin1(label));
    // "lb____400" is a text field despite its label-like prefix; its label is "lb___c400".
    for (const char *field : {"xf____402", "xf____421", "xf____030", "xf____408", "xf____848",
                              "lb____400"})
        _createText(QString::fromLatin1(field));
}

void VqxInfoPanel::_layoutComponents()
{
    // The keys placed here are the ones made in _createComponents(), so a new row needs an entry
    // in both methods.
    _resetGrid();
    _placeRow(0, QStringLiteral("lb___c402"), QStringLiteral("xf____402"), QString(), 1, 1);
    _placeRow(1, QStringLiteral("lb___c421"), QStringLiteral("xf____421"), QString(), 1, 1);
    _placeRow(2, QStringLiteral("lb___u030"), QStringLiteral("xf____030"), QString(), 1, 1);
    _placeRow(3, QStringLiteral("lb___c408"), QStringLiteral("xf____408"), QString(), 1, 1);
    _placeTitle(4, QStringLiteral("lb___c411"), 1, 1);
    _placeRow(5, QStringLiteral("lb___c848"), QStringLiteral("xf____848"), QString(), 1, 15);
    _placeTitle(6, QStringLiteral("lb___c420"), 1, 1);
    _placeRow(7, QStringLiteral("lb___c400"), QStringLiteral("lb____400"), QString(), 1, 15);
    // Rows 0 to 7 are in use, so the count passed is 8 and grows with each added row.
    _finishGrid(8);
}

void VqxInfoPanel::_dispProperty()
{
    _setText(QStringLiteral("xf____402"), i_dirJob ? i_dirJob->getInputFileName() : QString());
    _setText(QStringLiteral("xf____421"),
             InfoPanelText::parentFolder(i_dirJob ? i_dirJob->getInputFilePath() : QString()));
    _setText(QStringLiteral("xf____030"),
             foundation::UnitUtil::getFileSizeString(i_infVqx->getVqxFileSize()));
    const std::optional<QDateTime> date = i_infVqx->getDate();
    _setText(QStringLiteral("xf____408"),
             date ? foundation::TimeCalc::getListDateString(*date) : QString());
    // A job never printed has no print time, rather than a zero one.
    const qint64 printMs = i_infVqx->getTimePrn().value_or(0);
    // A missing time and a stored 0 both arrive here as 0 and leave the field empty.
    _setText(QStringLiteral("xf____848"),
             printMs == 0 ? QString() : foundation::UnitUtil::getTimeString(printMs));
    _setText(QStringLiteral("lb____400"), i_dirJob ? i_dirJob->getSubDir() : QString());
}

} // namespace kelp::conditions
