// The device-profile table model on profiles made in memory: the initial filter of the job's
// profile, the no-filter item, sorting both ways, and the texts of the filter row.
#include "printcondition/ClProfileTableModel.h"
#include "printcondition/ProfileComparator.h"
#include "printcondition/ui/ProfileItemCellRenderer.h"

#include "settings/DbRecord.h"
#include "settings/DeviceProfile.h"

#include <gtest/gtest.h>

namespace kelp::printcondition {
namespace {

// Builds a profile without a database by filling a record and handing it to an empty profile. The
// colour set is the same for every profile, so ink sets differ by ink type alone: "ES3" reads back
// as "ES3 4 colors", and version 2, 0 as "v2.0".
std::shared_ptr<const settings::DeviceProfile> profileOf(const QString &name, const QString &ink,
                                                        const QString &media,
                                                        const QString &resolution, int major,
                                                        int minor)
{
    settings::DbRecord record;
    record.put(QStringLiteral("DeviceProfileName"), name);
    record.put(QStringLiteral("InkTypeName"), ink);
    record.put(QStringLiteral("ColorsetName"), QStringLiteral("4 colors"));
    record.put(QStringLiteral("MediaName"), media);
    record.put(QStringLiteral("OutputName"), resolution);
    record.put(QStringLiteral("MajorVersion"), major);
    record.put(QStringLiteral("MinorVersion"), minor);
    // Held through a non-const pointer because setRecord changes the profile; the return converts
    // it to the const pointer the tests share.
    std::shared_ptr<settings::DeviceProfile> profile = settings::DeviceProfile::createEmpty();
    profile->setRecord(record);
    return profile;
}

// Copies the profile's own names into the cells under the model's column keys, so the expected
// texts follow from the record. The other-conditions cell is left empty.
ProfileInfo rowOf(const std::shared_ptr<const settings::DeviceProfile> &profile)
{
    ProfileInfo row(profile);
    row.put(QLatin1String(AbProfileTableModel::KEY_INKSET), profile->getInksetName());
    row.put(QLatin1String(AbProfileTableModel::KEY_MEDIA), profile->getMediaName());
    row.put(QLatin1String(AbProfileTableModel::KEY_RESOLUTION), profile->getResolutionName());
    row.put(QLatin1String(AbProfileTableModel::KEY_VERSION), profile->getVersionName());
    row.put(QLatin1String(AbProfileTableModel::KEY_OTHER), QString());
    return row;
}

// The first profile plays the job's. Vinyl1440 differs from it only in resolution, VinylV3 only in
// version and banner only in media, while Solvent has another ink and resolution. A filter that is
// ignored therefore lets a recognisable name through.
class ProfileTableModelTest : public ::testing::Test {
protected:
    ProfileTableModelTest()
    {
        i_oProfile_l = {
            profileOf(QStringLiteral("Vinyl720"), QStringLiteral("ES3"), QStringLiteral("Vinyl"),
                      QStringLiteral("720 x 720"), 2, 0),
            profileOf(QStringLiteral("Vinyl1440"), QStringLiteral("ES3"), QStringLiteral("Vinyl"),
                      QStringLiteral("720 x 1440"), 2, 0),
            profileOf(QStringLiteral("VinylV3"), QStringLiteral("ES3"), QStringLiteral("Vinyl"),
                      QStringLiteral("720 x 720"), 3, 0),
            profileOf(QStringLiteral("banner"), QStringLiteral("ES3"), QStringLiteral("Banner"),
                      QStringLiteral("720 x 720"), 2, 0),
            profileOf(QStringLiteral("Solvent"), QStringLiteral("SS21"), QStringLiteral("Vinyl"),
                      QStringLiteral("1440 x 1440"), 2, 0),
        };
        // Each profile goes in twice, as a row to list and as a source of filter items, with a
        // separate ProfileInfo for each.
        for (const auto &profile : i_oProfile_l) {
            i_oModel.addProfile(rowOf(profile));
            i_oModel.addLimitItem(rowOf(profile));
        }
    }

    QStringList displayedNames() const
    {
        QStringList names;
        // Starts at 1 because getRowCount counts the filter row, which has no profile to name.
        for (int row = 1; row < i_oModel.getRowCount(); ++row)
            names << i_oModel.getProfile(row)->getName();
        return names;
    }

    QList<std::shared_ptr<const settings::DeviceProfile>> i_oProfile_l;
    ClProfileTableModel i_oModel;
};

// VinylV3 drops out by version, banner by media and Solvent by ink; Vinyl1440 stays although its
// resolution differs from the job's.
TEST_F(ProfileTableModelTest, TheJobsProfileNarrowsToItsInkMediaAndVersionAtEveryResolution)
{
    i_oModel.initialLimit(*i_oProfile_l.at(0));
    EXPECT_EQ(displayedNames(), (QStringList{QStringLiteral("Vinyl720"), QStringLiteral("Vinyl1440")}));
    // Row 0 is the filter row: the job's texts, and the no-filter item for the resolution.
    EXPECT_EQ(i_oModel.getValueAt(0, 0).toString(), QStringLiteral("ES3 4 colors"));
    EXPECT_EQ(i_oModel.getValueAt(0, 2).toString(), i_oModel.getAllName());
    EXPECT_EQ(i_oModel.getValueAt(0, 3).toString(), QStringLiteral("v2.0"));
    // The index is a table row, so the second listed profile is 2, not 1, and the name matches
    // whatever its case. A profile the filter hides gives -1, yet isExistProfile still finds it.
    EXPECT_EQ(i_oModel.getProfileIndex(QStringLiteral("vinyl1440")), 2);
    EXPECT_EQ(i_oModel.getProfileIndex(QStringLiteral("banner")), -1);
    EXPECT_TRUE(i_oModel.isExistProfile(QStringLiteral("BANNER")));
}

// Starts from the narrowed list of two, so getting all five back proves that the filters were
// really lifted.
TEST_F(ProfileTableModelTest, TheNoFilterItemInEveryCellListsAllProfiles)
{
    i_oModel.initialLimit(*i_oProfile_l.at(0));
    // The first four keys are the columns with a filter; the fifth, other conditions, has none and
    // would fail the assertion below.
    for (const QString &key : i_oModel.getKeys().mid(0, 4)) {
        SCOPED_TRACE(key.toStdString());
        // Must stop the test on failure, since the next line dereferences the result.
        ASSERT_TRUE(i_oModel.getLimitItems(key));
        EXPECT_EQ(i_oModel.getLimitItems(key)->first(), i_oModel.getAllName());
        // The resolution cell already shows the no-filter item after initialLimit, so a change is
        // expected only for the other columns.
        if (i_oModel.isSelectionChanged(key, i_oModel.getAllName()))
            i_oModel.setLimitItem(key, i_oModel.getAllName());
    }
    // Applies the choices made in the loop together, before the rows are read again.
    i_oModel.limit();
    EXPECT_EQ(displayedNames().size(), i_oProfile_l.size());
    // The other-conditions column has no filter; unknown keys have no items either.
    EXPECT_FALSE(i_oModel.getLimitItems(QLatin1String(AbProfileTableModel::KEY_OTHER)));
    EXPECT_FALSE(i_oModel.isSelectionChanged(QStringLiteral("nokey"), QStringLiteral("x")));
    // Editing needs both the filter row and a column with a filter: column 4 fails the second
    // condition, row 1 the first.
    EXPECT_TRUE(i_oModel.isCellEditable(0, 0));
    EXPECT_FALSE(i_oModel.isCellEditable(0, 4));
    EXPECT_FALSE(i_oModel.isCellEditable(1, 0));
}

// The model remembers the last sorted column: the first and third calls sort ascending, the second
// descending.
TEST_F(ProfileTableModelTest, ClickingTheSameHeaderTwiceReversesTheOrder)
{
    i_oModel.sort(2);
    const QStringList first = displayedNames();
    i_oModel.sort(2);
    QStringList reversed = displayedNames();
    std::reverse(reversed.begin(), reversed.end());
    // Equal resolutions keep their relative order, so compare the column's texts.
    auto resolutions = [this] {
        QStringList texts;
        for (int row = 1; row < i_oModel.getRowCount(); ++row)
            texts << i_oModel.getValueAt(row, 2).toString();
        return texts;
    };
    // Read after the second sort, so it must be taken before the third call turns the order round
    // again.
    QStringList descending = resolutions();
    i_oModel.sort(2);
    const QStringList ascending = resolutions();
    std::reverse(descending.begin(), descending.end());
    EXPECT_EQ(ascending, descending);
    // Resolutions sort as text, not as numbers: "1440 x 1440" comes before "720 x 720" because '1'
    // precedes '7'.
    EXPECT_EQ(ascending.first(), QStringLiteral("1440 x 1440"));
    EXPECT_NE(first, QStringList());
}

// Letters compare by character code, so 'Z' (90) sorts before 'a' (97); a comparison that ignored
// case would put "apple" first. Passing false as the last argument flips the sign.
TEST(ProfileComparator, TextOrderPutsUpperCaseFirst)
{
    ProfileInfo upper;
    upper.put(QStringLiteral("k"), QStringLiteral("Zebra"));
    ProfileInfo lower;
    lower.put(QStringLiteral("k"), QStringLiteral("apple"));
    EXPECT_LT(ProfileComparator(QStringLiteral("k"), QMetaType::QString, true).compare(upper, lower), 0);
    EXPECT_GT(ProfileComparator(QStringLiteral("k"), QMetaType::QString, false).compare(upper, lower), 0);
    ProfileInfo yes;
    yes.put(QStringLiteral("b"), true);
    // Has no value under "b" at all; a missing flag sorts before true in ascending order.
    ProfileInfo none;
    EXPECT_LT(ProfileComparator(QStringLiteral("b"), QMetaType::Bool, true).compare(none, yes), 0);
}

// The no-filter text is passed in, so the frame can be tested without a model or a table. Only row
// 0 is framed, and an empty filter cell stays empty instead of showing bare arrows.
TEST(ProfileItemCellRenderer, FilterCellsAreFramedExceptTheNoFilterItem)
{
    // The leading space belongs to the item's text, and the value in the second case carries it
    // too.
    const QString all = QStringLiteral(" All");
    struct Case {
        int row;
        QString value;
        QString expected;
    };
    const Case cases[] = {{0, QStringLiteral("x"), QStringLiteral(">> x <<")},
                          {0, all, all},
                          {0, QString(), QString()},
                          {1, QStringLiteral("x"), QStringLiteral("x")}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.toStdString() + " row " + std::to_string(c.row));
        EXPECT_EQ(ProfileItemCellRenderer::displayText(c.row, c.value, all), c.expected);
    }
}

} // namespace
} // namespace kelp::printcondition
