// The editor's printer context gathered from the registries for a roll and a flat-bed printer.
#include "../settings/PrinterTestSupport.h"

#include "editor/EditorControler.h"

#include "settings/PortControler.h"
#include "settings/IfPrintAreaControler.h"
#include "settings/PrinterEnv.h"

#include "foundation/OutPortLiteral.h"

#include <gtest/gtest.h>

namespace kelp::editor {
namespace {

class EditorControlerTest : public settings::printertest::PrinterFixture {
protected:
    EditorControlerTest()
    {
        writeRegistration(QStringLiteral("Printer_01.properties"), QStringLiteral("010501"),
                          QStringLiteral("Roll"), foundation::OutPortLiteral::PORT_FILE);
        writeRegistration(QStringLiteral("Printer_02.properties"), QStringLiteral("060105"),
                          QStringLiteral("Flat"), foundation::OutPortLiteral::PORT_FILE);
        EXPECT_TRUE(i_oRegistry.load(std::nullopt));
        EditorControler::disposeInstance();
        // The print-area presets arrive with the print settings: the registry is asked only.
        i_oPrevArea = settings::IfPrintAreaControler::setLookup(
            [this](int printerNo) -> settings::IfPrintAreaControler * {
                i_iAreaAsked_l.append(printerNo);
                return nullptr;
            });
    }
    ~EditorControlerTest() override
    {
        settings::IfPrintAreaControler::setLookup(i_oPrevArea);
        EditorControler::disposeInstance();
    }

    settings::IfPrintAreaControler::Lookup i_oPrevArea;
    QList<int> i_iAreaAsked_l;
};

TEST_F(EditorControlerTest, TheContextFollowsMethodAndModel)
{
    EditorControler &editor = EditorControler::getInstance();
    editor.setMethod(0);
    editor.setPrinterNo(1);
    EXPECT_EQ(editor.getPrinterNo(), 1);
    ASSERT_NE(editor.getPrinter(), nullptr);
    EXPECT_EQ(editor.getPrinter()->getPrinterName(), QStringLiteral("Roll"));
    EXPECT_EQ(editor.getModelProperty(), i_oRegistry.getModelProperty(1));
    EXPECT_NE(editor.getPrnStatControler(), nullptr);
    EXPECT_NE(editor.getPrnCmdControler(), nullptr);
    ASSERT_NE(editor.getPortControler(), nullptr);
    EXPECT_EQ(editor.getPortControler()->getPrinterNo(), 1);
    EXPECT_NE(editor.getClProfileControler(), nullptr);
    EXPECT_EQ(editor.getSpProfileControler(), nullptr);
    EXPECT_EQ(editor.getPrintAreaControler(), nullptr);
    EXPECT_TRUE(i_iAreaAsked_l.isEmpty());  // roll media have no print-area presets
    EXPECT_NE(editor.getConditionControler(), nullptr);

    // Another printer and method replaces every field, also with nothing.
    editor.setMethod(2);
    editor.setPrinterNo(2);
    EXPECT_EQ(editor.getPrinter()->getPrinterName(), QStringLiteral("Flat"));
    EXPECT_EQ(editor.getClProfileControler(), nullptr);
    EXPECT_EQ(editor.getClColorAdjustControler(), nullptr);
    EXPECT_NE(editor.getSpProfileControler(), nullptr);
    EXPECT_EQ(i_iAreaAsked_l, QList<int>{2});
    EXPECT_EQ(editor.getPortControler()->getPrinterNo(), 2);
}

} // namespace
} // namespace kelp::editor
