// The largest layout and RIP document their own bounds allow: each is written within its kind's
// size limit and reads back equal, silently. Every value takes its longest written form (the
// longest names, numbers of the most digits), so the file is as large as a sound one gets.
#include "LayoutDocsTestSupport.h"

#include "jobmodel/PositionJob.h"
#include "jobmodel/PositionTile.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlRip.h"

#include "settings/BeanClass.h"
#include "settings/DocumentBounds.h"

#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

namespace kelp::jobmodel {
namespace {

using foundation::PtDouble;
using layoutdocstest::LayoutDocsFixture;
using settings::DocumentBounds;

class LargestDocumentTest : public LayoutDocsFixture {
protected:
    // A length whose shortest text has the most characters a length in range is written with.
    static double longestLength(int n) { return -1.2345678901234567e-300 * (1.0 + n * 1e-15); }
};

TEST_F(LargestDocumentTest, TheLargestLayoutIsSavedAndLoaded)
{
    constexpr int mostTiles = XmlEdit::MAX_TILE_DIV * XmlEdit::MAX_TILE_DIV;
    auto layout = std::make_unique<XmlLayout>();
    layout->setDefaults();
    XmlLayout::JobList jobs;
    for (int j = 0; j < int(DocumentBounds::MAX_LIST_LENGTH); ++j) {
        QString name = QStringLiteral("%1").arg(j, 3, 10, QLatin1Char('0'));
        name += QString(DocumentBounds::MAX_TEXT_LENGTH - name.size(), QLatin1Char('j'));
        auto job = std::make_shared<PositionJob>(
            name, PtDouble(longestLength(j), longestLength(j + 1)), -2147483647 + j);
        PositionJob::TileList tiles;
        tiles.reserve(mostTiles);
        for (int t = 0; t < mostTiles; ++t)
            tiles.append(std::make_shared<PositionTile>(
                QPoint(10 + t % 20, 10 + t / 20 % 20),
                PtDouble(longestLength(t), longestLength(t + j))));
        job->setPositions(tiles);
        jobs.append(job);
    }
    layout->setPositions(jobs);

    const QString file = jobPath(QStringLiteral("LayoutParam.xml"));
    ASSERT_TRUE(layout->saveProperty(file));
    const qint64 bytes = QFileInfo(file).size();
    EXPECT_LE(bytes, XmlLayout::xmlLayoutClass().getMostFileBytes());
    RecordProperty("bytes", std::to_string(bytes));
    std::unique_ptr<XmlLayout> loaded = load<XmlLayout>(file);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->equals(layout.get()));
    EXPECT_TRUE(i_oPresenter.messages().isEmpty());
}

TEST_F(LargestDocumentTest, TheLargestRipDocumentIsSavedAndLoaded)
{
    auto rip = std::make_unique<XmlRip>();
    rip->setDefaults();
    const QString longest(DocumentBounds::MAX_TEXT_LENGTH, QLatin1Char('n'));
    rip->setBinaryFileBaseName(longest);
    rip->setCmykFileBaseName(longest);
    rip->setBinaryFileSize(std::numeric_limits<qint64>::max());
    rip->setCmykFileSize(std::numeric_limits<qint64>::max());
    // Every page of a separated job: four plates a page, each numbered.
    constexpr int mostNumbers = 4 * DocumentBounds::MAX_PAGES;
    QList<int> pages;
    pages.reserve(mostNumbers);
    for (int p = 1; p <= mostNumbers; ++p)
        pages.append(mostNumbers + 1 - p);
    rip->setPages(pages);
    // The plates of every page of the longest job with the largest ink set, by the longest ink
    // codes and page numbers.
    XmlRip::PagePlateMap plates;
    for (int p = 0; p < DocumentBounds::MAX_PAGES; ++p) {
        XmlRip::PlateMap &page = plates[mostNumbers - p];
        for (int ink = 0; ink < XmlRip::MAX_PAGE_PLATES; ++ink)
            page[130 + ink] = (p + ink) % 2 == 0;
    }
    rip->setPrintPlate(plates);
    XmlRip::InkMap used;
    for (int ink = 0; ink < int(DocumentBounds::MAX_LIST_LENGTH); ++ink)
        used[1000 + ink] = std::numeric_limits<int>::max();
    rip->setInkUsed(used);

    const QString file = jobPath(QStringLiteral("RipInfo.xml"));
    ASSERT_TRUE(rip->saveProperty(file));
    const qint64 bytes = QFileInfo(file).size();
    EXPECT_LE(bytes, XmlRip::xmlRipClass().getMostFileBytes());
    RecordProperty("bytes", std::to_string(bytes));
    std::unique_ptr<XmlRip> loaded = load<XmlRip>(file);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->equals(rip.get()));
    EXPECT_TRUE(i_oPresenter.messages().isEmpty());
}

} // namespace
} // namespace kelp::jobmodel
