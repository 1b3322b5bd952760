// Upgrades of the stored window geometry files: the job editor's chain of steps, and the main
// window's and option dialog's single steps.
#include "AppSettingsTestSupport.h"

#include <gtest/gtest.h>

namespace kelp::settings::appsettingstest {
namespace {

// Checks how geometry files with older version marks are brought up to date. Each test writes a
// file, asks for the window's singleton, which upgrades the file as it loads, and reads the file
// back to compare keys. A singleton that is already loaded does not look at a new file, so a test
// with several files has to dispose of the singletons in between.
class PropEditorWindowTest : public AppSettingsFixture {
protected:
    Table loadEditor(const Table &stored)
    {
        // The file has to be there before getInstance, whose result is ignored: the call is made
        // for what it does to the file.
        writeTable(path("EditorWindow.properties"), "Job Editor window setting", stored);
        PropEditorWindow::getInstance();
        return readTable(path("EditorWindow.properties"));
    }
};

TEST_F(PropEditorWindowTest, Version101LosesOldKeysAndGainsNewOnes)
{
    // Starts far back in the chain, so several steps run one after another up to 1.11. The column
    // numbers 00 to 02 have no gap, so the whole family goes.
    const Table table = loadEditor({{"_VERSION", "1.01"},
                                    {"TileSplitMain", "111"},
                                    {"ColorClSplitV", "5"},
                                    {"ColorReplaceTableW00", "1"},
                                    {"ColorReplaceTableW01", "2"},
                                    {"ColorReplaceTableW02", "3"},
                                    {"PrintClTableW00", "4"},
                                    {"EditorSplit", "777"}});
    // The last two names are not in the stored file; the check makes sure that no step on the way
    // leaves them behind.
    for (const char *gone : {"TileSplitMain", "ColorClSplitV", "ColorReplaceTableW00",
                             "ColorReplaceTableW01", "ColorReplaceTableW02", "PrintClTableW00",
                             "ColorReplaceSplitList", "ColorReplaceSplitInfo"}) {
        SCOPED_TRACE(gone);
        EXPECT_FALSE(table.contains(gone));
    }
    EXPECT_EQ(table.value("TileSplitSetup"), "300");
    EXPECT_EQ(table.value("ColorReplaceSplitTable"), "200");
    EXPECT_EQ(table.value("ColorReplaceSplitPreview"), "425");
    // No step touches this key, so the user's 777 survives, while AreaSplitEdit below was not
    // stored and gets its 400 from the upgrade.
    EXPECT_EQ(table.value("EditorSplit"), "777");
    EXPECT_EQ(table.value("AreaSplitEdit"), "400");
    EXPECT_EQ(table.value("_VERSION"), "1.11");
}

TEST_F(PropEditorWindowTest, Version105OverwritesTheReplaceDividersOnly)
{
    // The stored dividers, 350 and 275, differ from the expected 200 and 425, so a pass proves
    // they were overwritten. TileSplitSetup keeps 123 instead of the 300 that the chain from 1.01
    // sets.
    const Table table = loadEditor({{"_VERSION", "1.05"},
                                    {"ColorReplaceSplitTable", "350"},
                                    {"ColorReplaceSplitPreview", "275"},
                                    {"ColorReplaceSplitList", "150"},
                                    {"TileSplitSetup", "123"},
                                    {"ImageSplitMain", "456"}});
    EXPECT_EQ(table.value("ColorReplaceSplitTable"), "200");
    EXPECT_EQ(table.value("ColorReplaceSplitPreview"), "425");
    EXPECT_FALSE(table.contains("ColorReplaceSplitList"));
    EXPECT_EQ(table.value("TileSplitSetup"), "123");
    EXPECT_EQ(table.value("ImageSplitMain"), "456");
}

TEST_F(PropEditorWindowTest, ColumnKeysAreRemovedUpToTheFirstGap)
{
    // Removal counts up from 00 and ends at the first missing number: with W01 absent, W00 goes
    // and W02 stays.
    const Table table = loadEditor({{"_VERSION", "1.08"},
                                    {"ColorReplaceTableW00", "1"},
                                    {"ColorReplaceTableW02", "3"},
                                    {"PrintClTableW00", "4"},
                                    {"PrintClTableW01", "5"}});
    EXPECT_FALSE(table.contains("ColorReplaceTableW00"));
    EXPECT_EQ(table.value("ColorReplaceTableW02"), "3");
    // From 1.08 on only the steps 1.09 and 1.10 run: both column families go.
    EXPECT_FALSE(table.contains("PrintClTableW00"));
    EXPECT_FALSE(table.contains("PrintClTableW01"));
}

TEST_F(PropEditorWindowTest, CurrentFileIsTakenAsStored)
{
    // TileSplitMain is a key the chain from 1.01 removes. Here it must stay, and comparing whole
    // tables also shows that nothing was added.
    const Table stored{{"_VERSION", "1.11"}, {"Width", "1000"}, {"TileSplitMain", "1"}};
    const Table table = loadEditor(stored);
    EXPECT_EQ(table, stored);
    // A key missing from a current file stays missing in the loaded object too; no default is
    // filled in.
    EXPECT_FALSE(PropEditorWindow::getInstance().containsKey("Height"));
}

TEST_F(PropEditorWindowTest, MainWindowAndOptionDialogSteps)
{
    // The three dialog cases fix a lower limit of 420 that only the step from 1.00 applies: 300
    // becomes 420, 500 stays, and 300 marked 1.01 stays.
    const struct {
        const char *name;
        const char *file;
        Table stored;
        const char *key;
        const char *expected;
    } cases[] = {
        {"MainWindow100WidensTheExecutionDivider",
         "MainWindow.properties",
         {{"_VERSION", "1.00"}, {"Width", "1200"}, {"ExecListSplitH", "10"}},
         "ExecListSplitH",
         "870"},
        {"OptionDialog100ShortIsRaised",
         "OptionDialog.properties",
         {{"_VERSION", "1.00"}, {"Height", "300"}},
         "Height",
         "420"},
        {"OptionDialog100TallStays",
         "OptionDialog.properties",
         {{"_VERSION", "1.00"}, {"Height", "500"}},
         "Height",
         "500"},
        {"OptionDialog101ShortStays",
         "OptionDialog.properties",
         {{"_VERSION", "1.01"}, {"Height", "300"}},
         "Height",
         "300"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, getInstance would return the object of the previous case and the file
        // written next would not be upgraded.
        disposeAll();
        writeTable(path(c.file), "Window setting", c.stored);
        // Both singletons are loaded for every case, so the loop need not know which window a file
        // belongs to.
        PropMainWindow::getInstance();
        PropOptionDialog::getInstance();
        EXPECT_EQ(readTable(path(c.file)).value(c.key), c.expected);
    }
}

} // namespace
} // namespace kelp::settings::appsettingstest
