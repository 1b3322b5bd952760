// A printer's status panel against simulated printers: which tabs a model and port get, the
// refresh button's reading on its own thread, and what each tab shows and stores.
#include "StatusPanelTestSupport.h"

#include "printers/ui/AbGeneralPanel.h"
#include "printers/ui/AbHeaterPanel.h"
#include "printers/ui/AbInkPanel.h"
#include "printers/ui/AbMediaPanel.h"
#include "printers/ui/HeaterUnitPanel.h"
#include "printers/ui/InkComponent.h"
#include "printers/ui/MediaImagePanel.h"
#include "printers/ui/VersionPanel.h"

#include "settings/AbPrnStat.h"
#include "settings/ClProfileControler.h"
#include "settings/ClProfileControlers.h"
#include "settings/DeviceProfile.h"
#include "settings/DbRecord.h"
#include "settings/DbRecords.h"
#include "settings/XmlEnv.h"

#include "gui/ui/AbLengthSpinnerEx.h"
#include "gui/ui/AbLengthSpinnerExPanel.h"

#include "foundation/native/PrnStatLiteral.h"
#include "foundation/values/SizeCalc.h"

#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

namespace kelp::printers::paneltest {
namespace {

using Setup = settings::AbPropPrnSetup;

// Expected texts are looked up by key and not written out, so the comparisons hold whatever
// wording is loaded.
QString literal(const char *key)
{
    return foundation::LiteralLocalizer::getString(QString::fromLatin1(key));
}

// Versions and the ink set are fixed, and the rest comes from the caller. Inks and heaters left
// out give no key at all, whereas media left out still gives an empty Media object.
QJsonObject simWith(const QJsonObject &general, const QJsonObject &media = {},
                    const QJsonArray &inks = {}, const QJsonArray &heaters = {})
{
    QJsonObject sim{
        {QStringLiteral("Online"), true},
        {QStringLiteral("Versions"), QJsonObject{{QStringLiteral("Model"), QStringLiteral("VX-300")},
                                                 {QStringLiteral("Engine"), QStringLiteral("2.10")},
                                                 {QStringLiteral("Command"), QStringLiteral("VQX")},
                                                 {QStringLiteral("CommandVersion"), QStringLiteral("3")}}},
        {QStringLiteral("General"), general},
        {QStringLiteral("Media"), media},
        {QStringLiteral("Inksets"), QJsonArray{QStringLiteral("ES3")}},
    };
    if (!inks.isEmpty())
        sim.insert(QStringLiteral("Inks"), inks);
    if (!heaters.isEmpty())
        sim.insert(QStringLiteral("Heaters"), heaters);
    return sim;
}

// The common starting point, without inks or heaters. Tests vary it by inserting top-level keys,
// and an insert replaces the whole object under that key, so nested values that should stay have
// to be given again.
QJsonObject plainSim()
{
    return simWith(QJsonObject{{QStringLiteral("PrintLength"), 1000},
                               {QStringLiteral("HeadGap"), 1.5}},
                   QJsonObject{{QStringLiteral("Width"), 1600}, {QStringLiteral("Length"), 50000},
                               {QStringLiteral("Count"), 1}});
}

class StatusPanelTest : public StatusPanelFixture {};

TEST_F(StatusPanelTest, TabsFollowTheModelAndWhetherThePortReadsStatus)
{
    struct Case {
        const char *model;
        bool statusPort;
        // A model whose heaters are adjustable although it has no heater tab class.
        bool adjustableHeaters;
        // The expected keys in tab order. The first one is also the tab expected to be in front
        // when the panel is made.
        QStringList tabs;
        bool refresh;
    };
    // A printer's number is its place in this list plus one, and the steps below count on that: 3
    // is moved to another port, 5 lends its port settings and 4 is asked for a panel twice. A new
    // case belongs at the end.
    const Case cases[] = {
        {"010501", false, false, {QStringLiteral("pl___c203"), QStringLiteral("pl___t102")}, false},
        {"040201", true, false,
         {QStringLiteral("pl___t100"), QStringLiteral("pl___t102"), QStringLiteral("pl___t101"),
          QStringLiteral("pl___c842")},
         true},
        {"010201", true, false, {QStringLiteral("pl___c203"), QStringLiteral("pl___c842")}, true},
        {"030201", true, true,
         {QStringLiteral("pl___t100"), QStringLiteral("pl___t102"), QStringLiteral("pl___c842")},
         true},
        {"010501", true, false,
         {QStringLiteral("pl___t100"), QStringLiteral("pl___c203"), QStringLiteral("pl___t102"),
          QStringLiteral("pl___t101"), QStringLiteral("pl___c842")},
         true},
    };
    int printerNo = 0;
    for (const Case &c : cases)
        addPrinter(++printerNo, c.model, c.statusPort, plainSim());
    loadPrinters();
    // Model 010201 offers only ports that read no status here: its table is told of USB 2.0
    // and the printer moved there.
    i_oRegistry.getModelProperty(QStringLiteral("0102"), QStringLiteral("01"))
        ->set(QString::fromLatin1(settings::AbPropModel::KEY_P_USB2), true);
    // The change is made on a clone and handed over in one call, so the new port code and the
    // settings for that port reach the registry together. The settings are borrowed from printer
    // 5.
    auto moved = i_oRegistry.getPrinterEnv(3)->clone();
    moved->setPortCode(foundation::OutPortLiteral::PORT_USB2);
    moved->setPropUsb2(i_oRegistry.getPrinterEnv(5)->getPropUsb2());
    ASSERT_TRUE(i_oRegistry.changePrinter(3, *moved));
    printerNo = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model);
        ++printerNo;
        // Has to come before the panel is made, as the tabs are compared right after that. Even
        // with adjustable heaters this model gets no pl___t101 tab; the class that was looked for
        // is noted instead and checked at the end.
        if (c.adjustableHeaters)
            status(printerNo).getModelProperty()->set(
                QString::fromLatin1(settings::AbPropModel::KEY_D_PRINT_HEATER_TEMP), true);
        AbPrnStatPanel *made = panel(printerNo);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->getTabKeys(), c.tabs);
        EXPECT_EQ(made->getRefreshButton()->isEnabled(), c.refresh);
        EXPECT_EQ(made->getCurrentPanel(), made->getTabPanel(c.tabs.first()));
        // The tab titles and the button read as texts, none of them undefined.
        for (int i = 0; i < made->getTabbedPane()->count(); ++i)
            EXPECT_FALSE(made->getTabbedPane()->tabText(i).contains(QStringLiteral("Undefined")));
        EXPECT_EQ(made->getRefreshButton()->text(), QStringLiteral("Refresh"));
    }
    // The missing heater class is reported once, however many panels ask for it.
    ASSERT_NE(panel(4), nullptr);
    // The loop has already asked for printer 4's panel once, so this is at least the second
    // request, and the list must still hold the name exactly once.
    EXPECT_EQ(StatusPanelFactory::getInstance()->getMissedClasses().count(
                  QStringLiteral("rip.printer.heater.Heater030201")),
              1);
}

// A printer whose port code has no settings behind it is treated like one on a port without
// status: the two tabs expected here are those of the first case in the test above, and Refresh is
// disabled.
TEST_F(StatusPanelTest, APrinterWithoutPortSettingsShowsTheTabsOfAPortThatReadsNoStatus)
{
    addPrinter(1, "010501", true, plainSim());
    loadPrinters();
    // The model offers no IEEE 1284 port: the printer has no settings for it.
    auto edited = i_oRegistry.getPrinterEnv(1)->clone();
    edited->setPortCode(foundation::OutPortLiteral::PORT_1284);
    ASSERT_TRUE(i_oRegistry.changePrinter(1, *edited));
    AbPrnStatPanel *made = panel(1);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getTabKeys(),
              (QStringList{QStringLiteral("pl___c203"), QStringLiteral("pl___t102")}));
    EXPECT_FALSE(made->getRefreshButton()->isEnabled());
}

// Takes one panel through four stages: nothing read yet, a reading, a refresh that is skipped, and
// a reading again. The expected texts are taken from the controller's status, so the fields are
// compared with the reading itself and not with a fixed wording.
TEST_F(StatusPanelTest, RefreshReadsOffTheGuiThreadAndRedrawsOnlyAfterAReading)
{
    addPrinter(1, "010501", true, plainSim());
    loadPrinters();
    AbPrnStatPanel *made = panel(1);
    ASSERT_NE(made, nullptr);
    auto *general = showTab<AbGeneralPanel>(made, AbPrnStatPanel::PNL_GEN);
    ASSERT_NE(general, nullptr);
    // Before the first reading there is nothing to show.
    EXPECT_EQ(general->getFieldText(QString::fromLatin1(AbGeneralPanel::FLD_LENGTH)), QString());

    refresh(made);
    const QString first = status(1).getStatus()->getPrintLengthString();
    EXPECT_FALSE(first.isEmpty());
    EXPECT_EQ(general->getFieldText(QString::fromLatin1(AbGeneralPanel::FLD_LENGTH)), first);
    EXPECT_EQ(general->getFieldText(QString::fromLatin1(AbGeneralPanel::FLD_STAT)),
              status(1).getStatus()->getEngineStatusString());

    // Another printer's reading holds the flag: this one is skipped and nothing is redrawn.
    QJsonObject sim = plainSim();
    // The nested object is a copy, so it is taken out, changed and inserted again. The new length
    // is what would give away a redraw during the skipped refresh.
    QJsonObject printed = sim.value(QStringLiteral("General")).toObject();
    printed.insert(QStringLiteral("PrintLength"), 250000);
    sim.insert(QStringLiteral("General"), printed);
    // Replaces all the versions by a different model name and nothing else. The version tab must
    // still show the first model and command at the end, although a reading takes place with this
    // data in between.
    sim.insert(QStringLiteral("Versions"),
               QJsonObject{{QStringLiteral("Model"), QStringLiteral("VX-900")}});
    writeSim(1, sim);
    // The flag is static and so common to all printers. It has to be cleared again before the next
    // refresh, which would otherwise be skipped as well.
    PrnStatControlers::setStatusGetting(true);
    refresh(made);
    PrnStatControlers::setStatusGetting(false);
    EXPECT_EQ(general->getFieldText(QString::fromLatin1(AbGeneralPanel::FLD_LENGTH)), first);

    // The next press reads and shows the new length.
    refresh(made);
    const QString second = status(1).getStatus()->getPrintLengthString();
    // Also gives the check before it its meaning: if 1000 and 250000 were written the same way, an
    // unchanged field would not show that the refresh was skipped.
    EXPECT_NE(second, first);
    EXPECT_EQ(general->getFieldText(QString::fromLatin1(AbGeneralPanel::FLD_LENGTH)), second);

    // Selecting a tab shows the last reading without a new one: the model text is read only
    // once, so the edited model stays as first read.
    writeSim(1, plainSim());
    auto *version = showTab<VersionPanel>(made, AbPrnStatPanel::PNL_VER);
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->getFieldText(QStringLiteral("xf____301")), QStringLiteral("VX-300"));
    EXPECT_EQ(version->getFieldText(QStringLiteral("xf____303")), QStringLiteral("VQX"));
    // The simulated length is back at 1000 by now. That the field still shows the text for 250000
    // proves that changing the tab took no new reading.
    EXPECT_EQ(general->getFieldText(QString::fromLatin1(AbGeneralPanel::FLD_LENGTH)), second);
}

// The rows are looked up in the panel's component mapper, which gives null for a key it does not
// hold. A row that the model lacks must therefore not exist at all; an empty or hidden one would
// fail.
TEST_F(StatusPanelTest, GeneralRowsFollowTheModel)
{
    struct Case {
        const char *model;
        const char *headGapLabel; // nullptr: no head gap row
        bool wiper;
    };
    const Case cases[] = {
        {"010401", "lb___c317", true},
        {"010501", "lb___c318", true},
        {"020301", "lb___c317", true},
        {"050101", nullptr, false},
        {"040201", nullptr, true},
    };
    int printerNo = 0;
    for (const Case &c : cases)
        addPrinter(++printerNo, c.model, true, plainSim());
    loadPrinters();
    printerNo = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model);
        AbPrnStatPanel *made = panel(++printerNo);
        ASSERT_NE(made, nullptr);
        auto *general = qobject_cast<AbGeneralPanel *>(made->getTabPanel(QStringLiteral("pl___t100")));
        ASSERT_NE(general, nullptr);
        const gui::ComponentMapper &widgets = general->getComponentMapper();
        EXPECT_EQ(widgets.getComponent(QStringLiteral("xf____314")) != nullptr, c.wiper);
        EXPECT_EQ(widgets.getComponent(QStringLiteral("xf____317")) != nullptr,
                  c.headGapLabel != nullptr);
        // At most one of the two labels may exist. For 010401 that is lb___c317 and not lb___c318;
        // for 050101, which has no head gap row, both must be absent.
        for (const char *label : {"lb___c317", "lb___c318"})
            EXPECT_EQ(widgets.getComponent(QString::fromLatin1(label)) != nullptr,
                      c.headGapLabel && qstrcmp(label, c.headGapLabel) == 0)
                << label;
        // Reads through the controller directly instead of pressing Refresh. The events are then
        // run so that the panel has drawn the reading before its field is compared.
        ASSERT_TRUE(status(printerNo).refreshStatus(nullptr));
        QCoreApplication::processEvents();
        if (c.headGapLabel) {
            EXPECT_EQ(general->getFieldText(QStringLiteral("xf____317")),
                      status(printerNo).getStatus()->getHeadGapString());
        }
    }
}

// The general tab shows each reading made while it is the current tab, the wiper state in its
// own field; a reading while another tab is current waits for the tab, and a failed reading
// after a good one leaves nothing of the old values.
TEST_F(StatusPanelTest, GeneralFieldsShowTheReadingsOfTheirTab)
{
    // Only the length changes from reading to reading. The wiper state and head gap are given each
    // time, so the fields have old values to lose when the last reading fails.
    const auto simOf = [](int length) {
        return simWith(QJsonObject{{QStringLiteral("PrintLength"), length},
                                   {QStringLiteral("Wiper"), foundation::PrnStatLiteral::WIPER_ON},
                                   {QStringLiteral("HeadGap"), 1.5}});
    };
    addPrinter(1, "010501", true, simOf(1000));
    loadPrinters();
    AbPrnStatPanel *made = panel(1);
    ASSERT_NE(made, nullptr);
    auto *general = showTab<AbGeneralPanel>(made, AbPrnStatPanel::PNL_GEN);
    ASSERT_NE(general, nullptr);
    const auto field = [general](const char *key) {
        return general->getFieldText(QString::fromLatin1(key));
    };
    refresh(made);
    const std::shared_ptr<const settings::AbPrnStat> read = status(1).getStatus();
    const QString wiper = read->getWiperStatusString();
    // Compared with the text for the state that was simulated, and then checked not to be empty,
    // since two empty texts would also be equal.
    EXPECT_EQ(wiper, foundation::PrnStatLiteral::getWiperStatus(foundation::PrnStatLiteral::WIPER_ON));
    EXPECT_FALSE(wiper.isEmpty());
    EXPECT_EQ(field(AbGeneralPanel::FLD_WIPER), wiper);
    EXPECT_EQ(field(AbGeneralPanel::FLD_STAT), read->getEngineStatusString());
    EXPECT_EQ(field(AbGeneralPanel::FLD_HEAD_GAP), read->getHeadGapString());
    const QString first = field(AbGeneralPanel::FLD_LENGTH);
    EXPECT_EQ(first, read->getPrintLengthString());

    writeSim(1, simOf(250000));
    showTab(made, AbPrnStatPanel::PNL_INK);
    ASSERT_TRUE(status(1).refreshStatus(nullptr));
    QCoreApplication::processEvents();
    const QString second = status(1).getStatus()->getPrintLengthString();
    // The controller already holds the new length here while the field still has the old text.
    // This shows that it is the return to the tab, and not the reading, that redraws the field.
    ASSERT_NE(second, first);
    EXPECT_EQ(field(AbGeneralPanel::FLD_LENGTH), first);
    showTab(made, AbPrnStatPanel::PNL_GEN);
    EXPECT_EQ(field(AbGeneralPanel::FLD_LENGTH), second);

    QJsonObject silent = simOf(250000);
    // All other values stay in the simulation, so the fields go empty because the reading failed
    // and not because there was nothing to show.
    silent.insert(QStringLiteral("Connected"), false);
    writeSim(1, silent);
    refresh(made);
    EXPECT_FALSE(status(1).getStatus()->isStatusReady());
    for (const char *key : {AbGeneralPanel::FLD_STAT, AbGeneralPanel::FLD_LENGTH,
                            AbGeneralPanel::FLD_WIPER, AbGeneralPanel::FLD_HEAD_GAP})
        EXPECT_EQ(field(key), QString()) << key;
}

TEST_F(StatusPanelTest, InkRowsShowTheRemainingInk)
{
    // Cartridges of colour code 1 with the remaining percentages of each case.
    const int percents[] = {1, 2, 0, -1};
    QJsonArray inks;
    for (int percent : percents)
        inks.append(QJsonObject{{QStringLiteral("Color"), 1}, {QStringLiteral("Capacity"), 440},
                                {QStringLiteral("Percent"), percent}});
    // Both printers are the same model. The first has cartridges and an ink set that the model
    // knows, the second neither, so any difference in the rows comes from the simulation.
    QJsonObject sim = plainSim();
    sim.insert(QStringLiteral("Inks"), inks);
    sim.insert(QStringLiteral("Inksets"), QJsonArray{QStringLiteral("UV-LH")});
    addPrinter(1, "040201", true, sim);
    // With no inks in the simulation, no row of this printer has a cartridge, and the loop further
    // down can expect the unknown name in every row.
    QJsonObject unknown = plainSim();
    unknown.insert(QStringLiteral("Inksets"), QJsonArray{QStringLiteral("NO-SUCH-SET")});
    addPrinter(2, "040201", true, unknown);
    loadPrinters();

    AbPrnStatPanel *made = panel(1);
    ASSERT_NE(made, nullptr);
    auto *ink = showTab<AbInkPanel>(made, AbPrnStatPanel::PNL_INK);
    ASSERT_NE(ink, nullptr);
    refresh(made);
    const QList<InkComponent *> rows = ink->getInkRows();
    // The model may have more rows than the four cartridges given here; only the first four are
    // compared.
    ASSERT_GE(rows.size(), 4);
    struct Expected {
        QColor name;
        int percent;
    };
    // The name turns grey between 2 and 1 percent: 2 is still black, while 1, 0 and -1 are grey.
    // The percentage is passed on unchanged, even -1.
    const Expected expected[] = {
        {Qt::gray, 1}, {Qt::black, 2}, {Qt::gray, 0}, {Qt::gray, -1},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(percents[i]);
        const InkComponent::Look look = rows[i]->queryLook();
        EXPECT_EQ(look.clrName, expected[i].name);
        EXPECT_EQ(look.iPercent, expected[i].percent);
        // The ink set is known here, so a level of 0 or -1 must not turn the ink's name into the
        // unknown one.
        EXPECT_NE(look.sName, literal("v000"));
    }

    // An ink set the model does not know: its name and every row without a cartridge "v000",
    // the rows in red.
    AbPrnStatPanel *other = panel(2);
    ASSERT_NE(other, nullptr);
    auto *unknownInk = showTab<Ink040201>(other, AbPrnStatPanel::PNL_INK);
    ASSERT_NE(unknownInk, nullptr);
    refresh(other);
    EXPECT_EQ(unknownInk->getFieldText(QString::fromLatin1(Ink040201::FLD_INKSET)), literal("v000"));
    for (InkComponent *row : unknownInk->getInkRows()) {
        EXPECT_EQ(row->queryLook().sName, literal("v000"));
        EXPECT_EQ(row->queryLook().clrName, QColor(Qt::red));
    }
    // The known ink set of the first printer is named.
    auto *known = qobject_cast<Ink040201 *>(ink);
    ASSERT_NE(known, nullptr);
    EXPECT_NE(known->getFieldText(QString::fromLatin1(Ink040201::FLD_INKSET)), literal("v000"));
}

// A File-port printer reads no status. Its ink tab names the model's inks all the same (the
// set-up's ink set, else the model's first), with no levels, and beside the greyed Refresh the
// panel says why there is nothing to refresh.
// On a File port the ink tab names the ink set the printer is set up with: without one in its
// set-up, that of its default colour profile (not merely the model's first ink set, which its
// profiles may not even use), and shows no level where the port reports none.
TEST_F(StatusPanelTest, FilePortPrinterShowsTheModelsInksAndWhyRefreshIsOff)
{
    addPrinter(1, "010501", false, plainSim());
    loadPrinters();
    AbPrnStatPanel *made = panel(1);
    ASSERT_NE(made, nullptr);
    auto *ink = showTab<Ink040201>(made, AbPrnStatPanel::PNL_INK);
    ASSERT_NE(ink, nullptr);
    // Draws the tab without a reading, as this port gives none and Refresh is disabled.
    ink->forceDisp();
    const auto profiles = settings::ClProfileControlers::getInstance().getControler(1);
    ASSERT_NE(profiles, nullptr);
    // Goes from the printer's number to its colour profiles and from there to the default one.
    // That profile's ink type name and colour set name, joined by one space, make up the text
    // expected in the ink set field.
    const auto profile = profiles->getProfileInfo(profiles->getDefaultProfileCode());
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(ink->getFieldText(QString::fromLatin1(Ink040201::FLD_INKSET)),
              profile->getString(QStringLiteral("InkTypeName")) + QLatin1Char(' ')
                  + profile->getString(QStringLiteral("ColorsetName")));
    QStringList named;
    for (InkComponent *row : ink->getInkRows()) {
        EXPECT_EQ(row->queryLook().iPercent, -1) << "no level on a port that reports none";
        // A slot the set has no ink for is left blank, not called an unknown ink.
        EXPECT_NE(row->queryLook().sName, literal("v000")) << test::str(row->getNumberText());
        // Blank slots are left out of the list, so its size counts the rows that name an ink. Four
        // inks on each of two head sets make 8, and one slot named by mistake would give 9.
        if (!row->queryLook().sName.isEmpty())
            named << row->queryLook().sName;
    }
    EXPECT_EQ(named.size(), 2 * 4) << "the four inks of the set on each head set";
    EXPECT_TRUE(named.contains(QStringLiteral("Cyan"))) << test::str(named.join(u','));
    EXPECT_TRUE(named.contains(QStringLiteral("Black"))) << test::str(named.join(u','));

    EXPECT_FALSE(made->getRefreshButton()->isEnabled());
    ASSERT_NE(made->getNoStatusLabel(), nullptr);
    EXPECT_EQ(made->getNoStatusLabel()->text(), literal("c349"));
    // The comparison above would also hold if the text were empty on both sides; this makes sure
    // that the operator really gets a reason.
    EXPECT_FALSE(made->getNoStatusLabel()->text().isEmpty());
    EXPECT_EQ(made->getRefreshButton()->toolTip(), literal("c349"));
}

// Three models stand for three ways of numbering: 030201 goes over to letters after 8, 010501
// counts on in figures and numbers its second head set backwards, and 040201 counts plainly.
TEST_F(StatusPanelTest, InkRowsAreNumberedByTheModelsFamily)
{
    addPrinter(1, "030201", true, plainSim());
    addPrinter(2, "010501", true, plainSim());
    addPrinter(3, "040201", true, plainSim());
    loadPrinters();
    const auto numbers = [](AbInkPanel *tab) {
        QStringList texts;
        for (InkComponent *row : tab->getInkRows())
            texts << row->getNumberText();
        return texts;
    };
    for (int printerNo : {1, 2, 3}) {
        SCOPED_TRACE(printerNo);
        AbPrnStatPanel *made = panel(printerNo);
        ASSERT_NE(made, nullptr);
        auto *ink = qobject_cast<AbInkPanel *>(made->getTabPanel(QStringLiteral("pl___t102")));
        ASSERT_NE(ink, nullptr);
        const AbPrnStatControler &controler = status(printerNo);
        // The counts are taken from the controller and not written down, so the expected numbers
        // follow the model's own slots and head sets.
        const int slotCount = controler.getInkSlotCount();
        const int heads = controler.getMaxHeadsetCount();
        const int inks = controler.getMaxHeadsetInkCount();
        // With eight slots or fewer the rule for the ninth slot would not be reached, and neither
        // the letters of printer 1 nor the plain figures of printer 2 would be tested.
        if (printerNo != 3) {
            ASSERT_GT(slotCount, 8);
        }
        ASSERT_EQ(ink->getInkRows().size(), slotCount);
        QStringList expected;
        // Slots count from 0 and the texts from 1. For printer 1, s = 7 gives 8, s = 8 gives A and
        // s = 9 gives B; the other two have 9 and 10 in those places.
        for (int s = 0; s < slotCount; ++s)
            expected << (printerNo == 1 && s >= 8 ? QString(QChar(u'A' + (s - 8)))
                                                  : QString::number(s + 1));
        // The rows read in slot order from the top.
        EXPECT_EQ(numbers(ink), expected);
        if (printerNo == 2 && heads == 2) {
            // The second head set is numbered from the back: its ink a is slot N - a.
            for (int a = 0; a < inks; ++a) {
                // The rows are found by object name, with the ink counted from 1 and then the head
                // set. With 16 slots, ink 1 of the second set is numbered 16 and ink 2 is 15. As
                // the numbers still rise from top to bottom, ink 1 of that set is the lowest row.
                const auto *row = ink->findChild<InkComponent *>(
                    QStringLiteral("cp____ink%1_2").arg(a + 1));
                ASSERT_NE(row, nullptr);
                EXPECT_EQ(row->getNumberText(), QString::number(slotCount - a));
            }
        }
    }
}

// Each ink row sits in a thin grey box and writes in the application's font, whatever font the
// scroll pane it lies in takes from the settings, on every kind of ink tab.
TEST_F(StatusPanelTest, InkRowsAreBoxedInGreyAndWriteInTheApplicationsFont)
{
    // The font of a widget class belongs to the whole application and outlives this test, so the
    // present one is kept here to be put back at the end.
    const QFont paneFont = QApplication::font("QScrollArea");
    QFont larger = QApplication::font();
    // Six points above the application's font, so that a row which took over the scroll area's
    // font can be told from one that did not.
    larger.setPointSize(larger.pointSize() + 6);
    QApplication::setFont(larger, "QScrollArea");
    // A model whose port reads the status and one on a File port.
    addPrinter(1, "040201", true);
    addPrinter(2, "010401", false);
    loadPrinters();
    for (int printerNo : {1, 2}) {
        SCOPED_TRACE(printerNo);
        AbPrnStatPanel *made = panel(printerNo);
        ASSERT_NE(made, nullptr);
        auto *ink = showTab<AbInkPanel>(made, AbPrnStatPanel::PNL_INK);
        ASSERT_NE(ink, nullptr);
        const QList<InkComponent *> rows = ink->getInkRows();
        ASSERT_FALSE(rows.isEmpty());
        for (InkComponent *row : rows) {
            EXPECT_EQ(row->font(), QApplication::font());
            // The box is a separate frame around the row: the row's parent draws the border, and
            // the row itself is only asked for its font.
            auto *box = qobject_cast<QFrame *>(row->parentWidget());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->frameShape(), QFrame::Box);
            const QImage drawn = box->grab().toImage();
            ASSERT_FALSE(drawn.isNull());
            // Samples the outermost pixel halfway down the left side and halfway along the top,
            // well away from the corners. The line must therefore lie on the very edge of the box
            // and have exactly this grey.
            EXPECT_EQ(drawn.pixelColor(0, drawn.height() / 2), QColor(0xa0, 0xa0, 0xa0));
            EXPECT_EQ(drawn.pixelColor(drawn.width() / 2, 0), QColor(0xa0, 0xa0, 0xa0));
        }
    }
    QApplication::setFont(paneFont, "QScrollArea");
}

TEST_F(StatusPanelTest, TwoInkSetsOnAFilePortAreGivenByHand)
{
    addPrinter(1, "010401", false);
    loadPrinters();
    // Switched on before the panel is made, so that the panel has something to correct: on a File
    // port it must set the automatic mode to off in the set-up itself, and not just disable the
    // button.
    setupOf(1)->set(QString::fromLatin1(Setup::KEY_AUTO_INKSET), true);
    AbPrnStatPanel *made = panel(1);
    ASSERT_NE(made, nullptr);
    auto *ink = showTab<Ink010401>(made, AbPrnStatPanel::PNL_INK);
    ASSERT_NE(ink, nullptr);
    const gui::ComponentMapper &widgets = ink->getComponentMapper();
    const auto button = [&](const char *key) {
        return widgets.getComponentAs<QAbstractButton>(QString::fromLatin1(key));
    };
    EXPECT_FALSE(setupOf(1)->getBoolean(QString::fromLatin1(Setup::KEY_AUTO_INKSET)));
    EXPECT_TRUE(button(Ink010401::RDB_MANUAL)->isChecked());
    EXPECT_FALSE(button(Ink010401::RDB_AUTO)->isEnabled());
    auto *rear = widgets.getComponentAs<QComboBox>(QString::fromLatin1(Ink010401::CMB_REAR));
    ASSERT_NE(rear, nullptr);
    EXPECT_TRUE(rear->isEnabled());
    ASSERT_GE(rear->count(), 2);
    // Choosing an ink set goes into the set-up table and the saved file at once; the trailing
    // entry of the automatic mode names none and changes nothing.
    const settings::DbRecords &inksets = status(1).getInksets();
    rear->setCurrentIndex(1);
    // Entry n of the box stands for record n of the ink sets, so entry 1 is checked against record
    // 1. The choice made in the rear box is stored as ink type 0 of the set-up.
    const int chosen = inksets.getRecord(1).getInteger(QStringLiteral("InkTypeCode"));
    EXPECT_EQ(setupOf(1)->getInktype(0), chosen);
    EXPECT_EQ(rear->itemText(rear->count() - 1), literal("v000"));
    rear->setCurrentIndex(rear->count() - 1);
    EXPECT_EQ(setupOf(1)->getInktype(0), chosen);
    // The test itself calls no save, so what the file holds was written by the panel, including
    // the automatic mode that it switched off.
    QFile saved(setupOf(1)->getPath());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("AutoInkset=false"));
}

// Works the media tab from both ends: values go in through the spinners, as an operator's would,
// and are read back from the printer's set-up table.
class MediaPanelTest : public StatusPanelFixture {
protected:
    // Gives null when there is no panel or its media tab is of another type, so callers assert on
    // the result before using it.
    AbMediaPanel *mediaOf(int printerNo)
    {
        AbPrnStatPanel *made = panel(printerNo);
        return made ? showTab<AbMediaPanel>(made, AbPrnStatPanel::PNL_MDA) : nullptr;
    }
    // Takes millimetres. The key must name a spinner of the panel, as the result is used
    // unchecked. Running the events here lets queued work finish before the caller reads the
    // set-up.
    static void enter(AbMediaPanel *media, const char *spinner, double mm)
    {
        media->getSpinner(spinner)->getSpinner()->setLength(mm);
        QCoreApplication::processEvents();
    }
    // Reads the table and not the spinner, so a value that is merely displayed does not pass for a
    // stored one.
    double stored(int printerNo, const char *key)
    {
        return setupOf(printerNo)->getDouble(QString::fromLatin1(key));
    }
};

TEST_F(MediaPanelTest, ANarrowingMediaTakesItsWidthFromTheMarginsOnce)
{
    struct Case {
        double left;
        double right;
        double leftAfter;
        double rightAfter;
    };
    // The media narrows from 1000 to 900. The left margin gives up those 100 but stops at 0: 150
    // becomes 50, 60 and 30 become 0. The right margin is only cut to the new width: 950 becomes
    // 900 and 400 stays. The first case would show a double subtraction, as its left margin would
    // then end at 0 and not at 50.
    const Case cases[] = {
        {150, 950, 50, 900},
        {60, 950, 0, 900},
        {30, 400, 0, 400},
    };
    addPrinter(1, "010501", false);
    loadPrinters();
    AbMediaPanel *media = mediaOf(1);
    ASSERT_NE(media, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.left);
        const auto setup = setupOf(1);
        // Each round starts again from 1000, as the one before left 900 behind. These values go
        // straight into the table, and forceDisp makes the panel take them up, so that its
        // reference width is 1000 before the new width is entered.
        setup->set(QString::fromLatin1(Setup::KEY_USER_MEDIA_WIDTH), 1000.0);
        setup->set(QString::fromLatin1(Setup::KEY_MARGIN_LEFT), c.left);
        setup->set(QString::fromLatin1(Setup::KEY_MARGIN_RIGHT), c.right);
        media->forceDisp();
        EXPECT_EQ(media->getReferenceWidth(), 1000.0);
        enter(media, AbMediaPanel::SPN_WIDTH, 900);
        EXPECT_EQ(stored(1, Setup::KEY_USER_MEDIA_WIDTH), 900.0);
        EXPECT_EQ(stored(1, Setup::KEY_MARGIN_LEFT), c.leftAfter);
        EXPECT_EQ(stored(1, Setup::KEY_MARGIN_RIGHT), c.rightAfter);
        // The spinner has to follow the stored margin, although the operator changed only the
        // width.
        EXPECT_EQ(media->getSpinner(AbMediaPanel::SPN_LEFT)->getLength(), c.leftAfter);
    }
}

TEST_F(MediaPanelTest, EnteredValuesAreHeldToTheirLimitsAndSaved)
{
    addPrinter(1, "010501", false);
    loadPrinters();
    AbMediaPanel *media = mediaOf(1);
    ASSERT_NE(media, nullptr);
    const auto setup = setupOf(1);
    // Writes the starting values past the spinners and then has the panel draw them. With a width
    // of 1000 and a left margin of 30, there is room for a right margin of 970.
    setup->set(QString::fromLatin1(Setup::KEY_USER_MEDIA_WIDTH), 1000.0);
    setup->set(QString::fromLatin1(Setup::KEY_MARGIN_LEFT), 30.0);
    setup->set(QString::fromLatin1(Setup::KEY_MARGIN_RIGHT), 0.0);
    media->forceDisp();
    // Entered width: the length is not known.
    EXPECT_EQ(media->getFieldText(QString::fromLatin1(AbMediaPanel::FLD_LENGTH)), literal("c326"));

    struct Case {
        const char *spinner;
        double entered;
        const char *key;
        double stored;
    };
    const double maximum = status(1).getModelProperty()->getDouble(QStringLiteral("MAX_MediaScanSize"));
    // The start width has to lie below the model's maximum, so that the last case widens the
    // media. A narrowing would change the margins as well.
    ASSERT_GT(maximum, 1000);
    // The order matters, as each case starts from what the one before stored. Right 2000 is held
    // to 1000 - 30 = 970, then right becomes 500, and so left 900 is held to 1000 - 500 = 500. The
    // width comes last because it changes the room for both margins.
    const Case cases[] = {
        {AbMediaPanel::SPN_RIGHT, 2000, Setup::KEY_MARGIN_RIGHT, 970},
        {AbMediaPanel::SPN_RIGHT, 500, Setup::KEY_MARGIN_RIGHT, 500},
        {AbMediaPanel::SPN_LEFT, 900, Setup::KEY_MARGIN_LEFT, 500},
        {AbMediaPanel::SPN_WIDTH, maximum + 500, Setup::KEY_USER_MEDIA_WIDTH, maximum},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entered);
        enter(media, c.spinner, c.entered);
        EXPECT_EQ(stored(1, c.key), c.stored);
        // The spinner must fall back to the limit too, or the operator would go on seeing a value
        // that was not stored.
        EXPECT_EQ(media->getSpinner(c.spinner)->getLength(), c.stored);
    }
    // A left margin beyond the width leaves no room for a right one.
    setup->set(QString::fromLatin1(Setup::KEY_MARGIN_LEFT), maximum + 100);
    enter(media, AbMediaPanel::SPN_RIGHT, 10);
    EXPECT_EQ(stored(1, Setup::KEY_MARGIN_RIGHT), 0.0);

    // Every change is in the saved set-up file at once.
    enter(media, AbMediaPanel::SPN_WIDTH, 1200);
    // Reads the file from disk with no save called by the test. The whole number is written
    // without decimals.
    QFile saved(setup->getPath());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("UserMediaWidth=1200"));
}

TEST_F(MediaPanelTest, DetectedWidthNeedsAPortThatReadsStatus)
{
    addPrinter(1, "010501", false);
    // Two rolls on a total width of 1600. The Media object is replaced as a whole, so this
    // simulation gives no media length.
    QJsonObject twin = plainSim();
    twin.insert(QStringLiteral("Media"),
                QJsonObject{{QStringLiteral("Width"), 1600}, {QStringLiteral("Count"), 2},
                            {QStringLiteral("LeftOrigin"), 900}, {QStringLiteral("RightWidth"), 700}});
    addPrinter(2, "010501", true, twin);
    loadPrinters();
    // Switched on before the tab is made. On a port that reads no status the panel must turn it
    // off in the set-up, and the operator's own width is then the choice that is checked.
    setupOf(1)->set(QString::fromLatin1(Setup::KEY_AUTO_MEDIA_WIDTH), true);
    AbMediaPanel *onFile = mediaOf(1);
    ASSERT_NE(onFile, nullptr);
    const auto button = [](AbMediaPanel *media, const char *key) {
        return media->getComponentMapper().getComponentAs<QAbstractButton>(QString::fromLatin1(key));
    };
    EXPECT_FALSE(setupOf(1)->getBoolean(QString::fromLatin1(Setup::KEY_AUTO_MEDIA_WIDTH)));
    EXPECT_TRUE(button(onFile, AbMediaPanel::RDB_USER)->isChecked());
    EXPECT_FALSE(button(onFile, AbMediaPanel::RDB_AUTO)->isEnabled());

    // Two rolls on a twin-roll printer with the detected width: the margins are not the
    // operator's, and the picture writes the gap between the rolls in red.
    setupOf(2)->set(QString::fromLatin1(Setup::KEY_AUTO_MEDIA_WIDTH), true);
    AbPrnStatPanel *twinPanel = panel(2);
    ASSERT_NE(twinPanel, nullptr);
    auto *twinRoll = showTab<AbMediaPanel>(twinPanel, AbPrnStatPanel::PNL_MDA);
    ASSERT_NE(twinRoll, nullptr);
    refresh(twinPanel);
    EXPECT_TRUE(button(twinRoll, AbMediaPanel::RDB_AUTO)->isChecked());
    EXPECT_FALSE(twinRoll->getSpinner(AbMediaPanel::SPN_LEFT)->getSpinner()->isEnabled());
    EXPECT_FALSE(twinRoll->getSpinner(AbMediaPanel::SPN_RIGHT)->getSpinner()->isEnabled());
    using Text = MediaImagePanel::SizeText;
    // The three texts add up to the simulated width: 700 + 200 + 700 = 1600. Taking the left
    // origin of 900 from 1600 leaves 700 for one roll, and taking the right roll's 700 from 900
    // leaves the gap of 200.
    EXPECT_EQ(twinRoll->getImage()->querySizeTexts(),
              (QList<Text>{Text{QStringLiteral("700"), Qt::blue}, Text{QStringLiteral("200"), Qt::red},
                           Text{QStringLiteral("700"), Qt::blue}}));
    EXPECT_EQ(twinRoll->getFieldText(QString::fromLatin1(AbMediaPanel::FLD_LENGTH)),
              foundation::PrnStatLiteral::getMediaHeightString(status(2).getValidFeed()));
}

TEST_F(MediaPanelTest, ARefreshShowsTheWidthThePrinterNowReports)
{
    addPrinter(1, "010501", true, plainSim());
    loadPrinters();
    setupOf(1)->set(QString::fromLatin1(Setup::KEY_AUTO_MEDIA_WIDTH), true);
    AbPrnStatPanel *made = panel(1);
    ASSERT_NE(made, nullptr);
    auto *media = showTab<AbMediaPanel>(made, AbPrnStatPanel::PNL_MDA);
    ASSERT_NE(media, nullptr);
    using Text = MediaImagePanel::SizeText;
    // The panel stays open through both rounds. The first width equals that of the plain
    // simulation, so it is the second round that shows a changed width coming through.
    for (int width : {1600, 1400}) {
        SCOPED_TRACE(width);
        QJsonObject sim = plainSim();
        sim.insert(QStringLiteral("Media"),
                   QJsonObject{{QStringLiteral("Width"), width}, {QStringLiteral("Length"), 50000},
                               {QStringLiteral("Count"), 1}});
        writeSim(1, sim);
        refresh(made);
        EXPECT_EQ(media->getImage()->querySizeTexts(),
                  (QList<Text>{Text{QString::number(width), Qt::blue}}));
        // The reference width must follow along with the picture. If it stayed at 1600, the panel
        // would go on reckoning with media that is no longer loaded.
        EXPECT_EQ(media->getReferenceWidth(), double(width));
    }
}

TEST_F(MediaPanelTest, ThePictureWritesInchesWithOneDecimal)
{
    EXPECT_EQ(MediaImagePanel::querySizeText(1000, false), QStringLiteral("1000"));
    EXPECT_EQ(MediaImagePanel::querySizeText(1000, true),
              foundation::SizeCalc::convMmToInchStr(1000, 1));
    // 1000 / 25.4 is 39.37, which one decimal makes 39.4. The fixed text pins the result, as the
    // comparison before it would also hold if the conversion itself were off.
    EXPECT_EQ(MediaImagePanel::querySizeText(1000, true), QStringLiteral("39.4"));
}

TEST_F(StatusPanelTest, HeaterUnitsAndTheirTexts)
{
    struct Text {
        int state;
        int temperature;
        QString shown;
    };
    // In state 0 the temperature decides: -1 shows nothing, 0 has a text of its own and 45 is
    // written with its unit. In state 1 nothing is shown, even with 45 given.
    const Text texts[] = {
        {0, -1, QString()},
        {0, 0, literal("s041")},
        {0, 45, QStringLiteral("45 ") + literal("u021")},
        {1, 45, QString()},
    };
    for (const Text &t : texts)
        EXPECT_EQ(HeaterUnitPanel::queryTemperatureText(t.state, t.temperature), t.shown)
            << t.state << " " << t.temperature;

    const QJsonArray heaters{QJsonObject{{QStringLiteral("Temperature"), 40}},
                             QJsonObject{{QStringLiteral("Temperature"), 0}},
                             QJsonObject{{QStringLiteral("Temperature"), 45}}};
    QJsonObject sim = plainSim();
    sim.insert(QStringLiteral("Heaters"), heaters);
    addPrinter(1, "010501", true, sim);
    addPrinter(2, "010501", true, sim);
    loadPrinters();
    // Set before the panel is made, as the units are counted on it without a refresh. Both
    // printers are the same model with the same three simulated heaters, so the fourth unit comes
    // from this property.
    status(2).getModelProperty()->set(
        QString::fromLatin1(settings::AbPropModel::KEY_S_EXTERNAL_HEATER), true);
    AbPrnStatPanel *four = panel(2);
    ASSERT_NE(four, nullptr);
    auto *external = qobject_cast<AbHeaterPanel *>(four->getTabPanel(QStringLiteral("pl___t101")));
    ASSERT_NE(external, nullptr);
    EXPECT_EQ(external->getUnits().size(), 4);
    // Set back before the next panel is made: printer 1 is of the same model and is expected to
    // have three units.
    status(2).getModelProperty()->set(
        QString::fromLatin1(settings::AbPropModel::KEY_S_EXTERNAL_HEATER), false);

    AbPrnStatPanel *three = panel(1);
    ASSERT_NE(three, nullptr);
    auto *heater = showTab<AbHeaterPanel>(three, AbPrnStatPanel::PNL_HTR);
    ASSERT_NE(heater, nullptr);
    ASSERT_EQ(heater->getUnits().size(), 3);
    // The simulation already holds temperatures, but without a reading the units must show none of
    // them.
    for (HeaterUnitPanel *unit : heater->getUnits())
        EXPECT_EQ(unit->getTemperatureText(), QString());
    refresh(three);
    // The texts stand in the order of the simulated heaters: 40, 0 and 45. The heater at 0 gets
    // the text for that case and not a figure with a unit.
    const QStringList shown{QStringLiteral("40 ") + literal("u021"), literal("s041"),
                            QStringLiteral("45 ") + literal("u021")};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(heater->getUnits()[i]->getTemperatureText(), shown[i]) << i;
    EXPECT_EQ(heater->getUnits()[0]->getTitle(), literal("p403"));
}

TEST_F(StatusPanelTest, AnEventForAnotherTabWaitsUntilThatTabIsShown)
{
    addPrinter(1, "010501", true, plainSim());
    loadPrinters();
    AbPrnStatPanel *made = panel(1);
    ASSERT_NE(made, nullptr);
    // Puts the ink tab in front, so that the version tab is made but hidden when the reading comes
    // in.
    showTab(made, AbPrnStatPanel::PNL_INK);
    auto *version = qobject_cast<VersionPanel *>(made->getTabPanel(QStringLiteral("pl___c842")));
    ASSERT_NE(version, nullptr);
    // Reads once and runs the events, so the news of the reading has been delivered before the
    // field is checked. A field that is still empty then means that the hidden tab held back.
    ASSERT_TRUE(status(1).refreshStatus(nullptr));
    QCoreApplication::processEvents();
    EXPECT_EQ(version->getFieldText(QStringLiteral("xf____301")), QString());
    // There is no second reading: showing the tab is enough for it to draw the one already made.
    showTab(made, AbPrnStatPanel::PNL_VER);
    EXPECT_EQ(version->getFieldText(QStringLiteral("xf____301")), QStringLiteral("VX-300"));
}

} // namespace
} // namespace kelp::printers::paneltest
