// The colour replacement tables' bench: the colour tab's installation with a replacement preset
// of the V2 profile (output inks C, M, Y, K) opened through the registry, a small page of two
// spot colours and two vector colours, and a view that records what the tabler shows.
#pragma once

#include "ColorTestSupport.h"

#include "color/ColorUtil.h"
#include "color/IfReplaceTable.h"
#include "color/ReplaceTableModel.h"
#include "color/ReplaceTabler.h"

#include "printsettings/ColorReplaceControlers.h"
#include "printsettings/PropColorReplace.h"
#include "settings/PropEditorWindow.h"

#include <QtTest/QSignalSpy>

namespace kelp::color::replacetest {

using printsettings::PropColorReplace;
using Inks = PropColorReplace::Inks;
using Lab = PropColorReplace::Lab;

// The page: spot 1 "Red" and spot 2 "Blue"; vector colours kVector1 and kVector2.
constexpr std::int32_t kSpotRed = ColorUtil::toKcmy(0, 0, 255, 255);
constexpr std::int32_t kSpotBlue = ColorUtil::toKcmy(0, 255, 255, 0);
constexpr std::int32_t kVector1 = ColorUtil::toKcmy(255, 128, 0, 0);
constexpr std::int32_t kVector2 = ColorUtil::toKcmy(0, 10, 20, 30);
// A colour value the page does not hold.
constexpr std::int32_t kElsewhere = ColorUtil::toKcmy(0, 1, 1, 1);

// Remembers the models shown and the repaints asked for.
class RecordingTable final : public IfReplaceTable {
public:
    void setReplaceTableModel(ReplaceTableModel *model) override
    {
        pShown = model;
        ++nShown;
    }
    void initTableColumns() override { ++nColumns; }
    void repaintTable() override { ++nRepaint; }

    ReplaceTableModel *pShown = nullptr;
    int nShown = 0;
    int nColumns = 0;
    int nRepaint = 0;
};

class ReplaceBench : public colortest::ColorFixture {
protected:
    ReplaceBench() { settings::PropEditorWindow::disposeInstance(); }
    ~ReplaceBench() override { settings::PropEditorWindow::disposeInstance(); }

    // An empty preset named name with the output inks C, M, Y, K.
    std::shared_ptr<PropColorReplace> preset(const QString &name)
    {
        writeFile(i_oDir.path() + QStringLiteral("/Adjust/Replace/010501/") + colortest::kV2Profile +
                      QStringLiteral("_0000/") + name + QStringLiteral(".properties"),
                  "_VERSION=1.03\nProfileName=" + colortest::kV2Profile.toLatin1() +
                      "\nSpecialInkset=0\nMultiColorInk=1,2,3,4\nMultiColorInkCount=4\n");
        std::shared_ptr<PropColorReplace> opened =
            printsettings::ColorReplaceControlers::getInstance().getControler(1)->getProperty(
                colortest::kV2Profile, std::nullopt, name);
        EXPECT_TRUE(opened) << name.toStdString();
        return opened;
    }

    static ReplaceTabler::SpotNames spotNames()
    {
        return {{1, QStringLiteral("Red")}, {2, QStringLiteral("Blue")}};
    }
    static ReplaceTabler::SpotColors spotColors() { return {{1, kSpotRed}, {2, kSpotBlue}}; }

    // Waits for the tabler's next listing to reach its tables.
    static bool listed(ReplaceTabler &tabler, QSignalSpy &spy)
    {
        Q_UNUSED(spy);
        return test::waitUntil([&] { return !tabler.isListing(); });
    }

    static QString cell(const ReplaceTableModel &model, int row, const char *key)
    {
        return model.getReplace(row).value_or(ReplaceInfo()).getString(key);
    }
};

} // namespace kelp::color::replacetest
