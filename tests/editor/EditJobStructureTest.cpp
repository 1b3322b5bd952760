// Jobs under edit read from job folders on disk: previews and thumbnails per page or plate, the
// pages and plates to print, z-order and cleared jobs in the lister, negative images, cleanup,
// and preview names that would lead outside the job folder.
#include "EditorTestSupport.h"
#include "../common/TestSupport.h"

#include "editor/EditJobLister.h"
#include "editor/EditPicturePrefetch.h"
#include "editor/ui/AbThumbnailListPanel.h"

#include "gui/ComponentEvent.h"
#include "gui/ImageListModel.h"
#include "gui/ui/ImageListPane.h"

#include "foundation/logging/MethodLiteral.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtWidgets/QListView>

#include <gtest/gtest.h>

namespace kelp::editor {
namespace {

using namespace editortest;
using foundation::MethodLiteral;

// Writes job folders to disk, opens them as jobs under edit and checks the pictures, pages and
// states those jobs answer. A test calls spoolJob to save the documents and small JPEG files, may
// then change or remove files, and calls open to enter the job in the shared layout and construct
// it. The method lives in the EditorControler singleton, so opening one job also changes the
// method that jobs opened earlier see. The print settings and the layout belong to the fixture and
// are shared by the jobs of a test in the same way.
class EditJobStructureTest : public EditorFixture {
protected:
    // A job folder as intake leaves it: spool, RIP and edit documents and the preview and
    // thumbnail files the spool names (colour pages, or the plates of a RIP-separated job).
    QString spoolJob(int method, const QString &key, int pages,
                     const QString &previewBase = QStringLiteral("Prev"))
    {
        const QString path = makeJobFolder(method, key);
        jobstore::JobDir dir(method, path);
        auto spool = std::make_unique<jobmodel::XmlSpool>();
        spool->setDefaults();
        spool->setPages(pages);
        spool->setPreviewFileBaseName(previewBase);
        spool->setThumbnailFileBaseName(QStringLiteral("Thumb"));
        QStringList previews, thumbnails;
        // A RIP-separated job names its pictures by plate, 1 to 4, whatever the page count: with
        // pages = 2 the loop still collects four previews and four thumbnails. Other methods
        // collect one of each per page.
        if (method == MethodLiteral::IDX_RIP_SEP) {
            for (int plate = 1; plate <= 4; ++plate) {
                previews.append(spool->querySeparationJpegFileName(plate));
                thumbnails.append(spool->querySeparationThumbnailFileName(plate));
            }
        } else {
            for (int page = 1; page <= pages; ++page) {
                previews.append(spool->queryJpegFileName(page));
                thumbnails.append(spool->queryThumbnailFileName(page));
            }
        }
        // The file names have to be collected before this point, because the move leaves spool
        // null.
        EXPECT_TRUE(dir.saveSpoolInfo(std::move(spool)));
        auto rip = std::make_unique<jobmodel::XmlRip>();
        rip->setDefaults();
        // The RIP document lists its pages by number, so 3 pages give 1, 2, 3 and 0 pages give an
        // empty list.
        QList<int> ripped;
        for (int page = 1; page <= pages; ++page)
            ripped.append(page);
        rip->setPages(ripped);
        EXPECT_TRUE(dir.saveRipInfo(std::move(rip)));
        auto edit = std::make_unique<XmlEdit>();
        edit->setDefaults();
        EXPECT_TRUE(dir.saveEditParam(std::move(edit)));
        // Just plain file names are written here. A name with a directory part, such as one
        // starting with "../x", differs from its own fileName() and is skipped, so a test that
        // wants such a picture has to place it itself.
        for (const QString &name : previews + thumbnails) {
            if (QFileInfo(name).fileName() == name)
                writePicture(path + QLatin1Char('/') + name);
        }
        return path;
    }
    static void writePicture(const QString &path)
    {
        // The size of 16 x 10 is what OnePreviewAndThumbnailPerPageOrPlate expects back from the
        // previews, so the two change together.
        QImage picture(16, 10, QImage::Format_RGB32);
        // Red, green and blue differ, so a negative with swapped channels would show. JPEG is
        // lossy, which is why the tests compare a negative with the decoded pixel and not with
        // these numbers.
        picture.fill(QColor(40, 120, 200));
        // A failed ASSERT leaves just this function: the test is marked as failed, but the caller
        // carries on with its next step.
        ASSERT_TRUE(picture.save(path, "JPEG"));
    }
    std::shared_ptr<EditJobStructure> open(int method, const QString &path, int zOrder = 0)
    {
        // The method is set before the job is constructed, and it stays set afterwards for
        // whatever the test asks next.
        EditorControler::getInstance().setMethod(method);
        auto dir = std::make_unique<jobstore::JobDir>(method, path);
        // A folder opened a second time keeps the position it already has in the layout, and
        // zOrder is then ignored. Tests that open one path repeatedly rely on this.
        if (!i_oLayout.getPosition(dir->getSubDir()))
            i_oLayout.addJob(dir->getSubDir(), PtDouble(), zOrder);
        auto job = std::make_shared<EditJobStructure>(&i_oPrint, i_oLayout, *dir);
        // The job was constructed from a reference to this JobDir, so the fixture keeps the object
        // until the test ends. Moving the unique_ptr does not move the JobDir itself, so the
        // reference stays valid.
        i_oJobDir_l.push_back(std::move(dir));
        return job;
    }
};

TEST_F(EditJobStructureTest, OnePreviewAndThumbnailPerPageOrPlate)
{
    struct Case {
        const char *name;
        int method;
        int pages;
        int images;
    };
    const Case cases[] = {
        {"OnePage", MethodLiteral::IDX_COLOR, 1, 1},
        {"TwoPages", MethodLiteral::IDX_COLOR, 2, 2},
        {"RipSeparatedFourPlates", MethodLiteral::IDX_RIP_SEP, 1, 4},
        // Eight plates in all: those of the first page.
        {"RipSeparatedTwoPagesShowsTheFirstPagesFourPlates", MethodLiteral::IDX_RIP_SEP, 2, 4},
        {"RipSeparatedWithoutPlatesReadsNone", MethodLiteral::IDX_RIP_SEP, 0, 0},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The counter is raised while the key is built, so the cases get folders ending in 001,
        // 002 and so on. The check of getSubDir below uses the same n without raising it again.
        const auto job =
            open(c.method,
                 spoolJob(c.method,
                          QStringLiteral("20240501_000000_%1").arg(++n, 3, 10, QLatin1Char('0')),
                          c.pages));
        // The sizes are asserted, not just expected, because the loop below indexes both lists up
        // to c.images.
        ASSERT_EQ(job->getJobImages().size(), c.images);
        ASSERT_EQ(job->getThumbnailImages().size(), c.images);
        for (int i = 0; i < c.images; ++i) {
            EXPECT_EQ(job->getJobImages().at(i).size(), QSize(16, 10));
            EXPECT_FALSE(job->getThumbnailImages().at(i).isNull());
        }
        EXPECT_EQ(job->getSubDir(),
                  QStringLiteral("20240501_000000_%1").arg(n, 3, 10, QLatin1Char('0')));
        // The position exists because open entered the folder in the layout before the job was
        // constructed.
        ASSERT_NE(job->getPositionJob(), nullptr);
    }
}

TEST_F(EditJobStructureTest, EachOfFortyPagesKeepsItsOwnPictures)
{
    // 40 pages, each preview and thumbnail of a width of its own; page 17's preview is missing.
    constexpr int pages = 40;
    const QString path =
        spoolJob(MethodLiteral::IDX_COLOR, QStringLiteral("20240501_000000_100"), pages);
    // This second JobDir serves to read the file names back from the saved document. The spool
    // pointer comes from it, so dir has to stay alive as long as spool is used.
    jobstore::JobDir dir(MethodLiteral::IDX_COLOR, path);
    const jobmodel::XmlSpool *spool = dir.getSpoolInfo();
    ASSERT_NE(spool, nullptr);
    for (int page = 1; page <= pages; ++page) {
        // The width tells the page: page 1 gets a preview 11 wide and a thumbnail 5 wide, page 40
        // gets 50 and 44. A picture filed under the wrong page therefore fails the size check.
        // These files replace the equal-sized ones spoolJob wrote.
        QImage preview(10 + page, 8, QImage::Format_RGB32),
            thumbnail(4 + page, 3, QImage::Format_RGB32);
        preview.fill(Qt::white);
        thumbnail.fill(Qt::black);
        ASSERT_TRUE(preview.save(path + QLatin1Char('/') + spool->queryJpegFileName(page), "JPEG"));
        ASSERT_TRUE(
            thumbnail.save(path + QLatin1Char('/') + spool->queryThumbnailFileName(page), "JPEG"));
    }
    ASSERT_TRUE(QFile::remove(path + QLatin1Char('/') + spool->queryJpegFileName(17)));

    // One dropped before anything asked for its pictures goes without harm.
    open(MethodLiteral::IDX_COLOR, path).reset();
    const auto job = open(MethodLiteral::IDX_COLOR, path);
    // The list still has 40 entries with one file missing. Page 17 holds its place as a null
    // image, so index page - 1 stays right for the pages after it.
    ASSERT_EQ(job->getJobImages().size(), pages);
    ASSERT_EQ(job->getThumbnailImages().size(), pages);
    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE(page);
        if (page == 17)
            EXPECT_TRUE(job->getJobImages().at(page - 1).isNull());
        else
            EXPECT_EQ(job->getJobImages().at(page - 1).size(), QSize(10 + page, 8));
        // This is checked for page 17 too: a missing preview must not cost the page its thumbnail.
        EXPECT_EQ(job->getThumbnailImages().at(page - 1).size(), QSize(4 + page, 3));
    }
}

TEST_F(EditJobStructureTest, PicturesAskedOneByOneMatchTheWholeListAndStopAtCleanup)
{
    // Three pages; pages 1 and 2 have no preview, so the first picture is page 3's.
    const QString path =
        spoolJob(MethodLiteral::IDX_COLOR, QStringLiteral("20240501_000000_200"), 3);
    jobstore::JobDir dir(MethodLiteral::IDX_COLOR, path);
    ASSERT_NE(dir.getSpoolInfo(), nullptr);
    for (int page : {1, 2})
        ASSERT_TRUE(QFile::remove(path + QLatin1Char('/') +
                                  dir.getSpoolInfo()->queryJpegFileName(page)));
    const auto job = open(MethodLiteral::IDX_COLOR, path);
    // The count follows the pages of the job and not the files found, so it is 3 although two
    // previews were removed.
    ASSERT_EQ(job->getJobImageCount(), 3);
    EXPECT_TRUE(job->hasJobImage());
    // Asked out of order, then as a list: the same pictures, not ones read again.
    const qint64 third = job->getJobImage(3).cacheKey();
    const qint64 thirdNegative = job->getNegativeImage(3).cacheKey();
    EXPECT_EQ(job->getJobImages().at(2).cacheKey(), third);
    EXPECT_EQ(job->getNegativeImages().at(2).cacheKey(), thirdNegative);
    const qint64 secondThumbnail = job->getThumbnailImage(2).cacheKey();
    EXPECT_EQ(job->getThumbnailImages().at(1).cacheKey(), secondThumbnail);
    EXPECT_EQ(job->getThumbnailImageCount(), 3);
    EXPECT_EQ(qRed(job->getNegativeImage(3).pixel(5, 5)),
              255 - qRed(job->getJobImage(3).pixel(5, 5)));
    // Pages 0 and 4 lie outside the range 1 to 3, and pages 1 and 2 have lost their files. Both
    // kinds answer a null image.
    for (int page : {0, 1, 2, 4})
        EXPECT_TRUE(job->getJobImage(page).isNull()) << page;

    // A page nobody asked for before the cleanup is not read after it.
    const QString other =
        spoolJob(MethodLiteral::IDX_COLOR, QStringLiteral("20240501_000000_201"), 2);
    const auto released = open(MethodLiteral::IDX_COLOR, other);
    EXPECT_FALSE(released->getJobImage(1).isNull());
    released->cleanup();
    EXPECT_TRUE(released->getJobImage(1).isNull());
    // Page 2 was never asked for and its file is still on disk, so a null image here shows that
    // the cleanup itself stops the reading.
    EXPECT_TRUE(released->getJobImage(2).isNull());
    EXPECT_TRUE(released->getNegativeImage(2).isNull());
    EXPECT_TRUE(released->getThumbnailImage(2).isNull());
    EXPECT_FALSE(released->hasJobImage());
}

TEST_F(EditJobStructureTest, RipSeparatedJobPrintsThePlatesWhoseFlagIsSet)
{
    const auto job =
        open(MethodLiteral::IDX_RIP_SEP,
             spoolJob(MethodLiteral::IDX_RIP_SEP, QStringLiteral("20240502_000000_001"), 1));
    // The flags stand for plates 1 to 4 in the order cyan, magenta, yellow, black. With false,
    // true, true, false the plates to print are 2 and 3.
    i_oPrint.setRipSepPrintCyan(false), i_oPrint.setRipSepPrintMagenta(true);
    i_oPrint.setRipSepPrintYellow(true), i_oPrint.setRipSepPrintBlack(false);
    // The spool was saved with one page, but for this method the job counts its plates.
    EXPECT_EQ(job->getPages(), 4);
    EXPECT_EQ(job->getPrintPages(&i_oPrint), (QList<int>{2, 3}));
    // The method is looked up when the pages are asked for, not kept from the opening: the same
    // job now answers its single page and ignores the plate flags.
    EditorControler::getInstance().setMethod(MethodLiteral::IDX_COLOR);
    EXPECT_EQ(job->getPrintPages(&i_oPrint), (QList<int>{1}));
}

TEST_F(EditJobStructureTest, ListerOrdersByZOrderAndKeepsClearedJobsApart)
{
    EditJobLister lister;
    QList<std::shared_ptr<EditJobStructure>> jobs;
    const int zOrders[] = {3, 1, 2, 1};
    for (int i = 0; i < 4; ++i) {
        jobs.append(open(
            MethodLiteral::IDX_COLOR,
            spoolJob(MethodLiteral::IDX_COLOR,
                     QStringLiteral("20240503_000000_%1").arg(i + 1, 3, 10, QLatin1Char('0')), 1),
            zOrders[i]));
        lister.addJob(jobs.last());
    }
    // z-orders 3, 1, 2, 1: the two 1s keep the order they were added in.
    EXPECT_EQ(lister.getJobs(), (EditJobLister::JobList{jobs[1], jobs[3], jobs[2], jobs[0]}));
    // A job marked for clearing leaves getJobs and appears in getClearGroupJobs, but stays in
    // getAllJobs, which keeps the order of adding and not the z-order.
    jobs[2]->setClearGroup(true);
    EXPECT_EQ(lister.getJobs(), (EditJobLister::JobList{jobs[1], jobs[3], jobs[0]}));
    EXPECT_EQ(lister.getClearGroupJobs(), EditJobLister::JobList{jobs[2]});
    EXPECT_EQ(lister.getAllJobs(), jobs);
    lister.removeJob(jobs[0]);
    EXPECT_EQ(lister.getAllJobs().size(), 3);
}

TEST_F(EditJobStructureTest, NegativesAreMadeOnceAndCleanupClearsOnce)
{
    const auto job =
        open(MethodLiteral::IDX_COLOR,
             spoolJob(MethodLiteral::IDX_COLOR, QStringLiteral("20240504_000000_001"), 2));
    // Held by reference so that the next call can be compared by address: the job must answer the
    // same list object, not one built anew.
    const QList<QImage> &negatives = job->getNegativeImages();
    ASSERT_EQ(negatives.size(), 2);
    const qint64 made = negatives.at(0).cacheKey();
    EXPECT_EQ(&job->getNegativeImages(), &negatives);
    // The same pictures, not ones made again.
    EXPECT_EQ(job->getNegativeImages().at(0).cacheKey(), made);
    const QRgb original = job->getJobImages().at(0).pixel(5, 5);
    const QRgb negative = negatives.at(0).pixel(5, 5);
    EXPECT_EQ(qRed(negative), 255 - qRed(original));
    EXPECT_EQ(qBlue(negative), 255 - qBlue(original));
    // The inversion has to keep the pixel format of the source picture.
    EXPECT_EQ(negatives.at(0).format(), job->getJobImages().at(0).format());

    job->cleanup();
    EXPECT_TRUE(job->isCleaned());
    // The cleanup empties the pictures but not the lists, so index 0 and index 1 are still valid
    // and answer null images.
    EXPECT_TRUE(job->getJobImages().at(0).isNull());
    EXPECT_TRUE(job->getThumbnailImages().at(1).isNull());
    EXPECT_TRUE(job->getNegativeImages().at(0).isNull());
    // A second cleanup must change nothing: the list keeps its two entries.
    job->cleanup();
    EXPECT_EQ(job->getJobImages().size(), 2);
}

TEST_F(EditJobStructureTest, PreviewNamesLeadingOutOfTheJobFolderLoadNoImage)
{
    for (const QString &base : {QStringLiteral("../x"), QStringLiteral("sub/x")}) {
        SCOPED_TRACE(base.toStdString());
        // The two names need separate folders, so the key is chosen by the leading dot: "../x"
        // gets 001 and "sub/x" gets 002.
        const QString key = base.startsWith(QLatin1Char('.'))
                                ? QStringLiteral("20240505_000000_001")
                                : QStringLiteral("20240505_000000_002");
        const QString path = spoolJob(MethodLiteral::IDX_COLOR, key, 1, base);
        // The picture exists where the name points, outside the folder or below it.
        QDir(path).mkpath(QStringLiteral("sub"));
        // A fresh document with the same base name yields the same preview name as the one saved
        // in the folder. spoolJob skipped this file because of its directory part, so it is
        // written here, and a null image below cannot be blamed on a missing file.
        jobmodel::XmlSpool names;
        names.setDefaults();
        names.setPreviewFileBaseName(base);
        writePicture(path + QLatin1Char('/') + names.queryJpegFileName(1));
        const auto job = open(MethodLiteral::IDX_COLOR, path);
        ASSERT_EQ(job->getJobImages().size(), 1);
        // The refused preview still takes up its place as a null image, while the thumbnail, which
        // has a plain name, loads. The refusal is thus made per name and not for the whole job.
        EXPECT_TRUE(job->getJobImages().at(0).isNull());
        EXPECT_FALSE(job->getThumbnailImages().at(0).isNull());
        EXPECT_FALSE(job->_getImage(names.queryJpegFileName(1)));
    }
}

TEST_F(EditJobStructureTest, PicturesDecodedAheadAreTheFilesPicturesAndTheRestAreReadWhenAsked)
{
    // Four pages, each picture of its own size and colour; page 2 has no preview, page 3's is
    // not a picture.
    constexpr int pages = 4;
    const QString path =
        spoolJob(MethodLiteral::IDX_COLOR, QStringLiteral("20240507_000000_001"), pages);
    jobstore::JobDir dir(MethodLiteral::IDX_COLOR, path);
    const jobmodel::XmlSpool *spool = dir.getSpoolInfo();
    ASSERT_NE(spool, nullptr);
    const auto file = [&](bool preview, int page) {
        return path + QLatin1Char('/') +
               (preview ? spool->queryJpegFileName(page) : spool->queryThumbnailFileName(page));
    };
    for (int page = 1; page <= pages; ++page)
        for (bool preview : {true, false}) {
            // Previews measure 31 x 20 to 34 x 20 and thumbnails 9 x 6 to 12 x 6, and the colour
            // changes with the page too. A swapped page or a preview taken for a thumbnail cannot
            // compare equal.
            QImage picture(preview ? 30 + page : 8 + page, preview ? 20 : 6,
                           QImage::Format_RGB32);
            picture.fill(QColor(20 * page, preview ? 200 : 60, 90));
            ASSERT_TRUE(picture.save(file(preview, page), "JPEG"));
        }
    ASSERT_TRUE(QFile::remove(file(true, 2)));
    {
        // The inner block closes the file, so the text has reached the disk before a job tries to
        // decode it.
        QFile broken(file(true, 3));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write("not a picture");
    }
    // Reading the file directly gives a null image for the missing page 2 and the unreadable page
    // 3. Two null images compare equal, so sameAsFiles covers these pages without a special case.
    const auto expected = [&](bool preview, int page) { return QImage(file(preview, page)); };
    const auto sameAsFiles = [&](const EditJobStructure &job) {
        for (int page = 1; page <= pages; ++page) {
            SCOPED_TRACE(page);
            EXPECT_EQ(job.getJobImage(page), expected(true, page));
            EXPECT_EQ(job.getThumbnailImage(page), expected(false, page));
        }
    };

    struct Case {
        const char *name;
        // Pages handed in, and whether the helper starts and runs to the end before the
        // pictures are asked for, or is stopped before it starts.
        QList<int> oPage_l;
        bool bRunThrough;
    };
    const Case cases[] = {
        {"AllDecodedAhead", {1, 2, 3, 4}, true},
        {"SomeDecodedAheadTheOthersWhenAsked", {3, 1}, true},
        {"StoppedBeforeItStarts", {1, 2, 3, 4}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new job for each case, so pictures decoded in an earlier case cannot make a later one
        // pass.
        const auto job = open(MethodLiteral::IDX_COLOR, path);
        EditPicturePrefetch prefetch;
        for (int page : c.oPage_l)
            job->prefetchPage(prefetch, page);
        // A page twice or out of range hands in nothing more.
        job->prefetchPage(prefetch, c.oPage_l.first());
        job->prefetchPage(prefetch, pages + 1);
        // A page waits as two entries, its preview and its thumbnail: four pages give 8, the pages
        // 3 and 1 give 4. The count is taken before start, while nothing can have been worked off
        // yet.
        EXPECT_EQ(prefetch.countWaiting(), 2 * c.oPage_l.size());
        if (c.bRunThrough) {
            ASSERT_TRUE(prefetch.start());
            EXPECT_TRUE(test::waitUntil([&] { return prefetch.countWaiting() == 0; }));
        } else {
            // Stopping empties the queue. The pictures handed in must then be read when asked for,
            // just like pages that were never handed in.
            prefetch.stop();
            EXPECT_EQ(prefetch.countWaiting(), 0);
        }
        sameAsFiles(*job);
    }

    // Released before they were asked for: nothing is read after the cleanup, and a prefetch
    // that goes first leaves the job's pictures to be read.
    const auto released = open(MethodLiteral::IDX_COLOR, path);
    // Both jobs use the same folder but keep their own pictures, so cleaning up the first must
    // leave the second complete.
    const auto later = open(MethodLiteral::IDX_COLOR, path);
    {
        EditPicturePrefetch prefetch;
        released->prefetchPage(prefetch, 1);
        later->prefetchPage(prefetch, 1);
        ASSERT_TRUE(prefetch.start());
        // The cleanup may come before, during or after the decoding of this page. The answers
        // below must be null in each of these cases.
        released->cleanup();
        EXPECT_TRUE(released->getJobImage(1).isNull());
        EXPECT_TRUE(released->getThumbnailImage(1).isNull());
    }
    // The prefetch is gone by now and may have left work for this job undone. Whatever it did not
    // deliver is read from the files here.
    sameAsFiles(*later);
}

// Records what reaches the subclass.
class RecordingThumbnails final : public AbThumbnailListPanel {
public:
    using AbThumbnailListPanel::_getList;
    QList<int> oIndex_l;

protected:
    // Keeps the index of each selection handed on, so the test can check both how many arrived and
    // which row they named.
    void _changeSelect(const gui::ComponentEvent &event) override { oIndex_l.append(event.iIndex); }
};

TEST_F(EditJobStructureTest, ThumbnailListShowsEveryPageOfTheTargetJobs)
{
    const auto one =
        open(MethodLiteral::IDX_COLOR,
             spoolJob(MethodLiteral::IDX_COLOR, QStringLiteral("20240506_000000_001"), 1));
    const auto two =
        open(MethodLiteral::IDX_COLOR,
             spoolJob(MethodLiteral::IDX_COLOR, QStringLiteral("20240506_000000_002"), 2));
    RecordingThumbnails panel;
    panel.resize(200, 400);
    panel.forceSetTarget({one, two});
    // One page of the first job and two of the second make three rows. An empty target below has
    // to bring the list back to none.
    EXPECT_EQ(panel.getModel()->getSize(), 3);
    panel.forceSetTarget({});
    EXPECT_EQ(panel.getModel()->getSize(), 0);

    panel.forceSetTarget({two});
    panel.show();
    // Showing the panel and running the pending events lets the list lay out its rows, so that the
    // point 5, 5 falls on the first one.
    QCoreApplication::processEvents();
    gui::ComponentEvent press = gui::ComponentEvent::of(gui::ComponentEvent::Type::MousePressed);
    press.oPos = QPoint(5, 5);
    panel.update(panel._getList()->getList(), press);
    // Another source or kind of event does not reach the subclass.
    panel.update(&panel, press);
    ASSERT_EQ(panel.oIndex_l.size(), 1);
    EXPECT_EQ(panel.oIndex_l.first(), 0);
}

} // namespace
} // namespace kelp::editor
