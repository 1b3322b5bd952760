// Drives the table of one colour replacement tab (the multi-colour table, TARGET_NORMAL, or the
// gradation table, TARGET_GRADATION): two row tables, the job table (the colours of the shown
// page, each with the preset's replacement if it has one) and the preset table (entries whose
// colour is not on the page), filled from the page's colours and the open preset, kept current
// when an entry is set or deleted, and one of them shown in the table.
//
// Threads: every operation is called on the GUI thread. A listing runs on a pool worker that
// reads copies of the page's colours and a copy of the preset and builds the rows as plain data;
// the finished rows reach the row tables on the GUI thread. While listings run the editor is
// disabled with its progress running; a listing overtaken by a later one (a newer generation) is
// dropped. Owned by its tab panel.
#pragma once

#include "color/ReplaceInfo.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace kelp::printsettings {
class PropColorReplace;
}

namespace kelp::color {

class IfReplaceTable;
class ReplaceTableModel;

class ReplaceTabler : public QObject {
    Q_OBJECT

public:
    static constexpr int TARGET_NORMAL = 1;
    static constexpr int TARGET_GRADATION = 2;
    // Display indexes: the job table, and (any other value) the preset table.
    static constexpr int DISPLAY_JOB = 1;
    static constexpr int DISPLAY_PROPERTY = 2;

    using SpotNames = std::map<int, QString>;
    using SpotColors = std::map<int, std::int32_t>;
    using Colors = std::set<std::int32_t>;

    // The localised pieces of the cell texts, gathered on the GUI thread for the worker.
    struct Texts {
        QStringList aProcess; // short names of C, M, Y, K
        QStringList aInk;     // short names of the output inks
        QStringList aLab;     // the L, a and b labels
    };
    // A finished listing: the rows of both tables in display order.
    struct Listing {
        QList<ReplaceInfo> aJob;
        QList<ReplaceInfo> aProperty;
    };

    // What a listing works from: copies taken on the GUI thread when it starts (the page's
    // colours shared, never changed once set).
    struct Snapshot {
        int iTarget = TARGET_NORMAL;
        SpotNames aSpotName;
        SpotColors aSpotColor;
        std::shared_ptr<const Colors> aColor;
        std::shared_ptr<const printsettings::PropColorReplace> propRep;
        Texts oTexts;
    };
    using Lister = std::function<Listing(const Snapshot &)>;
    // The editor while listings run: busy (progress running, editor disabled) from the first
    // start to the last end, and the warning of a failed listing.
    struct EditorHooks {
        std::function<void(bool)> setBusy;
        std::function<void(const QString &)> showWarning;
    };

    // table may be null (no view); it is not owned and must outlive the tabler.
    ReplaceTabler(IfReplaceTable *table, int target, QObject *parent = nullptr);
    ~ReplaceTabler() override;

    // The page's colours from the group's reader: lists both tables again.
    void forceSetReplaceInfo(const SpotNames &spotNames, const SpotColors &spotColors,
                             const Colors &colors);
    // The open preset (none allowed); the same preset again does nothing. Lists the tables
    // unless a job change awaits its colours.
    void forceSetProperty(const std::shared_ptr<printsettings::PropColorReplace> &preset);
    // The output ink codes (the preset's multi-colour inks), in column order.
    void forceSetInks(const QList<int> &codes);
    // The names of the special inks in the replacement texts, by ink code (from the job's ink
    // set); a special ink without one takes its colour name.
    void forceSetInkNames(const QMap<int, QString> &names) { i_sInkName_m = names; }
    // 1 the job table, any other value the preset table; the current index does nothing.
    void forceSetDsplayIndex(int index);
    // Refreshes the row of one colour after its entry was set or deleted; a colour without a
    // row changes nothing (except a job colour that gets an entry in the multi-colour table).
    void forceReplaceDataUpdate(std::optional<int> spotIndex, std::optional<std::int32_t> kcmy);
    // Preset changes wait for the new job's colours.
    void forceNotifyJobChanged() { i_bJobChanged = true; }
    // Multi-colour table only: whether the page's colours hold kcmy.
    bool containsKcmy(std::optional<std::int32_t> kcmy) const;
    // Final release: both tables and the colours are emptied; later calls do nothing.
    void forceReplaceDataClear();

    int getTarget() const { return i_iTarget; }
    int getDisplayIndex() const { return i_idxDisp; }
    ReplaceTableModel *getJobTable() const { return i_tmdRepInfo.get(); }
    ReplaceTableModel *getPropertyTable() const { return i_tmdRepProp.get(); }
    ReplaceTableModel *getShownTable() const;
    QList<int> getInks() const { return i_cdInk_a; }
    // Whether a listing is on its way.
    bool isListing() const { return i_nRunning > 0; }

    // The rows of both tables for the page's colours and the preset (none: no replacements).
    // Pure; any thread.
    static Listing list(int target, const SpotNames &spotNames, const SpotColors &spotColors,
                        const Colors &colors, const printsettings::PropColorReplace *preset,
                        const Texts &texts);
    // GUI thread (localisation).
    static Texts makeTexts(const QList<int> &inks, const QMap<int, QString> &names = {});
    // "C:50 M:0 Y:0 K:100": the colour's channels in percent.
    static QString getInputText(std::int32_t kcmy, const Texts &texts);
    // "C:100 M:0 ...": one item per output ink from amounts[from] on, in percent.
    static QString getInkText(const QList<int> &amounts, qsizetype from, const Texts &texts);
    // "L:50.0 a:-20.5 b:-3.0", each number rounded to one decimal.
    static QString getLabText(const QList<float> &lab, const Texts &texts);

    // Empty hooks stand for the open editor (EditorControler).
    void setEditorHooks(const EditorHooks &hooks) { i_oHooks = hooks; }
    // How the worker lists (by default list()); a bench or test may put a failing one here.
    void setLister(Lister lister) { i_fnList = std::move(lister); }

signals:
    // A listing ended: its rows reached the tables, or a later listing overtook it, or it
    // failed (ok false). isListing tells whether others are still on their way.
    void listingFinished(bool ok);

private:
    // The editor's progress and enabling while listings run (first start, last end).
    void _setBusy(bool busy);
    // A failed listing: logged and shown as a warning in the editor's guidance.
    void _reportFailure(const QString &reason);
    struct Result;
    void _startListing();
    void _finishListing(quint64 generation, const std::shared_ptr<Result> &result);
    void _showTable();

    IfReplaceTable *i_tblRep;
    SpotNames i_sSpot_m;
    SpotColors i_vlSpot_m;
    std::shared_ptr<const Colors> i_vlKcmy_s;
    int i_iTarget;
    std::unique_ptr<ReplaceTableModel> i_tmdRepInfo;
    std::unique_ptr<ReplaceTableModel> i_tmdRepProp;
    std::shared_ptr<printsettings::PropColorReplace> i_propRep;
    int i_idxDisp = DISPLAY_JOB;
    QList<int> i_cdInk_a;
    QMap<int, QString> i_sInkName_m;
    bool i_bJobChanged = false;
    bool i_bCleared = false;
    // Listing generations: only the latest start's rows are applied.
    quint64 i_iGeneration = 0;
    int i_nRunning = 0;
    // Cleared when the tabler goes, so a listing finishing later is dropped.
    std::shared_ptr<bool> i_bAlive;
    EditorHooks i_oHooks;
    Lister i_fnList;
};

} // namespace kelp::color
