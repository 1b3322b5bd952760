// The add-files dialog's file filters: which names pass, which filters each print method
// offers, and the dialog entries that must match names in any letter case.
#include "jobstore/SpoolFileFilter.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace kelp::jobstore {
namespace {

const SpoolFileFilter c_oJpeg(QStringList{"jpg", "jpeg"}, QStringLiteral("JPEG files"));

struct NameCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char *name;
    const char *fileName;
    bool accepted;
};

class SpoolFileFilterNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(SpoolFileFilterNames, LetterCaseIgnoredOnlyTheLastExtensionCounts)
{
    EXPECT_EQ(c_oJpeg.acceptName(QString::fromLatin1(GetParam().fileName)), GetParam().accepted);

    // The dialog's own entry lets the same names through, whatever the file system's case rule.
    const QString entry = c_oJpeg.toNameFilter();
    // Cuts out the patterns between the last opening bracket and the closing one, which chopped(1)
    // drops. The two extensions give two patterns, separated by a space.
    const QString globs = entry.mid(entry.lastIndexOf('(') + 1).chopped(1);
    // One matching pattern is enough. The expression covers the whole name and minds letter case,
    // so the pattern itself must allow both cases, and image.jpeg.txt fails.
    bool matched = false;
    for (const QString &glob : globs.split(' '))
        matched =
            matched || QRegularExpression(QRegularExpression::wildcardToRegularExpression(glob))
                           .match(QString::fromLatin1(GetParam().fileName))
                           .hasMatch();
    EXPECT_EQ(matched, GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpoolFileFilterNames,
                         ::testing::Values(NameCase{"UpperCase", "IMAGE.JPEG", true},
                                           NameCase{"MixedCase", "photo.JpG", true},
                                           NameCase{"SecondExtension", "image.jpeg", true},
                                           NameCase{"TrailingOtherExtension", "image.jpeg.txt",
                                                    false},
                                           NameCase{"NoDotBeforeExtension", "imagejpg", false},
                                           NameCase{"OtherFormat", "image.png", false},
                                           NameCase{"ExtensionOnlyInTheMiddle", "jpg.pdf", false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(SpoolFileFilterTest, FoldersPassSoTheOperatorCanMoveThroughThem)
{
    QTemporaryDir dir;
    // The folder's name ends in .d, which the filter does not list, so it can pass only for being
    // a folder.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("scans.pdf.d")));
    EXPECT_TRUE(c_oJpeg.accept(QFileInfo(dir.path() + QStringLiteral("/scans.pdf.d"))));
    // Nothing exists at this path, so it is no folder, and pdf is not among the JPEG extensions.
    EXPECT_FALSE(c_oJpeg.accept(QFileInfo(dir.path() + QStringLiteral("/missing.pdf"))));
}

TEST(SpoolFileFilterTest, EachPrintMethodOffersItsFormatsInOrder)
{
    // Each inner list is one filter with its extensions. The comparison below is sensitive to
    // order, both of the filters and within each.
    const QList<QStringList> postScript{{"ps"},  {"eps"}, {"tif", "tiff"},
                                        {"pdf"}, {"bmp"}, {"jpg", "jpeg"}};
    // Methods 0 to 2 share one list and method 3 has a single filter. Method 4 and the unknown -1
    // must give an empty list.
    const struct {
        int method;
        QList<QStringList> extensions;
    } cases[] = {{0, postScript}, {1, postScript}, {2, postScript},
                 {3, {{"vqx"}}},  {4, {}},         {-1, {}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.method);
        QList<QStringList> got;
        for (const SpoolFileFilter &filter : SpoolFileFilter::forMethod(c.method))
            got << filter.getExtensions();
        EXPECT_EQ(got, c.extensions);
    }
}

TEST(SpoolFileFilterTest, ParenthesesInADescriptionDoNotBreakTheDialogEntry)
{
    // Round brackets mark the pattern list in a dialog entry, so those of the description have to
    // come out as square ones.
    const SpoolFileFilter filter(QStringList{"ps"}, QStringLiteral("PostScript (Level 3)"));
    EXPECT_EQ(filter.toNameFilter(), QStringLiteral("PostScript [Level 3] (*.[pP][sS])"));
}

} // namespace
} // namespace kelp::jobstore
