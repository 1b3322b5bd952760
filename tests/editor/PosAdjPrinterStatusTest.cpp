// The LED-pointer and register-mark panels reading simulated flatbed printers (the VexPrnStat7
// stand-in) through the job editor's status controller, with their outcome in the open editor's
// guidance.
#include "../settings/PrinterTestSupport.h"

#include "PanelingTestSupport.h"

#include "editor/EditJobStructure.h"
#include "editor/EditorControler.h"
#include "EditorWindowStub.h"

#include "editor/IfJobEditorWindow.h"
#include "editor/IfTableGeometry.h"
#include "editor/ImageEditState.h"
#include "editor/ui/PosAdjLedPanel.h"
#include "editor/ui/PosAdjRegisterMarkPanel.h"

#include "gui/ComponentEvent.h"

#include "jobstore/JobDir.h"

#include "jobmodel/XmlAreaV.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlPrint.h"
#include "jobmodel/XmlRip.h"
#include "jobmodel/XmlSpool.h"

#include "settings/IfPrintAreaControler.h"

#include "foundation/AbJobEditor.h"
#include "foundation/lang/ClassRegistry.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/logging/OutPortLiteral.h"

#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace kelp::editor {
namespace {

// An editor window that records what the controller shows in its guidance pane.
class GuidanceRecordingEditor final : public editortest::EditorWindowStub {
public:
    explicit GuidanceRecordingEditor(const QString &layout) : EditorWindowStub(layout) {}
    // Static because the controller creates the editor through the class registry and the tests
    // never hold the object. The list therefore outlives each editor and each test, and has to be
    // cleared before every step whose lines are compared.
    static inline QStringList c_sGuidance_l;

    // The "error:" and "info:" prefixes are the ones guidance() builds, so that recorded and
    // expected lines compare as whole strings.
    void showError(const QString &text) override { c_sGuidance_l << QStringLiteral("error:") + text; }
    void showQuietInfo(const QString &text) override { c_sGuidance_l << QStringLiteral("info:") + text; }
};

// The table the layout library would give for the models used here.
class TableOf610x420 final : public IfTableGeometry {
public:
    // Always gives a size, in millimetres, so panels built without an explicit table size still
    // have limits to check a reading against.
    std::optional<foundation::DimDouble> queryMaxArea() const override
    {
        return foundation::DimDouble(610.0, 420.0);
    }
};

// The numbers at the end are those under which the two printers are registered below; each needs
// an editor class in the registry before createJobEditor can build one.
constexpr const char *c_aFlatbedEditors[] = {"rip.editor.ClEditor040201", "rip.editor.ClEditor060101"};

// Sets up two registered printers, a stub editor for each, a fixed table and a fresh controller.
// Registry, geometry, area lookup and controller are process-wide, so what the constructor
// replaces the destructor puts back.
class PosAdjPrinterStatusTest : public settings::printertest::PrinterFixture {
protected:
    PosAdjPrinterStatusTest()
    {
        writeRegistration(QStringLiteral("Printer_01.properties"), QStringLiteral("040201"),
                          QStringLiteral("Led"), foundation::OutPortLiteral::PORT_1394);
        writeRegistration(QStringLiteral("Printer_02.properties"), QStringLiteral("060101"),
                          QStringLiteral("Mark"), foundation::OutPortLiteral::PORT_1394);
        // Loaded only after both registrations are written, since the registry has to find them.
        EXPECT_TRUE(i_oRegistry.load(std::nullopt));
        // Drops a controller left by an earlier test, so the next getInstance starts without its
        // printer or editor.
        EditorControler::disposeInstance();
        // Answers every printer number with no print area controller; the earlier lookup is kept
        // for the destructor.
        i_oPrevArea = settings::IfPrintAreaControler::setLookup(
            [](int) -> settings::IfPrintAreaControler * { return nullptr; });
        i_pPrevGeometry = IfTableGeometry::setInstance(&i_oTable);
        GuidanceRecordingEditor::c_sGuidance_l.clear();
        for (const char *name : c_aFlatbedEditors)
            foundation::ClassRegistry::getInstance().registerJobEditor(
                QString::fromLatin1(name),
                [](const QString &layout) { return std::make_unique<GuidanceRecordingEditor>(layout); },
                {});
    }
    // The order matters: the editor is closed while its class and the table are still registered,
    // then these are withdrawn, and the controller goes last. The table is a member, so the
    // geometry pointer has to be put back before the members are destroyed.
    ~PosAdjPrinterStatusTest() override
    {
        EditorControler::getInstance().notifyEditorClosed(false);
        for (const char *name : c_aFlatbedEditors)
            foundation::ClassRegistry::getInstance().unregisterClass(QString::fromLatin1(name));
        IfTableGeometry::setInstance(i_pPrevGeometry);
        settings::IfPrintAreaControler::setLookup(i_oPrevArea);
        EditorControler::disposeInstance();
    }

    // Makes printerNo the printer that panels without a printer argument read from. An editor
    // still open is closed first, and the number is set before the editor is created. A failed
    // assertion leaves only this helper, not the calling test.
    void openEditor(int printerNo)
    {
        EditorControler &editor = EditorControler::getInstance();
        editor.notifyEditorClosed(false);
        editor.setMethod(0);
        editor.setPrinterNo(printerNo);
        editor.createJobEditor(QStringLiteral("20240101_090000_000"));
        ASSERT_TRUE(editor.isJobEditorAlive());
        // Drops lines shown while the editor was opening, so that a test sees only those its own
        // readings cause.
        GuidanceRecordingEditor::c_sGuidance_l.clear();
    }
    // Writes the simulated printer's whole answer, so a second call replaces the first and the
    // next reading finds the new points. The numbers carry no unit: the LED panel takes them as
    // millimetres, the register-mark panel as tenths.
    void simulateArea(int printerNo, QPoint p1, QPoint p2)
    {
        writeSim(printerNo, QJsonObject{{QStringLiteral("Online"), true},
                                        {QStringLiteral("Versions"), QJsonObject{{QStringLiteral("Model"), QStringLiteral("VX-F")}}},
                                        {QStringLiteral("Inksets"), QJsonArray{QStringLiteral("ES3")}},
                                        {QStringLiteral("Area"), QJsonObject{{QStringLiteral("P1x"), p1.x()},
                                                                            {QStringLiteral("P1y"), p1.y()},
                                                                            {QStringLiteral("P2x"), p2.x()},
                                                                            {QStringLiteral("P2y"), p2.y()}}}});
    }
    // The operator presses the button.
    static void read(gui::AbMappablePanel &panel, const char *key)
    {
        auto *button = panel.findChild<QPushButton *>(QString::fromLatin1(key));
        ASSERT_NE(button, nullptr) << key;
        // A click on a disabled button does nothing, so without this check a later comparison
        // would fail with no hint why.
        ASSERT_TRUE(button->isEnabled()) << key;
        button->click();
    }
    // One selected 40 x 30 mm job, its documents in memory.
    std::shared_ptr<EditJobStructure> selectJob()
    {
        const QString path = i_oDir.path() + QStringLiteral("/Mem/j0");
        QDir().mkpath(path);
        // Kept in the fixture, like the layout, print and area documents, because the returned
        // structure is built on them and they must outlive it. A second call would replace the
        // folder under an earlier structure.
        i_pJobDir = std::make_unique<jobstore::JobDir>(0, path);
        auto spool = std::make_unique<jobmodel::XmlSpool>();
        spool->setDefaults();
        auto rip = std::make_unique<jobmodel::XmlRip>();
        rip->setDefaults();
        auto edit = std::make_unique<jobmodel::XmlEdit>();
        edit->setDefaults();
        edit->setScale(foundation::DimDouble(40, 30));
        i_pJobDir->setSpoolInfo(std::move(spool));
        i_pJobDir->setRipInfo(std::move(rip));
        i_pJobDir->setEditParam(std::move(edit));
        i_oPrint.setDefaults();
        i_oArea.setDefaults();
        // The layout has to contain the job under its folder's name, j0, before the structure is
        // built from both.
        i_oLayout.addJob(QStringLiteral("j0"));
        // Without a single selected job the panels disable their buttons, and read would stop at
        // its enabled check.
        i_oState.i_iJobState = ImageEditState::JOB_SINGLE;
        return std::make_shared<EditJobStructure>(&i_oPrint, i_oLayout, *i_pJobDir);
    }
    // Looks the text up by its key, so the expectations follow the message tables and not a
    // wording repeated here.
    static QString guidance(const char *kind, const char *key)
    {
        return QString::fromLatin1(kind) + QLatin1Char(':') +
               foundation::MsgLocalizer::getString(QString::fromLatin1(key));
    }

    TableOf610x420 i_oTable;
    const IfTableGeometry *i_pPrevGeometry = nullptr;
    settings::IfPrintAreaControler::Lookup i_oPrevArea;
    ImageEditState i_oState;
    editortest::PanelingMediator i_oMediator;
    jobmodel::XmlLayout i_oLayout;
    jobmodel::XmlPrint i_oPrint;
    jobmodel::XmlAreaV i_oArea;
    std::unique_ptr<jobstore::JobDir> i_pJobDir;
};

// Three readings on one panel, with the printer's answer changed between them: one point, an
// unusable pair, no answer. Each reading has to replace the state the one before it left.
TEST_F(PosAdjPrinterStatusTest, LedPointerOfASimulatedPrinter)
{
    simulateArea(1, QPoint(120, 80), QPoint(120, 80));
    openEditor(1);
    // No printer and no table size are passed, unlike in the tests with a printer double; the
    // panel finds them through the open editor's controller and the registered geometry.
    PosAdjLedPanel panel(&i_oState, &i_oMediator);
    panel.forceSetTarget(selectJob(), &i_oArea);
    panel.forceDisp();
    EXPECT_EQ(panel.getPosAdjTarget(), PosAdjLedPanel::POS_ADJ_LED);
    read(panel, PosAdjLedPanel::BTN_GET_POSITION);
    EXPECT_EQ(panel.getLedState(), PosAdjLedPanel::LED_STATE_ORG);
    EXPECT_EQ(GuidanceRecordingEditor::c_sGuidance_l,
              QStringList{guidance("info", "IJ0_EDT102_LED_GOTTEN")});

    // The tester moves the second point onto the same scan line: not a usable area.
    simulateArea(1, QPoint(10, 10), QPoint(10, 50));
    GuidanceRecordingEditor::c_sGuidance_l.clear();
    read(panel, PosAdjLedPanel::BTN_GET_POSITION);
    // Both points have scan 10, so the rectangle from feed 10 to 50 has no width.
    EXPECT_EQ(panel.getLedState(), PosAdjLedPanel::LED_STATE_ERR);
    EXPECT_EQ(GuidanceRecordingEditor::c_sGuidance_l,
              QStringList{guidance("error", "EJ0_EDT101_LAYOUT_WRONG")});
    // The points read are kept although they were refused, so they can still be shown.
    EXPECT_EQ(panel.queryLedPoints(), std::pair(QPoint(10, 10), QPoint(10, 50)));

    // A printer that does not answer: state 0 and nothing said.
    QFile::remove(simPath(1));
    GuidanceRecordingEditor::c_sGuidance_l.clear();
    read(panel, PosAdjLedPanel::BTN_GET_POSITION);
    EXPECT_EQ(panel.getLedState(), PosAdjLedPanel::LED_STATE_NONE);
    EXPECT_TRUE(GuidanceRecordingEditor::c_sGuidance_l.isEmpty());
}

TEST_F(PosAdjPrinterStatusTest, RegisterMarkOfASimulatedPrinter)
{
    // The mark is the first point, in tenths of a millimetre: 1234 / 10 = 123.4 and 567 / 10 =
    // 56.7. The second point is -1, -1 and does not spoil the reading.
    simulateArea(2, QPoint(1234, 567), QPoint(-1, -1));
    openEditor(2);
    PosAdjRegisterMarkPanel panel(&i_oState, &i_oMediator);
    panel.forceSetTarget(selectJob(), &i_oArea);
    panel.forceDisp();
    read(panel, PosAdjRegisterMarkPanel::BTN_GET_POSITION);
    EXPECT_EQ(panel.getRegMarkState(), PosAdjRegisterMarkPanel::REG_MARK_STATE_NORMAL);
    EXPECT_NEAR(panel.queryRegisterMark().getX(), 123.4, 1e-9);
    EXPECT_NEAR(panel.queryRegisterMark().getY(), 56.7, 1e-9);
    EXPECT_EQ(GuidanceRecordingEditor::c_sGuidance_l,
              QStringList{guidance("info", "IJ0_EDT104_REG_MARK_GOTTEN")});
}

} // namespace
} // namespace kelp::editor
