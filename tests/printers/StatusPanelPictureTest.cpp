// Every tab family of the printer status panel as an operator sees it, in millimetres and in
// inches: each shown text is defined, and with KELP_SCREENSHOT_DIR set each tab is saved as a
// picture.
#include "StatusPanelTestSupport.h"

#include "settings/XmlEnv.h"

#include "gui/LengthUnit.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

namespace kelp::printers::paneltest {
namespace {

// One set of readings rich enough for every kind of tab: versions, general values, media, sixteen
// inks, ink sets and three heaters. All printers of the test share it, so the tabs differ by model
// and not by data.
QJsonObject richSim()
{
    QJsonArray inks;
    // The eight levels repeat over sixteen cartridges, so i = 8 gets 80 again. They mix ordinary
    // levels with 2, 1, 0 and -1. Only the first four cartridges have a capacity other than 0.
    const int percents[] = {80, 55, 2, 1, 0, 95, -1, 40};
    for (int i = 0; i < 16; ++i)
        inks.append(QJsonObject{{QStringLiteral("Percent"), percents[i % 8]},
                                {QStringLiteral("Color"), i % 4 + 1},
                                {QStringLiteral("Capacity"), i < 4 ? 440 : 0}});
    return QJsonObject{
        {QStringLiteral("Online"), true},
        {QStringLiteral("Versions"),
         QJsonObject{{QStringLiteral("Model"), QStringLiteral("VX-300")},
                     {QStringLiteral("Engine"), QStringLiteral("2.10")},
                     {QStringLiteral("Command"), QStringLiteral("VQX")},
                     {QStringLiteral("CommandVersion"), QStringLiteral("3")}}},
        {QStringLiteral("General"),
         QJsonObject{{QStringLiteral("PrintLength"), 120000}, {QStringLiteral("HeadGap"), 1.5},
                     {QStringLiteral("Wiper"), 1}}},
        {QStringLiteral("Media"),
         QJsonObject{{QStringLiteral("Width"), 1600}, {QStringLiteral("Length"), 50000},
                     {QStringLiteral("Thickness"), 0.2}, {QStringLiteral("Count"), 1},
                     {QStringLiteral("Residual"), 45000}}},
        {QStringLiteral("Inks"), inks},
        {QStringLiteral("Inksets"), QJsonArray{QStringLiteral("ES3"), QStringLiteral("SS21")}},
        {QStringLiteral("Heaters"),
         QJsonArray{QJsonObject{{QStringLiteral("Temperature"), 40}},
                    QJsonObject{{QStringLiteral("Temperature"), 0}},
                    QJsonObject{{QStringLiteral("Temperature"), 45}}}},
    };
}

// The parameter is the length unit; the whole test body runs once for each value on a fixture of
// its own.
class StatusPanelPictureTest : public StatusPanelFixture,
                               public ::testing::WithParamInterface<int> {};

TEST_P(StatusPanelPictureTest, EveryTabFamilyShowsDefinedTexts)
{
    const int unit = GetParam();
    // Set before any printer or panel exists. The assert makes sure that the gui takes its unit
    // from the settings, as otherwise both runs could check the same one.
    i_pEnv->setLengthUnit(unit);
    ASSERT_EQ(gui::LengthUnit::current(), unit);
    struct Printer {
        const char *model;
        bool statusPort;
    };
    // Together: four general, four ink, three media and three heater families, and the version.
    const Printer printers[] = {
        {"050101", true}, {"010301", true}, {"010401", true}, {"010501", true},
        {"040201", true}, {"030201", true}, {"010201", false},
    };
    // Printers are numbered from 1 in array order. The loop that shows the panels counts the same
    // way again, so a number means the same model in both.
    int printerNo = 0;
    for (const Printer &p : printers)
        addPrinter(++printerNo, p.model, p.statusPort, richSim());
    loadPrinters();
    // Empty when the variable is not set: the texts are then checked and no picture is written.
    const QString dir = qEnvironmentVariable("KELP_SCREENSHOT_DIR");
    int shown = 0;
    printerNo = 0;
    for (const Printer &p : printers) {
        SCOPED_TRACE(p.model);
        ++printerNo;
        AbPrnStatPanel *made = panel(printerNo);
        ASSERT_NE(made, nullptr);
        made->resize(560, 420);
        made->show();
        if (p.statusPort)
            refresh(made);
        for (const QString &key : made->getTabKeys()) {
            SCOPED_TRACE(test::str(key));
            made->changeCurrentTab(key);
            // Lets the events queued by the tab change run, so that texts and picture are taken
            // afterwards.
            QCoreApplication::processEvents();
            QStringList texts;
            // The search goes through the whole widget tree, so the labels of tabs that are not in
            // front are gathered too.
            for (const QLabel *label : made->findChildren<QLabel *>())
                texts << label->text();
            for (const QAbstractButton *button : made->findChildren<QAbstractButton *>())
                texts << button->text();
            for (int i = 0; i < made->getTabbedPane()->count(); ++i)
                texts << made->getTabbedPane()->tabText(i);
            for (const QString &text : texts)
                EXPECT_FALSE(text.contains(QStringLiteral("Undefined"))) << test::str(text);
            if (!dir.isEmpty()) {
                // Succeeds when the directory is already there, so it can run for each tab. A
                // picture is named by unit, model and tab key, as in
                // panel-inch-010501-pl___t100.png.
                QDir().mkpath(dir);
                made->grab().save(dir + QStringLiteral("/panel-%1-%2-%3.png")
                                            .arg(unit == gui::LengthUnit::IDX_UNIT_LEN_INCH
                                                     ? QStringLiteral("inch")
                                                     : QStringLiteral("mm"),
                                                 QString::fromLatin1(p.model), key));
            }
            ++shown;
        }
        made->hide();
    }
    // Without this check the test would pass unseen if no panel had a tab, as the inner loop would
    // then check nothing.
    EXPECT_GT(shown, 0);
}

INSTANTIATE_TEST_SUITE_P(Units, StatusPanelPictureTest,
                         ::testing::Values(gui::LengthUnit::IDX_UNIT_LEN_MM,
                                           gui::LengthUnit::IDX_UNIT_LEN_INCH));

} // namespace
} // namespace kelp::printers::paneltest
