// The special-colour tabs' extra inks come from the editor's printer's last status reading: a
// simulated printer (the VexPrnStat7 stand-in) on a port that reads status reports its ink
// slots, and the inks loaded in them that are special inks (codes 9 to 128) form the list, in
// slot order. Without a reading nothing is substituted, and nothing is read from the device for it.
#include "../settings/PrinterTestSupport.h"

#include "color/SpecialInkList.h"
#include "color/ui/SpecialColorAdjustPanel.h"

#include "editor/EditorControler.h"

#include "settings/AbPrnStat.h"

#include "foundation/logging/OutPortLiteral.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

#include <gtest/gtest.h>

namespace kelp::color {
namespace {

class SpecialInkStatusTest : public settings::printertest::PrinterFixture {
protected:
    SpecialInkStatusTest()
    {
        writeRegistration(QStringLiteral("Printer_01.properties"), QStringLiteral("010501"),
                          QStringLiteral("Alpha"), foundation::OutPortLiteral::PORT_USB2);
        EXPECT_TRUE(i_oRegistry.load(std::nullopt));
        editor::EditorControler::disposeInstance();
        SpecialColorSources::setLookup({});
    }
    ~SpecialInkStatusTest() override { editor::EditorControler::disposeInstance(); }

    // A printer whose slots hold inks of these colour codes, in slot order.
    void simulate(const QList<int> &colours)
    {
        QJsonArray inks;
        for (int colour : colours)
            inks.append(QJsonObject{{QStringLiteral("Type"), 1},
                                    {QStringLiteral("Color"), colour},
                                    {QStringLiteral("Percent"), 80}});
        writeSim(1, QJsonObject{{QStringLiteral("Online"), true},
                                {QStringLiteral("Versions"),
                                 QJsonObject{{QStringLiteral("Model"), QStringLiteral("VX-300")}}},
                                {QStringLiteral("Inksets"), QJsonArray{QStringLiteral("ES3")}},
                                {QStringLiteral("Inks"), inks}});
    }
};

TEST_F(SpecialInkStatusTest, ExtraInksComeFromTheLastStatusReading)
{
    settings::AbPrnStatControler *status = settings::PrnStatControlers::getInstance().getControler(1);
    ASSERT_NE(status, nullptr);
    const int slotCount = status->getInkSlotCount();
    ASSERT_GE(slotCount, 6) << "the model has too few ink slots for the cases";
    editor::EditorControler::getInstance().setPrinterNo(1);

    // No reading yet: nothing to substitute, however the printer is loaded (the controller's
    // blank record lists no ink).
    simulate({1, 2, 3, 4, 20, 30});
    const std::optional<QList<int>> unread = SpecialColorSources::of().printerInks;
    EXPECT_TRUE(!unread || unread->isEmpty()) << unread->size();

    struct Case {
        const char *name;
        QList<int> slotColours;
        QList<int> extra;
    };
    const Case cases[] = {
        {"ProcessInksOnly", {1, 2, 3, 4}, {}},
        {"SpecialInksInSlotOrder", {1, 2, 40, 3, 4, 20}, {40, 20}},
        {"OnlyCodes9To128", {8, 9, 128, 129, 131, 136}, {9, 128}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        simulate(c.slotColours);
        ASSERT_TRUE(status->refreshStatus(nullptr));
        ASSERT_NE(status->getStatus(), nullptr);
        EXPECT_EQ(SpecialColorSources::of().printerInks, std::optional<QList<int>>(c.extra));
        EXPECT_EQ(SpecialInkList::getPrinterInks(status->getStatus().get()),
                  std::optional<QList<int>>(c.extra));
    }
    // A slot past the model's last is not read.
    QList<int> beyond(slotCount, 1);
    beyond.append(50);
    simulate(beyond);
    ASSERT_TRUE(status->refreshStatus(nullptr));
    EXPECT_EQ(SpecialColorSources::of().printerInks, std::optional<QList<int>>(QList<int>{}));
}

} // namespace
} // namespace kelp::color
