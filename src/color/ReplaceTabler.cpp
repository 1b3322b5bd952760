/*
 * Matches the page's spot names and colour values against the open preset's entries and turns them
 * into table rows. New colours, another preset or other inks lead to _startListing, which copies
 * the state into a Snapshot, runs the lister on a pool thread and posts the result to
 * _finishListing on the GUI thread. There i_iGeneration decides whether the rows still count,
 * while i_nRunning keeps the editor busy until the last listing ends. A single edited entry skips
 * the worker: forceReplaceDataUpdate patches the job table directly. Both paths use the same text
 * helpers, so a patched row reads like a listed one.
 */
#include "color/ReplaceTabler.h"

#include "color/ColorUtil.h"
#include "color/IfReplaceTable.h"
#include "color/ReplaceTableModel.h"
#include "color/ReplaceWorkers.h"

#include "editor/EditorControler.h"
#include "foundation/logging/AppLogger.h"
#include "foundation/logging/ColorLiteral.h"
#include "foundation/logging/InkLiteral.h"
#include "foundation/lang/JavaNumber.h"
#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/Logger.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/values/SizeCalc.h"
#include "jobstore/BmfUtil.h"
#include "printsettings/PropColorReplace.h"
#include "settings/InkNames.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QThreadPool>

#include <exception>

namespace kelp::color {

namespace {
namespace replacetabler {

using printsettings::PropColorReplace;

// The cell keys, made once: a listing puts tens of thousands of cells.
struct CellKeys {
    QString sSpot = QString::fromLatin1(ReplaceInfo::SPOT);
    QString sInput = QString::fromLatin1(ReplaceInfo::INPUT);
    QString sOutput = QString::fromLatin1(ReplaceInfo::OUTPUT);
    QString sUpper = QString::fromLatin1(ReplaceInfo::OUTPUT_UPPER);
    QString sLower = QString::fromLatin1(ReplaceInfo::OUTPUT_LOWER);
};

// Built on the first call. C++ guarantees a single construction even when pool workers and the GUI
// thread arrive together, and the strings are const afterwards, so sharing them needs no lock.
const CellKeys &cellKeys()
{
    static const CellKeys c_oKeys;
    return c_oKeys;
}

// Appends a whole number in decimal without a temporary string.
void appendNumber(QString &text, int number)
{
    // The longest int, -2147483648, takes 11 characters, so 12 are enough. The digits come out
    // lowest first and fill the buffer from its end.
    char digits[12];
    int at = int(sizeof digits);
    // Negating as unsigned also covers the smallest int, whose positive value does not fit an int:
    // -2147483648 gives 2147483648.
    unsigned magnitude = number < 0 ? 0u - unsigned(number) : unsigned(number);
    // The body runs once even for 0, which gives "0" instead of an empty text.
    do {
        digits[--at] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (number < 0)
        digits[--at] = '-';
    text.append(QLatin1String(digits + at, qsizetype(sizeof digits) - at));
}

// One preset entry: ink amounts, or a Lab target.
struct Entry {
    std::optional<PropColorReplace::Inks> aInk;
    std::optional<PropColorReplace::Lab> aLab;
};

// Fills the output cells of a row. A gradation row has two, and its amounts hold the upper values
// of the output inks followed by the lower ones: with four output inks the upper text reads
// amounts 0 to 3 and the lower text starts at 4. An entry without ink or Lab, or a Lab entry in
// the gradation table, leaves the row as it was.
void setOutput(ReplaceInfo &row, int target, const Entry &entry,
               const ReplaceTabler::Texts &texts)
{
    if (entry.aInk) {
        if (target == ReplaceTabler::TARGET_GRADATION) {
            row.put(cellKeys().sUpper, ReplaceTabler::getInkText(*entry.aInk, 0, texts));
            row.put(cellKeys().sLower,
                    ReplaceTabler::getInkText(*entry.aInk, texts.aInk.size(), texts));
        } else {
            row.put(cellKeys().sOutput, ReplaceTabler::getInkText(*entry.aInk, 0, texts));
        }
    } else if (entry.aLab && target != ReplaceTabler::TARGET_GRADATION) {
        row.put(cellKeys().sOutput, ReplaceTabler::getLabText(*entry.aLab, texts));
    }
}

ReplaceInfo newRow(std::optional<int> spot, std::optional<std::int32_t> kcmy, const QString &name,
                   const ReplaceTabler::Texts &texts)
{
    ReplaceInfo row(spot, kcmy);
    row.put(cellKeys().sSpot, name);
    // A row made for a named preset entry that has no spot row comes without a colour value, so it
    // gets no input cell.
    if (kcmy)
        row.put(cellKeys().sInput, ReplaceTabler::getInputText(*kcmy, texts));
    return row;
}

// The named entries in name order: ink entries, with Lab entries put over them.
QMap<QString, Entry> namedEntries(int target, const PropColorReplace &preset)
{
    QMap<QString, Entry> entries;
    if (target == ReplaceTabler::TARGET_GRADATION) {
        const auto inks = preset.getGradationNameToInks();
        for (auto it = inks.cbegin(); it != inks.cend(); ++it)
            entries[it.key()].aInk = it.value();
        return entries;
    }
    const auto inks = preset.getColorNameToInks();
    for (auto it = inks.cbegin(); it != inks.cend(); ++it)
        entries[it.key()].aInk = it.value();
    // Assigning a whole Entry drops ink amounts stored under the same name. Setting just aLab
    // would keep them, and setOutput would then print the ink, since it tests aInk first.
    const auto labs = preset.getColorNameToLabs();
    for (auto it = labs.cbegin(); it != labs.cend(); ++it)
        entries[it.key()] = Entry{std::nullopt, it.value()};
    return entries;
}

// The same merging by colour value. QMap sorts these keys as signed numbers, so values with the
// top bit set come first, and list() appends its rows in this order.
QMap<qint32, Entry> valuedEntries(int target, const PropColorReplace &preset)
{
    QMap<qint32, Entry> entries;
    if (target == ReplaceTabler::TARGET_GRADATION) {
        const auto inks = preset.getGradationValueToInks();
        for (auto it = inks.cbegin(); it != inks.cend(); ++it)
            entries[it.key()].aInk = it.value();
        return entries;
    }
    const auto inks = preset.getColorValueToInks();
    for (auto it = inks.cbegin(); it != inks.cend(); ++it)
        entries[it.key()].aInk = it.value();
    const auto labs = preset.getColorValueToLabs();
    for (auto it = labs.cbegin(); it != labs.cend(); ++it)
        entries[it.key()] = Entry{std::nullopt, it.value()};
    return entries;
}

} // namespace replacetabler
} // namespace

// Filled by the worker before it posts the queued call and read on the GUI thread in that call, so
// the two do not touch it at the same time. bOk turns true after the lister has returned without
// throwing.
struct ReplaceTabler::Result {
    Listing oListing;
    QString sError;
    bool bOk = false;
};

// i_idxDisp starts as DISPLAY_JOB, so the view gets the job model at once, before a listing has
// run.
ReplaceTabler::ReplaceTabler(IfReplaceTable *table, int target, QObject *parent)
    : QObject(parent), i_tblRep(table), i_iTarget(target),
      i_tmdRepInfo(std::make_unique<ReplaceTableModel>(target)),
      i_tmdRepProp(std::make_unique<ReplaceTableModel>(target)),
      i_bAlive(std::make_shared<bool>(true))
{
    _showTable();
}

ReplaceTabler::~ReplaceTabler()
{
    *i_bAlive = false;
    // The queued calls of listings still running will now skip _finishListing, so i_nRunning can
    // no longer fall to 0. The busy state has to end here, or the editor would stay disabled.
    if (i_nRunning > 0)
        _setBusy(false);
}

ReplaceTableModel *ReplaceTabler::getShownTable() const
{
    return i_idxDisp == DISPLAY_JOB ? i_tmdRepInfo.get() : i_tmdRepProp.get();
}

void ReplaceTabler::_showTable()
{
    if (i_tblRep)
        i_tblRep->setReplaceTableModel(getShownTable());
}

void ReplaceTabler::forceSetReplaceInfo(const SpotNames &spotNames, const SpotColors &spotColors,
                                        const Colors &colors)
{
    if (i_bCleared)
        return;
    i_sSpot_m = spotNames;
    i_vlSpot_m = spotColors;
    // A new set is made instead of changing the old one, because a running worker may still read
    // the old one through its snapshot.
    i_vlKcmy_s = std::make_shared<const Colors>(colors);
    _startListing();
    // From here on a preset change lists again. Before this it was just stored, as it would have
    // been matched against the previous job's colours.
    i_bJobChanged = false;
}

void ReplaceTabler::forceSetProperty(const std::shared_ptr<printsettings::PropColorReplace> &preset)
{
    // Compared by pointer, so edits inside the same preset start no listing here;
    // forceReplaceDataUpdate brings them in. A null preset does not count as a repeat.
    if (i_bCleared || (i_propRep && preset == i_propRep))
        return;
    i_propRep = preset;
    if (!i_bJobChanged)
        _startListing();
}

void ReplaceTabler::forceSetInks(const QList<int> &codes)
{
    if (i_bCleared)
        return;
    // Has to be taken before the assignment. The columns are set up again even for equal codes,
    // but a new listing needs different ones.
    const bool changed = codes != i_cdInk_a;
    i_cdInk_a = codes;
    i_tmdRepInfo->fireTableDataChanged();
    i_tmdRepProp->fireTableDataChanged();
    if (i_tblRep)
        i_tblRep->initTableColumns();
    // The replacement texts name the output inks: list them again with the new names.
    if (changed && i_propRep && !i_bJobChanged)
        _startListing();
}

void ReplaceTabler::forceSetDsplayIndex(int index)
{
    if (i_bCleared || index == i_idxDisp)
        return;
    i_idxDisp = index;
    _showTable();
}

bool ReplaceTabler::containsKcmy(std::optional<std::int32_t> kcmy) const
{
    // False for the gradation table whatever the colour, for an empty kcmy, and before the first
    // colours arrive.
    return i_iTarget == TARGET_NORMAL && kcmy && i_vlKcmy_s && i_vlKcmy_s->count(*kcmy) > 0;
}

void ReplaceTabler::forceReplaceDataClear()
{
    i_bCleared = true;
    // Overtakes the listings still running, so _finishListing drops their rows instead of
    // refilling the cleared tables. i_nRunning stays as it is, because those listings still count
    // themselves down.
    ++i_iGeneration;
    i_tmdRepInfo->clearReplace();
    i_tmdRepProp->clearReplace();
    i_sSpot_m.clear();
    i_vlSpot_m.clear();
    i_vlKcmy_s.reset();
    i_propRep.reset();
}

// First finds the job row and the colour's present preset entry, then rewrites, adds or removes
// that row. It can read the preset itself instead of a copy, because the whole update happens on
// the GUI thread.
void ReplaceTabler::forceReplaceDataUpdate(std::optional<int> spotIndex,
                                           std::optional<std::int32_t> kcmy)
{
    using replacetabler::Entry;
    if (i_bCleared)
        return;
    const printsettings::PropColorReplace *preset = i_propRep.get();
    ReplaceTableModel &job = *i_tmdRepInfo;
    const auto spotName = [this](int spot) {
        const auto it = i_sSpot_m.find(spot);
        return it == i_sSpot_m.end() ? QString() : it->second;
    };
    int row = -1;
    Entry entry;
    bool byValue = false;
    if (i_iTarget == TARGET_GRADATION) {
        if (spotIndex) {
            row = job.getReplaceIndex(spotIndex, kcmy);
            if (preset && row >= 0)
                entry.aInk = preset->getGradationNameToInk(spotName(*spotIndex));
        } else {
            row = job.getReplaceIndex(std::nullopt, kcmy);
            if (preset && row >= 0 && kcmy)
                entry.aInk = preset->getGradationValueToInk(*kcmy);
        }
    } else if (spotIndex && *spotIndex > 0) {
        // An index of 0 or below does not reach this branch and is looked up by colour value
        // instead. The spot row is found by its index alone.
        row = job.getReplaceIndex(spotIndex, std::nullopt);
        if (preset && row >= 0) {
            const QString name = spotName(*spotIndex);
            entry.aInk = preset->getColorNameToInk(name);
            if (!entry.aInk)
                entry.aLab = preset->getColorNameToLab(name);
        }
    } else {
        byValue = true;
        if (kcmy && preset) {
            entry.aInk = preset->getColorValueToInk(*kcmy);
            if (!entry.aInk)
                entry.aLab = preset->getColorValueToLab(*kcmy);
        }
        row = job.getReplaceIndex(std::nullopt, kcmy);
        // A job colour gets its row with its first entry; without one nothing is listed.
        if (row < 0 && containsKcmy(kcmy) && (entry.aInk || entry.aLab)) {
            // Appended at the end, whereas list() puts such rows in order of colour value; the
            // next listing sorts it in.
            job.addReplace(replacetabler::newRow(std::nullopt, kcmy, QString(), makeTexts(i_cdInk_a, i_sInkName_m)));
            row = job.getRowCount() - 1;
        }
    }
    if (row < 0)
        return;
    ReplaceInfo info = *job.getReplace(row);
    info.clearInkData();
    if (entry.aInk || entry.aLab) {
        replacetabler::setOutput(info, i_iTarget, entry, makeTexts(i_cdInk_a, i_sInkName_m));
        job.updateReplace(info, row);
    } else if (i_iTarget == TARGET_NORMAL && byValue && containsKcmy(kcmy)) {
        // The multi-colour job table holds a colour by value just as long as it has an entry, as
        // in list(), so a deleted entry takes its row along.
        job.removeReplace(row);
    } else {
        // Spot rows and gradation rows stay, since list() puts them in with or without an entry.
        job.updateReplace(info, row);
    }
    getShownTable()->fireTableDataChanged();
    if (i_tblRep)
        i_tblRep->repaintTable();
}

ReplaceTabler::Texts ReplaceTabler::makeTexts(const QList<int> &inks,
                                              const QMap<int, QString> &names)
{
    using foundation::ColorLiteral;
    using foundation::InkLiteral;
    Texts texts;
    // This order has to match the channels array in getInputText, which pairs names and channels
    // by position.
    for (const int code : {InkLiteral::CYAN, InkLiteral::MAGENTA, InkLiteral::YELLOW, InkLiteral::BLACK})
        texts.aProcess.append(ColorLiteral::getColorShortName(code));
    // The colour inks (cyan to blue) by their short names; any other ink by the name its ink
    // set gives it, as every window names it ("White" for the 131 of a white set), else its
    // colour name: the short-name table stops at blue, so a special ink the printer reports
    // loaded (11 on) has none either.
    settings::InkNames inkNames;
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        inkNames.add(it.key(), it.value());
    // Names keep the order of the codes, because getInkText pairs name i with amount from + i.
    for (const int code : inks) {
        if (code >= InkLiteral::CYAN && code <= InkLiteral::BLUE)
            texts.aInk.append(ColorLiteral::getColorShortName(code));
        else
            texts.aInk.append(inkNames.nameOf(code));
    }
    for (const char *key : {"c185", "c186", "c187"})
        texts.aLab.append(foundation::LiteralLocalizer::getString(QString::fromLatin1(key)));
    return texts;
}

QString ReplaceTabler::getInputText(std::int32_t kcmy, const Texts &texts)
{
    using jobstore::BmfUtil;
    const int channels[] = {ColorUtil::getC(kcmy), ColorUtil::getM(kcmy), ColorUtil::getY(kcmy),
                            ColorUtil::getK(kcmy)};
    QString text;
    text.reserve(32);
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            text += QLatin1Char(' ');
        // value() gives an empty string past the end of the list, so missing names leave a bare
        // ":50" instead of failing.
        text += texts.aProcess.value(i);
        text += QLatin1Char(':');
        replacetabler::appendNumber(text, BmfUtil::ValueToPer(channels[i]));
    }
    return text;
}

QString ReplaceTabler::getInkText(const QList<int> &amounts, qsizetype from, const Texts &texts)
{
    QString text;
    text.reserve(8 * texts.aInk.size());
    // Ends with the shorter of the two lists. With two inks and the amounts {255, 0, 128, 64},
    // from = 2 prints 128 and 64 as percentages; a from at or past the end gives an empty text.
    for (qsizetype i = 0; i < texts.aInk.size() && from + i < amounts.size(); ++i) {
        if (i > 0)
            text += QLatin1Char(' ');
        text += texts.aInk.at(i);
        text += QLatin1Char(':');
        replacetabler::appendNumber(text, jobstore::BmfUtil::ValueToPer(amounts.at(from + i)));
    }
    return text;
}

QString ReplaceTabler::getLabText(const QList<float> &lab, const Texts &texts)
{
    QString text;
    for (qsizetype i = 0; i < 3 && i < lab.size(); ++i) {
        if (i > 0)
            text += QLatin1Char(' ');
        // Rounded before it is turned into text, so 20.46 prints as 20.5. A list with fewer than
        // three numbers gives fewer items.
        text += texts.aLab.value(i) + QLatin1Char(':') +
                foundation::JavaNumber::toString(
                    foundation::SizeCalc::roundDecimal(double(lab.at(i)), 1));
    }
    return text;
}

// Makes the page's rows first, then walks the preset: an entry that meets a job row fills its
// output, the others become rows of their own. Because it works on its arguments alone, it can run
// on a worker.
ReplaceTabler::Listing ReplaceTabler::list(int target, const SpotNames &spotNames,
                                           const SpotColors &spotColors, const Colors &colors,
                                           const printsettings::PropColorReplace *preset,
                                           const Texts &texts)
{
    using replacetabler::Entry;
    Listing listing;
    // The job table: the spot colours, and in the gradation table every colour of the page.
    QHash<int, qsizetype> jobSpot;
    // Both maps hold positions in aJob, not pointers, because appending may move the rows. The
    // positions stay valid since rows are added at the end and not removed.
    QHash<qint32, qsizetype> jobValue;
    if (target == TARGET_GRADATION) {
        jobValue.reserve(qsizetype(colors.size()));
        listing.aJob.reserve(qsizetype(spotColors.size() + colors.size()));
    }
    for (const auto &[spot, kcmy] : spotColors) {
        const auto name = spotNames.find(spot);
        jobSpot.insert(spot, listing.aJob.size());
        listing.aJob.append(replacetabler::newRow(
            spot, kcmy, name == spotNames.end() ? QString() : name->second, texts));
    }
    if (target == TARGET_GRADATION) {
        for (const std::int32_t kcmy : colors) {
            jobValue.insert(kcmy, listing.aJob.size());
            listing.aJob.append(replacetabler::newRow(std::nullopt, kcmy, QString(), texts));
        }
    }
    if (!preset)
        return listing;

    const QMap<QString, Entry> named = replacetabler::namedEntries(target, *preset);
    for (auto it = named.cbegin(); it != named.cend(); ++it) {
        std::optional<int> spot;
        // The names are walked by rising spot index, so if two spots share a name the lower index
        // takes the entry.
        for (const auto &[index, name] : spotNames) {
            if (name == it.key()) {
                spot = index;
                break;
            }
        }
        // With spot 1 "Gold" on the page, the entry "Gold" fills that row, while an entry "Silver"
        // becomes a preset row without index. A spot that has a name but no colour here also goes
        // there, keeping its index.
        if (spot && jobSpot.contains(*spot)) {
            replacetabler::setOutput(listing.aJob[jobSpot.value(*spot)], target, it.value(), texts);
            continue;
        }
        ReplaceInfo row = replacetabler::newRow(spot, std::nullopt, it.key(), texts);
        replacetabler::setOutput(row, target, it.value(), texts);
        listing.aProperty.append(row);
    }

    const QMap<qint32, Entry> valued = replacetabler::valuedEntries(target, *preset);
    for (auto it = valued.cbegin(); it != valued.cend(); ++it) {
        const qint32 kcmy = it.key();
        if (jobValue.contains(kcmy)) {
            replacetabler::setOutput(listing.aJob[jobValue.value(kcmy)], target, it.value(), texts);
            continue;
        }
        ReplaceInfo row = replacetabler::newRow(std::nullopt, kcmy, QString(), texts);
        replacetabler::setOutput(row, target, it.value(), texts);
        // The gradation table already has a row for every page colour, so what gets this far there
        // belongs to the preset table. In the multi-colour table a page colour gets its job row
        // here, because it has an entry.
        if (target == TARGET_NORMAL && colors.count(kcmy) > 0) {
            jobValue.insert(kcmy, listing.aJob.size());
            listing.aJob.append(row);
        } else {
            listing.aProperty.append(row);
        }
    }
    return listing;
}

void ReplaceTabler::_startListing()
{
    // Each start takes a new number, which makes all earlier listings outdated at once.
    const quint64 generation = ++i_iGeneration;
    // The worker gets its own copies: the page's colours and the preset as they are now.
    std::shared_ptr<const printsettings::PropColorReplace> preset;
    if (i_propRep) {
        // The open preset can be edited on the GUI thread while the worker reads, hence the clone.
        std::unique_ptr<settings::AbTextProperty> copy = i_propRep->clone();
        preset.reset(dynamic_cast<printsettings::PropColorReplace *>(copy.release()));
    }
    Snapshot snapshot{i_iTarget, i_sSpot_m, i_vlSpot_m, i_vlKcmy_s, std::move(preset),
                      makeTexts(i_cdInk_a, i_sInkName_m)};
    // Listings may overlap, so just the step from 0 to 1 makes the editor busy; _finishListing
    // ends that on the way back to 0.
    if (i_nRunning++ == 0)
        _setBusy(true);
    Lister lister = i_fnList ? i_fnList : Lister([](const Snapshot &from) {
        static const Colors c_oNoColors;
        return list(from.iTarget, from.aSpotName, from.aSpotColor,
                    from.aColor ? *from.aColor : c_oNoColors, from.propRep.get(), from.oTexts);
    });
    auto work = [snapshot = std::move(snapshot), lister = std::move(lister), generation,
                 alive = i_bAlive, this] {
        auto result = std::make_shared<Result>();
        // Exceptions are caught here so that the queued call is still posted. Without it
        // i_nRunning would not go down and the editor would stay disabled.
        try {
            result->oListing = lister(snapshot);
            result->bOk = true;
        } catch (const std::exception &e) {
            result->sError = QString::fromLocal8Bit(e.what());
        } catch (...) {
            result->sError = QStringLiteral("unknown error");
        }
        // Back on the GUI thread; a tabler gone meanwhile drops the rows.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [alive, this, generation, result] {
                // The flag is written and read on the GUI thread, so a plain bool will do. It must
                // be tested before anything of this object is touched. The application is the
                // receiver because the tabler may be gone by then.
                if (*alive)
                    _finishListing(generation, result);
            },
            Qt::QueuedConnection);
    };
    replaceWorkers()->start(std::move(work));
}

void ReplaceTabler::_finishListing(quint64 generation, const std::shared_ptr<Result> &result)
{
    // Comes before the early returns, so failed and overtaken listings are counted down too.
    if (--i_nRunning == 0)
        _setBusy(false);
    // Tested before the generation, so a failure is reported even if a later listing has already
    // started.
    if (!result->bOk) {
        _reportFailure(result->sError);
        emit listingFinished(false);
        return;
    }
    // A later listing (or the final release) has overtaken this one.
    if (generation != i_iGeneration) {
        emit listingFinished(true);
        return;
    }
    i_tmdRepInfo->setReplaces(result->oListing.aJob);
    i_tmdRepProp->setReplaces(result->oListing.aProperty);
    if (i_tblRep)
        i_tblRep->repaintTable();
    // Sent last, so that receivers find both tables filled.
    emit listingFinished(true);
}

void ReplaceTabler::_setBusy(bool busy)
{
    // A hook replaces the editor calls completely, including the test whether the job editor is
    // alive.
    if (i_oHooks.setBusy) {
        i_oHooks.setBusy(busy);
        return;
    }
    editor::EditorControler &editor = editor::EditorControler::getInstance();
    if (!editor.isJobEditorAlive())
        return;
    if (busy) {
        editor.startProgress();
        editor.setEditorEnabled(false);
    } else {
        // Undoes the start in reverse order: the editor is enabled before the progress stops.
        editor.setEditorEnabled(true);
        editor.stopProgress();
    }
}

void ReplaceTabler::_reportFailure(const QString &reason)
{
    // The log gets the reason; the user sees a localised warning without it.
    if (foundation::Logger *log = foundation::AppLogger::getLogger())
        log->log(foundation::LogLevel::WARNING,
                 QStringLiteral("Colour replacement table: listing failed: %1").arg(reason));
    const QString warning =
        foundation::MsgLocalizer::getString(QStringLiteral("EJ0_EDT420_REPLACE_TABLE_FAILED"));
    if (i_oHooks.showWarning) {
        i_oHooks.showWarning(warning);
        return;
    }
    editor::EditorControler &editor = editor::EditorControler::getInstance();
    if (editor.isJobEditorAlive())
        editor.showWarning(warning);
}

} // namespace kelp::color
