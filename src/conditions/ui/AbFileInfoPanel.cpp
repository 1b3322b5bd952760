/*
 * Shows the file facts of a spooled job: source file, format, size, pages, paper, date, processing
 * time and the job and layout folders. The components are created by name first, then placed in
 * the grid by the same names, and _dispProperty() later fills the texts by those names. The spool
 * information is required for display, while the job directory, layout directory and layout
 * document may each be absent.
 */
#include "conditions/ui/AbFileInfoPanel.h"

#include "conditions/InfoPanelText.h"

#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"

#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlSpool.h"

#include "foundation/values/DimDouble.h"
#include "foundation/lang/TimeCalc.h"
#include "foundation/values/UnitUtil.h"

namespace kelp::conditions {

AbFileInfoPanel::AbFileInfoPanel(const QString &key,
                                 std::shared_ptr<const settings::AbPropModel> model)
    : AbPropertyInfoPanel(key, std::move(model))
{
}

AbFileInfoPanel::~AbFileInfoPanel() = default;

// Only stores the two directories; forceDisp() must follow to show them. The spool and layout
// documents that _dispProperty() also reads are not set here.
void AbFileInfoPanel::forceSetProperty(jobstore::JobDir *job, jobstore::LayoutDir *layout)
{
    i_dirJob = job;
    i_dirLay = layout;
}

void AbFileInfoPanel::forceDisp()
{
    // The spool information decides, because _dispProperty() uses it without a null check.
    if (!i_infSpool)
        _clear();
    else
        _dispProperty();
}

void AbFileInfoPanel::_createComponents()
{
    for (const char *label : {"lb___c402", "lb___c421", "lb___c403", "lb___u030", "lb___u060",
                              "lb___c417", "lb___c408", "lb___c411", "lb___c847", "lb___c420",
                              "lb___c400", "lb___e200"})
        _createLabel(QString::fromLatin1(label));
    // The last two names start with "lb" but are value texts, told from their labels "lb___c400"
    // and "lb___e200" by a fourth underscore. The labels "lb___c411" and "lb___c420" have no text
    // here because they serve as titles.
    for (const char *field : {"xf____402", "xf____421", "xf____403", "xf____030", "xf____060",
                              "xf____417", "xf____408", "xf____847", "lb____400", "lb____200"})
        _createText(QString::fromLatin1(field));
}

void AbFileInfoPanel::_layoutComponents()
{
    _resetGrid();
    // left is 15 for the rows below a title and 1 for the others.
    const auto row = [this](int r, const char *label, const char *field, int left) {
        _placeRow(r, QString::fromLatin1(label), QString::fromLatin1(field), QString(), 1, left);
    };
    row(0, "lb___c402", "xf____402", 1);
    row(1, "lb___c421", "xf____421", 1);
    row(2, "lb___c403", "xf____403", 1);
    row(3, "lb___u030", "xf____030", 1);
    row(4, "lb___u060", "xf____060", 1);
    row(5, "lb___c417", "xf____417", 1);
    row(6, "lb___c408", "xf____408", 1);
    _placeTitle(7, QStringLiteral("lb___c411"), 1, 1);
    row(8, "lb___c847", "xf____847", 15);
    _placeTitle(9, QStringLiteral("lb___c420"), 1, 1);
    row(10, "lb___c400", "lb____400", 15);
    row(11, "lb___e200", "lb____200", 15);
    // Rows 0 to 11 are in use, so 12 is the first free one; it has to move when a row is added.
    _finishGrid(12);
}

void AbFileInfoPanel::_dispProperty()
{
    // Without a job the path is empty, and parentFolder() then gives an empty text too.
    const QString path = i_dirJob ? i_dirJob->getInputFilePath() : QString();
    _setText(QStringLiteral("xf____402"), i_dirJob ? i_dirJob->getInputFileName() : QString());
    _setText(QStringLiteral("xf____421"), InfoPanelText::parentFolder(path));
    _setText(QStringLiteral("xf____403"), i_infSpool->getFormat());
    // An unknown size is passed on as nullopt rather than 0, so the formatter can tell it from an
    // empty file; an unknown page count, by contrast, shows as 0.
    const std::optional<int> size = i_infSpool->getSpoolFileSize();
    _setText(QStringLiteral("xf____030"),
             foundation::UnitUtil::getFileSizeString(size ? std::optional<qint64>(*size)
                                                          : std::nullopt));
    _setText(QStringLiteral("xf____060"), QString::number(i_infSpool->getPages().value_or(0)));
    const foundation::DimDouble paper = i_infSpool->queryPaperSizeMm();
    _setText(QStringLiteral("xf____417"),
             InfoPanelText::paperSize(paper.getWidth(), paper.getHeight()));
    const std::optional<QDateTime> date = i_infSpool->getDate();
    _setText(QStringLiteral("xf____408"),
             date ? foundation::TimeCalc::getListDateString(*date) : QString());
    // Summed as 64-bit milliseconds, so three long steps cannot overflow.
    const qint64 spoolMs = i_infSpool->getTimeAnalyze().value_or(0)
        + i_infSpool->getTimePreRIP().value_or(0) + i_infSpool->getTimeJpeg().value_or(0);
    // A step without a recorded time counts as 0: 1500 ms, 2500 ms and a missing third give 4000
    // ms.
    _setText(QStringLiteral("xf____847"), foundation::UnitUtil::getTimeString(spoolMs));
    _setText(QStringLiteral("lb____400"), i_dirJob ? i_dirJob->getSubDir() : QString());
    const QString layout = i_dirLay ? i_dirLay->getSubDir() : QString();
    // Without a layout document the count is taken as 1, which shows the bare folder name.
    const int jobs = i_prmLayout ? i_prmLayout->queryJobCounts() : 1;
    // Any count other than 1 is added, even 0: folder "A" with 3 jobs shows "A (3", the unit text
    // and ")".
    _setText(QStringLiteral("lb____200"), jobs == 1 ? layout : InfoPanelText::withCount(layout, jobs, "u151"));
}

} // namespace kelp::conditions
