// The file work of the colour replacement tab's open preset, kept off the GUI thread: opening (the
// file read through the registry and every entry kind parsed once), saving a new preset, removing
// a preset's files, storing (a snapshot of the
// preset's table written whole, through the preset's own save: backup, synced temporary, rename,
// read-back) and watching the file, so that a change someone else makes to it is read again.
//
// Threads: every operation is called on the GUI thread; opens and stores run on pool workers and
// their results come back as queued calls, delivered by the signals below. One open runs at a
// time: a later open or a cancel overtakes one on its way, whose preset is then given back to
// the registry. Stores of every replacement preset are serialised, so a store asked for while
// another runs writes after it. Owned by the preset list.
#pragma once

#include "color/ui/ReplaceInterfaces.h"

#include "printsettings/FileStamp.h"

#include <QtCore/QObject>

#include <memory>
#include <optional>

class QFileSystemWatcher;
class QTimer;

namespace kelp::settings {
class SpecialInksetItem;
}

namespace kelp::color {

class ReplacePresetFile final : public QObject {
    Q_OBJECT

public:
    // How long the file must stay unchanged after a change before it is read again: a writer
    // that is not done yet is not read half way.
    static constexpr int SETTLE_MS = 200;

    explicit ReplacePresetFile(QObject *parent = nullptr);
    ~ReplacePresetFile() override;

    // Opens the preset on a worker; opened() follows unless a later open or cancel() overtakes
    // it. The registry must live as long as the program (the registries' controllers do).
    void open(printsettings::ColorReplaceControler *replace, const QString &profileName,
              const std::optional<settings::SpecialInksetItem> &inkset, const QString &name);
    // Removes the preset's files on a worker, after the stores on their way; removed() follows.
    // The registry removes the files of an opened preset only: one not open is opened first.
    void remove(printsettings::ColorReplaceControler *replace, const QString &profileName,
                const std::optional<settings::SpecialInksetItem> &inkset, const QString &name,
                bool isOpen);
    // Drops the open on its way (its preset goes back to the registry) and stops watching.
    void cancel();
    // Watches the file of the preset the tab now shows; its table counts as stored as it is.
    void watch(const ReplacePresetPtr &preset);
    // Stores a snapshot of the preset's table on a worker; stored() follows. The operator may
    // go on editing meanwhile: what changes after the snapshot stays unsaved.
    void store(const ReplacePresetPtr &preset);
    // Saves a preset the registry has just made (newProperty) on a worker, after the stores on
    // their way, the editor busy meanwhile; created() follows, telling whether the save went
    // over an existing preset (decided on the worker, under the stores' lock). A failed save
    // gives the preset back to the registry and removes only files it wrote itself: over an
    // existing preset it has put that one's last good copy back, and a file somebody else
    // wrote meanwhile stays, listed.
    void create(printsettings::ColorReplaceControler *replace, const ReplacePresetPtr &preset,
                const QString &profileName,
                const std::optional<settings::SpecialInksetItem> &inkset);
    // Stores the preset now, after the stores on their way; false when it was not written. The
    // GUI thread answers the questions the store asks meanwhile.
    [[nodiscard]] bool storeNow(const ReplacePresetPtr &preset);

    bool isOpening() const { return i_bOpening; }
    bool isRemoving() const { return i_nRemoving > 0; }
    // A store or the save of a new preset is on its way.
    bool isStoring() const { return i_nStoring > 0; }
    bool isCreating() const { return i_nCreating > 0; }
    // Whether the watched preset holds edits that are not in its file.
    bool hasUnsavedEdits() const;

signals:
    void opened(const kelp::color::ReplacePresetPtr &preset);
    // A remove ended; ok when the preset's files are gone.
    void removed(bool ok);
    // A store ended; a failed one has told the operator already.
    void stored(bool ok);
    // The save of a new preset ended; a failed one has told the operator already. current: no
    // open or cancel came since the save was asked for.
    void created(const kelp::color::ReplacePresetPtr &preset, bool ok, bool existed,
                 bool current);
    // The watched file was changed by someone else while the preset held no unsaved edits.
    void changedOnDisk();

private:
    using Stamp = printsettings::FileStamp;
    struct Request;
    void _startOpen();
    void _finishOpen(quint64 generation, const ReplacePresetPtr &preset, const Stamp &stamp);
    // stamp: the file as the preset was read from it.
    void _watch(const ReplacePresetPtr &preset, const Stamp &stamp);
    void _startStore(const ReplacePresetPtr &preset);
    void _finishStore(const ReplacePresetPtr &preset, bool ok, quint64 revision,
                      const Stamp &stamp);
    // After a store or a save of a new preset: the next store, or the check a change waits for.
    void _afterStore();
    void _check();
    void _watchPath();

    std::unique_ptr<Request> i_pWanted;
    bool i_bOpening = false;
    quint64 i_iGeneration = 0;
    printsettings::ColorReplaceControler *i_ctlrRep = nullptr;

    ReplacePresetPtr i_propWatched;
    QString i_sPath;
    Stamp i_oStamp;
    // The revision of the watched preset's table that its file holds.
    std::optional<quint64> i_nStoredRevision;
    QFileSystemWatcher *i_pWatcher = nullptr;
    QTimer *i_pSettle = nullptr;
    // A change seen while an open or a store was on its way, looked at when it ends.
    bool i_bRecheck = false;

    int i_nStoring = 0;
    int i_nCreating = 0;
    int i_nRemoving = 0;
    // A store asked for while one runs: the preset whose snapshot goes next.
    ReplacePresetPtr i_propStoreNext;
    // Cleared when this object goes: a worker finishing later drops its result.
    std::shared_ptr<bool> i_bAlive;
};

} // namespace kelp::color
