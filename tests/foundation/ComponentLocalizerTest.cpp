// Keyed widgets and actions get their tool tips, texts, accelerators and mnemonics from the
// text tables, each kind of widget in its own place.
#include "LoggingTestSupport.h"

#include "foundation/logging/AcceleratorLocalizer.h"
#include "foundation/logging/IfToolTipSetting.h"
#include "foundation/logging/MnemonicLocalizer.h"
#include "foundation/logging/ProductLocalizer.h"
#include "foundation/logging/ProductTipLocalizer.h"
#include "foundation/logging/ToolTipLocalizer.h"
#include "foundation/logging/ui/ActionLocalizer.h"
#include "foundation/logging/ui/ComponentLocalizer.h"
#include "foundation/logging/ui/IfTabablePanel.h"

#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

namespace kelp::foundation {
namespace {

// Checks how the localizers turn the name of a widget or the key of an action into a tool tip,
// text, shortcut and mnemonic. The fixture writes small tables, and a test names its components
// after their keys, runs a localizer and reads the properties back. The first five characters of a
// name select the tip and the last four the text, so bt216o037 takes the tip of bt216 and the text
// of o037. Table instances and the tip switch are shared by the process, so the fixture drops the
// tables before and after each test and puts the previous switch back.
class SwitchableToolTips final : public IfToolTipSetting {
public:
    bool bShow = true;
    bool isShowToolTip() const override { return bShow; }
};

// A page whose title lives in the tab widget that holds it. Title calls are valid only after
// addTab, because they reach the tab widget through two levels of parents.
class TabPage final : public QWidget, public IfTabablePanel {
public:
    QString getTabTitle() const override { return _tabs()->tabText(_tabs()->indexOf(this)); }
    void setTabTitle(const QString &title) override
    {
        _tabs()->setTabText(_tabs()->indexOf(this), title);
    }

private:
    // A QTabWidget holds its pages in a stack widget of its own.
    QTabWidget *_tabs() const { return qobject_cast<QTabWidget *>(parentWidget()->parentWidget()); }
};

class ComponentLocalizerTest : public logtest::SeamFixture {
protected:
    ComponentLocalizerTest()
    {
        // The previous setting is kept so that the destructor can put it back; i_oTips dies with
        // the fixture.
        i_pPreviousTips = IfToolTipSetting::setInstance(&i_oTips);
        // Tables still loaded from an earlier test have to go before new ones are written, or
        // their old contents could answer the lookups.
        disposeTables();
        // The tip table is keyed by the five-character part. The entry for lb100 is there but
        // empty, to show that an empty tip changes nothing.
        writeTable(QStringLiteral("ToolTip.properties"),
                   "bt216=Starts printing\npb000=Stops\ndl100=Dialog tip\ntf100=Field tip\n"
                   "mi101=Menu tip\nlb100=\n");
        writeTable(QStringLiteral("Literal.properties"),
                   "o037=Print\np109=Copies\nw800=Information\nm001=Edit\nf001=Open File\n"
                   "t001=Field\na001=Save & Print\nx001=General\n");
        // Shortcuts and mnemonics are keyed by the whole nine-character name, not by one of its
        // parts. Besides a complete shortcut there is an empty one and a modifier without a key.
        writeTable(QStringLiteral("Accelerator.properties"),
                   "mi101f001=ctrl O\nmi102a001=\nmi103x001=ctrl\n");
        // A mnemonic is given either as a letter, such as F, or as a hexadecimal key code, such as
        // 50.
        writeTable(QStringLiteral("Mnemonic.properties"),
                   "mi101f001=F\nmi102a001=50\nmi103x001=Q\n");
    }
    ~ComponentLocalizerTest() override
    {
        disposeTables();
        IfToolTipSetting::setInstance(i_pPreviousTips);
    }

    // Drops the product tables too, although only one test creates them. Left in place, they would
    // give upper-case keys a text in the tests that follow.
    static void disposeTables()
    {
        ToolTipLocalizer::disposeInstance();
        AcceleratorLocalizer::disposeInstance();
        MnemonicLocalizer::disposeInstance();
        ProductLocalizer::disposeInstance();
        ProductTipLocalizer::disposeInstance();
    }

    // Without a parent argument the widget goes into i_oPanel, which deletes its children, so
    // tests need not free what they make.
    template <class W> W *make(const char *name, QWidget *parent = nullptr)
    {
        auto *widget = new W(parent ? parent : &i_oPanel);
        widget->setObjectName(QLatin1String(name));
        return widget;
    }

    SwitchableToolTips i_oTips;
    IfToolTipSetting *i_pPreviousTips = nullptr;
    QWidget i_oPanel;
};

TEST_F(ComponentLocalizerTest, ButtonGetsItsTipAndTextWhileTipsAreOn)
{
    struct Case {
        const char *name;
        bool tips;
        const char *tip;
    };
    const Case cases[] = {{"TipsOn", true, "Starts printing"}, {"TipsOff", false, ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The switch governs the tip alone: the text "Print" is expected in both cases.
        i_oTips.bShow = c.tips;
        auto *button = make<QPushButton>("bt216o037");
        ComponentLocalizer::getInstance().localizeFromComponent(button);
        EXPECT_EQ(button->toolTip(), QString::fromLatin1(c.tip));
        EXPECT_EQ(button->text(), QStringLiteral("Print"));
        // Takes the button out of the panel, so the next case starts with a new one that carries
        // no tip from this round.
        delete button;
    }
}

// Factories localise a widget as they make it, before it is laid into its panel: it keeps its
// tip once it is, as a slider beside a table does.
TEST_F(ComponentLocalizerTest, WidgetNotYetInItsPanelGetsItsTip)
{
    i_oTips.bShow = true;
    // Has no parent while it is localised, and is owned by the panel only after setParent.
    auto *button = new QPushButton;
    button->setObjectName(QStringLiteral("bt216o037"));
    ComponentLocalizer::getInstance().localizeFromComponent(button);
    button->setParent(&i_oPanel);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Starts printing"));
    EXPECT_EQ(button->text(), QStringLiteral("Print"));
}

TEST_F(ComponentLocalizerTest, EachKindOfComponentTakesTheTextInItsPlace)
{
    // Underscores fill the place of a missing key: pl___p109 has a text key but no tip key, and
    // pb000____ has a tip key but no text key.
    auto *label = make<QLabel>("pl___p109");
    auto *stop = make<QPushButton>("pb000____");
    stop->setText(QStringLiteral("keep"));
    // The tip table has no entry for cbx01, so only the text arrives.
    auto *check = make<QCheckBox>("cbx01o037");
    auto *field = make<QLineEdit>("tf100t001");
    auto *ampersand = make<QPushButton>("bt300a001");
    auto *menu = make<QMenu>("pm100m001");
    // Dialog and action live on the stack and do not belong to the panel. The map reaches them by
    // plain pointer.
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("dl100w800"));
    auto *tabs = make<QTabWidget>("tp000____");
    auto *page = new TabPage;
    page->setObjectName(QStringLiteral("tb000x001"));
    // addTab makes the tab widget the page's owner and must come before localising, since
    // setTabTitle looks for the tab widget above the page.
    tabs->addTab(page, QStringLiteral("old"));
    QAction menuItem;
    menuItem.setObjectName(QStringLiteral("mi101f001"));
    auto *emptyTip = make<QLabel>("lb100w800");
    // A tip set beforehand makes the difference visible: an empty table entry must leave it alone
    // and not clear it.
    emptyTip->setToolTip(QStringLiteral("keep"));

    const QMap<QString, QObject *> components = {
        {label->objectName(), label},         {stop->objectName(), stop},
        {check->objectName(), check},         {field->objectName(), field},
        {ampersand->objectName(), ampersand}, {menu->objectName(), menu},
        {dialog.objectName(), &dialog},       {page->objectName(), page},
        {menuItem.objectName(), &menuItem},   {emptyTip->objectName(), emptyTip},
    };
    ComponentLocalizer::getInstance().localizeFromMap(components);

    struct Case {
        const char *name;
        QString actual;
        const char *expected;
    };
    // Some rows show a key that is there but not used. The table has a tip for dl100, yet a dialog
    // gets its title only, and t001 has a text that the line edit does not take. "Save & Print"
    // becomes "Save && Print" because Qt would read a single ampersand as a mnemonic mark.
    const Case cases[] = {
        {"LabelText", label->text(), "Copies"},
        {"NoTipKeyNoTip", label->toolTip(), ""},
        {"NoTextKeyKeepsText", stop->text(), "keep"},
        {"TipWithoutText", stop->toolTip(), "Stops"},
        {"CheckBoxText", check->text(), "Print"},
        {"CheckBoxWithoutTipKey", check->toolTip(), ""},
        {"OtherWidgetGetsTipOnly", field->toolTip(), "Field tip"},
        {"AmpersandIsShownAsItIs", ampersand->text(), "Save && Print"},
        {"PopupMenuLabel", menu->title(), "Edit"},
        {"DialogTitle", dialog.windowTitle(), "Information"},
        {"DialogCarriesNoTip", dialog.toolTip(), ""},
        {"TabTitle", tabs->tabText(0), "General"},
        {"MenuItemText", menuItem.text(), "Open File"},
        {"MenuItemTip", menuItem.toolTip(), "Menu tip"},
        {"EmptyTipIsNotSet", emptyTip->toolTip(), "keep"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, QString::fromUtf8(c.expected));
    }
}

// The button called bt216o037 is filed under bt217o037, and another one sits under its name. It
// still gets its text, because the search goes by object name.
TEST_F(ComponentLocalizerTest, KeysFindComponentsByName)
{
    auto *named = make<QPushButton>("bt216o037");
    auto *misfiled = make<QPushButton>("other");
    auto *unnamed = make<QPushButton>("");
    unnamed->setText(QStringLiteral("keep"));
    // Three characters are too few to hold both keys, so neither tip nor text is looked up.
    auto *shortKey = make<QPushButton>("bt2");
    shortKey->setText(QStringLiteral("keep"));
    // The map's key names the component to look for; its own value is only one of the
    // candidates.
    ComponentLocalizer::getInstance().localizeFromMap({{QStringLiteral("bt216o037"), misfiled},
                                                       {QStringLiteral("bt217o037"), named},
                                                       {QStringLiteral("bt2"), shortKey}});
    EXPECT_EQ(named->text(), QStringLiteral("Print"));
    // Being filed under a valid key is not enough: this button is named "other" and stays without
    // a text.
    EXPECT_EQ(misfiled->text(), QString());
    EXPECT_EQ(shortKey->text(), QStringLiteral("keep"));
    EXPECT_EQ(shortKey->toolTip(), QString());
    ComponentLocalizer::getInstance().localizeFromComponent(unnamed);
    // A null component is accepted and does nothing, as is a widget without a name.
    ComponentLocalizer::getInstance().localizeFromComponent(nullptr);
    EXPECT_EQ(unnamed->text(), QStringLiteral("keep"));
}

// The same button is localised twice, before and after the product tables exist, so the tables are
// the only difference.
TEST_F(ComponentLocalizerTest, UpperCaseKeysUseTheProductTablesOnlyWhenThereAreSome)
{
    auto *button = make<QPushButton>("BT216P037");
    button->setText(QStringLiteral("keep"));
    ComponentLocalizer::getInstance().localizeFromComponent(button);
    // Without product tables an upper-case key has no source, and the existing text stays.
    EXPECT_EQ(button->text(), QStringLiteral("keep"));
    EXPECT_EQ(button->toolTip(), QString());

    writeTable(QStringLiteral("Product.properties"), "P037=Product text\n");
    writeTable(QStringLiteral("ProductTip.properties"), "BT216=Product tip\n");
    // The file has to be written before create is called with the table's name.
    ProductLocalizer::create(QStringLiteral("Product"));
    ProductTipLocalizer::create(QStringLiteral("ProductTip"));
    ComponentLocalizer::getInstance().localizeFromComponent(button);
    EXPECT_EQ(button->text(), QStringLiteral("Product text"));
    EXPECT_EQ(button->toolTip(), QStringLiteral("Product tip"));
}

TEST_F(ComponentLocalizerTest, ButtonDrivenByAnActionKeepsTheActionsText)
{
    QAction action(QStringLiteral("From action"));
    auto *button = make<QToolButton>("bt216o037");
    // The button takes over the action's text here. Its name also leads to "Print", which must not
    // replace that text, while the tip is still set from the table.
    button->setDefaultAction(&action);
    ComponentLocalizer::getInstance().localizeFromComponent(button);
    EXPECT_EQ(button->text(), QStringLiteral("From action"));
    EXPECT_EQ(button->toolTip(), QStringLiteral("Starts printing"));
}

// The actions have no object names: here the map's key supplies the table keys, unlike in the
// search for widgets.
TEST_F(ComponentLocalizerTest, ActionsGetNameAcceleratorAndMnemonic)
{
    QAction open, save, noAccelerator, noText;
    noText.setText(QStringLiteral("keep"));
    ActionLocalizer::getInstance().localizeFromMap({
        {QStringLiteral("mi101f001"), &open},
        {QStringLiteral("mi102a001"), &save},
        {QStringLiteral("mi103x001"), &noAccelerator},
        {QStringLiteral("mi104_001"), &noText},
    });
    struct Case {
        const char *name;
        QAction *action;
        const char *text;
        QKeySequence shortcut;
    };
    // For mi101f001 the text "Open File" and the mnemonic F give "Open &File", with Ctrl+O as
    // shortcut. The empty entry of mi102a001 and the lone "ctrl" of mi103x001 both leave the
    // shortcut empty. The text part of mi104_001 begins with an underscore, so it counts as no key
    // and the text stays.
    const Case cases[] = {
        {"AllThree", &open, "Open &File", QKeySequence(Qt::CTRL | Qt::Key_O)},
        // Mnemonic 0x50 is P; the escaped ampersand stays a plain one.
        {"AmpersandAndMnemonic", &save, "Save && &Print", QKeySequence()},
        // No Q in the text: Qt has no mnemonic apart from a marked character.
        {"MnemonicNotInText", &noAccelerator, "General", QKeySequence()},
        {"KeyWithoutTextKey", &noText, "keep", QKeySequence()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.action->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(c.action->shortcut(), c.shortcut);
    }
}

} // namespace
} // namespace kelp::foundation
