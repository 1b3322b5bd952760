// Fonts built from the stored font texts of the look settings, with their warnings and cache.
#include "AppSettingsTestSupport.h"

#include <QtGui/QFont>

#include <gtest/gtest.h>

namespace kelp::settings::appsettingstest {
namespace {

// Sets font texts of the form face,style,size on the shared PropWidget and checks the QFont that
// getFont builds from them. A style or size that cannot be used falls back to its default and logs
// a warning, which warnings() counts from the fixture's log. The other tests cover sharing between
// keys, loading into a new instance and a removed key.
class PropWidgetTest : public AppSettingsFixture {
protected:
    // Wrong-setting warnings naming the look settings file logged since the last call.
    int warnings()
    {
        // Counted lines stay in the log, so i_iSeen marks where the next call has to start.
        const QStringList lines = i_pLog->lines();
        int count = 0;
        for (qsizetype i = i_iSeen; i < lines.size(); ++i) {
            if (lines.at(i).contains(QStringLiteral("Widget.properties")) &&
                lines.at(i).endsWith(QStringLiteral("The default is used.")))
                ++count;
        }
        i_iSeen = lines.size();
        return count;
    }
    qsizetype i_iSeen = 0;
};

TEST_F(PropWidgetTest, FontTextsGiveFaceStyleAndSize)
{
    const struct {
        const char *name;
        const char *text;
        const char *face;
        bool bold;
        bool italic;
        int size;
        int warnings;
    } cases[] = {
        {"BoldFourteen", "Arial,1,14", "Arial", true, false, 14, 0},
        {"Default", "Dialog,0,12", "Dialog", false, false, 12, 0},
        {"BoldItalic", "Serif,3,9", "Serif", true, true, 9, 0},
        {"StyleNoNumber", "Arial,bold,14", "Arial", false, false, 14, 1},
        {"FaceAlone", "Arial", "Arial", false, false, 12, 2},
    };
    PropWidget &widget = PropWidget::getInstance();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Called for its side effect: it moves the mark past earlier lines, so the count below
        // belongs to this case alone. "Arial" by itself lacks both style and size, hence plain, 12
        // and two warnings.
        warnings();
        widget.set("Label.font", QString::fromLatin1(c.text));
        const std::shared_ptr<const QFont> font = widget.getFont("Label.font");
        ASSERT_TRUE(font);
        EXPECT_EQ(font->family(), c.face);
        EXPECT_EQ(font->bold(), c.bold);
        EXPECT_EQ(font->italic(), c.italic);
        EXPECT_EQ(font->pointSize(), c.size);
        EXPECT_EQ(warnings(), c.warnings);
    }
}

TEST_F(PropWidgetTest, SameTextSharesOneFont)
{
    PropWidget &widget = PropWidget::getInstance();
    widget.set("Tree.font", QStringLiteral("Arial,1,14"));
    widget.set("Table.font", QStringLiteral("Arial,1,14"));
    const auto tree = widget.getFont("Tree.font");
    // Comparing shared pointers compares addresses, so two equal but separate fonts would fail
    // here.
    EXPECT_EQ(tree, widget.getFont("Table.font"));
    EXPECT_NE(tree, widget.getFont("Button.font"));
}

TEST_F(PropWidgetTest, StoredFileIsReadOnTheNextStart)
{
    PropWidget::getInstance();
    Table table = readTable(path("Widget.properties"));
    table.insert("Menu.font", "Arial,1,14");
    writeTable(path("Widget.properties"), "Widget setting", table);
    // The live instance was loaded before the edit; dropping it makes the next getInstance() load
    // the changed file.
    PropWidget::disposeInstance();
    const auto font = PropWidget::getInstance().getFont("Menu.font");
    ASSERT_TRUE(font);
    EXPECT_TRUE(font->bold());
    EXPECT_EQ(font->pointSize(), 14);
}

TEST_F(PropWidgetTest, MissingKeyGivesNoFont)
{
    PropWidget &widget = PropWidget::getInstance();
    widget.remove("Label.font");
    EXPECT_FALSE(widget.getFont("Label.font"));
}

} // namespace
} // namespace kelp::settings::appsettingstest
