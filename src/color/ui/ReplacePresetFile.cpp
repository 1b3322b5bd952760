/*
 * Moves the file work for colour replacement presets onto workers and brings each result back to
 * the application's thread as a signal. Reads run one at a time and carry a generation number, so
 * a result that a later open or cancel has overtaken is dropped. Saves and removals share one lock
 * across all instances. The preset last handed to the watch is compared with its file through a
 * stamp and a table revision, which separates this class's own writes and unsaved edits from
 * changes made elsewhere. Members are touched on the application's thread; the workers use only
 * what they captured.
 */
#include "color/ui/ReplacePresetFile.h"

#include "color/ReplaceWorkers.h"

#include "printsettings/ColorReplaceControler.h"
#include "printsettings/PropColorReplace.h"

#include "settings/SortedProperties.h"
#include "settings/SpecialInksetItem.h"

#include "foundation/logging/GuiThreadCall.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QFileSystemWatcher>
#include <QtCore/QThreadPool>
#include <QtCore/QTimer>

#include <mutex>

namespace kelp::color {

namespace {
namespace presetfile {

// One store at a time for every replacement preset: the async ones and the editor's own.
std::mutex &storeLock()
{
    // One mutex for the whole process, not one per object, so two instances cannot save over each
    // other. The language makes the first call's initialisation thread-safe.
    static std::mutex c_oLock;
    return c_oLock;
}

// Saves the preset; a failure is handled here and reads as false.
bool trySave(settings::AbTextProperty &preset)
{
    try {
        return preset.saveProperty();
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
        return false;
    }
}

// Whether path holds no file of anybody else's: no plain file, or one holding exactly the
// preset's table (what its own save wrote).
bool holdsNothingElse(const settings::AbTextProperty &preset, const QString &path)
{
    // A missing path, or a folder, has no contents to protect, so it counts as holding nothing
    // else.
    if (!QFileInfo(path).isFile())
        return true;
    QFile file(path);
    settings::SortedProperties stored;
    // A file that cannot be opened or parsed gives false and so counts as somebody else's:
    // create() then leaves it in place.
    return file.open(QIODevice::ReadOnly) && stored.load(file.readAll())
           && stored.equals(preset.getProperty());
}

// Parses every entry kind of the preset once; the GUI thread then finds them parsed.
void parseEntries(const printsettings::PropColorReplace &preset)
{
    (void)preset.getColorValueToInks();
    (void)preset.getColorValueToLabs();
    (void)preset.getColorNameToInks();
    (void)preset.getColorNameToLabs();
    (void)preset.getGradationValueToInks();
    (void)preset.getGradationNameToInks();
}

} // namespace presetfile
} // namespace

// The names that pick out one preset, held by value so that a worker has its own copy whatever the
// GUI asks for next.
struct ReplacePresetFile::Request {
    QString sProfile;
    std::optional<settings::SpecialInksetItem> oInkset;
    QString sName;
};

ReplacePresetFile::ReplacePresetFile(QObject *parent)
    : QObject(parent), i_pWatcher(new QFileSystemWatcher(this)), i_pSettle(new QTimer(this)),
      i_bAlive(std::make_shared<bool>(true))
{
    i_pSettle->setSingleShot(true);
    i_pSettle->setInterval(SETTLE_MS);
    connect(i_pSettle, &QTimer::timeout, this, &ReplacePresetFile::_check);
    // Starting a running timer restarts it, so a burst of file and folder notifications ends in
    // one _check, SETTLE_MS after the last of them.
    const auto changed = [this] { i_pSettle->start(); };
    connect(i_pWatcher, &QFileSystemWatcher::fileChanged, this, changed);
    connect(i_pWatcher, &QFileSystemWatcher::directoryChanged, this, changed);
}

// Work already started is not waited for. Its completion finds i_bAlive false and leaves this
// object alone, so the busy state it would have ended is ended here.
ReplacePresetFile::~ReplacePresetFile()
{
    *i_bAlive = false;
    if (i_bOpening || i_nRemoving > 0 || i_nCreating > 0)
        ReplaceSources::get().setBusy(false);
}

// Asks for a preset to be read; the answer comes through opened(). While one read runs, only the
// newest request waits. For example, A is being read as generation 1, then B (2) and C (3) are
// asked for: C replaces B in i_pWanted, A comes back as 1, not 3, and is dropped, and C is read
// next. B is not read at all.
void ReplacePresetFile::open(printsettings::ColorReplaceControler *replace,
                             const QString &profileName,
                             const std::optional<settings::SpecialInksetItem> &inkset,
                             const QString &name)
{
    if (!replace)
        return;
    i_ctlrRep = replace;
    i_pWanted = std::make_unique<Request>(Request{profileName, inkset, name});
    ++i_iGeneration;
    if (!i_bOpening)
        _startOpen();
}

// Drops the waiting request and the watch. A read already running goes on, but the raised
// generation makes _finishOpen discard its result without emitting opened().
void ReplacePresetFile::cancel()
{
    ++i_iGeneration;
    i_pWanted.reset();
    watch(nullptr);
}

void ReplacePresetFile::_startOpen()
{
    // Moving the request out leaves i_pWanted empty, so _finishOpen can tell a newer request from
    // this one.
    const std::unique_ptr<Request> request = std::move(i_pWanted);
    if (!request || !i_ctlrRep)
        return;
    i_bOpening = true;
    ReplaceSources::get().setBusy(true);
    // The generation is captured when the read starts, not when it was asked for; both are the
    // same for the newest request, the only one kept.
    auto work = [replace = i_ctlrRep, request = *request, generation = i_iGeneration,
                 alive = i_bAlive, this] {
        // Stays null when the read throws, and opened() then carries null. If only the parsing
        // throws, the preset is already set and is still delivered.
        ReplacePresetPtr preset;
        Stamp stamp;
        try {
            // Taken before the read: a change during it is read again afterwards.
            stamp = Stamp::of(
                replace->getPropertyPath(request.sProfile, request.oInkset, request.sName));
            preset = replace->getProperty(request.sProfile, request.oInkset, request.sName);
            if (preset)
                presetfile::parseEntries(*preset);
        } catch (...) {
            foundation::SimpleExceptionHandler::handleCurrent();
        }
        // Posted to the application object because this one may be gone by then. The flag is read
        // and cleared on the same thread, so a plain bool is enough, and this is used only after
        // the check.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [alive, replace, this, generation, preset, stamp] {
                if (*alive)
                    _finishOpen(generation, preset, stamp);
                else if (preset)
                    replace->disposeProperty(preset.get());
            },
            Qt::QueuedConnection);
    };
    replaceWorkers()->start(std::move(work));
}

void ReplacePresetFile::_finishOpen(quint64 generation, const ReplacePresetPtr &preset,
                                    const Stamp &stamp)
{
    i_bOpening = false;
    ReplaceSources::get().setBusy(false);
    if (generation != i_iGeneration) {
        // Overtaken: the preset goes back unless it is the one shown.
        if (preset && preset != i_propWatched && i_ctlrRep)
            i_ctlrRep->disposeProperty(preset.get());
        if (i_pWanted)
            _startOpen();
        else if (i_bRecheck)
            _check();
        return;
    }
    // The stamp from before the read becomes the baseline, not a fresh one, so that a write during
    // the read still shows up as a difference.
    _watch(preset, stamp);
    emit opened(preset);
}

// For a preset that did not come through open(): the file as it is now becomes the baseline.
void ReplacePresetFile::watch(const ReplacePresetPtr &preset)
{
    _watch(preset, preset ? Stamp::of(preset->getPath()) : Stamp());
}

// Makes the preset's present table count as stored: the revision is taken here, and
// hasUnsavedEdits() measures from it. A null preset clears path, stamp and revision. A check put
// off during an open is made up for at the end, against the new baseline.
void ReplacePresetFile::_watch(const ReplacePresetPtr &preset, const Stamp &stamp)
{
    i_propWatched = preset;
    i_sPath = preset ? preset->getPath() : QString();
    i_oStamp = stamp;
    i_nStoredRevision.reset();
    if (preset)
        i_nStoredRevision = preset->getProperty().revision();
    _watchPath();
    if (i_bRecheck)
        _check();
}

// Brings the watcher in line with i_sPath and can be called repeatedly. While the file is missing
// only its folder is watched; once the file appears, the folder's notification leads through
// _check back here, and the file is added again.
void ReplacePresetFile::_watchPath()
{
    QStringList wanted;
    if (!i_sPath.isEmpty()) {
        // The folder too: a store renames a new file over the old one, which ends a file watch.
        for (const QString &path : {i_sPath, QFileInfo(i_sPath).absolutePath()}) {
            if (QFileInfo::exists(path))
                wanted.append(path);
        }
    }
    QStringList stale;
    for (const QString &path : i_pWatcher->files() + i_pWatcher->directories()) {
        if (!wanted.contains(path))
            stale.append(path);
    }
    if (!stale.isEmpty())
        i_pWatcher->removePaths(stale);
    // Only paths not yet watched are added, since addPaths would report the others as failures.
    QStringList added;
    for (const QString &path : wanted) {
        if (!i_pWatcher->files().contains(path) && !i_pWatcher->directories().contains(path))
            added.append(path);
    }
    if (!added.isEmpty())
        i_pWatcher->addPaths(added);
}

// Compares revisions, not contents. If a store took revision 7 and the table has since moved to 8,
// the finished store records 7 and the preset still counts as edited.
bool ReplacePresetFile::hasUnsavedEdits() const
{
    return i_propWatched &&
           (!i_nStoredRevision || i_propWatched->getProperty().revision() != *i_nStoredRevision);
}

// Decides whether the watched file was changed by someone else, and emits changedOnDisk() only if
// the stamp differs, the file exists and no edits are unsaved.
void ReplacePresetFile::_check()
{
    i_bRecheck = false;
    if (!i_propWatched)
        return;
    // An open or a store on its way changes the file or the preset: look again after it.
    if (i_bOpening || i_nStoring > 0) {
        i_bRecheck = true;
        return;
    }
    // Renewed even if the stamp turns out equal, because a replaced file has dropped out of the
    // watcher.
    _watchPath();
    const Stamp now = Stamp::of(i_sPath);
    if (now == i_oStamp)
        return;
    // Recorded before the tests below, so one change is judged once: a change passed over because
    // of unsaved edits is not reported later, unless the file changes again.
    i_oStamp = now;
    // Edits not stored yet stay: the operator's next store writes them.
    if (!now.bExists || hasUnsavedEdits())
        return;
    emit changedOnDisk();
}

// Saves on a worker and reports through stored(). There is one waiting place, and a later call
// takes it over. The snapshot is made when the store starts, so edits made while waiting are
// written too.
void ReplacePresetFile::store(const ReplacePresetPtr &preset)
{
    if (!preset)
        return;
    if (i_nStoring > 0) {
        i_propStoreNext = preset;
        return;
    }
    _startStore(preset);
}

void ReplacePresetFile::_startStore(const ReplacePresetPtr &preset)
{
    // The snapshot shares the table until the operator changes it: no copy on this thread.
    std::shared_ptr<settings::AbTextProperty> snapshot(preset->clone());
    // Read together with the clone, before control returns to the GUI, so it names exactly the
    // table the worker writes.
    const quint64 revision = preset->getProperty().revision();
    ++i_nStoring;
    auto work = [snapshot, preset, revision, alive = i_bAlive, this] {
        bool ok = false;
        Stamp stamp;
        {
            std::scoped_lock guard(presetfile::storeLock());
            ok = presetfile::trySave(*snapshot);
            // Taken under the lock, so no other store of this process can come between the save
            // and its stamp.
            stamp = Stamp::of(snapshot->getPath());
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [alive, this, preset, ok, revision, stamp] {
                if (*alive)
                    _finishStore(preset, ok, revision, stamp);
            },
            Qt::QueuedConnection);
    };
    QThreadPool::globalInstance()->start(std::move(work));
}

// The new stamp is taken over even after a failed save, so that whatever the save left on disk is
// not mistaken for a foreign change. The stored revision moves only on success, which keeps a
// failed store's edits unsaved. If another preset is watched by now, its baseline is left alone.
void ReplacePresetFile::_finishStore(const ReplacePresetPtr &preset, bool ok, quint64 revision,
                                     const Stamp &stamp)
{
    --i_nStoring;
    if (preset == i_propWatched) {
        i_oStamp = stamp;
        if (ok)
            i_nStoredRevision = revision;
    }
    emit stored(ok);
    _afterStore();
}

void ReplacePresetFile::_afterStore()
{
    // The count can exceed one, because create() does not queue, and a slot of the signal just
    // emitted may have begun a new store. The last one to finish does the follow-up.
    if (i_nStoring > 0)
        return;
    if (i_propStoreNext) {
        const ReplacePresetPtr next = std::move(i_propStoreNext);
        i_propStoreNext.reset();
        _startStore(next);
    } else if (i_bRecheck) {
        _check();
    }
}

// Saves a new preset on a worker and reports through created(), including whether a preset of that
// name was there before and whether no open or cancel came in between. It counts as a store, so
// store() calls and checks of the file wait for it.
void ReplacePresetFile::create(printsettings::ColorReplaceControler *replace,
                               const ReplacePresetPtr &preset, const QString &profileName,
                               const std::optional<settings::SpecialInksetItem> &inkset)
{
    if (!replace || !preset)
        return;
    ++i_nStoring;
    // Only the first of several overlapping creations raises the busy state, and the last to
    // finish lowers it.
    if (i_nCreating++ == 0)
        ReplaceSources::get().setBusy(true);
    auto work = [replace, preset, request = Request{profileName, inkset, preset->getName()},
                 generation = i_iGeneration, alive = i_bAlive, this] {
        bool ok = false;
        bool existed = false;
        {
            std::scoped_lock guard(presetfile::storeLock());
            // Whether the save goes over a preset is decided here, under the lock every store
            // takes: a file that appeared since the click is one.
            try {
                existed = replace->isExistProperty(request.sProfile, request.oInkset,
                                                   request.sName);
            } catch (...) {
                foundation::SimpleExceptionHandler::handleCurrent();
                // If the lookup fails, assume a preset was there: the clean-up after a failed save
                // then removes nothing.
                existed = true;
            }
            ok = presetfile::trySave(*preset);
            if (!ok) {
                try {
                    // The new preset leaves the list with what its save wrote; a file
                    // somebody else put there meanwhile stays, listed.
                    const bool othersFiles =
                        !presetfile::holdsNothingElse(*preset, preset->getPath())
                        || !presetfile::holdsNothingElse(*preset, preset->getBakPath());
                    // For example, with existed false and a file at the path whose table differs
                    // from the preset's, othersFiles is true: the preset is disposed of but the
                    // file is kept.
                    if (!existed && !othersFiles)
                        (void)replace->removeProperty(request.sProfile, request.oInkset,
                                                      request.sName);
                    replace->disposeProperty(preset.get());
                    if (existed || othersFiles)
                        (void)replace->isExistProperty(request.sProfile, request.oInkset,
                                                       request.sName);
                } catch (...) {
                    foundation::SimpleExceptionHandler::handleCurrent();
                }
            }
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [alive, this, preset, ok, existed, generation] {
                // Must come before the counters, which belong to an object that may no longer
                // exist.
                if (!*alive)
                    return;
                --i_nStoring;
                if (--i_nCreating == 0)
                    ReplaceSources::get().setBusy(false);
                emit created(preset, ok, existed, generation == i_iGeneration);
                // Comes after the signal, so its receivers see the result before a waiting store
                // or check starts.
                _afterStore();
            },
            Qt::QueuedConnection);
    };
    QThreadPool::globalInstance()->start(std::move(work));
}

// Removes a preset on a worker and reports through removed(). Taking the store lock keeps the
// removal from running in the middle of a save.
void ReplacePresetFile::remove(printsettings::ColorReplaceControler *replace,
                               const QString &profileName,
                               const std::optional<settings::SpecialInksetItem> &inkset,
                               const QString &name, bool isOpen)
{
    if (!replace)
        return;
    if (i_nRemoving++ == 0)
        ReplaceSources::get().setBusy(true);
    auto work = [replace, request = Request{profileName, inkset, name}, isOpen,
                 alive = i_bAlive, this] {
        bool ok = false;
        {
            std::scoped_lock guard(presetfile::storeLock());
            // A throw from either the read or the removal is reported as a failed removal.
            try {
                if (!isOpen)
                    (void)replace->getProperty(request.sProfile, request.oInkset, request.sName);
                ok = replace->removeProperty(request.sProfile, request.oInkset, request.sName);
            } catch (...) {
                ok = false;
                foundation::SimpleExceptionHandler::handleCurrent();
            }
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [alive, this, ok] {
                if (!*alive)
                    return;
                if (--i_nRemoving == 0)
                    ReplaceSources::get().setBusy(false);
                emit removed(ok);
            },
            Qt::QueuedConnection);
    };
    QThreadPool::globalInstance()->start(std::move(work));
}

// Saves before returning, for callers that need the result at once. It writes the preset itself,
// not a snapshot. No preset means nothing to save, which counts as success.
bool ReplacePresetFile::storeNow(const ReplacePresetPtr &preset)
{
    if (!preset)
        return true;
    bool ok = false;
    foundation::GuiThreadCall::whileServing([&preset, &ok] {
        std::scoped_lock guard(presetfile::storeLock());
        ok = preset->saveProperty();
    });
    // Same bookkeeping as _finishStore: without the new stamp, the next check would take this save
    // for somebody else's change.
    if (preset == i_propWatched) {
        i_oStamp = Stamp::of(i_sPath);
        if (ok)
            i_nStoredRevision = preset->getProperty().revision();
    }
    return ok;
}

} // namespace kelp::color
