/*
 * Starts prints from raster data already on disk. exec() reads the selection once and splits on
 * the table model: an editable list goes to _execLayoutPrint(), which reduces the jobs to distinct
 * layouts, while other models go to _execVqxPrint(), job by job. _printLayout() runs the device
 * checks, then the plate check for a tiled or untiled layout, and only then picks the start for
 * IfJobStarter. Each job or layout has its own try block, so a failure in one is handled and the
 * next still runs.
 */
#include "shell/command/CmdJobPrn.h"

#include "shell/EditableListTableModel.h"
#include "shell/JobInfo.h"
#include "shell/command/CommandJobContext.h"
#include "shell/command/CommandSupport.h"
#include "shell/command/IfJobStarter.h"

#include "jobstore/AbDirControler.h"
#include "jobstore/JobDir.h"

#include "jobmodel/PositionJob.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlPrint.h"
#include "jobmodel/XmlRip.h"
#include "jobmodel/XmlSpool.h"

#include "settings/InkItem.h"

#include "foundation/files/FileOperation.h"
#include "foundation/logging/IgnoreExceptionHandler.h"
#include "foundation/logging/InkLiteral.h"
#include "foundation/logging/MethodLiteral.h"
#include "foundation/files/PrefixExtensionFilenameFilter.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QHash>

namespace kelp::shell {

namespace {

using PrintOnlyStart = IfJobStarter::Start;

namespace prnplate {

// The codes of the special ink set in its order. Entries without a code are left out; repeats may
// stay, since the codes are only looked up one by one.
QList<int> inkCodes(const jobmodel::XmlPrint &print)
{
    QList<int> codes;
    for (const settings::InkItem &ink : print.getSpecialInksetColorCodes())
        if (ink.getCode())
            codes << *ink.getCode();
    return codes;
}

// Whether the plates hold what the job composes: a special ink when it composes special
// colours, a clear ink when it composes clear. A missing table holds neither.
bool isPlateComplete(const std::optional<jobmodel::XmlRip::PagePlateMap> &plates,
                     const QList<int> &codes, bool special, bool clear)
{
    // The flags collect over all plates, so the special and the clear ink may lie on different
    // ones.
    bool clearFound = false;
    bool specialFound = false;
    if (plates) {
        for (const auto &[plate, used] : *plates) {
            for (int code : codes) {
                const auto it = used.find(code);
                // An ink the plate lists as not used counts the same as one it does not list.
                if (it == used.end() || !it->second)
                    continue;
                (foundation::InkLiteral::isClearInk(code) ? clearFound : specialFound) = true;
            }
            if (clearFound && specialFound)
                break;
        }
    }
    // A kind that is not composed cannot fail the test. With special composed, clear not, and only
    // a clear ink found, the result is false; with neither composed it is true even without a
    // table.
    return !(special && !specialFound) && !(clear && !clearFound);
}

// True when the job's folder holds at least one file with this prefix and the binary extension. A
// listing that yields no value counts as no file.
bool hasBinFile(const jobstore::JobDir &job, const QString &prefix)
{
    const std::optional<QStringList> found = foundation::FileOperation::getFilteredList(
        job.getThisDir(),
        foundation::PrefixExtensionFilenameFilter(
            prefix, QString::fromLatin1(jobmodel::XmlRip::BINARY_EXTENSION)),
        foundation::IgnoreExceptionHandler::getInstance());
    return found && !found->isEmpty();
}

// The print-only start of a colour layout.
PrintOnlyStart decideColorPrintOnly(const CommandJobContext &c)
{
    // The first match wins, so the order is the priority: a layout both panelled and tiled starts
    // as PanelPrintOnly, and the page counts matter only when nothing above them applied.
    if (c.pEdit->queryPaneling() != 0)
        return PrintOnlyStart::PanelPrintOnly;
    if (c.isTiled())
        return PrintOnlyStart::TilePrintOnly;
    if (c.isSpecialColorComposition() && c.isLayered())
        return PrintOnlyStart::SpecialLayerPrintOnly;
    if (c.pLayoutParam->queryGroupKind() == 2)
        return PrintOnlyStart::JobLayerPrintOnly;
    if (c.pEdit->queryAutoWhiteComposition() != 0)
        return PrintOnlyStart::PageLayerPrintOnly;
    // A missing count is read as 0 and so never exceeds 1. Two copies or two pages give
    // ColorPagesPrintOnly; one copy of one page falls through to AnywherePrintOnly.
    if (c.pEdit->getDuplicateCount().value_or(0) > 1 || c.pSpool->getPages().value_or(0) > 1)
        return PrintOnlyStart::ColorPagesPrintOnly;
    return PrintOnlyStart::AnywherePrintOnly;
}

} // namespace prnplate

} // namespace

void CmdJobPrn::exec(const std::optional<gui::ComponentEvent> &)
{
    if (!CommandSupport::isMemoryLeft() || !CommandSupport::isWorkSpaceLeft())
        return;
    const CommandSelection selection = CommandSupport::readSelection();
    if (selection.oJob_l.isEmpty())
        return;
    if (dynamic_cast<EditableListTableModel *>(selection.pModel))
        _execLayoutPrint(selection);
    else
        _execVqxPrint(selection);
}

void CmdJobPrn::_execVqxPrint(const CommandSelection &selection)
{
    for (const JobInfo &row : selection.oJob_l) {
        try {
            CommandJobContext c;
            c.readJob(selection.iMethod, row.getSubDir());
            // A refused job is skipped, and the rows after it still get their turn.
            if (!c.checkOnline() || !c.checkFile())
                continue;
            // This start takes the job and no layout. The print count comes from the row, or is 1
            // when the row has none.
            IfJobStarter::getInstance().start(
                PrintOnlyStart::VqxPrint, c.pJob, nullptr,
                row.getInteger(QString::fromLatin1(JobInfo::CYCLE)).value_or(1));
        } catch (...) {
            foundation::SimpleExceptionHandler::handleCurrent();
        }
    }
}

void CmdJobPrn::_execLayoutPrint(const CommandSelection &selection)
{
    // A layout prints once however many of its jobs are selected, with the later row's count.
    QStringList layouts;
    // The counts are keyed by layout name, while the list beside them keeps the order of
    // selection, which a hash would lose.
    QHash<QString, int> cycles;
    jobstore::AbDirControler *dirs = jobstore::AbDirControler::forMethod(selection.iMethod);
    if (!dirs)
        return;
    for (const JobInfo &row : selection.oJob_l) {
        std::shared_ptr<jobstore::JobDir> job = dirs->getJobDir(row.getSubDir());
        if (!job)
            continue;
        const QString layout = job->getLayoutDir();
        if (!layouts.contains(layout))
            layouts << layout;
        // insert() replaces an earlier value: two rows of one layout with counts 2 and 5 leave 5,
        // and a later row without a count leaves 1.
        cycles.insert(layout, row.getInteger(QString::fromLatin1(JobInfo::CYCLE)).value_or(1));
    }
    for (const QString &layout : layouts) {
        try {
            _printLayout(selection.iMethod, layout, cycles.value(layout));
        } catch (...) {
            foundation::SimpleExceptionHandler::handleCurrent();
        }
    }
}

void CmdJobPrn::_printLayout(int method, const QString &layoutName, int cycleCount)
{
    CommandJobContext c;
    c.readLayout(method, layoutName);
    // The first refusal ends this layout before anything has been started; the checks to its right
    // are then not run.
    if (!c.checkOnline() || !c.checkDevice() || !c.checkArea() || !c.checkProfile())
        return;
    // The tiled check looks at the chosen tiles of one job, the untiled one walks all jobs of the
    // layout, so the two cannot stand in for each other.
    if (!(c.isTiled() ? _checkTilePrintPlate(c) : _checkPrintPlate(c)))
        return;
    std::optional<PrintOnlyStart> start;
    switch (method) {
    case foundation::MethodLiteral::IDX_COLOR:
        start = prnplate::decideColorPrintOnly(c);
        break;
    case foundation::MethodLiteral::IDX_APP_SEP:
        start = PrintOnlyStart::AppPagesPrintOnly;
        break;
    case foundation::MethodLiteral::IDX_RIP_SEP:
        start = PrintOnlyStart::RipPagesPrintOnly;
        break;
    default:
        break;
    }
    // A method without a case above leaves the start empty and nothing is sent. The job argument
    // is null because the print is for the layout as a whole.
    if (start)
        IfJobStarter::getInstance().start(*start, nullptr, c.pLayout, cycleCount);
}

bool CmdJobPrn::_checkPrintPlate(const CommandJobContext &layout)
{
    // Without composition there are no plates to ask for, so the layout passes.
    if (!layout.isCompositionable())
        return true;
    const QList<int> codes = prnplate::inkCodes(*layout.pPrint);
    bool passed = true;
    // Every job is tested, so each incomplete one is named.
    for (const auto &position : layout.pLayoutParam->queryJobIterator()) {
        std::shared_ptr<jobstore::JobDir> job = layout.pDirs->getJobDir(position->getSubDir());
        const jobmodel::XmlEdit *edit = job ? job->getEditParam() : nullptr;
        // A job without a folder or edit settings cannot say what it composes; it is skipped and
        // does not count as incomplete.
        if (!edit)
            continue;
        const bool special = edit->querySpecialColorComposition();
        const bool clear = edit->queryClearComposition();
        const jobmodel::XmlRip *rip = job->getRipInfo();
        bool complete = true;
        if (layout.isFlat() && (special || clear)) {
            // Both kinds together need files 1 to 3, a single kind needs 1 and 2. With the base
            // name "job" the prefixes are job_001, job_002 and job_003, and the loop stops at the
            // first one not found.
            const int plates = special && clear ? 3 : 2;
            const QString base = rip ? rip->getBinaryFileBaseName() : QString();
            for (int plate = 1; plate <= plates && complete; ++plate)
                complete = prnplate::hasBinFile(
                    *job, QStringLiteral("%1_%2").arg(base).arg(plate, 3, 10, QLatin1Char('0')));
        }
        // The plate table is consulted only when the bin files passed. Without RIP data there is
        // no table, which fails a job that composes special or clear and passes one that composes
        // neither.
        if (complete)
            complete = prnplate::isPlateComplete(rip ? rip->getPrintPlate() : std::nullopt, codes,
                                                 special, clear);
        if (!complete) {
            CommandSupport::warning("EJ1_JOB429_INVALID_RIPPED_DATA", {job->getInputFileName()});
            passed = false;
        }
    }
    return passed;
}

bool CmdJobPrn::_checkTilePrintPlate(const CommandJobContext &layout)
{
    if (!layout.isCompositionable())
        return true;
    const QList<int> codes = prnplate::inkCodes(*layout.pPrint);
    // Read once before the loop, because all tiles belong to the same job and share its edit
    // settings.
    const bool special = layout.pEdit->querySpecialColorComposition();
    const bool clear = layout.pEdit->queryClearComposition();
    // When no tiles have been chosen the list is empty, the loop does nothing and the check
    // passes.
    for (const QPoint &tile : layout.pEdit->getTilePrintTile().value_or(QList<QPoint>())) {
        bool complete = true;
        // The numbers are padded to two digits, x before y: tile (3, 12) looks for a prefix ending
        // in _03_12. One matching file per tile is enough here, whether one kind is composed or
        // both.
        if (layout.isFlat() && (special || clear))
            complete = prnplate::hasBinFile(
                *layout.pJob, QStringLiteral("%1_%2_%3")
                                  .arg(QString::fromLatin1(jobmodel::XmlRip::TILE_FILE_NAME))
                                  .arg(tile.x(), 2, 10, QLatin1Char('0'))
                                  .arg(tile.y(), 2, 10, QLatin1Char('0')));
        if (complete) {
            const jobmodel::XmlRip *rip = layout.pJob->getTileInfo(tile.x(), tile.y());
            complete = prnplate::isPlateComplete(rip ? rip->getPrintPlate() : std::nullopt, codes,
                                                 special, clear);
        }
        if (!complete) {
            CommandSupport::warning("EJ1_JOB429_INVALID_RIPPED_DATA", {layout.getInputName()});
            // The first incomplete tile ends the check, since warnings for further tiles would
            // only repeat the same input name.
            return false;
        }
    }
    return true;
}

} // namespace kelp::shell
