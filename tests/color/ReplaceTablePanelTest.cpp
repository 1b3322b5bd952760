// The colour replacement table panel: column widths from and into the editor window settings,
// header clicks sorting forward and backward, selecting the row of a colour, the operator's
// choice of a row, the display modes and Escape.
#include "ReplaceTestBench.h"

#include "color/IfReplaceTableMediator.h"
#include "color/ui/ReplaceTablePanel.h"

#include "gui/ui/KeyedWidgets.h"
#include "gui/ui/StoppableRadioButton.h"

#include <QtTest/QTest>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>

#include <algorithm>

namespace kelp::color::replacetest {
namespace {

// One reported call, flattened so that whole lists compare with ==. That way a test checks the
// order and number of calls as well as their values. The brace initialisers depend on the field
// order, and omitted fields stay empty or false.
struct Report {
    QString sWhat;
    // Holds the spot index of a "changed" report, but the mode number of a "mode" report.
    std::optional<int> spot = std::nullopt;
    std::optional<int> kcmy = std::nullopt;
    // Means fromTable in a "changed" report and "a point was given" in a "cancel" report.
    bool bFlag = false;
    bool operator==(const Report &) const = default;
};

class RecordingTab final : public IfReplaceTableMediator {
public:
    void reportSelecteReplaceInfo() override { aReport.append({QStringLiteral("chosen")}); }
    void reportSelecteReplaceInfoChanged(std::optional<int> spot, std::optional<int> kcmy,
                                         bool fromTable) override
    {
        aReport.append({QStringLiteral("changed"), spot, kcmy, fromTable});
    }
    void reportCancelSetup(const std::optional<QPoint> &point) override
    {
        aReport.append({QStringLiteral("cancel"), std::nullopt, std::nullopt, point.has_value()});
    }
    void reportChangeDisplayMode(int mode) override
    {
        aReport.append({QStringLiteral("mode"), mode});
    }
    QList<Report> aReport;
};

class ReplaceTablePanelTest : public ReplaceBench {
protected:
    static ReplaceInfo row(std::optional<int> spot, std::int32_t kcmy, const QString &name)
    {
        ReplaceInfo info(spot, kcmy);
        info.put(ReplaceInfo::SPOT, name);
        // The input text is derived from the colour value, so rows that differ in value also sort
        // by that text in the header test.
        info.put(ReplaceInfo::INPUT,
                 ReplaceTabler::getInputText(kcmy, ReplaceTabler::makeTexts({})));
        return info;
    }
    // Spot 3 and a vector colour of the same value, and a second vector colour.
    static void fill(ReplaceTableModel &model)
    {
        // The order matters, because the tests name rows by number: 0 is the spot, 1 is kVector2
        // and 2 is the vector colour. Rows 0 and 2 share kSpotRed, so a lookup by value alone
        // could not tell them apart.
        model.addReplace(row(3, kSpotRed, QStringLiteral("Red")));
        model.addReplace(row(std::nullopt, kVector2, QString()));
        model.addReplace(row(std::nullopt, kSpotRed, QString()));
    }
    static int selectedRow(const ReplaceTablePanel &panel)
    {
        // Gives -1 when no row is selected, which the cases below use as their "no row" value.
        const QModelIndexList rows = panel.getTable()->selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.first().row();
    }
    static QString width(int column, bool gradation = false)
    {
        // The column number is padded to two digits, so column 2 reads "ColorReplaceTableW02". The
        // settings object is shared, so this sees what the panel itself has stored.
        return settings::PropEditorWindow::getInstance().getString(
            (gradation ? QStringLiteral("ColorReplaceGradationTableW%1")
                       : QStringLiteral("ColorReplaceTableW%1"))
                .arg(column, 2, 10, QLatin1Char('0')));
    }
};

TEST_F(ReplaceTablePanelTest, ColumnWidthsComeFromTheSettingsAndGoBackThere)
{
    // The panel receives a pointer to the tab, so the tab is declared first and is destroyed after
    // it.
    RecordingTab tab;
    ReplaceTablePanel panel(&tab, QStringLiteral("pl______t"));
    panel.resize(300, 200);
    ReplaceTableModel normal(ReplaceTabler::TARGET_NORMAL);
    ReplaceTableModel gradation(ReplaceTabler::TARGET_GRADATION);
    QHeaderView *header = panel.getTable()->horizontalHeader();
    panel.setReplaceTableModel(&normal);
    // The colour name column's 70 pixels are widened to its title ("Color name").
    const int name = std::max(70, header->sectionSizeHint(0));
    EXPECT_GE(header->sectionSize(0), header->sectionSizeHint(0));
    EXPECT_EQ((QList<int>{header->sectionSize(0), header->sectionSize(1), header->sectionSize(2)}),
              (QList<int>{name, 150, 170}));
    // Showing a model is enough to store its widths; no column has been dragged yet.
    EXPECT_EQ((QStringList{width(0), width(1), width(2)}),
              (QStringList{QString::number(name), QStringLiteral("150"), QStringLiteral("170")}));
    panel.setReplaceTableModel(&gradation);
    // The title width is asked for again because the header now shows the other model, which has a
    // fourth column.
    EXPECT_EQ((QList<int>{header->sectionSize(0), header->sectionSize(1), header->sectionSize(2),
                          header->sectionSize(3)}),
              (QList<int>{std::max(70, header->sectionSizeHint(0)), 150, 150, 150}));
    EXPECT_EQ(width(3, true), QStringLiteral("150"));

    // The operator widens a column: every width is stored; the stored width comes back.
    header->resizeSection(1, 222);
    // The header signals a resize synchronously, so the new width can be read back without running
    // the event loop.
    EXPECT_EQ(width(1, true), QStringLiteral("222"));
    // The two tables keep separate keys: 222 went to the gradation table and the normal one still
    // has 150.
    EXPECT_EQ(width(1), QStringLiteral("150"));
    panel.setReplaceTableModel(&normal);
    // This changes the setting without going through the header, so the 99 can reach column 2 only
    // when initTableColumns reads the settings again.
    settings::PropEditorWindow::getInstance().set(QStringLiteral("ColorReplaceTableW02"), 99);
    panel.initTableColumns();
    EXPECT_EQ(header->sectionSize(2), 99);
    panel.setReplaceTableModel(&gradation);
    EXPECT_EQ(header->sectionSize(1), 222);
    EXPECT_EQ(gradation.getColumnName(2), QStringLiteral("Output (start)"));
}

TEST_F(ReplaceTablePanelTest, HeaderClicksSortForwardBackwardForwardAndKeepTheSelection)
{
    RecordingTab tab;
    ReplaceTablePanel panel(&tab, QStringLiteral("pl______t"));
    ReplaceTableModel model(ReplaceTabler::TARGET_NORMAL);
    // The rows start as 50, 0 and 100 percent cyan, which is neither sorted order, so the first
    // click has to move rows.
    model.addReplace(row(std::nullopt, ColorUtil::toKcmy(0, 128, 0, 0), QString()));
    model.addReplace(row(std::nullopt, ColorUtil::toKcmy(0, 0, 0, 0), QString()));
    model.addReplace(row(std::nullopt, ColorUtil::toKcmy(0, 255, 0, 0), QString()));
    panel.setReplaceTableModel(&model);
    const std::int32_t half = ColorUtil::toKcmy(0, 128, 0, 0);
    panel.forceSetSelecteReplaceInfo(std::nullopt, half);
    // Drops whatever the set-up reported, so that the final check covers the header clicks alone.
    tab.aReport.clear();

    auto inputs = [&model] {
        QStringList texts;
        for (int r = 0; r < model.getRowCount(); ++r)
            texts << model.getValueAt(r, 1).toString();
        return texts.join(QLatin1Char('|'));
    };
    // The order is that of text, not of numbers: "C:100" comes before "C:50" because '1' sorts
    // before '5'.
    const QString forward = QStringLiteral("C:0 M:0 Y:0 K:0|C:100 M:0 Y:0 K:0|C:50 M:0 Y:0 K:0");
    const QString backward = QStringLiteral("C:50 M:0 Y:0 K:0|C:100 M:0 Y:0 K:0|C:0 M:0 Y:0 K:0");
    QHeaderView *header = panel.getTable()->horizontalHeader();
    for (const QString &expected : {forward, backward, forward}) {
        emit header->sectionClicked(1);
        EXPECT_EQ(inputs(), expected);
        // The selection must follow the colour, not the row number: 50 percent cyan sits in row 2,
        // then row 0, then row 2 again.
        EXPECT_EQ(model.getReplace(selectedRow(panel))->getKcmy(), half);
    }
    // Sorting moves the selected row, but the choice is the same, so the tab must hear nothing.
    EXPECT_TRUE(tab.aReport.isEmpty());
}

TEST_F(ReplaceTablePanelTest, SelectsTheRowOfAColour)
{
    RecordingTab tab;
    ReplaceTablePanel panel(&tab, QStringLiteral("pl______t"));
    ReplaceTableModel model(ReplaceTabler::TARGET_NORMAL);
    fill(model);
    panel.setReplaceTableModel(&model);

    struct Case {
        const char *name;
        std::optional<int> spot;
        std::optional<int> kcmy;
        int row;
    };
    // The first two cases each have a rival row. Spot 3 with kVector2 must give row 0 although row
    // 1 has that value, and kSpotRed without a spot must give row 2 although row 0 has it. Spot -1
    // finds nothing even though kVector2 is listed.
    const Case cases[] = {
        {"SpotByIndexNotByValue", 3, kVector2, 0},
        {"VectorColourNotTheSpotOfThatValue", std::nullopt, kSpotRed, 2},
        {"SpotZeroIsAVectorColour", 0, kVector2, 1},
        {"NegativeSpotMatchesNothing", -1, kVector2, -1},
        {"UnknownColour", std::nullopt, kElsewhere, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with row 1 selected, so an expected -1 shows that the old selection was
        // removed and not just that none was made.
        panel.forceSetSelecteReplaceInfo(std::nullopt, kVector2);
        tab.aReport.clear();
        panel.forceSetSelecteReplaceInfo(c.spot, c.kcmy);
        EXPECT_EQ(selectedRow(panel), c.row);
        // Only a colour without a row is reported back (as not chosen in this table).
        const QList<Report> expected =
            c.row < 0 ? QList<Report>{{QStringLiteral("changed"), c.spot, c.kcmy, false}}
                      : QList<Report>{};
        EXPECT_EQ(tab.aReport, expected);
    }
}

TEST_F(ReplaceTablePanelTest, OperatorChoosesRowsInTheFirstModeOnly)
{
    RecordingTab tab;
    ReplaceTablePanel panel(&tab, QStringLiteral("pl______t"));
    ReplaceTableModel model(ReplaceTabler::TARGET_NORMAL);
    fill(model);
    panel.setReplaceTableModel(&model);
    EXPECT_EQ(panel.getDisplayMode(), ReplaceTablePanel::DSP_IMAGE_USED);
    EXPECT_TRUE(tab.aReport.isEmpty());

    // Selecting through the view stands for the operator's click, and "chosen" must arrive before
    // "changed".
    panel.getTable()->selectRow(0);
    EXPECT_EQ(tab.aReport, (QList<Report>{{QStringLiteral("chosen")},
                                          {QStringLiteral("changed"), 3, kSpotRed, true}}));

    tab.aReport.clear();
    auto *other = gui::KeyedWidgets::radio(panel.getComponentMapper(),
                                           QString::fromLatin1(ReplaceTablePanel::RDO_IMAGE_NOT_USED));
    ASSERT_NE(other, nullptr);
    other->click();
    // Leaving the first mode gives up the chosen row, so an empty "changed" comes before the
    // report of mode 2.
    EXPECT_EQ(tab.aReport,
              (QList<Report>{{QStringLiteral("changed"), std::nullopt, std::nullopt, false},
                             {QStringLiteral("mode"), 2}}));
    tab.aReport.clear();
    // In the second mode a row can still become selected in the view, but the panel must not pass
    // it on.
    panel.getTable()->selectionModel()->select(
        model.index(1, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_TRUE(tab.aReport.isEmpty());

    gui::KeyedWidgets::radio(panel.getComponentMapper(),
                             QString::fromLatin1(ReplaceTablePanel::RDO_IMAGE_USED))
        ->click();
    // Row 1, selected during the second mode, must not turn into the chosen colour on return to
    // the first.
    EXPECT_EQ(panel.getSelectedSpot(), std::nullopt);
    EXPECT_EQ(panel.getSelectedKcmy(), std::nullopt);
    // Only the last report is compared, so earlier ones from this switch are left open.
    EXPECT_EQ(tab.aReport.last(), (Report{QStringLiteral("mode"), 1}));

    tab.aReport.clear();
    // The key goes to the table, not the panel. Escape carries no position, so the flag stays
    // false.
    QTest::keyClick(panel.getTable(), Qt::Key_Escape);
    EXPECT_EQ(tab.aReport, (QList<Report>{{QStringLiteral("cancel")}}));
}

// A listed table beside nothing else, to look at: texts fit, no undefined markers.
TEST_F(ReplaceTablePanelTest, ListedTablePicture)
{
    std::shared_ptr<PropColorReplace> red = preset(QStringLiteral("R"));
    red->setColorNameToInk(QStringLiteral("Red"), Inks{128, 255, 0, 0});
    red->setColorNameToLab(QStringLiteral("Blue"), Lab{50.0f, -20.5f, -3.0f});
    red->setColorValueToInk(kVector1, Inks{0, 0, 0, 255});
    RecordingTab tab;
    ReplaceTablePanel panel(&tab, QStringLiteral("pl______t"));
    ReplaceTabler tabler(&panel, ReplaceTabler::TARGET_NORMAL);
    // The spy is attached before the tabler gets its data, so a finished signal cannot slip by
    // unseen.
    QSignalSpy spy(&tabler, &ReplaceTabler::listingFinished);
    tabler.forceSetInks({1, 2, 3, 4});
    tabler.forceSetProperty(red);
    tabler.forceSetReplaceInfo(spotNames(), spotColors(), {kVector1, kVector2});
    // The checks below need the rows in place, so the test stops here if the listing did not
    // complete.
    ASSERT_TRUE(listed(tabler, spy));
    EXPECT_EQ(panel.getTable()->model()->rowCount(), 3);
    for (const char *key : {ReplaceTablePanel::RDO_IMAGE_USED, ReplaceTablePanel::RDO_IMAGE_NOT_USED})
        EXPECT_FALSE(gui::KeyedWidgets::radio(panel.getComponentMapper(), QString::fromLatin1(key))
                         ->text()
                         .contains(QStringLiteral("Undefined")));
    saveShot(panel, QStringLiteral("replace-table"), QSize(460, 200));
}

} // namespace
} // namespace kelp::color::replacetest
