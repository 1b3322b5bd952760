// Keyed components: the key grammar, the sorted registry of an owner and its localisation.
#include "../foundation/LoggingTestSupport.h"

#include "gui/ComponentKey.h"
#include "gui/ComponentMapper.h"
#include "gui/ui/ButtonFactory.h"
#include "gui/ui/LabelFactory.h"

#include "foundation/logging/IfToolTipSetting.h"
#include "foundation/logging/ToolTipLocalizer.h"

#include <QtGui/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace kelp::gui {
namespace {

using foundation::IfToolTipSetting;
using foundation::ToolTipLocalizer;

// Checks how a component key is cut into parts, how a mapper files widgets under their object
// names, and how filed widgets receive their texts and tool tips. The grammar tests call the
// static key functions directly. The registry tests fill a mapper and read it back, including
// after a widget was renamed or destroyed. The localisation tests write small property tables
// first, then file keyed widgets, call localize() and compare what the widgets show. The order
// matters there: a widget has to be named before it is filed, because the mapper takes the key
// from the name at that moment.
struct KeyCase {
    const char *name;
    const char *key;
    const char *kind;
    const char *tip;  // nullptr: none
    const char *text; // nullptr: none
    bool productTip;
    bool productText;
};

class ComponentKeyGrammar : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ComponentKeyGrammar, SplitsIntoKindTipAndText)
{
    const KeyCase &c = GetParam();
    const QString key = QString::fromLatin1(c.key);
    EXPECT_EQ(ComponentKey::getKindCode(key), QString::fromLatin1(c.kind));
    // Absence is tested with isNull(), because an empty QString compares equal to a null one and a
    // plain comparison would not tell them apart.
    EXPECT_EQ(ComponentKey::getToolTipKey(key).isNull(), c.tip == nullptr);
    if (c.tip) {
        EXPECT_EQ(ComponentKey::getToolTipKey(key), QString::fromLatin1(c.tip));
    }
    EXPECT_EQ(ComponentKey::getTextKey(key).isNull(), c.text == nullptr);
    if (c.text) {
        EXPECT_EQ(ComponentKey::getTextKey(key), QString::fromLatin1(c.text));
    }
    EXPECT_EQ(ComponentKey::isProductToolTip(key), c.productTip);
    EXPECT_EQ(ComponentKey::isProductText(key), c.productText);
}

// In "bt216o037" the first two characters are the kind, the first five the tip key and the last
// four the text key. Underscores in place of the tip digits, as in "bt___o000", make the tip key
// null. "bt216o03" is one character short of a text key, so its tip remains and its text is null.
// Upper case changes no boundary but turns both product flags on.
INSTANTIATE_TEST_SUITE_P(
    Keys, ComponentKeyGrammar,
    ::testing::Values(
        KeyCase{"TipAndText", "bt216o037", "bt", "bt216", "o037", false, false},
        KeyCase{"TextWithoutTip", "bt___o000", "bt", nullptr, "o000", false, false},
        KeyCase{"Neither", "tp_______", "tp", nullptr, nullptr, false, false},
        KeyCase{"DiscriminatorIsNoText", "pl____ver", "pl", nullptr, nullptr, false, false},
        KeyCase{"IconButtonTipOnly", "bt412____", "bt", "bt412", nullptr, false, false},
        KeyCase{"SuffixKeepsKeysUnique", "lb___u014_LBL_UNIT_INCH", "lb", nullptr, "u014", false,
                false},
        KeyCase{"EightCharactersTipOnly", "bt216o03", "bt", "bt216", nullptr, false, false},
        KeyCase{"ProductTablesByCase", "BT216O037", "BT", "BT216", "O037", true, true},
        KeyCase{"TooShortForAnything", "b", "", nullptr, nullptr, false, false}),
    [](const auto &info) { return std::string(info.param.name); });

// The discriminator is what follows six positions without a text key: "pl____ver" gives "ver",
// while "pl___p109" has a text key starting at its sixth character and so has none. The suffix is
// everything after the ninth character and keeps its leading underscore.
TEST(ComponentKeyParts, DiscriminatorAndSuffix)
{
    EXPECT_EQ(ComponentKey::getDiscriminator(QStringLiteral("pl____ver")), QStringLiteral("ver"));
    EXPECT_TRUE(ComponentKey::getDiscriminator(QStringLiteral("pl___p109")).isNull());
    EXPECT_EQ(ComponentKey::getSuffix(QStringLiteral("lb___u014_LBL_UNIT_INCH")),
              QStringLiteral("_LBL_UNIT_INCH"));
    EXPECT_TRUE(ComponentKey::getSuffix(QStringLiteral("bt216o037")).isEmpty());
}

// Hands the object back, so that a widget can be created, named and passed on in one expression.
QObject *named(QObject *object, const char *name)
{
    object->setObjectName(QLatin1String(name));
    return object;
}

// The widgets are filed as b, a and then twice the same key, so the ascending list can come
// neither from insertion order nor from one entry per widget. Filing a duplicate still returns
// true.
TEST(ComponentMapperRegistry, KeysAscendAndADuplicateReplacesTheEarlierWidget)
{
    QWidget panel;
    ComponentMapper mapper;
    QObject *b = named(new QWidget(&panel), "b");
    QObject *a = named(new QWidget(&panel), "a");
    QObject *first = named(new QPushButton(&panel), "bt___o000");
    QObject *second = named(new QPushButton(&panel), "bt___o000");
    for (QObject *each : {b, a, first, second})
        EXPECT_TRUE(mapper.addComponent(each));

    EXPECT_EQ(mapper.getKeyIterator(),
              QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("bt___o000")}));
    EXPECT_EQ(mapper.getComponent(QStringLiteral("bt___o000")), second);
    EXPECT_EQ(mapper.getComponentAs<QPushButton>(QStringLiteral("bt___o000")), second);
    // "a" is filed, but as a plain QWidget: asking for the wrong type yields nullptr, just as a
    // missing key does.
    EXPECT_EQ(mapper.getComponentAs<QPushButton>(QStringLiteral("a")), nullptr);
    EXPECT_EQ(mapper.getComponent(QStringLiteral("missing")), nullptr);
    // The replaced widget stays where its owner put it.
    EXPECT_EQ(first->parent(), &panel);
}

// Renaming a filed widget does not move its entry: the old key still finds it and the new one
// finds nothing.
TEST(ComponentMapperRegistry, FiledUnderTheNameAtFilingTime)
{
    QWidget panel;
    ComponentMapper mapper;
    QObject *widget = named(new QWidget(&panel), "pl____old");
    mapper.addComponent(widget);
    widget->setObjectName(QStringLiteral("pl____new"));
    EXPECT_EQ(mapper.getComponent(QStringLiteral("pl____old")), widget);
    EXPECT_EQ(mapper.getComponent(QStringLiteral("pl____new")), nullptr);

    // The old name is put back first, so that the widget carries the key it was filed under when
    // it is removed.
    mapper.removeComponent(named(widget, "pl____old"));
    EXPECT_TRUE(mapper.getKeyIterator().isEmpty());
}

class ComponentMapperFaults : public foundation::logtest::SeamFixture {};

TEST_F(ComponentMapperFaults, UnnamedAndNullComponentsAreRefused)
{
    QWidget unnamed;
    ComponentMapper mapper;
    EXPECT_FALSE(mapper.addComponent(&unnamed));
    EXPECT_FALSE(mapper.addComponent(nullptr));
    EXPECT_TRUE(mapper.getKeyIterator().isEmpty());
}

// The label has no parent and belongs to the unique_ptr, so the test can destroy it while the
// mapper still has its entry. Both the lookup and a full localize() pass must cope with that.
TEST_F(ComponentMapperFaults, DestroyedWidgetReadsBackAsAbsent)
{
    ComponentMapper mapper;
    auto widget = std::make_unique<QLabel>();
    widget->setObjectName(QStringLiteral("lb___u014"));
    mapper.addComponent(widget.get());
    widget.reset();
    EXPECT_EQ(mapper.getComponent(QStringLiteral("lb___u014")), nullptr);
    mapper.localize(); // must not touch the destroyed widget
}

// Reads the flag on each call, so a test can turn tool tips on or off without installing another
// instance.
class SwitchableToolTips final : public IfToolTipSetting {
public:
    bool bShow = true;
    bool isShowToolTip() const override { return bShow; }
};

// Installs its own tool tip switch and writes the tables that the expected texts come from. Both
// the switch and the localizer are shared by the whole process, so what is changed here has to be
// undone for later tests.
class ComponentMapperLocalize : public foundation::logtest::SeamFixture {
protected:
    ComponentMapperLocalize()
    {
        i_pPreviousTips = IfToolTipSetting::setInstance(&i_oTips);
        // Dropped before the tables are written, so that a localizer left by an earlier test is
        // not carried over into this one.
        ToolTipLocalizer::disposeInstance();
        writeTable(QStringLiteral("ToolTip.properties"), "bt216=Starts printing\n");
        writeTable(QStringLiteral("Literal.properties"), "o037=Print\no000=OK\nu014=inch\n");
    }
    // The previous switch goes back in the destructor body, while i_oTips still exists. Left
    // installed, the shared pointer would refer to a destroyed member.
    ~ComponentMapperLocalize() override
    {
        ToolTipLocalizer::disposeInstance();
        IfToolTipSetting::setInstance(i_pPreviousTips);
    }

    SwitchableToolTips i_oTips;
    // The switch that was installed before this fixture, kept just to be put back.
    IfToolTipSetting *i_pPreviousTips = nullptr;
};

// Runs the same five widgets with tips on and off. Texts must be the same in both runs; the tips
// of the two bt216 widgets follow the switch.
TEST_F(ComponentMapperLocalize, EveryFiledWidgetGetsWhatItsKeyNames)
{
    struct Case {
        const char *name;
        bool tips;
        const char *printTip;
    };
    // Each pass builds a new panel and mapper, so no tip from the first pass can linger in the
    // second. The localizer is not disposed in between, so the changed switch must take effect on
    // the existing one.
    for (const Case &c : {Case{"TipsOn", true, "Starts printing"}, Case{"TipsOff", false, ""}}) {
        SCOPED_TRACE(c.name);
        i_oTips.bShow = c.tips;
        QWidget panel;
        ComponentMapper mapper;
        auto *print = new QPushButton(&panel);
        auto *ok = new QPushButton(&panel);
        auto *unit = new QLabel(&panel);
        auto *tabs = new QTabWidget(&panel);
        auto *icon = new QPushButton(QStringLiteral("keep"), &panel);
        named(print, "bt216o037");
        named(ok, "bt___o000");
        // Looked up as u014, which gives "inch"; the suffix takes no part in the lookup.
        named(unit, "lb___u014_LBL_UNIT_INCH");
        named(tabs, "tp_______");
        named(icon, "bt216o03");
        for (QObject *each : std::initializer_list<QObject *>{print, ok, unit, tabs, icon})
            mapper.addComponent(each);
        mapper.localize();

        EXPECT_EQ(print->text(), QStringLiteral("Print"));
        EXPECT_EQ(print->toolTip(), QString::fromLatin1(c.printTip));
        EXPECT_EQ(ok->text(), QStringLiteral("OK"));
        EXPECT_TRUE(ok->toolTip().isEmpty());
        EXPECT_EQ(unit->text(), QStringLiteral("inch"));
        EXPECT_TRUE(tabs->toolTip().isEmpty());
        // Eight characters: a tool tip at most, the text stays.
        EXPECT_EQ(icon->text(), QStringLiteral("keep"));
        EXPECT_EQ(icon->toolTip(), QString::fromLatin1(c.printTip));
    }
}

// Both texts are checked before any mapper exists, so they must come from the factories
// themselves.
TEST_F(ComponentMapperLocalize, FactoryMadeWidgetsHaveTheirTextsAtOnce)
{
    QWidget panel;
    QPushButton *button =
        ButtonFactory::getInstance()->create(QStringLiteral("bt216o037"), nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("Print"));
    // This label is not given a parent here, so the unique_ptr deletes it; the button passes to
    // the panel through setParent().
    std::unique_ptr<QLabel> label(
        LabelFactory::getInstance()->create(QStringLiteral("lb___u014_LBL_UNIT_INCH")));
    EXPECT_EQ(label->text(), QStringLiteral("inch"));

    // A widget without a container yet is a window, which carries no tool tip: the tip comes
    // when the owner has laid it out and localises its widgets.
    button->setParent(&panel);
    ComponentMapper mapper;
    mapper.addComponent(button);
    mapper.localize();
    EXPECT_EQ(button->toolTip(), QStringLiteral("Starts printing"));
}

// The key would give "Print" through o037, but a tool button with a default action shows that
// action's text, and localising must not overwrite it.
TEST_F(ComponentMapperLocalize, MenuItemBoundToAnActionKeepsTheActionsName)
{
    QWidget panel;
    QAction action(QStringLiteral("Action name"));
    auto *button = new QToolButton(&panel);
    button->setDefaultAction(&action);
    named(button, "bt___o037");
    ComponentMapper mapper;
    mapper.addComponent(button);
    mapper.localize();
    EXPECT_EQ(button->text(), QStringLiteral("Action name"));
}

} // namespace
} // namespace kelp::gui
