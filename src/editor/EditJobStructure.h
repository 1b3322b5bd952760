// One job of the layout under edit: its folder names, working copies of its spool, RIP and edit
// documents, its entry in the editor's working layout document and the preview images loaded
// from its folder. Made by the editor's open sequence (or a later append) and kept by the
// editor's job lister until the window closes. GUI thread only; each document guards its own
// accessors.
// Methods with a leading underscore keep the names the rest of the program calls them by.
#pragma once

#include "editor/EditPicturePrefetch.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <memory>
#include <optional>

namespace kelp::jobmodel {
class PositionJob;
class XmlEdit;
class XmlLayout;
class XmlPrint;
class XmlRip;
class XmlSpool;
} // namespace kelp::jobmodel

namespace kelp::jobstore {
class JobDir;
}

namespace kelp::editor {

class EditJobStructure {
public:
    // Clones the folder's spool, RIP and edit documents and finds the job's entry in the working
    // layout by folder name; each thumbnail and preview is decoded when it is first asked for (a
    // long job's window paints a few of them), or taken then from a prefetch it was handed to.
    // The print parameters are not used. Throws std::runtime_error when a document of the
    // folder cannot be loaded.
    EditJobStructure(const jobmodel::XmlPrint *print, const jobmodel::XmlLayout &layout,
                     jobstore::JobDir &jobDir);
    virtual ~EditJobStructure();
    EditJobStructure(const EditJobStructure &) = delete;
    EditJobStructure &operator=(const EditJobStructure &) = delete;

    virtual void setClearGroup(bool flag) { i_bClearGroup = flag; }
    virtual bool isClearGroup() const { return i_bClearGroup; }
    // Every thumbnail, one per page or plate (those not yet asked for decoded now).
    virtual const QList<QImage> &getThumbnailImages() const;
    // One thumbnail (from 1), decoded on its first call and kept; null when there is none.
    const QImage &getThumbnailImage(int page) const;
    int getThumbnailImageCount() const { return static_cast<int>(i_oThmb.oImage_a.size()); }
    // The job folder's name, which is the job key ("yyyyMMdd_HHmmss_SSS").
    virtual QString getSubDir() const { return i_sJobSubDir; }
    virtual jobmodel::XmlSpool *getSpoolInfo() const { return i_infSpool.get(); }
    virtual jobmodel::XmlRip *getRipInfo() const { return i_infRip.get(); }
    virtual QList<int> getPrintPages(const jobmodel::XmlPrint *print) const
    {
        return _getPrintPages(print);
    }
    // The entry in the working layout document itself (shared with it); null when the layout
    // has no entry for this job.
    virtual std::shared_ptr<jobmodel::PositionJob> getPositionJob() const { return i_posJob; }
    virtual int getPages() const { return _getPages(); }
    // Made on the first call and kept: every sample v of every preview becomes 255 - v.
    virtual const QList<QImage> &getNegativeImages();
    // The negative of one preview (from 1), made on its first call and kept, as above.
    const QImage &getNegativeImage(int page);
    // Every preview, one per page or plate (those not yet asked for decoded now).
    virtual const QList<QImage> &getJobImages() const;
    // One preview (from 1), decoded on its first call and kept; null when there is none.
    const QImage &getJobImage(int page) const;
    int getJobImageCount() const { return static_cast<int>(i_oJob.oImage_a.size()); }
    // Whether any preview is there (decoding them in order until one is).
    bool hasJobImage() const;
    virtual QString getInputFileName() const { return i_sInputFileName; }
    virtual jobmodel::XmlEdit *getEditParam() const { return i_prmEdit.get(); }
    // Releases the images once; later calls do nothing.
    virtual void cleanup();
    // Hands the prefetch the page's preview, then its thumbnail, where one is named and not
    // decoded yet; asked for later, each is taken from it (or decoded here when it was not).
    void prefetchPage(EditPicturePrefetch &prefetch, int page) const;

    QString getJobDir() const { return i_sJobDir; }
    bool isCleaned() const { return i_bCleaned; }

    // Pages or plates of the job for the editor's print method: the spool's page count for
    // colour and application separation, the separation plate count for RIP separation, else 1.
    int _getPages() const;
    // Page or plate numbers (from 1) to print: the ripped pages, or for RIP separation the
    // plates 1 to 4 whose print flag is set in print.
    QList<int> _getPrintPages(const jobmodel::XmlPrint *print) const;
    // The picture of that file in the job folder. A name that is not one plain file name (a
    // separator, "." or "..") reads nothing and is logged; a missing or unreadable file gives
    // none.
    std::optional<QImage> _getImage(const QString &fileName) const;

private:
    // The names one of the spool's name queries gives, one per page or plate; empty where
    // there is none (or the name leads out of the folder, which is logged).
    QStringList _imageNames(bool previews) const;
    QImage _loadNamed(const QString &name) const;

    // Pictures of the folder named one per page or plate, each decoded when first asked for.
    struct LazyImages {
        QStringList sName_a;
        QList<QImage> oImage_a;
        QList<bool> bRead_a;
        // The pictures handed to a prefetch, taken from it when first asked for.
        QList<std::shared_ptr<EditPicturePrefetch::Ticket>> oPrefetch_a;
        void name(const QStringList &names);
        void release();
    };
    const QImage &_lazyImage(LazyImages &images, int page) const;
    void _prefetch(EditPicturePrefetch &prefetch, LazyImages &images, int page) const;
    const QList<QImage> &_allImages(LazyImages &images) const;

    QString i_sJobDir;
    QString i_sJobSubDir;
    QString i_sInputFileName;
    std::unique_ptr<jobmodel::XmlSpool> i_infSpool;
    std::unique_ptr<jobmodel::XmlRip> i_infRip;
    std::unique_ptr<jobmodel::XmlEdit> i_prmEdit;
    std::shared_ptr<jobmodel::PositionJob> i_posJob;
    mutable LazyImages i_oThmb;
    mutable LazyImages i_oJob;
    QList<QImage> i_imgNegative_a;
    QList<bool> i_bNegativeMade_a;
    bool i_bClearGroup = false;
    bool i_bCleaned = false;
};

} // namespace kelp::editor
