// The folders of an editable print method ("Cl", "Ap", "Rp"): its jobs and the layout folders
// they print in, the RIP-data and preview tests of those jobs. Process-wide (one subclass
// instance per method); any thread. Lock order: the controller's, the job map's, the status
// map's, then the layout map's; handles are made outside the map locks.
#pragma once

#include "jobstore/AbDirControler.h"
#include "jobstore/IntakeTurn.h"

#include <functional>

namespace kelp::foundation {
class STRING;
}

namespace kelp::jobmodel {
class PropCondition;
}

namespace kelp::jobstore {

class LayoutDir;

class AbEditableDirControler : public AbDirControler {
public:
    ~AbEditableDirControler() override;

    // The job store of a method whose jobs hold layouts (colour and the two separations), from
    // the class registry as forMethod gives it; nullptr for the printer-command method or an
    // unknown one.
    static AbEditableDirControler *forEditableMethod(int method);

    bool listupDirs() override;
    // Enters every layout folder without reading a document (any thread); see listupJobKeys.
    bool listupLayoutKeys();
    // Besides the job's own files: its spool, edit and preview files, the engine core that
    // spooled it and its layout folder with print, layout and area documents.
    bool isCompleteDir(const QString &key) override;
    bool getDirs() override;
    void disposeDirs() override;

    // RIP data of one page.
    bool isExistRipData(int page, const QString &key);
    // 0 no RIP data, 1 of every page or tile, 2 of some (JobStatLiteral::IDX_RIPPED_*).
    virtual int isExistRipData(const QString &key) = 0;
    // RIP data exists for every page or tile the RIP document lists as ripped.
    virtual bool isExistActualRipData(const QString &key) = 0;

    QStringList getLayoutKeySet() const;
    int getLayoutCount() const;
    // The cached handle, or a new one on the Layout folder of the method and the name, cached
    // under the name. Null (reported) for a name that is not one plain folder name.
    std::shared_ptr<LayoutDir> getLayoutDir(const QString &name);
    // Disposes the handle's documents and forgets the handle; the name stays.
    void disposeLayoutDir(const QString &name);

    // The Layout folder of the method with a trailing separator; empty without an environment.
    QString getLayoutDir_() const;

    // Intake, copies, regrouping and removal.
    // A new job and its layout from the input file and the condition's documents; the new key
    // goes into key. Serialised by the controller's lock. No condition fails before anything
    // is made; a failure removes what was made and gives a moved-in input back. seat: the
    // file's place in a hot folder's batch, whose jobs take their keys in the batch's order.
    virtual bool createJob(int printerNo, const QString &path, foundation::STRING &key,
                           jobmodel::PropCondition *condition, bool forceCopy,
                           IntakeTurn::Seat seat = {});
    // Without a condition: the base's refusal (an editable job needs its condition).
    using AbDirControler::createJob;
    // A copy of the job and its layout; without RIP data no "*.cmyk" / "*.bin" file is copied.
    bool duplicateJob(const QString &sourceKey, foundation::STRING &key,
                      bool includeRipData) override;
    // Brings a layout folder and its job folders in under new keys; answers the new job keys
    // (none after a failure, which removes what was brought in).
    virtual QStringList importJob(int printerNo, const QString &sourceLayoutDir,
                                  const QStringList &sourceJobDirs);
    // A single job folder: the base's refusal (an editable job comes with its layout).
    using AbDirControler::importJob;
    // The next free key: not registered, no Org or Layout folder of that name, never handed
    // out before in this process. None (reported) when a folder test cannot be made.
    std::optional<QString> _getNewSubDirName() override;

    // Moves a single job into the layout the caller made (the old layout goes).
    virtual bool compositeJob(const QString &key, const QString &layoutName);
    // Gives a grouped job a layout of its own with copies of the print and area documents.
    virtual bool independenceJob(const QString &key, bool disposeOld);
    // Moves the job into another existing layout; an emptied old layout goes.
    virtual bool changeJobsParent(const QString &key, const QString &layoutName);
    // Re-targets the job to the printer its property file now names, from that printer's
    // default condition (checked before anything changes).
    bool resetJobCondition(const QString &key) override;
    virtual bool removeRipData(const QString &key);
    virtual bool removeCmykData(const QString &key);
    virtual bool removeBinaryData(const QString &key);
    // Deletes the layout folder (deferred where held open) and forgets the name.
    virtual bool removeLayoutDir(const QString &name);
    bool removeJob(const QString &key) override;
    bool removeSpoolErrorJob(const QString &key) override;
    bool removeIncompleteJob(const QString &key) override;

protected:
    explicit AbEditableDirControler(int method);

    // A job is printed when its RIP document records a print or RIP-and-print time.
    bool _isPrinted(const QString &key) override;
    bool _isPrintedByRipInfo(const QString &key);

    bool _listupLayoutDir();
    virtual bool _isExistRipData(int page, const QString &key) = 0;
    // The page's preview files, all inside the job folder.
    virtual bool _isExistPreviewData(JobDir &dir, int page);
    // Every page of the spool document has its previews; no pages passes.
    bool _isExistPreviewData(const QString &key);
    bool _isExistCmykData(int page, const QString &key);
    bool _isExistBinaryData(int page, const QString &key);
    // The page's CMYK or bin raster file, as the RIP document names and sizes it.
    bool _isExistPageRaster(int page, const QString &key, bool cmyk);
    void _getLayoutDirs();
    std::shared_ptr<LayoutDir> _getLayoutDir(const QString &name);
    void _disposeLayoutDirs();
    void _disposeLayoutDir(const QString &name);
    void _putLayoutKey(const QString &name);
    void _forgetLayout(const QString &name);

    // Intake, copies, regrouping and removal.
    // Deletes files "*.<extension>" (any case) of the job after clearing its ripped state.
    bool _removeRipFiles(const QString &key, const char *extension, const char *finishKey,
                         const char *errorKey);
    // Takes the job out of the layout document; an emptied layout is deleted, else saved. A
    // failed deletion is warned about with shownName unless that is null.
    void _leaveLayout(JobDir &job, const QString &layoutName, const QString &shownName);
    // Puts the job's RIP document print time to 0 (when it has one) and saves it.
    static void _clearPrintTime(JobDir &job);

    // Shared steps of the per-method RIP-data answers.
    static int _ripDataState(int withData, int total);
    // Pages 1 to the spool page count.
    int _countPageRipData(const QString &key);
    // The pages the RIP document lists as ripped; false without a RIP document or list.
    bool _isExistRippedPagesData(const QString &key);
    // A plain file of that name directly inside the job folder.
    static bool _isFileInside(const JobDir &dir, const QString &name);
    // A file of the job folder with the name prefix and extension (both ignoring case) and a
    // non-zero recorded size.
    static bool _isExistRasterFile(const JobDir &dir, const QString &prefix,
                                   const QString &extension, qint64 recordedSize);

private:
    // A copied job was never printed, whatever its source's RIP and tile documents recorded:
    // their print times are cleared and the documents saved. Throws an abnormal return when one
    // cannot be read or saved.
    static void _forgetPrints(JobDir &job);

    HandleTable<LayoutDir> i_layDir_m;
    // Handed to every layout this controller makes (weakly, as a layout may outlive it).
    std::shared_ptr<const std::function<std::shared_ptr<JobDir>(const QString &)>> i_pHeldJobDirs;
};

} // namespace kelp::jobstore
