// The colour matching tab: kept-ink bits, the gray method against the device profile with its
// advice, the input profile lists (names up to the last dot, the whole name stored) and a
// picture of the tab.
#include "ColorTestSupport.h"

#include "color/ui/ColorMatchingPanel.h"
#include "color/ui/ColorWidgets.h"
#include "color/ui/MatchingPanels.h"

#include "settings/AbProfileControler.h"
#include "settings/DbRecords.h"

#include "foundation/logging/IfMessagePresenter.h"
#include "foundation/logging/MsgLocalizer.h"

#include "gui/ui/StoppableCheckBox.h"
#include "gui/ui/StoppableComboBox.h"
#include "gui/ui/StoppableRadioButton.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <map>

namespace kelp::color {
namespace {

using namespace colortest;

// Collects the advice texts instead of opening boxes, so a test can count them and no modal box
// holds it up. Questions are answered with 0.
class AdvicePresenter final : public foundation::IfMessagePresenter {
public:
    QStringList sText_l;
    void showMessage(QObject *, const QString &text, const QString &, int) override
    {
        sText_l.append(text);
    }
    int showQuestion(QObject *, const QString &, const QString &, int) override { return 0; }
};

// Installed input profiles by code, as the profile controllers answer them.
class FakeInputProfiles final : public settings::AbProfileControler {
public:
    explicit FakeInputProfiles(std::map<int, QString> names) : i_sName_m(std::move(names)) {}

    // A missing code and an unknown code both give an empty name.
    QString getProfileName(std::optional<int> code) const override
    {
        const auto found = code ? i_sName_m.find(*code) : i_sName_m.end();
        return found == i_sName_m.end() ? QString() : found->second;
    }
    // The map keeps its codes in ascending order, and the tests rely on it: codes 1 to 4 become
    // rows 0 to 3 of the RGB list.
    QList<int> getKeyIterator() const override
    {
        QList<int> codes;
        for (const auto &entry : i_sName_m)
            codes.append(entry.first);
        return codes;
    }
    // Ignores case and returns the lowest matching code, so PROOF.ICM finds 3. An empty name
    // matches nothing.
    std::optional<int> getProfileCode(const QString &name) const override
    {
        for (const auto &entry : i_sName_m)
            if (!name.isEmpty() && entry.second.compare(name, Qt::CaseInsensitive) == 0)
                return entry.first;
        return std::nullopt;
    }

protected:
    // The overrides from here on give fixed answers, so the fake needs no database or cache file
    // and the map remains its source of profiles.
    bool _isProfileExist(int) const override { return true; }
    QString _getCacheFileName() const override { return QStringLiteral("Fake.xml"); }
    void _buildProfileKeyMap() override {}
    int _queryInstalledCount(foundation::INTEGER &) override { return 0; }
    int _queryInstalledCodes(settings::DbRecords &) override { return 0; }
    const char *_getCodeColumn() const override { return "Code"; }
    std::shared_ptr<settings::Bean> _createProfile(int) override { return nullptr; }
    bool _isOwnProfile(const settings::Bean &) const override { return true; }

private:
    std::map<int, QString> i_sName_m;
};

class ColorMatchingTest : public ColorFixture {
protected:
    // The two Proof names differ only in their extension, NoDot has none and Press.v2.icc has two
    // dots; each is a separate case for cutting the caption at the last dot.
    ColorMatchingTest()
        : i_oRgb({{1, QStringLiteral("sRGB.icm")},
                  {2, QStringLiteral("Proof.icc")},
                  {3, QStringLiteral("Proof.icm")},
                  {4, QStringLiteral("NoDot")}}),
          i_oCmyk({{101, QStringLiteral("Press.v2.icc")}})
    {
        // Lookup and presenter are installed before the tab is built, because the input lists are
        // already filled by the constructor: a test reads their rows before its first show().
        InputProfilePanel::setProfileLookup(
            [this](bool cmyk) -> settings::AbProfileControler * { return cmyk ? &i_oCmyk : &i_oRgb; });
        i_pPrevious = foundation::IfMessagePresenter::setInstance(&i_oPresenter);
        i_pTab = std::make_unique<ColorMatchingPanel>(&i_oTabs, QStringLiteral("pl___p101"), nullptr);
    }
    ~ColorMatchingTest() override
    {
        // The tab goes first, while the lookup and the presenter are still in place. Both point to
        // members of this fixture, so they are withdrawn before those members are destroyed.
        i_pTab.reset();
        foundation::IfMessagePresenter::setInstance(i_pPrevious);
        InputProfilePanel::setProfileLookup(nullptr);
    }

    // Hands the stored settings to the tab, then has it display them. Tests call it again after
    // changing i_oEdit directly, since such a change does not reach the fields by itself.
    void show()
    {
        i_pTab->forceSetTarget(&i_oEdit, &i_oPrint);
        i_pTab->forceDisp();
    }
    template <class T>
    static T *part(gui::AbMappablePanel *panel, const char *key)
    {
        return panel->getComponentMapper().getComponentAs<T>(QLatin1String(key));
    }
    // Takes the expected text from the same message tables by key, so the tests hold for any
    // wording.
    static QString advice(const char *key)
    {
        return foundation::MsgLocalizer::getFormatString(QLatin1String(key), {});
    }

    FakeInputProfiles i_oRgb;
    FakeInputProfiles i_oCmyk;
    AdvicePresenter i_oPresenter;
    foundation::IfMessagePresenter *i_pPrevious = nullptr;
    QTabWidget i_oTabs;
    std::unique_ptr<ColorMatchingPanel> i_pTab;
};

// The bits are K = 1, Y = 2, M = 4 and C = 8. The clicks build on each other from a stored 1: C
// gives 9, K is already set and is cleared to 8, Y gives 10 and M gives 14.
TEST_F(ColorMatchingTest, KeptInkBoxesSetAndClearTheirOwnBits)
{
    i_oEdit.setImageSaveColor(1);
    // A different value for the illustration part, so that a click on the image panel reaching the
    // wrong part would show.
    i_oEdit.setIllustSaveColor(4);
    show();
    AbMatchingPanel *image = i_pTab->getImagePanel();
    EXPECT_TRUE(part<gui::StoppableCheckBox>(image, AbMatchingPanel::CHK_K)->isChecked());
    const struct {
        const char *box;
        int expected;
    } clicks[] = {{AbMatchingPanel::CHK_C, 9}, {AbMatchingPanel::CHK_K, 8},
                  {AbMatchingPanel::CHK_Y, 10}, {AbMatchingPanel::CHK_M, 14}};
    for (const auto &click : clicks) {
        SCOPED_TRACE(click.box);
        part<gui::StoppableCheckBox>(image, click.box)->click();
        EXPECT_EQ(i_oEdit.getImageSaveColor(), click.expected);
    }
    EXPECT_EQ(i_oEdit.getIllustSaveColor(), 4); // the other part is untouched

    // Intent captions in code order; a choice stores its code, the switch its state.
    auto *intent = part<gui::StoppableComboBox>(i_pTab->getIllustPanel(), AbMatchingPanel::CMB_ITNT);
    ASSERT_EQ(intent->count(), 4);
    intent->setCurrentIndex(2);
    // Codes start at 1 while rows start at 0, so row 2 stores 3.
    EXPECT_EQ(i_oEdit.getIllustIntent(), 3);
    // Read before the click, with an unset value counted as off; the click must store the
    // opposite.
    const bool matching = i_oEdit.getColorMaching().value_or(false);
    part<gui::StoppableCheckBox>(i_pTab->getEnablePanel(), MatchingEnablePanel::CHK_ENBL)->click();
    EXPECT_EQ(i_oEdit.getColorMaching(), !matching);
}

// Method 1 is gray and 2 is ICM. Each case stores gray in at most one part, and the advice has to
// be the one belonging to that part.
TEST_F(ColorMatchingTest, GrayMethodWithoutGrayBalanceBecomesIcmWithItsAdviceOnce)
{
    const struct {
        const char *name;
        int illust, image;
        QStringList advices;
    } cases[] = {
        {"image part", 2, 1, {advice(ImageMatchingPanel::ADVICE)}},
        {"illustration part", 1, 2, {advice(IllustMatchingPanel::ADVICE)}},
        {"neither", 2, 2, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The presenter lives through all the cases, so texts from the previous one are dropped
        // first.
        i_oPresenter.sText_l.clear();
        i_oPrint.setDeviceProfileName(kV2Profile); // version 2, no gray balance
        i_oEdit.setIllustMatching(c.illust);
        i_oEdit.setImageMatching(c.image);
        show();
        show(); // shown again: the stored method is ICM by now, no second advice
        EXPECT_EQ(i_oEdit.getIllustMatching(), 2);
        EXPECT_EQ(i_oEdit.getImageMatching(), 2);
        EXPECT_EQ(i_oPresenter.sText_l, c.advices);
        // The casts give both entries the one common type that a braced list in a range loop
        // needs.
        for (AbMatchingPanel *panel : {static_cast<AbMatchingPanel *>(i_pTab->getIllustPanel()),
                                       static_cast<AbMatchingPanel *>(i_pTab->getImagePanel())}) {
            EXPECT_FALSE(part<gui::StoppableRadioButton>(panel, AbMatchingPanel::RDO_GRAY)->isEnabled());
            EXPECT_TRUE(part<gui::StoppableRadioButton>(panel, AbMatchingPanel::RDO_ICM)->isChecked());
        }

        // A profile with gray balance offers gray again and keeps the stored methods.
        i_oPrint.setDeviceProfileName(kV3Profile);
        // Tells the tab of the new profile without another show(), so this call alone has to free
        // the gray buttons.
        i_pTab->forceDeviceProfileChanged();
        for (AbMatchingPanel *panel : {static_cast<AbMatchingPanel *>(i_pTab->getIllustPanel()),
                                       static_cast<AbMatchingPanel *>(i_pTab->getImagePanel())})
            EXPECT_TRUE(part<gui::StoppableRadioButton>(panel, AbMatchingPanel::RDO_GRAY)->isEnabled());
        // Gray is on offer again, but a method already changed to ICM is not turned back.
        EXPECT_EQ(i_oEdit.getImageMatching(), 2);
        EXPECT_EQ(i_oPresenter.sText_l.size(), c.advices.size());
    }
    // With gray balance a stored gray stays gray.
    i_oEdit.setImageMatching(1);
    show();
    EXPECT_EQ(i_oEdit.getImageMatching(), 1);
    // The other half of the rule: the stored method is replaced only when the profile lacks gray
    // balance.
    EXPECT_TRUE(part<gui::StoppableRadioButton>(i_pTab->getImagePanel(), AbMatchingPanel::RDO_GRAY)->isChecked());
}

TEST_F(ColorMatchingTest, InputProfilesShowTheirNameUpToTheLastDotAndStoreItWhole)
{
    auto *rgb = part<gui::StoppableComboBox>(i_pTab->getInputPanel(), InputProfilePanel::CMB_RGB);
    auto *cmyk = part<gui::StoppableComboBox>(i_pTab->getInputPanel(), InputProfilePanel::CMB_CMYK);
    QStringList shown;
    for (int i = 0; i < rgb->count(); ++i)
        shown.append(rgb->itemText(i));
    EXPECT_EQ(shown, QStringList({QStringLiteral("sRGB"), QStringLiteral("Proof"),
                                  QStringLiteral("Proof"), QStringLiteral("NoDot")}));
    // Only the part after the last dot is cut, so the dot inside the name stays.
    EXPECT_EQ(cmyk->itemText(0), QStringLiteral("Press.v2"));

    show();
    EXPECT_EQ(rgb->currentIndex(), -1); // nothing stored yet
    // Rows 1 and 2 carry the same caption. Choosing row 2, which is code 3 in the map, is expected
    // to store code 2 with its name Proof.icc.
    const struct {
        const char *name;
        int row;
        int code;
        const char *stored;
    } choices[] = {
        {"Proof is stored whole", 1, 2, "Proof.icc"},
        {"the second Proof stores the lower code", 2, 2, "Proof.icc"},
        {"a name without a dot", 3, 4, "NoDot"},
    };
    for (const auto &c : choices) {
        SCOPED_TRACE(c.name);
        rgb->setCurrentIndex(c.row);
        EXPECT_EQ(i_oEdit.getRgbProfileCode(), c.code);
        EXPECT_EQ(i_oEdit.getRgbProfileName(), QLatin1String(c.stored));
    }
    cmyk->setCurrentIndex(0);
    EXPECT_EQ(i_oEdit.getCmykProfileName(), QStringLiteral("Press.v2.icc"));
    const bool cmykMatching = i_oEdit.getCmykMatching().value_or(false);
    part<gui::StoppableCheckBox>(i_pTab->getInputPanel(), InputProfilePanel::CHK_CMYK)->click();
    EXPECT_EQ(i_oEdit.getCmykMatching(), !cmykMatching);

    // Shown again: the stored profile's own row; a name not installed selects nothing.
    i_oEdit.setRgbProfile(3, QStringLiteral("PROOF.ICM"));
    show();
    // Display goes by the stored profile and not by the caption, which rows 1 and 2 share: code 3,
    // named here in other letter case, selects row 2.
    EXPECT_EQ(rgb->currentIndex(), 2);
    i_oEdit.setRgbProfile(std::nullopt, QStringLiteral("Gone.icc"));
    show();
    EXPECT_EQ(rgb->currentIndex(), -1);
    // Showing a job whose profile is not installed must leave the stored name alone, or merely
    // opening the tab would change the job.
    EXPECT_EQ(i_oEdit.getRgbProfileName(), QStringLiteral("Gone.icc"));
}

TEST_F(ColorMatchingTest, Picture)
{
    i_oEdit.setColorMaching(true);
    i_oEdit.setIllustMatching(2);
    i_oEdit.setImageMatching(2);
    i_oEdit.setIllustIntent(1);
    i_oEdit.setImageIntent(2);
    // 9 is C (8) plus K (1), so two of the four ink boxes are ticked in the picture.
    i_oEdit.setImageSaveColor(9);
    i_oEdit.setRgbMatching(true);
    i_oEdit.setRgbProfile(1, QStringLiteral("sRGB.icm"));
    i_oPrint.setDeviceProfileName(kV2Profile);
    show();
    // Titles are put on before the shot, and the loop over the tab texts below checks them.
    ColorWidgets::titleTabs(&i_oTabs);
    const QImage picture = saveShot(i_oTabs, QStringLiteral("matching"), QSize(900, 520));
    // The tab at its size and drawn, titled from the text tables, with the job's settings in
    // its fields: the RGB profile it names (shown without its extension) and both intents.
    EXPECT_EQ(picture.size(), QSize(900, 520) * i_oTabs.devicePixelRatio());
    // A blank or barely drawn tab would have only a few colours.
    EXPECT_GT(colourCount(picture), 8);
    for (int i = 0; i < i_oTabs.count(); ++i) {
        EXPECT_FALSE(i_oTabs.tabText(i).isEmpty() ||
                     i_oTabs.tabText(i).contains(QLatin1String("Undefined")));
    }
    QStringList shown;
    // Hidden lists are passed over, because only what the picture shows counts.
    for (const QComboBox *combo : i_oTabs.findChildren<QComboBox *>())
        if (combo->isVisible())
            shown << combo->currentText();
    for (const char *value : {"sRGB", "Perceptual", "Relative colorimetric"})
        EXPECT_TRUE(shown.contains(QLatin1String(value))) << shown.join(u'|').toStdString();
    for (const QWidget *widget : i_oTabs.findChildren<QWidget *>()) {
        // Reading the text property by name covers labels, buttons and other widgets without
        // listing their classes. A widget without such a property gives an invalid value and is
        // skipped.
        const QVariant text = widget->property("text");
        if (widget->isVisible() && text.isValid()) {
            EXPECT_FALSE(text.toString().contains(QLatin1String("Undefined")))
                << widget->objectName().toStdString();
        }
    }
}

} // namespace
} // namespace kelp::color
