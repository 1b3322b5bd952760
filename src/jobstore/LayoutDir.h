// Handle of one layout folder (print, layout and area documents and the print log), shared by
// the jobs of one group. Owned by a directory controller; documents load on first request and
// stay owned by the handle. Any thread: the document slots and the logger are guarded by the
// handle's lock (taken before the process-wide XML lock); the documents guard their accessors.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace kelp::foundation {
class Logger;
class PrintLogger;
} // namespace kelp::foundation

namespace kelp::jobmodel {
class AbXmlArea;
class XmlLayout;
class XmlPrint;
} // namespace kelp::jobmodel

namespace kelp::jobstore {

class LocationJobs;
class LocationPages;
class LocationPanel;
class LocationSpecials;
class LocationTiles;
class LocationWhites;

class JobDir;

class LayoutDir {
public:
    // The print-area document: flat-bed or roll, as the printer's model is.
    using AreaParam = jobmodel::AbXmlArea;

    static constexpr const char *AREA_FILE_PATTERN = "AreaParam.{0}";
    static constexpr const char *AREA_FILE_EXTENSION = "xml";

    // Nothing is read until a document is asked for.
    LayoutDir(int method, const QString &path);
    ~LayoutDir();
    LayoutDir(const LayoutDir &) = delete;
    LayoutDir &operator=(const LayoutDir &) = delete;

    // "AreaParam.xml".
    static QString getAreaFileName();

    // The absolute layout folder, without a trailing separator.
    QString getThisDir() const { return i_sThisDir; }
    int getMethod() const { return i_idxMethod; }
    QString getSubDir() const;
    QString getWrkDir() const;

    // The printer of the layout's first job; 0 when it cannot be told (central handler). The
    // first job's handle is taken from the held ones when given (see setHeldJobDirs), else
    // its property file is read.
    int getPrinterNo();
    // The job handles a controller holds, asked by key: what it does not hold gives null. Kept
    // weakly, as a layout may outlive its controller. Set before the layout is shared.
    using HeldJobDirs = std::function<std::shared_ptr<JobDir>(const QString &key)>;
    void setHeldJobDirs(std::weak_ptr<const HeldJobDirs> held) { i_pHeldJobDirs = std::move(held); }

    // Documents as for the job folder: get loads on first use (null when unreadable), create
    // replaces the held object with a new default one, save(document) replaces then saves, set
    // replaces without saving, write(document) writes the given document and leaves the held
    // one as it is. The print and area documents are bound to getPrinterNo().
    jobmodel::XmlPrint *getPrintParam();
    jobmodel::XmlPrint *createPrintParam();
    void setPrintParam(std::unique_ptr<jobmodel::XmlPrint> document);
    [[nodiscard]] bool savePrintParam();
    [[nodiscard]] bool savePrintParam(std::unique_ptr<jobmodel::XmlPrint> document);
    [[nodiscard]] bool writePrintParam(jobmodel::XmlPrint &document);
    bool isExistPrintParam();
    void disposePrintParam();
    // Whether the stored print document is known to be of the current version without loading
    // it: no document is held, and the file and its backup agree and name that version (what a
    // load would find, needing no upgrade). False when only a load can tell.
    bool isPrintParamCurrent();

    jobmodel::XmlLayout *getLayoutParam();
    // Whether the layout document can be read, without loading it where the file and its backup
    // agree and it is of the current version (what a load would find as it is); else by loading.
    bool isLayoutParamReadable();
    jobmodel::XmlLayout *createLayoutParam();
    void setLayoutParam(std::unique_ptr<jobmodel::XmlLayout> document);
    [[nodiscard]] bool saveLayoutParam();
    [[nodiscard]] bool saveLayoutParam(std::unique_ptr<jobmodel::XmlLayout> document);
    [[nodiscard]] bool writeLayoutParam(jobmodel::XmlLayout &document);
    bool isExistLayoutParam();
    void disposeLayoutParam();

    AreaParam *getAreaParam();
    void setAreaParam(std::unique_ptr<AreaParam> document);
    [[nodiscard]] bool saveAreaParam();
    [[nodiscard]] bool saveAreaParam(std::unique_ptr<AreaParam> document);
    [[nodiscard]] bool writeAreaParam(AreaParam &document);
    bool isExistAreaParam();
    void disposeAreaParam();

    // Logger on "Print.log", opened once per handle.
    foundation::Logger *getPrintLogger();
    void disposePrintLogger();

    // Placement views for one print request, owned by the caller: a RIP-separated layout gets the
    // RIP-pages view from createLocationPages. Null (reported to the central handler) when the
    // layout's documents, its job or the job's RIP information cannot be read.
    std::unique_ptr<LocationPages> createLocationPages();
    std::unique_ptr<LocationWhites> createLocationWhites();
    std::unique_ptr<LocationSpecials> createLocationSpecials();
    std::unique_ptr<LocationPanel> createLocationPanel();
    std::unique_ptr<LocationJobs> createLocationJobs();
    std::unique_ptr<LocationTiles> createLocationTiles();

    // Print logger, print, area and layout documents, in this order; nothing is saved.
    void disposeAll();

private:
    QString _pathOf(const QString &name) const;
    bool _isExistDocument(const QString &name) const;

    QString i_sThisDir;
    std::unique_ptr<foundation::PrintLogger> i_lgrPrint;
    std::unique_ptr<jobmodel::XmlPrint> i_prmPrint;
    // What isPrintParamCurrent found while no print document was held.
    std::optional<bool> i_oPrintCurrent;
    std::unique_ptr<AreaParam> i_prmArea;
    std::unique_ptr<jobmodel::XmlLayout> i_prmLayout;
    int i_idxMethod = 0;
    std::weak_ptr<const HeldJobDirs> i_pHeldJobDirs;
    mutable std::recursive_mutex i_oLock;
};

} // namespace kelp::jobstore
