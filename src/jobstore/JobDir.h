// Handle of one job folder: knows the folder and the print method, loads each document of the
// folder on first request, hands the same object to every caller until it is disposed, saves
// on request and opens the per-job log files. Owned by a directory controller (or the intake
// while it builds a job). Any thread: the document slots and the loggers are guarded by the
// handle's lock (taken before the process-wide XML lock); the documents guard their accessors.
#pragma once

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace kelp::foundation {
class JobLogger;
class Logger;
} // namespace kelp::foundation

namespace kelp::jobmodel {
class PropJobDir;
class PropSpotInput;
class XmlEdit;
class XmlRip;
class XmlSpool;
class XmlVqx;
} // namespace kelp::jobmodel

namespace kelp::jobstore {

class JobDir {
public:
    // The work folder of a job or layout folder, created with it.
    static constexpr const char *WORK_DIR = "wrk";

    // Stores both and loads "JobDir.properties" at once (defaults in memory when the folder has
    // none). Throws std::runtime_error when an existing property file cannot be read.
    JobDir(int method, const QString &path);
    ~JobDir();
    JobDir(const JobDir &) = delete;
    JobDir &operator=(const JobDir &) = delete;

    // The absolute job folder, without a trailing separator.
    QString getThisDir() const { return i_sThisDir; }
    int getMethod() const { return i_idxMethod; }
    // The folder name (the job key).
    QString getSubDir() const;
    QString getWrkDir() const;

    // The property file itself, for the keys the handle has no accessor for ("ThroughHot",
    // "ThroughHotDir", "ThroughPrinterDriver"). Owned by the handle; null after disposeAll().
    jobmodel::PropJobDir *getPropDir() const { return i_propDir.get(); }
    [[nodiscard]] bool savePropDir();

    // "PrinterNo" and, from the printer's registration, the three model codes (memory only). A
    // failure goes to the central handler.
    void setPrinterNo(int printerNo);
    int getPrinterNo() const;
    void setLayoutDir(const QString &name);
    QString getLayoutDir() const;

    // "InputDir" becomes empty when the file lies in this folder (compared without regard to
    // case), else its folder; "InputFile" the name.
    void setInputFilePath(const QString &path);
    // The input file's path; the empty text when the stored name does not name one plain file
    // (or, for a file in this folder, leads outside it).
    QString getInputFilePath() const;
    // The stored "InputFile".
    QString getFileName() const;
    // The name shown for the job: the PostScript title, else the input file name.
    QString getInputFileName();
    // The job reads its input where it was added ("InputDir" not empty).
    bool isDirectReadedJob() const;
    bool isExistInputFile() const;
    // Whether "JobDir.properties" exists, restoring it from its backup first.
    bool isExistDirProperty();

    // A registered printer has the job's number and recorded model and sub code.
    bool isRegisteredPrinterDir();
    // Any registered printer has the recorded model and sub code.
    bool isRegisteredModelDir();
    // The spool document names the running engine core.
    bool isCurrentCore();

    // Documents: get loads on first use (null when the file cannot be read, nothing created);
    // create replaces the held object with a new default one; save(document) replaces, then
    // saves; set replaces without saving; write(document) writes the given document to the
    // file and leaves the held one as it is (an editor writes its working copy first and takes
    // its values only once the file holds them). Returned objects stay owned by the handle.
    jobmodel::XmlSpool *getSpoolInfo();
    jobmodel::XmlSpool *createSpoolInfo();
    void setSpoolInfo(std::unique_ptr<jobmodel::XmlSpool> document);
    [[nodiscard]] bool saveSpoolInfo();
    [[nodiscard]] bool saveSpoolInfo(std::unique_ptr<jobmodel::XmlSpool> document);
    [[nodiscard]] bool writeSpoolInfo(jobmodel::XmlSpool &document);
    bool isExistSpoolInfo();
    void disposeSpoolInfo();

    // Bound to the job's printer number.
    jobmodel::XmlEdit *getEditParam();
    jobmodel::XmlEdit *createEditParam();
    void setEditParam(std::unique_ptr<jobmodel::XmlEdit> document);
    [[nodiscard]] bool saveEditParam();
    [[nodiscard]] bool saveEditParam(std::unique_ptr<jobmodel::XmlEdit> document);
    [[nodiscard]] bool writeEditParam(jobmodel::XmlEdit &document);
    bool isExistEditParam();
    void disposeEditParam();
    // The tiling flag without loading the edit document where that can be avoided: the held
    // document's, else the stored one when the file and its backup agree and the quick look can
    // read it; none when only a load can tell (getEditParam then).
    std::optional<bool> peekEditTiling();

    jobmodel::XmlRip *getRipInfo();
    jobmodel::XmlRip *createRipInfo();
    void setRipInfo(std::unique_ptr<jobmodel::XmlRip> document);
    [[nodiscard]] bool saveRipInfo();
    [[nodiscard]] bool saveRipInfo(std::unique_ptr<jobmodel::XmlRip> document);
    [[nodiscard]] bool writeRipInfo(jobmodel::XmlRip &document);
    // Whether the RIP document in memory is what its file and its backup copy both hold already:
    // a save would write the same again (the backup, the document and the backup once more, each
    // waiting for the disk).
    bool isRipInfoStored();
    // Plain file test: a removed RIP document is never restored from a backup.
    bool isExistRipInfo();
    void disposeRipInfo();

    jobmodel::XmlVqx *getVqxInfo();
    jobmodel::XmlVqx *createVqxInfo();
    void setVqxInfo(std::unique_ptr<jobmodel::XmlVqx> document);
    [[nodiscard]] bool saveVqxInfo();
    [[nodiscard]] bool saveVqxInfo(std::unique_ptr<jobmodel::XmlVqx> document);
    [[nodiscard]] bool writeVqxInfo(jobmodel::XmlVqx &document);
    bool isExistVqxInfo();
    void disposeVqxInfo();

    // "SpotInput.properties"; made (and so written) on first use.
    jobmodel::PropSpotInput *getSpotInfo();
    jobmodel::PropSpotInput *createSpotInfo();
    [[nodiscard]] bool saveSpotInfo();
    void disposeSpotInfo();

    // Loggers on "PreRip.log", "Rip.log" and "Vqx.log", opened once per handle.
    foundation::Logger *getPreRipLogger();
    foundation::Logger *getRipLogger();
    foundation::Logger *getVqxLogger();
    void disposePreRipLogger();
    void disposeRipLogger();
    void disposeVqxLogger();

    // Tile documents "TileInfo_NN_NN.xml" by (scan, feed) tile number. get: cached, else
    // loaded, else created (not written until saved); null when the file cannot be read.
    static QString getTileInfoName(int scan, int feed);
    jobmodel::XmlRip *getTileInfo(int scan, int feed);
    jobmodel::XmlRip *createTileInfo(int scan, int feed);
    void setTileInfo(int scan, int feed, std::unique_ptr<jobmodel::XmlRip> document);
    [[nodiscard]] bool saveTileInfo(int scan, int feed);
    [[nodiscard]] bool saveTileInfo(int scan, int feed, std::unique_ptr<jobmodel::XmlRip> document);
    bool isExistTileInfo(int scan, int feed);
    // The (scan, feed) numbers of the tile documents in the folder, backups not counted.
    QList<QPoint> getTileInfoNumbers() const;
    void disposeTileInfo(int scan, int feed);
    void disposeAllTileInfo();

    // Removal of RIP results: "RipInfo.xml" (and its backup); the tile documents; the tile
    // documents and tile raster files. Only "TileInfo_NN_NN.xml" / "Tile_NN_NN.*" names
    // (any case, with their ".bak") are removed, never the job's input.
    bool removeRipInfo();
    bool removeTileInfoFiles();
    bool removeTileFiles();

    // What an engine step cut off (by a kill or a crash) left behind, removed at start-up before
    // any job runs: the work folder's Ghostscript and preview staging folders ("gs-*",
    // "bmf-*"), and raster files of the RIP document's or a tile document's names that the
    // document records no data for (a RIP that never finished). Answers the names removed,
    // relative to this folder.
    QStringList removeInterruptedWork();

    // Forgets the property file, the loggers and every document; nothing is saved.
    void disposeAll();

private:
    QString _pathOf(const QString &name) const;
    // Existence of a document file, restored from its backup first; a missing one is an
    // abnormal return through the central handler.
    bool _isExistDocument(const QString &name) const;
    bool _isExistPlain(const QString &name) const;
    jobmodel::XmlRip *_getTileInfo(const QString &name, int scan, int feed);
    jobmodel::XmlRip *_createTileInfo(const QString &name, int scan, int feed);
    bool _saveTileInfo(int scan, int feed);
    // Deletes the files of this folder that select accepts (never the input file).
    bool _removeMatching(bool (*select)(const QString &name));
    bool _removeInside(const QString &name);
    foundation::Logger *_logger(std::unique_ptr<foundation::JobLogger> &slot, const char *file);
    void _disposeLogger(std::unique_ptr<foundation::JobLogger> &slot);

    std::unique_ptr<jobmodel::PropJobDir> i_propDir;
    std::map<QString, std::unique_ptr<jobmodel::XmlRip>> i_infTile_m;
    std::unique_ptr<jobmodel::PropSpotInput> i_propSpot;
    QString i_sThisDir;
    std::unique_ptr<foundation::JobLogger> i_lgrPre;
    std::unique_ptr<foundation::JobLogger> i_lgrRip;
    std::unique_ptr<foundation::JobLogger> i_lgrVqx;
    std::unique_ptr<jobmodel::XmlSpool> i_infSpool;
    std::unique_ptr<jobmodel::XmlRip> i_infRip;
    std::unique_ptr<jobmodel::XmlEdit> i_prmEdit;
    // The stored tiling flag a quick look found while no edit document was held.
    std::optional<bool> i_oPeekedTiling;
    std::unique_ptr<jobmodel::XmlVqx> i_infVqx;
    int i_idxMethod = 0;
    mutable std::recursive_mutex i_oLock;
};

} // namespace kelp::jobstore
