// Listings (the start-up listing, a refresh) running while other threads write into the job
// folders they read: new jobs saving their documents, and the RIP engine writing raster files by
// plain file calls. Saves beside a listing never fail nor leave temporaries, and the listing's
// folder reads never answer "missing" for a file written behind them.
#include "JobStoreTestSupport.h"

#include "jobstore/ClDirControler.h"
#include "jobstore/JobDir.h"

#include "foundation/values/BOOLEAN.h"
#include "foundation/files/DurableFile.h"
#include "foundation/files/FileOperation.h"
#include "foundation/logging/MethodLiteral.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include "vex/VexRaster.h"

#include <QtCore/QDirIterator>
#include <QtCore/QDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <thread>

namespace kelp::jobstore {
namespace {

using foundation::MethodLiteral;

class ListingBesideWritesTest : public jobstoretest::JobStoreFixture {
protected:
    ListingBesideWritesTest() { ClDirControler::disposeInstance(); }
    ~ListingBesideWritesTest() override { ClDirControler::disposeInstance(); }

    static QString key(int n)
    {
        return QStringLiteral("20240131_%1_000").arg(n, 6, 10, QLatin1Char('0'));
    }

    // Temporaries ("<name>.XXXXXX") anywhere under the job root.
    QStringList temporariesLeft() const
    {
        QStringList found;
        QDirIterator it(jobRoot(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString name = it.fileName();
            const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
            if (dot > 0 && foundation::DurableFile::isLeftoverOf(name, name.left(dot)))
                found.append(path);
        }
        return found;
    }
};

TEST_F(ListingBesideWritesTest, NewJobsSaveWholeBesideListings)
{
    // New jobs, each saving its folder document while another thread lists the method's jobs
    // again and again; the oldest jobs go as new ones come, so a listing stays short. The saves
    // go on until both they and the listings beside them reached their count, however slow the
    // machine: a listing that took a save's temporary failed about one save in five.
    constexpr int savesWanted = 300;
    constexpr int listingsWanted = 300;
    const int cl = MethodLiteral::IDX_COLOR;
    // The data syncs are not what this is about; without them the rounds go faster. The folder
    // syncs reach the disk: a save's temporary then lives as long as in the program, and that is
    // when a listing meets it.
    const auto previous = foundation::DurableFile::setSyncForTest([](int) { return 0; });
    const bool previousDisk = test::setRealDiskSync(true);
    ClDirControler &controler = ClDirControler::getInstance();
    ASSERT_TRUE(controler.listupDirs());
    std::atomic<bool> saving{true};
    std::atomic<int> listings{0};
    std::thread lister([&] {
        while (saving.load()) {
            (void)controler.listupDirs();
            ++listings;
        }
    });
    int saved = 0;
    int failed = 0;
    for (; saved < savesWanted || listings.load() < listingsWanted; ++saved) {
        JobDir job(cl, makeJobFolder(cl, key(saved)));
        job.setLayoutDir(key(saved));
        if (!job.savePropDir())
            ++failed;
        if (saved >= 40)
            QDir(i_pEnv->getOrgDir_(cl) + key(saved - 40)).removeRecursively();
    }
    saving = false;
    lister.join();
    foundation::DurableFile::setSyncForTest(previous);
    test::setRealDiskSync(previousDisk);
    EXPECT_EQ(failed, 0) << "of " << saved << " saves beside " << listings.load() << " listings";
    EXPECT_GE(listings.load(), listingsWanted);
    EXPECT_EQ(temporariesLeft(), QStringList());
    std::printf("[ figures  ] %d new-job saves beside %d listings: %d failed\n", saved,
                listings.load(), failed);
}

TEST_F(ListingBesideWritesTest, AFolderReadNeverAnswersMissingForARasterWrittenBehindIt)
{
    // The RIP engine writes a job's raster files by plain file calls into the folder a listing
    // read; each question after a file was written must find it.
    const int cl = MethodLiteral::IDX_COLOR;
    const QString folder = makeJobFolder(cl, key(1));
    foundation::AbExceptionHandler &handler = foundation::SimpleExceptionHandler::getInstance();
    vex::VexRaster raster;
    raster.iWidth = 64;
    raster.iHeight = 16;
    raster.iBits = 1;
    raster.dScanDpi = 360;
    raster.dFeedDpi = 360;
    raster.inks = QByteArray("\x01\x02\x03\x04", 4);
    raster.allocate();
    const auto rasterPath = [&folder](int n) {
        return folder + QStringLiteral("/Rip_%1.bin").arg(n, 3, 10, QLatin1Char('0'));
    };
    std::atomic<int> written{0};
    std::atomic<bool> writing{true};
    std::atomic<int> writeFailures{0};
    std::thread writer([&] {
        for (int n = 1; n <= 999 && writing.load(); ++n) {
            if (vex::vexWriteRaster(rasterPath(n), raster) < 0)
                ++writeFailures;
            written = n;
        }
        writing = false;
    });
    int questions = 0;
    int stale = 0;
    while (writing.load()) {
        const foundation::DurableFile::LeftoverScope scope;
        // The listing's one read of the job folder.
        (void)foundation::DurableFile::LeftoverScope::entryOf(folder + QStringLiteral("/x"));
        for (int round = 0; round < 20; ++round) {
            const int done = written.load();
            if (done == 0)
                continue;
            foundation::BOOLEAN exists;
            ASSERT_TRUE(foundation::FileOperation::isExist(rasterPath(done), exists, handler));
            ++questions;
            if (!exists.booleanValue())
                ++stale;
        }
    }
    writing = false;
    writer.join();
    EXPECT_EQ(writeFailures.load(), 0);
    EXPECT_EQ(stale, 0) << "of " << questions << " questions beside " << written.load()
                        << " raster writes";
    EXPECT_GT(questions, 0);
    EXPECT_EQ(temporariesLeft(), QStringList());
    std::printf("[ figures  ] %d questions beside %d raster writes: %d stale\n", questions,
                written.load(), stale);
}

} // namespace
} // namespace kelp::jobstore
